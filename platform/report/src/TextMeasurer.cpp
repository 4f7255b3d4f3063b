/*
 * Measures and wraps text in millimetres through one shared instance. Each font gets an Entry with
 * its Qt metrics and a cache of text widths; entry() finds or creates it, and the public calls
 * start there. wrap() splits the text into paragraphs and wrapParagraph fills lines from cached
 * word widths.
 */
#include "TextMeasurer.h"

#include <QImage>

namespace report {

namespace {
constexpr double kMeasureDpi = 1200.0;
// At 1200 dots per inch one pixel is 25.4 / 1200, about 0.021 mm.
constexpr double kPxToMm = 25.4 / kMeasureDpi;
constexpr int kMaxCachedWidths = 50000;

const QImage& measureDevice()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        // Qt takes dots per metre: 1200 / 0.0254 rounds to 47244. The image is never drawn on, it
        // only carries the resolution, so one pixel is enough.
        i.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        i.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return i;
    }();
    return img;
}
} // namespace

TextMeasurer& TextMeasurer::instance()
{
    static TextMeasurer m;
    return m;
}

TextMeasurer::Entry& TextMeasurer::entry(const FontSpec& font)
{
    // Successive calls often use the same font, so the last entry is tried before the linear
    // search.
    if (last_ && last_->spec == font)
        return *last_;
    for (auto& e : entries_)
        if (e->spec == font)
            return *(last_ = e.get());
    QImage& dev = const_cast<QImage&>(measureDevice());
    auto e = std::unique_ptr<Entry>(new Entry{font, QFontMetricsF(font.toQFont(), &dev), {}, {}});
    e->metrics.ascent = e->fm.ascent() * kPxToMm;
    e->metrics.descent = e->fm.descent() * kPxToMm;
    e->metrics.lineSpacing = e->fm.lineSpacing() * kPxToMm;
    // Entries are held by pointer, so last_ and references already handed out stay valid when the
    // vector grows.
    entries_.push_back(std::move(e));
    return *(last_ = entries_.back().get());
}

const TextMeasurer::Metrics& TextMeasurer::metrics(const FontSpec& font)
{
    return entry(font).metrics;
}

double TextMeasurer::cachedWidth(Entry& e, const QString& text)
{
    auto it = e.widths.constFind(text);
    if (it != e.widths.constEnd())
        return *it;
    // The whole cache of this font is dropped once it passes the limit; widths are returned by
    // value, so no caller is left with a dangling one.
    if (e.widths.size() > kMaxCachedWidths)
        e.widths.clear();
    const double w = e.fm.horizontalAdvance(text) * kPxToMm;
    e.widths.insert(text, w);
    return w;
}

double TextMeasurer::width(const FontSpec& font, const QString& text)
{
    return cachedWidth(entry(font), text);
}

QStringList TextMeasurer::wrap(const FontSpec& font, const QString& text, double widthMm, WrapMode mode)
{
    Entry& e = entry(font);
    QStringList out;
    QString normalized = text;
    // Makes "\r\n" count as one break. An empty text still yields one empty line.
    normalized.remove(u'\r');
    for (const QString& para : normalized.split(u'\n'))
        wrapParagraph(e, para, widthMm, mode, out);
    return out;
}

void TextMeasurer::wrapParagraph(Entry& e, const QString& para, double widthMm, WrapMode mode,
                                 QStringList& out)
{
    if (para.isEmpty() || cachedWidth(e, para) <= widthMm) {
        out.append(para);
        return;
    }
    // Cut by character: as many characters as fit, at least one per line.
    auto cutByChar = [&](QString rest, QString& line) {
        while (!rest.isEmpty()) {
            // Starting at one character guarantees progress even when the width is too small for
            // any. Prefixes are measured directly, which keeps them out of the width cache.
            int n = 1;
            while (n < rest.size() && e.fm.horizontalAdvance(rest.left(n + 1)) * kPxToMm <= widthMm)
                ++n;
            // The tail stays in `line` instead of going to `out`, so the caller can go on filling
            // it: ten characters at four per line append two lines and leave two characters.
            if (n == rest.size()) {
                line = rest;
                return;
            }
            out.append(rest.left(n));
            rest = rest.mid(n);
        }
        line.clear();
    };
    if (mode == WrapMode::Character) {
        QString line;
        cutByChar(para, line);
        if (!line.isEmpty())
            out.append(line);
        return;
    }
    QString line;
    const double space = cachedWidth(e, QStringLiteral(" "));
    double lineWidth = 0;
    // A word opens a line; one wider than the line is cut by character.
    auto startLine = [&](const QString& word, double w) {
        if (w <= widthMm) {
            line = word;
            lineWidth = w;
        } else {
            cutByChar(word, line);
            lineWidth = cachedWidth(e, line);
        }
    };
    for (const QString& word : para.split(u' ')) {
        const double w = cachedWidth(e, word);
        // Empty words come from repeated or leading blanks; they skip this branch and are joined
        // below, so "a  b" keeps both blanks.
        if (line.isEmpty() && lineWidth == 0 && !word.isEmpty()) {
            startLine(word, w);
            continue;
        }
        // With a width of 40, a blank of 1 and words of 20, 15 and 30, the first two make 36 and
        // share a line; the third would make 67 and opens the next. The blank at the break is
        // dropped.
        if (lineWidth + space + w <= widthMm) {
            line += u' ';
            line += word;
            lineWidth += space + w;
            continue;
        }
        out.append(line);
        line.clear();
        lineWidth = 0;
        startLine(word, w);
    }
    out.append(line);
}

} // namespace report
