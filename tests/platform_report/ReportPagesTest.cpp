/*
 * Prints reports through a scripted interaction in place of a screen or printer, then inspects the
 * jobs it recorded. The device name decides whether print() ends up as a preview or a print job.
 */
#include "ReportFixtures.h"

#include "report/ReportPages.h"

#include "ui/ScriptedInteraction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

TEST(ReportPages, ScriptedSeamPreviewsAndPrintsWithoutAScreen)
{
    QTemporaryDir dir;
    ui::ScriptedInteraction seam;
    seam.setOutputDirectory(dir.path());
    // Declared after the seam, so it is destroyed first and never outlasts the object it refers
    // to.
    ui::ScopedInteraction scope(seam);
    routeReportsThroughInteraction();

    OrdersReport r(plainRows(2, 30));
    r.report.setObjectName("Pedidos");
    r.report.setDevice(QStringLiteral("Screen"));
    r.report.print();
    r.report.setDevice(QStringLiteral("Printer"));
    r.report.setCopies(3);
    r.report.print();

    ASSERT_EQ(seam.jobs().size(), 2u);
    const ui::OutputJob& preview = seam.jobs()[0];
    EXPECT_EQ(preview.kind, ui::JobKind::Preview);
    EXPECT_EQ(preview.title, "Pedidos");
    EXPECT_EQ(preview.pageCount, r.report.pages().pageCount());
    ASSERT_FALSE(preview.filePath.isEmpty());
    const QString text = pdfText(preview.filePath);
    EXPECT_TRUE(text.contains("Cliente 02"));
    // The last row of the last customer, so the file holds the report to its end.
    EXPECT_TRUE(text.contains("Item 2-30"));
    const ui::OutputJob& print = seam.jobs()[1];
    EXPECT_EQ(print.kind, ui::JobKind::Print);
    EXPECT_EQ(print.choice.copies, 3);

    // An empty report opens no preview.
    OrdersReport empty({});
    EXPECT_FALSE(previewReport(empty.report, "vazio"));
    EXPECT_EQ(seam.jobs().size(), 2u);

    // The handlers are static and would stay set for later tests.
    Report::setScreenHandler({});
    Report::setPrinterHandler({});
}
