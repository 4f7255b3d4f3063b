#include "MainWindow.h"

#include "Lookups.h"
#include "ModuleSession.h"

#include "hostwindow/TF_Espelho_Nota_Saida.h"
#include "ui/Application.h"

#include <QLabel>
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

QString withoutMarks(QString text)
{
    return text.remove(u'&');
}

} // namespace

HostMainWindow::HostMainWindow(ModuleSession& session, const QString& databasePath, QWidget* parent)
    : QMainWindow(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Quintara - %1").arg(databasePath));
    resize(800, 500);
    setCentralWidget(new QLabel(QStringLiteral("Expedição e faturamento"), this));

    QMenu* shipping = menuBar()->addMenu(QStringLiteral("&Expedição"));
    connect(shipping->addAction(QStringLiteral("Romaneio para Carregamento")), &QAction::triggered, this,
            [this] { reportModuleError(this, session_.relExpedicao(true)); });
    connect(shipping->addAction(QStringLiteral("Romaneio para Carregamento (não modal)")), &QAction::triggered, this,
            [this] { reportModuleError(this, session_.relExpedicao(false)); });

    QMenu* billing = menuBar()->addMenu(QStringLiteral("&Faturamento"));
    connect(billing->addAction(QStringLiteral("Impressão do Espelho das Notas de Saída")), &QAction::triggered, this,
            [this] {
                hostwindow::TF_Espelho_Nota_Saida mirrorWindow(this);
                mirrorWindow.setExportResolver(
                    [module = &session_](const QString& layout) { return module->mirrorExport(layout); });
                mirrorWindow.exec();
            });

    QMenu* lookups = menuBar()->addMenu(QStringLiteral("&Pesquisas"));
    for (const MenuLookup& lookup : menuLookups())
        connect(lookups->addAction(lookup.name), &QAction::triggered, this,
                [this, &lookup] { runLookup(lookup); });

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    connect(file->addAction(QStringLiteral("&Sair")), &QAction::triggered, this, &QMainWindow::close);
    statusBar()->showMessage(QStringLiteral("Usuário: %1").arg(session_.connection().session().user));
}

QAction* HostMainWindow::menuAction(const QString& menu, const QString& item) const
{
    for (QAction* top : menuBar()->actions()) {
        if (!top->menu() || withoutMarks(top->text()) != menu)
            continue;
        for (QAction* entry : top->menu()->actions())
            if (withoutMarks(entry->text()) == item)
                return entry;
    }
    return nullptr;
}

// Opens a look-up dialog of the module from the "Pesquisas" menu and shows
// what was chosen in the status bar.
void HostMainWindow::runLookup(const MenuLookup& lookup)
{
    try {
        const std::optional<QStringList> values = openLookup(lookup.request);
        const QString shown = !values             ? QStringLiteral("nada escolhido")
                              : values->isEmpty() ? QStringLiteral("nenhum marcado")
                                                  : values->join(QStringLiteral(", "));
        statusBar()->showMessage(QStringLiteral("%1: %2").arg(lookup.name, shown));
    } catch (const std::exception& error) {
        QMessageBox::critical(this, QStringLiteral("Quintara"), ui::errorMessage(error));
    }
}

} // namespace host
