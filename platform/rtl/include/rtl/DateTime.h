#pragma once
// A date-time as the classic runtime holds it: days since 30 December 1899,
// the time of day as the fraction (6:00 is 0.25). No time zone: values are
// local wall-clock times. ISO text is "YYYY-MM-DDTHH:MM:SS", as the database
// stores dates.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace rtl {

class DateTime
{
  public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : value_(days) {}

    constexpr double value() const { return value_; }

    // Raise ConvertError for an invalid date or time.
    static DateTime fromDate(const QDate& date);
    static DateTime fromQDateTime(const QDateTime& dateTime);
    static DateTime encode(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                           int msec = 0);
    // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS" (also with a blank for T and
    // with fractional seconds); raises ConvertError otherwise.
    static DateTime fromIso(const QString& text);
    static bool tryFromIso(const QString& text, DateTime& out);
    static DateTime now();
    static DateTime today();

    // Rounded to the millisecond, so 0.1 day is exactly 02:24:00.
    QDate date() const;
    QTime time() const;
    QDateTime toQDateTime() const;
    // "YYYY-MM-DDTHH:MM:SS" (milliseconds dropped).
    QString toIso() const;

    DateTime datePart() const; // midnight of the same day
    bool hasTime() const;      // false when exactly midnight

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.value_ == b.value_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.value_ <=> b.value_; }
    DateTime operator+(double days) const { return DateTime(value_ + days); }
    double operator-(DateTime other) const { return value_ - other.value_; }

  private:
    double value_ = 0.0;
};

} // namespace rtl
