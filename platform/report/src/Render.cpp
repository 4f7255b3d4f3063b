/*
 * Draws finished pages of a PageModel to images, PDF files and printers, and writes the model as
 * JSON. The page outputs all go through paintPage(), which turns millimetres into device pixels,
 * so they differ only in resolution and in how pages are started. Page indexes are 0-based in
 * paintPage() and the image functions, while ranges and messages count from 1. Failures are
 * reported as ReportError.
 */
#include "report/Render.h"
#include "report/ReportError.h"
#include "rtl/Language.h"

#include "TextMeasurer.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>

namespace report {

namespace {

// A point is 1/72 inch, so a 1 pt pen is about 0.353 mm wide.
constexpr double kMmPerPoint = 25.4 / 72.0;
// Measured and drawn widths differ by hinting; a text this much over its box
// still counts as fitting.
constexpr double kOverflowMm = 0.05;

void checkPage(const PageModel& model, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= model.pageCount())
        throw ReportError(rtl::traduz(QStringLiteral("A página %1 não existe (o relatório tem %2)"),
                                      QStringLiteral("La página %1 no existe (el informe tiene %2)"),
                                      QStringLiteral("Page %1 does not exist (the report has %2)"))
                              .arg(pageIndex + 1)
                              .arg(model.pageCount()));
}

// Clamps a 1-based inclusive range to the model; throws when nothing is left.
std::pair<int, int> pageRange(const PageModel& model, int from, int to)
{
    // A negative end means the last page. With 5 pages, 0..9 becomes 1..5 and 3..-1 becomes 3..5,
    // while 6..9 throws, as does any range of an empty model.
    const int last = to < 0 ? model.pageCount() : std::min(to, model.pageCount());
    const int first = std::max(from, 1);
    if (first > last)
        throw ReportError(
            rtl::traduz(QStringLiteral("Nenhuma página a imprimir entre %1 e %2 (o relatório tem %3)"),
                        QStringLiteral("Ninguna página para imprimir entre %1 y %2 (el informe tiene %3)"),
                        QStringLiteral("No pages to output in %1..%2 (the report has %3)"))
                .arg(from)
                .arg(to)
                .arg(model.pageCount()));
    return {first, last};
}

// The square takes the shorter side and sits at the top left, not centred: a 10 by 4 box gets a 4
// by 4 square. The painter's pen is left changed, which the caller has to allow for.
void paintCheck(QPainter& p, const QRectF& r, bool checked, double penPx)
{
    const double side = std::min(r.width(), r.height());
    const QRectF sq(r.left(), r.top(), side, side);
    p.setPen(QPen(Qt::black, penPx));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sq);
    if (checked) {
        // The tick runs from the left, down to its low point and up to the right, in fractions of
        // the side: for a side of 10 the points are (2, 5.5), (4.2, 7.8) and (8.2, 2.2).
        const QPointF a(sq.left() + side * 0.2, sq.top() + side * 0.55);
        const QPointF b(sq.left() + side * 0.42, sq.top() + side * 0.78);
        const QPointF c(sq.left() + side * 0.82, sq.top() + side * 0.22);
        p.drawPolyline(QPolygonF{a, b, c});
    }
}

} // namespace

// The origin is in device pixels, not millimetres, and marks the paper's top left corner. The
// painter's state is saved and restored, so a caller can go on drawing with its own clip, pen and
// font.
void paintPage(QPainter& painter, const PageModel& model, int pageIndex, double pxPerMm, QPointF origin)
{
    checkPage(model, pageIndex);
    installFontSubstitutions();
    TextMeasurer& tm = TextMeasurer::instance();
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    // Point sizes are resolved by the device; scale them to the requested zoom.
    const double zoom = pxPerMm / (dpi / 25.4);
    std::vector<QFont> fonts;
    fonts.reserve(model.fonts.size());
    for (const FontSpec& f : model.fonts)
        fonts.push_back(f.toQFont(f.pointSize * zoom));

    auto map = [&](const QRectF& mm) {
        return QRectF(origin.x() + mm.x() * pxPerMm, origin.y() + mm.y() * pxPerMm, mm.width() * pxPerMm,
                      mm.height() * pxPerMm);
    };

    painter.save();
    // Nothing is drawn outside the margins.
    painter.setClipRect(map(model.printableMm()), Qt::IntersectClip);
    // Font and pen are set only when they change. These start values force the first text to set
    // both, and any case below that changes the pen must clear penSet.
    int currentFont = -1;
    QRgb currentColor = 0;
    bool penSet = false;
    for (const PageItem& it : model.pages[pageIndex].items) {
        switch (it.kind) {
        case PageItem::Kind::Text: {
            if (it.text.isEmpty() || it.font < 0 || it.font >= int(fonts.size()))
                break;
            const FontSpec& spec = model.fonts[it.font];
            // Font and pen are set before the save() for clipping below; set after it, they would
            // be undone by restore() while currentFont and currentColor still claimed them.
            if (it.font != currentFont) {
                painter.setFont(fonts[it.font]);
                currentFont = it.font;
            }
            if (!penSet || it.color != currentColor) {
                painter.setPen(QColor::fromRgba(it.color));
                currentColor = it.color;
                penSet = true;
            }
            // Measuring uses the unscaled font and millimetres, the units of the box, so alignment
            // and overflow do not depend on the zoom.
            const TextMeasurer::Metrics& m = tm.metrics(spec);
            // The split gives at least one line. With ascent 3, descent 1 and spacing 5, three
            // lines need 4 + 2 * 5 = 14 mm of height.
            const QStringList lines = it.text.split(u'\n');
            // A text is clipped to its box, as on paper; the clip is only set
            // where the text would leave it.
            bool overflows =
                m.ascent + m.descent + (lines.size() - 1) * m.lineSpacing > it.box.height() + kOverflowMm;
            std::vector<double> widths(lines.size(), 0.0);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Empty lines are not measured or drawn but still take up their line spacing.
                widths[i] = lines[i].isEmpty() ? 0.0 : tm.width(spec, lines[i]);
                overflows = overflows || widths[i] > it.box.width() + kOverflowMm;
            }
            if (overflows) {
                painter.save();
                painter.setClipRect(map(it.box), Qt::IntersectClip);
            }
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (lines[i].isEmpty())
                    continue;
                // In a box 50 mm wide, a 30 mm line starts 20 mm from the left edge when
                // right-aligned and 10 mm when centred. A line wider than the box then starts left
                // of it, and the clip cuts that part off.
                double x = it.box.left();
                if (it.alignment == Alignment::Right)
                    x = it.box.right() - widths[i];
                else if (it.alignment == Alignment::Center)
                    x = it.box.left() + (it.box.width() - widths[i]) / 2;
                // drawText() with a point takes the baseline, not the top of the text, hence the
                // ascent.
                const double baseline = it.box.top() + m.ascent + i * m.lineSpacing;
                painter.drawText(QPointF(origin.x() + x * pxPerMm, origin.y() + baseline * pxPerMm),
                                 lines[i]);
            }
            if (overflows)
                painter.restore();
            break;
        }
        case PageItem::Kind::Line: {
            // Only one edge of the box is drawn, the left for a vertical line and the top
            // otherwise. Thin pens are raised to one pixel: 0.5 pt at 96 dpi would be 0.67 px. The
            // flat cap keeps the line from running past its ends.
            const QRectF r = map(it.box);
            painter.setPen(QPen(QColor::fromRgba(it.color),
                                std::max(1.0, it.penWidth * kMmPerPoint * pxPerMm), Qt::SolidLine,
                                Qt::FlatCap));
            // Without this, a following text in the remembered colour would skip setPen() and come
            // out in the line's colour.
            penSet = false;
            if (it.vertical)
                painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
            else
                painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
            break;
        }
        case PageItem::Kind::Box: {
            const QRectF r = map(it.box);
            // A fully transparent colour means no outline, and a fully transparent fill leaves the
            // inside untouched.
            if (qAlpha(it.color) == 0)
                painter.setPen(Qt::NoPen);
            else
                painter.setPen(
                    QPen(QColor::fromRgba(it.color), std::max(1.0, it.penWidth * kMmPerPoint * pxPerMm)));
            penSet = false;
            painter.setBrush(qAlpha(it.fill) == 0 ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgba(it.fill)));
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case PageItem::Kind::Image:
            // An index outside the model's images draws nothing; otherwise the image is stretched
            // to its box.
            if (it.image >= 0 && it.image < int(model.images.size()))
                painter.drawImage(map(it.box), model.images[it.image]);
            break;
        case PageItem::Kind::CheckBox:
            paintCheck(painter, map(it.box), it.checked, std::max(1.0, it.penWidth * kMmPerPoint * pxPerMm));
            penSet = false;
            break;
        }
    }
    painter.restore();
}

QImage renderPage(const PageModel& model, int pageIndex, double dpi)
{
    checkPage(model, pageIndex);
    const double pxPerMm = dpi / 25.4;
    // Rounding up keeps the last partial pixel: at 96 dpi, 210 mm is 793.7 px and gives 794.
    QImage img(int(std::ceil(model.paperMm.width() * pxPerMm)),
               int(std::ceil(model.paperMm.height() * pxPerMm)), QImage::Format_ARGB32_Premultiplied);
    // paintPage() derives its font zoom from the device's dpi, so the image must carry the
    // requested one before painting; 96 dpi is stored as 3780 dots per metre.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage has undefined contents, so the paper has to be painted first.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, model, pageIndex, pxPerMm);
    return img;
}

void writePdf(const PageModel& model, const QString& fileName, int fromPage, int toPage)
{
    // Checked before the writer exists, so an empty range throws without touching the file.
    const auto [first, last] = pageRange(model, fromPage, toPage);
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(model.paperMm, QPageSize::Millimeter));
    // Positions in the model count from the paper's corner; a margin here would shift the page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Quintara report"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(rtl::traduz(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\"."),
                                      QStringLiteral("No se pudo grabar el archivo PDF \"%1\"."),
                                      QStringLiteral("Cannot write the PDF file \"%1\"."))
                              .arg(fileName));
    const double pxPerMm = writer.resolution() / 25.4;
    for (int page = first; page <= last; ++page) {
        // begin() already opens the first page; calling newPage() for it too would leave a blank
        // sheet in front.
        if (page != first)
            writer.newPage();
        paintPage(painter, model, page - 1, pxPerMm);
    }
    if (!painter.end())
        throw ReportError(rtl::traduz(QStringLiteral("Não foi possível concluir o arquivo PDF \"%1\"."),
                                      QStringLiteral("No se pudo terminar el archivo PDF \"%1\"."),
                                      QStringLiteral("Cannot finish the PDF file \"%1\"."))
                              .arg(fileName));
}

void writePng(const PageModel& model, int pageIndex, const QString& fileName, double dpi)
{
    if (!renderPage(model, pageIndex, dpi).save(fileName, "PNG"))
        throw ReportError(rtl::traduz(QStringLiteral("Não foi possível gravar o arquivo PNG \"%1\"."),
                                      QStringLiteral("No se pudo grabar el archivo PNG \"%1\"."),
                                      QStringLiteral("Cannot write the PNG file \"%1\"."))
                              .arg(fileName));
}

void writeJson(const PageModel& model, const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(model.toJsonBytes()) < 0)
        throw ReportError(rtl::traduz(QStringLiteral("Não foi possível gravar o arquivo JSON \"%1\": %2"),
                                      QStringLiteral("No se pudo grabar el archivo JSON \"%1\": %2"),
                                      QStringLiteral("Cannot write the JSON file \"%1\": %2"))
                              .arg(fileName, f.errorString()));
}

// Lets a caller refuse a name before doing any work. Only the part after the last dot counts, in
// any case: "a.b.PDF" passes, a name without a suffix throws.
void checkOutputFileType(const QString& fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext != u"pdf" && ext != u"json" && ext != u"png")
        throw ReportError(
            rtl::traduz(QStringLiteral("Tipo de arquivo de saída desconhecido \"%1\" (pdf, png ou json)"),
                        QStringLiteral("Tipo de archivo de salida desconocido \"%1\" (pdf, png o json)"),
                        QStringLiteral("Unknown output file type \"%1\" (pdf, png or json)"))
                .arg(fileName));
}

void writeFile(const PageModel& model, const QString& fileName)
{
    checkOutputFileType(fileName);
    const QFileInfo fi(fileName);
    const QString ext = fi.suffix().toLower();
    if (ext == u"json") {
        // JSON is written even for a model without pages. The other formats then return without a
        // file, since writePdf() would throw on the empty range.
        writeJson(model, fileName);
    } else if (model.pageCount() == 0) {
        return;
    } else if (ext == u"pdf") {
        writePdf(model, fileName);
    } else {
        // The first page keeps the given name and the others get their number: three pages to
        // "/tmp/out.png" give out.png, out-2.png and out-3.png there.
        for (int i = 0; i < model.pageCount(); ++i)
            writePng(model, i,
                     i == 0
                         ? fileName
                         : fi.path() + u'/' + fi.completeBaseName() + QStringLiteral("-%1.png").arg(i + 1));
    }
}

void printPages(const PageModel& model, QPrinter& printer, int fromPage, int toPage, int copies)
{
    const auto [first, last] = pageRange(model, fromPage, toPage);
    // Puts the origin at the paper's corner instead of the printable area's, matching the model's
    // coordinates.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(model.paperMm, QPageSize::Millimeter));
    int passes = std::max(copies, 1);
    // Either the printer makes the copies or the loop repeats the whole range, never both, or
    // copies would multiply. Repeating gives sets in order: 1, 2, 1, 2.
    if (passes > 1 && printer.supportsMultipleCopies()) {
        printer.setCopyCount(passes);
        passes = 1;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(rtl::traduz(QStringLiteral("Não foi possível imprimir na impressora \"%1\"."),
                                      QStringLiteral("No se pudo imprimir en la impresora \"%1\"."),
                                      QStringLiteral("Cannot start printing on \"%1\"."))
                              .arg(printer.printerName()));
    const double pxPerMm = printer.resolution() / 25.4;
    // Spans all copies: the second copy starts at the first page again and still needs newPage(),
    // so comparing with first as writePdf() does would not do.
    bool firstPage = true;
    for (int copy = 0; copy < passes; ++copy)
        for (int page = first; page <= last; ++page) {
            if (!firstPage)
                printer.newPage();
            firstPage = false;
            paintPage(painter, model, page - 1, pxPerMm);
        }
    painter.end();
}

} // namespace report
