#pragma once
// Accent handling "Transliterate": what a dot-matrix printer in its default
// (ASCII) character table prints for a character.
//
// Every character maps to exactly one printable ASCII character, so a text
// keeps its width on the grid:
//   - ASCII 0x20..0x7E prints as it is;
//   - letters with accents print as their base letter (Ç -> C, ã -> a, Ñ -> N),
//     as do superscripts and the ordinal indicators (º -> o, ª -> a, ² -> 2);
//   - letters without a decomposition and common symbols follow a small table
//     (Æ -> A, ß -> s, Ø -> O, « -> ", – -> -, € -> E, ° -> o, no-break space -> blank);
//   - anything else prints as '?'.

#include <QString>

namespace matrix {

char transliterate(char32_t ch);
QByteArray transliterate(const QString& text);

} // namespace matrix
