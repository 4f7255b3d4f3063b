#pragma once
// A small orders report used by several tests: page header and footer, a group
// per customer with a total, a detail with a stretching memo, and a summary
// holding a sub-report over its own pipeline with a label printed under it.

#include "report/Pipeline.h"
#include "report/Report.h"

#include <QString>

#include <memory>
#include <vector>

struct OrderRow
{
    QString customer;
    QString item;
    double qty;
    QString notes;
};

struct OrdersReport
{
    explicit OrdersReport(const std::vector<OrderRow>& rows);

    report::Report report;
    report::MemoryPipeline orders;
    report::MemoryPipeline totals;
    report::Group* byCustomer = nullptr;
    report::SubReport* sub = nullptr;

    static constexpr double kBodyTop = 10 + 15;          // top margin + page header
    static constexpr double kBodyBottom = 297 - 10 - 10; // paper - bottom margin - footer
};

// Rows for n customers with k items each; notes empty.
std::vector<OrderRow> plainRows(int customers, int itemsEach);

// Pages a report keeps in memory before it writes them out, for a scope.
struct MemoryPages
{
    explicit MemoryPages(size_t pages) : saved(report::PageStore::memoryPages())
    {
        report::PageStore::setMemoryPages(pages);
    }
    ~MemoryPages() { report::PageStore::setMemoryPages(saved); }
    size_t saved;
};

// Customers of uneven sizes, some rows with two-line notes.
std::vector<OrderRow> unevenRows();

// Some 40 pages of unevenRows() with every customer kept together, so some
// groups are laid out again from a fresh page; every footer also says
// "Página n de m" (element PageOf).
struct LongReport : OrdersReport
{
    LongReport();
};

// Texts of a PDF file, through pdftotext.
QString pdfText(const QString& pdfFile);
