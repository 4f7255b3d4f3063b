/*
 * Reads one column of the owning query's current row and converts it on request. A field stores no
 * data itself: it asks the query for the cell at index_ each time, so its value follows the
 * cursor. When the query retires a field it sets index_ to -1, and the cell then reads as null.
 */
#include "db/Field.h"

#include "db/Query.h"
#include "rtl/DateFormat.h"
#include "rtl/Exception.h"
#include "rtl/NumberFormat.h"

namespace db {

namespace {

// Conversion errors name the field, so the message says where it happened.
template <typename F> auto converting(const QString& field, F&& read) -> decltype(read())
{
    // Only conversion errors are reworded; any other exception passes through without the field
    // name.
    try {
        return read();
    } catch (const rtl::ConvertError& e) {
        throw rtl::ConvertError(QStringLiteral("Field '%1': %2").arg(field, e.message()));
    }
}

} // namespace

Field::Field(Query& query, int index, QString name, FieldType type)
    : query_(query), index_(index), name_(std::move(name)), type_(type)
{
}

rtl::Variant Field::Value() const
{
    return converting(name_, [&] { return rtl::Variant::fromQVariant(query_.cell(index_)); });
}

bool Field::IsNull() const
{
    // Looks at the raw cell without converting it, so a value of an unsupported type can still be
    // tested.
    const QVariant& v = query_.cell(index_);
    return !v.isValid() || v.isNull();
}

QString Field::AsString() const
{
    return converting(name_, [&] { return Value().toString(); });
}

double Field::AsFloat() const
{
    return converting(name_, [&] { return Value().toDouble(); });
}

int Field::AsInteger() const
{
    return converting(name_, [&] { return Value().toInt(); });
}

qint64 Field::AsInt64() const
{
    return converting(name_, [&] { return Value().toInt64(); });
}

rtl::DateTime Field::AsDateTime() const
{
    return converting(name_, [&] { return Value().toDateTime(); });
}

bool Field::AsBoolean() const
{
    return converting(name_, [&] { return Value().toBool(); });
}

QByteArray Field::AsBytes() const
{
    return converting(name_, [&] { return Value().toByteArray(); });
}

QString Field::DisplayFormat() const
{
    // The format lives in the query under the column's name, so same-named columns share one and
    // it outlasts a reopen.
    return query_.displayFormat(name_);
}

void Field::setDisplayFormat(const QString& format)
{
    query_.setDisplayFormat(name_, format);
}

// Null shows as empty text whatever the format. A format applies only to dates and numbers; other
// values, and fields without a format, show as AsString() gives them.
QString Field::DisplayText() const
{
    const rtl::Variant value = Value();
    if (value.isNull())
        return QString();
    const QString format = DisplayFormat();
    if (format.isEmpty())
        return AsString();
    if (value.valueType() == rtl::varDate)
        return rtl::FormatDateTime(format, value.toDateTime());
    if (value.isNumeric())
        return rtl::FormatFloat(format, value.toDouble());
    return AsString();
}

} // namespace db
