// A loadable SQLite extension with the engine's functions, so the sqlite3 shell
// can run translated statements (".load libquintara_sqlite_ext"). It also offers
// quintara_translate(oracle_text), which returns the SQLite text of a statement.
// Used to compare the engine with the plain shell on the same database.

#include <server/PreparedStatements.h>
#include <server/Routines.h>
#include <server/SqlTranslator.h>

#include "engine/Catalog.h"
#include "engine/SessionRoutines.h"
#include "functions/OracleFunctions.h"

#ifdef QUINTARA_HAVE_SCHEMA
#include <server/Schema.h>
#endif

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

namespace {

// One shell connection's session, routines and catalogue; freed with the connection.
struct ShellSession
{
    explicit ShellSession(sqlite3* db)
        : statements(db), routines(db, &session, &statements), catalog(db, routines)
    {
        session.user = QStringLiteral("DEMO");
    }
    server::SessionState session;
    server::PreparedStatements statements;
    server::RoutineTable routines;
    server::Catalog catalog;
};

void translate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* shell = static_cast<ShellSession*>(sqlite3_user_data(ctx));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    try {
        const server::Translation t =
            server::translateOracle(QString::fromUtf8(text ? text : ""), shell->catalog);
        QStringList parts;
        for (const server::TranslatedStep& s : t.steps)
            if (s.kind == server::TranslatedStep::Kind::Sql)
                parts << s.sql;
        const QByteArray sql = parts.join(QStringLiteral(";\n")).toUtf8();
        sqlite3_result_text(ctx, sql.constData(), int(sql.size()), SQLITE_TRANSIENT);
    } catch (const db::EngineError& e) {
        const QByteArray message = e.text().toUtf8();
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
    }
}

} // namespace

extern "C" int sqlite3_quintarasqliteext_init(sqlite3* db, char**, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    auto* shell = new ShellSession(db);
    server::registerOracleFunctions(db, &shell->session);
    server::registerSessionRoutines(shell->routines);
#ifdef QUINTARA_HAVE_SCHEMA
    // The shell's connection is a session of its own, with its scratch tables.
    server::createSessionTables(db);
    server::registerDataRoutines(shell->routines);
#endif
    sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
    // The shell closes with sqlite3_close, which refuses while statements are
    // prepared: the routines' cached ones go first.
    sqlite3_trace_v2(
        db, SQLITE_TRACE_CLOSE,
        [](unsigned, void* p, void*, void*) {
            static_cast<ShellSession*>(p)->statements.clear();
            return 0;
        },
        shell);
    return sqlite3_create_function_v2(db, "quintara_translate", 1, SQLITE_UTF8, shell, translate, nullptr,
                                      nullptr, [](void* p) { delete static_cast<ShellSession*>(p); });
}
