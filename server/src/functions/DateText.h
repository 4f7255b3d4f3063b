#pragma once
// Dates travel through SQLite as ISO text "YYYY-MM-DDTHH:MM:SS".

#include <QDateTime>
#include <QString>

#include <optional>

namespace server {

// A date as the database keeps it: a wall-clock value with no time zone. It is
// held in UTC so that every day has its midnight and 24 hours, whatever the
// zone of the machine (a local time would lose the hour a clock change skips).
QDateTime wallClock(QDate date, QTime time);
// A date as the rest of the system holds it, in local time: what leaves the
// engine (result rows, routine arguments).
QDateTime localDateTime(const QDateTime& wallClock);

QString toIsoText(const QDateTime& dt);
// Only the full form "YYYY-MM-DDTHH:MM:SS": a text that merely starts like a date stays text.
std::optional<QDateTime> parseIsoText(QStringView text);
std::optional<QDateTime> parseIsoText(QByteArrayView utf8);
// Also accepts "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" (for arithmetic on dates written by hand).
std::optional<QDateTime> parseLooseIsoText(QStringView text);

// Oracle date format models: DD, MM, YYYY, YY, RR, RRRR, HH24, HH, HH12, MI, SS,
// MON, MONTH, DY, DAY, AM/PM, "quoted text" and punctuation; for TO_CHAR also
// SYYYY, YYY, Y, IYYY, IYY, IY, I, CC, SCC, Q, RM, WW, IW, W, DDD, D, J, SSSSS.
// A letter that starts no element is ORA-01821 (db::EngineError).
QString formatOracleDate(const QDateTime& dt, const QString& format);
// TRUNC and ROUND of a date to the unit a format names (CC, YYYY, IYYY, Q, MM,
// WW, IW, W, DD, DAY, HH, MI and their synonyms); ORA-01821 for any other.
// ROUND goes up from the middle of the unit: July 1 for a year, the 16th for
// a month, noon for a day, the 51st year of a century.
QDateTime truncOracleDate(const QDateTime& dt, const QString& format);
QDateTime roundOracleDate(const QDateTime& dt, const QString& format);
// Throws db::EngineError (ORA-01861 and kin) when the text does not fit the format.
QDateTime parseOracleDate(const QString& text, const QString& format);
bool formatHasTime(const QString& format);

} // namespace server
