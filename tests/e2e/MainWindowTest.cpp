// The GUI host's "Pesquisas" menu on the loaded module: each entry opens its
// look-up dialog, and the status bar tells what came back.

#include "HostFixture.h"

#include "Lookups.h"
#include "MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

namespace {

// A button that is not found is reported here and the click is left out, so a renamed button does
// not crash the test.
void click(QWidget& dialog, const char* name)
{
    auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// The window is built on a session that has already been through DBSync, so the look-ups have a
// connection to work on.
class MainWindowMenu : public HostFixture
{
  protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        startSyncedSession();
    }
};

} // namespace

TEST_F(MainWindowMenu, EachLookupOpensItsDialogAndTheStatusBarTellsTheChoice)
{
    host::HostMainWindow window(*session);
    // Walks the host's own list of look-ups, so an entry added there is tested without a change
    // here.
    for (const host::MenuLookup& lookup : host::menuLookups()) {
        QAction* action = window.menuAction(QStringLiteral("Pesquisas"), lookup.name);
        ASSERT_NE(action, nullptr) << lookup.name.toStdString();
        const QString dialog = host::lookupInstanceName(lookup.request.dialog);
        // Set from inside the dialog's handler. It proves that the dialog expected for this entry
        // opened, which the status bar text alone would not.
        bool opened = false;
        interaction.onModal(dialog, [&opened](QWidget& d) {
            opened = true;
            click(d, "B_Cancela");
        });
        // The dialog is modal, so trigger() returns only after the handler has closed it, and the
        // flag and the message can be read at once.
        action->trigger();
        EXPECT_TRUE(opened) << lookup.name.toStdString();
        EXPECT_EQ(window.statusBar()->currentMessage(), lookup.name + QStringLiteral(": nada escolhido"));
    }

    // The fixture's one company, accepted from the first dialog.
    interaction.onModal(host::lookupInstanceName(host::LookupDialog::Global),
                        [](QWidget& d) { click(d, "B_OK"); });
    window.menuAction(QStringLiteral("Pesquisas"), QStringLiteral("Empresas"))->trigger();
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Empresas: 1"));
}

// menuAction gives null for an entry that does not exist. The last check, with a made-up name,
// shows this, so the checks before it mean something.
TEST_F(MainWindowMenu, EveryExportHasItsEntry)
{
    host::HostMainWindow window(*session);
    EXPECT_NE(window.menuAction(QStringLiteral("Expedição"), QStringLiteral("Romaneio para Carregamento")),
              nullptr);
    EXPECT_NE(window.menuAction(QStringLiteral("Faturamento"),
                                QStringLiteral("Impressão do Espelho das Notas de Saída")),
              nullptr);
    EXPECT_NE(window.menuAction(QStringLiteral("Arquivo"), QStringLiteral("Sair")), nullptr);
    EXPECT_EQ(window.menuAction(QStringLiteral("Pesquisas"), QStringLiteral("Nada")), nullptr);
}

// The window says what it is and who works in it, and keeps saying so: a
// look-up's result shows beside the session, for a while, not in its place.
TEST_F(MainWindowMenu, TheSessionStaysInViewBesideALookupResult)
{
    host::HostMainWindow window(*session);
    // The window has to be shown, because isVisible() is false for a label in a hidden window.
    window.show();
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Quintara - Expedição e Faturamento")));
    auto* label = window.findChild<QLabel*>(QStringLiteral("sessaoStatus"));
    ASSERT_NE(label, nullptr);
    // The name is asked of the session, so the check follows the user who is really logged in.
    const QString user = session->database().user();
    EXPECT_TRUE(label->text().contains(QStringLiteral("Usuário: ") + user)) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QFileInfo(databasePath).fileName())) << label->text().toStdString();
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Empresa: 1 - "))) << label->text().toStdString();

    interaction.onModal(host::lookupInstanceName(host::LookupDialog::Global),
                        [](QWidget& d) { click(d, "B_OK"); });
    window.menuAction(QStringLiteral("Pesquisas"), QStringLiteral("Empresas"))->trigger();
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Empresas: 1"));
    // A status bar hides its ordinary widgets while a temporary message shows. The label must stay
    // visible beside "Empresas: 1", and its text must still be that of the session.
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), window.sessionText());
}
