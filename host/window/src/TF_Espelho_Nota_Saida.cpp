/*
 * Lists the outgoing notes of a period in a grid, lets the clerk tick some, and hands the ticked
 * ones to the print function of the chosen layout. ListaNotas fills the grid and keeps each note's
 * key in its check cell; NotasMarcadas reads those keys back. A print then runs in a fixed order:
 * PreparaImpressao validates the notes and sets up the job, and ImprimeEspelho stores the
 * selection in the database, refreshes the supporting queries and calls the export with the
 * window's address. The named queries and RDprint are children of the window and are shared by
 * these steps.
 */
#include "window/TF_Espelho_Nota_Saida.h"

#include "HostStatements.h"

#include "basewindows/FontScale.h"
#include "basewindows/GridColumns.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/NumberFormat.h"
#include "shared/CallError.h"
#include "shared/EspelhoNotaSaida.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hostwindow {

namespace {

// Grid columns from left to right. The header labels and the width list in the constructor follow
// this same order, so a new column has to be added in all three places; ColCount must stay last
// because it gives the number of columns.
enum Coluna { ColMarca, ColNota, ColSerie, ColEmissao, ColCliente, ColValor, ColCount };

// The layouts and the rows of their forms' item areas: from the first item
// row to the row before the totals. Drumont continues a note on a new page.
struct Formulario
{
    const char* layout;
    int primeiraLinha;
    int ultimaLinha;
};
// The order here is also the order of the layout combo box. Both row numbers are inclusive: 21 to
// 42 holds 22 item rows, 28 to 42 holds 15. The pair 0 and -1 works out to zero rows, which
// PreparaImpressao takes as "no limit to check".
constexpr Formulario Formularios[] = {
    {"corvel", 21, 42}, {"baltessa", 21, 42}, {"pelim", 31, 57}, {"drumont", 0, -1}, {"quesnel", 28, 42},
};

// Exact, case-sensitive lookup by layout key. The pointer refers to the static table, so nobody
// frees it; an unknown key gives null, which callers have to handle.
const Formulario* formulario(const QString& layout)
{
    for (const Formulario& f : Formularios)
        if (layout == QLatin1String(f.layout))
            return &f;
    return nullptr;
}

// Display name of a layout key: "corvel" becomes "Corvel". An empty key stays empty.
QString nomeLayout(const QString& layout)
{
    return layout.left(1).toUpper() + layout.mid(1);
}

const QString SemNotas = QStringLiteral("Selecione ao menos uma nota.");

// The host's own window: the clerk who opened it may print from it. The
// module's windows ask the module's rights instead.
bool PodeImprimirNoHost(const QString&, const QString&)
{
    return true;
}

} // namespace

TF_Espelho_Nota_Saida::TF_Espelho_Nota_Saida(QWidget* owner, const QString& databaseAlias)
    : forms::TF_Print_Form(PodeImprimirNoHost, owner), alias_(databaseAlias)
{
    setObjectName(QLatin1String(modshared::espelho::InstanceName));
    setWindowTitle(QString::fromUtf8(modshared::espelho::Caption));

    // The form as the host sets it: 72 rows of 170 columns, 6 lines per inch.
    RDprint = new matrix::TRDprint(this);
    RDprint->setObjectName(QLatin1String(modshared::espelho::RDprint));
    RDprint->setTamanhoQteLinhas(72);
    RDprint->setTamanhoQteColunas(170);
    RDprint->setTamanhoQteLPP(matrix::LinhasPorPolegada::Seis);
    RDprint->setFonteTamanhoPadrao(matrix::FonteTamanho::S20cpp);

    namespace n = modshared::espelho;
    // The object names come from the shared header rather than from literals here, so both the
    // names and the window's name have to be changed there. Nothing is opened yet: the constructor
    // only sets alias and text.
    SQLImprimeNota = sql::imprimeNota();
    Q_Imprime_Nota = novaQuery(n::Q_Imprime_Nota, SQLImprimeNota);
    Q_Item_Nota = novaQuery(n::Q_Item_Nota, sql::itemNota());
    Q_Item_Nota_MetodoC = novaQuery(n::Q_Item_Nota_MetodoC, sql::itemNotaMetodoC());
    Q_Item_Nota_Servico = novaQuery(n::Q_Item_Nota_Servico, sql::itemNotaServico());
    // Starts without any SQL text, so it needs a statement before it can be opened.
    Q_Observacao = novaQuery(n::Q_Observacao, {});
    Q_ObservacaoMarchant = novaQuery(n::Q_ObservacaoMarchant, sql::observacaoMarchant());
    Q_Observacao_MetodoC = novaQuery(n::Q_Observacao_MetodoC, sql::observacaoMetodoC());
    Q_VerificaMarchant = novaQuery(n::Q_VerificaMarchant, sql::verificaMarchant());
    Q_VerificaDistribuicao = novaQuery(n::Q_VerificaDistribuicao, sql::verificaDistribuicao());
    Q_Parametros = novaQuery(n::Q_Parametros, sql::parametros());
    Q_Frete = novaQuery(n::Q_Frete, sql::frete());
    Q_Resumo = novaQuery(n::Q_Resumo, sql::resumo());
    Q_PesoNota = novaQuery(n::Q_PesoNota, sql::pesoNota());
    Q_PesquisaEmpresa = novaQuery(n::Q_PesquisaEmpresa, sql::pesquisaEmpresa());
    Q_Nota_Saida = novaQuery(n::Q_Nota_Saida, sql::notaSaida());

    DE_DataInicial = new QDateEdit(QDate::currentDate(), this);
    DE_DataInicial->setObjectName(QStringLiteral("DE_DataInicial"));
    DE_DataInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DE_DataInicial->setCalendarPopup(true);
    DE_DataFinal = new QDateEdit(QDate::currentDate(), this);
    DE_DataFinal->setObjectName(QStringLiteral("DE_DataFinal"));
    DE_DataFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DE_DataFinal->setCalendarPopup(true);
    B_Pesquisa = new QPushButton(QStringLiteral("Pesquisar"), this);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));

    Grid_Notas = new QTableWidget(0, ColCount, this);
    Grid_Notas->setObjectName(QStringLiteral("Grid_Notas"));
    Grid_Notas->setHorizontalHeaderLabels({QStringLiteral("Imprimir"), QStringLiteral("Nota"),
                                           QStringLiteral("Série"), QStringLiteral("Emissão"),
                                           QStringLiteral("Cliente"), QStringLiteral("Valor Total")});
    Grid_Notas->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Grid_Notas->verticalHeader()->hide();
    // Turns off text editing only; the check boxes in the first column still react to clicks,
    // because their item flags govern that.
    Grid_Notas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Notas->setSelectionBehavior(QAbstractItemView::SelectRows);
    L_SemNotas = new QLabel(this);
    L_SemNotas->setObjectName(QStringLiteral("L_SemNotas"));
    L_SemNotas->setAlignment(Qt::AlignCenter);
    L_SemNotas->setWordWrap(true);
    L_SemNotas->hide();

    CB_Layout = new QComboBox(this);
    CB_Layout->setObjectName(QStringLiteral("CB_Layout"));
    // The visible text is capitalised, but the item's data keeps the lowercase key.
    // imprimeMarcadas reads the data, since the table lookup and the resolver work with the key.
    for (const QString& layout : Layouts())
        CB_Layout->addItem(nomeLayout(layout), layout);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Período:"), this));
    filtro->addWidget(DE_DataInicial);
    filtro->addWidget(new QLabel(QStringLiteral("a"), this));
    filtro->addWidget(DE_DataFinal);
    filtro->addWidget(B_Pesquisa);
    filtro->addStretch();
    auto* acoes = new QHBoxLayout;
    acoes->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    acoes->addWidget(CB_Layout);
    acoes->addStretch();
    auto* layout = new QVBoxLayout(ClientArea);
    layout->addLayout(filtro);
    layout->addWidget(Grid_Notas);
    // Takes the spare height when the grid is hidden, which centres the message in the empty area.
    layout->addWidget(L_SemNotas, 1);
    layout->addLayout(acoes);
    resize(forms::escala(820, 520));
    // Each column as wide as what it shows; the customer's name takes the rest.
    forms::AjusteColunas::instala(Grid_Notas, {0, 0, 0, 0, forms::kColunaResto, 0});

    ui::connectGuarded(B_Pesquisa, &QPushButton::clicked, this,
                       [this] { ListaNotas(DE_DataInicial->date(), DE_DataFinal->date()); });
}

TF_Espelho_Nota_Saida::~TF_Espelho_Nota_Saida() = default;

QStringList TF_Espelho_Nota_Saida::Layouts()
{
    QStringList layouts;
    for (const Formulario& f : Formularios)
        layouts << QLatin1String(f.layout);
    return layouts;
}

// Item rows that fit on one form, counting both ends: corvel gives 42 - 21 + 1 = 22, pelim 57 - 31
// + 1 = 27. Drumont gives -1 - 0 + 1 = 0, the same value as an unknown layout.
int TF_Espelho_Nota_Saida::LinhasItens(const QString& layout)
{
    const Formulario* f = formulario(layout);
    return f ? f->ultimaLinha - f->primeiraLinha + 1 : 0;
}

// Creates a closed query owned by the window, on the window's database alias. The object name
// makes it findable among the window's children.
db::Query* TF_Espelho_Nota_Saida::novaQuery(const char* name, const QStringList& lines)
{
    auto* query = new db::Query(this);
    query->setObjectName(QLatin1String(name));
    query->setDatabaseName(alias_);
    query->SQL().setLines(lines);
    return query;
}

// Runs the period query and rebuilds the grid from it. The query is closed before its parameters
// change and stays open afterwards; FormShow relies on that to see that a list already exists.
void TF_Espelho_Nota_Saida::ListaNotas(const QDate& from, const QDate& to)
{
    Q_Nota_Saida->Close();
    Q_Nota_Saida->ParamByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(rtl::DateTime::fromDate(from));
    Q_Nota_Saida->ParamByName(QStringLiteral("DATA_FINAL")).setAsDateTime(rtl::DateTime::fromDate(to));
    Q_Nota_Saida->Open();
    // Dropping to zero rows first discards the old items along with their ticks. The rows must
    // then exist before the loop, because setItem does not add any.
    Grid_Notas->setRowCount(0);
    Grid_Notas->setRowCount(Q_Nota_Saida->RecordCount());
    int row = 0;
    for (Q_Nota_Saida->First(); !Q_Nota_Saida->Eof(); Q_Nota_Saida->Next(), ++row) {
        const auto text = [&](const char* name) {
            return Q_Nota_Saida->FieldByName(QLatin1String(name)).AsString();
        };
        auto* marca = new QTableWidgetItem;
        // Without the selectable flag this cell can be ticked but not selected.
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Unchecked);
        // The note's key travels with the row as a double. MarcaNota, NotasListadas and
        // NotasMarcadas all read it from here, not from the visible note number.
        marca->setData(Qt::UserRole,
                       Q_Nota_Saida->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat());
        Grid_Notas->setItem(row, ColMarca, marca);
        Grid_Notas->setItem(row, ColNota, new QTableWidgetItem(text("NOTA_SAIDA")));
        Grid_Notas->setItem(row, ColSerie, new QTableWidgetItem(text("SERIE")));
        Grid_Notas->setItem(row, ColEmissao, new QTableWidgetItem(text("DATA_EMISSAO")));
        Grid_Notas->setItem(row, ColCliente, new QTableWidgetItem(text("NOME_CLIENTE")));
        // Money as the clerks read it: "151.860,95", right-aligned.
        auto* valor = new QTableWidgetItem(rtl::FormatFloat(
            QStringLiteral("#,##0.00"), Q_Nota_Saida->FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat(),
            rtl::FormatSettings::brazilian()));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid_Notas->setItem(row, ColValor, valor);
    }
    // The loop leaves the cursor past the last record; this puts it back on the first.
    Q_Nota_Saida->First();
    const bool vazio = Grid_Notas->rowCount() == 0;
    L_SemNotas->setText(vazio ? PeriodoSemNotas(from, to) : QString());
    L_SemNotas->setVisible(vazio);
    // Grid and message swap places, so an empty period shows a sentence instead of bare headers.
    Grid_Notas->setVisible(!vazio);
    if (auto* ajuste = Grid_Notas->findChild<forms::AjusteColunas*>())
        ajuste->ajusta();
}

QString TF_Espelho_Nota_Saida::PeriodoSemNotas(const QDate& from, const QDate& to)
{
    return QStringLiteral("Nenhuma nota da empresa emitida de %1 a %2.")
        .arg(from.toString(QStringLiteral("dd/MM/yyyy")), to.toString(QStringLiteral("dd/MM/yyyy")));
}

// Start date for the first listing: the ULTIMA date found for the limit given, or that limit
// itself when the result is null. It uses a query of its own, so Q_Nota_Saida stays inactive and
// FormShow's check is not disturbed.
QDate TF_Espelho_Nota_Saida::InicioPeriodo(const QDate& hoje) const
{
    db::Query ultima;
    ultima.setDatabaseName(alias_);
    ultima.SQL().setLines(sql::ultimaEmissao());
    ultima.ParamByName(QStringLiteral("DATA_FINAL")).setAsDateTime(rtl::DateTime::fromDate(hoje));
    ultima.Open();
    const db::Field& dia = ultima.FieldByName(QStringLiteral("ULTIMA"));
    return dia.IsNull() ? hoje : dia.AsDateTime().date();
}

void TF_Espelho_Nota_Saida::FormShow()
{
    TF_Print_Form::FormShow();
    // A window listed before it shows keeps its list.
    if (Q_Nota_Saida->Active())
        return;
    // The final date comes from its edit box, which the constructor set to the current day, so a
    // date put there before showing is respected.
    const QDate hoje = DE_DataFinal->date();
    DE_DataInicial->setDate(InicioPeriodo(hoje));
    ListaNotas(DE_DataInicial->date(), hoje);
}

// Ticks or unticks the first row with this key and returns false when no row has it. The
// comparison of doubles is exact, which works for whole-number keys as they were read from the
// query.
bool TF_Espelho_Nota_Saida::MarcaNota(double sequencial, bool marcada)
{
    for (int row = 0; row < Grid_Notas->rowCount(); ++row) {
        QTableWidgetItem* marca = Grid_Notas->item(row, ColMarca);
        if (marca != nullptr && marca->data(Qt::UserRole).toDouble() == sequencial) {
            marca->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}

// Keys of all rows in grid order. There is no null check, so it relies on ListaNotas having put a
// check item in every row.
QList<double> TF_Espelho_Nota_Saida::NotasListadas() const
{
    QList<double> notas;
    for (int row = 0; row < Grid_Notas->rowCount(); ++row)
        notas << Grid_Notas->item(row, ColMarca)->data(Qt::UserRole).toDouble();
    return notas;
}

// Keys of the ticked rows in grid order, which is also the order in which they are stored and
// named in the job title. The list is empty when nothing is ticked.
QList<double> TF_Espelho_Nota_Saida::NotasMarcadas() const
{
    QList<double> notas;
    for (int row = 0; row < Grid_Notas->rowCount(); ++row) {
        const QTableWidgetItem* marca = Grid_Notas->item(row, ColMarca);
        if (marca != nullptr && marca->checkState() == Qt::Checked)
            notas << marca->data(Qt::UserRole).toDouble();
    }
    return notas;
}

// Runs one statement that returns no rows, on a temporary query. The binder may be empty;
// otherwise it is called after the text is set, because the parameters it fills are named in that
// text.
void TF_Espelho_Nota_Saida::executa(const QStringList& lines, const std::function<void(db::Query&)>& bind)
{
    db::Query query;
    query.setDatabaseName(alias_);
    query.SQL().setLines(lines);
    if (bind)
        bind(query);
    query.ExecSQL();
}

// The clearing statement runs before the first insert, so the keys given here replace the earlier
// selection instead of adding to it.
void TF_Espelho_Nota_Saida::GravaSelecao(const QList<double>& notas)
{
    executa(sql::limpaSelecao(), {});
    for (double nota : notas)
        executa(sql::gravaSelecao(),
                [nota](db::Query& q) { q.ParamByName(QStringLiteral("NUMERO")).setAsFloat(nota); });
}

// Checks every note before anything is printed and returns the warnings about item rows that do
// not fit. An empty list or a missing note throws. It also sets the service item statement and the
// job title, so it has to run before ImprimeEspelho.
QStringList TF_Espelho_Nota_Saida::PreparaImpressao(const QList<double>& notas, const QString& layout)
{
    if (notas.isEmpty())
        throw rtl::Exception(SemNotas);
    Q_Item_Nota_Servico->Close();
    // Set again on every call, so that a print with another layout does not inherit the statement
    // of the previous one.
    Q_Item_Nota_Servico->SQL().setLines(layout == QLatin1String("drumont") ? sql::itemNotaServicoDrumont()
                                                                           : sql::itemNotaServico());
    // Null for an unknown layout. The capacity is then 0, and the loop moves on before it reads
    // this pointer.
    const Formulario* form = formulario(layout);
    const int capacidade = LinhasItens(layout);

    db::Query nota;
    nota.setDatabaseName(alias_);
    nota.SQL().setLines(sql::notaSelecionada());
    db::Query itens;
    itens.setDatabaseName(alias_);
    QStringList inexistentes;
    QStringList avisos;
    // Note numbers for the job title: 101 and 102 on corvel give "Espelho das Notas 101, 102 -
    // Corvel", while 101 alone gives "Espelho da Nota 101 - Corvel".
    QStringList numeros;
    for (double chave : notas) {
        nota.Close();
        nota.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(chave);
        nota.Open();
        if (nota.IsEmpty()) {
            // Converted to an integer first, because a double such as 1234567 would otherwise be
            // written as 1.23457e+06.
            inexistentes << QString::number(qlonglong(chave));
            continue;
        }
        numeros << nota.FieldByName(QStringLiteral("NOTA_SAIDA")).AsString();
        // Comes after the number was collected, so notes of a layout without a row limit still
        // appear in the title.
        if (capacidade <= 0)
            continue;
        const bool origemA = nota.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("A");
        itens.Close();
        // Only the statement is borrowed from the window's query; the count runs on a local one,
        // so the window's own item queries are not opened or moved.
        itens.SQL().setLines((origemA ? Q_Item_Nota_MetodoC : Q_Item_Nota_Servico)->SQL().lines());
        itens.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(chave);
        itens.Open();
        const int linhas = itens.RecordCount();
        // With corvel, 22 rows pass and 25 give a warning that names rows 21 to 42. It is a
        // warning only: the print goes ahead.
        if (linhas > capacidade)
            avisos << QStringLiteral(
                          "Nota %1: %2 linhas de itens, e o formulário %3 comporta %4 (linhas %5 a %6). "
                          "As demais serão impressas sobre os totais, sem quebra de página.")
                          .arg(nota.FieldByName(QStringLiteral("NOTA_SAIDA")).AsString())
                          .arg(linhas)
                          .arg(nomeLayout(layout))
                          .arg(capacidade)
                          .arg(form->primeiraLinha)
                          .arg(form->ultimaLinha);
    }
    // Raised after the loop, so that one message names all the missing keys instead of just the
    // first.
    if (!inexistentes.isEmpty())
        throw rtl::Exception(
            QStringLiteral("Nota(s) não encontrada(s): %1.").arg(inexistentes.join(QStringLiteral(", "))));
    // The job's name in the print queue and the preview.
    RDprint->setTitulo(
        QStringLiteral("%1 %2 - %3")
            .arg(numeros.size() > 1 ? QStringLiteral("Espelho das Notas") : QStringLiteral("Espelho da Nota"),
                 numeros.join(QStringLiteral(", ")), nomeLayout(layout)));
    return avisos;
}

// Both checks come before any database work. An empty list would otherwise wipe the stored
// selection and still call the export.
void TF_Espelho_Nota_Saida::ImprimeEspelho(const QList<double>& notas, const MirrorExport& exportFn)
{
    if (!exportFn)
        throw rtl::Exception(QStringLiteral("Layout de espelho não disponível."));
    if (notas.isEmpty())
        throw rtl::Exception(SemNotas);
    GravaSelecao(notas);
    // Closed and opened again after the selection is stored, because a query left open would keep
    // the rows of its earlier run.
    for (db::Query* verifica : {Q_VerificaMarchant, Q_VerificaDistribuicao}) {
        verifica->Close();
        verifica->Open();
    }
    // The sales parameters of the session's company, as the window keeps them.
    db::Query empresa;
    empresa.setDatabaseName(alias_);
    empresa.SQL().setLines(sql::empresaCorrente());
    empresa.Open();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .setAsFloat(empresa.FieldByName(QStringLiteral("EMPRESA")).AsFloat());
    Q_Parametros->Open();
    // The export expects the address of a variable that holds the window, not the window itself.
    // This variable is local, so the address is valid only during the call.
    QWidget* variable = this;
    exportFn(&variable);
}

void TF_Espelho_Nota_Saida::B_VisualizaClick(QObject*)
{
    imprimeMarcadas(true);
}

void TF_Espelho_Nota_Saida::B_ImprimeClick(QObject*)
{
    imprimeMarcadas(false);
}

// Common path of both buttons; they differ only in the preview flag. Problems found on the host's
// side arrive as exceptions, while those inside the export are recorded and picked up after the
// call.
void TF_Espelho_Nota_Saida::imprimeMarcadas(bool preview)
{
    const QList<double> notas = NotasMarcadas();
    if (notas.isEmpty()) {
        ui::MessageDlg(SemNotas, ui::mtInformation, {ui::mbOK});
        return;
    }
    const QString layout = CB_Layout->currentData().toString();
    const QStringList avisos = PreparaImpressao(notas, layout);
    if (!avisos.isEmpty())
        ui::MessageDlg(avisos.join(u'\n'), ui::mtWarning, {ui::mbOK});
    // Has to be set before the export runs, since the job is produced during that call.
    RDprint->OpcoesPreview().Preview = preview;
    // Clears any record left by an earlier call, so that what is read below belongs to this print.
    modshared::clearCallError();
    // Without a resolver an empty function is passed, and ImprimeEspelho answers it with its "not
    // available" exception.
    ImprimeEspelho(notas, resolver_ ? resolver_(layout) : MirrorExport());
    if (const auto erro = modshared::takeCallError())
        ui::MessageDlg(*erro, ui::mtError, {ui::mbOK});
}

} // namespace hostwindow
