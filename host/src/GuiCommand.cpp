// gui PATH [--user NAME] [--lang N] [--company N]: the host's main window, with
// a menu entry for each of the module's exports.

#include "Commands.h"
#include "SessionArgs.h"

#include "hostwindow/TF_Espelho_Nota_Saida.h"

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
