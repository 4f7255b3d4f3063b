/*
 * Checks that report handlers run at the right moment and see the right data row. Each test fills
 * a MemoryPipeline, builds bands and groups on a Report, calls generate() and looks up the printed
 * items in the page model by element name. Handlers read the pipeline's current row and change
 * elements, heights or other pipelines just before or after a band prints. The tests therefore
 * depend on both the order of the calls and the position of the row cursor.
 */
#include "report/Pipeline.h"
#include "report/Report.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// A pixel-unit report whose handlers move, hide and rewrite elements the way
// the manifest report does.
struct ManifestLike
{
    // Builds the whole report in the constructor. The handlers capture this and the report holds a
    // pointer to rows, so the object has to stay where it was built for as long as the report is
    // used.
    ManifestLike()
    {
        rows.setData({"ROMANEIO", "NUMERO_INVOICE", "OBS"},
                     {{1, QVariant(), "   "}, {2, "INV-9", "frágil"}, {3, QVariant(), ""}});
        report.setUnit(Unit::ScreenPixel);
        report.setMarginsMm(6.35, 6.35, 6.35, 6.35);
        report.setPipeline(&rows);

        userLabel = report.pageFooter()->add<Label>("UserLabel");
        report.pageFooter()->setHeight(15);
        userLabel->setGeometry(300, 0, 200, 15);

        group = report.addGroup("ByManifest", "ROMANEIO");
        // Each ROMANEIO value starts a page, so the three rows give three pages and the page index
        // matches the row index.
        group->setNewPage(true);
        Band* h = group->header();
        h->setHeight(140);
        invoiceLabel = h->add<Label>("InvoiceLabel");
        invoiceLabel->setGeometry(10, 90, 60, 15);
        invoiceLabel->setText("Invoice:");
        invoiceValue = h->add<DBText>("InvoiceValue");
        invoiceValue->setGeometry(80, 90, 100, 15);
        invoiceValue->setField("NUMERO_INVOICE");
        obsLabel = h->add<Label>("ObsLabel");
        obsLabel->setGeometry(10, 119, 80, 15);
        obsLabel->setText("Observação:");
        // Runs before each group header with the cursor on that group's first row. The elements
        // are shared by all groups and keep their last state, so both outcomes are set each time:
        // group 1 hides the invoice, and group 2 has to show it again. The field name is in lower
        // case here, so the lookup has to ignore case.
        h->setBeforePrint([this] {
            const bool none = rows.value("numero_invoice").isNull();
            invoiceLabel->setVisible(!none);
            invoiceValue->setVisible(!none);
            obsLabel->setTop(none ? 68 : 119);
        });

        Band* d = report.detail();
        d->setHeight(20);
        obsMemo = d->add<Memo>("ObsMemo");
        obsMemo->setGeometry(40, 0, 300, 15);
        obsMemo->setField("OBS");
        // The memo switches its own visibility. Row 1 hides it and row 2 prints it, so this
        // handler has to be called for a hidden element too.
        obsMemo->setOnPrint(
            [this] { obsMemo->setVisible(!rows.value("OBS").toString().trimmed().isEmpty()); });

        report.setBeforePrint([this] {
            firstRowAtStart = rows.value("ROMANEIO").toInt();
            userLabel->setText("Usuário: ORVIK");
        });
    }

    MemoryPipeline rows;
    Report report;
    Group* group;
    Label* userLabel;
    Label* invoiceLabel;
    DBText* invoiceValue;
    Label* obsLabel;
    Memo* obsMemo;
    // Stays 0 if the report's before-print handler never runs, which no ROMANEIO value equals.
    int firstRowAtStart = 0;
};

} // namespace

TEST(Events, HandlersMoveHideAndRewriteElements)
{
    ManifestLike r;
    // Moves the cursor off the first row, so that generate() has to go back to the start by
    // itself.
    r.rows.moveTo(2);
    const PageModel& m = r.report.generate();
    ASSERT_EQ(m.pageCount(), 3);
    EXPECT_EQ(r.firstRowAtStart, 1); // the report starts on the first row

    // Without an invoice the block hides and "Observação:" moves up to 68 px.
    const auto obs = m.find("ObsLabel");
    ASSERT_EQ(obs.size(), 3u);
    EXPECT_DOUBLE_EQ(obs[0].item->bandBox.top(), 68);
    EXPECT_DOUBLE_EQ(obs[1].item->bandBox.top(), 119);
    EXPECT_DOUBLE_EQ(obs[2].item->bandBox.top(), 68);
    // bandBox is in the report's own unit, while box is in page millimetres: 68 px at 96 per inch
    // is about 17.99 mm, and the 6.35 mm top margin makes about 24.34 mm.
    EXPECT_NEAR(obs[0].item->box.top(), 6.35 + 68 * 25.4 / 96, 1e-9);
    const auto inv = m.find("InvoiceValue");
    ASSERT_EQ(inv.size(), 1u);
    EXPECT_EQ(inv[0].page, 1);
    EXPECT_EQ(inv[0].item->text, "INV-9");

    // The remark prints only where it is not blank.
    const auto memo = m.find("ObsMemo");
    ASSERT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo[0].page, 1);
    EXPECT_EQ(memo[0].item->text, "frágil");

    // The report's before-print reached the footer of every page.
    for (const auto& f : m.find("UserLabel"))
        EXPECT_EQ(f.item->text, "Usuário: ORVIK");
    // The loop above would also pass with no items at all, so the count is checked separately.
    EXPECT_EQ(m.find("UserLabel").size(), 3u);
}

TEST(Events, GroupFooterSeesTheGroupsLastRowAndAfterPrintRefiltersASubDetail)
{
    MemoryPipeline main({"K", "V"}, {{1, "a"}, {1, "b"}, {2, "c"}});
    MemoryPipeline products({"P"}, {});
    Report report;
    report.setPipeline(&main);
    Group* g = report.addGroup("G", "K");
    QStringList footerRows;
    // The end of group 1 shows only when row c brings a new K, yet the footer has to read b, the
    // last row of its own group.
    g->footer()->setBeforePrint([&] { footerRows << main.value("V").toString(); });
    report.detail()->setHeight(5);

    // The detail's after-print reloads the list (like re-opening a query), and
    // the list's header height follows whether it has rows.
    BandSet* list = report.addSubDetail("Products", &products);
    list->title()->setHeight(79);
    list->title()->add<Label>("ProductsTitle")->setText("Produto");
    list->detail()->setHeight(4);
    list->detail()->add<DBText>("ProductText")->setField("P");
    int reloads = 0;
    // Has to run after a detail row and before the list beneath it is laid out, because it
    // supplies the list's rows. The list starts empty; the three detail rows then give p1, p2 and
    // p3 in turn.
    report.detail()->setAfterPrint([&] {
        ++reloads;
        products.setData({"P"}, {{QStringLiteral("p%1").arg(reloads)}});
        // One product has just been loaded, so this picks 79, and the first product is expected 79
        // below the top of the title.
        list->title()->setHeight(products.isEmpty() ? 5 : 79);
    });

    const PageModel& m = report.generate();
    EXPECT_EQ(footerRows, QStringList({"b", "c"}));
    const auto items = m.find("ProductText");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].item->text, "p3");
    const double titleTop = m.find("ProductsTitle").at(0).item->box.top();
    EXPECT_DOUBLE_EQ(items[0].item->box.top(), titleTop + 79 * 1.0); // millimetre report
}

TEST(Events, CalcTotalsPerGroupAndOverTheSubReport)
{
    MemoryPipeline main({"K", "Q"}, {{"A", 1.5}, {"A", 2}, {"B", 4}, {"B", QVariant()}});
    Report report;
    report.setPipeline(&main);
    Group* g = report.addGroup("G", "K");
    // The reset group decides when a total starts again: with g it covers one value of K, with
    // nullptr the whole report.
    auto addCalc = [](Band* b, const QString& name, Calc::Function f, Group* reset) {
        auto* c = b->add<Calc>(name);
        c->setField("Q");
        c->setFunction(f);
        c->setResetGroup(reset);
        c->setDisplayFormat("0.00");
        return c;
    };
    addCalc(g->footer(), "GroupSum", Calc::Function::Sum, g);
    addCalc(g->footer(), "GroupMax", Calc::Function::Max, g);
    addCalc(report.summary(), "AllSum", Calc::Function::Sum, nullptr);
    addCalc(report.summary(), "AllCount", Calc::Function::Count, nullptr)->setDisplayFormat("0");
    addCalc(report.summary(), "AllAvg", Calc::Function::Average, nullptr);
    report.detail()->setHeight(5);
    const PageModel& m = report.generate();
    // Group A is 1.5 + 2 and group B is 4 plus a null that adds nothing. The mask is written with
    // a point but the text comes out with a decimal comma.
    EXPECT_EQ(m.find("GroupSum").at(0).item->text, "3,50");
    EXPECT_EQ(m.find("GroupSum").at(1).item->text, "4,00");
    EXPECT_EQ(m.find("GroupMax").at(0).item->text, "2,00");
    EXPECT_EQ(m.find("AllSum").at(0).item->text, "7,50");
    // The count includes the row whose Q is null, while the average divides 7.5 by the three rows
    // that have a value.
    EXPECT_EQ(m.find("AllCount").at(0).item->text, "4");
    EXPECT_EQ(m.find("AllAvg").at(0).item->text, "2,50"); // nulls are not averaged
    // Running the report again starts the totals afresh.
    EXPECT_EQ(report.generate().find("AllSum").at(0).item->text, "7,50");
}

TEST(Events, FooterReopensItsSubReportForEachGroup)
{
    // Two loading places with two packaging types each; every packaging group
    // starts a page and ends with a summary of its own place and type, taken
    // by the footer's handler from the row it sees. One row asks for the other
    // summary kind.
    MemoryPipeline items({"LOCAL", "TIPO", "PRODUTO", "PEPS"}, {{1, "Caixa", "P1", 0},
                                                                {1, "Caixa", "P2", 0},
                                                                {1, "Peça", "P3", 0},
                                                                {2, "Caixa", "P4", 0},
                                                                {2, "Peça", "P5", 2},
                                                                {2, "Peça", "P6", 2}});
    MemoryPipeline byPlace({"LINHA"}, {});
    MemoryPipeline byDate({"LINHA"}, {});
    Report report;
    report.setPipeline(&items);
    Group* place = report.addGroup("Local", "LOCAL");
    place->setNewPage(true);
    Group* type = report.addGroup("Tipo", "TIPO");
    // At P4 both LOCAL and TIPO change and both groups ask for a new page, but the four pages
    // expected below leave room for one break there.
    type->setNewPage(true);
    report.detail()->setHeight(5);
    report.detail()->add<DBText>("Produto")->setField("PRODUTO");

    Band* footer = type->footer();
    footer->setHeight(10);
    // The two summary rows need 8 in height, more than the 5 given to the sub-report, so the
    // footer has to be able to grow.
    footer->setStretch(true);
    auto* placeSummary = footer->add<SubReport>("ResumoLocal");
    placeSummary->setGeometry(0, 2, 150, 5);
    placeSummary->body()->setPipeline(&byPlace);
    placeSummary->body()->detail()->setHeight(4);
    placeSummary->body()->detail()->add<DBText>("LinhaLocal")->setField("LINHA");
    auto* dateSummary = footer->add<SubReport>("ResumoData");
    // Both summaries take the same place in the footer; the handler below shows one and hides the
    // other.
    dateSummary->setGeometry(0, 2, 150, 5);
    dateSummary->body()->setPipeline(&byDate);
    dateSummary->body()->detail()->setHeight(4);
    dateSummary->body()->detail()->add<DBText>("LinhaData")->setField("LINHA");
    // Fills the chosen pipeline before the sub-report in this footer is laid out. The cursor is on
    // the group's last row, so for the fourth page it reads P6: place 2, Peça, PEPS 2, and the
    // date summary is used.
    footer->setBeforePrint([&] {
        const QString key = items.value("LOCAL").toString() + "/" + items.value("TIPO").toString();
        const bool byDates = items.value("PEPS").toInt() == 2;
        (byDates ? byDate : byPlace).setData({"LINHA"}, {{"resumo " + key}, {"total " + key}});
        dateSummary->setVisible(byDates);
        placeSummary->setVisible(!byDates);
    });

    const PageModel& m = report.generate();
    ASSERT_EQ(m.pageCount(), 4);
    const QStringList expected[] = {{"P1", "P2", "resumo 1/Caixa", "total 1/Caixa"},
                                    {"P3", "resumo 1/Peça", "total 1/Peça"},
                                    {"P4", "resumo 2/Caixa", "total 2/Caixa"},
                                    {"P5", "P6", "resumo 2/Peça", "total 2/Peça"}};
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(m.texts(p), expected[p]) << p;
    // Page indexes start at 0, so 3 is the fourth page, the one group whose rows have PEPS 2.
    EXPECT_EQ(m.find("LinhaData").size(), 2u);
    EXPECT_EQ(m.find("LinhaData").at(0).page, 3);
}
