/*
 * Turns field values into display text. formatValue hands a value and its mask to the formatter
 * installed with setValueFormatter, or to defaultFormatValue when none is set; the default chooses
 * number, date or plain text handling from the variant's type. The formatter is one shared object,
 * so replacing it affects all later calls.
 */
#include "report/Format.h"

#include "rtl/DateFormat.h"
#include "rtl/DateTime.h"
#include "rtl/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace report {

namespace {

ValueFormatter& formatter()
{
    // Built on first use, so it exists even if a caller runs during static initialisation.
    static ValueFormatter f;
    return f;
}

bool isInteger(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

rtl::DateTime asDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return rtl::DateTime::fromDate(v.toDate());
    // A time alone has no day, so a fixed one is attached to make a full date-time.
    if (v.typeId() == QMetaType::QTime)
        return rtl::DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), v.toTime()));
    return rtl::DateTime::fromQDateTime(v.toDateTime());
}

} // namespace

void setValueFormatter(ValueFormatter f)
{
    formatter() = std::move(f);
}

QString formatValue(const QVariant& value, const QString& format)
{
    return formatter() ? formatter()(value, format) : defaultFormatValue(value, format);
}

QString defaultFormatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.typeId();
    if (isInteger(type) || type == QMetaType::Double || type == QMetaType::Float) {
        if (!format.isEmpty())
            return rtl::FormatFloat(format, value.toDouble());
        // Without a mask an integer keeps its exact digits, as it never passes through double.
        return isInteger(type) ? value.toString() : rtl::FloatToStr(value.toDouble());
    }
    if (type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime) {
        const rtl::DateTime dt = asDateTime(value);
        if (!format.isEmpty())
            return rtl::FormatDateTime(format, dt);
        // Midnight counts as "no time": 5 March 00:00 prints as a date, 00:01 prints both parts.
        if (type == QMetaType::QDate || value.toDateTime().time() == QTime(0, 0))
            return rtl::DateToStr(dt);
        return rtl::DateToStr(dt) + u' ' + rtl::TimeToStr(dt);
    }
    if (type == QMetaType::QString && !format.isEmpty()) {
        // Numbers kept as text still take a number mask.
        bool ok = false;
        const double d = value.toString().toDouble(&ok);
        if (ok)
            return rtl::FormatFloat(format, d);
    }
    return value.toString();
}

} // namespace report
