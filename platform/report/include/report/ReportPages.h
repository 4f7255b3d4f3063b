#pragma once
// Page reports through the interaction seam (target quintara_report_ui): the
// seam's previews and print jobs take a page model as printable pages, so a
// scripted run generates the report and writes it where the script says,
// without a screen.

#include "report/PageModel.h"

#include "ui/Printing.h"

namespace report {

class Report;

// A page model as pages the seam can paint; the model must outlive it.
class ReportPages final : public ui::PrintablePages
{
  public:
    explicit ReportPages(const PageModel& model) : model_(model) {}
    int pageCount() const override { return model_.pageCount(); }
    QSizeF pageSizeMm(int) const override { return model_.paperMm; }
    void paintPage(int page, QPainter& painter) const override;

  private:
    const PageModel& model_;
};

// Generates the report and shows it in the seam's preview; true when the user
// printed from it. A report without pages shows nothing and returns false.
bool previewReport(Report& report, const QString& title);

// Generates the report and prints it as chosen; nothing without pages.
void printReport(Report& report, const ui::PrintChoice& choice, const QString& title);

// Makes the Screen and Printer devices of every report go through the seam
// (generic preview; print job with the report's copies on the default printer).
// A preview window of its own may install another screen handler afterwards.
void routeReportsThroughInteraction();

} // namespace report
