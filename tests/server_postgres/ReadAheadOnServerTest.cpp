// Queries sent ahead inside a read snapshot: each answer is the one the query
// gives in its turn, whatever ran between, and a query that fails ahead fails
// in its turn with the same error and leaves the session usable.

#include "ServerDatabase.h"

#include <server/PostgresConnection.h>

#include <gtest/gtest.h>

namespace {

class ReadAheadOnServer : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_SERVER();
        session = server::PostgresConnection::open(serverTestUri());
        session->runScript(QStringLiteral("CREATE TEMP TABLE \"ORVIK.R\" (\"N\" numeric)"));
        session->runScript(QStringLiteral("INSERT INTO \"ORVIK.R\" SELECT generate_series(1, 5)"));
    }

    QVariant ask(const QString& sql, const db::BoundParams& params = {})
    {
        const db::ResultSet result = session->execute(sql, params);
        return result.rows.empty() ? QVariant() : result.rows.front().front();
    }

    static db::BoundParams n(qlonglong value) { return {{QStringLiteral("n"), value}}; }

    std::unique_ptr<server::PostgresConnection> session;
};

const QString kCount = QStringLiteral("select count(*) from orvik.r where n = :n");

TEST_F(ReadAheadOnServer, EachAnswerIsTheOneItsTurnGives)
{
    db::ReadSnapshot report(*session);
    for (qlonglong value : {1, 2, 3, 4})
        session->readAhead(kCount, n(value));
    EXPECT_EQ(ask(kCount, n(1)), QVariant(qlonglong(1)));
    // A query that was not announced runs between two that were.
    EXPECT_EQ(ask(QStringLiteral("select count(*) from orvik.r")), QVariant(qlonglong(5)));
    EXPECT_EQ(ask(kCount, n(2)), QVariant(qlonglong(1)));
    // A write in between: the answers found before it are not given.
    session->execute(QStringLiteral("insert into orvik.r (n) values (3)"), {});
    EXPECT_EQ(ask(kCount, n(3)), QVariant(qlonglong(2)));
    // Announced but asked with other values, then as announced.
    EXPECT_EQ(ask(kCount, n(5)), QVariant(qlonglong(1)));
    EXPECT_EQ(ask(kCount, n(4)), QVariant(qlonglong(1)));
    EXPECT_GE(session->answersReadAhead(), 2) << "nothing was answered from the queries sent ahead";
}

TEST_F(ReadAheadOnServer, AQueryThatFailsAheadFailsInItsTurnAndTheSessionReadsOn)
{
    const QString divide = QStringLiteral("select 10 / :d from dual");
    const auto d = [](qlonglong value) { return db::BoundParams{{QStringLiteral("d"), value}}; };
    // The server cannot tell the type of a parameter compared only with NULL.
    const QString untyped = QStringLiteral("select decode(:t, '', 'none', :t) from dual");
    const db::BoundParams noText{{QStringLiteral("t"), QString()}};
    {
        db::ReadSnapshot report(*session);
        session->readAhead(kCount, n(1));
        session->readAhead(divide, d(0));
        session->readAhead(divide, d(5));
        session->readAhead(untyped, noText);
        session->readAhead(kCount, n(2));
        EXPECT_EQ(ask(kCount, n(1)), QVariant(qlonglong(1)));
        try {
            ask(divide, d(0));
            ADD_FAILURE() << "no error";
        } catch (const db::EngineError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("ORA-01476"))) << e.what();
        }
        EXPECT_EQ(ask(divide, d(5)), QVariant(qlonglong(2)));
        EXPECT_EQ(ask(untyped, noText), QVariant(QStringLiteral("none")));
        EXPECT_EQ(ask(kCount, n(2)), QVariant(qlonglong(1)));
        // Announced and never asked: the snapshot still ends cleanly.
        session->readAhead(divide, d(0));
        session->readAhead(kCount, n(3));
    }
    EXPECT_EQ(ask(QStringLiteral("select count(*) from orvik.r")), QVariant(qlonglong(5)));
    session->execute(QStringLiteral("insert into orvik.r (n) values (6)"), {});
    EXPECT_EQ(ask(QStringLiteral("select count(*) from orvik.r")), QVariant(qlonglong(6)));
}

// Runs of one query announced with other values are answered together (one
// statement on the server): each run gets the rows, columns and order its own
// statement gives, whatever its values hold.
TEST_F(ReadAheadOnServer, RunsOfOneQueryAnsweredTogetherGiveEachItsOwnRowsInOrder)
{
    session->runScript(QStringLiteral(
        "CREATE TEMP TABLE \"ORVIK.L\" (\"G\" text, \"N\" numeric, \"T\" text); "
        "INSERT INTO \"ORVIK.L\" VALUES ('a', 1, 'x'), ('a', 3, 'y'), ('a', 2, 'y'), ('b\"q', 7, 'z'), "
        "('c\\d', 8, NULL), ('e,{f}', 9, 'w'), ('a', 3, 'x')"));
    const QString lines =
        QStringLiteral("select n, t, :g || '$1' as g from orvik.l where g = :g order by n desc");
    const auto g = [](const QVariant& value) { return db::BoundParams{{QStringLiteral("g"), value}}; };
    const std::vector<QVariant> values = {QStringLiteral("a"),     QStringLiteral("b\"q"),
                                          QStringLiteral("none"),  QStringLiteral("c\\d"),
                                          QStringLiteral("e,{f}"), QVariant()};
    // Each run's answer outside a snapshot, as the query gives it alone.
    std::vector<db::ResultSet> alone;
    for (const QVariant& value : values)
        alone.push_back(session->execute(lines, g(value)));
    ASSERT_EQ(alone.front().rows.size(), 4u);
    db::ReadSnapshot report(*session);
    for (const QVariant& value : values)
        session->readAhead(lines, g(value));
    for (size_t i = 0; i < values.size(); ++i) {
        const db::ResultSet answer = session->execute(lines, g(values[i]));
        EXPECT_EQ(answer.columns, alone[i].columns) << i;
        EXPECT_EQ(answer.rows, alone[i].rows) << i;
    }
    EXPECT_GE(session->answersReadAhead(), qint64(values.size()) - 1);
}

// Numbers bound as texts: alone the server reads each as the number the
// query compares it with; as arrays of texts it refuses the comparison. The
// runs then answer one by one, and from then on go one by one.
TEST_F(ReadAheadOnServer, RunsTheServerRefusesTogetherGoOneByOne)
{
    const auto text = [](const char* value) {
        return db::BoundParams{{QStringLiteral("n"), QString::fromLatin1(value)}};
    };
    for (int report = 0; report < 2; ++report) {
        db::ReadSnapshot snapshot(*session);
        for (const char* value : {"1", "2", "3"})
            session->readAhead(kCount, text(value));
        const qint64 before = session->answersReadAhead();
        for (const char* value : {"1", "2", "3"})
            EXPECT_EQ(ask(kCount, text(value)), QVariant(qlonglong(1))) << value;
        if (report == 1) {
            EXPECT_EQ(session->answersReadAhead() - before, 3)
                << "the second report's runs were not sent ahead";
        }
    }
}

TEST_F(ReadAheadOnServer, OutsideASnapshotNothingIsSentAhead)
{
    session->readAhead(kCount, n(1));
    session->execute(QStringLiteral("insert into orvik.r (n) values (1)"), {});
    EXPECT_EQ(ask(kCount, n(1)), QVariant(qlonglong(2)));
    EXPECT_EQ(session->answersReadAhead(), 0);
}

} // namespace
