#pragma once
// The company's free stock (entry lots not tied to an order item and not gone
// out), grouped and ordered for picking, read once per connection and kept
// while ORVIK_PCP.LOTE_ENTRADA stays as it was. A manifest preview asks for the
// boxes of every packaging group of every manifest; each of those asks for the
// same products' stock again.
//
// Whether the table is as it was is known without reading it: temporary
// triggers on the table stamp a session table with a number never handed out
// before on any insert, update or delete through this connection. That stamp
// goes back with a rolled-back transaction or savepoint, and the groups read
// under a stamp that was rolled back are never asked for again, because no
// later write can produce that number. Commits by other connections show in
// the file's data version, schema changes in the schema version: either drops
// the whole cache.

#include "ShippingAllocation.h"

#include <map>
#include <tuple>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server::schema {

class FreeStock
{
  public:
    // The connection's cache, made on first use and freed when the connection closes.
    static FreeStock& of(sqlite3* db);

    // Drops what no longer holds; call before a run of groups() calls that no
    // write separates.
    void refresh(PreparedStatements* statements = nullptr);

    // The free stock of a product, ordered for the product line's FIFO setting.
    const std::vector<StockGroup>& groups(qlonglong company, qlonglong product, int fifoSetting,
                                          PreparedStatements* statements = nullptr);

    // The read of one product's free stock: ?1 company, ?2 product.
    static const char* freeStockStatement();

    // Reads of the table since the connection began to use the cache (for tests).
    int reads() const { return reads_; }

    FreeStock(const FreeStock&) = delete;
    FreeStock& operator=(const FreeStock&) = delete;
    ~FreeStock();

  private:
    explicit FreeStock(sqlite3* db);
    static void destroy(void* cache);
    void install();
    struct Version
    {
        qlonglong stamp = -1;
        qlonglong dataVersion = -1;
        qlonglong schemaVersion = -1;
        bool operator==(const Version&) const = default;
    };
    Version currentVersion(PreparedStatements* statements);

    sqlite3* db_;
    Version version_;
    std::map<std::tuple<qlonglong, qlonglong, int>, std::vector<StockGroup>> groups_;
    int reads_ = 0;
};

} // namespace server::schema
