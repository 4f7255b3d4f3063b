// gui PATH [--user NAME] [--lang N] [--company N]: the host's main window, with
// a menu entry for each of the module's exports.

#include "Commands.h"
#include "Lookups.h"
#include "SessionArgs.h"

#include "hostwindow/TF_Espelho_Nota_Saida.h"
#include "ui/Application.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

namespace host {
namespace {

void reportModuleError(QWidget* parent, const std::optional<QString>& error)
{
    if (error)
        QMessageBox::critical(parent, QStringLiteral("Quintara"), *error);
}

// Opens a look-up dialog of the module from the "Pesquisas" menu and shows
// what was chosen in the status bar.
void runMenuLookup(QMainWindow& window, const MenuLookup& lookup)
{
    try {
        const std::optional<QStringList> values = openLookup(lookup.request);
        const QString shown = !values           ? QStringLiteral("nada escolhido")
                              : values->isEmpty() ? QStringLiteral("nenhum marcado")
                                                  : values->join(QStringLiteral(", "));
        window.statusBar()->showMessage(QStringLiteral("%1: %2").arg(lookup.name, shown));
    } catch (const std::exception& error) {
        QMessageBox::critical(&window, QStringLiteral("Quintara"), ui::errorMessage(error));
    }
}

} // namespace

int guiCommand(const QStringList& args, CommandIo& io)
{
    const auto parsed = parseSessionArgs(args, io.err);
    if (!parsed || !parsed->rest.isEmpty()) {
        io.err << "usage: quintara-host gui PATH [--user NAME] [--lang 1|2|3] [--company N]\n";
        return 2;
    }
    auto session = startModuleSession(parsed->session, io.err);
    if (!session)
        return 1;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quintara - %1").arg(parsed->session.databasePath));
    window.resize(800, 500);
    window.setCentralWidget(new QLabel(QStringLiteral("Expedição e faturamento"), &window));
    QMenu* shipping = window.menuBar()->addMenu(QStringLiteral("&Expedição"));
    QObject::connect(shipping->addAction(QStringLiteral("Romaneio para Carregamento")), &QAction::triggered,
                     &window, [&] { reportModuleError(&window, session->relExpedicao(true)); });
    QObject::connect(shipping->addAction(QStringLiteral("Romaneio para Carregamento (não modal)")),
                     &QAction::triggered, &window,
                     [&] { reportModuleError(&window, session->relExpedicao(false)); });
    QMenu* billing = window.menuBar()->addMenu(QStringLiteral("&Faturamento"));
    QObject::connect(billing->addAction(QStringLiteral("Impressão do Espelho das Notas de Saída")), &QAction::triggered,
                     &window, [&] {
                         hostwindow::TF_Espelho_Nota_Saida mirrorWindow(&window);
                         mirrorWindow.setExportResolver(
                             [module = session.get()](const QString& layout) { return module->mirrorExport(layout); });
                         mirrorWindow.exec();
                     });
    QMenu* lookups = window.menuBar()->addMenu(QStringLiteral("&Pesquisas"));
    for (const MenuLookup& lookup : menuLookups())
        QObject::connect(lookups->addAction(lookup.name), &QAction::triggered, &window,
                         [&window, &lookup] { runMenuLookup(window, lookup); });
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    QObject::connect(file->addAction(QStringLiteral("&Sair")), &QAction::triggered, &window, &QMainWindow::close);
    window.statusBar()->showMessage(QStringLiteral("Usuário: %1").arg(session->connection().session().user));
    window.show();
    const int status = QApplication::exec();
    if (auto error = session->unload())
        io.err << "quintara-host: LibExit: " << *error << '\n';
    return status;
}

} // namespace host
