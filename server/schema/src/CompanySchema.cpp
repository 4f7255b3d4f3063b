// The company schema as the engine sees it: the one place where the engine and
// the schema's tables and routines are put together.

#include <server/Schema.h>
#include <server/SqliteStatement.h>

namespace server {
namespace {

class CompanySchema final : public DatabaseSchema
{
  public:
    int version() const override { return schemaVersion(); }

    bool recognises(sqlite3* db) const override
    {
        // Every version keeps its number in ORVIK.VERSAO_ESQUEMA.
        SqliteStatement marker(
            db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'ORVIK.VERSAO_ESQUEMA'");
        return marker.next();
    }

    void create(sqlite3* db) const override { createSchema(db); }

    void openSession(sqlite3* db) const override { createSessionTables(db); }

    void registerRoutines(RoutineRegistry& registry) const override { registerDataRoutines(registry); }

    std::vector<const char*> definitions() const override { return schemaDefinitions(); }
    const char* sessionDefinitions() const override { return sessionTableDefinitions(); }
};

} // namespace

const DatabaseSchema& companySchema()
{
    static const CompanySchema schema;
    return schema;
}

} // namespace server
