/*
 * Stores a parameter's value along with a flag telling whether one was given. The setters raise
 * the flag, even for NULL, and clear() lowers it; a query refuses to run while the flag is down.
 */
#include "db/Param.h"

#include "rtl/Exception.h"

namespace db {

void Param::setAsFloat(double value)
{
    value_ = rtl::Variant(value);
    bound_ = true;
}

void Param::setAsInteger(qint64 value)
{
    value_ = rtl::Variant(value);
    bound_ = true;
}

void Param::setAsString(const QString& value)
{
    value_ = rtl::Variant(value);
    bound_ = true;
}

void Param::setAsDateTime(rtl::DateTime value)
{
    value_ = rtl::Variant(value);
    bound_ = true;
}

void Param::setAsBoolean(bool value)
{
    value_ = rtl::Variant(value);
    bound_ = true;
}

void Param::setValue(const rtl::Variant& value)
{
    // Byte arrays are the one kind of array accepted. The exception leaves before bound_ is
    // touched, so a rejected value keeps the earlier value and state.
    if (value.isNull())
        value_ = rtl::Variant::null();
    else if (value.isArray() && value.valueType() != (rtl::varArray | rtl::varByte))
        throw rtl::Exception(QStringLiteral("Parameter '%1': an array cannot be bound").arg(name_));
    else
        value_ = rtl::Variant::fromQVariant(value.toQVariant()); // drops references
    bound_ = true;
}

void Param::setNull()
{
    value_ = rtl::Variant::null();
    bound_ = true;
}

void Param::clear()
{
    value_ = rtl::Variant();
    bound_ = false;
}

} // namespace db
