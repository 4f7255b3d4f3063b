#pragma once
// Text measurement for layout and alignment, in millimetres, at a resolution
// high enough that hinting does not matter. Widths are cached per font, so a
// report measures each distinct word once instead of laying out a text document
// per item.

#include "report/Elements.h"
#include "report/FontSpec.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

class TextMeasurer
{
  public:
    struct Metrics
    {
        double ascent = 0;
        double descent = 0;
        double lineSpacing = 0;
    };

    static TextMeasurer& instance();

    const Metrics& metrics(const FontSpec& font);
    double width(const FontSpec& font, const QString& text);
    // Lines of the text wrapped to the width: paragraphs split at '\n' (blank
    // ones kept), then by word (a word too long is cut by character) or by character.
    QStringList wrap(const FontSpec& font, const QString& text, double widthMm, WrapMode mode);

  private:
    struct Entry
    {
        FontSpec spec;
        QFontMetricsF fm;
        Metrics metrics;
        QHash<QString, double> widths;
    };
    Entry& entry(const FontSpec& font);
    double cachedWidth(Entry& e, const QString& text);
    void wrapParagraph(Entry& e, const QString& para, double widthMm, WrapMode mode, QStringList& out);

    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* last_ = nullptr;
};

} // namespace report
