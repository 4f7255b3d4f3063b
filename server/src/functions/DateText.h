#pragma once
// Oracle date formats; the ISO storage codec is in <server/IsoDates.h>.

#include <server/IsoDates.h>

#include <QDateTime>
#include <QString>

namespace server {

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
