/*
 * Gives a test its own in-memory database and runs SQL or registered routines on it. SetUp creates
 * the tables and fills the registry; the call helpers then look a routine up by name and hand it
 * the database, the session and the arguments, so a change to the session shows in the next call.
 * TearDown closes the database.
 */
#include "SchemaFixture.h"

void SchemaTest::SetUp()
{
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    server::createSchema(db);
    server::createSessionTables(db);
    server::registerDataRoutines(registry);
    session.user = QStringLiteral("DEMO");
    session.company = 1;
}

void SchemaTest::TearDown()
{
    // sqlite3_close returns SQLITE_BUSY and keeps the connection open while a prepared statement
    // is unfinalized, so a routine that leaks one fails its test here.
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "statements left open";
}

void SchemaTest::exec(const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const std::string text = message ? message : "";
    sqlite3_free(message);
    // The assertion returns from exec alone; the calling test carries on after a failure.
    ASSERT_EQ(rc, SQLITE_OK) << text << "\n" << sql;
}

QVariant SchemaTest::scalar(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n" << utf8.constData();
        return {};
    }
    // Stays an invalid variant when there is no row or the value is NULL, so the two look alike to
    // the caller.
    QVariant result;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER:
            result = qlonglong(sqlite3_column_int64(stmt, 0));
            break;
        case SQLITE_FLOAT:
            result = sqlite3_column_double(stmt, 0);
            break;
        case SQLITE_NULL:
            break;
        default:
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
    }
    sqlite3_finalize(stmt);
    return result;
}

int SchemaTest::count(const QString& sql)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(sql)).toInt();
}

QVariant SchemaTest::callFunction(const char* name, const QVariantList& args)
{
    auto found = registry.functions.find(QLatin1String(name));
    // std::logic_error keeps an unknown name apart from the db::EngineError that tests expect from
    // a routine.
    if (found == registry.functions.end())
        throw std::logic_error(std::string("no function ") + name);
    server::RoutineCall call{db, session, args};
    return found->second(call);
}

void SchemaTest::callProcedure(const char* name, const QVariantList& args)
{
    auto found = registry.procedures.find(QLatin1String(name));
    if (found == registry.procedures.end())
        throw std::logic_error(std::string("no procedure ") + name);
    server::RoutineCall call{db, session, args};
    found->second(call);
}

db::ResultSet SchemaTest::callTable(const char* name, const QVariantList& args)
{
    auto found = registry.tableFunctions.find(QLatin1String(name));
    if (found == registry.tableFunctions.end())
        throw std::logic_error(std::string("no table function ") + name);
    server::RoutineCall call{db, session, args};
    return found->second(call);
}
