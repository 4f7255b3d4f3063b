/*
 * Runs the window that lists loading manifests for a company and a date range, lets the user mark
 * some and prints them. Showing the form loads the companies, fills the filters and keeps
 * untouched copies of the list and report SQL; later runs start from those copies, so filters and
 * orderings do not pile up. Printing turns the marked grid rows into a list of manifest numbers,
 * held both in clausula_in and through the frame routines, then runs a stock statement, opens the
 * report query and shows the pages. More than one marked manifest also brings the shipping
 * summary. The matrix printer and the summary are replaceable functions shared by every window of
 * this class.
 */
#include "loading_manifest/TF_Rel_Expedicao.h"

#include "ManifestGridModel.h"
#include "ManifestPageReport.h"
#include "ManifestStatements.h"
#include "loading_manifest/MatrixManifest.h"
#include "loading_manifest/ResumoExpedicao.h"

#include "basewindows/FontScale.h"
#include "basewindows/GridColumns.h"
#include "db/Query.h"
#include "forms/Preview.h"
#include "frame/GlobalRoutines.h"
#include "report/Report.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace manifest {
namespace {

const QString kAlias = QStringLiteral("Data_Base");

// Holds the function behind the matrix button. The static is built on the first call and starts as
// ImprimeMatricial, so the button works without any call to setMatrixPrinter.
TF_Rel_Expedicao::MatrixPrinter& matrixPrinter()
{
    static TF_Rel_Expedicao::MatrixPrinter printer = ImprimeMatricial;
    return printer;
}

// Starts empty, and empty has a meaning: B_ImprimeClick then falls back to ImprimeResumoExpedicao.
TF_Rel_Expedicao::ShippingSummary& shippingSummary()
{
    static TF_Rel_Expedicao::ShippingSummary summary;
    return summary;
}

// Prepares a query without opening it. The caller gets a plain pointer but does not delete it, as
// owner is handed over as its parent.
db::Query* makeQuery(QObject* owner, const QString& name, const QStringList& lines)
{
    auto* query = new db::Query(owner);
    query->setObjectName(name);
    query->setDatabaseName(kAlias);
    query->SQL().setLines(lines);
    return query;
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QDateEdit* makeDateEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

rtl::DateTime dateOf(const QDateEdit* edit)
{
    return rtl::DateTime::fromDate(edit->date());
}

void informa(const QString& text)
{
    ui::MessageDlg(text, ui::mtInformation, ui::mbOK);
}

} // namespace

// The replacement applies to the whole process, not to one window, and stays until the next call.
// An empty function is accepted here and makes SpeedButton1Click throw.
void TF_Rel_Expedicao::setMatrixPrinter(MatrixPrinter printer)
{
    matrixPrinter() = std::move(printer);
}

// Passing an empty function brings the built-in summary back.
void TF_Rel_Expedicao::setShippingSummary(ShippingSummary summary)
{
    shippingSummary() = std::move(summary);
}

TF_Rel_Expedicao::TF_Rel_Expedicao(QWidget* owner) : forms::TF_Print_Form(frame::TemPermissao, owner)
{
    setObjectName(QStringLiteral("F_Rel_Expedicao"));
    setWindowTitle(QStringLiteral("Romaneio para Carregamento"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    // The queries must exist before buildControls runs, because the grid model created there takes
    // a reference to Q_Romaneio.
    Q_Empresa = makeQuery(this, QStringLiteral("Q_Empresa"), sql::Q_Empresa());
    Q_Romaneio = makeQuery(this, QStringLiteral("Q_Romaneio"), sql::Q_Romaneio());
    Q_Relatorio = makeQuery(this, QStringLiteral("Q_Relatorio"), sql::Q_Relatorio());
    Q_ResumoLocalEmbarque =
        makeQuery(this, QStringLiteral("Q_ResumoLocalEmbarque"), sql::Q_ResumoLocalEmbarque());
    Q_ResumoDataProducao =
        makeQuery(this, QStringLiteral("Q_ResumoDataProducao"), sql::Q_ResumoDataProducao());
    Q_ResumoAbate = makeQuery(this, QStringLiteral("Q_ResumoAbate"), sql::Q_ResumoAbate());

    buildControls();
    report_ = new ManifestPageReport(*this);
    // Both print buttons run the one handler, which tells them apart by sender.
    EventoVisualizaFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
}

TF_Rel_Expedicao::~TF_Rel_Expedicao()
{
    // The grid and report read the queries: release them first. The column
    // fitter goes before: the grid's columns going away would fit them again
    // by measuring every row of the list being closed. The grid goes as a
    // whole: taking its model away would lay out its empty header first.
    delete DBGrid1->findChild<forms::AjusteColunas*>();
    delete DBGrid1;
    // Cleared so that nothing run during the rest of the destruction finds a pointer to the
    // deleted grid.
    DBGrid1 = nullptr;
    delete report_;
}

void TF_Rel_Expedicao::buildControls()
{
    // The client area, tool bar included, at the running font.
    resize(forms::escala(966, 488));
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    b_seleciona =
        forms::addToolBarButton(ToolBar1, QStringLiteral("b_seleciona"), QStringLiteral("&Selecionar tudo"),
                                QStringLiteral("Selecionar Tudo"), 110, 26);
    SpeedButton1 = forms::addToolBarButton(ToolBar1, QStringLiteral("SpeedButton1"),
                                           QStringLiteral("&Matricial"), QStringLiteral("Matricial"), 80, 26);

    auto* panel2 = new QWidget(ClientArea);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedHeight(forms::escala(124));
    auto* filters = new QGridLayout(panel2);

    combo_empresas = new QComboBox(panel2);
    combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
    combo_empresas->setMinimumWidth(forms::escala(360));
    auto* label2 = new QLabel(QStringLiteral("&Empresa"), panel2);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setBuddy(combo_empresas);

    AdrockDateTimeEdit1 = makeDateEdit(panel2, QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = makeDateEdit(panel2, QStringLiteral("AdrockDateTimeEdit2"));
    auto* label1 = new QLabel(QStringLiteral("Data"), panel2);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label3 = new QLabel(QStringLiteral("a"), panel2);
    label3->setObjectName(QStringLiteral("Label3"));

    b_executa = new QToolButton(panel2);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setAutoRaise(true);
    b_executa->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    CheckBox1 = makeCheck(panel2, QStringLiteral("CheckBox1"), QStringLiteral("Não Expedidos"));
    CheckBox2 = makeCheck(panel2, QStringLiteral("CheckBox2"), QStringLiteral("Expedidos"));
    QFont bold = CheckBox1->font();
    bold.setBold(true);
    CheckBox1->setFont(bold);
    CheckBox2->setFont(bold);
    CheckBox2->setStyleSheet(QStringLiteral("color: red"));
    // Checked before the signals are connected, and the boxes are wired to clicked, which Qt does
    // not emit for setChecked. Setting the default therefore runs no query while the window is
    // still being built.
    CheckBox1->setChecked(true);

    cbxResumoLinha = makeCheck(panel2, QStringLiteral("cbxResumoLinha"),
                               QStringLiteral("Imprimir Resumo por Linha de Produto"));
    chkOrdenarResumo = makeCheck(panel2, QStringLiteral("chkOrdenarResumo"),
                                 QStringLiteral("Ordenar Resumo por Código Produto"));
    chkPreferenciasLinha = makeCheck(panel2, QStringLiteral("chkPreferenciasLinha"),
                                     QStringLiteral("Imprimir Preferências de Linha de Produto"));
    CHK_ImprimirPorPedido = makeCheck(panel2, QStringLiteral("CHK_ImprimirPorPedido"),
                                      QStringLiteral("Imprimir Observações por Pedido"));

    filters->addWidget(label2, 0, 0);
    filters->addWidget(combo_empresas, 0, 1, 1, 4);
    filters->addWidget(label1, 1, 0);
    filters->addWidget(AdrockDateTimeEdit1, 1, 1);
    filters->addWidget(label3, 1, 2);
    filters->addWidget(AdrockDateTimeEdit2, 1, 3);
    filters->addWidget(b_executa, 1, 4);
    filters->addWidget(CheckBox1, 2, 1);
    filters->addWidget(CheckBox2, 2, 3);
    filters->addWidget(cbxResumoLinha, 0, 5);
    filters->addWidget(chkOrdenarResumo, 1, 5);
    filters->addWidget(chkPreferenciasLinha, 2, 5);
    filters->addWidget(CHK_ImprimirPorPedido, 3, 5);
    // The empty sixth column takes the spare width, which keeps the filter controls together on
    // the left when the window grows.
    filters->setColumnStretch(6, 1);
    layout->addWidget(panel2);

    auto* panel1 = new QWidget(ClientArea);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* gridLayout = new QVBoxLayout(panel1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new QTableView(panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    gridModel_ = new ManifestGridModel(*Q_Romaneio, this);
    gridModel_->setObjectName(QStringLiteral("DS_Romaneio"));
    DBGrid1->setModel(gridModel_);
    DBGrid1->setItemDelegate(new ManifestGridDelegate(DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // This is only the starting policy; b_executaClick sets it again on each run from the order of
    // the two dates.
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    DBGrid1->setShowGrid(true);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(true);
    // The stated widths, in their proportion; "Data" by what it shows.
    QList<int> widths;
    // A column for which the model gives no size hint gets 0 in the list, so widths keeps one
    // entry per column and the positions still match.
    for (int column = 0; column < gridModel_->columnCount(); ++column) {
        const QVariant size = gridModel_->headerData(column, Qt::Horizontal, Qt::SizeHintRole);
        widths << (size.isValid() ? size.toSize().width() : 0);
    }
    forms::AjusteColunas::instala(DBGrid1, widths);
    gridLayout->addWidget(DBGrid1);
    layout->addWidget(panel1, 1);

    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex. That
    // is why FormShow calls combo_empresasClick itself after selecting the current company.
    ui::connectGuarded(combo_empresas, &QComboBox::activated, this, [this] { combo_empresasClick(); });
    ui::connectGuarded(b_executa, &QToolButton::clicked, this, [this] { b_executaClick(); });
    ui::connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { b_executaClick(); });
    ui::connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this] { b_executaClick(); });
    ui::connectGuarded(b_seleciona, &QToolButton::clicked, this, [this] { b_selecionaClick(); });
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

report::Report& TF_Rel_Expedicao::pageReport()
{
    return report_->report();
}

// The order matters. The company is chosen before the list is first opened, and the list SQL is
// saved before b_executaClick, which writes that saved text back into the query. The opening done
// by combo_empresasClick is replaced once today's dates are in the editors and b_executaClick has
// run.
void TF_Rel_Expedicao::FormShow()
{
    TF_Print_Form::FormShow();
    Q_Empresa->Open();
    combo_empresas->clear();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        combo_empresas->addItem(Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
    Q_Empresa->First();

    const rtl::Variant corrente = frame::EmpresaCorrente();
    // The items carry their codes as doubles, so the current company is converted to double too
    // before findData compares them. With no current company, or one not in the list, the index is
    // -1 and the combo shows no selection.
    const int index = corrente.isNull() ? -1 : combo_empresas->findData(corrente.toDouble());
    combo_empresas->setCurrentIndex(index);
    combo_empresasClick();

    const QDate today = rtl::DateTime::today().date();
    AdrockDateTimeEdit1->setDate(today);
    AdrockDateTimeEdit2->setDate(today);

    // The texts as loaded, kept for the window's life.
    if (sql_original.isEmpty())
        sql_original = Q_Romaneio->SQL().lines();
    // On a second showing the query still holds the filtered text of the last run, so the saved
    // copy must not be taken again. The same goes for TextoSQL below: B_ImprimeClick puts an
    // ordered version in Q_Relatorio, and copying that would add the ordering twice.
    b_executaClick();
    if (TextoSQL.isEmpty())
        TextoSQL = Q_Relatorio->SQL().lines();

    db::Query preferencias;
    preferencias.setDatabaseName(kAlias);
    preferencias.SQL().setLines(sql::statement(QStringLiteral("Preferencias")));
    preferencias.Open();
    // The product line preferences option is offered only when the count read from the database is
    // above zero.
    chkPreferenciasLinha->setVisible(preferencias.FieldByName(QStringLiteral("CONT")).AsFloat() > 0);
}

// Copies the filter controls into the parameters of Q_Romaneio. With no company selected the
// combo's data is invalid and the parameter becomes null. Call it after each change of the SQL
// text and before Open.
void TF_Rel_Expedicao::bindListParameters()
{
    const QVariant key = combo_empresas->currentData();
    if (key.isValid())
        Q_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(key.toDouble());
    else
        Q_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setNull();
    Q_Romaneio->ParamByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(dateOf(AdrockDateTimeEdit1));
    Q_Romaneio->ParamByName(QStringLiteral("DATA_FINAL")).setAsDateTime(dateOf(AdrockDateTimeEdit2));
}

// Only the company has changed, so the query keeps its present SQL text and is closed, bound again
// and reopened.
void TF_Rel_Expedicao::combo_empresasClick()
{
    Q_Romaneio->Close();
    bindListParameters();
    Q_Romaneio->Open();
}

void TF_Rel_Expedicao::b_executaClick()
{
    // Leaving the editor commits a date being typed.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // With the dates in order, the grid can be reached by Tab as well as by the mouse; with the
    // first date after the second, only by a click. Equal dates count as in order.
    DBGrid1->setFocusPolicy(AdrockDateTimeEdit1->date() <= AdrockDateTimeEdit2->date() ? Qt::StrongFocus
                                                                                       : Qt::ClickFocus);
    Q_Romaneio->Close();
    // Going back to the saved text first means the filter is worked out afresh from the two boxes.
    // Filtering the current text instead would stack a new condition on the last one.
    Q_Romaneio->SQL().setLines(sql_original);
    bindListParameters();

    const std::optional<QStringList> filtrado =
        sql::Q_RomaneioFiltrado(sql_original, CheckBox1->isChecked(), CheckBox2->isChecked());
    if (!filtrado)
        return; // neither box: the list stays closed
    Q_Romaneio->SQL().setLines(*filtrado);
    // The text changed: the parameters are read again, with their values kept.
    bindListParameters();
    Q_Romaneio->Open();
}

void TF_Rel_Expedicao::b_selecionaClick()
{
    // An empty or closed list has no last row: rows - 1 would be -1 and give an invalid index.
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    QItemSelectionModel* selection = DBGrid1->selectionModel();
    const int rows = gridModel_->rowCount();
    // One range covers the whole grid; with 3 rows it runs from row 0, first column, to row 2,
    // last column. Select adds to what is already marked and clears nothing.
    selection->select(
        QItemSelection(gridModel_->index(0, 0), gridModel_->index(rows - 1, gridModel_->columnCount() - 1)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Q_Romaneio->Last();
}

// Gives the marked grid rows, counted from zero, in ascending order, or an empty list while the
// query is closed. Qt does not promise an order for selectedRows, hence the sort.
QList<int> TF_Rel_Expedicao::markedRows() const
{
    QList<int> rows;
    if (!Q_Romaneio->Active())
        return rows;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Empties both copies of the manifest list before looking at the grid, so numbers from an earlier
// print cannot remain even when this one is refused. Returns false, after telling the user, when
// no row is marked.
bool TF_Rel_Expedicao::LimpaSelecao()
{
    clausula_in.clear();
    frame::LimpaClausulaIn(0);
    if (markedRows().isEmpty()) {
        informa(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !"));
        DBGrid1->setFocus();
        return false;
    }
    return true;
}

// Appends the number of each marked manifest to clausula_in and to list 0 of the frame routines.
// It clears neither, so LimpaSelecao must run first; otherwise the numbers of the last print would
// be printed again.
void TF_Rel_Expedicao::GravaSelecao()
{
    const QList<int> marked = markedRows();
    Q_Romaneio->DisableControls();
    // Restores the query on every way out, an exception included. The cursor goes back to the
    // first record while the controls are still disabled, so they are enabled only once it has its
    // final position.
    struct Resume
    {
        db::Query& query;
        ~Resume()
        {
            if (query.Active())
                query.First();
            query.EnableControls();
        }
    } resume{*Q_Romaneio};

    const int rows = Q_Romaneio->Active() ? Q_Romaneio->RecordCount() : 0;
    for (int row = 0; row < rows; ++row) {
        if (!marked.contains(row))
            continue;
        // Grid rows count from 0 and record numbers from 1. With rows 0 and 2 marked, records 1
        // and 3 are visited, and if they hold manifests 101 and 103 clausula_in ends as "101,103".
        Q_Romaneio->setRecNo(row + 1);
        const db::Field& numero = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"));
        if (!clausula_in.isEmpty())
            clausula_in += QLatin1Char(',');
        clausula_in += numero.AsString();
        frame::GravaClausulaIn(0, rtl::Variant(numero.AsFloat()));
    }
}

// Builds the name of the print job. One number gives "Romaneio 101 - Carregamento"; twelve give
// "Romaneios", the first ten numbers, " e mais 2" and the same ending. An empty list takes the
// singular form with no number.
QString tituloDocumento(const QStringList& romaneios, const QString& impressao)
{
    // A job name of hundreds of numbers helps no one in a printer's queue.
    constexpr qsizetype kListados = 10;
    QString numeros = romaneios.mid(0, kListados).join(QStringLiteral(", "));
    if (romaneios.size() > kListados)
        numeros += QStringLiteral(" e mais %1").arg(romaneios.size() - kListados);
    // The three values go in through a single arg call, which fills the places together, so a
    // percent sign inside one of them is not taken for another place.
    return QStringLiteral("%1 %2 - %3")
        .arg(romaneios.size() > 1 ? QStringLiteral("Romaneios") : QStringLiteral("Romaneio"), numeros,
             impressao);
}

// Reads the numbers from clausula_in, so it is meaningful only after GravaSelecao. Skipping empty
// parts matters for an empty clause, which would otherwise split into one blank number and not
// into none.
QString TF_Rel_Expedicao::TituloDocumento(const QString& impressao) const
{
    return tituloDocumento(clausula_in.split(QLatin1Char(','), Qt::SkipEmptyParts), impressao);
}

// Serves both the preview and the print button. The checks come in order of cost to the user:
// first a selection must exist, then the print dialog must be accepted, and only then is the
// selection stored and the database work begun. The code after each refusal relies on SysAbort not
// returning.
void TF_Rel_Expedicao::B_ImprimeClick(QObject* sender)
{
    TF_Print_Form::B_ImprimeClick(sender);
    if (!LimpaSelecao())
        rtl::SysAbort();

    // The print dialog is opened only for the print button; a preview goes straight on.
    const bool visualiza = sender == B_Visualiza;
    if (!visualiza && !PrintDialog1->Execute())
        rtl::SysAbort();

    GravaSelecao();

    Q_Relatorio->Close();
    // Works on a copy, so TextoSQL stays without an ordering and each print adds exactly one.
    QStringList texto = TextoSQL;
    texto << sql::OrdenacaoRelatorio();
    Q_Relatorio->SQL().setLines(texto);

    {
        // Runs before the report query is opened, with the company and dates now in the filter
        // controls and zero for both the order and the product. As in bindListParameters, no
        // selected company is sent as null. The inner block destroys this query as soon as it has
        // run.
        db::Query estoque;
        estoque.setDatabaseName(kAlias);
        estoque.SQL().setLines(sql::statement(QStringLiteral("CalculaEstoqueEmbarque")));
        const QVariant empresa = combo_empresas->currentData();
        if (empresa.isValid())
            estoque.ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).setAsFloat(empresa.toDouble());
        else
            estoque.ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).setNull();
        estoque.ParamByName(QStringLiteral("P_DATA_INICIAL")).setAsDateTime(dateOf(AdrockDateTimeEdit1));
        estoque.ParamByName(QStringLiteral("P_DATA_FINAL")).setAsDateTime(dateOf(AdrockDateTimeEdit2));
        estoque.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).setAsFloat(0);
        estoque.ParamByName(QStringLiteral("P_SEQUENCIAL_PRODUTO")).setAsFloat(0);
        estoque.ExecSQL();
    }

    Q_Relatorio->Close();
    Q_Relatorio->Open();
    // Marked manifests can still yield no rows. The user is told so and the query is closed again
    // before the handler is left, so no blank report is shown.
    if (Q_Relatorio->IsEmpty()) {
        informa(QStringLiteral("Não há pedidos a serem impressos para o(s) romaneio(s) selecionado(s) ou os "
                               "mesmos não estão aprovados."));
        Q_Relatorio->Close();
        rtl::SysAbort();
    }

    // All three conditions must hold on the record the query stands on after opening: unit 'P',
    // net weight zero and quantity zero. A product with unit 'P', no net weight and a quantity of
    // 5 passes and is printed.
    if (Q_Relatorio->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).AsString() == QLatin1String("P") &&
        Q_Relatorio->FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat() == 0 &&
        Q_Relatorio->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() == 0) {
        informa(QStringLiteral("O Peso Líquido do Produto ") + QLatin1Char('"') +
                Q_Relatorio->FieldByName(QStringLiteral("descricao_produto")).AsString() + QLatin1Char('"') +
                QStringLiteral(" está zerado! Por favor, verifique no Cadastro! "));
        rtl::SysAbort();
    }

    report::Report& relatorio = pageReport();
    relatorio.setDevice(report::Device::Screen);
    relatorio.setDocumentName(TituloDocumento(QStringLiteral("Carregamento")));
    {
        // The preview form lives only in this block, so it is destroyed before the summary starts.
        const std::unique_ptr<forms::TF_Preview> preview = std::make_unique<forms::TF_Preview>();
        preview->Execute(relatorio);
    }

    // A single manifest gets no summary. The cleanup object calls QRDestroi when the block ends,
    // also when the summary throws, so its preview windows do not outlive the handler.
    if (markedRows().size() > 1) {
        struct Cleanup
        {
            ~Cleanup() { TF_Rel_Expedicao::QRDestroi(); }
        } cleanup;
        // A test may put its own summary in place of the shipping summary.
        if (shippingSummary())
            shippingSummary()(*this, visualiza, PrintDialog1->Copies);
        else
            ImprimeResumoExpedicao(*this, visualiza, PrintDialog1->Copies);
    }
}

void TF_Rel_Expedicao::SpeedButton1Click()
{
    // One print action at a time, as the tool bar's print buttons.
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // The flag must be cleared on every way out, including the exception thrown just below; if it
    // stayed set, each later click would return at the first test.
    struct Release
    {
        bool& flag;
        ~Release() { flag = false; }
    } release{BotaoClicado};
    if (!matrixPrinter())
        throw rtl::Exception(QStringLiteral("A impressão matricial do romaneio não está disponível."));
    matrixPrinter()(*this);
}

// Deletes the top-level preview windows, going through the list from its end. They are found by
// class name, with or without a namespace in front; the "::" in the second test keeps out a class
// whose name merely ends in the same letters.
void TF_Rel_Expedicao::QRDestroi()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const QString className = QString::fromLatin1((*it)->metaObject()->className());
        if (className == QLatin1String("TQRStandardPreview") ||
            className.endsWith(QLatin1String("::TQRStandardPreview")))
            delete *it;
    }
}

} // namespace manifest
