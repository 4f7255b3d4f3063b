/*
 * Runs the accounting inconsistency path: one statement prepares the rows, a window lists them
 * with the option to print, and a second statement runs when the window is finished with.
 * ProcessarInconsistenciasContabeis drives the sequence and shows the window only when the query
 * returns rows. Grid, footer and printed report all draw on the one query the window owns, so they
 * show the same result set. The order matters: the rows are prepared before the window's
 * constructor opens that query, and the closing statement runs after the modal run has ended.
 */
#include "frame/AccountingPath.h"

#include "frame/GlobalRoutines.h"
#include "frame/InconsistencyReport.h"
#include "frame/Statements.h"

#include "basewindows/FontScale.h"
#include "basewindows/GridColumns.h"
#include "frame/ModuleGlobals.h"

#include "db/Field.h"
#include "db/Query.h"
#include "rtl/DateFormat.h"
#include "rtl/NumberFormat.h"
#include "ui/Application.h"
#include "ui/Guard.h"
#include "ui/Interaction.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace frame {
namespace {

// One grid column: its heading, the query field that feeds it and its width before scaling.
struct GridColumn
{
    const char* caption;
    const char* field;
    int width; // 0: the rest
};
// The order here is the order on screen, because the position in this table is also the grid's
// column index in fillGrid. Captions hold accented letters and are decoded as UTF-8; field names
// are plain ASCII. A new entry needs a field of that name in Q_Inconsistencia.
constexpr GridColumn kColumns[] = {
    {"Empresa", "CODIGO_EMPRESA", 76},
    {"Data", "DATA", 74},
    {"Chave", "CHAVE", 69},
    {"Espécie", "ESPECIE", 126},
    {"Documento", "DOCUMENTO", 146},
    {"Descrição", "DESCRICAO", 0},
};

// Executes one of the frame's statements by resource name, on a query that lives for this call
// only. Errors are not caught here, so the caller decides what still has to run after a failure.
void runBlock(const QString& name)
{
    auto query = std::make_unique<db::Query>();
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().setLines(sqlLines(name));
    query->ExecSQL();
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : forms::TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(forms::escala(885, 560));

    ToolBar1->addSeparator();
    B_Imprime = forms::addToolBarButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                        QStringLiteral("Imprimir o relatório"), 65, 26);

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    cxGrid1 = new QTableWidget(ClientArea);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumnCount(std::size(kColumns));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    QStringList captions;
    for (const auto& column : kColumns)
        captions << QString::fromUtf8(column.caption);
    cxGrid1->setHorizontalHeaderLabels(captions);
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QList<int> widths;
    for (const auto& column : kColumns)
        widths << (column.width ? column.width : forms::kColunaResto);
    // Widths go in kColumns order, with the 0 of the last column turned into the marker for the
    // remaining space. fillGrid later finds this helper again among the grid's children.
    forms::AjusteColunas::instala(cxGrid1, widths);
    layout->addWidget(cxGrid1);
    footerTotal = new QLabel(ClientArea);
    footerTotal->setObjectName(QStringLiteral("cxGrid1DBTableView1Footer"));
    layout->addWidget(footerTotal);

    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia->SQL().setLines(sqlLines(QStringLiteral("Q_Inconsistencia")));
    Q_Inconsistencia->Open();
    fillGrid();

    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

// Takes the report's heading texts once, when the window is built; refresh does not renew them.
// Both ends of the period are the server's current day, without its time.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    forms::TF_Single_Form5::FormCreate();
    sEmpresaContabil = NomeEmpresa(EmpresaCorrente().toDouble());
    sPeriodoContabil = rtl::DateTimeToStr(DataHoraServidor().datePart()) + QStringLiteral(" a ") +
                       rtl::DateTimeToStr(DataHoraServidor().datePart());
}

// Closing before opening makes the statement run again; the constructor has already opened the
// query once.
void TF_ProcessarContabilizacaoInconsistencia::refresh()
{
    Q_Inconsistencia->Close();
    Q_Inconsistencia->Open();
    fillGrid();
}

int TF_ProcessarContabilizacaoInconsistencia::rowCount() const
{
    return Q_Inconsistencia->RecordCount();
}

// Copies the result set into the grid as text, so later cursor moves, such as those of a print, do
// not disturb what is shown. The cursor is put back on the first record at the end.
void TF_ProcessarContabilizacaoInconsistencia::fillGrid()
{
    // Going through zero rows drops the items of the previous fill; the table owns its items and
    // deletes them.
    cxGrid1->setRowCount(0);
    int row = 0;
    cxGrid1->setRowCount(Q_Inconsistencia->RecordCount());
    for (Q_Inconsistencia->First(); !Q_Inconsistencia->Eof(); Q_Inconsistencia->Next(), ++row) {
        for (int column = 0; column < int(std::size(kColumns)); ++column) {
            const db::Field& field =
                Q_Inconsistencia->FieldByName(QString::fromLatin1(kColumns[column].field));
            auto* item = new QTableWidgetItem(field.AsString());
            const bool number =
                field.DataType() == db::FieldType::Integer || field.DataType() == db::FieldType::Float;
            // Alignment follows the field's type, not its text: a document number stored as
            // characters stays on the left.
            item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            cxGrid1->setItem(row, column, item);
        }
    }
    Q_Inconsistencia->First();
    if (auto* ajuste = cxGrid1->findChild<forms::AjusteColunas*>())
        ajuste->ajusta();
    // The comma in the format asks for digit grouping: 1234 rows read "Total:1.234" where the
    // thousands separator is a dot.
    footerTotal->setText(rtl::FormatFloat(QStringLiteral("Total:,0"), Q_Inconsistencia->RecordCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The report borrows the window's open query and lives until print returns.
    InconsistencyReport report(*Q_Inconsistencia, sEmpresaContabil, sPeriodoContabil);
    report.print();
}

void ProcessarInconsistenciasContabeis()
{
    // Stands before the try: if this statement fails, no window is created and the closing
    // statement does not run.
    runBlock(QStringLiteral("GravaInconsistencia"));

    const auto clear = [] { runBlock(QStringLiteral("ZeraInconsistencia")); };
    TF_ProcessarContabilizacaoInconsistencia* window = nullptr;
    try {
        window = ModuleApplication->create<TF_ProcessarContabilizacaoInconsistencia>();
        window->refresh();
        if (window->rowCount() > 0)
            ui::Interaction::current().runModal(*window);
    } catch (...) {
        // The pointer is still null when creation itself failed. Otherwise the window is scheduled
        // for deletion, the closing statement runs and the original exception goes on to the
        // caller.
        if (window)
            window->deleteLater();
        clear();
        throw;
    }
    // Scheduled before the closing statement, so the window is released even if that statement
    // raises.
    window->deleteLater();
    clear();
}

} // namespace frame
