#pragma once
// Page reports handed to the interaction seam: the preview window or a print
// job, so scripted runs and tests see them like a person would.

#include "report/Report.h"
#include "ui/Printing.h"

#include <QString>

namespace frame {

// A generated page model as pages the seam can paint.
class ReportPages : public ui::PrintablePages
{
public:
    explicit ReportPages(const report::PageModel& model) : model_(model) {}
    int pageCount() const override;
    QSizeF pageSizeMm(int page) const override;
    void paintPage(int page, QPainter& painter) const override;
    const report::PageModel& model() const { return model_; }

private:
    const report::PageModel& model_;
};

// Generates the report and sends it to the printer (the report's copies).
void printReport(report::Report& report, const QString& title);
// Generates the report and shows it in the preview.
void previewReport(report::Report& report, const QString& title);

} // namespace frame
