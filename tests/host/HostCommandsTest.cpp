// The host's init-db and sql commands, run in-process on temporary files.

#include "CommandRun.h"
#include "ResultText.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Hashes the whole content, so equal digests before and after a command mean that no byte of the
// file changed.
QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Each test gets its own temporary directory holding a company.db freshly made by init-db. The
// directory and all files in it go away with the fixture.
class HostCommands : public ::testing::Test
{
  protected:
    // A failed ASSERT here is fatal, so gtest skips the test body instead of running it without a
    // database.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("company.db"));
        const Outcome r = command({"init-db", path});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
    }

    // Writes the bytes as they stand, with no line-end translation. The local QFile closes on
    // return, so the content is on disk before the caller uses the path.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString p = dir.filePath(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return p;
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(HostCommands, InitDbRefusesToOverwriteWithoutForce)
{
    // This row sets the file apart from a fresh one: the refusal must keep it, and the count of 0
    // after --force shows that the tables were made anew.
    command({"sql", path, "insert into orvik.clausula_in (chave, numero) values (7, 1)"});
    const QByteArray before = digest(path);
    const Outcome refused = command({"init-db", path});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("--force"));
    EXPECT_EQ(digest(path), before);

    const Outcome forced = command({"init-db", path, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    // The unquoted alias n is printed as N, as Oracle folds unquoted names to upper case.
    EXPECT_EQ(command({"sql", path, "select count(*) n from orvik.clausula_in"}).out, "N\n0\n");
}

// A bad command line gives status 2, unlike the status 1 of a command that was understood but
// refused or failed.
TEST_F(HostCommands, InitDbChecksItsArguments)
{
    EXPECT_EQ(command({"init-db"}).status, 2);
    // Scale 0 lies just below the accepted range of 1 to 1000, as 1001 below lies just above it.
    EXPECT_EQ(command({"init-db", dir.filePath("x.db"), "--demo", "--scale", "0"}).status, 2);
    // The scale is refused without --demo, even though 2 is within the range.
    EXPECT_EQ(command({"init-db", dir.filePath("x.db"), "--scale", "2"}).status, 2);
    // Past what the generator writes: refused as a usage error, with the range.
    const Outcome tooLarge = command({"init-db", dir.filePath("x.db"), "--demo", "--scale", "1001"});
    EXPECT_EQ(tooLarge.status, 2);
    EXPECT_TRUE(tooLarge.err.contains("1 to 1000")) << tooLarge.err.toStdString();
    // The refused calls share the name x.db, so this one check shows that none of them created the
    // file before its arguments were checked.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.db")));
    EXPECT_EQ(command({"frobnicate"}).status, 2);
}

TEST_F(HostCommands, SqlPrintsTabSeparatedResults)
{
    // Three statements in one run: the insert prints nothing, and the last select sees its row.
    // The tab made by chr(9) comes out as a backslash and t, so it can't pass for a column
    // separator, and the null is an empty field between two tabs. The quoted alias "Data" keeps
    // its case.
    const Outcome r = command({"sql", path,
                               "select 1 a, 2.5 b, null c, 'x' || chr(9) || 'y' d, to_date('05/03/2024 "
                               "07:08:09', 'DD/MM/YYYY HH24:MI:SS') \"Data\" from dual",
                               "insert into orvik.clausula_in (chave, numero) values (1, 2)",
                               "select chave, numero from orvik.clausula_in"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "A\tB\tC\tD\tData\n1\t2.5\t\tx\\ty\t2024-03-05 07:08:09\nCHAVE\tNUMERO\n1\t2\n");
}

TEST_F(HostCommands, SqlWritesNumbersOutInDigits)
{
    // Exact decimals, and large or small numbers written out as Oracle writes them.
    const Outcome r =
        command({"sql", path, "select 0.1 + 0.2 a, 1e20 b, 1e-7 c, -2.5e17 d, 1/4 e from dual"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // In binary floating point 0.1 + 0.2 would show as 0.30000000000000004, so the plain 0.3 needs
    // decimal arithmetic. No value may come out in exponent form.
    EXPECT_EQ(r.out, "A\tB\tC\tD\tE\n0.3\t100000000000000000000\t0.0000001\t-250000000000000000\t0.25\n");
}

TEST_F(HostCommands, SqlFileRunsStatementsAndBlocksInOneSession)
{
    // The semicolons inside the block must not split it, since it ends at the line with the slash,
    // and the one inside 'a;b' is part of the literal. The company set by the block is read back
    // by a later statement, which works only if both share a session.
    const QString script = writeFile("script.sql", "-- company 3 for this session\n"
                                                   "BEGIN\n  ORVIK.PKG_ORVIK.SET_EMPRESA(3);\nEND;\n/\n"
                                                   "select ORVIK.PKG_ORVIK.Get_Empresa EMPRESA from dual;\n"
                                                   "select 'a;b' t from dual;\n");
    const Outcome r = command({"sql", path, "--user", "orvik", "-f", script});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "EMPRESA\n3\nT\na;b\n");
}

// A run is one transaction, as a script in an Oracle client: ROLLBACK and
// ROLLBACK TO undo across statements; what is open at the end is committed,
// also when the run stops at a failing statement (whose own write is undone).
TEST_F(HostCommands, SqlRunIsOneTransaction)
{
    // Both %1 marks take the code: company(71) inserts the values 71 and 'E71'.
    auto company = [](int code) {
        return QStringLiteral(
                   "insert into orvik_fis.empresa (codigo_empresa, razao_social) values (%1, 'E%1')")
            .arg(code);
    };
    // Company 72 is undone by the rollback to the savepoint, so the count sees 71 and 73, which is
    // 2. The full rollback then removes those as well, and 74 is committed when the run ends.
    const Outcome undone =
        command({"sql", path, company(71), "savepoint a", company(72), "rollback to savepoint a", company(73),
                 "select count(*) n from orvik_fis.empresa", "rollback", company(74)});
    EXPECT_EQ(undone.status, 0) << undone.err.toStdString();
    EXPECT_EQ(undone.out, "N\n2\n");
    // The block inserts 76 and then repeats 75, which breaks the unique key. The whole block is
    // undone, 76 included, while the 75 of the first statement stays.
    const Outcome failed =
        command({"sql", path, company(75), "BEGIN " + company(76) + "; " + company(75) + "; END;"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.startsWith("ORA-00001")) << failed.err.toStdString();
    // A new run sees what the two earlier ones committed: 74 from the first and 75 from the
    // second.
    const Outcome after = command({"sql", path, "select codigo_empresa from orvik_fis.empresa order by 1"});
    EXPECT_EQ(after.out, "CODIGO_EMPRESA\n74\n75\n");
}

TEST_F(HostCommands, SqlErrorGoesToStderrWithStatusOne)
{
    // Statements run in order up to the first failure: the result of the first stays in the
    // output, and the third prints nothing.
    const Outcome r =
        command({"sql", path, "select 1 x from dual", "select * from orvik.nada", "select 2 from dual"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "X\n1\n");
    EXPECT_TRUE(r.err.startsWith("ORA-00942")) << r.err.toStdString();
    // No statement and no script is a usage error, hence 2 and not 1.
    EXPECT_EQ(command({"sql", path}).status, 2);
}

TEST_F(HostCommands, ForeignFilesAreRefusedUntouched)
{
    const QString text = writeFile("notes.db", "these are not the tables you are looking for\n");
    const QByteArray before = digest(text);
    const Outcome notDb = command({"sql", text, "select 1 from dual"});
    EXPECT_EQ(notDb.status, 1);
    EXPECT_TRUE(notDb.err.contains("not a database")) << notDb.err.toStdString();
    EXPECT_EQ(digest(text), before);

    const QString newer = dir.filePath("newer.db");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(newer).constData(), &db);
    // Sets the schema version number in the SQLite header to 999, which the command must recognise
    // as newer than its own.
    sqlite3_exec(db, "CREATE TABLE T (A); PRAGMA user_version = 999;", nullptr, nullptr, nullptr);
    // Closed before the digest is taken, so the file is complete and no longer held by this
    // connection.
    sqlite3_close(db);
    const QByteArray newerBefore = digest(newer);
    const Outcome r = command({"sql", newer, "select 1 from dual"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("newer")) << r.err.toStdString();
    EXPECT_EQ(digest(newer), newerBefore);
    // SQLite creates a missing file on a plain open; the command has to fail instead and leave
    // nothing behind.
    EXPECT_EQ(command({"sql", dir.filePath("missing.db"), "select 1 from dual"}).status, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
}

// A backslash is doubled and a line break becomes a backslash and n, so a value stays on one line
// and an escape can be told from the same characters in the data. Binary data is shown by its size
// only.
TEST(ResultText, ValuesPrintAsDocumented)
{
    EXPECT_EQ(host::valueText(QVariant()), "");
    EXPECT_EQ(host::valueText(QVariant(qlonglong(-42))), "-42");
    EXPECT_EQ(host::valueText(QVariant(0.1)), "0.1");
    EXPECT_EQ(host::valueText(QVariant(1234.5)), "1234.5");
    EXPECT_EQ(host::valueText(QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)))), "2024-01-02 03:04:05");
    EXPECT_EQ(host::valueText(QVariant(QStringLiteral("a\\b\nc"))), "a\\\\b\\nc");
    EXPECT_EQ(host::valueText(QVariant(QByteArray(3, 'x'))), "<BLOB 3 bytes>");
}

} // namespace

// --- search: the script grammar and the menu's statements --------------------

#include "Lookups.h"
#include "SearchScript.h"
#include "cli/Options.h"

TEST(SearchScript, StepsSplitAtSemicolonsWithEscapes)
{
    using Kind = host::SearchStep::Kind;
    struct Case
    {
        const char* script;
        std::vector<std::pair<Kind, QString>> steps;
    };
    // Empty steps are dropped, so " ; ;" gives none. Only the first equals sign splits name from
    // argument: "value=x=y" gives "x=y". Fixed words such as LOWER are lowered, while operator,
    // title and value keep their case.
    const Case cases[] = {
        {"", {}},
        {" ; ;", {}},
        {"column=RAZAO_SOCIAL ; value=x'y;search",
         {{Kind::Column, "RAZAO_SOCIAL"}, {Kind::Value, "x'y"}, {Kind::Search, ""}}},
        {"value=a\\;b\\\\c;OK", {{Kind::Value, "a;b\\c"}, {Kind::Ok, ""}}},
        {"value=x=y", {{Kind::Value, "x=y"}}},
        {"value=", {{Kind::Value, ""}}},
        {"case=LOWER;mark=Invert;active=ON",
         {{Kind::Case, "lower"}, {Kind::Mark, "invert"}, {Kind::Active, "on"}}},
        {"operator=Iniciado por;title=cidade;dblclick;cancel",
         {{Kind::Operator, "Iniciado por"},
          {Kind::Title, "cidade"},
          {Kind::DoubleClick, ""},
          {Kind::Cancel, ""}}},
    };
    for (const Case& c : cases) {
        const auto steps = host::parseSearchScript(QString::fromUtf8(c.script));
        // Fatal on a mismatch, because the loop below indexes both lists by the same position.
        ASSERT_EQ(steps.size(), c.steps.size()) << c.script;
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].kind, c.steps[i].first) << c.script << " #" << i;
            EXPECT_EQ(steps[i].argument, c.steps[i].second) << c.script << " #" << i;
        }
    }
    const auto rows = host::parseSearchScript(QStringLiteral("row=3;mark=12"));
    EXPECT_EQ(rows[0].number, 3);
    EXPECT_EQ(rows[1].number, 12);

    // Covers unknown names, row 0 (rows count from 1), words outside a step's fixed set, and an
    // argument given to steps that take none.
    for (const char* bad : {"frobnicate", "row=0", "row=x", "mark=some", "case=title", "inactive=maybe",
                            "ok=1", "search=now", "=x"})
        EXPECT_THROW(host::parseSearchScript(QString::fromUtf8(bad)), hostcli::UsageError) << bad;
}

TEST(SearchMenu, EveryStatementIsSoundAndQuotedInTheUserGuide)
{
    QFile guide(QStringLiteral(QUINTARA_DOCS_DIR "/lookup-dialogs.md"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    ASSERT_EQ(host::menuLookups().size(), 4u);
    for (const host::MenuLookup& m : host::menuLookups()) {
        EXPECT_TRUE(host::lookupRequestProblem(m.request).isEmpty()) << m.name.toStdString();
        // The guide must hold the statement character for character, so a change to a menu
        // statement needs the same change in lookup-dialogs.md.
        EXPECT_TRUE(text.contains(m.request.sql))
            << m.name.toStdString() << " is not quoted in lookup-dialogs.md";
        // Compares addresses: the search ignores case and must return the very element of the
        // list, not a copy.
        EXPECT_EQ(host::findMenuLookup(m.name.toLower()), &m);
    }
}
