#pragma once
// The one place that decides what a command's PATH names and opens it: a
// company database file (the embedded engine) or, for a libpq URI
// ("postgresql://user@host/db", "postgresql://user@/db?host=/dir"), a company
// database on a PostgreSQL server. Either is refused, with a message naming
// the database (never a password) and nothing written, when it cannot be
// reached, holds no company schema or one of a newer version.

#include <server/EmbeddedConnection.h>
#include <server/PostgresConnection.h>

#include <db/Connection.h>

#include <QString>

#include <memory>

namespace host {

struct CompanyDatabaseOptions
{
    QString user;           // empty: the engine's default user (DEMO)
    bool autocommit = true; // as ConnectionOptions / PostgresOptions
};

class CompanyDatabase
{
  public:
    // Opens PATH or URI as a new session; throws db::EngineError.
    static CompanyDatabase open(const QString& pathOrUri, const CompanyDatabaseOptions& options = {});

    db::Connection& connection() const { return *connection_; }
    // The embedded engine's session, or null on a server.
    server::EmbeddedConnection* embedded() const { return embedded_; }
    // The session's user, as USER gives it.
    const QString& user() const { return user_; }
    // The database for messages and titles: the file's name, or the
    // database's name on the server.
    const QString& shortName() const { return shortName_; }
    // The database in full for messages: the file's path, or the URI without
    // its password.
    const QString& displayName() const { return displayName_; }
    // Makes the session's work so far permanent (without autocommit).
    void commit();

  private:
    std::unique_ptr<db::Connection> connection_;
    server::EmbeddedConnection* embedded_ = nullptr;
    server::PostgresConnection* server_ = nullptr;
    QString user_;
    QString shortName_;
    QString displayName_;
};

} // namespace host
