/*
 * Turns a generated report into pages that the current ui::Interaction can preview or print. The
 * model is wrapped in ReportPages, whose paintPage draws one page on whatever painter it is given.
 * Report's own screen and printer handlers can be routed the same way, and a model without pages
 * is not passed on.
 */
#include "report/ReportPages.h"
#include "report/Render.h"
#include "report/Report.h"

#include "ui/Interaction.h"

#include <QPaintDevice>
#include <QPainter>

namespace report {

void ReportPages::paintPage(int page, QPainter& painter) const
{
    const QPaintDevice* device = painter.device();
    // The scale follows the device: 2100 pixels across 210 mm of paper give 10 pixels per mm.
    const double pxPerMm = device && model_.paperMm.width() > 0 ? device->width() / model_.paperMm.width()
                                                                : device->logicalDpiX() / 25.4;
    // Qualified, because the member of the same name hides the free function here.
    report::paintPage(painter, model_, page, pxPerMm);
}

bool previewReport(Report& report, const QString& title)
{
    const PageModel& model = report.generate();
    if (model.pageCount() == 0)
        return false;
    return ui::Interaction::current().preview(ReportPages(model), title);
}

void printReport(Report& report, const ui::PrintChoice& choice, const QString& title)
{
    const PageModel& model = report.generate();
    if (model.pageCount() == 0)
        return;
    ui::Interaction::current().print(ReportPages(model), choice, title);
}

void routeReportsThroughInteraction()
{
    Report::setScreenHandler([](Report& r) { previewReport(r, r.objectName()); });
    // The model arrives ready made, so unlike printReport nothing is generated here.
    Report::setPrinterHandler([](Report& r, const PageModel& model, int copies) {
        if (model.pageCount() > 0)
            ui::Interaction::current().print(ReportPages(model), ui::PrintChoice::allPages(copies),
                                             r.objectName());
    });
}

} // namespace report
