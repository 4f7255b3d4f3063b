#pragma once
// A small engine for the data layer's tests: plain SQLite SQL on an in-memory
// database. Columns declared DATE come back as QDateTime; the function
// raise_application_error(code, text) fails with "ORA-<code>: <text>".

#include "db/Connection.h"

struct sqlite3;

class SqliteConnection : public db::Connection
{
  public:
    SqliteConnection();
    ~SqliteConnection() override;

    db::ResultSet execute(const QString& sql, const db::BoundParams& params) override;
    QString engineName() const override { return QStringLiteral("SQLite test engine"); }

    // What the last execute() received, for tests that check what was sent.
    QString lastSql;
    db::BoundParams lastParams;
    int executions = 0;

  private:
    sqlite3* db_ = nullptr;
};
