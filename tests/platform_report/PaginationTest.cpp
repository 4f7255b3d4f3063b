/*
 * Lays out small in-memory reports and checks which page, position and text each printed element
 * gets. Most cases start from OrdersReport, change an option or two, call generate() and look
 * items up by element name in the resulting page model. Expected positions are sums of the
 * fixture's margins, band heights and element offsets in millimetres, so a change to that geometry
 * moves the numbers here. Several tests generate the same report more than once, and options set
 * earlier stay in force for the later runs.
 */
#include "ReportFixtures.h"

#include "report/Pipeline.h"
#include "report/Report.h"
#include "report/ReportError.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Picks one printed copy of an element, counted from zero in the order find() gives them. Too high
// an index throws with the element's name, so a failing test says what was not printed.
const PageItem& only(const PageModel& m, const QString& element, int index = 0)
{
    const auto found = m.find(element);
    if (index >= int(found.size()))
        throw std::runtime_error(("no item " + element + " #" + QString::number(index)).toStdString());
    return *found[index].item;
}

// Page numbers are zero-based here, unlike the printed ones; at() throws when there is no such
// copy.
int pageOf(const PageModel& m, const QString& element, int index = 0)
{
    return m.find(element).at(index).page;
}

} // namespace

TEST(Pagination, GroupsStretchingMemoSubReportAndFooterLandWhereExpected)
{
    // Two customers give two groups. The first row's memo has three lines, the middle one blank,
    // while the other notes fit the 5 mm design height.
    OrdersReport r({{"Alfa", "Item A1", 2, "linha 1\n\nlinha 3"},
                    {"Alfa", "Item A2", 3, ""},
                    {"Beta", "Item B1", 1500.25, "curta"}});
    const PageModel& m = r.report.generate();
    ASSERT_EQ(m.pageCount(), 1);

    // Page header from the top margin, first group header right under it.
    EXPECT_DOUBLE_EQ(only(m, "Title").box.top(), 12.0);
    EXPECT_DOUBLE_EQ(only(m, "CustomerName").box.top(), OrdersReport::kBodyTop + 1);
    EXPECT_EQ(only(m, "CustomerName").text, "Alfa");
    EXPECT_EQ(only(m, "CustomerName").band, "ByCustomerHeader");

    // The memo keeps its blank line and grows; the next row starts below it.
    const PageItem& memo = only(m, "Notes");
    EXPECT_EQ(memo.text, "linha 1\n\nlinha 3");
    // The group header is 8 high, so the first row starts at 25 + 8 = 33.
    const double rowTop = OrdersReport::kBodyTop + 8;
    EXPECT_DOUBLE_EQ(memo.box.top(), rowTop);
    // Three lines must take more than 10.5 mm; dropping the blank line or keeping the design
    // height of 5 would fail here.
    EXPECT_GT(memo.box.height(), 3 * 3.5);
    EXPECT_DOUBLE_EQ(only(m, "Item", 1).box.top(), rowTop + memo.box.height());
    // bandBox is measured from the band's own corner, box from the corner of the paper. The memo
    // therefore has left 90 in one and 90 + 10 in the other.
    EXPECT_DOUBLE_EQ(memo.bandBox.top(), 0.0);
    EXPECT_DOUBLE_EQ(memo.bandBox.left(), 90.0);
    EXPECT_DOUBLE_EQ(memo.box.left(), 100.0); // left margin + element left

    // Group totals reset per customer and take the display format.
    EXPECT_EQ(only(m, "CustomerTotal", 0).text, "5,00");
    // Beta has one row, so its total equals that row's quantity. Without the reset it would carry
    // Alfa's 5 along and print 1.505,25.
    EXPECT_EQ(only(m, "CustomerTotal", 1).text, "1.500,25");
    EXPECT_EQ(only(m, "Qty", 2).text, "1.500,25");
    // Alfa's second row has no notes and keeps its height of 5, so the footer follows the grown
    // first row plus 5.
    const double alfaFooter = rowTop + memo.box.height() + 5;
    EXPECT_DOUBLE_EQ(only(m, "CustomerTotal", 0).box.top(), alfaFooter);
    // The footer takes 6, then the name sits 1 below the top of Beta's header.
    EXPECT_DOUBLE_EQ(only(m, "CustomerName", 1).box.top(), alfaFooter + 6 + 1);

    // The summary's sub-report prints its own rows from its own top, offset by its left.
    const double summaryTop = only(m, "SummaryTitle").box.top();
    // From Alfa's footer down: that footer 6, Beta's header 8, its single row 5, its footer 6. The
    // summary must follow at once, without a gap.
    const double betaEnd = alfaFooter + 6 + 8 + 5 + 6;
    EXPECT_DOUBLE_EQ(summaryTop, betaEnd);
    ASSERT_EQ(m.find("SubLabel").size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The sub-report sits 5 below the summary's top and each of its rows is 5 high, giving
        // offsets 5, 10 and 15.
        EXPECT_DOUBLE_EQ(only(m, "SubLabel", i).box.top(), summaryTop + 5 + 5 * i);
        // Left margin 10 plus the sub-report's left 20; the label itself is at 0 inside the
        // sub-report.
        EXPECT_DOUBLE_EQ(only(m, "SubLabel", i).box.left(), 10 + 20);
    }
    EXPECT_EQ(only(m, "SubValue", 2).text, "130,500");
    // The label under the sub-report follows it at its design distance.
    EXPECT_DOUBLE_EQ(only(m, "AfterSub").box.top(), summaryTop + 5 + 15 + 2);

    // The footer sits on the bottom margin.
    EXPECT_DOUBLE_EQ(only(m, "PageNo").box.top(), OrdersReport::kBodyBottom + 2);
    EXPECT_EQ(only(m, "PageNo").text, "1");
}

TEST(Pagination, RowsFlowOverPagesBetweenHeaderAndFooter)
{
    // Each customer needs 8 + 25 * 5 + 6 = 139, together 417, while a page body holds 277 - 25 =
    // 252. At least one break is certain.
    OrdersReport r(plainRows(3, 25));
    const PageModel& m = r.report.generate();
    ASSERT_GE(m.pageCount(), 2);

    // Every row printed once, in order; nothing in the footer's space.
    const auto items = m.find("Item");
    ASSERT_EQ(items.size(), 75u);
    int previousPage = 0;
    double previousTop = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const PageItem& it = *items[i].item;
        // Works the customer and row back out of the running index: i = 30 gives 30 / 25 + 1 = 2
        // and 30 % 25 + 1 = 6, so "Item 2-6".
        EXPECT_EQ(it.text, QStringLiteral("Item %1-%2").arg(i / 25 + 1).arg(i % 25 + 1));
        EXPECT_GE(it.box.top(), OrdersReport::kBodyTop);
        // The row's full height of 5 must end above the footer; the small tolerance allows for
        // rounding in summed positions.
        EXPECT_LE(it.box.top() + 5, OrdersReport::kBodyBottom + 1e-9);
        // Tops can be compared just within one page, since after a break they start again near the
        // body's top.
        if (items[i].page == previousPage) {
            EXPECT_GE(it.box.top(), previousTop + 5 - 1e-9);
        }
        previousPage = items[i].page;
        previousTop = it.box.top();
    }
    // Header and footer on each page, numbered.
    for (int p = 0; p < m.pageCount(); ++p) {
        // Finding copy p on page p for each page shows that no page lacks its header and none
        // before the last has two.
        EXPECT_EQ(pageOf(m, "Title", p), p);
        EXPECT_EQ(only(m, "PageNo", p).text, QString::number(p + 1));
    }
}

TEST(Pagination, GroupOptionsNewPageAndKeepTogether)
{
    {
        // Three groups must give exactly three pages: the first group may not leave an empty page
        // before it, and the summary fits under the third.
        OrdersReport r(plainRows(3, 2));
        r.byCustomer->setNewPage(true);
        const PageModel& m = r.report.generate();
        ASSERT_EQ(m.pageCount(), 3);
        for (int g = 0; g < 3; ++g) {
            EXPECT_EQ(pageOf(m, "CustomerName", g), g);
            EXPECT_DOUBLE_EQ(only(m, "CustomerName", g).box.top(), OrdersReport::kBodyTop + 1);
        }
    }
    {
        // 40 rows of customer 1 leave too little room for customer 2's 12 rows.
        std::vector<OrderRow> rows = plainRows(1, 40);
        // plainRows(2, 12) also makes rows for customer 1, so the filter takes over just those of
        // "Cliente 02".
        for (const OrderRow& row : plainRows(2, 12))
            if (row.customer.endsWith("02"))
                rows.push_back(row);
        // Customer 1 takes 8 + 200 + 6 = 214 of the 252 available. The remaining 38 hold a header
        // and some rows, but not the 74 that customer 2 needs, so by default the group is split.
        OrdersReport split(rows);
        const PageModel& a = split.report.generate();
        EXPECT_EQ(pageOf(a, "CustomerName", 1), 0); // starts on page 1, continues on 2

        OrdersReport kept(rows);
        kept.byCustomer->setKeepTogether(true);
        const PageModel& b = kept.report.generate();
        EXPECT_EQ(pageOf(b, "CustomerName", 1), 1);
        EXPECT_DOUBLE_EQ(only(b, "CustomerName", 1).box.top(), OrdersReport::kBodyTop + 1);
        // 40 + 12 rows: the ones tried on page 1 before the group moved must not stay there as
        // well.
        EXPECT_EQ(b.find("Item").size(), 52u);
        // Quantities run from 1 to 12, which add up to 78. Rows counted in the abandoned attempt
        // would make the total larger.
        EXPECT_EQ(only(b, "CustomerTotal", 1).text, "78,00"); // totals not doubled by the retry
    }
}

TEST(Pagination, NestedGroupsThatBothStartAPageBreakItOnce)
{
    // When the place changes, its header opens the page and the first
    // packaging type of the place goes under it, not on a page of its own.
    MemoryPipeline items(
        {"LOCAL", "TIPO", "PRODUTO"},
        {{"L1", "Caixa", "P1"}, {"L1", "Peça", "P2"}, {"L2", "Caixa", "P3"}, {"L2", "Caixa", "P4"}});
    Report report;
    report.setPipeline(&items);
    // Added first, so this is the outer group; the packaging type is nested in it.
    Group* place = report.addGroup("Local", "LOCAL");
    place->setNewPage(true);
    place->header()->setHeight(8);
    place->header()->add<DBText>("LocalNome")->setField("LOCAL");
    Group* type = report.addGroup("Tipo", "TIPO");
    type->setNewPage(true);
    type->header()->setHeight(6);
    type->header()->add<DBText>("TipoNome")->setField("TIPO");
    report.detail()->setHeight(5);
    report.detail()->add<DBText>("Produto")->setField("PRODUTO");

    const PageModel& m = report.generate();
    ASSERT_EQ(m.pageCount(), 3);
    // Page 2 has no "L1" because the place did not change there, just the type. On page 3 both
    // groups change, yet they share one break, and the two "Caixa" rows stay under one header.
    const QStringList expected[] = {{"L1", "Caixa", "P1"}, {"Peça", "P2"}, {"L2", "Caixa", "P3", "P4"}};
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(m.texts(p), expected[p]) << p;
}

TEST(Pagination, MemoLongerThanAPageContinuesOnTheNext)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    OrdersReport r({{"Alfa", "Item", 1, lines.join('\n')}});
    const PageModel& m = r.report.generate();
    const auto parts = m.find("Notes");
    ASSERT_GE(parts.size(), 2u);
    QStringList printed;
    for (const auto& f : parts) {
        // Each part holds its own lines, so joining the parts in order must give back the 120
        // originals, with none lost or printed twice at a break.
        printed += f.item->text.split('\n');
        EXPECT_LE(f.item->box.bottom(), OrdersReport::kBodyBottom + 1e-6);
    }
    EXPECT_EQ(printed, lines);
    EXPECT_EQ(parts[1].page, 1);
    // The continuation starts exactly at the body's top, which leaves no room for a repeated group
    // header above it.
    EXPECT_DOUBLE_EQ(parts[1].item->box.top(), OrdersReport::kBodyTop);
}

TEST(Pagination, MemoWrapsByWordOrByCharacter)
{
    OrdersReport r({{"Alfa", "Item", 1, "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm"}});
    auto* notes = static_cast<Memo*>(r.report.findElement("Notes"));
    // Half the fixture's width of 60, so that the text has to wrap.
    notes->setWidth(30);
    const QString byWord = r.report.generate().find("Notes").at(0).item->text;
    for (const QString& line : byWord.split('\n'))
        EXPECT_FALSE(line.startsWith(' ') || line.endsWith(' ')) << line.toStdString();
    // Guards the checks around it, which would also pass on text that never wrapped.
    EXPECT_GT(byWord.count('\n'), 0);
    // Wrapping by word uses up the one space at each break, so putting a space back for each
    // newline restores the text.
    EXPECT_EQ(QString(byWord).replace('\n', ' '),
              "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm");

    notes->setWrapMode(WrapMode::Character);
    const QString byChar = r.report.generate().find("Notes").at(0).item->text;
    // Wrapping by character drops nothing, not even spaces, so here the newlines are simply
    // removed.
    EXPECT_EQ(QString(byChar).remove('\n'),
              "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm");
    // Filling lines to the last character: the first line is at least as long.
    EXPECT_GE(byChar.split('\n').first().size(), byWord.split('\n').first().size());
}

TEST(Pagination, EmptyMainPipeline)
{
    OrdersReport r({});
    EXPECT_EQ(r.report.generate().pageCount(), 0); // prints nothing by default

    r.report.setNoDataBehavior(NoDataBehavior::BlankPage);
    // BlankPage prints the page header and footer but leaves out the summary; PrintBands below
    // brings the summary in as well.
    const PageModel& blank = r.report.generate();
    ASSERT_EQ(blank.pageCount(), 1);
    EXPECT_EQ(blank.find("Title").size(), 1u);
    EXPECT_EQ(blank.find("PageNo").size(), 1u);
    EXPECT_TRUE(blank.find("SummaryTitle").empty());

    r.report.setNoDataBehavior(NoDataBehavior::PrintBands);
    EXPECT_EQ(r.report.generate().find("SummaryTitle").size(), 1u);

    r.orders.setOpen(false);
    // The option has to be put back, since PrintBands from the step above would still apply. A
    // closed pipeline then counts as one without rows.
    r.report.setNoDataBehavior(NoDataBehavior::PrintNothing);
    EXPECT_EQ(r.report.generate().pageCount(), 0);
}

TEST(Pagination, SubReportAndSubDetailWithoutRowsPrintNothing)
{
    OrdersReport r(plainRows(1, 2));
    r.totals.setData({"LABEL", "VALUE"}, {});
    MemoryPipeline lines({"ITEM", "LINE"}, {{"Item 1-1", "x"}, {"Item 1-1", "y"}, {"Item 1-2", "z"}});
    BandSet* sd = r.report.addSubDetail("Lines", &lines);
    // Links the lines to the order row being printed: those whose ITEM equals the row's ITEM
    // belong to it.
    sd->setMasterLink(&r.orders, "ITEM", "ITEM");
    sd->title()->setHeight(4);
    sd->title()->add<Label>("LinesHeader")->setText("Linhas");
    sd->detail()->setHeight(4);
    sd->detail()->add<DBText>("LineText")->setField("LINE");
    sd->summary()->setHeight(4);
    sd->summary()->add<Label>("LinesFooter")->setText("fim");

    const PageModel& m = r.report.generate();
    EXPECT_TRUE(m.find("SubLabel").empty());
    // The label under an empty sub-report moves up to the sub-report's top.
    EXPECT_DOUBLE_EQ(m.find("AfterSub").at(0).item->box.top(),
                     m.find("SummaryTitle").at(0).item->box.top() + 5 + 2);
    // Linked sub-detail: only each master row's lines, each with header and footer.
    QStringList printed;
    for (const auto& f : m.find("LineText"))
        printed << f.item->text;
    // Without the link both order rows would print all three lines, six in total.
    EXPECT_EQ(printed, QStringList({"x", "y", "z"}));
    // Two order rows, each with lines of its own, give two titles and two summaries.
    EXPECT_EQ(m.find("LinesHeader").size(), 2u);
    EXPECT_EQ(m.find("LinesFooter").size(), 2u);
    EXPECT_DOUBLE_EQ(m.find("LinesHeader").at(0).item->box.top(), m.find("Item").at(0).item->box.top() + 5);

    // Closing the pipeline must silence the title and summary too, not just the detail rows.
    lines.setOpen(false);
    const PageModel& closed = r.report.generate();
    EXPECT_TRUE(closed.find("LinesHeader").empty());
    EXPECT_TRUE(closed.find("LinesFooter").empty());
}

TEST(Pagination, ChildBandFollowsTheBandItIsAttachedTo)
{
    OrdersReport r(plainRows(2, 1));
    // A child band prints after its parent each time the parent prints, here once for each of the
    // two customers.
    Band* child = r.report.addChildBand("GrandTotal", r.byCustomer->footer());
    child->setHeight(7);
    child->add<Label>("GrandTotalLabel")->setText("Total Geral");
    const PageModel& m = r.report.generate();
    ASSERT_EQ(m.find("GrandTotalLabel").size(), 2u);
    // The total stands at the top of a footer 6 high, so the child begins 6 below it.
    EXPECT_DOUBLE_EQ(m.find("GrandTotalLabel").at(0).item->box.top(),
                     m.find("CustomerTotal").at(0).item->box.top() + 6);

    // Attached elsewhere, it leaves the footer.
    r.report.summary()->setChildBand(child);
    const PageModel& again = r.report.generate();
    ASSERT_EQ(again.find("GrandTotalLabel").size(), 1u);
    EXPECT_GT(again.find("GrandTotalLabel").at(0).item->box.top(),
              again.find("AfterSub").at(0).item->box.top());
    // A child band has one parent at a time: attaching it to the summary must also clear the
    // footer's link, or it would print three times.
    EXPECT_EQ(r.byCustomer->footer()->childBand(), nullptr);
}

TEST(Pagination, PageNOfMAndUnknownFieldError)
{
    OrdersReport r(plainRows(3, 25));
    auto* nofm = r.report.pageFooter()->add<SystemValue>("NofM");
    nofm->setValue(SystemValue::Value::PageNOfM);
    const PageModel& m = r.report.generate();
    const int n = m.pageCount();
    EXPECT_EQ(m.find("NofM").back().item->text, QStringLiteral("Página %1 de %1").arg(n));
    // The page count is known once the last page is laid out, so this checks that the first page's
    // text received the final number too.
    EXPECT_EQ(m.find("NofM").front().item->text, QStringLiteral("Página 1 de %1").arg(n));

    // Setting the name outside the try block shows that an unknown field is accepted here and
    // reported when the report is generated.
    static_cast<DBText*>(r.report.findElement("Item"))->setField("NO_SUCH_FIELD");
    try {
        r.report.generate();
        FAIL() << "expected an error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("NO_SUCH_FIELD"));
    }
}

TEST(Pagination, ABandGrowsOnceForElementsShiftedBelowAStretchingMemo)
{
    MemoryPipeline rows({"Notes"}, {{QStringLiteral("um\ndois\ntrês\nquatro")}, {QStringLiteral("x")}});
    Report r;
    // There is no page header in this report, so the body starts at the top margin of 10.
    r.setMarginsMm(10, 10, 10, 10);
    r.setPipeline(&rows);
    Band* detail = r.detail();
    detail->setHeight(12);
    detail->setStretch(true);
    auto* memo = detail->add<Memo>("Notes");
    memo->setGeometry(0, 0, 80, 4);
    memo->setField("Notes");
    memo->setStretch(true);
    for (const char* name : {"Below1", "Below2"}) {
        auto* label = detail->add<Label>(name);
        label->setGeometry(0, name == QStringLiteral("Below1") ? 6 : 8, 40, 3);
        label->setText(name);
        // Both labels hang on the same memo and each moves down by its growth. The band must still
        // add that growth a single time, not once per label.
        label->setShiftRelativeTo(memo);
    }
    const PageModel& m = r.generate();
    const PageItem& grown = only(m, "Notes", 0);
    // 4 is the memo's design height; the rest is what its four lines added.
    const double growth = grown.box.height() - 4;
    ASSERT_GT(growth, 0);
    EXPECT_DOUBLE_EQ(only(m, "Below1", 0).box.top(), 10 + 6 + growth);
    EXPECT_DOUBLE_EQ(only(m, "Below2", 0).box.top(), 10 + 8 + growth);
    // The next row starts after the design height plus the growth, once.
    EXPECT_DOUBLE_EQ(only(m, "Notes", 1).box.top(), 10 + 12 + growth);
}
