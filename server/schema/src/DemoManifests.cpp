// Loading manifests of the last days and of today, with their orders, items,
// loaded lots and export documents.

#include "DemoContext.h"

#include <cmath>

namespace server::schema {

namespace {

// Pending leaves the loaded columns null and EXPEDIDO at 0. The other two set EXPEDIDO to 1, but
// WithLots also writes lot rows and takes its totals from them, while WithoutLots uses the nominal
// weight and mode B.
enum class Loading { Pending, WithLots, WithoutLots };

// One order line before it has an id. showcaseManifests fills the plan structs by position, so a
// new field belongs at the end, or the brace lists shift their values.
struct ItemPlan
{
    qlonglong product;
    QString unit; // "U" by unit, "P" by weight
    int boxes;
    Loading loading = Loading::Pending;
    bool cancelled = false;
    qlonglong campaign = 0;
    // Negative means not given, so that an ordered quantity of exactly 0 can still be planned.
    double quantityOverride = -1; // ordered quantity when given
};

// Team and consignee use 0 for none, which writeOrder turns into null, as it does an empty remark.
// Situation A is the one that lets a loaded order count as shipped.
struct OrderPlan
{
    qlonglong customer;
    qlonglong agent;
    qlonglong category = 1;
    qlonglong team = 0;
    QString situation = QStringLiteral("A");
    QString remark;
    qlonglong consignee = 0;
    bool exportDocuments = false;
    std::vector<ItemPlan> items;
};

// daysBack counts back from today and minutes from midnight, so 6 * 60 is six o'clock. Driver 0
// becomes null.
struct ManifestPlan
{
    qlonglong company;
    int daysBack;
    int minutes;
    bool sealed;
    qlonglong region;
    qlonglong driver;
    QString remarks;
    std::vector<OrderPlan> orders;
};

// Turns plans into rows, handing out ids from the counters in the context. Rows go from parent to
// child: manifest, order, item, item lot, then single boxes, so an id exists before another row
// refers to it. Values passed to add must follow the column order given in the constructor.
class ManifestWriter
{
  public:
    explicit ManifestWriter(DemoContext& context)
        : c_(context),
          manifests_(c_.db, "ORVIK_VEN.ROMANEIO",
                     {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA", "SEQUENCIAL_REGIAO_VENDA",
                      "NUMERO_LACRE", "OBSERVACOES", "PLACA_VEICULO", "UF_PLACA", "CODIGO_MOTORISTA"}),
          orders_(c_.db, "ORVIK_VEN.PEDIDO",
                  {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_CLIENTE_REMESSA",
                   "CODIGO_REPRESENTANTE", "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_REGIAO_VENDA",
                   "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_TABELA_PRECO", "ID_EQUIPE_VENDA",
                   "DATA_EMISSAO", "SITUACAO", "ORDEM_CARREGAMENTO", "OBSERVACAO"}),
          items_(c_.db, "ORVIK_VEN.ITEM_PEDIDO",
                 {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "TIPO_UNIDADE_MEDIDA",
                  "QUANTIDADE", "QUANTIDADE_PESO", "QUANTIDADE_EXPEDIDO", "EXPEDIDO", "MODO_EMBARQUE",
                  "ROTULO", "ID_CAMPANHA_FIFO", "VALOR_UNITARIO"}),
          itemLots_(c_.db, "ORVIK_VEN.ITEM_PEDIDO_LOTE",
                    {"ID_ITEM_PEDIDO_LOTE", "SEQUENCIAL_ITEM_PEDIDO", "QUANTIDADE", "PESO"}),
          lots_(c_.db),
          salesOrders_(c_.db, "ORVIK_VEN.ORDEM_VENDA", {"ID_ORDEM_VENDA", "CODIGO_CLIENTE", "DATA"}),
          invoices_(c_.db, "ORVIK_VEN.INVOICE", {"ID_INVOICE", "NUMERO_INVOICE", "ID_ORDEM_VENDA", "DATA"}),
          containers_(c_.db, "ORVIK_VEN.CONTAINER",
                      {"ID_CONTAINER", "NUMERO_CONTAINER", "SEQUENCIAL_PEDIDO", "ID_INVOICE"})
    {
    }

    void write(const ManifestPlan& plan)
    {
        const qlonglong manifest = c_.nextManifest++;
        // Three letters and two digits; the tail adds a letter from A to J and two more digits,
        // for example ABC47D21.
        const QString plate = QStringLiteral("%1%2%3%4%5")
                                  .arg(QChar(u'A' + c_.random.between(0, 25)))
                                  .arg(QChar(u'A' + c_.random.between(0, 25)))
                                  .arg(QChar(u'A' + c_.random.between(0, 25)))
                                  .arg(c_.random.between(1, 9))
                                  .arg(c_.random.between(0, 9999) % 10);
        const QString plateTail =
            QStringLiteral("%1%2").arg(QChar(u'A' + c_.random.between(0, 9))).arg(c_.random.between(10, 99));
        static const char* kPlateStates[] = {"SP", "RS", "PR", "MT", "GO"};
        // The seal number derives from the manifest id, so manifest 12 gets LC700012 and no two
        // share one. Company 3 has the plate state PY; the others rotate through the five states
        // by id.
        manifests_.add({manifest, plan.company, c_.day(plan.daysBack, plan.minutes), plan.region,
                        plan.sealed ? QVariant(QStringLiteral("LC%1").arg(700000 + manifest)) : QVariant(),
                        plan.remarks.isEmpty() ? QVariant() : QVariant(plan.remarks), plate + plateTail,
                        plan.company == 3 ? "PY" : kPlateStates[manifest % 5],
                        plan.driver == 0 ? QVariant() : QVariant(plan.driver)});
        int position = 1;
        for (const OrderPlan& order : plan.orders)
            writeOrder(plan, manifest, order, position++);
    }

  private:
    void writeOrder(const ManifestPlan& plan, qlonglong manifest, const OrderPlan& order, int position)
    {
        const qlonglong id = c_.nextOrder++;
        // The issue date falls one to three days before the manifest: order 7 on a manifest of
        // today gets 0 + 1 + 7 % 3 = 2 days back. The literal 1 is the standard price table from
        // writeProductLines.
        orders_.add({id, plan.company, order.customer,
                     order.consignee == 0 ? QVariant() : QVariant(order.consignee), order.agent, manifest,
                     plan.region, order.category, 1, order.team == 0 ? QVariant() : QVariant(order.team),
                     c_.day(plan.daysBack + 1 + int(id % 3), 9 * 60), order.situation, position,
                     order.remark.isEmpty() ? QVariant() : QVariant(order.remark)});
        // The three export rows reuse the order id as their own key, which keeps them one to one
        // with the order and needs no further counters.
        if (order.exportDocuments) {
            salesOrders_.add({id, order.customer, c_.day(plan.daysBack + 10)});
            invoices_.add({id,
                           QStringLiteral("INV-%1/%2").arg(c_.today.year()).arg(id, 5, 10, QLatin1Char('0')),
                           id, c_.day(plan.daysBack + 2)});
            // Multiplication and remainder run before the addition: order 100 gives 1000000 +
            // 3700, so MSKU1003700. The remainder is below 9000000, which keeps the number at
            // seven digits.
            containers_.add(
                {id, QStringLiteral("MSKU%1").arg(1000000 + id * 37 % 9000000, 7, 10, QLatin1Char('0')), id,
                 id});
        }
        // An order without items starts as not loaded, so it does not count as shipped.
        bool everythingLoaded = !order.items.empty();
        for (const ItemPlan& item : order.items) {
            writeItem(plan, id, item);
            // A cancelled item that was never loaded does not hold the order back.
            if (item.loading == Loading::Pending && !item.cancelled)
                everythingLoaded = false;
        }
        if (plan.sealed && everythingLoaded && order.situation == QLatin1String("A"))
            c_.shippedOrders.push_back(
                {id, plan.company, manifest, order.customer, order.agent, c_.today.addDays(-plan.daysBack)});
    }

    struct LoadedGroup
    {
        int age;
        int sif;
        std::vector<double> weights;
        double weight = 0;
    };

    // The item row carries loaded totals, so the boxes are planned in memory first, the row is
    // written with their sums, and the lot rows follow once the item exists.
    void writeItem(const ManifestPlan& plan, qlonglong order, const ItemPlan& item)
    {
        const qlonglong id = c_.nextItem++;
        const DemoProduct& product = c_.product(item.product);
        const bool byWeight = item.unit == QLatin1String("P");
        // An explicit quantity wins, even 0. By weight, 10 boxes of 15 kg with a factor of 1.02
        // give 153.00, rounded to two decimals; by unit the box count is used as it is.
        const double quantity =
            item.quantityOverride >= 0 ? item.quantityOverride
            : byWeight
                ? std::round(item.boxes * product.netWeight * c_.random.between(0.97, 1.03) * 100) / 100
                : double(item.boxes);
        const double price = std::round(product.price * c_.random.between(0.95, 1.05) * 100) / 100;

        QVariant loadedBoxes, loadedWeight;
        std::vector<LoadedGroup> groups;
        if (item.loading == Loading::WithoutLots) {
            loadedBoxes = item.boxes;
            loadedWeight = std::round(item.boxes * product.netWeight * 100) / 100;
        } else if (item.loading == Loading::WithLots) {
            groups = planLots(plan, item, product);
            int boxes = 0;
            double weight = 0;
            for (const LoadedGroup& group : groups) {
                boxes += int(group.weights.size());
                weight += group.weight;
            }
            loadedBoxes = boxes;
            loadedWeight = std::round(weight * 1000) / 1000;
        }
        // Weight comes before the box count, matching QUANTIDADE_PESO and QUANTIDADE_EXPEDIDO in
        // the column list. Both are null for pending items, which carry mode L like those with
        // lots.
        items_.add({id, order, item.product, item.unit, quantity, loadedWeight, loadedBoxes,
                    item.loading == Loading::Pending ? 0 : 1,
                    item.loading == Loading::WithoutLots ? QStringLiteral("B") : QStringLiteral("L"),
                    item.cancelled ? QVariant(QStringLiteral("CANCELADO")) : QVariant(),
                    item.campaign == 0 ? QVariant() : QVariant(item.campaign), price});
        for (const LoadedGroup& group : groups)
            writeLots(plan, id, product, group);
    }

    std::vector<LoadedGroup> planLots(const ManifestPlan& plan, const ItemPlan& item,
                                      const DemoProduct& product)
    {
        static const int kSifs[] = {1234, 2345, 3456};
        // About one item in ten is loaded one box short of the plan. The lower bound of 1 keeps at
        // least one box behind an item loaded with lots.
        const int boxes = c_.random.chance(0.1) ? std::max(1, item.boxes - 1) : std::max(1, item.boxes);
        const int groupCount = boxes > 4 && c_.random.chance(0.4) ? 2 : 1;
        // Short-lived goods are loaded before they expire: a shelf life of 30 days allows an age
        // of 27, and 10 days allow 7. Above 60 days a fixed limit of 120 applies.
        const int maxAge = product.shelfLifeDays > 60 ? 120 : std::max(2, product.shelfLifeDays - 3);
        std::vector<LoadedGroup> groups;
        int remaining = boxes;
        for (int g = 0; g < groupCount; ++g) {
            LoadedGroup group;
            // The last group takes what is left, so no box is lost to integer division: 9 boxes
            // split into 4 and 5.
            const int count = g + 1 == groupCount ? remaining : remaining / 2;
            remaining -= count;
            // The drawn age is the one on the loading day; adding daysBack turns it into days
            // before today, so goods are always produced before they are loaded.
            group.age = plan.daysBack + c_.random.between(1, maxAge);
            group.sif = kSifs[std::size_t(c_.random.between(0, 2))];
            for (int box = 0; box < count; ++box) {
                // A box varies by up to six percent, rounded to the gram, so 20 kg gives 18.8 to
                // 21.2. The sum uses the rounded values to agree with the boxes written later.
                group.weights.push_back(std::round(product.netWeight * c_.random.between(0.94, 1.06) * 1000) /
                                        1000);
                group.weight += group.weights.back();
            }
            groups.push_back(std::move(group));
        }
        return groups;
    }

    void writeLots(const ManifestPlan& plan, qlonglong item, const DemoProduct& product,
                   const LoadedGroup& group)
    {
        const qlonglong itemLot = c_.nextItemLot++;
        itemLots_.add(
            {itemLot, item, qlonglong(group.weights.size()), std::round(group.weight * 1000) / 1000});
        const QDate produced = c_.today.addDays(-group.age);
        // Slaughter is taken as the day before production. writeStock fills this map for 160 days
        // back, so it has to run first; the oldest group possible here, 6 + 120 days old, looks up
        // day 127 and is still covered.
        const auto slaughter = c_.slaughterLots.find({plan.company, produced.addDays(-1)});
        EntryLotWriter::Group lots;
        lots.company = plan.company;
        lots.product = product.id;
        lots.slaughterLot = slaughter == c_.slaughterLots.end() ? 0 : slaughter->second;
        lots.itemLot = itemLot;
        lots.produced = c_.day(group.age);
        // day counts backwards, so a negative argument lies ahead: age 10 with 30 days of shelf
        // life gives -20, twenty days from now.
        lots.validUntil = c_.day(group.age - product.shelfLifeDays);
        lots.shipped = c_.day(plan.daysBack, plan.minutes + 30);
        lots.sif = group.sif;
        lots_.startGroup(lots);
        for (double boxWeight : group.weights)
            lots_.add(c_.nextLot++, boxWeight);
    }

    // Has to stay the first member: members are initialised in declaration order, and the writers
    // below are built from c_.db. The context must outlive this object.
    DemoContext& c_;
    TableWriter manifests_, orders_, items_, itemLots_;
    EntryLotWriter lots_;
    TableWriter salesOrders_, invoices_, containers_;
};

// Hand-made manifests of the first company that reach the printouts' special cases.
std::vector<ManifestPlan> showcaseManifests(DemoContext& c)
{
    // Product, customer and agent ids below are literals that follow the row positions in
    // DemoMasterData.cpp, so reordering the tables there changes what these cases show.
    std::vector<ManifestPlan> manifests;
    const QString multiLine =
        QStringLiteral("Carregar primeiro os congelados.\r\nConferir a temperatura do baú (máx. 4 °C).");

    // Today: two loading places with two packaging types each, customer
    // preferences, a FIFO campaign, a consignment order, several agents.
    ManifestPlan places{1, 0, 6 * 60, false, 1, c.drivers[0], multiLine, {}};
    // Products 1 and 3 load at place 1 and products 5 and 7 at place 2, each pair having one
    // product in packaging 1 and one in packaging 2. Product 1 also carries campaign 1, which
    // covers it.
    places.orders.push_back(
        {1,
         1,
         1,
         1,
         QStringLiteral("A"),
         QStringLiteral("Entregar até as 10h pela doca 3."),
         0,
         false,
         {{1, "U", 20, Loading::Pending, false, 1}, {3, "U", 12}, {5, "U", 15}, {7, "P", 10}}});
    // Category 2 goes with a consignee, here customer 12. A remark of blanks is not empty for
    // isEmpty, so it is stored as text and not as null.
    places.orders.push_back({3,
                             2,
                             2,
                             0,
                             QStringLiteral("A"),
                             QStringLiteral("   "),
                             12,
                             false,
                             {{2, "U", 18}, {4, "P", 8}, {6, "U", 10}, {15, "P", 4}, {16, "U", 3}}});
    places.orders.push_back({2,
                             1,
                             1,
                             2,
                             QStringLiteral("A"),
                             QString(),
                             0,
                             false,
                             {{5, "U", 30}, {12, "U", 25}, {9, "U", 10}, {23, "U", 40}}});
    places.orders.push_back({4,
                             3,
                             1,
                             0,
                             QStringLiteral("C"),
                             QStringLiteral("Pedido cancelado pelo cliente."),
                             0,
                             false,
                             {{1, "U", 5}}});
    manifests.push_back(places);

    // Today: export with invoice, sales order and container; one agent; no driver.
    ManifestPlan exportLoad{
        1, 0, 7 * 60, false, 6, 0, QStringLiteral("Embarque para exportação - lacre da Receita Federal."),
        {}};
    exportLoad.orders.push_back({8,
                                 4,
                                 3,
                                 3,
                                 QStringLiteral("A"),
                                 QStringLiteral("Documentação em inglês e espanhol."),
                                 0,
                                 true,
                                 {{5, "U", 40}, {6, "U", 35}, {19, "U", 30}}});
    exportLoad.orders.push_back(
        {14, 4, 3, 3, QStringLiteral("A"), QString(), 0, true, {{20, "P", 20}, {8, "U", 25}}});
    manifests.push_back(exportLoad);

    // Today: loaded without the reader, no lot rows: listed as not expedited yet.
    ManifestPlan withoutReader{1, 0, 8 * 60, false, 2, c.drivers[1], QString(), {}};
    // These items have EXPEDIDO 1 but no rows in ITEM_PEDIDO_LOTE. The manifest is unsealed, so
    // its orders stay out of shippedOrders.
    withoutReader.orders.push_back(
        {5,
         2,
         1,
         0,
         QStringLiteral("A"),
         QString(),
         0,
         false,
         {{12, "U", 10, Loading::WithoutLots}, {13, "U", 8, Loading::WithoutLots}}});
    withoutReader.orders.push_back(
        {13, 2, 1, 1, QStringLiteral("A"), QString(), 0, false, {{14, "P", 6, Loading::WithoutLots}}});
    manifests.push_back(withoutReader);

    // Today: partly loaded with lots (hidden from the not-expedited list).
    ManifestPlan partly{1, 0, 9 * 60, false, 1, c.drivers[2], QString(), {}};
    partly.orders.push_back({1,
                             1,
                             1,
                             1,
                             QStringLiteral("A"),
                             QString(),
                             0,
                             false,
                             {{2, "U", 10, Loading::WithLots}, {21, "U", 6, Loading::WithLots}}});
    partly.orders.push_back(
        {9, 1, 1, 2, QStringLiteral("A"), QString(), 0, false, {{15, "P", 5}, {17, "P", 4}}});
    manifests.push_back(partly);

    // Today: more than sixty item lines for the matrix printout's page break.
    ManifestPlan long_{1, 0, 10 * 60, false, 2, c.drivers[3], QString(), {}};
    for (int order = 0; order < 4; ++order) {
        OrderPlan plan{qlonglong(order % 2 == 0 ? 10 : 11),
                       qlonglong(order + 1),
                       1,
                       0,
                       QStringLiteral("A"),
                       QString(),
                       0,
                       false,
                       {}};
        for (int item = 0; item < 18; ++item) {
            // Each order starts five products further on and wraps after 22: the last item of the
            // last order is 1 + (15 + 17) % 22 = 11. With 18 items, no product repeats within an
            // order, and 23 and 24 are left out.
            const qlonglong product = 1 + (order * 5 + item) % 22;
            plan.items.push_back({product, c.product(product).pieces ? "P" : "U", 2 + item % 7});
        }
        long_.orders.push_back(plan);
    }
    manifests.push_back(long_);

    // Three days ago: a product sold by weight with zero net weight and quantity.
    ManifestPlan zeroWeight{1, 3, 11 * 60, false, 3, 0, QStringLiteral("Produto sem peso cadastrado."), {}};
    zeroWeight.orders.push_back({3,
                                 3,
                                 1,
                                 0,
                                 QStringLiteral("A"),
                                 QString(),
                                 0,
                                 false,
                                 {{24, "P", 0, Loading::Pending, false, 0, 0.0}}});
    manifests.push_back(zeroWeight);

    // Yesterday: sealed, loaded with lots from several slaughter lots.
    ManifestPlan sealed{1, 1, 5 * 60, true, 1, c.drivers[4], QStringLiteral("Carga lacrada na expedição."),
                        {}};
    // Customer 6 holds the valid Suframa registration from writeCustomers. With a seal and all
    // items loaded, both orders of this manifest enter shippedOrders.
    sealed.orders.push_back({6,
                             5,
                             1,
                             0,
                             QStringLiteral("A"),
                             QString(),
                             0,
                             false,
                             {{19, "U", 12, Loading::WithLots},
                              {21, "U", 10, Loading::WithLots},
                              {16, "P", 3, Loading::WithLots}}});
    sealed.orders.push_back({1,
                             1,
                             1,
                             1,
                             QStringLiteral("A"),
                             QString(),
                             0,
                             false,
                             {{1, "U", 8, Loading::WithLots}, {4, "U", 6, Loading::WithLots}}});
    manifests.push_back(sealed);
    return manifests;
}

ManifestPlan randomManifest(DemoContext& c, qlonglong company, int daysBack, int index)
{
    DemoRandom& r = c.random;
    ManifestPlan plan;
    plan.company = company;
    plan.daysBack = daysBack;
    // The index moves the start on by 7 minutes and wraps after 14 hours. The latest result is 300
    // + 833 + 59 = 1192, or 19:52, so the time stays within the day.
    plan.minutes = 5 * 60 + index * 7 % (14 * 60) + r.between(0, 59);
    // Older manifests are all sealed, yesterday's for even indexes, and today's never.
    plan.sealed = daysBack >= 2 || (daysBack == 1 && index % 2 == 0);
    plan.region = r.pick(c.regions);
    plan.driver = r.chance(0.75) ? r.pick(c.drivers) : 0;
    static const std::vector<QString> kRemarks = {
        QString(), QString(), QStringLiteral("Carga mista resfriados e congelados."),
        QStringLiteral("Cliente recebe somente até as 14h.\r\nLevar paletes de retorno."),
        QStringLiteral("Verificar lacres antes da saída.")};
    plan.remarks = r.pick(kRemarks);
    const bool singleAgent = r.chance(0.5);
    const qlonglong agent = r.pick(c.agents);
    const int orderCount = r.between(2, 5);
    static const std::vector<QString> kOrderRemarks = {
        QString(),
        QString(),
        QString(),
        QStringLiteral("Entregar pela manhã."),
        QStringLiteral("Cobrar canhoto assinado.\r\nNão aceitar devolução parcial."),
        QStringLiteral("  ")};
    for (int o = 0; o < orderCount; ++o) {
        OrderPlan order;
        order.customer = r.between(1, int(c.customers.size()));
        order.agent = singleAgent ? agent : r.pick(c.agents);
        const DemoCustomer& customer = c.customer(order.customer);
        if (customer.kind == QLatin1String("E")) {
            order.category = 3;
            order.exportDocuments = r.chance(0.6);
        } else if (r.chance(0.1)) {
            order.category = 2;
            order.consignee = 12;
        } else if (r.chance(0.03)) {
            order.category = 4;
        }
        order.team = r.between(0, 3);
        // The first order keeps situation A, so a manifest has at least one active order.
        if (o > 0 && r.chance(0.1))
            order.situation = r.chance(0.5) ? QStringLiteral("E") : QStringLiteral("C");
        order.remark = r.pick(kOrderRemarks);
        const int itemCount = r.between(1, 6);
        for (int i = 0; i < itemCount; ++i) {
            ItemPlan item;
            // Stops at 23 to leave out product 24, which has no net weight.
            item.product = r.between(1, 23);
            const DemoProduct& product = c.product(item.product);
            // These two ids are the rows of kProducts with unit UN and must follow them if that
            // table changes.
            const bool soldByUnitOnly = item.product == 13 || item.product == 23;
            item.unit = soldByUnitOnly   ? QStringLiteral("U")
                        : product.pieces ? (r.chance(0.8) ? QStringLiteral("P") : QStringLiteral("U"))
                                         : (r.chance(0.8) ? QStringLiteral("U") : QStringLiteral("P"));
            item.boxes = product.pieces ? r.between(1, 12) : r.between(5, 40);
            item.cancelled = r.chance(0.03);
            if (product.campaign != 0 && r.chance(0.4))
                item.campaign = product.campaign;
            // Under a seal no item stays pending, so an order in situation A always ends up in
            // shippedOrders.
            if (plan.sealed)
                item.loading = r.chance(0.95) ? Loading::WithLots : Loading::WithoutLots;
            order.items.push_back(item);
        }
        plan.orders.push_back(order);
    }
    return plan;
}

} // namespace

// Needs writeMasterData and writeStock to have run, since plans draw from the products, customers,
// drivers, regions and agents in the context, and boxes look up slaughter lots.
void writeManifests(DemoContext& context)
{
    ManifestWriter writer(context);
    for (const ManifestPlan& plan : showcaseManifests(context))
        writer.write(plan);
    // Seven days for each company, oldest first, so random manifests get rising ids as dates
    // advance. With four companies, scale 1 gives 28 of them. Each is drawn just before it is
    // written.
    for (int back = 6; back >= 0; --back)
        for (qlonglong company : context.companies)
            for (int index = 0; index < context.scale; ++index)
                writer.write(randomManifest(context, company, back, index));
}

} // namespace server::schema
