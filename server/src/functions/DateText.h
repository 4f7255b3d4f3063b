#pragma once
// Dates travel through SQLite as ISO text "YYYY-MM-DDTHH:MM:SS".

#include <QDateTime>
#include <QString>

#include <optional>

namespace server {

QString toIsoText(const QDateTime& dt);
// Only the full form "YYYY-MM-DDTHH:MM:SS": a text that merely starts like a date stays text.
std::optional<QDateTime> parseIsoText(QStringView text);
// Also accepts "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" (for arithmetic on dates written by hand).
std::optional<QDateTime> parseLooseIsoText(QStringView text);

// Oracle date format models: DD, MM, YYYY, YY, RR, RRRR, HH24, HH, HH12, MI, SS,
// MON, MONTH, DY, DAY, AM/PM, "quoted text" and punctuation.
QString formatOracleDate(const QDateTime& dt, const QString& format);
// Throws db::EngineError (ORA-01861 and kin) when the text does not fit the format.
QDateTime parseOracleDate(const QString& text, const QString& format);
bool formatHasTime(const QString& format);

} // namespace server
