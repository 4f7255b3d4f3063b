/*
 * Builds the reports and rows that the tests share, and reads text back from PDF files.
 * OrdersReport lays out its bands over two in-memory pipelines, one for the orders and one for the
 * sub-report in the summary. LongReport starts from that layout, feeds it many uneven groups and
 * adds a page count. Nothing is generated here, so a test can still change options after
 * construction.
 */
#include "ReportFixtures.h"

#include <QProcess>

using namespace report;

OrdersReport::OrdersReport(const std::vector<OrderRow>& rows)
{
    std::vector<std::vector<QVariant>> data;
    for (const OrderRow& r : rows)
        data.push_back({r.customer, r.item, r.qty, r.notes});
    orders.setData({"CUSTOMER", "ITEM", "QTY", "NOTES"}, std::move(data));
    totals.setData({"LABEL", "VALUE"}, {{"Caixas", 12}, {"Peças", 7}, {"Quilos", 130.5}});

    report.setObjectName("OrdersReport");
    report.setPaperMm(210, 297);
    // This margin and the header and footer heights below also make up kBodyTop and kBodyBottom in
    // the header file, so they have to change together.
    report.setMarginsMm(10, 10, 10, 10);
    report.setPipeline(&orders);

    Band* header = report.pageHeader();
    header->setHeight(15);
    auto* title = header->add<Label>("Title");
    title->setGeometry(0, 2, 120, 7);
    title->setText(QStringLiteral("Relatório de Pedidos"));
    title->setFont({"Tahoma", 14, true});
    header->add<Line>("HeaderRule")->setGeometry(0, 13, 190, 0);

    Band* footer = report.pageFooter();
    footer->setHeight(10);
    auto* issued = footer->add<Label>("IssuedLabel");
    issued->setGeometry(100, 2, 20, 5);
    issued->setText(QStringLiteral("Emissão:"));
    // No value is set, so it prints its default, the current page number.
    auto* pageNo = footer->add<SystemValue>("PageNo");
    pageNo->setGeometry(170, 2, 20, 5);
    pageNo->setAlignment(Alignment::Right);

    // A new group starts when CUSTOMER changes from one row to the next, so the rows must arrive
    // with each customer's orders side by side.
    byCustomer = report.addGroup("ByCustomer", "CUSTOMER");
    byCustomer->header()->setHeight(8);
    auto* name = byCustomer->header()->add<DBText>("CustomerName");
    name->setGeometry(0, 1, 100, 5);
    name->setField("CUSTOMER");
    name->setFont({"Arial", 10, true});
    byCustomer->footer()->setHeight(6);
    auto* totalLabel = byCustomer->footer()->add<Label>("TotalLabel");
    totalLabel->setGeometry(40, 0, 18, 5);
    totalLabel->setText("Total:");
    auto* total = byCustomer->footer()->add<Calc>("CustomerTotal");
    total->setGeometry(60, 0, 20, 5);
    total->setField("QTY");
    // Starts the sum afresh for each customer instead of letting it run through the report.
    total->setResetGroup(byCustomer);
    total->setDisplayFormat("#,0.00");
    total->setAlignment(Alignment::Right);

    Band* detail = report.detail();
    detail->setHeight(5);
    // Lets the row become taller than 5 when the Notes memo grows.
    detail->setStretch(true);
    auto* item = detail->add<DBText>("Item");
    item->setGeometry(0, 0, 60, 5);
    item->setField("ITEM");
    auto* qty = detail->add<DBText>("Qty");
    qty->setGeometry(60, 0, 20, 5);
    qty->setField("QTY");
    qty->setDisplayFormat("#,0.###");
    qty->setAlignment(Alignment::Right);
    auto* notes = detail->add<Memo>("Notes");
    notes->setGeometry(90, 0, 60, 5);
    notes->setField("NOTES");
    notes->setStretch(true);

    Band* summary = report.summary();
    summary->setHeight(10);
    auto* sumTitle = summary->add<Label>("SummaryTitle");
    sumTitle->setGeometry(0, 0, 80, 5);
    sumTitle->setText("Resumo");
    sub = summary->add<SubReport>("Sub");
    sub->setGeometry(20, 5, 150, 5);
    sub->body()->setPipeline(&totals);
    sub->body()->detail()->setHeight(5);
    auto* subLabel = sub->body()->detail()->add<DBText>("SubLabel");
    subLabel->setGeometry(0, 0, 60, 5);
    subLabel->setField("LABEL");
    auto* subValue = sub->body()->detail()->add<DBText>("SubValue");
    subValue->setGeometry(60, 0, 30, 5);
    subValue->setField("VALUE");
    subValue->setDisplayFormat("#,0.000");
    auto* after = summary->add<Label>("AfterSub");
    after->setGeometry(0, 12, 50, 5);
    after->setText("Fim do resumo");
    // The sub-report is designed to end at 5 + 5 = 10 and this label starts at 12. The gap of 2 is
    // kept when the sub-report grows or vanishes.
    after->setShiftRelativeTo(sub);
}

// Quantities count up from 1 within a customer, so k items total k * (k + 1) / 2. Customer numbers
// are padded to two digits, as in "Cliente 02", which tests match by its ending.
std::vector<OrderRow> plainRows(int customers, int itemsEach)
{
    std::vector<OrderRow> rows;
    for (int c = 0; c < customers; ++c)
        for (int i = 0; i < itemsEach; ++i)
            rows.push_back({QStringLiteral("Cliente %1").arg(c + 1, 2, 10, QLatin1Char('0')),
                            QStringLiteral("Item %1-%2").arg(c + 1).arg(i + 1), double(i + 1), QString()});
    return rows;
}

// Sizes jump about: the first customers get 5, 22, 39 and 15 rows. As 17 and 41 share no factor,
// the 40 customers all differ in size, between 5 and 45 rows. The first row of each customer and
// each seventh after it carry a two-line note.
std::vector<OrderRow> unevenRows()
{
    std::vector<OrderRow> rows;
    for (int c = 0; c < 40; ++c)
        for (int i = 0; i < 5 + (c * 17) % 41; ++i)
            rows.push_back({QStringLiteral("Cliente %1").arg(c + 1, 2, 10, QLatin1Char('0')),
                            QStringLiteral("Item %1-%2").arg(c + 1).arg(i + 1), double(i + 1),
                            i % 7 == 0 ? QStringLiteral("linha um\nlinha dois") : QString()});
    return rows;
}

LongReport::LongReport() : OrdersReport(unevenRows())
{
    byCustomer->setKeepTogether(true);
    auto* of = report.pageFooter()->add<SystemValue>("PageOf");
    of->setGeometry(120, 2, 40, 5);
    of->setValue(SystemValue::Value::PageNOfM);
}

QString pdfText(const QString& pdfFile)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdfFile, "-"});
    // A failure, which includes a program that cannot be started or runs over 30 seconds, comes
    // back as text. A test that looks for words in the result then fails and can show the reason.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}
