/*
 * Runs SQL on SQLite and carries values between QVariant and SQLite's own types. The public
 * constructors all delegate to one that takes a compiled statement from a cache or prepares it,
 * and the destructor hands it back the same way. A caller binds values, calls next() for each row
 * and reads the columns before stepping again, or uses run() or step() when the rows don't matter.
 * Failures while preparing, binding or stepping are thrown as db::EngineError with Oracle wording.
 */
#include <server/SqliteStatement.h>

#include <server/IsoDates.h>
#include <server/PreparedStatements.h>
#include <server/Routines.h>

#include "SqliteErrors.h"

#include <cmath>
#include <limits>

namespace server {

void raiseSqliteError(sqlite3* db)
{
    // sqlite3_errmsg describes the latest call on the connection, so raise the error before making
    // another call on db.
    throw db::EngineError(oracleErrorText(db));
}

void execute(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The text is copied into a QString before the message is freed. SQLite may leave the
        // message null, in which case the connection's own text is used.
        const QString text = oracleErrorText(QString::fromUtf8(message ? message : sqlite3_errmsg(db)));
        sqlite3_free(message);
        throw db::EngineError(text);
    }
}

namespace {

int bindUtf8(sqlite3_stmt* st, int position, const QByteArray& utf8)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. Callers pass temporaries that are gone
    // before the statement is stepped.
    return sqlite3_bind_text(st, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

int bindValue(sqlite3_stmt* st, int position, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, position);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int64(st, position, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(st, position, v.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // SQLite integers are signed 64-bit. Values above 9223372036854775807 are bound as
        // doubles, which loses low digits but keeps them positive.
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            return sqlite3_bind_double(st, position, double(u));
        return sqlite3_bind_int64(st, position, qint64(u));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Numbers arrive as floating point; whole ones are stored as integers, as Oracle's NUMBER shows them.
        const double d = v.toDouble();
        // 3.0 is bound as integer 3 and 3.5 as a double. The 9e15 limit lies just under 2^53, up
        // to which a double holds each whole number exactly; infinities fail it and stay doubles.
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            return sqlite3_bind_int64(st, position, sqlite3_int64(d));
        return sqlite3_bind_double(st, position, d);
    }
    case QMetaType::QDateTime:
        return bindUtf8(st, position, toIsoText(v.toDateTime()).toUtf8());
    case QMetaType::QDate:
        return bindUtf8(st, position, toIsoText(v.toDate()).toUtf8());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, position, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString s = v.toString();
        if (s.isEmpty()) // Oracle: the empty string is NULL
            return sqlite3_bind_null(st, position);
        return bindUtf8(st, position, s.toUtf8());
    }
    }
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : SqliteStatement(db, nullptr, QByteArray(sql))
{
}

SqliteStatement::SqliteStatement(sqlite3* db, const QByteArray& sql) : SqliteStatement(db, nullptr, sql) {}

SqliteStatement::SqliteStatement(sqlite3* db, PreparedStatements& cache, const QByteArray& sql)
    : SqliteStatement(db, &cache, sql)
{
}

SqliteStatement::SqliteStatement(const RoutineCall& call, const char* sql)
    : SqliteStatement(call.db, call.statements, QByteArray(sql))
{
}

SqliteStatement::SqliteStatement(sqlite3* db, PreparedStatements* cache, const QByteArray& sql)
    : db_(db), cache_(cache), sql_(sql)
{
    if (cache_) {
        // A null result from the cache is treated like a failed prepare and raises the
        // connection's error below.
        stmt_ = cache_->take(sql_);
    } else if (sqlite3_prepare_v2(db_, sql_.constData(), int(sql_.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    // Throwing here means the destructor doesn't run, so a null statement is never given to the
    // cache.
    if (!stmt_)
        raiseSqliteError(db_);
}

SqliteStatement::~SqliteStatement()
{
    // The cache gets the statement back under the same SQL text it was taken with.
    if (cache_)
        cache_->give(sql_, stmt_);
    else
        sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::bind(int position, const QVariant& value)
{
    if (bindValue(stmt_, position, value) != SQLITE_OK)
        raiseSqliteError(db_);
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int position)
{
    if (sqlite3_bind_null(stmt_, position) != SQLITE_OK)
        raiseSqliteError(db_);
    return *this;
}

bool SqliteStatement::next()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    raiseSqliteError(db_);
}

void SqliteStatement::run()
{
    // Rows are discarded; stepping to the end makes the statement take full effect.
    while (next()) {
    }
    reset();
}

void SqliteStatement::step()
{
    while (next()) {
    }
    // Unlike run(), this keeps the bindings, so a caller that repeats the statement need only
    // rebind the values that change.
    sqlite3_reset(stmt_);
}

void SqliteStatement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

qlonglong SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QString SqliteStatement::text(int column) const
{
    // The text must be fetched before its byte count, because sqlite3_column_text may convert the
    // value and so change its length. The QString is a copy and outlives the next step.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column)) : QString();
}

QVariant SqliteStatement::value(int column) const
{
    // The type comes from the stored value, not from the column's declaration, so one column can
    // yield different QVariant types from row to row.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                                   sqlite3_column_bytes(stmt_, column)));
    default:
        return QVariant(text(column));
    }
}

} // namespace server
