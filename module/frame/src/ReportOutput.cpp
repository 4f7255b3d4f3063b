/*
 * Turns a generated report into pages that the current ui::Interaction can print or preview. Both
 * entry points generate the model first and wrap it in ReportPages, which answers for page count,
 * size and painting.
 */
#include "frame/ReportOutput.h"

#include "report/Render.h"
#include "ui/Interaction.h"

#include <QPaintDevice>
#include <QPainter>

namespace frame {

int ReportPages::pageCount() const
{
    return model_.pageCount();
}

// The page number is ignored: all pages share the model's paper size.
QSizeF ReportPages::pageSizeMm(int) const
{
    return model_.paperMm;
}

void ReportPages::paintPage(int page, QPainter& painter) const
{
    const QPaintDevice* device = painter.device();
    // The paper's width is fitted to the device's full width: 2100 pixels for 210 mm give 10
    // pixels per millimetre, used for the height as well.
    const double pxPerMm = device->width() / model_.paperMm.width();
    report::paintPage(painter, model_, page, pxPerMm);
}

void printReport(report::Report& report, const QString& title)
{
    const report::PageModel& model = report.generate();
    ReportPages pages(model);
    ui::Interaction::current().print(pages, ui::PrintChoice::allPages(report.copies()), title);
}

void previewReport(report::Report& report, const QString& title)
{
    const report::PageModel& model = report.generate();
    ReportPages pages(model);
    ui::Interaction::current().preview(pages, title);
}

} // namespace frame
