/*
 * Converts between DateTime and text under a FormatSettings. For writing, a DateWriter walks the
 * format from left to right and calls itself for tokens that stand for another format. For
 * reading, scanDate takes a date off the front of the text and reports how much it used, then
 * scanTime must match the whole remainder. The Try functions return false on failure, which the
 * StrTo functions turn into ConvertError; overloads without settings use the process-wide set.
 */
#include "rtl/DateFormat.h"

#include "rtl/Exception.h"

#include <QRegularExpression>

namespace rtl {

namespace {

// ASCII letters only, so an accented letter in a format is not taken for a token.
QChar upper(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

// Length of the run of the same letter (any case) starting at i.
int runLength(const QString& f, qsizetype i)
{
    const QChar u = upper(f[i]);
    int n = 0;
    while (i + n < f.size() && upper(f[i + n]) == u)
        ++n;
    return n;
}

// Pads with zeros on the left: 5 at width 2 is "05". A longer number is not cut.
QString number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool startsWithCi(const QString& f, qsizetype i, QLatin1StringView what)
{
    // mid() stops at the end of the format, so a marker cut short there just compares unequal.
    return f.mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Whether the format has an AM/PM marker, which turns hours to a 12-hour clock.
bool usesTwelveHours(const QString& f)
{
    for (qsizetype i = 0; i < f.size(); ++i) {
        // Quoted text is skipped so that a literal "am/pm" does not change the clock.
        if (f[i] == u'"' || f[i] == u'\'') {
            const QChar q = f[i];
            ++i;
            while (i < f.size() && f[i] != q)
                ++i;
            continue;
        }
        if (startsWithCi(f, i, QLatin1StringView("am/pm")) || startsWithCi(f, i, QLatin1StringView("a/p")) ||
            startsWithCi(f, i, QLatin1StringView("ampm")))
            return true;
    }
    return false;
}

class DateWriter
{
  public:
    DateWriter(DateTime value, const FormatSettings& fs) : value_(value), fs_(fs)
    {
        // Date and time are split once, so every token of a format, nested ones included, prints
        // the same moment.
        date_ = value.date();
        time_ = value.time();
    }

    void append(const QString& f, int depth = 0)
    {
        if (depth > 2) // a format naming itself ("ddddd" inside the short date format)
            return;
        // Decided for each format string by itself: a marker in the outer format does not switch
        // the hours of a nested "tt" to twelve, nor the other way round.
        const bool twelve = usesTwelveHours(f);
        // The last letter seen outside quotes, which tells minutes from months. Separators leave
        // it alone, so in "hh:mm" the m still follows an h. In "hh:nn mm" the n comes between and
        // mm is the month.
        QChar last;
        qsizetype i = 0;
        while (i < f.size()) {
            const QChar c = f[i];
            QChar token = upper(c);
            if (token >= u'A' && token <= u'Z') {
                if (token == u'M' && last == u'H')
                    token = u'N';
                last = token;
            }
            // Counted on the format's own letter, so an "mm" read as minutes still has length 2.
            // Each case below consumes at most its longest token and leaves the rest of the run
            // for the next pass: seven d's are the long date and then a day.
            const int n = runLength(f, i);
            switch (token.unicode()) {
            case u'"':
            case u'\'': {
                qsizetype j = i + 1;
                while (j < f.size() && f[j] != c)
                    out_ += f[j++];
                // Steps over the closing quote; without one, the literal runs to the end of the
                // format.
                i = j < f.size() ? j + 1 : j;
                continue;
            }
            case u'C':
                append(fs_.shortDateFormat, depth + 1);
                if (value_.hasTime()) {
                    out_ += u' ';
                    append(fs_.longTimeFormat, depth + 1);
                }
                i += 1;
                continue;
            case u'D':
                // Qt numbers Monday 1 to Sunday 7, while the name lists start with Sunday; the
                // remainder by 7 maps Sunday to 0. value() gives an empty text when the list has
                // no such entry, so missing names print nothing.
                if (n == 1)
                    out_ += QString::number(date_.day());
                else if (n == 2)
                    out_ += number(date_.day(), 2);
                else if (n == 3)
                    out_ += fs_.shortDayNames.value(date_.dayOfWeek() % 7);
                else if (n == 4)
                    out_ += fs_.longDayNames.value(date_.dayOfWeek() % 7);
                else if (n == 5)
                    append(fs_.shortDateFormat, depth + 1);
                else
                    append(fs_.longDateFormat, depth + 1);
                i += std::min(n, 6);
                continue;
            case u'M':
                if (n == 1)
                    out_ += QString::number(date_.month());
                else if (n == 2)
                    out_ += number(date_.month(), 2);
                else if (n == 3)
                    out_ += fs_.shortMonthNames.value(date_.month() - 1);
                else
                    out_ += fs_.longMonthNames.value(date_.month() - 1);
                i += std::min(n, 4);
                continue;
            case u'Y':
                // One or two letters give the last two digits, more give four: 2005 is "05" or
                // "2005". Unlike the other tokens, the whole run is consumed.
                out_ += n <= 2 ? number(date_.year() % 100, 2) : number(date_.year(), 4);
                i += n;
                continue;
            case u'H': {
                int hour = time_.hour();
                if (twelve) {
                    // Hours 0 and 12 both print as 12, and 15 prints as 3.
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out_ += n == 1 ? QString::number(hour) : number(hour, 2);
                i += std::min(n, 2);
                continue;
            }
            case u'N':
                out_ += n == 1 ? QString::number(time_.minute()) : number(time_.minute(), 2);
                i += std::min(n, 2);
                continue;
            case u'S':
                out_ += n == 1 ? QString::number(time_.second()) : number(time_.second(), 2);
                i += std::min(n, 2);
                continue;
            case u'Z':
                // One or two letters print the bare number, three pad it: 7 ms is "7" or "007".
                out_ += n < 3 ? QString::number(time_.msec()) : number(time_.msec(), 3);
                i += std::min(n, 3);
                continue;
            case u'T':
                append(n == 1 ? fs_.shortTimeFormat : fs_.longTimeFormat, depth + 1);
                i += std::min(n, 2);
                continue;
            case u'A':
                // Advances by what the marker used, since it mixes letters and "/" and its length
                // is not n.
                i += appendAmPm(f, i);
                continue;
            case u'/':
                out_ += fs_.dateSeparator;
                ++i;
                continue;
            case u':':
                out_ += fs_.timeSeparator;
                ++i;
                continue;
            default:
                out_ += c;
                ++i;
                continue;
            }
        }
    }

    const QString& text() const { return out_; }

  private:
    // Returns how many format characters it used.
    qsizetype appendAmPm(const QString& f, qsizetype i)
    {
        const bool pm = time_.hour() >= 12;
        if (startsWithCi(f, i, QLatin1StringView("am/pm"))) {
            // Copies the half of the marker that applies, so its case comes from the format:
            // "AM/PM" at 15:00 gives "PM" and "am/pm" gives "pm". Only "ampm" below takes its
            // words from the settings.
            const QString word = f.mid(i + (pm ? 3 : 0), 2);
            out_ += word;
            return 5;
        }
        if (startsWithCi(f, i, QLatin1StringView("a/p"))) {
            out_ += f[i + (pm ? 2 : 0)];
            return 3;
        }
        if (startsWithCi(f, i, QLatin1StringView("ampm"))) {
            out_ += pm ? fs_.timePMString : fs_.timeAMString;
            return 4;
        }
        // An "a" that starts no marker is ordinary text.
        out_ += f[i];
        return 1;
    }

    DateTime value_;
    const FormatSettings& fs_;
    QDate date_;
    QTime time_;
    QString out_;
};

enum class Order { DMY, MDY, YMD };

// The first d, m or y decides the order; a format with none of them reads as month, day, year.
Order dateOrder(const QString& shortFormat)
{
    for (QChar c : shortFormat) {
        const QChar u = upper(c);
        if (u == u'D')
            return Order::DMY;
        if (u == u'M')
            return Order::MDY;
        if (u == u'Y')
            return Order::YMD;
    }
    return Order::MDY;
}

int expandYear(int year, int digits, const FormatSettings& fs)
{
    // Three or more digits are taken as typed, so "0050" is the year 50 and not 1950 or 2050.
    if (year > 99 || digits > 2)
        return year;
    const int window = fs.twoDigitYearCenturyWindow;
    // With a window of 50 and 2024 as the current year, the base is 1974. The year first lands in
    // the base's century: 80 becomes 1980 and stays, 30 becomes 1930, lies before the base and
    // moves to 2030. With a window of 0 it stays in the current century.
    const int centuryBase = QDate::currentDate().year() - window;
    year += centuryBase / 100 * 100;
    if (window > 0 && year < centuryBase)
        year += 100;
    return year;
}

// Reads a date from the start of `text`; `used` is how many characters it took.
bool scanDate(const QString& text, const FormatSettings& fs, QDate& out, qsizetype& used)
{
    // Escaped because a separator such as "." has a meaning of its own in a regular expression.
    QString sep = QRegularExpression::escape(QString(fs.dateSeparator));
    // Anchored only at the start: what follows the date is the caller's to judge through `used`.
    // The third part is optional.
    const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,4})\s*(?:[/.\-]|%1)\s*(\d{1,4})(?:\s*(?:[/.\-]|%1)\s*(\d{1,4}))?)")
            .arg(sep));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const int a = m.captured(1).toInt();
    const int b = m.captured(2).toInt();
    const bool hasThird = m.capturedLength(3) > 0;
    const int c = m.captured(3).toInt();
    int day = 0;
    int month = 0;
    // Stays in force when the text has only two parts.
    int year = QDate::currentDate().year();
    switch (dateOrder(fs.shortDateFormat)) {
    case Order::DMY:
        day = a;
        month = b;
        if (hasThird)
            year = expandYear(c, m.capturedLength(3), fs);
        break;
    case Order::MDY:
        month = a;
        day = b;
        if (hasThird)
            year = expandYear(c, m.capturedLength(3), fs);
        break;
    case Order::YMD:
        // With two parts there is no year to lead, so "05/03" is month 5, day 3 even in year-first
        // order.
        if (hasThird) {
            year = expandYear(a, m.capturedLength(1), fs);
            month = b;
            day = c;
        } else {
            month = a;
            day = b;
        }
        break;
    }
    // The parts may have up to four digits, so range checks rest on QDate: 31/02 or a day of 2024
    // fails here. The outputs are written only after this check.
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return false;
    out = date;
    used = m.capturedEnd(0);
    return true;
}

bool scanTime(const QString& text, const FormatSettings& fs, QTime& out)
{
    QString sep = QRegularExpression::escape(QString(fs.timeSeparator));
    // Anchored at both ends, so the time must fill the text. The last group takes any trailing
    // word, which is then checked as an AM/PM marker: in "10:305" the stray 5 lands there and the
    // text is refused.
    const QRegularExpression re(
        QStringLiteral(
            R"(^\s*(\d{1,2})\s*(?::|%1)\s*(\d{1,2})(?:\s*(?::|%1)\s*(\d{1,2})(?:\.(\d{1,3}))?)?\s*(\S*)\s*$)")
            .arg(sep));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    int hour = m.captured(1).toInt();
    const QString marker = m.captured(5);
    if (!marker.isEmpty()) {
        // The English markers are accepted under any settings, next to the settings' own words.
        const bool am =
            marker.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0 ||
            (!fs.timeAMString.isEmpty() && marker.compare(fs.timeAMString, Qt::CaseInsensitive) == 0);
        const bool pm =
            marker.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0 ||
            (!fs.timePMString.isEmpty() && marker.compare(fs.timePMString, Qt::CaseInsensitive) == 0);
        // A marker demands a 12-hour clock, so "14:30 PM" and "0:30 AM" are refused.
        if ((!am && !pm) || hour > 12 || hour == 0)
            return false;
        // 12 AM becomes 0 and 12 PM becomes 12, while 3 PM becomes 15.
        hour %= 12;
        if (pm)
            hour += 12;
    }
    QString msec = m.captured(4);
    // The digits are a decimal fraction, so ".5" means 500 ms and not 5.
    while (!msec.isEmpty() && msec.size() < 3)
        msec += u'0';
    // Missing seconds and milliseconds convert from empty text to 0; QTime refuses hour 24 or
    // minute 60.
    const QTime time(hour, m.captured(2).toInt(), m.captured(3).toInt(), msec.toInt());
    if (!time.isValid())
        return false;
    out = time;
    return true;
}

} // namespace

QString FormatDateTime(const QString& format, DateTime value)
{
    return FormatDateTime(format, value, FormatSettings::current());
}

QString FormatDateTime(const QString& format, DateTime value, const FormatSettings& fs)
{
    DateWriter writer(value, fs);
    writer.append(format.isEmpty() ? QStringLiteral("c") : format);
    return writer.text();
}

QString DateToStr(DateTime value)
{
    return DateToStr(value, FormatSettings::current());
}

QString DateToStr(DateTime value, const FormatSettings& fs)
{
    return FormatDateTime(QStringLiteral("ddddd"), value, fs);
}

QString TimeToStr(DateTime value)
{
    return TimeToStr(value, FormatSettings::current());
}

QString TimeToStr(DateTime value, const FormatSettings& fs)
{
    return FormatDateTime(QStringLiteral("tt"), value, fs);
}

QString DateTimeToStr(DateTime value)
{
    return DateTimeToStr(value, FormatSettings::current());
}

QString DateTimeToStr(DateTime value, const FormatSettings& fs)
{
    return FormatDateTime(QStringLiteral("c"), value, fs);
}

bool TryStrToDate(const QString& text, DateTime& out, const FormatSettings& fs)
{
    QDate date;
    qsizetype used = 0;
    // Only blanks may follow the date. ISO text has no path of its own here: under "dd/mm/yyyy",
    // "2024-05-03" reads 2024 as the day and fails.
    if (!scanDate(text, fs, date, used) || !text.mid(used).trimmed().isEmpty())
        return false;
    out = DateTime::fromDate(date);
    return true;
}

DateTime StrToDate(const QString& text, const FormatSettings& fs)
{
    DateTime result;
    if (!TryStrToDate(text, result, fs))
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return result;
}

DateTime StrToDate(const QString& text)
{
    return StrToDate(text, FormatSettings::current());
}

bool TryStrToDateTime(const QString& text, DateTime& out, const FormatSettings& fs)
{
    // ISO comes first because the settings' order would misread it, taking the year for a day or
    // month.
    if (DateTime::tryFromIso(text, out))
        return true;
    QDate date;
    qsizetype used = 0;
    if (!scanDate(text, fs, date, used)) {
        QTime time; // a time alone is a time on day 0
        if (!scanTime(text, fs, time))
            return false;
        // The time becomes a fraction of a day: 6:00 is 21600000 of 86400000 ms, or 0.25.
        out = DateTime(time.msecsSinceStartOfDay() / 86400000.0);
        return true;
    }
    const QString rest = text.mid(used);
    if (rest.trimmed().isEmpty()) {
        out = DateTime::fromDate(date);
        return true;
    }
    // A blank must part date and time. This also stops "12/05/20241", where the scan takes 2024 as
    // the year and leaves "1".
    if (!rest[0].isSpace())
        return false;
    QTime time;
    if (!scanTime(rest, fs, time))
        return false;
    out = DateTime::fromQDateTime(QDateTime(date, time));
    return true;
}

DateTime StrToDateTime(const QString& text, const FormatSettings& fs)
{
    DateTime result;
    if (!TryStrToDateTime(text, result, fs))
        throw ConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return result;
}

DateTime StrToDateTime(const QString& text)
{
    return StrToDateTime(text, FormatSettings::current());
}

} // namespace rtl
