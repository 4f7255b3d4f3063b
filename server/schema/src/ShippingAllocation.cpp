/*
 * Plans which stock boxes go to which unshipped order items. loadDemands() reads the items in
 * shipping order, StockPool hands out working copies of the free stock, and pick() moves boxes
 * from those copies to one demand at a time. Since all demands of a run share the pool, an earlier
 * demand leaves less for a later one. computeShippingStock() runs this chain and then stores the
 * stock, the restricted demands and their allocations, linked by row id.
 */
#include "ShippingAllocation.h"

#include "FreeStock.h"

#include <server/SqliteStatement.h>

#include <QDate>

#include <algorithm>
#include <cmath>

namespace server::schema {

namespace {

// Turns "05/03/2024" into "2024-03-05", so that accepts() can compare dates as text. Missing or
// unreadable text gives an empty string, which loadDemands() treats as no campaign.
QString campaignDate(const QString& text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// For unit "P" the quantity is divided by the net weight and rounded up: 101 at 20 per box is
// 5.05, so 6 boxes. The 1e-9 keeps a quotient that floating point left a hair above 5 from
// becoming 6. Without a net weight the demand is 0 boxes; other units are taken as they are.
double boxesOrdered(const QString& unit, double quantity, double netWeight)
{
    if (unit == QLatin1String("P"))
        return netWeight > 0 ? std::ceil(quantity / netWeight - 1e-9) : 0;
    return quantity;
}

QList<qlonglong> loadBlockedSifs(sqlite3* db, qlonglong lineCustomerId, PreparedStatements* statements)
{
    QList<qlonglong> sifs;
    // 0 is what a NULL id from the LEFT JOIN reads as: the customer has no preferences for the
    // line.
    if (lineCustomerId == 0)
        return sifs;
    SqliteStatement query(
        db, statements, R"(SELECT CODIGO_SIF FROM "ORVIK_VEN.LINHA_CLIENTE_SIF" WHERE ID_LINHA_CLIENTE = ?)");
    query.bind(1, lineCustomerId);
    while (query.next())
        sifs << query.integer(0);
    return sifs;
}

} // namespace

// A group must pass every limit that is set. Dates are compared as ISO text, whose alphabetical
// order is also date order, so the stored date-time is first cut to its day.
bool ShippingDemand::accepts(const StockGroup& group) const
{
    const QString produced = group.productionDate.left(10);
    if (maximumAgeDays > 0) {
        const QDate reference = QDate::fromString(referenceDate, Qt::ISODate);
        // The age counts from the manifest's day, not from today, and the limit day itself still
        // fits: with reference 2024-03-10 and 5 days, 2024-03-05 is accepted and 2024-03-04
        // refused.
        if (produced < reference.addDays(-maximumAgeDays).toString(Qt::ISODate))
            return false;
    }
    if (blockedSifs.contains(group.sif))
        return false;
    // Both ends are inclusive. Testing only the start is enough, because loadDemands() keeps
    // either both dates or none.
    if (!campaignFrom.isEmpty() && (produced < campaignFrom || produced > campaignTo))
        return false;
    return true;
}

// The column order is a contract with loadDemands(), which reads by index. The LEFT JOINs keep
// items without customer preferences or campaign. Items with a label, already shipped or already
// tied to lots are left out.
QByteArray demandStatement(const DemandScope& scope)
{
    QByteArray sql = R"(
        SELECT R.CODIGO_EMPRESA, R.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO,
               I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, P.CODIGO_CLIENTE,
               LC.ID_LINHA_CLIENTE, LC.LIMITE_DATA_PRODUCAO, L.HABILITA_PEPS,
               I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE, PR.PESO_LIQUIDO,
               CFI.DATA_PRODUCAO_INICIAL, CFI.DATA_PRODUCAO_FINAL, SUBSTR(R.DATA, 1, 10)
          FROM "ORVIK_VEN.ROMANEIO" R
          JOIN "ORVIK_VEN.PEDIDO" P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
          JOIN "ORVIK_VEN.ITEM_PEDIDO" I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
          JOIN "ORVIK_VEN.PRODUTO" PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
          JOIN "ORVIK_VEN.LINHA" L ON L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA
          LEFT JOIN "ORVIK_VEN.LINHA_CLIENTE" LC
                 ON LC.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND LC.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA
          LEFT JOIN "ORVIK_VEN.CAMPANHA_FIFO_ITEM" CFI
                 ON CFI.ID_CAMPANHA_FIFO = I.ID_CAMPANHA_FIFO AND CFI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE P.SITUACAO NOT IN ('E', 'C')
           AND I.ROTULO IS NULL
           AND COALESCE(I.EXPEDIDO, 0) = 0
           AND NOT EXISTS (SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO_LOTE" IL
                            WHERE IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)
           AND (?1 = 0 OR P.SEQUENCIAL_PEDIDO = ?1)
           AND (?2 = 0 OR I.SEQUENCIAL_PRODUTO = ?2)
    )";
    // Each branch uses its own parameter numbers, and loadDemands() must follow the same branches:
    // SQLite refuses a bind above the highest number in the text, such as ?5 when the manifests
    // are marked.
    if (scope.manifest != 0)
        sql += " AND R.SEQUENCIAL_ROMANEIO = ?3";
    else if (scope.markedManifests)
        sql += R"( AND R.CODIGO_EMPRESA = ?4
                   AND R.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM "ORVIK.CLAUSULA_IN" WHERE CHAVE = 0))";
    else
        sql += " AND R.CODIGO_EMPRESA = ?4 AND SUBSTR(R.DATA, 1, 10) BETWEEN ?5 AND ?6";
    // This order decides who gets scarce stock first; the ids at the end make ties repeatable.
    sql += " ORDER BY R.DATA, R.SEQUENCIAL_ROMANEIO, P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO, "
           "I.SEQUENCIAL_ITEM_PEDIDO";

    return sql;
}

std::vector<ShippingDemand> loadDemands(sqlite3* db, const DemandScope& scope, PreparedStatements* statements)
{
    SqliteStatement query(db, statements, demandStatement(scope));
    query.bind(1, scope.order).bind(2, scope.product);
    if (scope.manifest != 0) {
        query.bind(3, scope.manifest);
    } else {
        query.bind(4, scope.company);
        if (!scope.markedManifests)
            query.bind(5, scope.firstDate).bind(6, scope.lastDate);
    }

    std::vector<ShippingDemand> demands;
    // Many items share a customer and line, so each blocked list is queried once per call.
    std::map<qlonglong, QList<qlonglong>> sifsByLineCustomer;
    while (query.next()) {
        ShippingDemand demand;
        demand.company = query.integer(0);
        demand.manifest = query.integer(1);
        demand.order = query.integer(2);
        demand.item = query.integer(3);
        demand.product = query.integer(4);
        demand.productCode = query.integer(5);
        demand.customer = query.integer(6);
        demand.lineCustomerId = query.integer(7);
        demand.maximumAgeDays = int(query.integer(8));
        demand.fifoSetting = int(query.integer(9));
        demand.boxes = boxesOrdered(query.text(10), query.real(11), query.real(12));
        demand.campaignFrom = campaignDate(query.text(13));
        demand.campaignTo = campaignDate(query.text(14));
        // A campaign with only one usable date is dropped entirely.
        if (demand.campaignFrom.isEmpty() || demand.campaignTo.isEmpty())
            demand.campaignFrom.clear(), demand.campaignTo.clear();
        demand.referenceDate = query.text(15);
        if (demand.lineCustomerId != 0) {
            auto found = sifsByLineCustomer.find(demand.lineCustomerId);
            if (found == sifsByLineCustomer.end())
                found = sifsByLineCustomer
                            .emplace(demand.lineCustomerId,
                                     loadBlockedSifs(db, demand.lineCustomerId, statements))
                            .first;
            demand.blockedSifs = found->second;
        }
        demands.push_back(std::move(demand));
    }
    return demands;
}

// The refresh must come before the first groups() call, so that the pool does not copy stock read
// before a later write.
StockPool::StockPool(sqlite3* db, PreparedStatements* statements)
    : stock_(FreeStock::of(db)), statements_(statements)
{
    stock_.refresh(statements);
}

// The key leaves out the FIFO setting: it comes from the product's line, so demands for one
// product agree on it. The cached groups are copied, which keeps picks out of the connection's
// cache. The returned reference stays valid while other products are added, as a std::map does not
// move its entries.
std::vector<StockGroup>& StockPool::groupsFor(const ShippingDemand& demand)
{
    const auto key = std::make_pair(demand.company, demand.product);
    auto found = groups_.find(key);
    if (found == groups_.end())
        found =
            groups_
                .emplace(key, stock_.groups(demand.company, demand.product, demand.fifoSetting, statements_))
                .first;
    return found->second;
}

std::vector<StockGroup*> StockPool::allGroups()
{
    std::vector<StockGroup*> all;
    for (auto& [key, groups] : groups_)
        for (auto& group : groups)
            all.push_back(&group);
    return all;
}

// Lowers both sides as it goes, so what remains in demand.boxes is the shortage. A demand of 10
// against availabilities 4, 0 and 8 gives the picks (0, 4) and (2, 6), leaving 2 in the last group
// and a shortage of 0.
std::vector<std::pair<std::size_t, double>> pick(ShippingDemand& demand, std::vector<StockGroup>& groups)
{
    std::vector<std::pair<std::size_t, double>> picks;
    for (std::size_t i = 0; i < groups.size() && demand.boxes > 0; ++i) {
        StockGroup& group = groups[i];
        if (group.available <= 0 || !demand.accepts(group))
            continue;
        const double taken = std::min(group.available, demand.boxes);
        group.available -= taken;
        demand.boxes -= taken;
        picks.emplace_back(i, taken);
    }
    return picks;
}

void computeShippingStock(sqlite3* db, const DemandScope& scope, PreparedStatements* statements)
{
    execute(db, R"(DELETE FROM "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP";
                   DELETE FROM "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP";
                   DELETE FROM "ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP";)");

    // Must not grow or be reordered from here on, because the allocations keep pointers to its
    // elements.
    std::vector<ShippingDemand> demands = loadDemands(db, scope, statements);
    StockPool pool(db, statements);
    struct Allocation
    {
        const ShippingDemand* demand;
        double ordered;
        std::vector<std::pair<StockGroup*, double>> picks;
    };
    std::vector<Allocation> restricted;
    // Unrestricted demands pick too, though they are not recorded: the boxes they take are no
    // longer there for later restricted ones. A campaign alone does not make a demand restricted.
    for (ShippingDemand& demand : demands) {
        // Saved before pick() counts demand.boxes down.
        const double ordered = demand.boxes;
        std::vector<StockGroup>& groups = pool.groupsFor(demand);
        const auto picks = pick(demand, groups);
        if (!demand.restricted())
            continue;
        Allocation allocation{&demand, ordered, {}};
        // Pointers instead of indexes, because the group's row id is filled in only when the stock
        // is written below.
        for (const auto& [index, boxes] : picks)
            allocation.picks.emplace_back(&groups[index], boxes);
        restricted.push_back(std::move(allocation));
    }

    SqliteStatement insertStock(db, R"(
        INSERT INTO "ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"
               (SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, CODIGO_SIF,
                QUANTIDADE_ESTOQUE, PESO_ESTOQUE, QUANTIDADE_DISPONIVEL)
        VALUES (?, ?, ?, ?, ?, ?, ?))");
    // Written after all picks, so the available quantity is final. Only products that some demand
    // asked for are in the pool.
    for (StockGroup* group : pool.allGroups()) {
        insertStock.bind(1, group->product)
            .bind(2, group->productionDate)
            .bind(3, group->validityDate.isEmpty() ? QVariant() : QVariant(group->validityDate))
            .bind(4, group->sif == 0 ? QVariant() : QVariant(group->sif))
            .bind(5, group->boxes)
            .bind(6, group->weight)
            .bind(7, group->available)
            .run();
        // Must be read before the next insert on this connection replaces it.
        group->tableId = sqlite3_last_insert_rowid(db);
    }

    SqliteStatement insertDemand(db, R"(
        INSERT INTO "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"
               (SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_CLIENTE, ID_LINHA_CLIENTE, QUANTIDADE_PEDIDA)
        VALUES (?, ?, ?, ?, ?))");
    SqliteStatement insertAllocation(db, R"(
        INSERT INTO "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP"
               (ID_EMBARQUE_PEDIDOS_REST, ID_ESTOQUE_PRODUTO_PEDIDO, QUANTIDADE_ALOCADA)
        VALUES (?, ?, ?))");
    // The demand row goes first because its id is needed by the allocation rows. A restricted
    // demand that found no stock still gets its row, with no allocations.
    for (const Allocation& allocation : restricted) {
        insertDemand.bind(1, allocation.demand->order)
            .bind(2, allocation.demand->product)
            .bind(3, allocation.demand->customer)
            .bind(4, allocation.demand->lineCustomerId)
            .bind(5, allocation.ordered)
            .run();
        const qlonglong demandId = sqlite3_last_insert_rowid(db);
        for (const auto& [group, boxes] : allocation.picks)
            insertAllocation.bind(1, demandId).bind(2, group->tableId).bind(3, boxes).run();
    }
}

} // namespace server::schema
