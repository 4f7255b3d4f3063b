/*
 * Draws a page of runs with a QPainter in points, for any device that Qt can paint on. The paper
 * size comes from the grid plus the margins, and each run is moved to its printer position and
 * scaled sideways to its pitch, so the result matches the paper layout whatever the real font
 * metrics are. Callers set the scale from points to device units beforehand.
 */
#include "matrix/PageRenderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <map>

namespace matrix {

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double PointsPerMm = 72.0 / 25.4;

struct RunFont
{
    QFont font;
    // Divides the wanted character width when a run is drawn, so it must never be zero.
    double advance; // of one character, in points before scaling
};

// Glyphs are drawn at the row height and squeezed or stretched to the pitch.
RunFont fontFor(int set, double rowHeight, const QPaintDevice* device)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Fonts are sized in device points; the painter's own scale does the rest.
    const double dpi = device ? device->logicalDpiY() : PointsPerInch;
    // Qt multiplies a point size by dpi / 72, so this cancels it. At 6 lines per inch a row is 12
    // points; at 96 dpi the font is set to 9 and comes out 12 units high.
    font.setPointSizeF(rowHeight * PointsPerInch / dpi);
    font.setBold(set & negrito);
    font.setItalic(set & italico);
    font.setUnderline(set & sublinhado);
    QFontMetricsF metrics(font, const_cast<QPaintDevice*>(device));
    double advance = metrics.horizontalAdvance(QLatin1Char('M'));
    // Falls back to 0.6 of the row height when the font reports no width.
    return {font, advance > 0 ? advance : rowHeight * 0.6};
}

} // namespace

QSizeF pageSizePoints(const JobSettings& s)
{
    // 80 columns at 10 per inch make 8 inches, or 576 points, before the margins.
    const double width = s.columns * columnWidthInches(s.defaultPitch) * PointsPerInch;
    const double height = s.rows * rowHeightInches(s.lpp) * PointsPerInch;
    return {width + (s.margins.Esquerda + s.margins.Direita) * PointsPerMm,
            height + (s.margins.Superior + s.margins.Inferior) * PointsPerMm};
}

QSizeF pageSizeMm(const JobSettings& settings)
{
    return pageSizePoints(settings) / PointsPerMm;
}

void renderPageFillingDevice(QPainter& painter, const Page& page, const JobSettings& settings)
{
    const QSizeF paper = pageSizePoints(settings);
    const QPaintDevice* device = painter.device();
    painter.save();
    // Each axis has its own factor, so the page fills the device even when the proportions differ.
    painter.scale(device->width() / paper.width(), device->height() / paper.height());
    renderPage(painter, page, settings);
    painter.restore();
}

void renderPage(QPainter& painter, const Page& page, const JobSettings& s)
{
    const QSizeF paper = pageSizePoints(s);
    painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
    painter.setPen(Qt::black);

    const double left = s.margins.Esquerda * PointsPerMm;
    const double top = s.margins.Superior * PointsPerMm;
    const double rowHeight = rowHeightInches(s.lpp) * PointsPerInch;
    constexpr double PointsPerUnit = PointsPerInch / UnitsPerInch;
    // Fonts are built once per font set and call, as their metrics depend on the device.
    std::map<int, RunFont> fonts;

    for (int row = 1; row <= page.lastUsedRow(); ++row) {
        for (const TextRun& run : page.runs(row)) {
            auto it = fonts.find(run.fonte);
            if (it == fonts.end())
                it = fonts.emplace(run.fonte, fontFor(run.fonte, rowHeight, painter.device())).first;
            const RunFont& rf = it->second;
            QFontMetricsF metrics(rf.font, painter.device());
            // Centres the font's ascent plus descent in the row, then goes down by the ascent to
            // reach the baseline.
            const double baseline = top + (row - 1) * rowHeight +
                                    (rowHeight - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
            // Each run where the printer puts it, each character as wide as its pitch.
            painter.save();
            painter.setFont(rf.font);
            // Moving comes before scaling; the other way round, the offset would be stretched too.
            painter.translate(left + run.x * PointsPerUnit, baseline);
            // A 12-unit character is 7.2 points wide, so a font advance of 6 is stretched by 1.2.
            // The height stays as it is.
            painter.scale(run.width * PointsPerUnit / rf.advance, 1.0);
            painter.drawText(QPointF(0, 0), page.text(run));
            painter.restore();
        }
    }
}

} // namespace matrix
