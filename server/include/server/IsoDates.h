#pragma once
// Dates as the database keeps them: ISO text "YYYY-MM-DDTHH:MM:SS", a
// wall-clock value without a time zone. The one codec of the engine and the
// schema's code; binding a QDate or QDateTime (SqliteStatement) goes through it.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace server {

// A date as the database keeps it: a wall-clock value with no time zone. It is
// held in UTC so that every day has its midnight and 24 hours, whatever the
// zone of the machine (a local time would lose the hour a clock change skips).
QDateTime wallClock(QDate date, QTime time);
// A date as the rest of the system holds it, in local time: what leaves the
// engine (result rows, routine arguments).
QDateTime localDateTime(const QDateTime& wallClock);

// The date and time as shown by dt itself (local or UTC alike), as ISO text.
QString toIsoText(const QDateTime& dt);
// A day at midnight.
inline QString toIsoText(QDate date)
{
    return toIsoText(wallClock(date, QTime(0, 0)));
}
// Only the full form "YYYY-MM-DDTHH:MM:SS": a text that merely starts like a date stays text.
std::optional<QDateTime> parseIsoText(QStringView text);
std::optional<QDateTime> parseIsoText(QByteArrayView utf8);
// Also accepts "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" (for arithmetic on dates written by hand).
std::optional<QDateTime> parseLooseIsoText(QStringView text);
// A date or timestamp as a PostgreSQL server writes it: "YYYY-MM-DD", or
// "YYYY-MM-DD HH:MM:SS" with any fraction or zone after it, which an Oracle
// date has not; to the second.
std::optional<QDateTime> parseServerDateText(QByteArrayView text);

// The local date-times of a result, column by column. A report repeats its
// dates row after row (the manifest's, the order's), and a local date-time
// costs the C library a look at the time zone each time one is made: a column
// keeps its last value and gives it again while the text read for it is the same.
class RepeatedDates
{
  public:
    void reset(int columns) { last_.assign(size_t(columns), {}); }
    // make(text) gives the value of a text that differs from the column's last one.
    template <typename Make> QVariant value(int column, QByteArrayView text, Make&& make)
    {
        auto& [lastText, value] = last_[size_t(column)];
        if (!lastText || *lastText != text) {
            lastText = text.toByteArray();
            value = make(text);
        }
        return value;
    }

  private:
    std::vector<std::pair<std::optional<QByteArray>, QVariant>> last_;
};

} // namespace server
