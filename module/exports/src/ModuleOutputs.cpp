/*
 * Points report pages and matrix jobs at the interaction seam, and on removal gives the matrix
 * preview back to the handler that was there before.
 */
#include "ModuleOutputs.h"

#include "forms/Preview.h"

#include "matrix/PageRenderer.h"
#include "matrix/PreviewDialog.h"
#include "matrix/Routing.h"
#include "report/ReportPages.h"
#include "ui/Interaction.h"
#include "ui/Printing.h"

#include <optional>

namespace exports {
namespace {
std::optional<matrix::PreviewHandler> previousMatrixPreview;
}

void installOutputHandlers()
{
    report::routeReportsThroughInteraction();
    forms::installPreviewAsScreenHandler();
    matrix::PreviewHandler previous = matrix::setPreviewHandler([](const matrix::Job& job) {
        ui::FunctionPages pages(
            int(job.pages.size()), [&](int) { return matrix::pageSizeMm(job.settings); },
            [&](int i, QPainter& painter) {
                matrix::renderPageFillingDevice(painter, job.pages[i], job.settings);
            });
        matrix::PreviewDialog dialog(job);
        ui::Interaction::current().previewWindow(dialog, pages, job.settings.title);
    });
    // Only the first install keeps the old handler. A second install without a removal in between
    // would receive this module's own handler as the previous one.
    if (!previousMatrixPreview)
        previousMatrixPreview = std::move(previous);
}

void removeOutputHandlers()
{
    // The report library's own seam handlers live outside this library.
    report::routeReportsThroughInteraction();
    // Emptying the slot lets a later install save the handler again and makes a repeated removal
    // skip this step.
    if (previousMatrixPreview) {
        matrix::setPreviewHandler(std::move(*previousMatrixPreview));
        previousMatrixPreview.reset();
    }
}

} // namespace exports
