// COMMIT, ROLLBACK, SAVEPOINT and ROLLBACK TO as Oracle runs them: inside
// blocks, across the statements of a session without autocommit, and refused
// where a statement is still stepping.

#include "EngineFixture.h"

#include <server/DatabaseSchema.h>
#include <server/EmbeddedConnection.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The numbers in T, in order and comma-separated, read past the front end.
QString numbersIn(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT group_concat(N) FROM (SELECT N FROM T ORDER BY N)", -1, &st, nullptr);
    QString text;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return text;
}

class Transactions : public EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        raw("CREATE TABLE T (N INTEGER PRIMARY KEY)");
    }
    QString rows() { return numbersIn(connection->handle()); }
};

TEST_F(Transactions, InsideABlockTheyActWhereTheyStand)
{
    struct Case
    {
        const char* block;
        const char* error; // ORA code the block fails with, or empty
        const char* rows;  // what stays in T (autocommit: the block's own work is undone when it fails)
    } cases[] = {
        {"BEGIN INSERT INTO T VALUES (1); COMMIT; INSERT INTO T VALUES (2); INSERT INTO T VALUES (2); END;",
         "ORA-00001", "1"},
        {"BEGIN INSERT INTO T VALUES (1); ROLLBACK; INSERT INTO T VALUES (2); END;", "", "2"},
        {"BEGIN INSERT INTO T VALUES (1); SAVEPOINT A; INSERT INTO T VALUES (2); ROLLBACK TO SAVEPOINT a; "
         "INSERT INTO T VALUES (3); END;",
         "", "1,3"},
        {"BEGIN INSERT INTO T VALUES (1); SAVEPOINT a; INSERT INTO T VALUES (2); ROLLBACK WORK TO a; COMMIT "
         "WORK; "
         "INSERT INTO T VALUES (1); END;",
         "ORA-00001", "1"},
        {"BEGIN SAVEPOINT s1; INSERT INTO T VALUES (1); SAVEPOINT s2; INSERT INTO T VALUES (2); ROLLBACK TO "
         "s1; "
         "INSERT INTO T VALUES (3); ROLLBACK TO s1; INSERT INTO T VALUES (4); END;",
         "", "4"},
        // Oracle erases a savepoint on ROLLBACK TO an earlier one, and an earlier one of the same name.
        {"BEGIN SAVEPOINT a; SAVEPOINT b; SAVEPOINT c; ROLLBACK TO a; ROLLBACK TO b; END;", "ORA-01086", ""},
        {"BEGIN SAVEPOINT a; INSERT INTO T VALUES (1); SAVEPOINT b; SAVEPOINT a; INSERT INTO T VALUES (2); "
         "ROLLBACK TO b; ROLLBACK TO a; END;",
         "ORA-01086", ""},
        {"BEGIN INSERT INTO T VALUES (1); COMMIT; SAVEPOINT a; INSERT INTO T VALUES (2); COMMIT; ROLLBACK TO "
         "a; END;",
         "ORA-01086", "1,2"},
        {"BEGIN INSERT INTO T VALUES (1); ROLLBACK TO nowhere; END;", "ORA-01086", ""},
        {"ROLLBACK TO x", "ORA-01086", ""},
        {"SAVEPOINT x", "", ""},
        {"COMMIT", "", ""},
        {"ROLLBACK WORK", "", ""},
    };
    for (const auto& c : cases) {
        raw("DELETE FROM T");
        QString error;
        try {
            run(QString::fromLatin1(c.block));
        } catch (const db::EngineError& e) {
            error = e.text();
        }
        if (*c.error)
            EXPECT_TRUE(error.startsWith(QLatin1String(c.error)))
                << c.block << "\n  failed with: " << error.toStdString();
        else
            EXPECT_EQ(error, QString()) << c.block;
        EXPECT_EQ(rows(), QLatin1String(c.rows)) << c.block;
    }
}

// A session without autocommit (a script): one transaction from statement to
// statement, seen by others only once committed.
TEST(SessionWithoutAutocommit, KeepsItsTransactionAcrossStatements)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.db"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (N INTEGER PRIMARY KEY); PRAGMA user_version = 1;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The smallest schema the engine opens.
    struct Marker : server::DatabaseSchema
    {
        int version() const override { return 1; }
        bool recognises(sqlite3*) const override { return true; }
        void create(sqlite3*) const override {}
        void openSession(sqlite3*) const override {}
        void registerRoutines(server::RoutineRegistry&) const override {}
    } schema;
    server::ConnectionOptions script;
    script.autocommit = false;
    auto session = server::EmbeddedConnection::open(path, schema, script);
    auto observer = server::EmbeddedConnection::open(path, schema);
    auto committed = [&] { return numbersIn(observer->handle()); };
    auto in = [&](const char* sql) { session->execute(QString::fromLatin1(sql), {}); };

    in("INSERT INTO T VALUES (1)");
    EXPECT_EQ(committed(), QString());
    in("SAVEPOINT a");
    in("INSERT INTO T VALUES (2)");
    in("ROLLBACK TO a");
    in("INSERT INTO T VALUES (3)");
    // A failing statement undoes its own work only.
    EXPECT_THROW(in("BEGIN INSERT INTO T VALUES (4); INSERT INTO T VALUES (3); END;"), db::EngineError);
    EXPECT_EQ(session->execute(QStringLiteral("select count(*) from t"), {}).rows[0][0].toInt(), 2);
    in("COMMIT");
    EXPECT_EQ(committed(), QStringLiteral("1,3"));

    in("INSERT INTO T VALUES (5)");
    EXPECT_THROW(in("ROLLBACK TO a"), db::EngineError); // erased by the COMMIT
    session->rollback();
    in("INSERT INTO T VALUES (6)");
    session->commit();
    in("INSERT INTO T VALUES (7)");
    session.reset(); // closing rolls back what is open
    EXPECT_EQ(committed(), QStringLiteral("1,3,6"));
}

// A statement run from a row sink while another one steps is part of that one.
TEST_F(Transactions, NotWhileAnotherStatementSteps)
{
    raw("INSERT INTO T VALUES (1)");
    struct Sink : server::RowSink
    {
        server::EmbeddedConnection* connection;
        QStringList errors;
        void columns(const QStringList&) override {}
        void row(const server::RawRow&) override
        {
            for (const char* control : {"COMMIT", "BEGIN ROLLBACK; END;", "SAVEPOINT x"}) {
                try {
                    connection->execute(QString::fromLatin1(control), {});
                } catch (const db::EngineError& e) {
                    errors << e.text().left(9);
                }
            }
            try {
                connection->commit();
            } catch (const db::EngineError& e) {
                errors << e.text().left(9);
            }
        }
    } sink;
    sink.connection = connection.get();
    connection->executeEach(QStringLiteral("select n from t"), {}, sink);
    EXPECT_EQ(sink.errors, QStringList(4, QStringLiteral("ORA-14552")));
}

} // namespace
