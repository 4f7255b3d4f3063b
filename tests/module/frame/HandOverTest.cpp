// DBSync: adoption of the host's connection, the hand-over rows and the language.

#include "FrameFixture.h"

#include "frame/DataModuleLibrary.h"
#include "frame/Lifecycle.h"
#include "frame/ModuleGlobals.h"

#include "rtl/Exception.h"

using frame::DataModule_Library;

namespace {

void handOver(FrameFixture&, server::EmbeddedConnection& c, const QString& name, const QString& value,
              int order)
{
    // order goes into n_value, which decides the order of the parameters; the order of insertion
    // does not.
    c.execute(QStringLiteral("insert into orvik.orvik_session (name, c_value, n_value) values (:n, :v, :o)"),
              {{QStringLiteral("n"), name}, {QStringLiteral("v"), value}, {QStringLiteral("o"), order}});
}

} // namespace

// The rows numbered 2, 1 and 3 come out as LANGUAGE, USER NAME, A: sorted by n_value and with the
// *BDE* marker cut from the name, at its end too, so *BDE*A*BDE* becomes A.
TEST_F(FrameFixture, HandOverRowsBecomeParametersInOrderAndAreConsumed)
{
    handOver(*this, *connection, QStringLiteral("*BDE*USER NAME"), QStringLiteral("X"), 2);
    handOver(*this, *connection, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    handOver(*this, *connection, QStringLiteral("*BDE*A*BDE*"), QStringLiteral("a value"), 3);
    handOver(*this, *connection, QStringLiteral("BDE*LANGUAGE"), QStringLiteral("3"), 0);

    syncModule();

    EXPECT_EQ(DataModule_Library->Database1->Params(),
              (QStringList{QStringLiteral("LANGUAGE=2"), QStringLiteral("USER NAME=X"),
                           QStringLiteral("A=a value")}));
    // The row without the asterisk says 3, so a 2 here proves that the other one was used.
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 2);
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from orvik.orvik_session where name like '*BDE*%'")).toInt(),
        0);
    // A name without the leading asterisk is neither read nor deleted.
    EXPECT_EQ(scalar(QStringLiteral("select c_value from orvik.orvik_session where name = 'BDE*LANGUAGE'"))
                  .toString(),
              QStringLiteral("3"));
}

TEST_F(FrameFixture, LanguageChoice)
{
    // Text that is no number, a missing row and the out-of-range 9 fall back to language 1.
    const struct
    {
        const char* value; // nullptr: no LANGUAGE row
        int language;
    } cases[] = {{"3", 3}, {"1", 1}, {"x", 1}, {nullptr, 1}, {"9", 1}};
    // The cases share one database and module. DBSync consumes the LANGUAGE row, so a case leaves
    // none behind for the next, and the nullptr case really has no row.
    for (const auto& c : cases) {
        if (c.value)
            handOver(*this, *connection, QStringLiteral("*BDE*LANGUAGE"), QString::fromLatin1(c.value), 1);
        syncModule();
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), c.language)
            << (c.value ? c.value : "missing");
    }
}

TEST_F(FrameFixture, NoHandOverRowsLeaveAnEmptyParameterList)
{
    syncModule();
    EXPECT_TRUE(DataModule_Library->Database1->Params().isEmpty());
    EXPECT_TRUE(DataModule_Library->Database1->Connected());
}

TEST_F(FrameFixture, AHandleThatIsNotAConnectionIsRefusedAndNothingChanges)
{
    // Still being there at the end, this row shows that a refused handle stops DBSync before it
    // consumes the hand-over.
    handOver(*this, *connection, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    EXPECT_THROW(frame::DBSync(handle + 1000), rtl::Exception);
    EXPECT_FALSE(DataModule_Library->Database1->Connected());
    // The hand-over rows wait for a DBSync with a real handle.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from orvik.orvik_session")).toInt(), 1);
}

TEST_F(FrameFixture, LibExitLeavesTheHostConnectionOpen)
{
    syncModule();
    frame::LibExit();
    EXPECT_EQ(frame::DataModule_Library, nullptr);
    EXPECT_EQ(frame::F_Erro, nullptr);
    // Runs on the fixture's own connection, which the module borrows and must not close.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dual")).toInt(), 1);
    frame::LibraryStartup(); // for TearDown
}
