/*
 * Checks that errors thrown inside signal handlers and guarded calls stop at the guard and end up
 * in one place. A guarded slot throws, the guard catches, and the error goes to the application's
 * handler, which appends its text to a list; with no handler or no application it becomes a
 * message box recorded by the scripted seam. Aborts leave no trace in either. The cases therefore
 * compare two records, the handled list and the scripted messages, after clicks, timer events or
 * direct calls.
 */
#include "ui/Guard.h"
#include "ui/Application.h"
#include "ui/ScriptedInteraction.h"

#include <rtl/Exception.h>

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// An application whose handler records what reached it, with a scripted seam.
class GuardTest : public ::testing::Test
{
  protected:
    GuardTest() : scope(scripted)
    {
        app.setTitle(QStringLiteral("Quintara"));
        // The handler writes into this fixture, so a test that installs another handler stops
        // filling the handled list.
        app.setOnException([this](const std::exception& e) { handled.append(ui::errorMessage(e)); });
    }

    // Declaration order matters: the seam must exist before the scope installs it, and the
    // application is destroyed before the seam is uninstalled.
    ui::ScriptedInteraction scripted;
    ui::ScopedInteraction scope;
    ui::Application app;
    QStringList handled;
};

TEST_F(GuardTest, AbortIsSwallowedSilently)
{
    QPushButton button;
    ui::connectGuarded(&button, &QPushButton::clicked, &button, [] { rtl::SysAbort(); });
    // click() emits synchronously, so the slot has run and its abort has been dealt with before
    // the checks below.
    button.click();
    EXPECT_TRUE(handled.isEmpty());
    EXPECT_TRUE(scripted.messages().empty());
}

TEST_F(GuardTest, OtherErrorsReachTheApplicationsHandler)
{
    QPushButton button;
    int calls = 0;
    // The second click shows that a throwing slot stays connected. The lambda takes the signal's
    // bool, while the abort case above takes nothing.
    ui::connectGuarded(&button, &QPushButton::clicked, &button, [&](bool) {
        ++calls;
        throw rtl::Exception(QStringLiteral("ORA-20001: Empresa não permitida"));
    });
    button.click();
    button.click();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(handled, QStringList({"ORA-20001: Empresa não permitida", "ORA-20001: Empresa não permitida"}));
}

TEST_F(GuardTest, ErrorsOfEveryTypeAreHandled)
{
    ui::guard([] { throw std::runtime_error("plain \xc3\xa9rro"); });
    // An int is not a std::exception, yet the handler accepts nothing else, so the guard has to
    // substitute an error with a fixed text.
    ui::guard([] { throw 42; });
    EXPECT_EQ(handled, QStringList({QString::fromUtf8("plain \xc3\xa9rro"), "Erro desconhecido."}));
}

TEST_F(GuardTest, NothingEscapesTheEventLoop)
{
    // Real deliveries: timer events dispatched by a running event loop, one
    // handler raising an error, one aborting, then the loop quits normally.
    QTimer failing;
    QTimer aborting;
    failing.setSingleShot(true);
    aborting.setSingleShot(true);
    ui::connectGuarded(&failing, &QTimer::timeout, &failing, [] { throw std::logic_error("from the loop"); });
    ui::connectGuarded(&aborting, &QTimer::timeout, &aborting, [] { throw rtl::Abort(); });

    QEventLoop loop;
    // The quit comes 20 ms in, after both zero-delay timers have had their turn. An exception
    // leaving a slot would unwind through exec() instead of reaching this normal end.
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    failing.start(0);
    aborting.start(0);
    loop.exec();

    EXPECT_EQ(handled, QStringList({"from the loop"}));
}

TEST_F(GuardTest, SlotsTakeTheSignalsArgumentsOrFewer)
{
    QLineEdit edit;
    QString seen;
    ui::connectGuarded(&edit, &QLineEdit::textChanged, &edit, [&](const QString& text) {
        seen = text;
        throw std::runtime_error("changed");
    });
    int bare = 0;
    // Slots run in connection order, so this one follows the slot that throws. It still counts 1
    // because the error is caught around the first slot and doesn't stop the emission.
    ui::connectGuarded(&edit, &QLineEdit::textChanged, &edit, [&] { ++bare; });
    edit.setText(QStringLiteral("abc"));
    EXPECT_EQ(seen, "abc");
    EXPECT_EQ(bare, 1);
    EXPECT_EQ(handled, QStringList({"changed"}));
}

class Window : public QWidget
{
  public:
    int clicks = 0;
    void B_ImprimeClick()
    {
        ++clicks;
        throw std::runtime_error("B_ImprimeClick");
    }
};

TEST_F(GuardTest, MemberHandlersRunGuardedAndReachTheOwningApplication)
{
    // The window belongs to app; a later application is the current one but
    // must not receive this window's errors.
    auto* window = app.create<Window>();
    auto* button = new QPushButton(window);
    ui::connectGuarded(button, &QPushButton::clicked, window, &Window::B_ImprimeClick);

    ui::Application other;
    QStringList otherHandled;
    other.setOnException([&](const std::exception& e) { otherHandled.append(ui::errorMessage(e)); });
    // Without this precondition the test could pass simply because the first application was still
    // the current one.
    ASSERT_EQ(ui::Application::current(), &other);

    button->click();
    EXPECT_EQ(window->clicks, 1);
    EXPECT_EQ(handled, QStringList({"B_ImprimeClick"}));
    EXPECT_TRUE(otherHandled.isEmpty());
}

TEST_F(GuardTest, WithoutHandlerTheErrorIsShownInAnErrorBox)
{
    // An empty function removes the handler the fixture installed, which sends the error to the
    // message box.
    app.setOnException({});
    ui::guard([] { throw rtl::Exception(QStringLiteral("Falhou <b>&</b>")); });
    ASSERT_EQ(scripted.messages().size(), 1u);
    const ui::ShownMessage& shown = scripted.messages().front();
    EXPECT_EQ(shown.kind, ui::mtError);
    EXPECT_EQ(shown.caption, "Quintara");
    // The markup characters must arrive unescaped and uninterpreted.
    EXPECT_EQ(shown.text, "Falhou <b>&</b>");
    EXPECT_EQ(shown.buttons, unsigned(ui::mbOK));
}

TEST_F(GuardTest, AnErrorInTheHandlerIsShownAndGoesNoFurther)
{
    app.setOnException([](const std::exception&) { throw std::runtime_error("handler failed"); });
    ui::guard([] { throw std::runtime_error("first"); });
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages().front().text, "handler failed");

    // The handler may also abort silently.
    app.setOnException([](const std::exception&) { throw rtl::Abort(); });
    ui::guard([] { throw std::runtime_error("second"); });
    // Still 1: neither the abort nor the error that led to it adds a box.
    EXPECT_EQ(scripted.messages().size(), 1u);
}

TEST(GuardWithoutApplication, ShowsTheErrorThroughTheSeam)
{
    ui::ScriptedInteraction scripted;
    ui::ScopedInteraction scope(scripted);
    // A plain TEST has no fixture, hence no application; the check after the guard shows that
    // handling the error doesn't create one.
    ASSERT_EQ(ui::Application::current(), nullptr);
    ui::guard([] { throw std::runtime_error("no application"); });
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages().front().text, "no application");
    EXPECT_EQ(ui::Application::current(), nullptr);
}

} // namespace
