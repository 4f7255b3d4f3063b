#pragma once
// The embedded database engine: one SQLite file behind the Oracle-dialect front
// end. One EmbeddedConnection is one session (user, current company, roles,
// server clock, its transaction and its scratch tables: what one session
// writes there no other session reads).

#include <server/InstallationSettings.h>
#include <server/Routines.h>

#include <db/Connection.h>

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class DatabaseSchema;
class TranslationCache;
class TranslationCatalog;

struct ConnectionOptions
{
    QString user =
        QStringLiteral("DEMO"); // the database user of the session (the demo data knows DEMO and ORVIK)
    InstallationSettings settings = InstallationSettings::load();
    // Each statement is committed when it ends, as the host's connection runs
    // (the module never commits). Without autocommit the session's transaction
    // lasts until a COMMIT or ROLLBACK statement, commit() or rollback(), and
    // closing the connection rolls back what is still open.
    bool autocommit = true;
};

// A result row as the engine steps it, for callers that pass rows on (print,
// copy) without making a value of each field. Valid only inside RowSink::row.
class RawRow
{
  public:
    enum class Kind { Null, Integer, Real, Text, Date, Blob };

    int size() const;
    // Date: a text "YYYY-MM-DDTHH:MM:SS" in a column that may hold dates, the
    // same rule by which execute() returns a QDateTime.
    Kind kind(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // UTF-8 of Text and Date, the bytes of Blob.
    QByteArrayView bytes(int column) const;

  private:
    friend struct EmbeddedConnectionRows;
    RawRow(sqlite3_stmt* st, const std::vector<bool>& dates) : st_(st), dates_(dates) {}
    sqlite3_stmt* st_;
    const std::vector<bool>& dates_;
};

class RowSink
{
  public:
    virtual ~RowSink() = default;
    virtual void columns(const QStringList& names) = 0;
    virtual void row(const RawRow& row) = 0;
};

class EmbeddedConnection : public db::Connection
{
  public:
    // How long opening and each statement wait for another session's write
    // to end before giving up with ORA-00054.
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens an existing database of this schema (made by init-db) as a new
    // session. Refuses, leaving the file untouched, a missing file, a file that
    // is not a database, one of another application, one without a schema and
    // one of a newer schema version. Waits while another process writes.
    // Throws db::EngineError.
    static std::unique_ptr<EmbeddedConnection> open(const QString& path, const DatabaseSchema& schema,
                                                    const ConnectionOptions& options = {});
    // A fresh database in memory with no tables (tests create what they need).
    static std::unique_ptr<EmbeddedConnection> openInMemory(const ConnectionOptions& options = {});
    // A fresh database in memory holding the schema (no rows), as a session of it.
    static std::unique_ptr<EmbeddedConnection> openInMemory(const DatabaseSchema& schema,
                                                            const ConnectionOptions& options = {});

    ~EmbeddedConnection() override;

    db::ResultSet execute(const QString& sql, const db::BoundParams& params) override;
    // As execute(), handing the rows to sink one by one as they are stepped
    // instead of collecting them: the column names first, then each row. A
    // statement without rows (DML, a block) gives the sink nothing. The rows
    // already handed over stay handed over when a later row fails.
    void executeEach(const QString& sql, const db::BoundParams& params, RowSink& sink);
    QString engineName() const override;

    // For a session without autocommit: ends its open transaction. Throws
    // db::EngineError (ORA-14552 while a statement is still stepping).
    void commit();
    void rollback();

    SessionState& session();
    void setClockOffset(double days);
    RoutineRegistry& routines();
    sqlite3* handle() const;

    // The SQLite text of a statement, steps joined by ";\n" (for comparisons and benchmarks).
    QString translate(const QString& oracleSql);
    const TranslationCache& translations() const;
    // What the front end knows of this database (for translating without the cache).
    const TranslationCatalog& catalog() const;

    struct Private; // the session's SQLite handle, routines, caches

  private:
    explicit EmbeddedConnection(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace server
