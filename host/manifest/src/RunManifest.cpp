#include "manifest/RunManifest.h"

#include "manifest/ManifestOptions.h"
#include "manifest/MessageLog.h"

#include "cli/Progress.h"
#include "matrix/FileOutput.h"
#include "matrix/Routing.h"
#include "report/Render.h"
#include "report/Report.h"
#include "ui/Interaction.h"
#include "ui/ScriptedInteraction.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace hostmanifest {
namespace {

const QString kWindowName = QStringLiteral("F_Rel_Expedicao");
const QString kErrorWindowName = QStringLiteral("F_Erro");

// A step of the script that cannot be done (a company or manifest the window
// does not list, a control it does not have): the run fails.
struct DriveError
{
    int exitCode;
    QString message;
};

template <class T> T& child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw DriveError{
            1, QStringLiteral("the manifest window has no control %1").arg(QString::fromLatin1(name))};
    return *found;
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw DriveError{1, QStringLiteral("cannot write %1").arg(path)};
}

QString colourName(const QVariant& foreground)
{
    if (!foreground.isValid())
        return QStringLiteral("default");
    const QColor colour = foreground.value<QColor>();
    if (colour == QColor(Qt::red))
        return QStringLiteral("red");
    if (colour == QColor(Qt::black))
        return QStringLiteral("black");
    return colour.name();
}

// The grid as listed: its columns, the text colour as drawn (marked rows in
// white) and whether the row is marked.
QString gridText(QTableView& grid)
{
    QAbstractItemModel& model = *grid.model();
    QStringList header;
    for (int column = 0; column < model.columnCount(); ++column)
        header << model.headerData(column, Qt::Horizontal).toString();
    header << QStringLiteral("Cor") << QStringLiteral("Marcado");
    QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << oneLine(model.index(row, column).data().toString());
        const bool marked = grid.selectionModel()->isRowSelected(row, {});
        cells << (marked ? QStringLiteral("white") : colourName(model.index(row, 0).data(Qt::ForegroundRole)))
              << (marked ? QStringLiteral("sim") : QStringLiteral("não"));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void setFilter(QCheckBox& box, bool on)
{
    // A click on a filter box runs the filter, as the user's would.
    if (box.isChecked() != on)
        box.click();
}

void markManifests(QTableView& grid, const QList<int>& manifests)
{
    QAbstractItemModel& model = *grid.model();
    for (int manifest : manifests) {
        int found = -1;
        for (int row = 0; row < model.rowCount() && found < 0; ++row) {
            if (model.index(row, 1).data().toString() == QString::number(manifest))
                found = row;
        }
        if (found < 0)
            throw DriveError{1, QStringLiteral("manifest %1 is not in the list").arg(manifest)};
        grid.selectionModel()->select(model.index(found, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void drive(QWidget& window, const ManifestOptions& o, const QDir& out)
{
    auto& combo = child<QComboBox>(window, "combo_empresas");
    if (o.company) {
        int index = -1;
        for (int i = 0; i < combo.count() && index < 0; ++i) {
            if (combo.itemData(i).toDouble() == *o.company)
                index = i;
        }
        if (index < 0)
            throw DriveError{1, QStringLiteral("company %1 is not in the window's list").arg(*o.company)};
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }
    if (o.from)
        child<QDateEdit>(window, "AdrockDateTimeEdit1").setDate(*o.from);
    if (o.to)
        child<QDateEdit>(window, "AdrockDateTimeEdit2").setDate(*o.to);
    setFilter(child<QCheckBox>(window, "CheckBox1"), o.naoExpedidos);
    setFilter(child<QCheckBox>(window, "CheckBox2"), o.expedidos);
    child<QCheckBox>(window, "cbxResumoLinha").setChecked(o.resumoLinha);
    child<QCheckBox>(window, "chkOrdenarResumo").setChecked(o.ordenarCodigo);
    child<QCheckBox>(window, "chkPreferenciasLinha").setChecked(o.preferenciasLinha);
    child<QCheckBox>(window, "CHK_ImprimirPorPedido").setChecked(o.obsPedido);
    if (o.from || o.to)
        child<QAbstractButton>(window, "b_executa").click();

    auto& grid = child<QTableView>(window, "DBGrid1");
    if (o.markAll)
        child<QAbstractButton>(window, "b_seleciona").click();
    else
        markManifests(grid, o.marks);
    writeText(out.filePath(QStringLiteral("grid.tsv")), gridText(grid));

    const char* button = o.action == Action::Imprime     ? "B_Imprime"
                         : o.action == Action::Matricial ? "SpeedButton1"
                                                         : "B_Visualiza";
    child<QAbstractButton>(window, button).click();
}

// The page report whose pages a job shows: the manifest window's own first,
// then any other open window's.
report::Report* reportOf(const ui::OutputJob& job, QWidget* manifestWindow)
{
    std::vector<QWidget*> windows;
    if (manifestWindow)
        windows.push_back(manifestWindow);
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.push_back(w);
    for (QWidget* w : windows) {
        for (report::Report* r : w->findChildren<report::Report*>()) {
            if (r->pages().pageCount() == job.pageCount && job.pageCount > 0)
                return r;
        }
    }
    return nullptr;
}

// The database's full message behind what the error window shows: the
// technical text that its "Copiar informações técnicas" puts on the clipboard.
QString technicalText(QWidget& errorWindow, const ui::ScriptedInteraction& script)
{
    static const QString kHeader = QStringLiteral("****** Mensagem Técnica ******\r\n");
    auto* copy = errorWindow.findChild<QAction*>(QStringLiteral("Copiarinformaestcnicas1"));
    if (!copy)
        return {};
    const qsizetype before = script.clipboardWrites().size();
    copy->trigger();
    if (script.clipboardWrites().size() == before)
        return {};
    const QString copied = script.clipboardWrites().back();
    const qsizetype at = copied.lastIndexOf(kHeader);
    if (at < 0)
        return {};
    QString text = copied.mid(at + kHeader.size());
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text;
}

// --- Reports by title ------------------------------------------------------------
// A job carries its report's title: its document name (the page report's
// "Romaneio 12 - Carregamento") or, for reports on the base report, the title
// label QRLabel1 (the shipping summary).
// Tried before the page count, which cannot tell two reports of as many pages
// apart (the page report and the summary that follows it).
report::Report* titledReport(const ui::OutputJob& job, QWidget* manifestWindow)
{
    if (!manifestWindow || job.title.isEmpty())
        return nullptr;
    for (report::Report* r : manifestWindow->findChildren<report::Report*>()) {
        const auto* title = qobject_cast<const report::Label*>(r->findElement(QStringLiteral("QRLabel1")));
        if (r->documentName() == job.title || r->objectName() == job.title ||
            (title && title->text() == job.title))
            return r;
    }
    return nullptr;
}
// ------------------------------------------------------------------------------

} // namespace

int runManifest(const QStringList& args, QTextStream& err, const ExRelExpedicao& exRelExpedicao)
{
    ManifestOptions options;
    try {
        options = parseManifestOptions(args);
    } catch (const hostcli::UsageError& e) {
        err << "manifest: " << e.message() << Qt::endl;
        return 2;
    }
    return runManifestOptions(options, err, exRelExpedicao);
}

int runManifestOptions(const ManifestOptions& options, QTextStream& err, const ExRelExpedicao& exRelExpedicao,
                       hostcli::ProgressLine* progress)
{
    const QDir out(options.outDir);
    if (!QDir().mkpath(out.absolutePath())) {
        err << "manifest: cannot create " << options.outDir << Qt::endl;
        return 1;
    }
    ui::ScriptedInteraction script;
    QPointer<QWidget> manifestWindow;
    int reports = 0;
    const auto reportName = [](int number) {
        return QStringLiteral("report-%1").arg(number, 2, 10, QLatin1Char('0'));
    };
    // A page report is laid out before its preview job is written: its pages
    // as they are laid out ("report-01 layout: page 12"), then as written.
    if (progress)
        script.setPagesMade([&](int made, bool done) {
            progress->page(reportName(reports + 1) + QStringLiteral(" layout"), made, done ? made : 0);
        });
    script.setJobWriter([&](const ui::OutputJob& job, const ui::PrintablePages& pages) -> QString {
        const QString base = reportName(++reports);
        const QString pdf = out.filePath(base + QStringLiteral(".pdf"));
        if (pages.pageCount() > 0)
            ui::writePdf(pages, pdf, job.choice.firstIndex(pages), job.choice.lastIndex(pages), job.title,
                         progress ? progress->pages(base + QStringLiteral(".pdf")) : ui::PageProgress());
        report::Report* r = titledReport(job, manifestWindow);
        if (!r)
            r = reportOf(job, manifestWindow);
        if (r)
            report::writeJson(r->pages(), out.filePath(base + QStringLiteral(".json")));
        return pdf;
    });
    if (options.cancelPrintDialog)
        script.answerPrintDialog(ui::PrintChoice::cancelled());
    else
        script.setDefaultPrintChoice(ui::PrintChoice::allPages(options.copies));

    // Error-window texts with the number of messages shown before each, and
    // the database's own words for each (Oracle code and all), for standard error.
    std::vector<std::pair<size_t, QString>> errors;
    QStringList reasons;
    std::optional<DriveError> failed;
    bool windowShown = false;
    script.setDefaultModalAction([&](QWidget& window) {
        if (window.objectName() == kErrorWindowName) {
            auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
            const QString shown = memo ? memo->toPlainText() : window.windowTitle();
            errors.emplace_back(script.messages().size(), shown);
            const QString technical = technicalText(window, script);
            reasons << (technical.isEmpty() ? shown : technical);
        } else if (window.objectName() == kWindowName && !windowShown) {
            windowShown = true;
            manifestWindow = &window;
            try {
                drive(window, options, out);
            } catch (const DriveError& e) {
                failed = e;
            }
        }
    });

    bool escaped = false;
    int matrixJobs = 0;
    {
        ui::ScopedInteraction scoped(script);
        // Every matrix job of the run goes to matrix-NN.txt/.escp/.json in --out
        // instead of the printer.
        matrix::SinkFactory files =
            matrix::numberedJobFiles(out.path(), QStringLiteral("matrix"), matrixJobs);
        if (progress)
            files = hostcli::withPageProgress(std::move(files), QStringLiteral("matrix"), *progress);
        const matrix::ScopedSinkFactory matrixFiles(std::move(files));
        try {
            exRelExpedicao(true);
        } catch (const std::exception& e) {
            err << "manifest: " << e.what() << Qt::endl;
            escaped = true;
        }
    }

    QString log;
    size_t nextError = 0;
    const auto& messages = script.messages();
    for (size_t i = 0; i <= messages.size(); ++i) {
        for (; nextError < errors.size() && errors[nextError].first == i; ++nextError)
            log += logLine(kindName(ui::mtError), errors[nextError].second);
        if (i < messages.size())
            log += logLine(kindName(messages[i].kind), messages[i].text);
    }
    try {
        writeText(out.filePath(QStringLiteral("messages.log")), log);
    } catch (const DriveError& e) {
        err << "manifest: " << e.message << Qt::endl;
        return 1;
    }

    if (failed) {
        err << "manifest: " << failed->message << Qt::endl;
        return failed->exitCode;
    }
    // What the error window said is the reason of the failure.
    for (const QString& reason : reasons)
        err << "manifest: error: " << oneLine(reason) << Qt::endl;
    if (escaped || !errors.empty())
        return 1;
    if (!windowShown) {
        err << "manifest: the manifest window was not shown" << Qt::endl;
        return 1;
    }
    // The action stopped at a message (nothing marked, no live orders, zero
    // weight) and printed nothing: the message is the reason.
    if (reports == 0 && matrixJobs == 0 && !messages.empty()) {
        for (const ui::ShownMessage& message : messages)
            err << "manifest: " << kindName(message.kind) << ": " << oneLine(message.text) << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace hostmanifest
