/*
 * Turns a LookupRequest into the matching call on the module and brings the answer back as
 * optional text values. kDialogs ties each enum value to its short name and its object name, and
 * the three name functions read from it. lookupRequestProblem holds the rules on which fields go
 * with which dialog; openLookup does not run it, so a caller whose request comes from outside asks
 * it first. menuLookups supplies the fixed requests of the menu, which already meet those rules.
 */
#include "Lookups.h"

#include "ResultText.h"

#include "shared/PesquisaGlobal.h"

namespace host {

namespace {

namespace k = modshared::pesquisa;

struct DialogName
{
    LookupDialog dialog;
    const char* name;
    const char* instance;
};

// A new dialog needs a row here as well as a case in openLookup; without the row, entry() would
// give it the names of dialog 1.
const DialogName kDialogs[] = {
    {LookupDialog::Global, "1", k::F_PesquisaGlobal},
    {LookupDialog::Global2, "2", k::F_PesquisaGlobal2},
    {LookupDialog::Global5, "5", k::F_PesquisaGlobal5},
    {LookupDialog::Global5Report, "5report", k::F_PesquisaGlobal5Report},
};

const DialogName& entry(LookupDialog dialog)
{
    for (const DialogName& d : kDialogs) {
        if (d.dialog == dialog)
            return d;
    }
    return kDialogs[0];
}

// An invalid QVariant means nothing was chosen and becomes nullopt. A valid one becomes a list of
// exactly one text, whatever that text is, so the two outcomes stay distinct for the caller.
std::optional<QStringList> single(const QVariant& value)
{
    if (!value.isValid())
        return std::nullopt;
    return QStringList{valueText(value)};
}

} // namespace

// The match is exact and case-sensitive: "5report" gives Global5Report, while "5Report" or "3"
// gives nullopt.
std::optional<LookupDialog> lookupDialogFromName(const QString& name)
{
    for (const DialogName& d : kDialogs) {
        if (name == QLatin1String(d.name))
            return d.dialog;
    }
    return std::nullopt;
}

QString lookupDialogName(LookupDialog dialog)
{
    return QLatin1String(entry(dialog).name);
}

QString lookupInstanceName(LookupDialog dialog)
{
    return QLatin1String(entry(dialog).instance);
}

// The tests run in order and the first broken rule is returned, so a request with two problems
// shows the second only once the first is gone.
QString lookupRequestProblem(const LookupRequest& r)
{
    const bool report = r.dialog == LookupDialog::Global5Report;
    if (r.sql.trimmed().isEmpty())
        return QStringLiteral("the statement is empty");
    if (!report && (r.multiSelection || !r.activeField.isEmpty()))
        return QStringLiteral("multi-selection and the active-flag column belong to dialog 5report");
    if (r.dialog != LookupDialog::Global5 && !r.orderField.isEmpty())
        return QStringLiteral("the order field belongs to dialog 5");
    if (r.dialog == LookupDialog::Global && (r.defaultField || r.defaultOperator))
        return QStringLiteral("dialog 1 has no default field or operator");
    // Dialog 1 counts its result column from 0, and so does the report dialog
    // after the selection column; the others count from 1.
    const int lowest = r.dialog == LookupDialog::Global || (report && r.multiSelection) ? 0 : 1;
    // An unset field passes, because openLookup fills it in or leaves it to the dialog. With 0
    // set, dialog 2 is refused (lowest is 1), while dialog 1 and a multi-selection report accept
    // it (lowest is 0). There is no upper bound here.
    if (r.resultField && *r.resultField < lowest)
        return QStringLiteral("the result field counts from %1 for this dialog").arg(lowest);
    if ((r.defaultField && *r.defaultField < 1) || (r.defaultOperator && *r.defaultOperator < 1))
        return QStringLiteral("the default field and operator count from 1");
    return {};
}

std::optional<QStringList> openLookup(const LookupRequest& r)
{
    // Dialog 1 takes wordSearch as a plain flag; the other three take it as this style value.
    const k::Estilo style = r.wordSearch ? k::WordSearch : k::Single;
    switch (r.dialog) {
    case LookupDialog::Global:
        return single(modshared::pesquisaGlobal(r.sql, r.resultField.value_or(0), r.wordSearch));
    case LookupDialog::Global2:
        return single(modshared::pesquisaGlobal2(r.sql, r.resultField.value_or(1), r.defaultField.value_or(1),
                                                 r.defaultOperator.value_or(1), style));
    case LookupDialog::Global5:
        return single(modshared::pesquisaGlobal5(r.sql, r.resultField.value_or(1), r.defaultField.value_or(1),
                                                 r.defaultOperator.value_or(1), style, r.orderField));
    case LookupDialog::Global5Report: {
        QVariantMap parameters{{QLatin1String(k::Sql), r.sql},
                               {QLatin1String(k::Style), int(style)},
                               {QLatin1String(k::utilizaMultiplasSelecao), r.multiSelection}};
        // An unset number leaves its key out of the map, so the report dialog keeps its own value
        // instead of being sent the 1 that dialogs 2 and 5 get.
        if (r.resultField)
            parameters.insert(QLatin1String(k::ResultField), *r.resultField);
        if (r.defaultField)
            parameters.insert(QLatin1String(k::DefaultField), *r.defaultField);
        if (r.defaultOperator)
            parameters.insert(QLatin1String(k::DefaultOperator), *r.defaultOperator);
        if (!r.activeField.isEmpty())
            parameters.insert(QLatin1String(k::nomeCampoAtivo), r.activeField);
        std::optional<QStringList> values = modshared::pesquisaGlobal5Report(parameters);
        // A missing list stays missing and an empty one stays empty, a difference runLookup words
        // for the user. Chosen values go through valueText so that they read the same as those
        // from single().
        if (values) {
            for (QString& value : *values)
                value = valueText(value);
        }
        return values;
    }
    }
    // Reached only by a value outside the four enumerators; the caller sees it as a cancelled
    // dialog.
    return std::nullopt;
}

// The list is built on the first call and is const from then on, so its elements never move.
// Callers rely on that: the menu actions of HostMainWindow keep references to elements, and
// findMenuLookup returns their addresses.
const std::vector<MenuLookup>& menuLookups()
{
    // Customers: several may be chosen; inactive ones on request.
    // Products: in description order. Manifests: those of the session's
    // company. Companies: the first dialog, whose statement binds WordSearch.
    static const std::vector<MenuLookup> lookups = [] {
        std::vector<MenuLookup> list;
        LookupRequest clientes;
        clientes.dialog = LookupDialog::Global5Report;
        clientes.sql = QStringLiteral("SELECT 0 SEL, CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CIDADE, "
                                      "UF, ATIVO FROM ORVIK_FIN.CLIENTE");
        clientes.resultField = 1;
        clientes.defaultField = 2;
        clientes.defaultOperator = 3;
        clientes.multiSelection = true;
        clientes.activeField = QStringLiteral("ATIVO");
        list.push_back({QStringLiteral("Clientes"), clientes});

        LookupRequest produtos;
        produtos.dialog = LookupDialog::Global5;
        produtos.sql = QStringLiteral(
            "SELECT CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUME, PESO_LIQUIDO FROM ORVIK_VEN.PRODUTO");
        produtos.resultField = 1;
        produtos.defaultField = 2;
        produtos.defaultOperator = 3;
        produtos.orderField = QStringLiteral("DESCRICAO");
        list.push_back({QStringLiteral("Produtos"), produtos});

        LookupRequest romaneios;
        romaneios.dialog = LookupDialog::Global2;
        romaneios.sql = QStringLiteral("SELECT SEQUENCIAL_ROMANEIO, DATA, REGIAO_NOME, PLACA_VEICULO, "
                                       "NOME_MOTORISTA FROM ORVIK_VEN.V_ROMANEIO "
                                       "WHERE CODIGO_EMPRESA = ORVIK.PKG_ORVIK.GET_EMPRESA");
        romaneios.resultField = 1;
        romaneios.defaultField = 3;
        romaneios.defaultOperator = 1;
        list.push_back({QStringLiteral("Romaneios"), romaneios});

        LookupRequest empresas;
        empresas.dialog = LookupDialog::Global;
        empresas.sql = QStringLiteral(
            "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF FROM ORVIK_FIS.EMPRESA "
            "WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY CODIGO_EMPRESA");
        // Dialog 1 counts from 0, so 0 is CODIGO_EMPRESA, the first column; for Produtos and
        // Romaneios the first column is 1. Changing a request's dialog can therefore mean
        // renumbering this field.
        empresas.resultField = 0;
        list.push_back({QStringLiteral("Empresas"), empresas});
        return list;
    }();
    return lookups;
}

// Case is ignored, so "clientes" finds "Clientes". The pointer refers into the shared list and is
// not the caller's to delete.
const MenuLookup* findMenuLookup(const QString& name)
{
    for (const MenuLookup& m : menuLookups()) {
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

} // namespace host
