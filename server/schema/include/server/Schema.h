#pragma once
// The company database's schema, its demo data and the server routines that
// work mostly on data (as opposed to session routines such as GET_EMPRESA).
//
// Tables live in one SQLite file under quoted names "SCHEMA.TABLE" (upper case),
// e.g. "ORVIK_FIS.EMPRESA". Dates are ISO text YYYY-MM-DDTHH:MM:SS in columns
// declared DATE; pictures are BLOBs holding Windows BMP files. The session's
// scratch tables (IN-lists, hand-over rows, shipping allocation) are not in
// the file: each connection has its own.

#include <server/DatabaseSchema.h>
#include <server/Routines.h>

#include <QDate>

#include <functional>
#include <vector>

struct sqlite3;

namespace server {

// The company database as the engine opens it: its version, how a file of it
// is recognised, its session tables and its routines. Hand it to
// EmbeddedConnection::open and openInMemory.
const DatabaseSchema& companySchema();

// Version written to PRAGMA user_version by createSchema().
int schemaVersion();

// Creates every table, index and view on an empty database and sets
// PRAGMA user_version. Throws db::EngineError when a statement fails
// (for example on a database that already holds the schema).
void createSchema(sqlite3* db);

// The SQL texts createSchema() runs, in order, and those of createSessionTables().
std::vector<const char*> schemaDefinitions();
const char* sessionTableDefinitions();

// Creates the session's scratch tables on a connection (TEMP tables, seen by
// that connection only); does nothing when they exist.
void createSessionTables(sqlite3* db);

// Told now and then while the demo data is written: the part being written
// ("master data", "stock", "manifests", "invoices") and the rows written so far.
using DemoProgress = std::function<void(const QString& part, qint64 rows)>;

// The largest scale the demo generator writes (some 5,000 manifests a day
// and millions of lots at the top).
constexpr int kLargestDemoScale = 1000;

// Fills a database created by createSchema() with the demo company data.
// Everything is deterministic for a given scale (1 to kLargestDemoScale) except the dates,
// which are relative to `today` (manifests of the last days and of today).
// Runs in one transaction; throws db::EngineError and leaves the database
// untouched on failure.
void generateDemo(sqlite3* db, int scale, const QDate& today, const DemoProgress& progress = {});
// Same, relative to the current local date.
void generateDemo(sqlite3* db, int scale);

// Registers the data routines (error messages, accounting inconsistencies,
// manifest helpers, customer checks, shipping allocation, the boxes-shipped
// table function) under their fully qualified upper-case names.
void registerDataRoutines(RoutineRegistry& registry);

} // namespace server
