#pragma once
// A prepared SQLite statement with QVariant binding, for the schema's own code.
// Failures raise db::EngineError with an Oracle-style text.

#include <db/Connection.h>

#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace server {
struct RoutineCall;
class PreparedStatements;
} // namespace server

namespace server::schema {

// Raises db::EngineError("ORA-20100: <context>: <sqlite message>").
[[noreturn]] void raiseSqliteError(sqlite3* db, const QString& context);

// Runs statements without results (DDL, pragmas); raises on failure.
void execute(sqlite3* db, const char* sql);

class SqliteStatement
{
public:
    SqliteStatement(sqlite3* db, const char* sql);
    // On a routine's connection: taken from and handed back to its statement
    // cache when it has one, so a routine run once per row parses its text once.
    SqliteStatement(const RoutineCall& call, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Positions are 1-based. Dates (QDate/QDateTime) go in as ISO text
    // YYYY-MM-DDTHH:MM:SS; a null QVariant binds NULL.
    SqliteStatement& bind(int position, const QVariant& value);
    SqliteStatement& bindNull(int position);

    // Steps once: true while a row is available.
    bool next();
    // Runs a statement that returns no row, then resets it for the next bindings.
    void run();
    // Runs a statement that returns no row and resets it, keeping its bindings.
    void step();
    void reset();

    bool isNull(int column) const;
    qlonglong integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // Integer or real as stored; null stays null.
    QVariant value(int column) const;

private:
    SqliteStatement(sqlite3* db, PreparedStatements* cache, const char* sql);

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    PreparedStatements* cache_ = nullptr;
    QByteArray sql_;
};

// ISO text as the schema stores dates.
QString isoDateTime(const QDateTime& value);
QString isoDate(const QDate& value);

} // namespace server::schema
