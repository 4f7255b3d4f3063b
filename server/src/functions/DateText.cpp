/*
 * Converts dates to and from ISO text and Oracle format strings, and truncates or rounds them to
 * calendar units. formatOracleDate() and parseOracleDate() both walk a format with tokenAt(), one
 * printing the elements and the other reading them. truncOracleDate() and roundOracleDate()
 * instead take the whole format as the name of one unit; unitBounds() finds where that unit and
 * the next one start, and roundsUp() chooses between them. The ISO parsers answer bad input with
 * an empty optional, while the Oracle functions throw db::EngineError. Dates built here go through
 * wallClock(), so time zones don't affect the arithmetic.
 */
#include "DateText.h"

#include <db/Connection.h>

#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace server {
namespace {

// Indexed by month - 1. The first three letters serve as the MON form and identify the month when
// parsing, so they must stay distinct. The longest name has nine letters, the width to which MONTH
// pads.
const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                               "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
// Monday comes first, to match QDate::dayOfWeek() - 1. DAY pads to seven letters, the longest name
// here.
const char* const kDays[] = {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO"};

// One code unit of a QStringView or of a QByteArrayView (UTF-8: every
// character a date holds is ASCII).
char16_t unit(QChar c)
{
    return c.unicode();
}
char16_t unit(char c)
{
    // Going through uchar keeps bytes above 127 from turning negative and being sign-extended.
    return char16_t(uchar(c));
}

// Reads exactly count digits at pos, or returns -1 when the text is too short or holds anything
// else. Signs and spaces are refused too, so a result of 0 or more is a clean number.
template <typename Text> int digitsAt(Text s, int pos, int count)
{
    if (pos + count > s.size())
        return -1;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = unit(s[pos + i]);
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

std::optional<QDateTime> build(int y, int mo, int d, int h, int mi, int s)
{
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    // QDate and QTime do the range checks, leap years included: 2023-02-29 and 24:00:00 both give
    // nullopt.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return wallClock(date, time);
}

// Format tokens, longest first so "MONTH" wins over "MON" and "MM".
const QStringList& formatTokens()
{
    // A new token must be placed by its length. If DD stood before DDD, tokenAt() would read DDD
    // as DD followed by D.
    static const QStringList tokens = {
        QStringLiteral("SYYYY"), QStringLiteral("SSSSS"), QStringLiteral("MONTH"), QStringLiteral("IYYY"),
        QStringLiteral("YYYY"),  QStringLiteral("RRRR"),  QStringLiteral("HH24"),  QStringLiteral("HH12"),
        QStringLiteral("SCC"),   QStringLiteral("MON"),   QStringLiteral("DAY"),   QStringLiteral("DDD"),
        QStringLiteral("IYY"),   QStringLiteral("YYY"),   QStringLiteral("YY"),    QStringLiteral("RR"),
        QStringLiteral("RM"),    QStringLiteral("MM"),    QStringLiteral("DD"),    QStringLiteral("DY"),
        QStringLiteral("HH"),    QStringLiteral("MI"),    QStringLiteral("SS"),    QStringLiteral("AM"),
        QStringLiteral("PM"),    QStringLiteral("FM"),    QStringLiteral("WW"),    QStringLiteral("IW"),
        QStringLiteral("IY"),    QStringLiteral("CC"),    QStringLiteral("D"),     QStringLiteral("J"),
        QStringLiteral("Q"),     QStringLiteral("W"),     QStringLiteral("I"),     QStringLiteral("Y"),
    };
    return tokens;
}

[[noreturn]] void unknownFormat()
{
    throw db::EngineError(QStringLiteral("ORA-01821: date format not recognized"));
}

// The year of the ISO week a day belongs to, and the Monday that starts it.
int isoYear(QDate d)
{
    int year = 0;
    // weekNumber() also reports the year that owns the week: 2021-01-01 lies in week 53 of 2020,
    // so the result is 2020.
    d.weekNumber(&year);
    return year;
}

QDate isoYearStart(int year)
{
    // January 4 is always in ISO week 1, so the Monday of its week starts the ISO year. For 2026
    // it is a Sunday, and 1 - 7 steps back six days to 2025-12-29.
    const QDate jan4(year, 1, 4);
    return jan4.addDays(1 - jan4.dayOfWeek());
}

QString romanMonth(int month)
{
    static const char* const numerals[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                           "VII", "VIII", "IX",  "X",  "XI", "XII"};
    // The month must be 1 to 12; there is no range check.
    return QString::fromLatin1(numerals[month - 1]);
}

QString tokenAt(const QString& upperFormat, int pos)
{
    // The format must already be upper case. Near its end mid() returns fewer characters, which
    // simply fail to match. An empty result means that no token starts at pos.
    for (const QString& t : formatTokens())
        if (upperFormat.mid(pos, t.size()) == t)
            return t;
    return {};
}

[[noreturn]] void mismatch()
{
    throw db::EngineError(QStringLiteral("ORA-01861: literal does not match format string"));
}

} // namespace

QDateTime wallClock(QDate date, QTime time)
{
    // UTC serves as a label for a date without a zone. It has no daylight saving gaps, so each
    // clock time exists and adding 3600 seconds always moves the clock by one hour.
    return QDateTime(date, time, Qt::UTC);
}

QDateTime localDateTime(const QDateTime& wallClock)
{
    // Keeps the clock reading and changes only the zone: 10:00 stays 10:00, now in local time.
    return QDateTime(wallClock.date(), wallClock.time());
}

QString toIsoText(const QDateTime& dt)
{
    // By hand: every date a function returns (TRUNC, date + n, ...) passes
    // here, once per row, and the general formatter doubles the cost of such
    // a statement.
    const QDate d = dt.date();
    const QTime t = dt.time();
    // The fixed buffer has room for four year digits and no sign. Invalid dates and other years
    // take the general formatter.
    if (!d.isValid() || d.year() < 0 || d.year() > 9999)
        return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    char16_t buf[19];
    // Writes from the last digit back, filling with zeros: put(5, 7, 2) stores 7 at index 6 and 0
    // at index 5.
    auto put = [&buf](int pos, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            buf[pos + i] = char16_t(u'0' + value % 10);
    };
    put(0, d.year(), 4);
    buf[4] = u'-';
    put(5, d.month(), 2);
    buf[7] = u'-';
    put(8, d.day(), 2);
    buf[10] = u'T';
    put(11, t.hour(), 2);
    buf[13] = u':';
    put(14, t.minute(), 2);
    buf[16] = u':';
    put(17, t.second(), 2);
    // The length is passed explicitly, so the buffer needs no terminator.
    return QString(reinterpret_cast<const QChar*>(buf), 19);
}

namespace {

template <typename Text> std::optional<QDateTime> parseIso(Text t)
{
    // The length is tested first, which makes the fixed positions valid to index. Only
    // yyyy-MM-ddTHH:mm:ss passes; fractions and zone suffixes make the text longer and are
    // refused.
    if (t.size() != 19 || unit(t[4]) != u'-' || unit(t[7]) != u'-' || unit(t[10]) != u'T' ||
        unit(t[13]) != u':' || unit(t[16]) != u':')
        return std::nullopt;
    const int y = digitsAt(t, 0, 4), mo = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
    const int h = digitsAt(t, 11, 2), mi = digitsAt(t, 14, 2), s = digitsAt(t, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    return build(y, mo, d, h, mi, s);
}

} // namespace

std::optional<QDateTime> parseIsoText(QStringView t)
{
    return parseIso(t);
}

std::optional<QDateTime> parseIsoText(QByteArrayView utf8)
{
    // Works on the bytes directly, without first making a QString of them.
    return parseIso(utf8);
}

std::optional<QDateTime> parseLooseIsoText(QStringView t)
{
    if (auto strict = parseIsoText(t))
        return strict;
    // A space in place of the T is accepted by changing a copy and parsing it strictly again.
    if (t.size() == 19 && t[10] == u' ') {
        QString copy = t.toString();
        copy[10] = u'T';
        return parseIsoText(copy);
    }
    // A bare date means midnight.
    if (t.size() == 10 && t[4] == u'-' && t[7] == u'-') {
        const int y = digitsAt(t, 0, 4), mo = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
        if (y < 0 || mo < 0 || d < 0)
            return std::nullopt;
        return build(y, mo, d, 0, 0, 0);
    }
    return std::nullopt;
}

std::optional<QDateTime> parseServerDateText(QByteArrayView t)
{
    // Ten characters are the least a date needs, so the positions read here exist.
    if (t.size() < 10 || unit(t[4]) != u'-' || unit(t[7]) != u'-')
        return std::nullopt;
    const int y = digitsAt(t, 0, 4), mo = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return std::nullopt;
    if (t.size() == 10)
        return build(y, mo, d, 0, 0, 0);
    // Lengths 11 to 18 are refused as incomplete times. Anything after the seconds is ignored, so
    // "2024-03-05 10:20:30.5" gives 10:20:30.
    if (t.size() < 19 || unit(t[10]) != u' ' || unit(t[13]) != u':' || unit(t[16]) != u':')
        return std::nullopt;
    const int h = digitsAt(t, 11, 2), mi = digitsAt(t, 14, 2), s = digitsAt(t, 17, 2);
    if (h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    return build(y, mo, d, h, mi, s);
}

bool formatHasTime(const QString& format)
{
    const QString f = format.toUpper();
    // HH also finds HH24 and HH12, and SS also finds SSSSS. AM or PM alone doesn't count as a
    // time.
    return f.contains(u"HH") || f.contains(u"MI") || f.contains(u"SS");
}

QString formatOracleDate(const QDateTime& dt, const QString& format)
{
    // Tokens are matched on the upper-cased copy, while literal text is taken from the original
    // format to keep its case.
    const QString f = format.toUpper();
    QString out;
    bool fillMode = false;
    for (int i = 0; i < f.size();) {
        if (format[i] == u'"') {
            const int close = int(format.indexOf(u'"', i + 1));
            // Quoted text is copied without its quotes and never read as tokens. Without a closing
            // quote it runs to the end of the format.
            const int end = close < 0 ? int(format.size()) : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QString tok = tokenAt(f, i);
        if (tok.isEmpty()) {
            // A letter that starts no token is an error (ORA-01821), while punctuation, digits and
            // spaces are copied as they stand.
            if (f[i].isLetter())
                unknownFormat();
            out += format[i];
            ++i;
            continue;
        }
        i += int(tok.size());
        const QDate d = dt.date();
        const QTime t = dt.time();
        // Pads with zeros to the width unless FM is on: 5 with width 2 prints "05", or "5" under
        // FM.
        auto num = [&](int v, int width) {
            return fillMode ? QString::number(v) : QStringLiteral("%1").arg(v, width, 10, QChar(u'0'));
        };
        // Holds a column for the sign: positive years get a blank there, which FM removes.
        auto sign = [&](int v) {
            return v < 0 ? QStringLiteral("-") : (fillMode ? QString() : QStringLiteral(" "));
        };
        // FM is a switch for the elements after it: on March 5, "FMDD/FMMM" prints "5/03". Several
        // elements below rely on integer arithmetic. CC gives 20 for 2000 and 21 for 2001, as
        // (2000 + 99) / 100 is 20. WW starts week 2 on the eighth day of the year. D maps Qt's
        // Sunday, 7, to 1 and Saturday, 6, to 7. HH12 shows hours 0 and 12 as 12.
        if (tok == u"FM")
            fillMode = !fillMode;
        else if (tok == u"YYYY" || tok == u"RRRR")
            out += num(d.year(), 4);
        else if (tok == u"SYYYY")
            out += sign(d.year()) + num(std::abs(d.year()), 4);
        else if (tok == u"YYY")
            out += num(d.year() % 1000, 3);
        else if (tok == u"YY" || tok == u"RR")
            out += num(d.year() % 100, 2);
        else if (tok == u"Y")
            out += num(d.year() % 10, 1);
        else if (tok == u"IYYY")
            out += num(isoYear(d), 4);
        else if (tok == u"IYY")
            out += num(isoYear(d) % 1000, 3);
        else if (tok == u"IY")
            out += num(isoYear(d) % 100, 2);
        else if (tok == u"I")
            out += num(isoYear(d) % 10, 1);
        else if (tok == u"CC")
            out += num((d.year() + 99) / 100, 2);
        else if (tok == u"SCC")
            out += sign(d.year()) + num((std::abs(d.year()) + 99) / 100, 2);
        else if (tok == u"Q")
            out += QString::number((d.month() - 1) / 3 + 1);
        else if (tok == u"RM")
            out += fillMode ? romanMonth(d.month()) : romanMonth(d.month()).leftJustified(4);
        else if (tok == u"WW")
            out += num((d.dayOfYear() - 1) / 7 + 1, 2);
        else if (tok == u"IW")
            out += num(d.weekNumber(), 2);
        else if (tok == u"W")
            out += QString::number((d.day() - 1) / 7 + 1);
        else if (tok == u"DDD")
            out += num(d.dayOfYear(), 3);
        else if (tok == u"J")
            out += num(int(d.toJulianDay()), 7);
        else if (tok == u"SSSSS")
            out += num(t.msecsSinceStartOfDay() / 1000, 5);
        else if (tok == u"MM")
            out += num(d.month(), 2);
        else if (tok == u"MON")
            out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
        else if (tok == u"MONTH")
            out += fillMode ? QString::fromLatin1(kMonths[d.month() - 1])
                            : QString::fromLatin1(kMonths[d.month() - 1]).leftJustified(9);
        else if (tok == u"DD")
            out += num(d.day(), 2);
        else if (tok == u"D")
            out += QString::number(d.dayOfWeek() % 7 + 1);
        else if (tok == u"DY")
            out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]).left(3);
        else if (tok == u"DAY")
            out += fillMode ? QString::fromLatin1(kDays[d.dayOfWeek() - 1])
                            : QString::fromLatin1(kDays[d.dayOfWeek() - 1]).leftJustified(7);
        else if (tok == u"HH24")
            out += num(t.hour(), 2);
        else if (tok == u"HH" || tok == u"HH12")
            out += num(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 2);
        else if (tok == u"MI")
            out += num(t.minute(), 2);
        else if (tok == u"SS")
            out += num(t.second(), 2);
        else if (tok == u"AM" || tok == u"PM")
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    }
    return out;
}

namespace {

// The units of TRUNC and ROUND on dates, by the format elements that name them.
enum class DateUnit {
    Century,
    Year,
    IsoYear,
    Quarter,
    Month,
    // The four week units differ in the day they count from. Friday 2025-05-16 truncates to May 14
    // by YearWeek, May 12 by IsoWeek, May 15 by MonthWeek and May 11 by WeekDay.
    YearWeek,
    IsoWeek,
    MonthWeek,
    Day,
    WeekDay,
    Hour,
    Minute
};

DateUnit dateUnit(const QString& format)
{
    static const QHash<QString, DateUnit> units = {
        {QStringLiteral("CC"), DateUnit::Century},  {QStringLiteral("SCC"), DateUnit::Century},
        {QStringLiteral("SYYYY"), DateUnit::Year},  {QStringLiteral("YYYY"), DateUnit::Year},
        {QStringLiteral("YEAR"), DateUnit::Year},   {QStringLiteral("SYEAR"), DateUnit::Year},
        {QStringLiteral("YYY"), DateUnit::Year},    {QStringLiteral("YY"), DateUnit::Year},
        {QStringLiteral("Y"), DateUnit::Year},      {QStringLiteral("RRRR"), DateUnit::Year},
        {QStringLiteral("RR"), DateUnit::Year},     {QStringLiteral("IYYY"), DateUnit::IsoYear},
        {QStringLiteral("IYY"), DateUnit::IsoYear}, {QStringLiteral("IY"), DateUnit::IsoYear},
        {QStringLiteral("I"), DateUnit::IsoYear},   {QStringLiteral("Q"), DateUnit::Quarter},
        {QStringLiteral("MONTH"), DateUnit::Month}, {QStringLiteral("MON"), DateUnit::Month},
        {QStringLiteral("MM"), DateUnit::Month},    {QStringLiteral("RM"), DateUnit::Month},
        {QStringLiteral("WW"), DateUnit::YearWeek}, {QStringLiteral("IW"), DateUnit::IsoWeek},
        {QStringLiteral("W"), DateUnit::MonthWeek}, {QStringLiteral("DDD"), DateUnit::Day},
        {QStringLiteral("DD"), DateUnit::Day},      {QStringLiteral("J"), DateUnit::Day},
        {QStringLiteral("DAY"), DateUnit::WeekDay}, {QStringLiteral("DY"), DateUnit::WeekDay},
        {QStringLiteral("D"), DateUnit::WeekDay},   {QStringLiteral("HH"), DateUnit::Hour},
        {QStringLiteral("HH12"), DateUnit::Hour},   {QStringLiteral("HH24"), DateUnit::Hour},
        {QStringLiteral("MI"), DateUnit::Minute},
    };
    // The whole format must name one unit. A combination such as "DD/MM", or an element with no
    // unit here such as SS, raises ORA-01821.
    const auto it = units.constFind(format.toUpper());
    if (it == units.constEnd())
        unknownFormat();
    return *it;
}

// The start of the unit that holds dt, and the start of the next one.
std::pair<QDateTime, QDateTime> unitBounds(const QDateTime& dt, DateUnit unit)
{
    // The end returned is exclusive, being the first moment of the next unit. For units of a day
    // or longer both ends are at midnight.
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QTime midnight(0, 0);
    auto days = [&](QDate from, QDate to) {
        return std::pair{wallClock(from, midnight), wallClock(to, midnight)};
    };
    switch (unit) {
    // Subtracting 1 before dividing keeps the year 2000 in the old century: 1999 / 100 * 100 + 1
    // is 1901.
    case DateUnit::Century: {
        // Centuries begin with years ending in 01: the 21st runs 2001 to 2100.
        const int first = (d.year() - 1) / 100 * 100 + 1;
        return days(QDate(first, 1, 1), QDate(first + 100, 1, 1));
    }
    case DateUnit::Year:
        return days(QDate(d.year(), 1, 1), QDate(d.year() + 1, 1, 1));
    case DateUnit::IsoYear: {
        // The ISO year can differ from the calendar year: 2021-01-01 belongs to 2020, which runs
        // from 2019-12-30 up to 2021-01-04.
        const int year = isoYear(d);
        return days(isoYearStart(year), isoYearStart(year + 1));
    }
    case DateUnit::Quarter: {
        // Integer division finds the quarter's first month: for August, 7 / 3 * 3 + 1 is 7.
        const QDate first(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
        return days(first, first.addMonths(3));
    }
    case DateUnit::Month: {
        // Starting from day 1 matters, since addMonths() shortens a day the target month lacks,
        // and each month has a first.
        const QDate first(d.year(), d.month(), 1);
        return days(first, first.addMonths(1));
    }
    case DateUnit::YearWeek: {
        // Weeks counted from January 1; the last one of the year is cut short.
        const QDate first = QDate(d.year(), 1, 1).addDays((d.dayOfYear() - 1) / 7 * 7);
        // 2023-12-31 is day 365, so its week starts that same day and ends on January 1, one day
        // long.
        return days(first, std::min(first.addDays(7), QDate(d.year() + 1, 1, 1)));
    }
    case DateUnit::IsoWeek: {
        const QDate monday = d.addDays(1 - d.dayOfWeek());
        return days(monday, monday.addDays(7));
    }
    case DateUnit::MonthWeek: {
        // Weeks counted from the first of the month.
        const QDate first = QDate(d.year(), d.month(), 1).addDays((d.day() - 1) / 7 * 7);
        // The last week ends with the month: for May 30 it runs from May 29 up to June 1, not June
        // 5.
        return days(first, std::min(first.addDays(7), QDate(d.year(), d.month(), 1).addMonths(1)));
    }
    case DateUnit::WeekDay: {
        // The week starts on Sunday (D is 1 on Sundays).
        const QDate sunday = d.addDays(-(d.dayOfWeek() % 7));
        return days(sunday, sunday.addDays(7));
    }
    case DateUnit::Day:
        return days(d, d.addDays(1));
    case DateUnit::Hour: {
        const QDateTime hour = wallClock(d, QTime(t.hour(), 0));
        // From 23:00 this carries over to midnight of the next day.
        return {hour, hour.addSecs(3600)};
    }
    case DateUnit::Minute: {
        const QDateTime minute = wallClock(d, QTime(t.hour(), t.minute()));
        return {minute, minute.addSecs(60)};
    }
    }
    return {dt, dt};
}

// Whether ROUND goes to the next unit: from the middle on, where Oracle puts
// it for calendar units (July 1, the 16th of the month, the 16th of the
// quarter's second month, the 51st year of a century), half the span else.
bool roundsUp(const QDateTime& dt, DateUnit unit, const std::pair<QDateTime, QDateTime>& bounds)
{
    const QDate d = dt.date();
    switch (unit) {
    case DateUnit::Century:
        // In the century from 2001, 2050 is 49 years in and goes down, while 2051 is 50 years in
        // and goes up.
        return d.year() - bounds.first.date().year() >= 50;
    case DateUnit::Year:
        return d.month() >= 7;
    case DateUnit::IsoYear:
        return false; // decided in roundOracleDate
    case DateUnit::Quarter: {
        const int monthInQuarter = (d.month() - 1) % 3;
        // For the second quarter, May 15 goes back to April 1 and May 16 goes on to July 1.
        return monthInQuarter == 2 || (monthInQuarter == 1 && d.day() >= 16);
    }
    case DateUnit::Month:
        return d.day() >= 16;
    case DateUnit::YearWeek:
    case DateUnit::IsoWeek:
    case DateUnit::MonthWeek:
    case DateUnit::WeekDay:
        // Half a week: Wednesday noon rounds a Sunday-to-Sunday week up.
        return bounds.first.secsTo(dt) >= 7 * 86400 / 2;
    case DateUnit::Day:
    case DateUnit::Hour:
    case DateUnit::Minute:
        // Doubling the elapsed time avoids a division, and the exact middle goes up: noon rounds
        // to the next day and 11:59:59 to the same day.
        return bounds.first.secsTo(dt) * 2 >= bounds.first.secsTo(bounds.second);
    }
    return false;
}

} // namespace

QDateTime truncOracleDate(const QDateTime& dt, const QString& format)
{
    return unitBounds(dt, dateUnit(format)).first;
}

QDateTime roundOracleDate(const QDateTime& dt, const QString& format)
{
    const DateUnit unit = dateUnit(format);
    // Handled before unitBounds(), whose bounds follow the ISO year of dt and not its calendar
    // year. 2021-01-01 belongs to ISO year 2020, yet it rounds to the start of 2021, which is
    // 2021-01-04.
    if (unit == DateUnit::IsoYear) {
        // As the calendar year does (up from July 1), to the start of the ISO year.
        const int year = dt.date().year() + (dt.date().month() >= 7 ? 1 : 0);
        return wallClock(isoYearStart(year), QTime(0, 0));
    }
    const auto bounds = unitBounds(dt, unit);
    return roundsUp(dt, unit, bounds) ? bounds.second : bounds.first;
}

QDateTime parseOracleDate(const QString& text, const QString& format)
{
    // Two cursors move along together: i through the format and p through the trimmed text. Fields
    // are only collected in the loop and are checked and combined after it, so their order in the
    // format is free.
    const QString f = format.toUpper();
    const QString s = text.trimmed();
    // Fields that the format doesn't name keep these values, so a date without time elements means
    // midnight.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, sec = 0;
    bool pm = false, twelveHour = false;
    int p = 0;
    // Takes up to maxDigits digits and moves p past them. Fewer are enough, so "5/3/2024" fits
    // DD/MM/YYYY, but having none is a mismatch.
    auto readNumber = [&](int maxDigits) {
        int v = 0, n = 0;
        while (p < s.size() && n < maxDigits && s[p].isDigit()) {
            v = v * 10 + s[p].digitValue();
            ++p;
            ++n;
        }
        if (n == 0)
            mismatch();
        return v;
    };
    for (int i = 0; i < f.size();) {
        const QString tok = tokenAt(f, i);
        if (tok.isEmpty()) {
            // Punctuation in the format matches any punctuation (or none) in the text.
            if (p < s.size() && !s[p].isLetterOrNumber())
                ++p;
            ++i;
            continue;
        }
        i += int(tok.size());
        if (tok == u"YYYY" || tok == u"RRRR") {
            y = readNumber(4);
        } else if (tok == u"YY" || tok == u"RR") {
            const int start = p;
            y = readNumber(4);
            // Only years of one or two digits get a century: 49 becomes 2049 and 50 becomes 1950,
            // while 1999 written in full is kept.
            if (p - start <= 2)
                y += y < 50 ? 2000 : 1900;
        } else if (tok == u"MM") {
            mo = readNumber(2);
        } else if (tok == u"MON" || tok == u"MONTH") {
            // Three letters decide the month for both MON and MONTH. The letters after them are
            // skipped unchecked, so a short or full name fits either element.
            const QString word = s.mid(p, 3).toUpper();
            int found = -1;
            for (int m = 0; m < 12; ++m)
                if (QString::fromLatin1(kMonths[m]).left(3) == word)
                    found = m;
            if (found < 0)
                throw db::EngineError(QStringLiteral("ORA-01843: not a valid month"));
            mo = found + 1;
            p += 3;
            while (p < s.size() && s[p].isLetter())
                ++p;
        } else if (tok == u"DD") {
            d = readNumber(2);
        } else if (tok == u"HH24") {
            h = readNumber(2);
        } else if (tok == u"HH" || tok == u"HH12") {
            h = readNumber(2);
            twelveHour = true;
        } else if (tok == u"MI") {
            mi = readNumber(2);
        } else if (tok == u"SS") {
            sec = readNumber(2);
        } else if (tok == u"AM" || tok == u"PM") {
            // The text decides, not the format: either element reads both AM and PM.
            pm = s.mid(p, 2).toUpper() == u"PM";
            p += 2;
        } else if (tok == u"FM") {
            // Nothing to do, as readNumber() already accepts numbers without leading zeros.
            continue;
        } else {
            // Elements that can be printed but not read, such as DAY, Q or J, end here with
            // ORA-01861.
            mismatch();
        }
    }
    // Text left over after the format is used up is an error, not ignored.
    if (p < s.size())
        mismatch();
    // Done after the loop because AM or PM may stand before or after the hour. 12 AM gives 0, 12
    // PM gives 12 and 3 PM gives 15.
    if (twelveHour)
        h = (h % 12) + (pm ? 12 : 0);
    // Checked ahead of build(), which can't tell which field was wrong. Month 13 gets ORA-01843
    // here, while April 31 fails in build() and gets ORA-01847.
    if (mo < 1 || mo > 12)
        throw db::EngineError(QStringLiteral("ORA-01843: not a valid month"));
    const auto result = build(y, mo, d, h, mi, sec);
    if (!result)
        throw db::EngineError(
            QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"));
    return *result;
}

} // namespace server
