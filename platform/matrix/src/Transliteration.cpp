/*
 * Reduces Unicode text to printable ASCII, one byte per code point. Each code point is tried as
 * ASCII, then in the table, then through its Unicode decomposition, and becomes '?' when all three
 * fail.
 */
#include "matrix/Transliteration.h"

#include <QChar>

#include "CodePoints.h"

namespace matrix {

namespace {

struct Mapping
{
    char32_t from;
    char to;
};

// Characters that have no decomposition to an ASCII base, sorted by code point.
constexpr Mapping Table[] = {
    {0x00A0, ' '}, {0x00A1, '!'}, {0x00A2, 'c'}, {0x00A3, 'L'}, {0x00A5, 'Y'}, {0x00A6, '|'},
    {0x00A7, 'S'}, {0x00A9, 'C'}, {0x00AB, '"'}, {0x00AD, '-'}, {0x00AE, 'R'}, {0x00B0, 'o'},
    {0x00B1, '+'}, {0x00B4, '\''}, {0x00B5, 'u'}, {0x00B7, '.'}, {0x00BB, '"'}, {0x00BF, '?'},
    {0x00C6, 'A'}, {0x00D0, 'D'}, {0x00D7, 'x'}, {0x00D8, 'O'}, {0x00DE, 'T'}, {0x00DF, 's'},
    {0x00E6, 'a'}, {0x00F0, 'd'}, {0x00F7, '/'}, {0x00F8, 'o'}, {0x00FE, 't'}, {0x0110, 'D'},
    {0x0111, 'd'}, {0x0131, 'i'}, {0x0141, 'L'}, {0x0142, 'l'}, {0x0152, 'O'}, {0x0153, 'o'},
    {0x2010, '-'}, {0x2011, '-'}, {0x2012, '-'}, {0x2013, '-'}, {0x2014, '-'}, {0x2018, '\''},
    {0x2019, '\''}, {0x201A, ','}, {0x201C, '"'}, {0x201D, '"'}, {0x201E, '"'}, {0x2022, '*'},
    {0x2026, '.'}, {0x2032, '\''}, {0x2033, '"'}, {0x20AC, 'E'}, {0x2122, 'T'},
};

bool printableAscii(char32_t ch)
{
    return ch >= 0x20 && ch < 0x7F;
}

} // namespace

char transliterate(char32_t ch)
{
    // Control characters fail this test and end as '?', line feeds and tabs included.
    if (printableAscii(ch))
        return static_cast<char>(ch);
    // The table must come before decomposition: U+2026 decomposes to three dots and would end as
    // '?', but here it gives '.'.
    for (const Mapping& m : Table)
        if (m.from == ch)
            return m.to;
    // Tags not listed below, such as Wide or Circle, give '?': full-width U+FF21 does not become
    // 'A'.
    QChar::Decomposition tag = QChar::decompositionTag(ch);
    if (tag == QChar::Canonical || tag == QChar::Super || tag == QChar::Sub || tag == QChar::NoBreak
        || tag == QChar::Compat) {
        QString parts = QChar::decomposition(ch);
        if (!parts.isEmpty()) {
            // Only a lone base (with accents after it) stands for the whole:
            // a compatibility form of several letters ("ﬁ", "½") does not.
            char32_t base = 0;
            bool onlyMarksAfter = true;
            forEachCodePoint(parts, [&](char32_t part) {
                if (base == 0)
                    base = part;
                else
                    onlyMarksAfter = onlyMarksAfter && QChar::isMark(part);
                return true;
            });
            // Recursing lets a base outside ASCII use the table: U+01FD is U+00E6 plus an accent,
            // and U+00E6 maps to 'a'. The base != ch test stops a character from recursing into
            // itself.
            if (onlyMarksAfter && base != ch)
                return transliterate(base);
        }
    }
    return '?';
}

QByteArray transliterate(const QString& text)
{
    QByteArray out;
    // size() counts UTF-16 units, which is never less than the number of code points, so this is
    // room enough.
    out.reserve(text.size());
    forEachCodePoint(text, [&](char32_t ch) {
        out.append(transliterate(ch));
        return true;
    });
    return out;
}

} // namespace matrix
