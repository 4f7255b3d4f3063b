/*
 * Wraps an SQLite prepared statement so that its life follows a C++ scope and failures become
 * engine errors. A statement is prepared, or taken from a cache, on construction; values are bound
 * from position 1, next() advances to a row, and columns are read from index 0 while that row is
 * current. To use it again, run() or reset() clears everything, while step() keeps the bound
 * values.
 */
#include "SqliteStatement.h"

#include <server/PreparedStatements.h>
#include <server/Routines.h>

#include <QDate>
#include <QDateTime>

namespace server::schema {

// Always throws. SQLite keeps only the latest error per connection, so call this before anything
// else uses the connection.
void raiseSqliteError(sqlite3* db, const QString& context)
{
    throw db::EngineError(QStringLiteral("ORA-20100: %1: %2")
                              .arg(context, QString::fromUtf8(sqlite3_errmsg(db))));
}

// Accepts several statements separated by semicolons and stops at the first failure; those before
// it keep their effect unless a surrounding transaction is rolled back.
void execute(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "unknown error");
        // SQLite allocated the message, so it is freed here, after the copy and before the throw.
        sqlite3_free(message);
        throw db::EngineError(QStringLiteral("ORA-20100: %1").arg(text));
    }
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : SqliteStatement(db, nullptr, sql) {}

SqliteStatement::SqliteStatement(const RoutineCall& call, const char* sql) : SqliteStatement(call.db, call.statements, sql)
{
}

SqliteStatement::SqliteStatement(sqlite3* db, PreparedStatements* cache, const char* sql)
    : db_(db), cache_(cache), sql_(sql)
{
    if (cache_) {
        stmt_ = cache_->take(sql_);
    } else if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    // Also catches SQL text that holds only blanks or comments, for which prepare reports success
    // but yields no statement.
    if (!stmt_)
        raiseSqliteError(db_, QStringLiteral("prepare"));
}

SqliteStatement::~SqliteStatement()
{
    // Goes back under the same text it was taken with; only statements prepared here are finalized
    // here.
    if (cache_)
        cache_->give(sql_, stmt_);
    else
        sqlite3_finalize(stmt_);
}

// The variant's type picks the SQLite storage type, so a number held as a string is bound as text.
// Returns the statement so that calls can be chained.
SqliteStatement& SqliteStatement::bind(int position, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
            break;
        case QMetaType::QDate: {
            // A plain date is stored with midnight, as "2024-03-05T00:00:00", giving it the same
            // shape as date-times.
            const QByteArray utf8 = isoDate(value.toDate()).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the buffer
            // dies at the end of this case.
            rc = sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray utf8 = isoDateTime(value.toDateTime()).toUtf8();
            rc = sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt_, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        raiseSqliteError(db_, QStringLiteral("bind"));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int position)
{
    if (sqlite3_bind_null(stmt_, position) != SQLITE_OK)
        raiseSqliteError(db_, QStringLiteral("bind"));
    return *this;
}

// True while a row is ready, false at the end. An error carries the first 60 characters of the SQL
// to show which statement failed.
bool SqliteStatement::next()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    raiseSqliteError(db_, QString::fromUtf8(sql_).simplified().left(60));
}

// For writes in a loop: rows are discarded and the bindings cleared, so every parameter must be
// bound again before the next run.
void SqliteStatement::run()
{
    while (next()) {
    }
    reset();
}

// Keeps the bindings, so a caller repeating the statement needs to rebind only what changed.
void SqliteStatement::step()
{
    while (next()) {
    }
    sqlite3_reset(stmt_);
}

void SqliteStatement::reset()
{
    sqlite3_reset(stmt_);
    // sqlite3_reset() alone keeps the old values; once cleared, an unbound parameter counts as
    // NULL.
    sqlite3_clear_bindings(stmt_);
}

// Ask before reading the column in another type, since SQLite leaves the reported type undefined
// after a conversion.
bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// NULL reads as 0, which loadDemands() relies on for its optional joins; use isNull() where the
// difference matters.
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
    // The text is fetched before its byte count, because the fetch may convert the value and
    // change its length.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column)) : QString();
}

QVariant SqliteStatement::value(int column) const
{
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
    // Text stays text, dates included; dateValue() can turn those into date-times.
    default:
        return QVariant(text(column));
    }
}

// Fixed width and without milliseconds or zone, so stored values sort in time order as text.
QString isoDateTime(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString isoDate(const QDate& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00");
}

} // namespace server::schema
