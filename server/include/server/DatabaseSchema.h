#pragma once
// What the engine is told about the database files it opens. The engine knows
// no table or routine of the company's: the schema library describes itself
// through this interface (server::companySchema() in <server/Schema.h>), and
// whoever opens a connection hands that description over.

#include <server/Routines.h>

#include <vector>

struct sqlite3;

namespace server {

class DatabaseSchema
{
  public:
    virtual ~DatabaseSchema() = default;

    // The newest schema version (PRAGMA user_version) this program reads;
    // files of versions 1 to this one open.
    virtual int version() const = 0;
    // Whether an opened file holds this schema rather than tables of some other
    // application. Only reads.
    virtual bool recognises(sqlite3* db) const = 0;
    // Creates the schema on an empty database (a new file, a database in memory).
    virtual void create(sqlite3* db) const = 0;
    // Prepares a new connection as a session of its own: the session's scratch
    // tables (TEMP tables that shadow the file's names), which no other
    // connection sees.
    virtual void openSession(sqlite3* db) const = 0;
    // The schema's own server routines.
    virtual void registerRoutines(RoutineRegistry& registry) const = 0;

    // The definitions create() runs, as SQL texts in order (tables, indexes,
    // views, reference rows), and those openSession() runs: a server back end
    // writes them in its own dialect (PostgresConnection).
    virtual std::vector<const char*> definitions() const { return {}; }
    virtual const char* sessionDefinitions() const { return nullptr; }
};

} // namespace server
