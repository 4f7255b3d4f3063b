// Outgoing notes: one per order loaded on a sealed manifest (origin "A"),
// and hand-made notes that reach the mirror-invoice layouts' special cases.

#include "DemoContext.h"

#include <cmath>

namespace server::schema {

namespace {

// Rounds to two decimals, halves away from zero: 12.3456 becomes 12.35. Amounts are rounded at
// each stage, so totals are built from the same values that are stored.
double money(double value)
{
    return std::round(value * 100) / 100;
}

// One product row of a note. The product has no default and must be set; orderItem 0 is stored as
// NULL. byWeight only decides whether KG is stored as the second unit: the row total is weight
// times price either way.
struct NoteLine
{
    qlonglong product;
    qlonglong orderItem = 0;
    bool byWeight = false;
    double boxes = 0;
    double weight = 0;
    double price = 0;
};

// One service row of a note. Empty texts are stored as NULL. A row with quantity 0 has no unit and
// a total of 0, which suits rows that only carry text. The discount stays on its row; the note
// total uses NotePlan's own suframaDiscount.
struct ServiceLine
{
    int kind = 0; // 3 marks a load-order text
    QString description;
    QString bodyText;
    double suframaDiscount = 0;
    double quantity = 0;
    double unitPrice = 0;
};

// All that NoteWriter::write needs for one note; taxes and totals are worked out there. An id of 0
// in order, manifest, agent or carrier is stored as NULL. The day has no default and must be set,
// since issue, departure and due dates derive from it.
struct NotePlan
{
    qlonglong company = 1;
    qlonglong customer = 1;
    qlonglong order = 0;
    qlonglong manifest = 0;
    qlonglong agent = 0;
    QDate day;
    // "A" selects the nature by customer, the ICMS rows and up to three installments. Other
    // values, the empty one included, get nature 5933 and one installment; empty is stored as
    // NULL.
    QString origin = QStringLiteral("A");
    std::vector<NoteLine> lines;
    std::vector<ServiceLine> services;
    // Both of these are percentages of the product total and are added together: 10 and 5 take off
    // 15 percent. Freight and suframaDiscount are amounts.
    double promotionalDiscount = 0;
    double grantedDiscount = 0;
    double freight = 0;
    double suframaDiscount = 0;
    QString body;
    QString remarks;
    qlonglong carrier = 0;
    QString freightType = QStringLiteral("C");
    // Position within the company's group of three; write() turns it into the table's id.
    int freightTable = 1; // 1 CIF, 2 FOB, 3 third party (per company)
    QString volumeKind = QStringLiteral("CAIXAS");
    // Substitution changes the nature and adds a tax to the total. The three flags after it are
    // only stored and alter no amount.
    bool substitution = false;
    bool serosa = false;
    bool icmsOnFreight = false;
    bool showIcms = true;
};

// Turns note plans into rows of six tables. It hands out the note ids from 1 and the numbers per
// company, so one writer must serve the whole run: a second one would start again with the same
// ids.
class NoteWriter
{
  public:
    // The column lists fix the order of the values passed to add in write(); a column added here
    // needs its value at the same position there. c_ is declared before the writers because they
    // are initialised from c_.db.
    explicit NoteWriter(DemoContext& context)
        : c_(context), notes_(c_.db, "ORVIK_MAT.NOTA_SAIDA",
                              {"SEQUENCIAL_NOTA_SAIDA",
                               "CODIGO_EMPRESA",
                               "NOTA_SAIDA",
                               "SERIE",
                               "ORIGEM",
                               "SITUACAO",
                               "SEQUENCIAL_PEDIDO",
                               "SEQUENCIAL_ROMANEIO",
                               "CODIGO_CLIENTE",
                               "CODIGO_REPRESENTANTE",
                               "CODIGO_NATUREZA_OPERACAO",
                               "CODIGO_TRANSPORTADORA",
                               "ID_TABELA_FRETE",
                               "DATA_EMISSAO",
                               "DATA_SAIDA",
                               "OBSERVACOES_CORPO",
                               "OBSERVACOES",
                               "DESCONTO_PROMOCIONAL",
                               "DESCONTO_CONCEDIDO",
                               "FRETE",
                               "TIPO_FRETE",
                               "BASE_ICMS",
                               "IMPOSTO_ICMS",
                               "BASE_ICMS_SUBSTITUICAO",
                               "IMPOSTO_ICMS_SUBSTITUICAO",
                               "TOTAL_PRODUTOS",
                               "DESPESAS_ACESSORIAS",
                               "VALOR_TOTAL_IPI",
                               "VALOR_TOTAL",
                               "PLACA_VEICULO",
                               "QUANTIDADE_VOLUMES",
                               "ESPECIE_VOLUMES",
                               "MARCA",
                               "PESO_BRUTO",
                               "PESO_LIQUIDO",
                               "SELO_FISCAL",
                               "DESTACA_ICMS",
                               "CATEGORIA_SEROSA",
                               "CALCULA_ICMS_SOBRE_FRETE"}),
          products_(c_.db, "ORVIK_VEN.ITEM_SAIDA_PRODUTO",
                    {"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "SEQUENCIAL_ITEM_PEDIDO",
                     "ID_GRUPO_TRIBUTARIO", "QUANTIDADE", "PESO_LIQUIDO", "CODIGO_UNIDADE_MEDIDA",
                     "CODIGO_UNIDADE_MEDIDA_FATURAM", "VALOR_UNITARIO", "TOTAL_ITEM", "ALIQUOTA_ICMS",
                     "CODIGO_SITUACAO_TRIBUTARIA", "ALIQUOTA_IPI", "VALOR_IPI"}),
          services_(c_.db, "ORVIK_VEN.ITEM_SAIDA_SERVICO",
                    {"SEQUENCIAL_NOTA_SAIDA", "ID_GRUPO_TRIBUTARIO", "TIPO", "DESCRICAO", "OBSERVACAO_CORPO",
                     "DESCONTO_SUFRAMA", "QUANTIDADE", "PESO_LIQUIDO", "CODIGO_UNIDADE_MEDIDA",
                     "CODIGO_CLASSIFICACAO", "CODIGO_SITUACAO_TRIBUTARIA", "VALOR_UNITARIO", "TOTAL_ITEM",
                     "ALIQUOTA_ICMS"}),
          icms_(c_.db, "ORVIK_MAT.NOTA_SAIDA_ICMS",
                {"SEQUENCIAL_NOTA_SAIDA", "CODIGO_NATUREZA_OPERACAO", "BASE_CALCULO", "ALIQUOTA",
                 "IMPOSTO_DEBITADO", "OBSERVACAO"}),
          suframa_(c_.db, "ORVIK_MAT.NOTA_SAIDA_SUFRAMA",
                   {"SEQUENCIAL_NOTA_SAIDA", "DESCONTO_SUFRAMA", "ALIQUOTA_ICMS"}),
          installments_(c_.db, "ORVIK_FIN.DUPLICATA",
                        {"SEQUENCIAL_NOTA_SAIDA", "PARCELA", "DATA_VENCIMENTO", "VALOR"})
    {
    }

    // Writes the product and service rows first, adding up their amounts, then derives the taxes
    // and the total, and then writes the note's own row and the rows for ICMS, Suframa discount
    // and installments that share its id.
    void write(const NotePlan& note)
    {
        const qlonglong id = nextNote_++;
        // Numbers run separately per company: a company's map entry starts at 0, so its first note
        // is 1001 while the id continues across companies.
        const qlonglong number = 1000 + (++numbers_[note.company]);
        const DemoCustomer& customer = c_.customer(note.customer);
        // A company other than these three has an empty state here, so its non-foreign customers
        // with a state count as interstate.
        const QString companyState = note.company == 1   ? QStringLiteral("SP")
                                     : note.company == 2 ? QStringLiteral("RS")
                                     : note.company == 4 ? QStringLiteral("MT")
                                                         : QString();
        const bool foreign = customer.kind == QLatin1String("E");
        const bool suframa = customer.suframa;
        const bool interstate = !foreign && customer.state != companyState;
        // The first matching case wins. A Suframa customer in another state gets 6109, not 6101,
        // and substitution comes before the interstate test. An origin other than A then replaces
        // the result.
        QString nature = foreign             ? QStringLiteral("7101")
                         : suframa           ? QStringLiteral("6109")
                         : note.substitution ? QStringLiteral("5401")
                         : interstate        ? QStringLiteral("6101")
                                             : QStringLiteral("5101");
        if (note.origin != QLatin1String("A"))
            nature = QStringLiteral("5933");
        // The rate depends on the customer alone: 0 for foreign or Suframa, 12 for another state
        // and 18 for the company's own state. Substitution does not change it.
        const double icmsRate = foreign || suframa ? 0 : interstate ? 12 : 18;

        double totalProducts = 0, totalIpi = 0, base = 0, netWeight = 0, boxes = 0;
        for (const NoteLine& line : note.lines) {
            const DemoProduct& product = c_.product(line.product);
            const double total = money(line.weight * line.price);
            // Foreign and Suframa customers override the product's own tax group, and the group in
            // turn selects the tax situation code and the share taken into the base.
            const qlonglong group = foreign ? 4 : suframa ? 3 : product.taxGroup;
            const double ipiRate = product.line == 4 ? 5 : 0;
            const double ipi = money(total * ipiRate / 100);
            products_.add({id, line.product, line.orderItem == 0 ? QVariant() : QVariant(line.orderItem),
                           group, line.boxes, line.weight, product.pieces ? "PC" : "CX",
                           line.byWeight ? QVariant(QStringLiteral("KG")) : QVariant(), line.price, total,
                           icmsRate,
                           group == 2   ? "020"
                           : group >= 3 ? "040"
                                        : "000",
                           ipiRate, ipi});
            totalProducts += total;
            totalIpi += ipi;
            // Group 2 enters the ICMS base at 70 percent: a row of 100.00 adds 70.00 to the base
            // but 100.00 to the product total.
            base += group == 2 ? total * 0.7 : total;
            netWeight += line.weight;
            boxes += line.boxes;
        }
        for (const ServiceLine& line : note.services) {
            const double total = money(line.quantity * line.unitPrice);
            services_.add(
                {id, 1, line.kind, line.description.isEmpty() ? QVariant() : QVariant(line.description),
                 line.bodyText.isEmpty() ? QVariant() : QVariant(line.bodyText), line.suframaDiscount,
                 line.quantity, 0, line.quantity > 0 ? QVariant(QStringLiteral("SV")) : QVariant(),
                 QVariant(), "090", line.unitPrice, total, 0});
            // Services count in the product total but not in the ICMS base, the weight or the
            // number of boxes.
            totalProducts += total;
        }
        // Sums of rounded amounts can still carry binary fractions, so they are rounded again
        // before further figures are derived.
        totalProducts = money(totalProducts);
        base = money(icmsRate > 0 ? base : 0);
        const double icms = money(base * icmsRate / 100);
        // The substitution tax is 18 percent of the raised base less the ICMS already due. With
        // products of 1000, a base of 1000 and a rate of 12, ICMS is 120, the raised base 1300 and
        // the tax 234 - 120 = 114.
        const double substitutionBase = note.substitution ? money(totalProducts * 1.3) : 0;
        const double substitutionTax = note.substitution ? money(substitutionBase * 0.18 - icms) : 0;
        const double expenses = note.company == 2 ? 25.90 : 0;
        const double discounts =
            money(totalProducts * (note.promotionalDiscount + note.grantedDiscount) / 100);
        // Continuing that example for company 1 with 80 of freight and discounts of 10 and 5
        // percent: 1000 + 114 + 80 - 150 = 1044. Only company 2 adds fixed expenses.
        const double total = money(totalProducts + totalIpi + substitutionTax + expenses + note.freight -
                                   discounts - note.suframaDiscount);
        const QString issued = toIsoText(wallClock(note.day, QTime(7, 0)));
        const QString left =
            toIsoText(wallClock(note.day, QTime(note.origin == QLatin1String("A") ? 8 : 0, 30)));
        // Counts on three freight tables per company with ids in company order: company 2 with
        // table 3 gives 6, and company 4 with table 1 gives 10.
        const qlonglong freightTable = (note.company - 1) * 3 + note.freightTable;

        // Values follow the constructor's column order. The plate number stays within 4000 to
        // 9999, so it has four digits for any id, and it is NULL without a carrier. The gross
        // weight is the net weight plus 4 percent.
        notes_.add({id,
                    note.company,
                    number,
                    "1",
                    note.origin.isEmpty() ? QVariant() : QVariant(note.origin),
                    "N",
                    note.order == 0 ? QVariant() : QVariant(note.order),
                    note.manifest == 0 ? QVariant() : QVariant(note.manifest),
                    note.customer,
                    note.agent == 0 ? QVariant() : QVariant(note.agent),
                    nature,
                    note.carrier == 0 ? QVariant() : QVariant(note.carrier),
                    freightTable,
                    issued,
                    left,
                    note.body.isEmpty() ? QVariant() : QVariant(note.body),
                    note.remarks.isEmpty() ? QVariant() : QVariant(note.remarks),
                    note.promotionalDiscount,
                    note.grantedDiscount,
                    note.freight,
                    note.freightType,
                    base,
                    icms,
                    substitutionBase,
                    substitutionTax,
                    totalProducts,
                    expenses,
                    money(totalIpi),
                    total,
                    note.carrier == 0 ? QVariant() : QVariant(QStringLiteral("QTR%1").arg(4000 + id % 6000)),
                    qlonglong(boxes),
                    note.volumeKind,
                    "QUINTARA",
                    money(netWeight * 1.04),
                    money(netWeight),
                    note.company == 2 || note.company == 4 ? QVariant(QStringLiteral("SF%1").arg(880000 + id))
                                                           : QVariant(),
                    note.showIcms ? 1 : 0,
                    note.serosa ? 1 : 0,
                    note.icmsOnFreight ? 1 : 0});

        // A Suframa note still gets its product row, with base and rate 0. Freight has a row of
        // its own at a fixed 12 percent, 500 giving 60, and that amount is not added to the ICMS
        // in the note.
        if (note.origin == QLatin1String("A") && !foreign) {
            icms_.add({id, nature, base, icmsRate, icms, "PRODUTOS"});
            if (note.freight > 0)
                icms_.add({id, nature, note.freight, 12, money(note.freight * 0.12), "FRETE"});
        }
        if (note.suframaDiscount > 0)
            suframa_.add({id, note.suframaDiscount, 12});
        // The id spreads the installment counts: ids 3, 4 and 5 give one, two and three parts.
        // They fall due 14 days apart, and each amount is rounded by itself.
        const int parts = note.origin == QLatin1String("A") ? 1 + int(id % 3) : 1;
        for (int part = 1; part <= parts; ++part)
            installments_.add({id, part, toIsoText(note.day.addDays(14 * part)), money(total / parts)});
    }

  private:
    DemoContext& c_;
    TableWriter notes_, products_, services_, icms_, suframa_, installments_;
    qlonglong nextNote_ = 1;
    std::map<qlonglong, qlonglong> numbers_;
};

// Reads columns by position, so it depends on the SELECT in writeOrderNotes. The caller's prepared
// statement is reused for one order after another. An order without matching rows gives an empty
// vector.
std::vector<NoteLine> linesOfOrder(SqliteStatement& items, qlonglong order)
{
    std::vector<NoteLine> lines;
    items.bind(1, order);
    while (items.next()) {
        NoteLine line;
        line.orderItem = items.integer(0);
        line.product = items.integer(1);
        line.byWeight = items.text(2) == QLatin1String("P");
        line.boxes = items.real(3);
        line.weight = items.real(4);
        line.price = items.real(5);
        lines.push_back(line);
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so without
    // this the next order could not be bound.
    items.reset();
    return lines;
}

// Builds rows by formula, without drawing random numbers, so the same catalogue gives the same
// rows. Products repeat after the first 23, which must exist once count reaches that far. For i =
// 10 the row takes products[10], 2 + 1 = 3 boxes, and is by weight because 10 is not a multiple of
// 3.
std::vector<NoteLine> catalogueLines(DemoContext& c, int count)
{
    std::vector<NoteLine> lines;
    for (int i = 0; i < count; ++i) {
        const DemoProduct& product = c.products[std::size_t(i % 23)];
        NoteLine line;
        line.product = product.id;
        line.byWeight = i % 3 != 0;
        line.boxes = 2 + i % 9;
        line.weight = money(line.boxes * product.netWeight);
        line.price = product.price;
        lines.push_back(line);
    }
    return lines;
}

// Writes one note per shipped order, with goods read back from the order and terms drawn at
// random. The draws come from the shared sequence, so adding, removing or reordering one changes
// the values of the notes that follow.
void writeOrderNotes(DemoContext& c, NoteWriter& writer)
{
    SqliteStatement items(c.db, R"(
        SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA,
               COALESCE(QUANTIDADE_EXPEDIDO, 0), COALESCE(QUANTIDADE_PESO, 0), COALESCE(VALOR_UNITARIO, 0)
          FROM "ORVIK_VEN.ITEM_PEDIDO"
         WHERE SEQUENCIAL_PEDIDO = ? AND ROTULO IS NULL
         ORDER BY SEQUENCIAL_ITEM_PEDIDO)");
    // Three of the five entries are empty, and an empty body is stored as NULL. The last entry has
    // a line break inside the text.
    static const std::vector<QString> kBodies = {
        QString(), QString(), QString(), QStringLiteral("Mercadoria transportada sob refrigeração."),
        QStringLiteral(
            "Produto de origem animal inspecionado.\r\nManter sob refrigeração entre 0 °C e 4 °C.")};
    for (const DemoContext::ShippedOrder& order : c.shippedOrders) {
        DemoRandom& r = c.random;
        NotePlan note;
        note.company = order.company;
        note.customer = order.customer;
        note.order = order.order;
        note.manifest = order.manifest;
        note.agent = order.agent;
        note.day = order.day;
        note.lines = linesOfOrder(items, order.order);
        // An order without rows gets no note; leaving before the first draw also means it uses up
        // no random numbers.
        if (note.lines.empty())
            continue;
        note.promotionalDiscount = r.chance(0.1) ? (r.chance(0.5) ? 5 : 10) : 0;
        note.grantedDiscount = r.chance(0.05) ? 2.5 : 0;
        note.freight = r.chance(0.3) ? money(r.between(80.0, 500.0)) : 0;
        note.body = r.pick(kBodies);
        note.remarks = r.chance(0.2)
                           ? QStringLiteral("PEDIDO DE COMPRA DO CLIENTE Nº %1").arg(4500 + order.order)
                           : QString();
        note.carrier = r.chance(0.7) ? r.pick(c.carriers) : 0;
        note.freightType = r.chance(0.7) ? QStringLiteral("C") : QStringLiteral("F");
        // Type C goes with the first freight table, and type F with the second or third.
        note.freightTable = note.freightType == QLatin1String("C") ? 1 : (r.chance(0.5) ? 2 : 3);
        // The blank kind is three spaces, which is stored as it is and not as NULL.
        note.volumeKind = r.chance(0.05) ? QStringLiteral("   ") : QStringLiteral("CAIXAS");
        note.substitution = r.chance(0.1);
        note.serosa = r.chance(0.15);
        note.icmsOnFreight = r.chance(0.5);
        note.showIcms = r.chance(0.9);
        writer.write(note);
    }
}

// Writes a fixed set of notes, one for each special case. Foreign status, state and Suframa status
// come from the customer in write(), so the customer ids chosen here select the tax treatment and
// must stay in step with the master data.
void writeShowcaseNotes(DemoContext& c, NoteWriter& writer)
{
    // Reference order of the first company for the notes' order data.
    const DemoContext::ShippedOrder* reference = nullptr;
    for (const auto& order : c.shippedOrders)
        if (order.company == 1) {
            reference = &order;
            break;
        }
    // Common starting point for the notes below, for the default company and dated today. If
    // company 1 shipped nothing, order, manifest and agent stay 0 and become NULL. The product
    // rows come from the catalogue and are not linked to the items of the reference order.
    auto base = [&](qlonglong customer, int lineCount) {
        NotePlan note;
        note.customer = customer;
        if (reference) {
            note.order = reference->order;
            note.manifest = reference->manifest;
            note.agent = reference->agent;
        }
        note.day = c.today;
        note.lines = catalogueLines(c, lineCount);
        note.carrier = 1;
        return note;
    };

    // The day's notes fit every form; the two long ones show the layout that
    // continues a note on further pages (three pages, and one full page), and
    // are dated the day before: the other forms hold 15 to 27 item rows.
    NotePlan multiPage = base(1, 45);
    multiPage.day = c.today.addDays(-1);
    multiPage.freight = 80;
    writer.write(multiPage);

    NotePlan twelve = base(2, 12);
    twelve.promotionalDiscount = 10;
    twelve.grantedDiscount = 5;
    writer.write(twelve);

    NotePlan ten = base(9, 10);
    ten.promotionalDiscount = 10;
    writer.write(ten);

    NotePlan twenty = base(10, 20);
    twenty.day = c.today.addDays(-1);
    twenty.freightType = QStringLiteral("F");
    twenty.freightTable = 2;
    writer.write(twenty);

    NotePlan five = base(1, 5);
    five.promotionalDiscount = 10;
    // The sentence takes the place of the first 60 characters and 240 X remain after it, a run
    // with no space or line break to wrap at.
    five.body =
        QString(300, QLatin1Char('X'))
            .replace(0, 60, QStringLiteral("Observação longa sem quebras de linha para ocupar três faixas "));
    writer.write(five);

    NotePlan suframa = base(6, 4);
    // An amount above 0 lowers the note total and also makes write() add the Suframa discount row.
    suframa.suframaDiscount = 150.50;
    suframa.body = QStringLiteral("Desconto Referente ICMS Suframa");
    writer.write(suframa);

    NotePlan foreign = base(8, 3);
    // Without a carrier the vehicle plate is left NULL too.
    foreign.carrier = 0;
    writer.write(foreign);

    NotePlan person = base(4, 3);
    person.carrier = 3;
    person.freightType = QStringLiteral("F");
    person.body = QStringLiteral("Entrega na residência do cliente.\r\nTelefonar antes.");
    writer.write(person);

    NotePlan substitution = base(5, 6);
    substitution.substitution = true;
    substitution.serosa = true;
    substitution.freight = 500;
    substitution.icmsOnFreight = true;
    writer.write(substitution);

    // No product rows, so the total comes from services alone: 12 x 15.50 = 186 and 3 x 220 = 660
    // make 846. The other two rows have quantity 0 and add nothing.
    NotePlan service = base(6, 0);
    service.origin = QStringLiteral("S");
    service.services = {
        {3, QStringLiteral("CARGA 1 DE 2 - ORDEM DE CARREGAMENTO"), QString(), 0, 0, 0},
        {0, QStringLiteral("SERVIÇO DE PALETIZAÇÃO"), QString(), 0, 12, 15.5},
        {0, QString(), QStringLiteral("Desconto Referente ICMS Suframa\r\nProtocolo PIN 2026/004512"), 150.50,
         0, 0},
        {0, QStringLiteral("ARMAZENAGEM FRIGORIFICADA (DIÁRIAS)"), QString(), 0, 3, 220},
    };
    writer.write(service);

    NotePlan noOrigin = base(13, 0);
    // An empty origin is stored as NULL and follows the same path as the service note: nature
    // 5933, no ICMS rows, one installment.
    noOrigin.origin.clear();
    noOrigin.order = 0;
    noOrigin.services = {{0, QStringLiteral("LOCAÇÃO DE CÂMARA FRIA"), QString(), 0, 1, 1800}};
    writer.write(noOrigin);

    // The same kinds of notes for the company that prints IPI and tax stamps.
    NotePlan stamped = base(11, 8);
    // Company 4 starts its own note numbers at 1001, gets a stamp number and is compared with
    // customers as being in MT.
    stamped.company = 4;
    stamped.promotionalDiscount = 10;
    stamped.freight = 500;
    stamped.freightTable = 1;
    writer.write(stamped);
}

} // namespace

// The fixed notes go first and so keep ids 1 to 12 whatever the scale; order notes follow from 13.
// Both functions read context.shippedOrders, so the manifests must have been written before.
void writeInvoices(DemoContext& context)
{
    NoteWriter writer(context);
    writeShowcaseNotes(context, writer);
    writeOrderNotes(context, writer);
}

} // namespace server::schema
