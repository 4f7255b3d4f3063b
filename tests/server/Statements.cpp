// Every statement the module sends, as its own code builds it from the texts in
// its resources, with parameters that find rows in the demo data.

#include "Statements.h"

#include "ManifestStatements.h"
#include "ResumoExpedicaoStatements.h"

#include <db/SqlText.h>
#include <forms/PesquisaGlobalSql.h>
#include <frame/GlobalRoutines.h>
#include <frame/Statements.h>
#include <mirror_invoice/PrintFrame.h>
#include <rtl/DateTime.h>
#include <rtl/Variant.h>

#include <stdexcept>

namespace statements {
namespace {

// The module's builders return a statement as lines, while a case holds one text. A newline
// between them, not a space, ends a "--" comment where its line ends.
QString joined(const QStringList& lines)
{
    return lines.join(u'\n');
}

// A statement sent as its file holds it.
Case file(const char* part, const char* name, db::BoundParams params = {})
{
    // Both names are copied into the closure because it runs after this function has returned,
    // whenever a test asks for sql().
    const QString p = QString::fromLatin1(part);
    const QString n = QString::fromLatin1(name);
    // The case is named part_file, for example frame_NomeEmpresa. The resource is read when build
    // is called, not when the list is made, so a missing file raises in the test that asks for its
    // text.
    return {std::string(part) + "_" + name, p, n, std::move(params),
            [p, n] { return frame::statement(p, n); }};
}

// A statement the module assembles from its file.
Case built(const char* part, const char* name, const char* variant, db::BoundParams params,
           std::function<QString()> build)
{
    // The variant keeps apart several cases of one file, as in loading_manifest_Q_Romaneio_todos.
    // The file field stays the bare name, so EveryResourceIsRun counts the resource as run by this
    // case even where the module alters its text.
    return {std::string(part) + "_" + name + "_" + variant, QString::fromLatin1(part),
            QString::fromLatin1(name), std::move(params), std::move(build)};
}

// What a look-up dialog sends after a search: its WHERE line in place.
QString searched(const QString& opened, const QString& whereLine)
{
    // The opened text has to be set before the substitution, which edits the SqlText in place;
    // what is then read back is the statement with the new condition. The callback given to the
    // constructor does nothing here.
    db::SqlText text([] {});
    text.setText(opened);
    forms::substituiClausulaWhere(text, whereLine);
    return text.statement();
}

// The caller's statement that both look-up cases wrap. Their WHERE lines search razao_social and
// codigo_empresa, so those columns must stay in its select list.
const QString kCompanies =
    QStringLiteral("select 0 SEL, codigo_empresa, razao_social from orvik_fis.empresa");

} // namespace

// Each call makes the whole list anew and works out its dates from the current day. Texts are not
// built yet: every case carries a closure for that.
std::vector<Case> all()
{
    // From midnight thirty days ago to midnight today, shared by the four Q_Romaneio cases. The
    // company is the integer 1 here and 1.0 elsewhere; both are stored as integer 1, since whole
    // doubles are bound as integers.
    const db::BoundParams periodo{{"CODIGO_EMPRESA", 1}, {"DATA_INICIAL", day(-30)}, {"DATA_FINAL", day(0)}};
    // Returns a closure rather than a text, with both flags copied, so filtering happens when the
    // case is built. The filter's result is dereferenced unchecked: pass only flags for which it
    // yields a statement. The cases below set one or both, never neither.
    const auto romaneio = [](bool naoExpedidos, bool expedidos) {
        return [=] {
            return joined(
                *manifest::sql::Q_RomaneioFiltrado(manifest::sql::Q_Romaneio(), naoExpedidos, expedidos));
        };
    };
    // Takes the function, not its lines, so the resource is read only when the case is built. The
    // same filter value, "1", goes into all four summary statements.
    const auto resumo = [](QStringList (*lines)()) {
        return [=] { return joined(manifest::resumo::Filtrado(lines(), QStringLiteral("1"))); };
    };
    // DADOS is bound as text whatever the type of the value. The type counts only in
    // SqlGravaClausulaIn, so each case must hand the same value to both. Key 0 is also the one
    // that the LimpaClausulaIn case clears.
    const auto clausulaIn = [](const rtl::Variant& valor) {
        return db::BoundParams{{"CHAVE", 0}, {"DADOS", valor.toString()}};
    };
    // One value of each kind, a fractional number, a date and a text, for the three
    // GravaClausulaIn cases.
    const rtl::Variant numero(12.5);
    const rtl::Variant data(rtl::DateTime::fromDate(QDate(2024, 3, 5)));
    const rtl::Variant texto(QStringLiteral("abc"));

    // Names must be unique and hold only letters, digits and underscores, because GoogleTest uses
    // them as parameter names and named() returns the first match. A new resource needs an entry
    // here, or must be contained in the text of a case of its part, for EveryResourceIsRun to
    // pass.
    return {
        // The frame: session, company, clock, IN-lists, error texts, accounting.
        file("frame", "LeParametrosSessao"),
        file("frame", "ApagaParametrosSessao"),
        file("frame", "SetEmpresa", {{"empresa", 1.0}}),
        file("frame", "SetNlsParameters"),
        file("frame", "NomeEmpresa", {{"empresa", 1.0}}),
        file("frame", "LogotipoEmpresa"),
        file("frame", "UsuarioBanco"),
        built("frame", "ParametroConfiguracao", "calculo_faturamento", {},
              [] { return joined(frame::SqlParametroConfiguracao(QStringLiteral("calculo_faturamento"))); }),
        built("frame", "ParametroConfiguracao", "codigo_pais_empresa", {},
              [] { return joined(frame::SqlParametroConfiguracao(QStringLiteral("codigo_pais_empresa"))); }),
        file("frame", "EmpresaCorrente"),
        file("frame", "DataHoraServidor"),
        file("frame", "LimpaClausulaIn", {{"Chave", 0}}),
        built("frame", "GravaClausulaIn", "numero", clausulaIn(numero),
              [=] { return joined(frame::SqlGravaClausulaIn(numero)); }),
        built("frame", "GravaClausulaIn", "data", clausulaIn(data),
              [=] { return joined(frame::SqlGravaClausulaIn(data)); }),
        built("frame", "GravaClausulaIn", "texto", clausulaIn(texto),
              [=] { return joined(frame::SqlGravaClausulaIn(texto)); }),
        file("frame", "RamoAtividadeEmpresa", {{"CODIGO_EMPRESA", 1.0}}),
        file("frame", "MensagemErro", {{"1", QStringLiteral("ORA-00001: unique constraint violated")}}),
        file("frame", "Q_Inconsistencia"),
        file("frame", "GravaInconsistencia"),
        file("frame", "ZeraInconsistencia"),

        // The look-up dialogs wrap a caller's statement; these are the wrappers.
        {"forms_PesquisaGlobal2",
         QStringLiteral("forms"),
         {},
         {},
         [] {
             // This wrapper is given the column to search, and the condition then names the same
             // one. The case's file is left empty because its text starts from kCompanies and not
             // from one resource.
             return searched(forms::sqlPesquisa2(kCompanies, QStringLiteral("RAZAO_SOCIAL")),
                             forms::linhaWhere(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Contendo"),
                                               QStringLiteral("a"), forms::Caixa::Maiusculas));
         }},
        {"forms_PesquisaGlobal5Report",
         QStringLiteral("forms"),
         {},
         {},
         [] {
             // Here the wrapper takes the statement alone. The condition compares a numeric
             // column, yet its operand is still passed as text, "1".
             return searched(forms::sqlPesquisa5Report(kCompanies),
                             forms::linhaWhere(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral(">="),
                                               QStringLiteral("1"), forms::Caixa::Identico));
         }},

        // The loading-manifest window, its page report and the shipping summary.
        file("loading_manifest", "Q_Empresa"),
        built("loading_manifest", "Q_Romaneio", "carregado", periodo,
              [] { return joined(manifest::sql::Q_Romaneio()); }),
        built("loading_manifest", "Q_Romaneio", "naoExpedidos", periodo, romaneio(true, false)),
        built("loading_manifest", "Q_Romaneio", "expedidos", periodo, romaneio(false, true)),
        built("loading_manifest", "Q_Romaneio", "todos", periodo, romaneio(true, true)),
        file("loading_manifest", "Preferencias"),
        file("loading_manifest", "CalculaEstoqueEmbarque",
             {{"P_CODIGO_EMPRESA", 1.0},
              {"P_DATA_INICIAL", day(-30)},
              {"P_DATA_FINAL", day(0)},
              {"P_SEQUENCIAL_PEDIDO", 0.0},
              {"P_SEQUENCIAL_PRODUTO", 0.0}}),
        built("loading_manifest", "Q_Relatorio", "ordenado", {},
              [] { return joined(manifest::sql::Q_Relatorio() + manifest::sql::OrdenacaoRelatorio()); }),
        // OrdenacaoRelatorio only ever follows Q_Relatorio: the case above sends it.
        file("loading_manifest", "ContagemHabilitaPEPS"),
        file("loading_manifest", "ContagemPedidoExpedido", {{"SEQUENCIAL_ROMANEIO", 1.0}}),
        built("loading_manifest", "Q_ResumoLocalEmbarque", "caixas",
              {{"SEQUENCIAL_ROMANEIO", 1.0},
               {"LOCAL_EMBARQUE", 0.0},
               {"TIPO_EMBALAGEM", QString()},
               {"ORDENAR_CODIGO", 1.0}},
              [] { return joined(manifest::sql::Q_ResumoLocalEmbarque()); }),
        built("loading_manifest", "Q_ResumoDataProducao", "outros",
              {{"SEQUENCIAL_ROMANEIO", 1.0},
               {"LOCAL_EMBARQUE", 0.0},
               {"TIPO_EMBALAGEM", QStringLiteral("Outros")},
               {"ORDENAR_CODIGO", 0.0}},
              [] { return joined(manifest::sql::Q_ResumoDataProducao()); }),
        file("loading_manifest", "Q_ResumoAbate", {{"seq_romaneio", 1.0}}),
        built("loading_manifest", "Q_ProdutoCaixa", "filtrado", {}, resumo(manifest::resumo::Q_ProdutoCaixa)),
        built("loading_manifest", "Q_ProdutoCaixa", "pecas", {}, resumo(manifest::resumo::Q_ProdutoPeca)),
        built("loading_manifest", "Q_LinhaCaixa", "filtrado", {}, resumo(manifest::resumo::Q_LinhaCaixa)),
        built("loading_manifest", "Q_LinhaCaixa", "pecas", {}, resumo(manifest::resumo::Q_LinhaPeca)),

        // The mirror invoices.
        file("mirror_invoice", "TabelaPauta"),
        file("mirror_invoice", "PrecoPauta", {{"sequencial_produto", 1.0}, {"sequencial_tabela_preco", 1.0}}),
        file("mirror_invoice", "Motorista", {{"SEQUENCIAL_ROMANEIO", 1.0}}),
        file("mirror_invoice", "ClassificacoesFiscais", {{"SEQ_NOTA", 1.0}}),
    };
}

// Builds the full list to find one case, which is cheap because no statement text is made on the
// way.
Case named(const std::string& name)
{
    // The list is a temporary that lives until the loop ends. The match is returned as a copy, and
    // its closure owns what it captured, so it stays usable afterwards.
    for (auto& c : all())
        if (c.name == name)
            return c;
    // A renamed case stops the test that asks for it here, instead of letting it run an empty
    // statement.
    throw std::out_of_range("no statement " + name);
}

} // namespace statements
