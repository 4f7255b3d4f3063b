/*
 * Paints numbered pages onto a paged device and writes them to a PDF file. A PrintablePages object
 * supplies the page count, the size of each page in millimetres and the painting, while
 * PrintChoice turns a person's page numbers into indexes. Page numbers start at 1 and indexes at
 * 0; paintPages() works on indexes and limits them to the pages that exist.
 */
#include "ui/Printing.h"

#include "ui/Language.h"

#include <rtl/Exception.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace ui {

namespace {

constexpr QSizeF kA4PortraitMm(210.0, 297.0);

QPageLayout layoutFor(const QSizeF& sizeMm)
{
    // The page is given as it lies, so a wider page is landscape paper.
    const bool landscape = sizeMm.width() > sizeMm.height();
    // QPageSize takes the upright paper and the orientation turns it: 297 x 210 mm becomes 210 x
    // 297 with Landscape.
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

PrintablePages::~PrintablePages() = default;

// A negative count is stored as 0, which paintPages() treats as nothing to paint.
FunctionPages::FunctionPages(int pageCount, SizeOf sizeOf, Painter painter)
    : count_(std::max(0, pageCount)), sizeOf_(std::move(sizeOf)), painter_(std::move(painter))
{
}

FunctionPages::FunctionPages(int pageCount, Painter painter)
    : FunctionPages(
          pageCount, [](int) { return kA4PortraitMm; }, std::move(painter))
{
}

PrintChoice PrintChoice::allPages(int copies)
{
    PrintChoice choice;
    choice.accepted = true;
    choice.copies = copies;
    return choice;
}

PrintChoice PrintChoice::pages(int from, int to, int copies)
{
    PrintChoice choice = allPages(copies);
    choice.pageRange = true;
    choice.fromPage = from;
    choice.toPage = to;
    return choice;
}

int PrintChoice::firstIndex(const PrintablePages& pages) const
{
    return pageRange ? std::max(0, fromPage - 1) : 0;
}

int PrintChoice::lastIndex(const PrintablePages& pages) const
{
    const int last = pages.pageCount() - 1;
    // For pages 8 to 12 of a 10-page document the indexes are 7 and 9. Without pages the last
    // index is -1, which is below the first and marks an empty range.
    return pageRange ? std::min(last, toPage - 1) : last;
}

bool paintPages(const PrintablePages& pages, QPagedPaintDevice& device, int first, int last,
                const PageProgress& progress)
{
    first = std::max(first, 0);
    last = std::min(last, pages.pageCount() - 1);
    // An empty range counts as success and leaves the device untouched.
    if (last < first)
        return true;
    device.setPageLayout(layoutFor(pages.pageSizeMm(first)));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first) {
            // The layout must be set before newPage(), since it applies to the page being started;
            // the first page got its layout before the painter began.
            device.setPageLayout(layoutFor(pages.pageSizeMm(page)));
            device.newPage();
        }
        // Pen, font or transform changes made by one page are undone here, so they do not carry
        // over to the next.
        painter.save();
        pages.paintPage(page, painter);
        painter.restore();
        // Progress counts within the range: for indexes 4 to 6 it reports 1, 2 and 3 of 3.
        if (progress)
            progress(page - first + 1, last - first + 1);
    }
    return painter.end();
}

void writePdf(const PrintablePages& pages, const QString& path, int first, int last, const QString& title,
              const PageProgress& progress)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quintara"));
    if (!paintPages(pages, writer, first, last, progress))
        throw rtl::Exception(traduz(QStringLiteral("Não foi possível gravar o arquivo \"%1\"."),
                                    QStringLiteral("No fue posible grabar el archivo \"%1\"."),
                                    QStringLiteral("Could not write the file \"%1\"."))
                                 .arg(path));
}

} // namespace ui
