// Two sessions on one company file: the scratch tables (IN-lists, hand-over
// rows, shipping allocation) belong to the session that writes them.

#include "Statements.h"

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

using Connection = std::unique_ptr<server::EmbeddedConnection>;

// Builds one demo company file for the whole suite and opens several connections to it, running
// the application's own named statements through them. The tests write to scratch tables in one
// session and then check what another session sees, what the first still has, and what has reached
// the file itself. For that last question they go to SQLite directly, past the server's
// connection. All but the last test work on the same file, so a row that did reach it could be
// seen by the tests that follow.
class SessionTables : public ::testing::Test
{
  protected:
    // Runs once, before the first test. The raw handle is closed again before any session opens
    // the file.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        path = dir->filePath(QStringLiteral("company.db"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        server::createSchema(db);
        server::generateDemo(db, 1, QDate::currentDate());
        sqlite3_close(db);
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the directory with the company file and the copy
        // made by the last test. The sessions are local to the tests and have ended by now.
        delete dir;
        dir = nullptr;
    }

    // Opens a session and selects the company at once, so the tests can go straight to statements
    // that depend on it. The caller owns the connection, and releasing it ends the session.
    static Connection session(const char* user = "DEMO")
    {
        server::ConnectionOptions options;
        options.user = QString::fromLatin1(user);
        auto c = server::EmbeddedConnection::open(path, server::companySchema(), options);
        c->execute(statements::named("frame_SetEmpresa").sql(), {{"empresa", 1.0}});
        return c;
    }

    // The selection window's hand-over of its marked manifests (key 0).
    static void mark(server::EmbeddedConnection& c, const QList<qlonglong>& manifests)
    {
        // Clearing first makes the new list replace the old one. It is also the step that would
        // wipe another session's marks if the table were shared.
        c.execute(statements::named("frame_LimpaClausulaIn").sql(), {{"Chave", 0}});
        const QString insert = statements::named("frame_GravaClausulaIn_numero").sql();
        // The number is handed over as text, and the tests read it back from the column NUMERO.
        for (qlonglong m : manifests)
            c.execute(insert, {{"CHAVE", 0}, {"DADOS", QString::number(m)}});
    }

    // Returns the distinct values of one column, so order and repeated rows do not count: a report
    // with several lines for a manifest yields its number once. The column must be present under
    // exactly this spelling, because the position found is used without a check.
    static QSet<qlonglong> numbers(server::EmbeddedConnection& c, const QString& sql, const QString& column)
    {
        const db::ResultSet r = c.execute(sql, {});
        const qsizetype at = r.columns.indexOf(column);
        QSet<qlonglong> found;
        for (const auto& row : r.rows)
            found << row[size_t(at)].toLongLong();
        return found;
    }

    static statements::Case statement(const char* name) { return statements::named(name); }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString path;
};

TEST_F(SessionTables, EachSessionPrintsTheManifestsItMarked)
{
    Connection first = session();
    Connection second = session("ORVIK");
    QList<qlonglong> all;
    for (const auto& row : first
                               ->execute(QStringLiteral("select sequencial_romaneio from orvik_ven.romaneio "
                                                        "where codigo_empresa = 1 order by 1"),
                                         {})
                               .rows)
        all << row[0].toLongLong();
    // Four manifests leave at least two for each session.
    ASSERT_GE(all.size(), 4);
    // The halves do not overlap and leave nothing out: of five manifests the first session gets
    // two and the second three. Any number that crosses over is therefore noticed.
    const QList<qlonglong> firstMarks = all.mid(0, all.size() / 2);
    const QList<qlonglong> secondMarks = all.mid(all.size() / 2);

    // Interleaved as two clerks at work: each one's clearing of key 0 comes
    // after the other's marking.
    mark(*first, firstMarks);
    mark(*second, secondMarks);
    const QString marked = QStringLiteral("SELECT NUMERO FROM ORVIK.CLAUSULA_IN WHERE CHAVE = 0");
    EXPECT_EQ(numbers(*first, marked, QStringLiteral("NUMERO")),
              QSet<qlonglong>(firstMarks.begin(), firstMarks.end()));
    EXPECT_EQ(numbers(*second, marked, QStringLiteral("NUMERO")),
              QSet<qlonglong>(secondMarks.begin(), secondMarks.end()));

    const statements::Case report = statement("loading_manifest_Q_Relatorio_ordenado");
    const QSet<qlonglong> firstPrinted = numbers(*first, report.sql(), QStringLiteral("SEQUENCIAL_ROMANEIO"));
    const QSet<qlonglong> secondPrinted =
        numbers(*second, report.sql(), QStringLiteral("SEQUENCIAL_ROMANEIO"));
    // An empty set is contained in every other set, so without these two checks a report that
    // printed nothing would pass.
    ASSERT_FALSE(firstPrinted.isEmpty());
    ASSERT_FALSE(secondPrinted.isEmpty());
    // Tests for a subset, not for equality: the report may leave out a marked manifest, but it
    // must not print one from the other half.
    EXPECT_TRUE(QSet<qlonglong>(firstMarks.begin(), firstMarks.end()).contains(firstPrinted));
    EXPECT_TRUE(QSet<qlonglong>(secondMarks.begin(), secondMarks.end()).contains(secondPrinted));
}

TEST_F(SessionTables, AnAllocationIsRebuiltOnlyForItsOwnSession)
{
    Connection first = session();
    // Both sessions use the same user here, so the separation cannot rest on the user name.
    Connection second = session();
    const QList<qlonglong> manifests = [&] {
        QList<qlonglong> list;
        for (const auto& row :
             first
                 ->execute(QStringLiteral("select sequencial_romaneio from orvik_ven.romaneio "
                                          "where codigo_empresa = 1 order by 1"),
                           {})
                 .rows)
            list << row[0].toLongLong();
        return list;
    }();
    // With at least two manifests, the first run over all of them and the second over one have
    // different demand to work on.
    ASSERT_GE(manifests.size(), 2);
    const statements::Case allocation = statement("loading_manifest_CalculaEstoqueEmbarque");
    // Sorting by both columns gives the rows a fixed order, which the direct comparison of row
    // lists below needs.
    const QString demand = QStringLiteral(
        "select sequencial_pedido, quantidade_pedida from orvik_ven.embarque_pedidos_restricao_tmp "
        "order by 1, 2");
    const QString allocated = QStringLiteral("select count(*) from orvik_ven.estoque_alocado_embarque_tmp");

    mark(*first, manifests);
    first->execute(allocation.sql(), allocation.params);
    // Both results are kept before the other session runs; they are what the first session must
    // still find afterwards.
    const db::ResultSet firstDemand = first->execute(demand, {});
    const QVariant firstAllocated = first->execute(allocated, {}).rows[0][0];

    // The other session starts with empty tables, and its run (over one
    // manifest) empties and fills only its own.
    EXPECT_EQ(second->execute(allocated, {}).rows[0][0].toInt(), 0);
    mark(*second, {manifests.first()});
    second->execute(allocation.sql(), allocation.params);
    // If the two runs gave equal rows, the next comparison would hold even with a shared table and
    // would prove nothing.
    EXPECT_NE(second->execute(demand, {}).rows, firstDemand.rows);

    EXPECT_EQ(first->execute(demand, {}).rows, firstDemand.rows);
    EXPECT_EQ(first->execute(allocated, {}).rows[0][0], firstAllocated);
    // The marks are scratch rows too: the second session has cleared key 0 and written one number,
    // yet the first must still have its full list.
    EXPECT_EQ(numbers(*first, QStringLiteral("SELECT NUMERO FROM ORVIK.CLAUSULA_IN WHERE CHAVE = 0"),
                      QStringLiteral("NUMERO"))
                  .size(),
              manifests.size());
}

TEST_F(SessionTables, HandOverRowsAreReadAndDeletedByTheirSessionOnly)
{
    Connection host = session();
    Connection other = session();
    // The row is written by the host alone; the other session never writes one.
    host->execute(
        QStringLiteral("insert into orvik.orvik_session (name, c_value, n_value) values (:n, :v, :o)"),
        {{"n", QStringLiteral("*BDE*LANGUAGE")}, {"v", QStringLiteral("2")}, {"o", 1.0}});
    const statements::Case read = statement("frame_LeParametrosSessao");
    const statements::Case consume = statement("frame_ApagaParametrosSessao");
    EXPECT_TRUE(other->execute(read.sql(), read.params).rows.empty());
    // The delete comes before the host reads, so it would take the host's row with it if it could
    // reach it.
    other->execute(consume.sql(), consume.params);
    const db::ResultSet rows = host->execute(read.sql(), read.params);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][rows.columns.indexOf(QStringLiteral("C_VALUE"))].toString(), QStringLiteral("2"));

    // Nothing of a session is left in the file, for it or for the next one.
    host.reset();
    // A new session under the same user finds nothing, so the row ended with the connection that
    // wrote it.
    EXPECT_TRUE(session()->execute(read.sql(), read.params).rows.empty());
    sqlite3* db = nullptr;
    // A plain read-only handle sees only what is stored in the file. The other session is still
    // open at this point, so the count of zero also shows that a live session keeps its scratch
    // tables elsewhere.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT COUNT(*) FROM sqlite_schema WHERE name IN ('ORVIK.ORVIK_SESSION', 'ORVIK.CLAUSULA_IN', "
        "'ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP')",
        -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    // The statement must be finalized first, as sqlite3_close refuses to close a handle that still
    // has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A file of the first version keeps shared copies of the scratch tables: the
// session's own shadow them, under qualified and bare names alike.
TEST_F(SessionTables, SharedCopiesOfAnOlderFileStayUntouched)
{
    const QString older = dir->filePath(QStringLiteral("version1.db"));
    // QFile::copy does not overwrite an existing file, so the target has to be gone first.
    QFile::remove(older);
    QFile::copy(path, older);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(older).constData(), &db), SQLITE_OK);
    // Puts a shared table with the recognisable value 999 into the copy and sets the version to 1
    // in both places, the version table and user_version.
    ASSERT_EQ(
        sqlite3_exec(
            db,
            R"(CREATE TABLE "ORVIK.CLAUSULA_IN" (CHAVE INTEGER NOT NULL, NUMERO NUMERIC, DATA DATE, CARACTER VARCHAR2(4000));
                                  INSERT INTO "ORVIK.CLAUSULA_IN" (CHAVE, NUMERO) VALUES (0, 999);
                                  UPDATE "ORVIK.VERSAO_ESQUEMA" SET VERSAO = 1; PRAGMA user_version = 1;)",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    auto c = server::EmbeddedConnection::open(older, server::companySchema());
    // The qualified name must lead to the session's own empty table; the shared one would return
    // 999.
    EXPECT_TRUE(c->execute(QStringLiteral("select numero from orvik.clausula_in"), {}).rows.empty());
    c->execute(QStringLiteral("insert into clausula_in (chave, numero) values (0, 1)"), {});
    // One row means that the bare name reaches the session's table as well. In the shared table
    // the count would be 2.
    EXPECT_EQ(c->execute(QStringLiteral("select count(*) from clausula_in"), {}).rows[0][0].toInt(), 1);
    c.reset();
    sqlite3_stmt* st = nullptr;
    // The raw handle has no session tables, so the name here means the table stored in the file.
    // The session was closed first, so its end is covered too.
    sqlite3_prepare_v2(db, R"(SELECT group_concat(NUMERO) FROM "ORVIK.CLAUSULA_IN")", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 999);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace
