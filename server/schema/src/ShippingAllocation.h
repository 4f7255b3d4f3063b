#pragma once
// Picking boxes from stock for order items that are not shipped yet: the
// shared core of ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE and of the planned part
// of PPL_CAIXA_EXPEDIDA.
//
// Stock is the company's entry lots not yet tied to an order item and not yet
// gone out, grouped by product, production date, validity date and SIF. The
// product line's first-in-first-out setting orders the pick: 1 oldest
// production first, 2 earliest validity first, anything else entry order.
// A customer's restrictions on the line (maximum production age in days,
// blocked SIF numbers) and the item's FIFO campaign limit which groups fit.

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <utility>
#include <vector>

struct sqlite3;

namespace server {
class PreparedStatements;
}

namespace server::schema {

struct StockGroup
{
    qlonglong product = 0;
    QString productionDate; // ISO date-time text as stored
    QString validityDate;
    qlonglong sif = 0;      // 0 when the lot has none
    double boxes = 0;       // entry lots (boxes or pieces) in the group
    double weight = 0;      // their weight in kilograms
    double available = 0;   // boxes not picked yet
    qlonglong firstLot = 0; // smallest lot id: the entry order
    qlonglong tableId = 0;  // row id once written to ESTOQUE_PRODUTO_PEDIDO_TMP

    double averageWeight() const { return boxes > 0 ? weight / boxes : 0; }
};

struct ShippingDemand
{
    qlonglong company = 0;
    qlonglong manifest = 0;
    qlonglong order = 0;
    qlonglong item = 0;
    qlonglong product = 0;
    qlonglong productCode = 0;
    qlonglong customer = 0;
    qlonglong lineCustomerId = 0; // 0 without customer preferences for the line
    int maximumAgeDays = 0;       // 0 without limit
    QList<qlonglong> blockedSifs;
    QString campaignFrom; // ISO dates; empty without campaign
    QString campaignTo;
    QString referenceDate; // the manifest's day, ISO date
    int fifoSetting = 0;
    double boxes = 0; // boxes still to ship

    bool restricted() const { return maximumAgeDays > 0 || !blockedSifs.isEmpty(); }
    bool accepts(const StockGroup& group) const;
};

// Which unshipped items to plan for.
struct DemandScope
{
    qlonglong company = 0;
    qlonglong manifest = 0;       // one manifest (ignores the rest)
    bool markedManifests = false; // manifests of ORVIK.CLAUSULA_IN key 0
    QString firstDate;            // ISO dates of the manifests otherwise
    QString lastDate;
    qlonglong order = 0;   // 0: every order
    qlonglong product = 0; // 0: every product
};

std::vector<ShippingDemand> loadDemands(sqlite3* db, const DemandScope& scope,
                                        PreparedStatements* statements = nullptr);
// Its statement: ?1 order, ?2 product (0: any), then ?3 the manifest, or ?4
// the company (with ?5 and ?6 the dates unless the manifests are marked).
QByteArray demandStatement(const DemandScope& scope);

class FreeStock;

// Stock groups by (company, product) for one run of picks, ordered for
// picking: copies of the connection's free stock (FreeStock.h), taken on
// first use, whose availability the picks lower.
class StockPool
{
  public:
    explicit StockPool(sqlite3* db, PreparedStatements* statements = nullptr);
    std::vector<StockGroup>& groupsFor(const ShippingDemand& demand);
    std::vector<StockGroup*> allGroups();

  private:
    FreeStock& stock_;
    PreparedStatements* statements_;
    std::map<std::pair<qlonglong, qlonglong>, std::vector<StockGroup>> groups_;
};

// Picks the demand's boxes from the groups that fit, in order; returns
// (group index, boxes) pairs and lowers the groups' availability.
std::vector<std::pair<std::size_t, double>> pick(ShippingDemand& demand, std::vector<StockGroup>& groups);

// ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE: rebuilds the three allocation tables.
// Every demand in scope takes its boxes from stock in turn (manifest date,
// loading order); the order items that fall under customer restrictions are
// written to EMBARQUE_PEDIDOS_RESTRICAO_TMP with what was allocated to them.
void computeShippingStock(sqlite3* db, const DemandScope& scope, PreparedStatements* statements = nullptr);

} // namespace server::schema
