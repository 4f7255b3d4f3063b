// Long reports write their finished pages to a temporary file: what comes back
// must be the very pages an all-in-memory run makes, in any order of reading.

#include "ReportFixtures.h"

#include "report/Render.h"
#include "report/Report.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

TEST(PageStore, PagesWrittenOutReadBackAsMadeInAnyOrder)
{
    LongReport inMemory;
    const PageModel all = inMemory.report.generate();
    ASSERT_EQ(all.pages.pagesOnDisk(), 0u);
    ASSERT_GT(all.pageCount(), 30);

    for (size_t threshold : {1u, 4u}) {
        SCOPED_TRACE(threshold);
        MemoryPages small(threshold);
        LongReport spilled;
        const PageModel& m = spilled.report.generate();
        EXPECT_GE(m.pages.pagesOnDisk(), size_t(all.pageCount()) - 2);
        ASSERT_EQ(m.pageCount(), all.pageCount());
        EXPECT_EQ(m.toJsonBytes(), all.toJsonBytes());

        // Back, forth and jumping, as a preview pages.
        std::vector<int> order;
        for (int p = m.pageCount() - 1; p >= 0; --p)
            order.push_back(p);
        for (int p = 0; p < m.pageCount(); p += 3)
            order.push_back(p);
        for (int p = 0; p < m.pageCount(); ++p)
            order.push_back((p * 7) % m.pageCount());
        for (int p : order)
            ASSERT_EQ(m.pages[p].items, all.pages[p].items) << "page " << p + 1;
        EXPECT_EQ(m.texts(m.pageCount() - 1), all.texts(all.pageCount() - 1));

        // Found items stay readable while other pages come and go.
        const auto found = m.find("CustomerName"), expected = all.find("CustomerName");
        ASSERT_EQ(found.size(), expected.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].page, expected[i].page);
            EXPECT_EQ(*found[i].item, *expected[i].item);
        }

        // A copy outlives the report that made it, and renders.
        const PageModel copy = m;
        spilled.report.generate();
        EXPECT_EQ(copy.pages[1].items, all.pages[1].items);
        QTemporaryDir dir;
        writePdf(copy, dir.filePath("long.pdf"), copy.pageCount() - 1);
        const QString text = pdfText(dir.filePath("long.pdf"));
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %1").arg(copy.pageCount())))
            << qPrintable(text);
    }
}
