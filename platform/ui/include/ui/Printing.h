#pragma once
// What the print dialog asks and answers, and the pages a preview or print job
// renders. Both the page-report engine and the matrix component hand their
// output over as PrintablePages.

#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace ui {

// Pages able to render themselves.
class PrintablePages
{
  public:
    virtual ~PrintablePages();
    virtual int pageCount() const = 0;
    // Paper size of a page (0-based index), in millimetres, portrait or landscape
    // as the width and height say.
    virtual QSizeF pageSizeMm(int page) const = 0;
    // Paints a page so it fills painter.device(): the device's width() and
    // height() are the paper in device units, logicalDpiX/Y() its resolution.
    virtual void paintPage(int page, QPainter& painter) const = 0;
};

// PrintablePages made of callbacks, for outputs that are not a class of their own.
class FunctionPages final : public PrintablePages
{
  public:
    using Painter = std::function<void(int page, QPainter& painter)>;
    using SizeOf = std::function<QSizeF(int page)>;

    FunctionPages(int pageCount, SizeOf sizeOf, Painter painter);
    // Every page A4 portrait.
    FunctionPages(int pageCount, Painter painter);

    int pageCount() const override { return count_; }
    QSizeF pageSizeMm(int page) const override { return sizeOf_(page); }
    void paintPage(int page, QPainter& painter) const override { painter_(page, painter); }

  private:
    int count_;
    SizeOf sizeOf_;
    Painter painter_;
};

// What a print dialog offers.
struct PrintRequest
{
    QString title;  // job name shown by the dialog and the spooler
    int copies = 1; // initial number of copies
    bool allowPageRange = true;
    int minPage = 1; // range the user may choose from
    int maxPage = 0; // 0: not known yet
};

// What the user chose; accepted false means the dialog was cancelled.
struct PrintChoice
{
    bool accepted = false;
    QString printerName; // empty: the default printer
    int copies = 1;
    bool pageRange = false; // false: all pages
    int fromPage = 0;       // 1-based, with pageRange
    int toPage = 0;
    QString outputFile; // non-empty: print into this PDF file

    static PrintChoice cancelled() { return {}; }
    static PrintChoice allPages(int copies = 1);
    static PrintChoice pages(int from, int to, int copies = 1);

    // 0-based first and last page of pages that this choice prints, clamped to
    // what exists; last < first when nothing is to print.
    int firstIndex(const PrintablePages& pages) const;
    int lastIndex(const PrintablePages& pages) const;
};

// Told after each page is drawn: pages done and pages to draw in all.
using PageProgress = std::function<void(int done, int total)>;

// Told by what makes the pages of a preview after each page it finishes: the
// pages made so far, and done true once at the end. Returns false when the
// pages are no longer wanted (the preview was closed): the maker stops.
using PagesMade = std::function<bool(int made, bool done)>;
// Makes the pages of a preview, telling pagesMade as it goes.
using PageMaker = std::function<void(const PagesMade& pagesMade)>;

// Renders pages first..last (0-based) onto a paged device, one device page each,
// with the device's paper set to each page's size. Returns false when the device
// cannot be painted on.
bool paintPages(const PrintablePages& pages, QPagedPaintDevice& device, int first, int last,
                const PageProgress& progress = {});

// Writes pages first..last into a PDF file; rtl::Exception when it cannot.
void writePdf(const PrintablePages& pages, const QString& path, int first, int last,
              const QString& title = {}, const PageProgress& progress = {});

} // namespace ui
