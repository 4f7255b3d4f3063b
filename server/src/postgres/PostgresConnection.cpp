// The PostgreSQL back end: libpq, the front end's PostgreSQL printer, and the
// server's catalogue for the front end's names and types.

#include <server/PostgresConnection.h>

#include <server/SqlTranslator.h>

#include "PostgresDdl.h"
#include "PostgresScripts.h"
#include "PostgresWire.h"
#include "ReadAhead.h"
#include "ServerStatements.h"

#include <server/SqliteStatement.h>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QHash>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

namespace server {

using wire::oracleText;
using wire::ResultGuard;
using wire::UndeterminedParameter;

// The server's tables, views, columns and routines, for the front end. Not in
// an unnamed namespace: the connection's Private, which has external linkage,
// holds one.
class ServerCatalog : public TranslationCatalog
{
  public:
    explicit ServerCatalog(PGconn* conn) : conn(conn) { reload(); }

    std::optional<RoutineInfo> routine(const QStringList& parts) const override
    {
        const QString joined = parts.join(u'.');
        for (auto it = routines.constBegin(); it != routines.constEnd(); ++it) {
            if (it.key() == joined || it.key().endsWith(u'.' + joined))
                return *it;
        }
        return std::nullopt;
    }

    // A table made after the catalogue was read is found on a second look.
    QString table(const QStringList& parts) const override
    {
        QString found = lookup(parts);
        if (found.isEmpty()) {
            reload();
            found = lookup(parts);
        }
        return found;
    }

    QString lookup(const QStringList& parts) const
    {
        const QString joined = parts.join(u'.');
        if (columnsOf.contains(joined))
            return joined;
        if (parts.size() == 1) {
            for (auto it = columnsOf.constBegin(); it != columnsOf.constEnd(); ++it)
                if (it.key().endsWith(u'.' + joined))
                    return it.key();
        }
        return {};
    }

    std::vector<std::pair<QString, QString>> columns(const QString& physicalTable) const override
    {
        return columnsOf.value(physicalTable);
    }

    void reload() const
    {
        columnsOf.clear();
        routines.clear();
        // Tables and views of the public schema and the session's temp tables,
        // in column order, with Oracle's names for their types.
        ResultGuard cols{
            PQexec(conn, "SELECT c.relname, a.attname, CASE WHEN t.typname = 'numeric' OR t.typname LIKE "
                         "'int%' THEN 'NUMBER' "
                         "WHEN t.typname LIKE 'timestamp%' OR t.typname = 'date' THEN 'DATE' WHEN t.typname "
                         "= 'bytea' THEN 'BLOB' "
                         "ELSE 'VARCHAR2' END "
                         "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                         "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                         "JOIN pg_type t ON t.oid = a.atttypid "
                         "WHERE c.relkind IN ('r', 'v', 'p', 'm') AND (n.nspname = 'public' OR n.oid = "
                         "pg_my_temp_schema()) "
                         "ORDER BY c.relname, a.attnum")};
        for (int i = 0; i < PQntuples(cols.r); ++i)
            columnsOf[QString::fromUtf8(PQgetvalue(cols.r, i, 0))].emplace_back(
                QString::fromUtf8(PQgetvalue(cols.r, i, 1)), QString::fromUtf8(PQgetvalue(cols.r, i, 2)));
        // The system's routines: functions of the public schema named by their
        // qualified Oracle names ("ORVIK.PKG_ORVIK.GET_EMPRESA").
        ResultGuard fns{PQexec(conn, "SELECT p.proname, p.prokind, p.proretset FROM pg_proc p JOIN "
                                     "pg_namespace n ON n.oid = p.pronamespace "
                                     "WHERE n.nspname = 'public' AND p.proname LIKE '%.%'")};
        for (int i = 0; i < PQntuples(fns.r); ++i) {
            RoutineInfo info;
            info.qualifiedName = QString::fromUtf8(PQgetvalue(fns.r, i, 0));
            info.kind = *PQgetvalue(fns.r, i, 1) == 'p'   ? RoutineInfo::Kind::Procedure
                        : *PQgetvalue(fns.r, i, 2) == 't' ? RoutineInfo::Kind::TableFunction
                                                          : RoutineInfo::Kind::Function;
            routines.insert(info.qualifiedName, info);
        }
        // The functions the server knows as subqueries (the connection deployed
        // the server's objects of this program's version before reading these).
        ResultGuard expressions{PQexec(conn, "SELECT routine, expression FROM ora.routine_expressions")};
        for (int i = 0; i < PQntuples(expressions.r); ++i) {
            const auto found = routines.find(QString::fromUtf8(PQgetvalue(expressions.r, i, 0)));
            if (found != routines.end())
                found->serverExpression = QString::fromUtf8(PQgetvalue(expressions.r, i, 1));
        }
    }

  private:
    PGconn* conn;
    mutable QHash<QString, std::vector<std::pair<QString, QString>>> columnsOf;
    mutable QHash<QString, RoutineInfo> routines;
};

struct PostgresConnection::Private
{
    PGconn* conn = nullptr;
    PostgresOptions options;
    QString name; // the URI without its password
    std::unique_ptr<ServerCatalog> catalog;
    TranslationCache translations{TranslationCache::kDefaultCapacity, SqlDialect::Postgres};
    ServerStatements statements;
    ReadAhead ahead{conn, statements};
    qint64 answersReadAhead = 0;
    // Oracle texts whose translation has a parameter the server cannot type:
    // they run with their untyped parameters as texts from the start.
    QSet<QString> untypedAsText;
    // Open read snapshots, and whether the first one began the transaction
    // they read in (which then lasts until the last one ends).
    int readSnapshots = 0;
    bool snapshotTransaction = false;

    bool commitsEachStatement() const { return options.autocommit && !snapshotTransaction; }
    static bool isServerStatement(const TranslatedStep& step)
    {
        return step.kind == TranslatedStep::Kind::Sql || step.kind == TranslatedStep::Kind::Call;
    }

    ~Private()
    {
        if (conn)
            PQfinish(conn);
    }

    PGresult* exec(const QByteArray& sql)
    {
        PGresult* r = PQexec(conn, sql.constData());
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const QString text = oracleText(r, conn);
            PQclear(r);
            throw db::EngineError(text);
        }
        return r;
    }

    void run(const QByteArray& sql) { PQclear(exec(sql)); }

    // Creates or upgrades the server's own objects, one script per version,
    // under a lock so that clerks opening at once deploy them once.
    void deploy()
    {
        run("BEGIN");
        try {
            run("SELECT pg_advisory_xact_lock(4711019)");
            ResultGuard present{exec("SELECT to_regclass('ora.schema_version') IS NOT NULL")};
            int version = 0;
            if (*PQgetvalue(present.r, 0, 0) == 't') {
                ResultGuard v{exec("SELECT coalesce(max(version), 0) FROM ora.schema_version WHERE component "
                                   "= 'functions'")};
                version = QByteArray(PQgetvalue(v.r, 0, 0)).toInt();
            }
            if (version > postgresFunctionsVersion())
                throw db::EngineError(QStringLiteral("ORA-20000: the database %1 holds server functions of "
                                                     "version %2; this program knows versions up to %3")
                                          .arg(name)
                                          .arg(version)
                                          .arg(postgresFunctionsVersion()));
            for (int next = version + 1; next <= postgresFunctionsVersion(); ++next)
                run(postgresFunctionsScript(next));
            run("COMMIT");
        } catch (...) {
            PQclear(PQexec(conn, "ROLLBACK"));
            throw;
        }
    }

    db::ResultSet runStep(const TranslatedStep& step, const Translation& t, const db::BoundParams& params,
                          bool untypedAsText)
    {
        const wire::BoundStep b = wire::bindStep(step, t, params, untypedAsText);
        ResultGuard r{statements.execute(conn, b.sql, b.types, b.pointers, b.lengths, b.formats)};
        return wire::resultSet(r.r, conn, step.returnsRows, !untypedAsText);
    }

    db::ResultSet runSteps(const Translation& t, const db::BoundParams& params, bool untypedAsText)
    {
        db::ResultSet result;
        for (const TranslatedStep& step : t.steps) {
            switch (step.kind) {
            case TranslatedStep::Kind::Sql:
            case TranslatedStep::Kind::Call: {
                db::ResultSet r = runStep(step, t, params, untypedAsText);
                if (step.returnsRows || !t.isBlock || result.columns.isEmpty()) {
                    const qint64 affected = result.rowsAffected + r.rowsAffected;
                    if (step.returnsRows)
                        result = std::move(r);
                    result.rowsAffected = affected;
                }
                break;
            }
            case TranslatedStep::Kind::SetRole:
                checkRolePasswords(options.settings, step);
                break;
            case TranslatedStep::Kind::Commit:
                run("COMMIT");
                begin();
                break;
            case TranslatedStep::Kind::Rollback:
                run("ROLLBACK");
                begin();
                break;
            case TranslatedStep::Kind::Savepoint:
                run("SAVEPOINT " + sqlName(step.savepoint));
                break;
            case TranslatedStep::Kind::RollbackTo:
                run("ROLLBACK TO SAVEPOINT " + sqlName(step.savepoint));
                break;
            case TranslatedStep::Kind::Nothing:
                break;
            }
        }
        return result;
    }

    // Runs a translation with its parameters typed as the server last took
    // them; where the server cannot type one, undo() takes the first try back
    // and the statement runs again, from then on with such parameters as texts.
    db::ResultSet runRetyping(const QString& sql, const Translation& t, const db::BoundParams& params,
                              const std::function<void()>& undo)
    {
        try {
            return runSteps(t, params, untypedAsText.contains(sql));
        } catch (const UndeterminedParameter&) {
            undo();
            untypedAsText.insert(sql);
            return runSteps(t, params, true);
        }
    }

    // A transaction, and the savepoint that one execute() is undone to.
    void begin()
    {
        run("BEGIN");
        run("SAVEPOINT quintara_statement");
    }

    bool hasSchema()
    {
        ResultGuard r{exec("SELECT to_regclass('public.\"ORVIK.CONFIG_ORVIK\"') IS NOT NULL")};
        return *PQgetvalue(r.r, 0, 0) == 't';
    }

    int schemaVersion()
    {
        ResultGuard r{
            exec("SELECT coalesce(max(version), 0) FROM ora.schema_version WHERE component = 'company'")};
        return QByteArray(PQgetvalue(r.r, 0, 0)).toInt();
    }

    void checkSchemaVersion()
    {
        const int version = schemaVersion();
        if (version > options.schema->version())
            throw db::EngineError(QStringLiteral("ORA-20000: the database %1 holds the company schema of "
                                                 "version %2; this program reads versions up to %3")
                                      .arg(name)
                                      .arg(version)
                                      .arg(options.schema->version()));
    }

    // Every row of the embedded database's tables into the server's tables of
    // the same names, by COPY, in place of what they held.
    void copyRows(sqlite3* db)
    {
        SqliteStatement tables(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%.%' ORDER BY name");
        while (tables.next()) {
            const QString table = tables.text(0);
            QStringList columns;
            SqliteStatement info(
                db, QStringLiteral("PRAGMA table_info(%1)").arg(QString::fromUtf8(sqlName(table))).toUtf8());
            while (info.next())
                columns << QString::fromUtf8(sqlName(info.text(1).toUpper()));
            // The reference rows the definitions wrote come again with the rest.
            run("DELETE FROM " + sqlName(table));
            const QByteArray copy = "COPY " + sqlName(table) + " (" +
                                    columns.join(QStringLiteral(", ")).toUtf8() + ") FROM STDIN";
            ResultGuard start{PQexec(conn, copy.constData())};
            if (PQresultStatus(start.r) != PGRES_COPY_IN)
                throw db::EngineError(oracleText(start.r, conn));
            SqliteStatement select(db, "SELECT * FROM " + sqlName(table));
            QByteArray buffer;
            bool sent = true;
            while (select.next()) {
                for (int i = 0; i < columns.size(); ++i) {
                    if (i)
                        buffer += '\t';
                    appendCopyField(buffer, select.handle(), i);
                }
                buffer += '\n';
                if (buffer.size() > (1 << 20)) {
                    sent = sent && PQputCopyData(conn, buffer.constData(), int(buffer.size())) == 1;
                    buffer.clear();
                }
            }
            if (!buffer.isEmpty())
                sent = sent && PQputCopyData(conn, buffer.constData(), int(buffer.size())) == 1;
            PQputCopyEnd(conn, sent ? nullptr : "the copy could not be sent");
            ResultGuard end{PQgetResult(conn)};
            if (PQresultStatus(end.r) != PGRES_COMMAND_OK)
                throw db::EngineError(oracleText(end.r, conn));
            while (PGresult* more = PQgetResult(conn))
                PQclear(more);
        }
    }

    // One field in COPY's text form: \N for NULL, pictures as \x hex,
    // backslash, tab and line breaks escaped.
    static void appendCopyField(QByteArray& out, sqlite3_stmt* st, int i)
    {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL:
            out += "\\N";
            return;
        case SQLITE_BLOB: {
            const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                   sqlite3_column_bytes(st, i));
            out += "\\\\x" + bytes.toHex();
            return;
        }
        default:
            break;
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int length = sqlite3_column_bytes(st, i);
        for (int k = 0; k < length; ++k) {
            switch (text[k]) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += text[k];
            }
        }
    }

    // The session's state kept on the server (ora.open_session) and its
    // scratch tables: TEMP objects of this session only.
    void openSession()
    {
        run("SELECT ora.open_session()");
        if (options.schema && hasSchema() && options.schema->sessionDefinitions())
            run(postgresDefinitions(QString::fromUtf8(options.schema->sessionDefinitions())).toUtf8());
    }

    static QByteArray sqlName(const QString& name)
    {
        QString q = name;
        q.replace(u'"', QStringLiteral("\"\""));
        return (u'"' + q + u'"').toUtf8();
    }
};

PostgresConnection::PostgresConnection() : d(std::make_unique<Private>()) {}

PostgresConnection::~PostgresConnection()
{
    // What the session did not commit is rolled back with it.
}

bool PostgresConnection::isUri(const QString& text)
{
    return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"));
}

QString PostgresConnection::displayName(const QString& uri)
{
    QUrl url(uri);
    if (!url.isValid())
        return QStringLiteral("(an unreadable connection URI)");
    url.setPassword(QString());
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("password"));
    url.setQuery(query);
    return url.toString();
}

std::unique_ptr<PostgresConnection> PostgresConnection::open(const QString& uri,
                                                             const PostgresOptions& options)
{
    std::unique_ptr<PostgresConnection> c(new PostgresConnection());
    c->d->options = options;
    c->d->name = displayName(uri);
    c->d->conn = PQconnectdb(uri.toUtf8().constData());
    if (PQstatus(c->d->conn) != CONNECTION_OK) {
        // libpq's message names host and reason, never the password.
        throw db::EngineError(QStringLiteral("ORA-12541: cannot connect to the company database %1: %2")
                                  .arg(c->d->name, QString::fromUtf8(PQerrorMessage(c->d->conn)).trimmed()));
    }
    // The server's notices (what a DROP ... CASCADE took along) are not errors.
    PQsetNoticeProcessor(
        c->d->conn, [](void*, const char*) {}, nullptr);
    // The module's reports join up to 15 tables, written as explicit joins:
    // with the server's default limit of 8 the planner would keep much of the
    // written order (the manifest report read every order item of the company
    // before keeping those of the marked manifests).
    c->d->run("SET client_encoding = 'UTF8'; SET datestyle = 'ISO, YMD'; SET extra_float_digits = 3; "
              "SET join_collapse_limit = 20; SET from_collapse_limit = 20");
    if (options.requireSchema) {
        if (!options.schema || !c->d->hasSchema())
            throw db::EngineError(QStringLiteral("ORA-00942: the database %1 holds no company database "
                                                 "(create it with quintara-host init-db)")
                                      .arg(c->d->name));
        c->d->checkSchemaVersion();
    }
    c->d->deploy();
    // The session's user and server clock, as the ora.* functions read them.
    const QByteArray user = options.user.toUpper().toUtf8();
    const QByteArray offset = QByteArray::number(options.settings.clockOffsetDays, 'g', 17);
    const char* values[] = {user.constData(), offset.constData()};
    ResultGuard set{PQexecParams(
        c->d->conn,
        "SELECT set_config('quintara.user', $1, false), set_config('quintara.clock_offset_days', $2, false)",
        2, nullptr, values, nullptr, nullptr, 0)};
    if (PQresultStatus(set.r) != PGRES_TUPLES_OK)
        throw db::EngineError(oracleText(set.r, c->d->conn));
    if (options.schema && c->d->hasSchema())
        c->d->checkSchemaVersion();
    c->d->openSession();
    c->d->catalog = std::make_unique<ServerCatalog>(c->d->conn);
    return c;
}

db::ResultSet PostgresConnection::execute(const QString& sql, const db::BoundParams& params)
{
    if (d->ahead.busy()) {
        if (std::optional<db::ResultSet> answer = d->ahead.take(sql, params)) {
            ++d->answersReadAhead;
            return std::move(*answer);
        }
        d->ahead.settle();
    }
    // Whatever way this ends, the server goes on with the queries read ahead.
    struct SendAhead
    {
        ReadAhead& ahead;
        ~SendAhead() { ahead.send(); }
    } sendAhead{d->ahead};
    const auto translation = d->translations.get(sql, *d->catalog);
    // Oracle runs no DML inside a query: only anything else may change what
    // the answers read ahead saw.
    if (!wire::isOneQuery(*translation))
        d->ahead.forgetAnswers();
    // One server statement on its own, committed when it ends: the server's
    // implicit transaction does what BEGIN, a savepoint and COMMIT would, in
    // one round trip instead of four.
    if (d->commitsEachStatement() && PQtransactionStatus(d->conn) == PQTRANS_IDLE &&
        translation->steps.size() == 1 && d->isServerStatement(translation->steps.front())) {
        // A first try that failed was undone by the server with its transaction.
        return d->runRetyping(sql, *translation, params, [] {});
    }
    // One execute() is one Oracle statement: if it fails, what it did is
    // undone and the session's earlier work stays.
    if (PQtransactionStatus(d->conn) == PQTRANS_IDLE)
        d->begin();
    else
        d->run("SAVEPOINT quintara_statement");
    try {
        db::ResultSet result = d->runRetyping(sql, *translation, params, [&] {
            // Nothing of the statement stays; it runs again from its start
            // (unless a COMMIT of its own made part of it permanent).
            const bool controlsTransaction = std::any_of(
                translation->steps.begin(), translation->steps.end(), [](const TranslatedStep& s) {
                    return s.kind != TranslatedStep::Kind::Sql && s.kind != TranslatedStep::Kind::Call &&
                           s.kind != TranslatedStep::Kind::SetRole && s.kind != TranslatedStep::Kind::Nothing;
                });
            if (controlsTransaction)
                throw db::EngineError(QStringLiteral("ORA-00600: internal error code, arguments: [42P08], "
                                                     "[could not determine the data type of a parameter]"));
            d->run("ROLLBACK TO SAVEPOINT quintara_statement");
        });
        if (PQtransactionStatus(d->conn) == PQTRANS_INTRANS)
            d->run(d->commitsEachStatement() ? "COMMIT" : "RELEASE SAVEPOINT quintara_statement");
        return result;
    } catch (const db::EngineError&) {
        if (PQtransactionStatus(d->conn) == PQTRANS_INERROR ||
            PQtransactionStatus(d->conn) == PQTRANS_INTRANS)
            PQclear(PQexec(d->conn, d->commitsEachStatement() ? "ROLLBACK"
                                                              : "ROLLBACK TO SAVEPOINT quintara_statement"));
        throw;
    }
}

void PostgresConnection::runScript(const QString& sql)
{
    d->ahead.clear();
    d->run(sql.toUtf8());
}

bool PostgresConnection::hasSchema() const
{
    return d->options.schema && d->hasSchema();
}

void PostgresConnection::createSchema(bool force, sqlite3* rows)
{
    if (!d->options.schema)
        throw db::EngineError(QStringLiteral("ORA-20000: no schema to create on %1").arg(d->name));
    d->ahead.clear();
    if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
        d->run("ROLLBACK");
    d->run("BEGIN");
    try {
        d->run("SELECT pg_advisory_xact_lock(4711020)");
        if (d->hasSchema()) {
            if (!force)
                throw db::EngineError(
                    QStringLiteral("ORA-00955: the database %1 already holds a company schema").arg(d->name));
            // The schema's views and tables are those named "SCHEMA.NAME".
            d->run(R"(DO $$ DECLARE r record; BEGIN
                        FOR r IN SELECT c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                                  WHERE n.nspname = 'public' AND c.relkind IN ('v', 'r') AND c.relname LIKE '%.%' ORDER BY c.relkind DESC LOOP
                          EXECUTE format(CASE WHEN r.relkind = 'v' THEN 'DROP VIEW IF EXISTS %I CASCADE' ELSE 'DROP TABLE IF EXISTS %I CASCADE' END, r.relname);
                        END LOOP; END $$)");
        }
        QString foreignKeys;
        for (const char* part : d->options.schema->definitions())
            d->run(postgresDefinitions(QString::fromUtf8(part), &foreignKeys).toUtf8());
        if (rows)
            d->copyRows(rows);
        d->run(foreignKeys.toUtf8());
        d->run("SELECT ora.create_server_indexes()");
        d->run(QByteArray("INSERT INTO \"ORVIK.VERSAO_ESQUEMA\" (\"VERSAO\") VALUES (") +
               QByteArray::number(d->options.schema->version()) + ")");
        d->run(QByteArray("INSERT INTO ora.schema_version VALUES ('company', ") +
               QByteArray::number(d->options.schema->version()) +
               ") ON CONFLICT (component) DO UPDATE SET version = excluded.version");
        d->run("COMMIT");
    } catch (...) {
        PQclear(PQexec(d->conn, "ROLLBACK"));
        throw;
    }
    // Fresh statistics for the rows just copied (without them the planner takes
    // every table for a few pages and scans whole tables inside the lists'
    // correlated subqueries until autovacuum comes round), and the visibility
    // map that lets the free-stock read answer from its index alone.
    if (rows)
        d->run("VACUUM ANALYZE");
    d->statements.forgetAll(d->conn);
    d->run("DISCARD TEMP");
    d->openSession();
    d->catalog->reload();
}

void PostgresConnection::beginReadSnapshot()
{
    if (d->readSnapshots == 0 && PQtransactionStatus(d->conn) == PQTRANS_IDLE) {
        // A report runs its few queries over and over with other values: one
        // plan each for the whole report, as Oracle shares a cursor, instead
        // of a plan made again for each run's values.
        d->run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; "
               "SET LOCAL plan_cache_mode = force_generic_plan"); // counted only once it began
        d->snapshotTransaction = true;
    }
    ++d->readSnapshots;
}

void PostgresConnection::endReadSnapshot()
{
    if (d->readSnapshots == 0 || --d->readSnapshots > 0)
        return;
    d->ahead.clear();
    if (!d->snapshotTransaction)
        return;
    d->snapshotTransaction = false;
    // Nothing was written to keep: a failed COMMIT (a lost connection) shows
    // at the session's next statement.
    if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
        PQclear(PQexec(d->conn, PQtransactionStatus(d->conn) == PQTRANS_INTRANS ? "COMMIT" : "ROLLBACK"));
}

void PostgresConnection::commit()
{
    d->ahead.clear();
    if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
        d->run("COMMIT");
}

void PostgresConnection::readAhead(const QString& sql, const db::BoundParams& params)
{
    if (d->readSnapshots == 0)
        return;
    try {
        d->ahead.add(sql, params, d->translations.get(sql, *d->catalog), d->untypedAsText.contains(sql));
    } catch (const std::exception&) {
        // A text the front end refuses is refused when it runs.
    }
}

qint64 PostgresConnection::answersReadAhead() const
{
    return d->answersReadAhead;
}

QString PostgresConnection::engineName() const
{
    return QStringLiteral("PostgreSQL server %1").arg(d->name);
}

} // namespace server
