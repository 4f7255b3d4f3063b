#pragma once
// Turning field values into text. The report engine formats through one
// process-wide formatter so that the application's regional rules (number
// masks, date formats) apply to every report. The built-in formatter uses the
// runtime library's picture masks ("#,0.00;-#,0.00") and date formats
// ("dd/mm/yyyy hh:nn") with its process-wide regional settings.

#include <QString>
#include <QVariant>

#include <functional>

namespace report {

using ValueFormatter = std::function<QString(const QVariant& value, const QString& format)>;

// Replaces the process-wide formatter; an empty function restores the built-in one.
void setValueFormatter(ValueFormatter formatter);
QString formatValue(const QVariant& value, const QString& format);

// The built-in rules, for formatters that refine only some cases.
QString defaultFormatValue(const QVariant& value, const QString& format);

} // namespace report
