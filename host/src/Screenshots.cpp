/*
 * Opens the windows of the module and the host one after another and saves a picture of each.
 * Modal windows block their caller, so their pictures are taken by handlers registered with the
 * scripted interaction before the call that opens them; the main window and the mirror window are
 * shown and pictured directly. One Camera passes through all the steps and collects the paths
 * written. A step that cannot go on throws rtl::Exception, which ends the whole run.
 */
#include "Screenshots.h"

#include "Lookups.h"
#include "MainWindow.h"
#include "ModuleSession.h"

#include "basewindows/FontScale.h"
#include "rtl/Exception.h"
#include "ui/Application.h"
#include "ui/Interaction.h"
#include "ui/ScriptedInteraction.h"
#include "window/TF_Espelho_Nota_Saida.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QTableView>
#include <QTimer>

namespace host {
namespace {

// The size a maximised window is pictured at: its design size.
constexpr int kPreviewWidth = 979;
constexpr int kPreviewHeight = 692;

// Lets layouts, column fitting and painting finish.
void settle()
{
    // Each round runs the event loop for about 30 ms. Work that one round posts, such as a repaint
    // after a layout, can be handled in the next.
    for (int round = 0; round < 3; ++round) {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Looks through hidden windows too, so a window that exists but was not shown yet is found.
// Returns nullptr when no name matches.
QWidget* topLevel(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

// Saves windows as PNG files in one directory, which is created at construction together with
// missing parents. written() gives the paths in the order the pictures were taken.
class Camera
{
  public:
    explicit Camera(const QString& directory) : dir_(directory)
    {
        if (!QDir().mkpath(dir_.absolutePath()))
            throw rtl::Exception(QStringLiteral("cannot create %1").arg(directory));
    }

    void take(QWidget& window, const QString& name)
    {
        // A maximised window would take the size of whatever screen is in use; the scaled fixed
        // size keeps its picture independent of that.
        if (window.isMaximized()) {
            window.setWindowState(Qt::WindowNoState);
            window.resize(forms::escala(kPreviewWidth, kPreviewHeight));
        }
        window.show();
        settle();
        const QString path = dir_.filePath(name + QStringLiteral(".png"));
        if (!window.grab().save(path, "PNG"))
            throw rtl::Exception(QStringLiteral("cannot write %1").arg(path));
        // Reached after a successful save, so written() holds no path that failed.
        written_ << path;
    }

    const QStringList& written() const { return written_; }

  private:
    QDir dir_;
    QStringList written_;
};

// Finds a control by object name at any depth. A missing one throws with the names of window and
// control, so callers can use the reference without a check.
template <class T> T& child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw rtl::Exception(
            QStringLiteral("%1 has no control %2").arg(window.objectName(), QLatin1String(name)));
    return *found;
}

// The manifest window over the demo's last thirty days, three manifests
// marked, then its page report and the shipping summary of the three.
void manifestWindows(ModuleSession& session, ui::ScriptedInteraction& script, Camera& camera)
{
    // Two handlers for the same window name, registered in the order the previews are expected:
    // the page report, then the summary. Both must be in place before relExpedicao, which runs the
    // windows.
    script.onModal(QStringLiteral("F_Preview"),
                   [&](QWidget& w) { camera.take(w, QStringLiteral("preview-manifest")); });
    script.onModal(QStringLiteral("F_Preview"),
                   [&](QWidget& w) { camera.take(w, QStringLiteral("preview-summary")); });
    // Set from inside the handler while relExpedicao runs; it tells a window that never opened
    // from a call that merely returned no error.
    bool shown = false;
    script.onModal(QStringLiteral("F_Rel_Expedicao"), [&](QWidget& window) {
        shown = true;
        const QDate today = QDate::currentDate();
        child<QDateEdit>(window, "AdrockDateTimeEdit1").setDate(today.addDays(-30));
        child<QDateEdit>(window, "AdrockDateTimeEdit2").setDate(today);
        child<QAbstractButton>(window, "b_executa").click();
        auto& grid = child<QTableView>(window, "DBGrid1");
        // With fewer than three manifests the rows that exist are marked; with none the loop does
        // nothing.
        const int rows = std::min(3, grid.model()->rowCount());
        for (int row = 0; row < rows; ++row)
            grid.selectionModel()->select(grid.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Pictured before the button is clicked, while the three marked rows are on view.
        camera.take(window, QStringLiteral("manifest-window"));
        child<QAbstractButton>(window, "B_Visualiza").click();
    });
    if (auto error = session.relExpedicao(true))
        throw rtl::Exception(*error);
    if (!shown)
        throw rtl::Exception(QStringLiteral("the manifest window did not open"));
}

// The error window with a database message, and the accounting
// inconsistencies, as an error of the accounting integration brings them.
void errorWindows(ui::ScriptedInteraction& script, Camera& camera)
{
    // The error window must already exist, shown or not: it is the way to the module's own
    // Application object, whose HandleException is called below.
    QWidget* errorWindow = topLevel(QStringLiteral("F_Erro"));
    ui::Application* module = errorWindow ? ui::Application::forObject(errorWindow) : nullptr;
    if (!module)
        throw rtl::Exception(QStringLiteral("the module's error window is missing"));
    script.onModal(QStringLiteral("F_Erro"),
                   [&](QWidget& w) { camera.take(w, QStringLiteral("error-window")); });
    module->HandleException(
        rtl::Exception(QStringLiteral("ORA-20001: O romaneio 12 já foi expedido e não pode ser alterado.")));
    script.onModal(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"),
                   [&](QWidget& w) { camera.take(w, QStringLiteral("inconsistency-window")); });
    module->HandleException(
        rtl::Exception(QStringLiteral("ORA-20900: CTB_ONLINE - lançamento sem conta contábil")));
}

void lookupDialogs(ui::ScriptedInteraction& script, Camera& camera)
{
    for (const MenuLookup& lookup : menuLookups()) {
        // The handler goes by the name the dialog will carry and is registered just before
        // openLookup. The captured lookup stays valid because the dialog is run within the same
        // turn of the loop.
        script.onModal(lookupInstanceName(lookup.request.dialog), [&](QWidget& w) {
            camera.take(w, QStringLiteral("lookup-") + lookup.name.toLower());
        });
        openLookup(lookup.request);
    }
}

} // namespace

QStringList takeScreenshots(ModuleSession& session, const QString& directory)
{
    // Comes first so that a directory that cannot be created is reported before any window opens.
    Camera camera(directory);
    ui::ScriptedInteraction script;
    // Nothing prints: previews are pictured, print dialogs cancelled.
    script.setDefaultPrintChoice(ui::PrintChoice::cancelled());
    // Declared after script, so it is destroyed first and the interaction is never left pointing
    // at a dead object.
    ui::ScopedInteraction scoped(script);

    HostMainWindow main(session);
    camera.take(main, QStringLiteral("main-window"));

    manifestWindows(session, script, camera);
    errorWindows(script, camera);
    lookupDialogs(script, camera);

    {
        // The block destroys the mirror window before its parent, the main window, is closed.
        hostwindow::TF_Espelho_Nota_Saida mirror(&main);
        mirror.setExportResolver([&session](const QString& layout) { return session.mirrorExport(layout); });
        camera.take(mirror, QStringLiteral("mirror-window"));
    }
    main.close();
    return camera.written();
}

} // namespace host
