#pragma once
// Dates to text and back with the classic format tokens.

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <QString>

namespace rtl {

// Tokens (letters in any case): d dd ddd dddd, ddddd (short date), dddddd (long
// date), m mm mmm mmmm (month; minutes right after an h or hh token), yy yyyy,
// h hh, n nn, s ss, z zzz, t (short time), tt (long time), am/pm, a/p, ampm, c
// (short date, then the long time when not midnight), "/" and ":" (the settings'
// separators), quoted text literal. An empty format means "c".
QString FormatDateTime(const QString& format, DateTime value);
QString FormatDateTime(const QString& format, DateTime value, const FormatSettings& fs);

QString DateToStr(DateTime value); // short date format
QString DateToStr(DateTime value, const FormatSettings& fs);
QString TimeToStr(DateTime value); // long time format
QString TimeToStr(DateTime value, const FormatSettings& fs);
// The default text of a date-time: the short date, then the long time when
// the value is not exactly midnight.
QString DateTimeToStr(DateTime value);
QString DateTimeToStr(DateTime value, const FormatSettings& fs);

// Reads a date in the order of the short date format (day, month, year for
// "dd/mm/yyyy"); any of "/", "-", "." or the settings' separator between the
// parts; a missing year is this year; a two-digit year falls in the century
// window. Raises ConvertError "'x' is not a valid date".
DateTime StrToDate(const QString& text);
DateTime StrToDate(const QString& text, const FormatSettings& fs);
bool TryStrToDate(const QString& text, DateTime& out, const FormatSettings& fs);
// A date as above, optionally followed by a time "hh:nn[:ss]" (with AM/PM);
// also ISO text. Raises ConvertError "'x' is not a valid date and time".
DateTime StrToDateTime(const QString& text);
DateTime StrToDateTime(const QString& text, const FormatSettings& fs);
bool TryStrToDateTime(const QString& text, DateTime& out, const FormatSettings& fs);

} // namespace rtl
