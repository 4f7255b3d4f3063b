#pragma once
// A font as a report design names it. Arial and Tahoma are mapped to the
// metric-compatible Liberation Sans (see installFontSubstitutions).

#include <QColor>
#include <QFont>
#include <QString>

namespace report {

struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    // The QFont at the given point size (the renderers scale by zoom).
    QFont toQFont(double pointSizeOverride = 0.0) const;

    bool operator==(const FontSpec& o) const
    {
        return family == o.family && pointSize == o.pointSize && bold == o.bold && italic == o.italic &&
               underline == o.underline && color == o.color;
    }
};

// Registers Arial and Tahoma as substitutes of Liberation Sans with Qt. Called by
// the engine and the renderers; safe to call more than once.
void installFontSubstitutions();

} // namespace report
