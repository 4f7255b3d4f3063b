/*
 * Takes SQL text and named values through SQLite's C API and hands back a db::ResultSet. The
 * constructor opens the database and registers the error function; execute() then prepares the
 * statement, fills its parameters through bind(), steps it and reads each cell with column(). A
 * failure while preparing or stepping leaves as db::EngineError with SQLite's own message. Every
 * call uses the one handle db_, so tables last from call to call until the object is destroyed.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

#include <memory>

namespace {

// The error set here makes the step that evaluates the call fail, and execute() throws its text.
// Arguments -20001 and 'x' give "ORA-20001: x": the hyphen is the number's own sign.
void raiseApplicationError(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QString text =
        QStringLiteral("ORA%1: %2")
            .arg(sqlite3_value_int(argv[0]))
            .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1]))));
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), static_cast<int>(utf8.size()));
}

void bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    // Tested before the type, because a null variant of type Int would convert to 0 below.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QDateTime: {
        const QByteArray iso = value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; iso is gone before the statement is
        // stepped.
        sqlite3_bind_text(stmt, index, iso.constData(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant column(sqlite3_stmt* stmt, int c)
{
    switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, c));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                   sqlite3_column_bytes(stmt, c)));
    default: {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                               sqlite3_column_bytes(stmt, c));
        // The declared type is null for an expression, so max(d) over a DATE column d comes back
        // as text, not QDateTime.
        const char* declared = sqlite3_column_decltype(stmt, c);
        if (declared && QByteArray(declared).toUpper() == "DATE")
            return QVariant(QDateTime::fromString(text, Qt::ISODate));
        return QVariant(text);
    }
    }
}

} // namespace

SqliteConnection::SqliteConnection()
{
    sqlite3_open(":memory:", &db_);
    sqlite3_create_function(db_, "raise_application_error", 2, SQLITE_UTF8, nullptr, raiseApplicationError,
                            nullptr, nullptr);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(db_);
}

db::ResultSet SqliteConnection::execute(const QString& sql, const db::BoundParams& params)
{
    lastSql = sql;
    lastParams = params;
    ++executions;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &raw, nullptr) != SQLITE_OK)
        throw db::EngineError(QString::fromUtf8(sqlite3_errmsg(db_)));
    // From here the statement is finalized on return and on a throw alike.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    for (int i = 1; i <= sqlite3_bind_parameter_count(raw); ++i) {
        // Drops the prefix character: ":id" is looked up as "id". A parameter no entry matches
        // stays NULL; if two match, the later is bound last and wins.
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(raw, i)).mid(1);
        for (const auto& p : params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                bind(raw, i, p.value);
    }
    db::ResultSet result;
    const int columns = sqlite3_column_count(raw);
    for (int c = 0; c < columns; ++c)
        result.columns << QString::fromUtf8(sqlite3_column_name(raw, c));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        for (int c = 0; c < columns; ++c)
            row.push_back(column(raw, c));
        result.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw db::EngineError(QString::fromUtf8(sqlite3_errmsg(db_)));
    // sqlite3_changes() keeps its earlier count over a SELECT, so it is read only when there are
    // no result columns.
    if (columns == 0)
        result.rowsAffected = sqlite3_changes(db_);
    return result;
}
