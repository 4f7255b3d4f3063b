#pragma once
// Numbers to text and back, with the classic picture masks.

#include "rtl/FormatSettings.h"

#include <QString>

namespace rtl {

// Picture-mask formatting. In a section: "0" a digit always shown, "#" a digit
// shown when significant, "," (anywhere before the point) groups thousands, "."
// the decimal point, "E+"/"E-" scientific notation, quoted text and every other
// character kept literally. Up to three ";" sections: positive;negative;zero. An
// empty negative section uses the positive one with a leading "-"; an empty zero
// section uses the positive one; an empty positive section (or mask) gives
// FloatToStr. Rounding is half away from zero on the decimal digits of the value,
// so 2.675 in "0.00" is 2.68.
QString FormatFloat(const QString& mask, double value);
QString FormatFloat(const QString& mask, double value, const FormatSettings& fs);

// Shortest text of the value with up to 15 significant digits ("12,5", "0,1",
// "1E20"), the decimal separator of the settings, no thousands separator.
QString FloatToStr(double value);
QString FloatToStr(double value, const FormatSettings& fs);

QString IntToStr(qint64 value);

// Text to number with the settings' decimal separator (leading and trailing
// blanks allowed, no thousands separators). StrToFloat raises ConvertError
// "'x' is not a valid floating point value".
double StrToFloat(const QString& text);
double StrToFloat(const QString& text, const FormatSettings& fs);
bool TryStrToFloat(const QString& text, double& out);
bool TryStrToFloat(const QString& text, double& out, const FormatSettings& fs);
double StrToFloatDef(const QString& text, double fallback);

// Decimal or "$"-hex integers; StrToInt raises ConvertError "'x' is not a valid integer value".
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int fallback);
bool TryStrToInt(const QString& text, int& out);
qint64 StrToInt64(const QString& text);

} // namespace rtl
