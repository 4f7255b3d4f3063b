#pragma once
// Plain text routines used to prepare statement texts and memo fields.

#include <QString>

namespace modtext {

// The text with every occurrence of pattern replaced, case-sensitive, left to
// right. Inserted text is never searched again; an empty pattern changes nothing.
QString SubstituiTexto(const QString& text, const QString& pattern, const QString& replacement);

// The lines of text (ended by CR, LF or CR LF) each trimmed of blanks and control
// characters and followed by one blank, the whole then trimmed the same way. An
// empty line therefore leaves an extra blank between its neighbours.
QString JuntaLinhas(const QString& text);

} // namespace modtext
