#pragma once
// SQLite as the engine and the schema's code use it: one prepared statement
// with the server's binding rules, and one error path that raises the server's
// Oracle-style texts (db::EngineError).

#include <db/Connection.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace server {

struct RoutineCall;
class PreparedStatements;

// The server's error for the last failed call on db ("ORA-00001: unique
// constraint violated (...)", "ORA-00942: ...", texts of our own functions as
// they are).
[[noreturn]] void raiseSqliteError(sqlite3* db);

// Runs statements without rows (DDL, pragmas, several separated by ";");
// raises the server's error on failure.
void execute(sqlite3* db, const char* sql);

// Binds one value as the server stores it: NULL for a null value and for the
// empty text (Oracle has no empty string); whole numbers as integers, as
// Oracle's NUMBER shows them; dates as ISO text (<server/IsoDates.h>); bytes
// as a BLOB; anything else as text. Returns SQLite's result code.
int bindValue(sqlite3_stmt* statement, int position, const QVariant& value);

class SqliteStatement
{
  public:
    SqliteStatement(sqlite3* db, const char* sql);
    SqliteStatement(sqlite3* db, const QByteArray& sql);
    // Taken from and handed back to a connection's statement cache, so a text
    // that runs again (a routine run once per row) is parsed once.
    SqliteStatement(sqlite3* db, PreparedStatements& cache, const QByteArray& sql);
    // On a routine's connection, through its statement cache when it has one.
    SqliteStatement(const RoutineCall& call, const char* sql);
    // Through cache when there is one.
    SqliteStatement(sqlite3* db, PreparedStatements* cache, const QByteArray& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Positions are 1-based; values follow bindValue().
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

    sqlite3_stmt* handle() const { return stmt_; }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    PreparedStatements* cache_ = nullptr;
    QByteArray sql_;
};

} // namespace server
