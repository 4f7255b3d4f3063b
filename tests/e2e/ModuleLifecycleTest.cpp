// The module's life in the host: DBSync with the hand-over, the manifest
// export's clock check, errors passed back through the C boundary, LibExit.

#include "HostFixture.h"

#include <QApplication>
#include <QWidget>

#include <optional>
#include <thread>

namespace {

// Clock offsets are given in days, so one second is 1/86400 and three hours are 3/24 = 0.125.
constexpr double kSecond = 1.0 / 86400.0;

// Hidden windows are found too, so a null result means that no top-level window has the name, not
// merely that none is showing. The tests rely on this to tell a destroyed window from a closed
// one.
QWidget* topLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}

} // namespace

TEST_F(HostFixture, DBSyncConsumesTheHandOverRows)
{
    startSession({.language = 2});
    session->writeHandOver();
    // Checked first so that the zero after dbSync means the rows were consumed, not that they were
    // never written.
    EXPECT_GT(
        scalar(QStringLiteral("select count(*) from orvik.orvik_session where name like '*BDE*%'")).toInt(),
        0);
    // The returned optional carries an error text; an empty one means success. The other calls on
    // the session are read the same way.
    EXPECT_FALSE(session->dbSync().has_value());
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from orvik.orvik_session where name like '*BDE*%'")).toInt(),
        0);
}

TEST_F(HostFixture, ManifestWindowOpensWhenTheClocksDifferByExactlyThreeHours)
{
    startSession();
    session->writeHandOver();
    ASSERT_FALSE(session->dbSync().has_value());

    // 0.125 days is exactly three hours, and the window still opens: the limit itself is allowed.
    session->database().embedded()->setClockOffset(0.125);
    // True asks for the modal window. The run is recorded by interaction, which is where the test
    // reads the window's name and title afterwards.
    EXPECT_FALSE(session->relExpedicao(true).has_value());
    ASSERT_EQ(interaction.modalRuns().size(), 1u);
    EXPECT_EQ(interaction.modalRuns()[0].objectName, QStringLiteral("F_Rel_Expedicao"));
    EXPECT_EQ(interaction.modalRuns()[0].windowTitle, QStringLiteral("Romaneio para Carregamento"));
    EXPECT_TRUE(interaction.messages().empty());
    EXPECT_EQ(topLevel(QStringLiteral("F_Rel_Expedicao")), nullptr)
        << "a modal window is destroyed afterwards";
}

TEST_F(HostFixture, ManifestWindowIsRefusedOneSecondBeyondThreeHours)
{
    startSession();
    ASSERT_FALSE(session->dbSync().has_value());
    // Both directions are tried: 10800 + 1 = 10801 seconds ahead and 10800 + 2 = 10802 seconds
    // behind.
    for (const double offset : {0.125 + kSecond, -0.125 - 2 * kSecond}) {
        // Without the reset the second offset would find the first one's warning as well, and the
        // count of one message would fail.
        interaction.reset();
        session->database().embedded()->setClockOffset(offset);
        // A refusal is not an error: the call returns no error text and the person gets a warning
        // instead.
        EXPECT_FALSE(session->relExpedicao(true).has_value());
        EXPECT_TRUE(interaction.modalRuns().empty());
        ASSERT_EQ(interaction.messages().size(), 1u);
        EXPECT_EQ(interaction.messages()[0].kind, ui::mtWarning);
        EXPECT_EQ(interaction.messages()[0].text,
                  QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        EXPECT_EQ(topLevel(QStringLiteral("F_Rel_Expedicao")), nullptr);
    }
}

TEST_F(HostFixture, ModelessManifestWindowSkipsTheClockCheck)
{
    startSession();
    ASSERT_FALSE(session->dbSync().has_value());
    // Three whole days, far beyond the three hours that stop the modal window, so a clock check on
    // this path would show up as a message.
    session->database().embedded()->setClockOffset(3.0);
    EXPECT_FALSE(session->relExpedicao(false).has_value());
    EXPECT_TRUE(interaction.messages().empty());
    QWidget* window = topLevel(QStringLiteral("F_Rel_Expedicao"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // LibExit releases it with the module's other objects.
    EXPECT_FALSE(session->unload().has_value());
    // Looked up again by name, because the pointer taken above is no longer valid once unload has
    // destroyed the window.
    EXPECT_EQ(topLevel(QStringLiteral("F_Rel_Expedicao")), nullptr);
}

TEST_F(HostFixture, DBSyncWithSomethingElseThanAConnectionReportsAnErrorAndTheHostGoesOn)
{
    startSession();
    // The address of a plain int stands where a connection object is expected. The call has to
    // come back with an error text, not crash or let an exception out.
    int notAConnection = 0;
    const auto error = session->dbSyncWith(&notAConnection);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    // The module still works once it gets the real handle.
    EXPECT_FALSE(session->dbSync().has_value());
    EXPECT_FALSE(session->relExpedicao(true).has_value());
}

TEST_F(HostFixture, LibExitLeavesTheConnectionOpen)
{
    startSession();
    ASSERT_FALSE(session->dbSync().has_value());
    EXPECT_FALSE(session->unload().has_value());
    // The query runs after the module is unloaded, so it can only succeed if unloading left the
    // host's connection open.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from orvik_fis.empresa")).toInt(), 1);
    // And the module can be loaded again.
    session->load();
    // A newly loaded module has to be given the connection again, so dbSync follows load here as
    // it does after a start.
    EXPECT_FALSE(session->dbSync().has_value());
}

TEST_F(HostFixture, AnUnknownColumnIsAnErrorNotItsName)
{
    startSession();
    // The quoted form is the delicate one: by default SQLite reads an unknown name in double
    // quotes as a string, and the query would return the text Nao_Existe instead of failing.
    for (const char* statement : {"select nao_existe from dual", "select \"Nao_Existe\" from dual"})
        EXPECT_THROW(session->connection().execute(QString::fromLatin1(statement), {}), db::EngineError)
            << statement;
}

TEST_F(HostFixture, StartUpCreatesTheModuleWindowsHidden)
{
    startSession();
    ASSERT_FALSE(session->dbSync().has_value());
    QStringList created;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName().startsWith(QStringLiteral("F_")))
            created << widget->objectName();
    for (const char* name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                             "F_PesquisaGlobal5Report", "F_Erro"}) {
        EXPECT_TRUE(created.contains(QLatin1String(name))) << name;
        // The expectation above does not stop the test, so a window that is missing is reported
        // there and skipped here, without using a null pointer.
        if (QWidget* window = topLevel(QLatin1String(name))) {
            EXPECT_FALSE(window->isVisible()) << name;
        }
    }
}

// The module runs on the application's thread only: an export called from
// another thread does nothing and reports why, and the host refuses to make
// such a call; the window never opens off that thread.
TEST_F(HostFixture, ExportsCalledFromAnotherThreadAreRefused)
{
    startSession();
    ASSERT_FALSE(session->dbSync().has_value());
    std::optional<QString> exportError, sessionError;
    std::thread other([&] {
        // The export is called directly first and through the session second, so the module's own
        // refusal and the host's are both seen. The error is taken straight after the export,
        // before another call is made.
        session->exports().ex_rel_expedicao(nullptr, true);
        exportError = host::takeModuleError();
        sessionError = session->relExpedicao(true);
    });
    // The thread writes to both variables by reference, so they may be read only after the join.
    other.join();
    ASSERT_TRUE(exportError.has_value());
    EXPECT_TRUE(exportError->contains(QStringLiteral("thread"))) << exportError->toStdString();
    // Both ways of calling have to give the same text, not just an error each.
    EXPECT_EQ(sessionError, exportError);
    EXPECT_TRUE(interaction.modalRuns().empty());
    EXPECT_TRUE(interaction.messages().empty());

    // On the application's thread the same call works.
    session->database().embedded()->setClockOffset(0);
    // The earlier refusal must leave nothing behind: the call succeeds, and the one modal run
    // counted below is this one.
    EXPECT_FALSE(session->relExpedicao(true).has_value());
    EXPECT_EQ(interaction.modalRuns().size(), 1u);
}
