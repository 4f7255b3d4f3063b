#pragma once
// The embedded database engine: one SQLite file behind the Oracle-dialect front
// end. One EmbeddedConnection is one session (user, current company, roles,
// server clock).

#include <server/InstallationSettings.h>
#include <server/Routines.h>

#include <db/Connection.h>

#include <QString>

#include <memory>

struct sqlite3;

namespace server {

class TranslationCache;
class TranslationCatalog;

struct ConnectionOptions
{
    QString user = QStringLiteral("DEMO"); // the database user of the session (the demo data knows DEMO and ORVIK)
    InstallationSettings settings = InstallationSettings::load();
    // Also register the schema's data routines (pkg_erro, PKG_ROMANEIO, ...).
    bool dataRoutines = true;
};

class EmbeddedConnection : public db::Connection
{
public:
    // Opens an existing database made by init-db. Refuses, leaving the file
    // untouched, a missing file, a file that is not a database, one without our
    // schema and one of a newer schema version. Throws db::EngineError.
    static std::unique_ptr<EmbeddedConnection> open(const QString& path, const ConnectionOptions& options = {});
    // A fresh database in memory with no tables (tests create what they need).
    static std::unique_ptr<EmbeddedConnection> openInMemory(const ConnectionOptions& options = {});

    ~EmbeddedConnection() override;

    db::ResultSet execute(const QString& sql, const db::BoundParams& params) override;
    QString engineName() const override;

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
