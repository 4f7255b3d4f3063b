#include "report/FontSpec.h"

#include <QStringList>

namespace report {

QFont FontSpec::toQFont(double pointSizeOverride) const
{
    installFontSubstitutions();
    QFont f(family);
    f.setPointSizeF(pointSizeOverride > 0 ? pointSizeOverride : pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Layout measures at a high resolution and renderers draw at many; hinting
    // would make widths differ between them.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

void installFontSubstitutions()
{
    static const bool done = [] {
        // Liberation Sans has Arial's metrics; Tahoma has no free twin, and
        // Liberation Sans is the closest installed sans-serif.
        for (const char* name : {"Arial", "Tahoma"})
            QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)done;
}

} // namespace report
