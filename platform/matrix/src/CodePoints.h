#pragma once
// Walks a UTF-16 text by code point; a lone surrogate counts as one.

#include <QChar>
#include <QStringView>

namespace matrix {

template <typename Visit> void forEachCodePoint(QStringView text, Visit visit)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            if (!visit(QChar::surrogateToUcs4(c, text[i + 1])))
                return;
            ++i;
        } else if (!visit(char32_t(c.unicode()))) {
            return;
        }
    }
}

} // namespace matrix
