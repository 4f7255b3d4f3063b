#pragma once

#include <db/Connection.h>

#include <QTextStream>

namespace host {

// One value as the sql command prints it: NULL empty, numbers in their shortest
// form with a point, dates as YYYY-MM-DD HH:MM:SS, text with tab, line breaks and
// backslash escaped (\t \n \r \\) so a row stays one line, pictures as <BLOB n bytes>.
QString valueText(const QVariant& value);

// A header line of column names, then one tab-separated line per row.
void writeResult(const db::ResultSet& result, QTextStream& out);

} // namespace host
