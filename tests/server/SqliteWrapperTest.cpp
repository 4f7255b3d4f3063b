// The one SQLite wrapper of the engine and the schema's code: how values are
// bound, how errors read, and the bound on the translation cache.

#include <server/EmbeddedConnection.h>
#include <server/SqlTranslator.h>
#include <server/SqliteStatement.h>

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

TEST(SqliteStatement, BindsValuesAsTheServerStoresThem)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    struct Case
    {
        QVariant value;
        const char* stored; // typeof() and quote() of what was bound
    } cases[] = {
        {QVariant(), "null NULL"},
        {QVariant(QString()), "null NULL"},
        {QVariant(QStringLiteral("")), "null NULL"}, // Oracle: the empty string is NULL
        {QVariant(QStringLiteral("abc")), "text 'abc'"},
        {QVariant(QStringLiteral(" ")), "text ' '"},
        {QVariant(2.0), "integer 2"}, // whole numbers as Oracle's NUMBER shows them
        {QVariant(-2.5), "real -2.5"},
        {QVariant(qlonglong(9007199254740993LL)), "integer 9007199254740993"},
        {QVariant(7), "integer 7"},
        {QVariant(true), "integer 1"},
        {QVariant(QDate(2026, 3, 5)), "text '2026-03-05T00:00:00'"},
        {QVariant(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9))), "text '2026-03-05T07:08:09'"},
        {QVariant(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9), Qt::UTC)), "text '2026-03-05T07:08:09'"},
        {QVariant(QByteArray("ab")), "blob X'6162'"},
    };
    {
        // Finalized before the database closes, or the close fails and leaks it.
        server::SqliteStatement typed(db, "SELECT typeof(?1) || ' ' || quote(?1)");
        for (const auto& c : cases) {
            typed.bind(1, c.value);
            ASSERT_TRUE(typed.next());
            EXPECT_EQ(typed.text(0), QLatin1String(c.stored)) << c.value.toString().toStdString();
            typed.reset();
        }
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

TEST(SqliteStatement, FailuresRaiseTheServersMessages)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    server::execute(db, "CREATE TABLE T (N INTEGER PRIMARY KEY, M TEXT NOT NULL)");
    auto failure = [](auto&& action) {
        try {
            action();
        } catch (const db::EngineError& e) {
            return e.text();
        }
        return QString();
    };
    EXPECT_TRUE(failure([&] {
                    server::SqliteStatement(db, "INSERT INTO T VALUES (1, 'a'), (1, 'b')").run();
                }).startsWith(QLatin1String("ORA-00001: unique constraint violated")));
    EXPECT_TRUE(
        failure([&] {
            server::SqliteStatement(db, "INSERT INTO T VALUES (?, ?)").bind(1, 2).bind(2, QString()).run();
        }).startsWith(QLatin1String("ORA-01400: cannot insert NULL")));
    EXPECT_TRUE(failure([&] {
                    server::SqliteStatement(db, "SELECT * FROM NADA");
                }).startsWith(QLatin1String("ORA-00942: table or view does not exist")));
    EXPECT_TRUE(failure([&] {
                    server::execute(db, "DELETE FROM NADA");
                }).startsWith(QLatin1String("ORA-00942: table or view does not exist")));
    sqlite3_close(db);
}

TEST(TranslationCache, KeepsTheMostRecentlyUsedWithinItsBound)
{
    auto connection = server::EmbeddedConnection::openInMemory();
    server::TranslationCache cache(3);
    auto text = [](int i) { return QStringLiteral("select %1 from dual").arg(i); };
    for (int i : {1, 2, 3})
        cache.get(text(i), connection->catalog());
    cache.get(text(1), connection->catalog()); // used again: 2 is now the oldest
    cache.get(text(4), connection->catalog());
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_TRUE(cache.contains(text(1)));
    EXPECT_FALSE(cache.contains(text(2)));
    EXPECT_TRUE(cache.contains(text(3)));
    EXPECT_TRUE(cache.contains(text(4)));
    // The same translation is shared while held; one given way translates again.
    EXPECT_EQ(cache.get(text(4), connection->catalog()), cache.get(text(4), connection->catalog()));
    EXPECT_EQ(cache.get(text(2), connection->catalog())->steps.front().sql,
              server::translateOracle(text(2), connection->catalog()).steps.front().sql);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_FALSE(cache.contains(text(3)));
}

// Every distinct search of a look-up dialog is a text of its own.
TEST(TranslationCache, ASessionsCacheStaysBoundedOverManySearches)
{
    auto connection = server::EmbeddedConnection::openInMemory();
    const size_t bound = connection->translations().capacity();
    for (size_t i = 0; i < bound + 50; ++i)
        connection->execute(QStringLiteral("select 1 from dual where 'Cliente %1' like '%1%'").arg(i), {});
    EXPECT_EQ(connection->translations().size(), bound);
}

} // namespace
