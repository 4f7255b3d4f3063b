#pragma once
// Text helpers with the classic semantics (1-based positions, blanks and
// control characters as white space).

#include <QString>

namespace rtl {

// Remove leading and/or trailing characters up to and including the blank
// (blanks and control characters).
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);

// Only the ASCII letters change; accented letters stay as they are.
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);

// Characters index..index+count-1, 1-based; out-of-range parts are simply
// missing (Copy("abc", 3, 10) is "c", Copy("abc", 5, 1) is "").
QString Copy(const QString& text, int index, int count);
// 1-based position of the first occurrence, 0 when absent or sub is empty.
int Pos(const QString& sub, const QString& text);
QString StringOfChar(QChar ch, int count);
// Case-insensitive comparison of ASCII letters, as the classic SameText.
bool SameText(const QString& a, const QString& b);

} // namespace rtl
