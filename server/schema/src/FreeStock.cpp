/*
 * Keeps, for each database connection, the free lots of a product grouped by dates and SIF, so
 * that repeated questions need no new query. Temporary triggers on the lot table write a new stamp
 * at each row change, and refresh() compares that stamp and two SQLite counters with the last ones
 * seen, dropping all groups on a difference. groups() itself checks nothing, so refresh() has to
 * run first whenever the data may have changed. The cache belongs to the connection: SQLite
 * destroys it together with the stamp function.
 */
#include "FreeStock.h"

#include <server/SqliteStatement.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

namespace server::schema {

namespace {

constexpr const char* kStampFunction = "quintara_free_stock_stamp";

// Stamps are unique in the process, so one that went back with a rollback is never seen again.
std::atomic<qlonglong> lastStamp{0};

void nextStamp(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int64(context, ++lastStamp);
}

// Never destroyed: a connection may close in a static object's destructor.
std::mutex& registryMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::map<sqlite3*, FreeStock*>& registry()
{
    static auto* caches = new std::map<sqlite3*, FreeStock*>;
    return *caches;
}

// The script can run again over a partly missing setup. Replacing the stamp row each time matters,
// because changes made while a trigger was missing left no trace and older groups must not match
// again.
constexpr const char* kInstall = R"(
    CREATE TEMP TABLE IF NOT EXISTS "quintara_free_stock_stamp" (STAMP INTEGER);
    DELETE FROM temp."quintara_free_stock_stamp";
    INSERT INTO temp."quintara_free_stock_stamp" VALUES (quintara_free_stock_stamp());
    CREATE TEMP TRIGGER IF NOT EXISTS "quintara_free_stock_insert" AFTER INSERT ON main."ORVIK_PCP.LOTE_ENTRADA"
    BEGIN UPDATE "quintara_free_stock_stamp" SET STAMP = quintara_free_stock_stamp(); END;
    CREATE TEMP TRIGGER IF NOT EXISTS "quintara_free_stock_update" AFTER UPDATE ON main."ORVIK_PCP.LOTE_ENTRADA"
    BEGIN UPDATE "quintara_free_stock_stamp" SET STAMP = quintara_free_stock_stamp(); END;
    CREATE TEMP TRIGGER IF NOT EXISTS "quintara_free_stock_delete" AFTER DELETE ON main."ORVIK_PCP.LOTE_ENTRADA"
    BEGIN UPDATE "quintara_free_stock_stamp" SET STAMP = quintara_free_stock_stamp(); END;
)";

// The stamp, or -1 while the table or any of its three triggers is missing
// (never made, or gone with a rolled-back transaction).
constexpr const char* kVersion = R"(
    SELECT CASE WHEN (SELECT COUNT(*) FROM temp.sqlite_master
                       WHERE type = 'trigger' AND name LIKE 'quintara_free_stock_%') = 3
                THEN (SELECT STAMP FROM temp."quintara_free_stock_stamp") ELSE -1 END,
           (SELECT data_version FROM pragma_data_version),
           (SELECT schema_version FROM pragma_schema_version))";

} // namespace

// A lot is free while it has neither an order item nor an exit date. groups() reads the columns by
// position, so their order must match there.
const char* FreeStock::freeStockStatement()
{
    return R"(
        SELECT DATA_PRODUCAO, DATA_VALIDADE, COALESCE(CODIGO_SIF, 0), COUNT(*), COALESCE(SUM(PESO), 0),
               MIN(ID_LOTE_ENTRADA)
          FROM "ORVIK_PCP.LOTE_ENTRADA"
         WHERE CODIGO_EMPRESA = ? AND SEQUENCIAL_PRODUTO = ?
           AND ID_ITEM_PEDIDO_LOTE IS NULL AND DATA_MOVIMENTACAO_SAIDA IS NULL
         GROUP BY DATA_PRODUCAO, DATA_VALIDADE, COALESCE(CODIGO_SIF, 0))";
}

FreeStock::FreeStock(sqlite3* db) : db_(db) {}

FreeStock::~FreeStock() = default;

FreeStock& FreeStock::of(sqlite3* db)
{
    {
        // The lock ends with this block, before the function is registered: SQLite may call
        // destroy() during that call, and it takes the same mutex.
        std::lock_guard lock(registryMutex());
        const auto found = registry().find(db);
        if (found != registry().end())
            return *found->second;
    }
    auto* cache = new FreeStock(db);
    // The function's destructor runs when the connection closes (or here, if
    // SQLite refuses the function): the cache goes with it.
    if (sqlite3_create_function_v2(db, kStampFunction, 0, SQLITE_UTF8, cache, nextStamp, nullptr, nullptr,
                                   destroy) != SQLITE_OK)
        raiseSqliteError(db);
    std::lock_guard lock(registryMutex());
    registry()[db] = cache;
    return *cache;
}

void FreeStock::destroy(void* cache)
{
    auto* stock = static_cast<FreeStock*>(cache);
    {
        std::lock_guard lock(registryMutex());
        const auto found = registry().find(stock->db_);
        // The entry is erased only if it still points to this cache; after a refused registration
        // there may be none.
        if (found != registry().end() && found->second == stock)
            registry().erase(found);
    }
    delete stock;
}

void FreeStock::install()
{
    execute(db_, kInstall);
}

// A missing stamp table makes the first read throw, while missing triggers give -1. Both lead to
// install() and a second read, whose errors go to the caller.
FreeStock::Version FreeStock::currentVersion(PreparedStatements* statements)
{
    const auto read = [this, statements] {
        SqliteStatement query(db_, statements, kVersion);
        query.next();
        return Version{query.integer(0), query.integer(1), query.integer(2)};
    };
    std::optional<Version> version;
    try {
        version = read();
    } catch (const db::EngineError&) {
        // The stamp table is not there (yet, or no more).
    }
    if (!version || version->stamp < 0) {
        install();
        version = read();
    }
    return *version;
}

void FreeStock::refresh(PreparedStatements* statements)
{
    const Version version = currentVersion(statements);
    if (version == version_)
        return;
    // One stamp serves the whole lot table, so it cannot tell which product changed and all groups
    // go.
    groups_.clear();
    version_ = version;
}

// The reference points into groups_, so it must not be used after a refresh() that clears them.
const std::vector<StockGroup>& FreeStock::groups(qlonglong company, qlonglong product, int fifoSetting,
                                                 PreparedStatements* statements)
{
    // The setting is part of the key because the groups are stored already sorted by it.
    const auto key = std::make_tuple(company, product, fifoSetting);
    const auto found = groups_.find(key);
    if (found != groups_.end())
        return found->second;

    ++reads_;
    SqliteStatement query(db_, statements, freeStockStatement());
    query.bind(1, company).bind(2, product);
    std::vector<StockGroup> groups;
    while (query.next()) {
        StockGroup group;
        group.product = product;
        group.productionDate = query.text(0);
        group.validityDate = query.text(1);
        group.sif = query.integer(2);
        group.boxes = query.real(3);
        group.weight = query.real(4);
        group.available = group.boxes;
        group.firstLot = query.integer(5);
        groups.push_back(group);
    }
    // Setting 1 puts the oldest production date first and 2 the earliest validity date. Equal
    // dates, and any other setting, fall back to the lowest lot number.
    std::stable_sort(groups.begin(), groups.end(), [fifoSetting](const StockGroup& a, const StockGroup& b) {
        if (fifoSetting == 1 && a.productionDate != b.productionDate)
            return a.productionDate < b.productionDate;
        if (fifoSetting == 2 && a.validityDate != b.validityDate)
            return a.validityDate < b.validityDate;
        return a.firstLot < b.firstLot;
    });
    return groups_.emplace(key, std::move(groups)).first->second;
}

} // namespace server::schema
