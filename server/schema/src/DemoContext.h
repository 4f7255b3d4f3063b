#pragma once
// What the parts of the demo-data generator share: the database, the random
// sequence, the reference day, the scale, and the master data already written.

#include "DemoRandom.h"
#include <server/IsoDates.h>
#include <server/SqliteStatement.h>

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <memory>
#include <vector>

namespace server::schema {

// Inserts rows into one table through one prepared statement.
class TableWriter
{
  public:
    TableWriter(sqlite3* db, const char* table, const QStringList& columns);
    void add(const QVariantList& values);

  private:
    std::unique_ptr<SqliteStatement> insert_;
    int columnCount_;
};

// Writes entry lots (one row per box), the bulk of the demo data: the values
// shared by the boxes of a group are bound once, only id and weight per box.
class EntryLotWriter
{
  public:
    explicit EntryLotWriter(sqlite3* db);
    struct Group
    {
        qlonglong company = 0;
        qlonglong product = 0;
        qlonglong slaughterLot = 0; // 0: none
        qlonglong itemLot = 0;      // 0: in stock
        QString produced;
        QString validUntil;
        QString shipped; // empty: still in stock
        int sif = 0;
    };
    void startGroup(const Group& group);
    void add(qlonglong id, double weight);

  private:
    SqliteStatement insert_;
};

struct DemoProduct
{
    qlonglong id = 0;
    qlonglong code = 0;
    qlonglong line = 0;
    bool pieces = false; // ESPECIE_VOLUME 'PC'
    double netWeight = 0;
    double price = 0;
    int shelfLifeDays = 0;
    qlonglong taxGroup = 1;
    qlonglong campaign = 0; // FIFO campaign the product takes part in
    QString classification;
};

struct DemoCustomer
{
    qlonglong id = 0;
    QString kind; // J company, F person, E foreign
    QString state;
    bool suframa = false;
};

struct DemoContext
{
    sqlite3* db = nullptr;
    DemoRandom random{0x51A7A2026ull};
    QDate today;
    int scale = 1;

    std::vector<qlonglong> companies;
    std::vector<DemoProduct> products;   // products[i].id == i + 1
    std::vector<DemoCustomer> customers; // customers[i].id == i + 1
    std::vector<qlonglong> agents;
    std::vector<qlonglong> regions;
    std::vector<qlonglong> drivers;
    std::vector<qlonglong> carriers;
    std::map<std::pair<qlonglong, QDate>, qlonglong> slaughterLots; // (company, day) -> lot

    // Orders loaded on sealed manifests, for the outgoing notes.
    struct ShippedOrder
    {
        qlonglong order;
        qlonglong company;
        qlonglong manifest;
        qlonglong customer;
        qlonglong agent;
        QDate day;
    };
    std::vector<ShippedOrder> shippedOrders;

    qlonglong nextLot = 1;
    qlonglong nextItemLot = 1;
    qlonglong nextOrder = 1;
    qlonglong nextItem = 1;
    qlonglong nextManifest = 1;

    const DemoProduct& product(qlonglong id) const { return products[std::size_t(id - 1)]; }
    const DemoCustomer& customer(qlonglong id) const { return customers[std::size_t(id - 1)]; }
    // ISO date-time of today - daysBack, plus minutes; whole days are formatted once.
    QString day(int daysBack, int minutes = 0) const;

  private:
    mutable std::map<int, QString> wholeDays_;
};

void writeMasterData(DemoContext& context);
void writeStock(DemoContext& context);
void writeManifests(DemoContext& context);
void writeInvoices(DemoContext& context);

} // namespace server::schema
