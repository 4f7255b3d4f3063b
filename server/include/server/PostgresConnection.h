#pragma once
// A session on a company database on a PostgreSQL server, through libpq.
//
// The same Oracle statements as on the embedded file: the front end translates
// them (PostgreSQL dialect), bound texts that are empty go as NULL, and rows
// come back in the value kinds the embedded connection gives (whole numbers as
// qlonglong, others as double, dates as QDateTime, texts as QString, pictures
// as QByteArray). Server errors are raised as db::EngineError with Oracle's
// texts ("ORA-01476: divisor is equal to zero").
//
// The connection is named by a libpq URI: "postgresql://user@host/db" or, for
// a Unix socket, "postgresql://user@/db?host=/run/postgresql".

#include <db/Connection.h>

#include <server/DatabaseSchema.h>
#include <server/InstallationSettings.h>

#include <memory>

struct sqlite3;

namespace server {

struct PostgresOptions
{
    QString user = QStringLiteral("DEMO"); // the session's user as USER gives it
    InstallationSettings settings = InstallationSettings::load();
    // Each execute() is committed when it ends; without autocommit the
    // transaction lasts until COMMIT or ROLLBACK, and closing rolls it back.
    bool autocommit = true;
    // The company schema the database holds (server::companySchema()): its
    // tables are checked and the session's scratch tables made at open. Null:
    // a database without it (the engine's own tests).
    const DatabaseSchema* schema = nullptr;
    // Refuse (ORA-00942), before anything is written to it, a database that
    // does not hold the schema: the server's functions are deployed only into
    // a company database (init-db leaves this off to create one).
    bool requireSchema = false;
};

class PostgresConnection : public db::Connection
{
  public:
    // Connects and makes sure the server's Oracle functions are deployed (at
    // their newest version). Throws db::EngineError naming the database (never
    // the password) when the server cannot be reached or refuses the login.
    static std::unique_ptr<PostgresConnection> open(const QString& uri, const PostgresOptions& options = {});
    ~PostgresConnection() override;

    db::ResultSet execute(const QString& sql, const db::BoundParams& params) override;
    // Runs the server's own SQL as it is, untranslated (scripts of the schema).
    void runScript(const QString& sql);

    // Whether the database holds the company schema (options.schema).
    bool hasSchema() const;
    // Creates the schema's tables, indexes, views and reference rows in one
    // transaction, from the same definitions as the embedded file's, and the
    // session's scratch tables. Refuses (ORA-00955) a database that already
    // holds them unless force, which drops them first.
    // rows, when given, is an embedded database of the same schema whose rows
    // are copied in the same transaction (the demo data, written by the one
    // generator into a file in memory).
    void createSchema(bool force, sqlite3* rows = nullptr);
    // Makes the session's work so far permanent (without autocommit).
    void commit();
    QString engineName() const override;
    // A read-only repeatable-read transaction, when the session has none of
    // its own open: one snapshot for every statement until the end, in which
    // the server's routines keep what they work out.
    void beginReadSnapshot() override;
    void endReadSnapshot() override;
    // Inside a read snapshot of its own, queries are sent ahead (see
    // db::Connection::readAhead); elsewhere this does nothing.
    void readAhead(const QString& sql, const db::BoundParams& params) override;
    // How many execute() calls of this session were answered from queries
    // read ahead (for the benchmark and the tests).
    qint64 answersReadAhead() const;

    // Whether text names a server database rather than a file.
    static bool isUri(const QString& text);
    // The URI without its password, for messages.
    static QString displayName(const QString& uri);

  private:
    PostgresConnection();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace server
