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
//
// A printer set to a PC character table prints the accented letters of that
// table as they are (CharacterTable: PC 850 multilingual, PC 860 Portuguese):
// printerByte() gives the character's code in the table, and folds only what
// the table lacks as above. Ascii, the default, is the plain-letter folding.

#include <QString>

namespace matrix {

enum class CharacterTable { Ascii, Pc850, Pc860 };

char transliterate(char32_t ch);
QByteArray transliterate(const QString& text);

// The byte that prints ch on a printer using table: one byte a character.
char printerByte(char32_t ch, CharacterTable table);
QByteArray printerBytes(const QString& text, CharacterTable table);

} // namespace matrix
