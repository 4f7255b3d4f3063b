/*
 * Adds up a manifest's boxes and weight from three sources into one map and turns the map into a
 * result set. Two SQL reads cover what is already loaded, with and without entry lots; the stock
 * pick then supplies groups for the remaining demands. The sources share keys, so boxes of the
 * same product code and dates end in one row whichever source they came from. The map's order is
 * also the order of the result.
 */
#include "BoxesShipped.h"

#include "RoutineSupport.h"
#include "ShippingAllocation.h"
#include <server/SqliteStatement.h>

#include <cmath>
#include <map>
#include <tuple>

namespace server::schema {

namespace {

// Product code comes first in the comparison, then the two dates as text. Undated boxes have empty
// strings there and so sort before the dated ones of the same product.
struct Key
{
    qlonglong code;
    QString production;
    QString validity;
    bool operator<(const Key& other) const
    {
        return std::tie(code, production, validity) < std::tie(other.code, other.production, other.validity);
    }
};

struct Total
{
    qlonglong product = 0;
    double boxes = 0;
    double weight = 0;
};

} // namespace

const char* boxesLoadedStatement()
{
    return R"(
        SELECT PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO, LT.DATA_PRODUCAO, LT.DATA_VALIDADE,
               COUNT(*), COALESCE(SUM(LT.PESO), 0)
          FROM "ORVIK_VEN.PEDIDO" P
          JOIN "ORVIK_VEN.ITEM_PEDIDO" I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
          JOIN "ORVIK_VEN.ITEM_PEDIDO_LOTE" IL ON IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
          JOIN "ORVIK_PCP.LOTE_ENTRADA" LT ON LT.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE
          JOIN "ORVIK_VEN.PRODUTO" PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE P.SEQUENCIAL_ROMANEIO = ?
           AND P.SITUACAO NOT IN ('E', 'C')
           AND I.ROTULO IS NULL
         GROUP BY PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO, LT.DATA_PRODUCAO, LT.DATA_VALIDADE)";
}

// NOT EXISTS keeps out items that have lot rows, so boxes counted by boxesLoadedStatement are not
// added a second time. COALESCE turns the NULL that SUM gives for all-NULL values into 0.
const char* boxesUndatedStatement()
{
    return R"(
        SELECT PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO,
               COALESCE(SUM(I.QUANTIDADE_EXPEDIDO), 0), COALESCE(SUM(I.QUANTIDADE_PESO), 0)
          FROM "ORVIK_VEN.PEDIDO" P
          JOIN "ORVIK_VEN.ITEM_PEDIDO" I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
          JOIN "ORVIK_VEN.PRODUTO" PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE P.SEQUENCIAL_ROMANEIO = ?
           AND P.SITUACAO NOT IN ('E', 'C')
           AND I.ROTULO IS NULL
           AND I.EXPEDIDO = 1
           AND NOT EXISTS (SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO_LOTE" IL
                            WHERE IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)
         GROUP BY PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO)";
}

db::ResultSet boxesShipped(sqlite3* db, qlonglong manifest, PreparedStatements* statements)
{
    std::map<Key, Total> totals;

    SqliteStatement loaded(db, statements, boxesLoadedStatement());
    loaded.bind(1, manifest);
    while (loaded.next()) {
        // operator[] starts a new key at zero, and a known key is added to. The product id is not
        // part of the key; the last one written stays.
        Total& total = totals[Key{loaded.integer(0), loaded.text(2), loaded.text(3)}];
        total.product = loaded.integer(1);
        total.boxes += loaded.real(4);
        total.weight += loaded.real(5);
    }

    // Loaded without the reader: no lots, so no dates; the boxes still count.
    SqliteStatement undated(db, statements, boxesUndatedStatement());
    undated.bind(1, manifest);
    while (undated.next()) {
        Total& total = totals[Key{undated.integer(0), QString(), QString()}];
        total.product = undated.integer(1);
        total.boxes += undated.real(2);
        total.weight += undated.real(3);
    }

    DemandScope scope;
    scope.manifest = manifest;
    std::vector<ShippingDemand> demands = loadDemands(db, scope, statements);
    StockPool pool(db, statements);
    for (ShippingDemand& demand : demands) {
        std::vector<StockGroup>& groups = pool.groupsFor(demand);
        for (const auto& [index, boxes] : pick(demand, groups)) {
            const StockGroup& group = groups[index];
            // The indexes returned by pick refer to this same groups vector. Weight is an estimate
            // here: 3 boxes from a group averaging 20.5 add 61.5.
            Total& total = totals[Key{demand.productCode, group.productionDate, group.validityDate}];
            total.product = demand.product;
            total.boxes += boxes;
            total.weight += boxes * group.averageWeight();
        }
    }

    db::ResultSet result;
    result.columns = {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                      QStringLiteral("DATA_PRODUCAO"),  QStringLiteral("DATA_VALIDADE"),
                      QStringLiteral("TOTAL_CAIXAS"),   QStringLiteral("PESO_DATA_PRODUCAO")};
    for (const auto& [key, total] : totals) {
        const double boxes = total.boxes;
        // Rounding to three decimals happens once, after the summing, so 61.50049 becomes 61.5
        // without rounding errors piling up per source.
        const double weight = std::round(total.weight * 1000.0) / 1000.0;
        // A whole count goes out as an integer and a fractional one as a real: 12.0 becomes 12,
        // while 12.5 stays 12.5.
        result.rows.push_back(
            {QVariant(key.code), QVariant(total.product), dateValue(key.production), dateValue(key.validity),
             boxes == std::floor(boxes) ? QVariant(qlonglong(boxes)) : QVariant(boxes), QVariant(weight)});
    }
    return result;
}

} // namespace server::schema
