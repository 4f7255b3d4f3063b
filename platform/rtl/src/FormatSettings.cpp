/*
 * Supplies ready-made Brazilian and English format settings and holds the one set that the whole
 * process uses by default. Both presets start from withSeparators and then add their AM/PM texts
 * and names. The current set lives in processSettings, where it starts as Brazilian and is changed
 * in place by the setters.
 */
#include "rtl/FormatSettings.h"

namespace rtl {

namespace {

FormatSettings withSeparators(QChar decimal, QChar thousands, const QString& shortDate,
                              const QString& longDate, const QString& shortTime, const QString& longTime)
{
    FormatSettings fs;
    fs.decimalSeparator = decimal;
    fs.thousandSeparator = thousands;
    // Date and time separators are the same in both presets, so they are not parameters.
    fs.dateSeparator = u'/';
    fs.timeSeparator = u':';
    fs.shortDateFormat = shortDate;
    fs.longDateFormat = longDate;
    fs.shortTimeFormat = shortTime;
    fs.longTimeFormat = longTime;
    return fs;
}

FormatSettings& processSettings()
{
    // Built on the first call, so it can be used during static initialisation of other files too.
    static FormatSettings settings = FormatSettings::brazilian();
    return settings;
}

} // namespace

FormatSettings FormatSettings::brazilian()
{
    // Minutes are written "nn" because "mm" is the month. The quotes around " de " keep its "d"
    // from being read as a day placeholder.
    FormatSettings fs = withSeparators(u',', u'.', QStringLiteral("dd/mm/yyyy"),
                                       QStringLiteral("dddd, d' de 'mmmm' de 'yyyy"), QStringLiteral("hh:nn"),
                                       QStringLiteral("hh:nn:ss"));
    fs.timeAMString = QString();
    fs.timePMString = QString();
    fs.shortMonthNames = {u"jan"_qs, u"fev"_qs, u"mar"_qs, u"abr"_qs, u"mai"_qs, u"jun"_qs,
                          u"jul"_qs, u"ago"_qs, u"set"_qs, u"out"_qs, u"nov"_qs, u"dez"_qs};
    fs.longMonthNames = {u"janeiro"_qs,  u"fevereiro"_qs, u"março"_qs,    u"abril"_qs,
                         u"maio"_qs,     u"junho"_qs,     u"julho"_qs,    u"agosto"_qs,
                         u"setembro"_qs, u"outubro"_qs,   u"novembro"_qs, u"dezembro"_qs};
    // Day names start with Sunday, unlike Qt's week; QDate::dayOfWeek() % 7 gives the matching
    // index, as Sunday is 7 there.
    fs.shortDayNames = {u"dom"_qs, u"seg"_qs, u"ter"_qs, u"qua"_qs, u"qui"_qs, u"sex"_qs, u"sáb"_qs};
    fs.longDayNames = {u"domingo"_qs,      u"segunda-feira"_qs, u"terça-feira"_qs, u"quarta-feira"_qs,
                       u"quinta-feira"_qs, u"sexta-feira"_qs,   u"sábado"_qs};
    return fs;
}

FormatSettings FormatSettings::english()
{
    FormatSettings fs =
        withSeparators(u'.', u',', QStringLiteral("mm/dd/yyyy"), QStringLiteral("dddd, mmmm d, yyyy"),
                       QStringLiteral("h:nn AMPM"), QStringLiteral("h:nn:ss AMPM"));
    fs.timeAMString = QStringLiteral("AM");
    fs.timePMString = QStringLiteral("PM");
    fs.shortMonthNames = {u"Jan"_qs, u"Feb"_qs, u"Mar"_qs, u"Apr"_qs, u"May"_qs, u"Jun"_qs,
                          u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Oct"_qs, u"Nov"_qs, u"Dec"_qs};
    fs.longMonthNames = {u"January"_qs,   u"February"_qs, u"March"_qs,    u"April"_qs,
                         u"May"_qs,       u"June"_qs,     u"July"_qs,     u"August"_qs,
                         u"September"_qs, u"October"_qs,  u"November"_qs, u"December"_qs};
    fs.shortDayNames = {u"Sun"_qs, u"Mon"_qs, u"Tue"_qs, u"Wed"_qs, u"Thu"_qs, u"Fri"_qs, u"Sat"_qs};
    fs.longDayNames = {u"Sunday"_qs,   u"Monday"_qs, u"Tuesday"_qs, u"Wednesday"_qs,
                       u"Thursday"_qs, u"Friday"_qs, u"Saturday"_qs};
    return fs;
}

const FormatSettings& FormatSettings::current()
{
    // Returns the shared object itself, so a reference kept by a caller sees later changes.
    return processSettings();
}

void FormatSettings::setCurrent(const FormatSettings& settings)
{
    // Replaces every field at once, including a short date format set earlier through
    // setShortDateFormat.
    processSettings() = settings;
}

void FormatSettings::setShortDateFormat(const QString& format)
{
    processSettings().shortDateFormat = format;
}

} // namespace rtl
