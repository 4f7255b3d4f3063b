#pragma once
// Layout of values on the fixed-pitch lines of dot-matrix printouts.
//
// A blank is U+0020 only: tabs and other control characters are kept by the
// trimming routines. Lengths and widths count UTF-16 code units.

#include <QChar>
#include <QString>

namespace modtext {

// The text without blanks at its start.
QString AparaEsquerda(const QString& text);
// The text without blanks at its end.
QString AparaDireita(const QString& text);
// AparaDireita, then AparaEsquerda.
QString Apara(const QString& text);

// The character repeated count times; empty for a count of 0 or less.
QString Replica(QChar character, int count);

// Blanks in front of the trimmed text. The padding is width minus the length of
// the text as passed (before trimming), so surrounding blanks make the result
// shorter than width; a text of width or more is never cut.
QString AlinhaDireita(const QString& text, int width);
// Like AlinhaDireita with the padding behind the trimmed text.
QString AlinhaEsquerda(const QString& text, int width);

// Blanks in front until the text is width long; nothing is trimmed or cut.
QString CompletaEsquerda(const QString& text, int width);

// Each accented or special character the printer cannot print replaced by one
// plain character; every other character is copied unchanged.
QString RemoveAcentos(const QString& text);

} // namespace modtext
