/*
 * Checks the application object and the message dialogs around it: ownership of created objects,
 * the hidden window, the current instance, flag decoding and the thread check. The dialog tests
 * first install a scripted interaction, which answers in place of a user and records each message.
 * What was shown can then be examined after the calls return. Some of the state is process-wide,
 * such as the current application and the interface language, so the tests have to leave it as
 * others expect.
 */
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/ScriptedInteraction.h"

#include <rtl/Exception.h>

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

TEST(Application, DestroyClearsTheReferenceThenTheObject)
{
    ui::Application app;
    QWidget* F_Erro = app.create<QWidget>();
    // A QPointer turns null when its object is deleted, so it shows the deletion without touching
    // freed memory.
    QPointer<QWidget> watch(F_Erro);
    ASSERT_TRUE(app.owns(F_Erro));

    // The variable is passed by reference, which lets destroy set it to null as well.
    app.destroy(F_Erro);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(app.ownedObjects().empty());

    QWidget* none = nullptr;
    app.destroy(none); // nothing to do
}

TEST(Application, OwnedObjectsGoNewestFirstWithTheApplication)
{
    // Declared outside the block because the handlers below write to it while the application is
    // being destroyed.
    QStringList destroyed;
    QPointer<QObject> deletedElsewhere;
    {
        ui::Application app;
        for (const char* name :
             {"F_PesquisaGlobal", "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"}) {
            QObject* object = app.create<QObject>();
            object->setObjectName(QString::fromLatin1(name));
            QObject::connect(object, &QObject::destroyed, [&destroyed, name] { destroyed.append(name); });
        }
        // An object deleted by someone else must drop out of the owned list, or the application
        // would delete it again. Five were created, so four remain.
        deletedElsewhere = app.create<QObject>();
        delete deletedElsewhere.data();
        destroyed.clear();

        ASSERT_EQ(app.ownedObjects().size(), 4u);
        // The list runs from oldest to newest; destruction goes through it backwards.
        EXPECT_EQ(app.ownedObjects().front()->objectName(), "F_PesquisaGlobal");
    }
    EXPECT_EQ(destroyed,
              QStringList({"DataModule_Library", "F_Erro", "F_PesquisaGlobal5Report", "F_PesquisaGlobal"}));
}

TEST(Application, HiddenWindowIsMadeOnce)
{
    ui::Application app(QStringLiteral("Z90540_ED19420"));
    EXPECT_EQ(app.Handle(), nullptr);
    QWidget* handle = app.CreateHandle();
    ASSERT_NE(handle, nullptr);
    // The second call must return the existing window, not make another.
    EXPECT_EQ(app.CreateHandle(), handle);
    EXPECT_FALSE(handle->isVisible());
}

TEST(Application, CurrentIsTheNewestAlive)
{
    // Holds only if the earlier tests left no application alive.
    ASSERT_EQ(ui::Application::current(), nullptr);
    ui::Application first;
    {
        ui::Application second;
        EXPECT_EQ(ui::Application::current(), &second);
    }
    EXPECT_EQ(ui::Application::current(), &first);
}

struct FlagsCase
{
    unsigned flags;
    ui::MsgDlgType kind;
    ui::MsgDlgButtons buttons;
    ui::MsgDlgBtn defaultButton;
    // The answer expected when the default button is accepted.
    ui::ModalResult enterGives;
};

// One number carries the button set, the icon and the position of the default button. With
// MB_YESNO, MB_DEFBUTTON2 selects No. With MB_OKCANCEL, MB_DEFBUTTON3 points past the two buttons
// and falls back to the first, OK.
TEST(Application, MessageBoxDecodesTheFlagWord)
{
    using namespace ui;
    const FlagsCase cases[] = {
        {MB_OK, mtCustom, mbOK, mbOK, mrOk},
        {MB_OK | MB_ICONINFORMATION, mtInformation, mbOK, mbOK, mrOk},
        {MB_OK | MB_ICONWARNING, mtWarning, mbOK, mbOK, mrOk},
        {MB_OK | MB_ICONERROR, mtError, mbOK, mbOK, mrOk},
        {MB_YESNO | MB_ICONQUESTION, mtConfirmation, mbYesNo, mbYes, mrYes},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, mtConfirmation, mbYesNo, mbNo, mrNo},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, mtCustom, mbYesNoCancel, mbCancel, mrCancel},
        {MB_OKCANCEL | MB_DEFBUTTON3, mtCustom, mbOKCancel, mbOK, mrOk},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, mtCustom, mbAbortRetryIgnore, mbRetry, mrRetry},
        {MB_RETRYCANCEL | MB_ICONSTOP, mtError, mbRetry | mbCancel, mbRetry, mrRetry},
    };
    ui::ScriptedInteraction scripted;
    // Declared after scripted and so destroyed before it; the installed interaction never outlives
    // its object.
    ui::ScopedInteraction scope(scripted);
    ui::Application app;
    for (const FlagsCase& c : cases) {
        SCOPED_TRACE(c.flags);
        const MessageRequest request = messageBoxRequest("texto", "Título", c.flags);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.buttons, c.buttons);
        EXPECT_EQ(request.defaultButton, c.defaultButton);
        // No answer was scripted, so the interaction accepts the default button.
        EXPECT_EQ(app.MessageBox("texto", "Título", c.flags), c.enterGives);
    }
    // Only MessageBox shows something; messageBoxRequest just decodes. One message per row is
    // therefore expected.
    EXPECT_EQ(scripted.messages().size(), std::size(cases));
    EXPECT_EQ(scripted.messages().back().caption, "Título");

    // Flag words that match no known combination are refused, not shown as a plain box.
    EXPECT_THROW(messageBoxRequest("x", "y", 0x6), rtl::Exception);
    EXPECT_THROW(messageBoxRequest("x", "y", 0x50), rtl::Exception);
}

TEST(Application, ClassicDialogCallsGoThroughTheSeam)
{
    ui::ScriptedInteraction scripted;
    ui::ScopedInteraction scope(scripted);
    ui::Application app(QStringLiteral("Quintara"));
    // The answer applies to confirmations only, so the warning further down still returns its
    // default, mrOk.
    scripted.answerMessage(ui::mtConfirmation, ui::mrNo);

    ui::ShowMessage(QStringLiteral("Pronto."));
    EXPECT_EQ(ui::MessageDlg(QStringLiteral("Continuar?"), ui::mtConfirmation, ui::mbYesNo), ui::mrNo);
    EXPECT_EQ(ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                             ui::mtWarning, ui::mbOK),
              ui::mrOk);

    const auto& shown = scripted.messages();
    // Has to stop the test on a mismatch, since the lines below index up to element 2.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, ui::mtCustom);
    // ShowMessage takes the application title as its caption, while MessageDlg takes one from the
    // kind of message.
    EXPECT_EQ(shown[0].caption, "Quintara");
    EXPECT_EQ(shown[1].caption, "Confirmação");
    EXPECT_EQ(shown[1].result, ui::mrNo);
    EXPECT_EQ(shown[2].kind, ui::mtWarning);
    EXPECT_EQ(shown[2].caption, "Aviso");
    EXPECT_EQ(shown[2].text, "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(shown[2].buttons, unsigned(ui::mbOK));
}

} // namespace

// The application's own thread passes; any other thread is told, in the
// interface language, that it called from outside it.
TEST(Application, OnlyTheApplicationThreadPasses)
{
    EXPECT_EQ(ui::wrongThreadError(), std::nullopt);
    struct Case
    {
        int idioma;
        const char* text;
    } const cases[] = {
        {1, "O módulo foi chamado fora da thread principal da aplicação."},
        {2, "El módulo fue llamado fuera del hilo principal de la aplicación."},
        {3, "The module was called outside the application's main thread."},
    };
    for (const Case& c : cases) {
        ui::setIdioma(c.idioma);
        std::optional<QString> error;
        std::thread other([&] { error = ui::wrongThreadError(); });
        // The thread writes to error by reference, so it must have finished before the value is
        // read.
        other.join();
        EXPECT_EQ(error, QString::fromUtf8(c.text)) << c.idioma;
    }
    // Leaves the process in language 1 and not in the last one tried.
    ui::setIdioma(1);
}
