/*
 * Runs Oracle-style SQL on a SQLite connection. run() takes a statement's translation from a
 * cache, matches its variables by name and carries out its steps in order between the
 * transaction's begin() and its succeed() or fail(). Table functions are run first into temp
 * tables that the step's SQL can then read, and rows go to a RowSink while the statement is
 * stepped. open() checks a file before setUp() builds the session on it, and Private owns the
 * handle, the statement pool, the routines and the catalogue. Errors found here are raised as
 * db::EngineError with an ORA- text.
 */
#include <server/EmbeddedConnection.h>

#include <server/DatabaseSchema.h>
#include <server/IsoDates.h>
#include <server/PreparedStatements.h>
#include <server/SqlTranslator.h>
#include <server/SqliteStatement.h>

#include "../functions/OracleFunctions.h"
#include "Catalog.h"
#include "SessionRoutines.h"
#include "SessionTransaction.h"
#include "SqliteErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <cmath>

namespace server {

// A row reads whatever the statement currently stands on, so runSql() makes one before the first
// step and uses it for all rows.
struct EmbeddedConnectionRows
{
    static RawRow make(sqlite3_stmt* st, const std::vector<bool>& dates) { return RawRow(st, dates); }
};

// The size comes from the date flags, not from the statement, so the flags need one element per
// column.
int RawRow::size() const
{
    return int(dates_.size());
}

// A text field is a date only if its column is flagged and this very value parses, so one column
// can give Date on one row and Text on the next. For flagged text this parses the value on each
// call.
RawRow::Kind RawRow::kind(int column) const
{
    switch (sqlite3_column_type(st_, column)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_TEXT:
        return dates_[size_t(column)] && parseIsoText(bytes(column)) ? Kind::Date : Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

qint64 RawRow::integer(int column) const
{
    return sqlite3_column_int64(st_, column);
}

double RawRow::real(int column) const
{
    return sqlite3_column_double(st_, column);
}

// The view points into SQLite's own memory and holds only until the statement is stepped or reset;
// copy what must last longer. A NULL field gives an empty view.
QByteArrayView RawRow::bytes(int column) const
{
    // The pointer first, then the size, as SQLite asks.
    const void* data = sqlite3_column_type(st_, column) == SQLITE_BLOB
                           ? sqlite3_column_blob(st_, column)
                           : static_cast<const void*>(sqlite3_column_text(st_, column));
    return QByteArrayView(static_cast<const char*>(data), sqlite3_column_bytes(st_, column));
}

namespace {

[[noreturn]] void raise(const QString& text)
{
    throw db::EngineError(text);
}

// Whether a text column may hold dates: declared DATE/TIME, or an expression
// (no declared type) such as SYSDATE or TRUNC(...). Other text columns stay text.
bool mayHoldDates(sqlite3_stmt* st, int i)
{
    const char* decl = sqlite3_column_decltype(st, i);
    if (!decl)
        return true;
    // The test looks for a part of the type name, so DATETIME and TIMESTAMP pass as well as DATE.
    const QByteArray type = QByteArray(decl).toUpper();
    return type.contains("DATE") || type.contains("TIME");
}

// A field as execute() returns it; kind is row.kind(i), which the caller has.
QVariant columnValue(const RawRow& row, int i, RawRow::Kind kind)
{
    switch (kind) {
    case RawRow::Kind::Integer:
        return QVariant(qlonglong(row.integer(i)));
    case RawRow::Kind::Real: {
        const double d = row.real(i);
        // Whole reals come back as integers: 3.0 gives 3, while 2.5 stays real. The limit lies
        // just below 2^53 (about 9.007e15), up to which a double holds every whole number exactly.
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            return QVariant(qlonglong(d));
        return QVariant(d);
    }
    // If the text does not parse after all, the field falls through and is returned as plain text.
    case RawRow::Kind::Date:
        if (const auto dt = parseIsoText(row.bytes(i)))
            return QVariant(localDateTime(*dt));
        [[fallthrough]];
    case RawRow::Kind::Text:
        return QVariant(QString::fromUtf8(row.bytes(i)));
    case RawRow::Kind::Blob:
        return QVariant(row.bytes(i).toByteArray());
    case RawRow::Kind::Null:
        break;
    }
    return {};
}

// The rows of execute(): the last statement with rows wins, as a block's
// steps run one after the other.
class CollectingSink : public RowSink
{
  public:
    explicit CollectingSink(db::ResultSet& result) : result(result) {}
    void columns(const QStringList& names) override
    {
        result.columns = names;
        // Rows of an earlier statement would not fit the new column names.
        result.rows.clear();
        dates.reset(int(names.size()));
    }
    void row(const RawRow& raw) override
    {
        std::vector<QVariant> values;
        values.reserve(size_t(raw.size()));
        for (int i = 0; i < raw.size(); ++i) {
            // The kind is found once and passed on, since finding it may parse the text.
            const RawRow::Kind kind = raw.kind(i);
            values.push_back(
                kind == RawRow::Kind::Date
                    ? dates.value(i, raw.bytes(i), [&](QByteArrayView) { return columnValue(raw, i, kind); })
                    : columnValue(raw, i, kind));
        }
        result.rows.push_back(std::move(values));
    }

  private:
    // The caller's object, which must outlive the sink.
    db::ResultSet& result;
    RepeatedDates dates;
};

} // namespace

struct EmbeddedConnection::Private
{
    sqlite3* db = nullptr;
    // The registered SQL functions and the routine table hold this member's address. Private
    // therefore stays in one place on the heap, and only the pointer to it moves.
    SessionState session;
    ConnectionOptions options;
    std::unique_ptr<RoutineTable> routines;
    std::unique_ptr<Catalog> catalog;
    TranslationCache cache;
    std::unique_ptr<PreparedStatements> pool;
    std::unique_ptr<SessionTransaction> transaction;
    // Temp table name -> the upper-case columns it was last created with, so that materialise()
    // can tell whether the table can be used again.
    QHash<QString, QStringList> tempTableColumns;

    // The pooled statements go before the handle, because sqlite3_close_v2 keeps a connection
    // alive while a prepared statement is left.
    ~Private()
    {
        pool.reset();
        if (db)
            sqlite3_close_v2(db);
    }

    // Each statement of a translation gets the same list, with value N at position N. SQLite
    // counts up to the highest number used, so a statement whose only parameter is ?3 counts 3 and
    // is given the first three values. Surplus values are ignored.
    void bindAll(sqlite3_stmt* st, const std::vector<QVariant>& values)
    {
        const int count = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= count && i <= int(values.size()); ++i)
            if (bindValue(st, i, values[size_t(i - 1)]) != SQLITE_OK)
                raiseSqliteError(db);
    }

    SqliteStatement prepared(const QString& sql) { return SqliteStatement(db, *pool, sql.toUtf8()); }

    // Computes a routine's arguments by running argsSql as a query: the columns of its first row
    // are the arguments, converted like result fields, so whole reals arrive as integers and ISO
    // text as dates. Empty argsSql means no arguments; a query without a row is an error.
    QVariantList evaluate(const QString& argsSql, const std::vector<QVariant>& values)
    {
        QVariantList args;
        if (argsSql.isEmpty())
            return args;
        SqliteStatement st = prepared(argsSql);
        bindAll(st.handle(), values);
        if (!st.next())
            raiseSqliteError(db);
        std::vector<bool> dates;
        for (int i = 0; i < sqlite3_column_count(st.handle()); ++i)
            dates.push_back(mayHoldDates(st.handle(), i));
        const RawRow row = EmbeddedConnectionRows::make(st.handle(), dates);
        for (int i = 0; i < row.size(); ++i)
            args << columnValue(row, i, row.kind(i));
        return args;
    }

    void materialise(const TableFunctionUse& use, const std::vector<QVariant>& values)
    {
        const RoutineTable::Entry* entry = routines->find(use.routine);
        // A routine that exists but is no table function has no tableFn and is refused in the same
        // way.
        if (!entry || !entry->tableFn)
            raise(QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(use.routine));
        const QVariantList args = evaluate(use.argsSql, values);
        RoutineCall call{db, session, args, pool.get()};
        // The function finishes before the temp table is emptied or replaced, so it can still read
        // the old contents.
        const db::ResultSet rows = entry->tableFn(call);
        QStringList columns;
        for (const QString& c : rows.columns)
            columns << c.toUpper();
        // SQLite cannot create a table without columns.
        if (columns.isEmpty())
            raise(QStringLiteral("ORA-22905: table function %1 returned no columns").arg(use.routine));
        // The table is made anew only when the columns differ from last time. Otherwise emptying
        // it is enough and spares a schema change, after which SQLite would have to prepare cached
        // statements again.
        if (tempTableColumns.value(use.tempTable) != columns) {
            QStringList defs;
            // The columns get no declared type, so SQLite stores values as bound, and
            // mayHoldDates() lets their ISO text come back as dates.
            for (const QString& c : columns)
                defs << u'"' + QString(c).replace(u'"', QStringLiteral("\"\"")) + u'"';
            server::execute(
                db,
                QStringLiteral("DROP TABLE IF EXISTS temp.\"%1\"").arg(use.tempTable).toUtf8().constData());
            server::execute(db, QStringLiteral("CREATE TEMP TABLE \"%1\" (%2)")
                                    .arg(use.tempTable, defs.join(QStringLiteral(", ")))
                                    .toUtf8()
                                    .constData());
            tempTableColumns.insert(use.tempTable, columns);
        } else {
            server::execute(
                db, QStringLiteral("DELETE FROM temp.\"%1\"").arg(use.tempTable).toUtf8().constData());
        }
        QStringList marks;
        for (int i = 1; i <= columns.size(); ++i)
            marks << QStringLiteral("?%1").arg(i);
        SqliteStatement insert = prepared(QStringLiteral("INSERT INTO temp.\"%1\" VALUES (%2)")
                                              .arg(use.tempTable, marks.join(QStringLiteral(", "))));
        for (const auto& row : rows.rows) {
            // A row shorter than the column list is filled up with NULL; extra values are dropped.
            for (int i = 0; i < columns.size(); ++i)
                insert.bind(i + 1, i < int(row.size()) ? row[size_t(i)] : QVariant());
            insert.run();
        }
    }

    // Runs one statement; its rows, if it has any, go to sink when one is given.
    // Returns the rows it changed.
    qint64 runSql(const TranslatedStep& step, const std::vector<QVariant>& values, RowSink* sink)
    {
        // The temp tables must exist before the statement that names them is prepared.
        for (const TableFunctionUse& use : step.tableFunctions)
            materialise(use, values);
        SqliteStatement st = prepared(step.sql);
        bindAll(st.handle(), values);
        const bool deliver = step.returnsRows && sink;
        std::vector<bool> dates;
        if (deliver) {
            QStringList names;
            const int n = sqlite3_column_count(st.handle());
            for (int i = 0; i < n; ++i) {
                names << QString::fromUtf8(sqlite3_column_name(st.handle(), i));
                dates.push_back(mayHoldDates(st.handle(), i));
            }
            // The names go out before the first step, so a query that finds nothing still has its
            // columns.
            sink->columns(names);
        }
        const RawRow row = EmbeddedConnectionRows::make(st.handle(), dates);
        // The statement is stepped to its end even when nobody takes the rows, so that its work is
        // complete.
        while (st.next())
            if (deliver)
                sink->row(row);
        // A query leaves sqlite3_changes at the count of an earlier statement, so it reports 0
        // instead.
        return step.returnsRows ? 0 : sqlite3_changes(db);
    }

    // A statement of any kind in the session's transaction rules; the rows of
    // its last statement with rows go to sink (a block returns none).
    qint64 run(const QString& sql, const db::BoundParams& params, RowSink& sink)
    {
        // The translation is held for the whole run, as delivering and the steps point into it.
        const auto translation = cache.get(sql, *catalog);
        std::vector<QVariant> values;
        values.reserve(size_t(translation->parameters.size()));
        for (const QString& name : translation->parameters) {
            // Names are compared without the leading colon and without regard to case, so :Id fits
            // ID. If a name was given twice the last one wins, and parameters the statement does
            // not use are ignored.
            const db::BoundParam* found = nullptr;
            for (const db::BoundParam& p : params) {
                QString n = p.name;
                if (n.startsWith(u':'))
                    n.remove(0, 1);
                if (n.compare(name, Qt::CaseInsensitive) == 0)
                    found = &p;
            }
            // Raised before the transaction begins, so there is nothing to undo.
            if (!found)
                raise(QStringLiteral("ORA-01008: not all variables bound (:%1)").arg(name));
            values.push_back(found->value);
        }
        // Only the last query among the steps delivers. With two queries, the first still runs but
        // its rows are dropped.
        const TranslatedStep* delivering = nullptr;
        if (!translation->isBlock)
            for (const TranslatedStep& step : translation->steps)
                if (step.kind == TranslatedStep::Kind::Sql && step.returnsRows)
                    delivering = &step;

        transaction->begin();
        qint64 rowsAffected = 0;
        try {
            for (const TranslatedStep& step : translation->steps) {
                switch (step.kind) {
                case TranslatedStep::Kind::Sql:
                    // Only SQL steps add to the count; what a called routine changes is not
                    // included.
                    rowsAffected += runSql(step, values, &step == delivering ? &sink : nullptr);
                    break;
                case TranslatedStep::Kind::Call:
                    runCall(step, values);
                    break;
                case TranslatedStep::Kind::SetRole:
                    setRole(step);
                    break;
                case TranslatedStep::Kind::Commit:
                    transaction->commit();
                    break;
                case TranslatedStep::Kind::Rollback:
                    transaction->rollback();
                    break;
                case TranslatedStep::Kind::Savepoint:
                    transaction->savepoint(step.savepoint);
                    break;
                case TranslatedStep::Kind::RollbackTo:
                    transaction->rollbackTo(step.savepoint);
                    break;
                case TranslatedStep::Kind::Nothing:
                    break;
                }
            }
            // This stands inside the try, so an error raised while finishing also reaches fail().
            transaction->succeed();
        } catch (...) {
            transaction->fail();
            throw;
        }
        return rowsAffected;
    }

    void runCall(const TranslatedStep& step, const std::vector<QVariant>& values)
    {
        const RoutineTable::Entry* entry = routines->find(step.routine);
        // Table functions have no fn, so they cannot be called as procedures.
        if (!entry || !entry->fn)
            raise(QStringLiteral("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(step.routine));
        // The arguments are computed before the savepoint, so an error in them needs no rollback
        // here.
        const QVariantList args = evaluate(step.argsSql, values);
        // A failing procedure leaves nothing it wrote behind.
        server::execute(db, "SAVEPOINT routine_call");
        try {
            RoutineCall call{db, session, args, pool.get()};
            // The return value is dropped, so a function can be called like a procedure.
            entry->fn(call);
        } catch (...) {
            // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must
            // follow. The result is not looked at, and the routine's own error is the one passed
            // on.
            sqlite3_exec(db, "ROLLBACK TO routine_call; RELEASE routine_call", nullptr, nullptr, nullptr);
            throw;
        }
        server::execute(db, "RELEASE routine_call");
    }

    void setRole(const TranslatedStep& step)
    {
        // The passwords come first: if the check throws, no role of the step is enabled.
        checkRolePasswords(options.settings, step);
        // Roles are kept in upper case and once each, so setting clerk after CLERK adds nothing.
        // Roles enabled earlier stay enabled.
        for (const QString& role : step.roles)
            if (!session.enabledRoles.contains(role.toUpper()))
                session.enabledRoles << role.toUpper();
    }
};

EmbeddedConnection::EmbeddedConnection(std::unique_ptr<Private> p) : d(std::move(p)) {}

// Defined here because destroying the unique_ptr needs the complete Private.
EmbeddedConnection::~EmbeddedConnection() = default;

namespace {

// The connection's settings that hold before anything is read: a reader that
// meets another process's write waits for it instead of failing at once.
void configure(sqlite3* db)
{
    sqlite3_busy_timeout(db, EmbeddedConnection::kBusyTimeoutMs);
    // Extended codes stay off, so a comparison such as rc == SQLITE_BUSY in userVersion() also
    // covers the finer variants of that error.
    sqlite3_extended_result_codes(db, 0);
    // A double-quoted name is always an identifier, as in Oracle: an unknown
    // column must fail, not come back as the text of its name.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

sqlite3* openHandle(const QByteArray& file, int flags, const QString& what)
{
    sqlite3* db = nullptr;
    // NOMUTEX means SQLite does not guard the connection with a lock, so two threads must not use
    // it at the same time.
    if (sqlite3_open_v2(file.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It carries the message and
        // still has to be closed; a null one means there was no memory for it, and closing null
        // does nothing.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        raise(QStringLiteral("ORA-12154: cannot open %1: %2").arg(what, message));
    }
    configure(db);
    return db;
}

// A session on db, which the new connection owns from here on (also when this throws).
std::unique_ptr<EmbeddedConnection::Private> setUp(sqlite3* db, const DatabaseSchema* schema,
                                                   const ConnectionOptions& options)
{
    auto p = std::make_unique<EmbeddedConnection::Private>();
    // Set before anything that can fail, so that ~Private closes the handle when a later line
    // throws.
    p->db = db;
    p->options = options;
    p->session.user = options.user.trimmed().toUpper();
    p->session.clockOffsetDays = options.settings.clockOffsetDays;
    // Oracle's LIKE tells upper from lower case.
    server::execute(db, "PRAGMA case_sensitive_like = ON");
    // SQLite enforces foreign keys only on connections that ask for it.
    server::execute(db, "PRAGMA foreign_keys = ON");
    registerOracleFunctions(db, &p->session);
    // The order matters from here: the routine table takes the pool's address, and the catalogue
    // keeps a reference to the routine table.
    p->pool = std::make_unique<PreparedStatements>(db);
    p->transaction = std::make_unique<SessionTransaction>(db, options.autocommit);
    p->routines = std::make_unique<RoutineTable>(db, &p->session, p->pool.get());
    p->catalog = std::make_unique<Catalog>(db, *p->routines);
    registerSessionRoutines(*p->routines);
    // Without a schema, the session has just the Oracle functions and the session routines.
    if (schema) {
        schema->openSession(db);
        schema->registerRoutines(*p->routines);
    }
    return p;
}

// Reads what opening needs to know of the file, without writing to it.
int userVersion(sqlite3* db, const QString& path)
{
    sqlite3_stmt* st = nullptr;
    // -1 stands for not read.
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    // The code and the message are taken before sqlite3_finalize, which can change them.
    const int rc = sqlite3_errcode(db);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    if (version >= 0)
        return version;
    // SQLite opens a file without reading its contents, so a file of another format is noticed
    // only at this first read.
    if (rc == SQLITE_NOTADB)
        raise(QStringLiteral("ORA-01157: %1 is not a database file").arg(path));
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        raise(QStringLiteral(
                  "ORA-00054: resource busy: %1 stayed locked by another session's write for %2 seconds")
                  .arg(path)
                  .arg(EmbeddedConnection::kBusyTimeoutMs / 1000));
    raise(QStringLiteral("ORA-01157: cannot read %1: %2").arg(path, message));
}

} // namespace

std::unique_ptr<EmbeddedConnection>
EmbeddedConnection::open(const QString& path, const DatabaseSchema& schema, const ConnectionOptions& options)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        raise(QStringLiteral("ORA-12154: database file not found: %1").arg(path));
    // Without the CREATE flag, SQLite does not make a new file if this one vanishes after the
    // check above.
    sqlite3* db = openHandle(QFile::encodeName(path), SQLITE_OPEN_READWRITE, path);
    try {
        // Read-only checks first: nothing is written to a file we refuse.
        const int version = userVersion(db, path);
        // SQLite reports 0 for a file that was never given a version, an empty file included.
        if (version == 0)
            raise(QStringLiteral("ORA-01157: %1 holds no company database (create one with init-db)")
                      .arg(path));
        // A newer schema may look different; without our tables the file is
        // more likely another application's, which then says so.
        const bool ours = schema.recognises(db);
        if (version > schema.version() && ours)
            raise(QStringLiteral(
                      "ORA-00201: %1 has schema version %2, newer than version %3 this program supports")
                      .arg(path)
                      .arg(version)
                      .arg(schema.version()));
        // With version 3 supported, a file of version 5 gets ORA-00201 if its tables are
        // recognised and this error if not. Recognised files of versions 1 to 3 pass.
        if (version > schema.version())
            raise(QStringLiteral(
                      "ORA-01157: %1 is not a company database this program reads: its tables belong to "
                      "another "
                      "application or to a schema version (%2) newer than version %3 this program supports")
                      .arg(path)
                      .arg(version)
                      .arg(schema.version()));
        if (!ours)
            raise(QStringLiteral(
                      "ORA-01157: %1 is not a company database: its tables belong to another application")
                      .arg(path));
    } catch (...) {
        // Until setUp() takes the handle over, it has to be closed here.
        sqlite3_close_v2(db);
        throw;
    }
    // This stays outside the try: Private closes the handle if setUp() throws, and the handler
    // above would close it a second time.
    return std::unique_ptr<EmbeddedConnection>(new EmbeddedConnection(setUp(db, &schema, options)));
}

std::unique_ptr<EmbeddedConnection> EmbeddedConnection::openInMemory(const ConnectionOptions& options)
{
    sqlite3* db = openHandle(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             QStringLiteral("an in-memory database"));
    return std::unique_ptr<EmbeddedConnection>(new EmbeddedConnection(setUp(db, nullptr, options)));
}

std::unique_ptr<EmbeddedConnection> EmbeddedConnection::openInMemory(const DatabaseSchema& schema,
                                                                     const ConnectionOptions& options)
{
    sqlite3* db = openHandle(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             QStringLiteral("an in-memory database"));
    try {
        // The tables are created before setUp(), which opens the schema's session on them.
        schema.create(db);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return std::unique_ptr<EmbeddedConnection>(new EmbeddedConnection(setUp(db, &schema, options)));
}

db::ResultSet EmbeddedConnection::execute(const QString& sql, const db::BoundParams& params)
{
    db::ResultSet result;
    CollectingSink sink(result);
    // A statement that delivers no rows leaves columns and rows empty and sets only the count.
    result.rowsAffected = d->run(sql, params, sink);
    return result;
}

// The sink gets each row while the statement stands on it, so nothing is collected, but the sink
// must copy what it wants to keep. The count of changed rows is not returned.
void EmbeddedConnection::executeEach(const QString& sql, const db::BoundParams& params, RowSink& sink)
{
    d->run(sql, params, sink);
}

QString EmbeddedConnection::engineName() const
{
    return QStringLiteral("embedded Oracle-compatible (SQLite %1)")
        .arg(QString::fromLatin1(sqlite3_libversion()));
}

void EmbeddedConnection::commit()
{
    // Commits asked for by the program go through commitWork(); a COMMIT step in SQL goes through
    // run() and uses commit() instead.
    d->transaction->commitWork();
}

void EmbeddedConnection::rollback()
{
    d->transaction->rollbackWork();
}

SessionState& EmbeddedConnection::session()
{
    // The same object that the SQL functions and routines point to, so a change here reaches them
    // without further steps.
    return d->session;
}

void EmbeddedConnection::setClockOffset(double days)
{
    d->session.clockOffsetDays = days;
}

RoutineRegistry& EmbeddedConnection::routines()
{
    return *d->routines;
}

sqlite3* EmbeddedConnection::handle() const
{
    // The connection still owns the handle; the caller must not close it.
    return d->db;
}

QString EmbeddedConnection::translate(const QString& oracleSql)
{
    // Nothing is run, but the translation comes from the cache that run() uses. Calls, role
    // changes and transaction steps have no SQL text here, so a statement made only of those gives
    // an empty string.
    const auto t = d->cache.get(oracleSql, *d->catalog);
    QStringList parts;
    for (const TranslatedStep& s : t->steps)
        if (s.kind == TranslatedStep::Kind::Sql)
            parts << s.sql;
    return parts.join(QStringLiteral(";\n"));
}

const TranslationCache& EmbeddedConnection::translations() const
{
    return d->cache;
}

const TranslationCatalog& EmbeddedConnection::catalog() const
{
    return *d->catalog;
}

} // namespace server
