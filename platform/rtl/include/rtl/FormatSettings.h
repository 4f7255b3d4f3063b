#pragma once
// Regional settings used whenever numbers and dates become text or are read
// from text. There is one process-wide set (current()), which the library
// start-up adjusts; every routine also takes an explicit set.

#include <QChar>
#include <QString>
#include <QStringList>

namespace rtl {

struct FormatSettings
{
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    QChar dateSeparator = u'/'; // what "/" in a date format prints
    QChar timeSeparator = u':'; // what ":" in a date format prints
    QString shortDateFormat = QStringLiteral("mm/dd/yyyy");
    QString longDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QStringList shortMonthNames; // 12 entries, January first
    QStringList longMonthNames;
    QStringList shortDayNames; // 7 entries, Sunday first
    QStringList longDayNames;
    // Two-digit years read by StrToDate fall within this many years before the
    // current one and (100 - window) after it.
    int twoDigitYearCenturyWindow = 50;

    // Comma decimal, point thousands, "dd/mm/yyyy": what deployments use.
    static FormatSettings brazilian();
    // Point decimal, comma thousands, "mm/dd/yyyy".
    static FormatSettings english();

    // The process-wide set; brazilian() until someone sets another.
    static const FormatSettings& current();
    static void setCurrent(const FormatSettings& settings);
    // Changes only the short date format of the process-wide set.
    static void setShortDateFormat(const QString& format);
};

} // namespace rtl
