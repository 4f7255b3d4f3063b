/*
 * Converts between a double that counts days from an epoch, with the time of day as its fraction,
 * and Qt's date and time types or ISO text. The factories check their input first, then turn days
 * and milliseconds into the double through join. The accessors undo that through split, so the two
 * helpers must agree on how values before the epoch are stored. Bad input raises ConvertError,
 * except in tryFromIso, which returns false.
 */
#include "rtl/DateTime.h"

#include "rtl/Exception.h"

#include <QRegularExpression>

#include <cmath>

namespace rtl {

namespace {

const QDate epoch(1899, 12, 30);
constexpr qint64 msecPerDay = 86400000;

// The value as whole days and milliseconds of the day. Before the epoch the
// fraction still counts forward from midnight (-1.25 is 29 Dec 1899, 06:00).
void split(double value, qint64& days, qint64& msec)
{
    double whole = std::trunc(value);
    double fraction = std::fabs(value - whole);
    days = static_cast<qint64>(whole);
    msec = std::llround(fraction * msecPerDay);
    // Rounding can reach a full day, which QTime cannot hold: 1.9999999999 gives 86400000 ms and
    // becomes day 2 at 0 ms.
    if (msec >= msecPerDay) {
        msec -= msecPerDay;
        days += value < 0 ? -1 : 1;
    }
}

double join(qint64 days, qint64 msec)
{
    // The fraction moves away from zero on both sides of the epoch, so day -1 at 06:00 gives -1 -
    // 0.25 = -1.25, which split reads back.
    double fraction = static_cast<double>(msec) / msecPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

} // namespace

DateTime DateTime::fromDate(const QDate& date)
{
    if (!date.isValid())
        throw ConvertError(QStringLiteral("Invalid date"));
    return DateTime(static_cast<double>(epoch.daysTo(date)));
}

DateTime DateTime::fromQDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        throw ConvertError(QStringLiteral("Invalid date and time"));
    qint64 days = epoch.daysTo(dateTime.date());
    qint64 msec = dateTime.time().msecsSinceStartOfDay();
    return DateTime(join(days, msec));
}

DateTime DateTime::encode(int year, int month, int day, int hour, int minute, int second, int msec)
{
    // QDate also accepts negative years, hence the separate year check.
    QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        throw ConvertError(QStringLiteral("Invalid argument to date encode"));
    QTime time(hour, minute, second, msec);
    if (!time.isValid())
        throw ConvertError(QStringLiteral("Invalid argument to time encode"));
    return DateTime(join(epoch.daysTo(date), time.msecsSinceStartOfDay()));
}

bool DateTime::tryFromIso(const QString& text, DateTime& out)
{
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3})\d*)?)?)?\s*$)"));
    const auto m = iso.match(text);
    if (!m.hasMatch())
        return false;
    QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Digits are padded on the right because they are a fraction: ".5" means 500 ms, not 5. Digits
    // after the third are dropped by the pattern.
    QString msecText = m.captured(7);
    while (!msecText.isEmpty() && msecText.size() < 3)
        msecText += u'0';
    // For a date alone the time groups are empty and toInt gives 0, so the result is midnight.
    QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msecText.toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    // Written only on success; a failed parse leaves out as it was.
    out = DateTime(join(epoch.daysTo(date), time.msecsSinceStartOfDay()));
    return true;
}

DateTime DateTime::fromIso(const QString& text)
{
    DateTime result;
    if (!tryFromIso(text, result))
        throw ConvertError(QStringLiteral("'%1' is not a valid ISO date and time").arg(text));
    return result;
}

DateTime DateTime::now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

DateTime DateTime::today()
{
    return fromDate(QDate::currentDate());
}

QDate DateTime::date() const
{
    qint64 days = 0;
    qint64 msec = 0;
    split(value_, days, msec);
    return epoch.addDays(days);
}

QTime DateTime::time() const
{
    qint64 days = 0;
    qint64 msec = 0;
    split(value_, days, msec);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msec));
}

QDateTime DateTime::toQDateTime() const
{
    return QDateTime(date(), time());
}

QString DateTime::toIso() const
{
    // Milliseconds are not written, so a trip through fromIso loses them.
    return toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

DateTime DateTime::datePart() const
{
    qint64 days = 0;
    qint64 msec = 0;
    split(value_, days, msec);
    return DateTime(static_cast<double>(days));
}

bool DateTime::hasTime() const
{
    qint64 days = 0;
    qint64 msec = 0;
    split(value_, days, msec);
    // A fraction that rounds to 0 ms counts as no time.
    return msec != 0;
}

} // namespace rtl
