// generate() tells of every page it finishes, in order, while it lays the
// report out: a told page is the page the finished report has, and a handler
// that says stop leaves a whole report of the pages made so far.

#include "ReportFixtures.h"

#include "report/Report.h"
#include "report/ReportError.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace report;

namespace {

// A page's items but the "Página n de m" texts, which wait for the page count.
std::vector<PageItem> withoutPageCount(const Page& page)
{
    std::vector<PageItem> items;
    for (const PageItem& it : page.items)
        if (it.element != u"PageOf")
            items.push_back(it);
    return items;
}

struct Told
{
    int pages;
    bool done;
    bool operator==(const Told&) const = default;
};

} // namespace

TEST(PageMade, EveryPageIsToldInOrderAsFinishedAndTheEndOnce)
{
    LongReport reference;
    const PageModel all = reference.report.generate();
    ASSERT_GT(all.pageCount(), 30);

    // Pages kept in memory and pages written out as they are made, with groups
    // laid out again: what is told as finished never changes afterwards.
    for (size_t memoryPages : {size_t(1000), size_t(2)}) {
        SCOPED_TRACE(memoryPages);
        MemoryPages keep(memoryPages);
        LongReport r;
        std::vector<Told> told;
        std::vector<std::vector<PageItem>> seen;
        r.report.setOnPageMade([&](int pages, bool done) {
            told.push_back({pages, done});
            EXPECT_TRUE(r.report.generating());
            if (!done)
                seen.push_back(withoutPageCount(r.report.pages().pages[size_t(pages) - 1]));
            return true;
        });
        const PageModel& m = r.report.generate();
        EXPECT_TRUE(r.report.complete());
        EXPECT_FALSE(r.report.generating());
        ASSERT_EQ(m.pageCount(), all.pageCount());
        EXPECT_EQ(m.toJsonBytes(), all.toJsonBytes());

        std::vector<Told> expected;
        for (int p = 1; p < all.pageCount(); ++p)
            expected.push_back({p, false});
        expected.push_back({all.pageCount(), true});
        EXPECT_EQ(told, expected);
        ASSERT_EQ(seen.size(), size_t(all.pageCount() - 1));
        for (size_t p = 0; p < seen.size(); ++p)
            ASSERT_EQ(seen[p], withoutPageCount(all.pages[p])) << "page " << p + 1;
    }
}

TEST(PageMade, AReportWithoutPagesTellsOnlyItsEnd)
{
    OrdersReport r({});
    std::vector<Told> told;
    r.report.setOnPageMade([&](int pages, bool done) {
        told.push_back({pages, done});
        return true;
    });
    EXPECT_EQ(r.report.generate().pageCount(), 0);
    EXPECT_EQ(told, (std::vector<Told>{{0, true}}));
    EXPECT_TRUE(r.report.complete());
}

TEST(PageMade, StoppingKeepsTheFinishedPagesAsAWholeReport)
{
    LongReport reference;
    const PageModel all = reference.report.generate();

    for (size_t memoryPages : {size_t(1000), size_t(2)}) {
        SCOPED_TRACE(memoryPages);
        MemoryPages keep(memoryPages);
        LongReport r;
        std::vector<Told> told;
        r.report.setOnPageMade([&](int pages, bool done) {
            told.push_back({pages, done});
            return pages < 5;
        });
        const PageModel& m = r.report.generate();
        EXPECT_FALSE(r.report.complete());
        EXPECT_EQ(told, (std::vector<Told>{{1, false}, {2, false}, {3, false}, {4, false}, {5, false}}));
        ASSERT_EQ(m.pageCount(), 5);
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(withoutPageCount(m.pages[p]), withoutPageCount(all.pages[p])) << "page " << p + 1;
            const auto of = m.find("PageOf");
            ASSERT_EQ(of.size(), 5u);
            EXPECT_EQ(of[p].item->text, QStringLiteral("Página %1 de 5").arg(p + 1));
        }

        // Nothing of the stopped run is left over for the next one.
        r.report.setOnPageMade({});
        EXPECT_EQ(r.report.generate().toJsonBytes(), all.toJsonBytes());
        EXPECT_TRUE(r.report.complete());
    }
}

TEST(PageMade, GeneratingAgainFromTheHandlerIsRefused)
{
    OrdersReport r(plainRows(3, 40));
    QString refused;
    r.report.setOnPageMade([&](int, bool done) {
        if (!done && refused.isEmpty()) {
            try {
                r.report.generate();
            } catch (const ReportError& e) {
                refused = e.message();
            }
        }
        return true;
    });
    const int pages = r.report.generate().pageCount();
    EXPECT_TRUE(refused.contains(QStringLiteral("\"OrdersReport\""))) << qPrintable(refused);
    EXPECT_TRUE(r.report.complete());
    r.report.setOnPageMade({});
    EXPECT_EQ(r.report.generate().pageCount(), pages);
}
