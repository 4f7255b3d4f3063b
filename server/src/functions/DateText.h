#pragma once
// Oracle date formats; the ISO storage codec is in <server/IsoDates.h>.

#include <server/IsoDates.h>

#include <QDateTime>
#include <QString>

namespace server {

// Oracle date format models: DD, MM, YYYY, YY, RR, RRRR, HH24, HH, HH12, MI, SS,
// MON, MONTH, DY, DAY, AM/PM, "quoted text" and punctuation.
QString formatOracleDate(const QDateTime& dt, const QString& format);
// Throws db::EngineError (ORA-01861 and kin) when the text does not fit the format.
QDateTime parseOracleDate(const QString& text, const QString& format);
bool formatHasTime(const QString& format);

} // namespace server
