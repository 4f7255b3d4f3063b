// The PostgreSQL back end gives what the embedded engine gives: the engine's
// Oracle cases (tests/server/OracleCases.h) on both, compared value by value
// and kind by kind.

#include "OracleCases.h"

#include <server/EmbeddedConnection.h>
#include <server/PostgresConnection.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>

namespace {

using oracle_cases::DateCase;
using oracle_cases::StatementCase;
using oracle_cases::ValueCase;

// Null when the variable is unset. SetUp treats null and empty alike and skips before anything
// connects, so test bodies may pass the result straight to QString::fromUtf8.
const char* serverUri()
{
    return std::getenv("QUINTARA_TEST_PG");
}

// Holds one session on each engine. GoogleTest builds a new fixture object for each test, so both
// sessions are opened anew and temporary tables made by one test are not seen by the next.
class BothBackEnds : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from this SetUp at once, leaving both connections null. GoogleTest
        // then does not run the test body, but a derived SetUp that called this one carries on and
        // has to check for itself.
        if (!serverUri() || !*serverUri())
            GTEST_SKIP()
                << "QUINTARA_TEST_PG is not set: no PostgreSQL server to test on (tools/test.sh starts one)";
        server::PostgresOptions serverOptions;
        // The user and settings are copied to the embedded session below, so that a difference in
        // a result comes from the engines and not from their configuration.
        serverOptions.user = QStringLiteral("tester");
        serverOptions.settings.clockOffsetDays = 0;
        serverOptions.settings.rolePasswords.insert(QStringLiteral("ORVIK_USER"), QStringLiteral("S3CRET"));
        onServer = server::PostgresConnection::open(QString::fromUtf8(serverUri()), serverOptions);
        server::ConnectionOptions options;
        options.user = serverOptions.user;
        options.settings = serverOptions.settings;
        embedded = server::EmbeddedConnection::openInMemory(options);
    }

    // The single value of a one-row, one-column query.
    static QVariant value(db::Connection& c, const QString& sql, const db::BoundParams& params = {})
    {
        const auto r = c.execute(sql, params);
        // EXPECT_EQ records the failure and goes on, so the check below is what keeps an empty
        // result from being indexed. Only the first column is read; further columns would pass
        // unnoticed.
        EXPECT_EQ(r.rows.size(), 1u) << sql.toStdString() << " on " << c.engineName().toStdString();
        if (r.rows.empty() || r.rows[0].empty())
            return {};
        return r.rows[0][0];
    }

    // The embedded engine's answer is the reference. It is asked outside the try: an error there
    // ends the test as an unexpected exception, while an error on the server is reported with the
    // statement that caused it.
    void expectSame(const QString& sql, const db::BoundParams& params = {})
    {
        const QVariant expected = value(*embedded, sql, params);
        QVariant got;
        try {
            got = value(*onServer, sql, params);
        } catch (const db::EngineError& e) {
            ADD_FAILURE() << sql.toStdString() << " failed on the server: " << e.what();
            return;
        }
        // Nullness is compared by itself first. When the reference is NULL the value and kind
        // checks are left out, so two NULLs agree whatever type each carries.
        EXPECT_EQ(got.isNull(), expected.isNull())
            << sql.toStdString() << " gave " << got.toString().toStdString();
        if (!expected.isNull()) {
            EXPECT_EQ(got, expected) << sql.toStdString() << " gave " << got.toString().toStdString()
                                     << " for " << expected.toString().toStdString();
            // QVariant's == converts between numeric kinds, so an integer 1 equals a double 1.0.
            // Only the type id tells them apart.
            EXPECT_EQ(got.typeId(), expected.typeId()) << sql.toStdString();
        }
    }

    std::unique_ptr<server::PostgresConnection> onServer;
    std::unique_ptr<server::EmbeddedConnection> embedded;
};

class ServerValues : public BothBackEnds, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(ServerValues, AgreeWithTheEmbeddedEngine)
{
    // The case supplies an expression alone, which is wrapped into a query: 1 + 1 would run as
    // "select 1 + 1 from dual". What it must yield is taken from the embedded engine at run time.
    expectSame(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(GetParam().expression)));
}

INSTANTIATE_TEST_SUITE_P(NullRulesTextAndNumbers, ServerValues,
                         ::testing::ValuesIn(oracle_cases::nullRuleCases()));
INSTANTIATE_TEST_SUITE_P(ExactDecimals, ServerValues, ::testing::ValuesIn(oracle_cases::exactDecimalCases()));
INSTANTIATE_TEST_SUITE_P(DateFormatElements, ServerValues,
                         ::testing::ValuesIn(oracle_cases::dateFormatCases()));

// WithParamInterface binds one parameter type, so date cases need a fixture of their own though
// the test body is the same.
class ServerDates : public BothBackEnds, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(ServerDates, AgreeWithTheEmbeddedEngine)
{
    expectSame(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(GetParam().expression)));
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, ServerDates, ::testing::ValuesIn(oracle_cases::dateArithmeticCases()));
INSTANTIATE_TEST_SUITE_P(TruncAndRound, ServerDates,
                         ::testing::ValuesIn(oracle_cases::dateTruncRoundCases()));

class ServerStatements : public BothBackEnds, public ::testing::WithParamInterface<StatementCase>
{
  protected:
    void SetUp() override
    {
        BothBackEnds::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the loop
        // below would use null connections.
        if (IsSkipped())
            return;
        // The same two small tables on both, the server's as this session's own.
        const char* tables[][2] = {
            {"CREATE TABLE \"ORVIK.T\" (ID INTEGER, CODIGO_CLIENTE NUMBER(10), NOME VARCHAR2(30), DATA DATE)",
             "CREATE TEMP TABLE \"ORVIK.T\" (\"ID\" numeric, \"CODIGO_CLIENTE\" numeric(10), \"NOME\" "
             "varchar(30), \"DATA\" timestamp(0))"},
            {"INSERT INTO \"ORVIK.T\" VALUES (1, 7, 'a', '2026-12-13T00:00:00'), (2, 8, 'b', "
             "'2026-12-14T00:00:00'), "
             "(3, 9, 'b', '2026-12-15T00:00:00'), (4, 10, 'c', '2026-12-16T00:00:00'), (5, 11, 'c', "
             "'2026-12-17T00:00:00')",
             "INSERT INTO \"ORVIK.T\" VALUES (1, 7, 'a', '2026-12-13 00:00:00'), (2, 8, 'b', '2026-12-14 "
             "00:00:00'), "
             "(3, 9, 'b', '2026-12-15 00:00:00'), (4, 10, 'c', '2026-12-16 00:00:00'), (5, 11, 'c', "
             "'2026-12-17 00:00:00')"},
            {"CREATE TABLE \"ORVIK.U\" (ID INTEGER, X INTEGER)",
             "CREATE TEMP TABLE \"ORVIK.U\" (\"ID\" numeric, \"X\" numeric)"},
            {"INSERT INTO \"ORVIK.U\" VALUES (1, 1), (2, 2)",
             "INSERT INTO \"ORVIK.U\" VALUES (1, 1), (2, 2)"},
        };
        // Each pair holds the embedded engine's statement, then the server's. The quotes make
        // ORVIK.T one table name with a dot in it, not a table T in a schema ORVIK.
        for (const auto& t : tables) {
            char* err = nullptr;
            // Run on the raw SQLite handle, which accepts declared types such as VARCHAR2(30) as
            // they stand. A failed ASSERT leaves SetUp, and the test body is then not run.
            ASSERT_EQ(sqlite3_exec(embedded->handle(), t[0], nullptr, nullptr, &err), SQLITE_OK)
                << (err ? err : "");
            onServer->runScript(QString::fromUtf8(t[1]));
        }
    }
};

TEST_P(ServerStatements, AgreeWithTheEmbeddedEngine)
{
    const StatementCase& c = GetParam();
    // An invalid expected value marks a case that must fail. A case whose answer is NULL therefore
    // needs a valid QVariant holding null, or it would be taken for an error case.
    if (c.expected.isValid()) {
        expectSame(c.sql);
        return;
    }
    try {
        onServer->execute(c.sql, {});
        ADD_FAILURE() << c.name << ": no error on the server";
    } catch (const db::EngineError& e) {
        // Only the beginning of the message has to match, so a case can give just the error code.
        EXPECT_TRUE(e.text().startsWith(c.error)) << c.name << ": " << e.what();
    }
}

// The generator puts the case's name in place of its index. GoogleTest requires these names to be
// unique within a suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rownum, ServerStatements, ::testing::ValuesIn(oracle_cases::rownumCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Order, ServerStatements, ::testing::ValuesIn(oracle_cases::orderCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(OuterJoins, ServerStatements, ::testing::ValuesIn(oracle_cases::outerJoinCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ImplicitConversions, ServerStatements,
                         ::testing::ValuesIn(oracle_cases::conversionCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(LongExpressions, ServerStatements,
                         ::testing::ValuesIn(oracle_cases::longExpressionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Bound values cross the seam as on the embedded engine: '' is NULL, numbers
// and dates keep their kinds, and a parameter used twice is one value.
TEST_F(BothBackEnds, BoundValuesAsOnTheEmbeddedEngine)
{
    const QDateTime day(QDate(2024, 3, 5), QTime(10, 30));
    expectSame(QStringLiteral("select nvl(:t, 'empty') from dual"), {{QStringLiteral("t"), QString()}});
    // The key is upper case while the statement says :t, so this also covers finding parameters
    // without regard to case.
    expectSame(QStringLiteral("select nvl(:t, 'empty') from dual"),
               {{QStringLiteral("T"), QStringLiteral("")}});
    // :a and :A are one parameter with one value bound, giving x-x.
    expectSame(QStringLiteral("select :a || '-' || :A from dual"),
               {{QStringLiteral("a"), QStringLiteral("x")}});
    expectSame(QStringLiteral("select :n * 2 from dual"), {{QStringLiteral("n"), qlonglong(21)}});
    expectSame(QStringLiteral("select :n + 0.5 from dual"), {{QStringLiteral("n"), 1.25}});
    expectSame(QStringLiteral("select to_char(:d, 'DD/MM/YYYY HH24:MI') from dual"),
               {{QStringLiteral("d"), day}});
    // A NULL compared with NULL only: the server has nothing to tell its type by.
    expectSame(QStringLiteral("select decode(:t, '', 'none', :t) from dual"),
               {{QStringLiteral("t"), QString()}});
    // With a value bound, the same statement has to reach DECODE's default and return x.
    expectSame(QStringLiteral("select decode(:t, '', 'none', :t) from dual"),
               {{QStringLiteral("t"), QStringLiteral("x")}});
}

// One execute() is one statement: a failing one leaves the session's earlier
// work and the session usable; Oracle's error text comes back.
TEST_F(BothBackEnds, AFailedStatementLeavesTheSessionUsable)
{
    onServer->runScript(QStringLiteral("CREATE TEMP TABLE \"ORVIK.W\" (\"N\" numeric)"));
    // This row must survive the failure below. In plain PostgreSQL an error inside a transaction
    // makes the server refuse further statements until a rollback.
    onServer->execute(QStringLiteral("insert into orvik.w (n) values (1)"), {});
    try {
        onServer->execute(QStringLiteral("insert into orvik.w (n) values (1 / 0)"), {});
        ADD_FAILURE() << "no error";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("ORA-01476"))) << e.what();
    }
    // A count of 1 shows both that the session still answers and that the first insert was kept
    // while the failed one added nothing.
    EXPECT_EQ(value(*onServer, QStringLiteral("select count(*) from orvik.w")), QVariant(qlonglong(1)));
}

TEST_F(BothBackEnds, RolePasswordIsCheckedAsOnTheEmbeddedEngine)
{
    // The password was registered in SetUp under the upper-case role name; the statement gives the
    // role in lower case and must still find it.
    EXPECT_NO_THROW(onServer->execute(QStringLiteral("set role orvik_user identified by S3CRET"), {}));
    EXPECT_THROW(onServer->execute(QStringLiteral("set role orvik_user identified by wrong"), {}),
                 db::EngineError);
}

// SYSDATE is the server clock moved by the installation's offset, and USER the
// session's user, as on the embedded engine.
TEST_F(BothBackEnds, SysdateFollowsTheClockOffsetAndUserTheSession)
{
    server::PostgresOptions options;
    options.user = QStringLiteral("clerk");
    options.settings.clockOffsetDays = 3;
    // A third session, because the fixture's own runs with an offset of 0.
    auto moved = server::PostgresConnection::open(QString::fromUtf8(serverUri()), options);
    const QDate today = QDate::currentDate();
    // TRUNC drops the time of day: with the offset of 3, a query on 30 December must give 2
    // January.
    const QVariant day = value(*moved, QStringLiteral("select trunc(sysdate) from dual"));
    // (or the next day, when midnight passed between the two readings)
    EXPECT_TRUE(day.toDateTime().date() == today.addDays(3) ||
                day.toDateTime().date() == QDate::currentDate().addDays(3))
        << day.toString().toStdString();
    server::ConnectionOptions embeddedOptions;
    embeddedOptions.user = options.user;
    auto local = server::EmbeddedConnection::openInMemory(embeddedOptions);
    // Compared with the embedded engine and not with a literal, so that the letter case in which
    // USER comes back must agree too.
    EXPECT_EQ(value(*moved, QStringLiteral("select user from dual")),
              value(*local, QStringLiteral("select user from dual")));
}

// A server that cannot be reached: the message names the database, never the password.
TEST(ServerConnection, UnreachableServerIsNamedWithoutThePassword)
{
    try {
        // libpq takes a host that begins with a slash as a socket directory. This one does not
        // exist, so the attempt fails without a network or a test server, and the test needs no
        // fixture.
        server::PostgresConnection::open(QStringLiteral(
            "postgresql://clerk:Secret42@/nowhere?host=/nonexistent-socket-dir&connect_timeout=2"));
        FAIL() << "connected";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("nowhere"))) << e.what();
        EXPECT_FALSE(e.text().contains(QStringLiteral("Secret42"))) << e.what();
    }
}

} // namespace
