/*
 * Holds one value of varying type and converts it on demand. type_ is the tag that decides which
 * of num_, text_, bytes_ or items_ is meaningful, so the two must be set together. Most factories
 * reuse a constructor to store the value and then overwrite the tag. Readers first call deref(),
 * so a reference behaves like its target, then pick a branch by tag; a type without a conversion
 * ends in a ConvertError. Text is parsed when it is read, under the format settings where a
 * conversion takes them.
 */
#include "rtl/Variant.h"

#include "rtl/DateFormat.h"
#include "rtl/Exception.h"
#include "rtl/NumberFormat.h"

#include <cmath>
#include <limits>

namespace rtl {

namespace {

QString typeName(std::uint16_t type)
{
    // Tested before the scalar types, so an array is named just "Array" in messages, whatever its
    // items are.
    if (type & varArray)
        return QStringLiteral("Array");
    switch (type & varTypeMask) {
    case varEmpty:
        return QStringLiteral("Empty");
    case varNull:
        return QStringLiteral("Null");
    case varSmallint:
        return QStringLiteral("Smallint");
    case varInteger:
        return QStringLiteral("Integer");
    case varSingle:
        return QStringLiteral("Single");
    case varDouble:
        return QStringLiteral("Double");
    case varCurrency:
        return QStringLiteral("Currency");
    case varDate:
        return QStringLiteral("Date");
    case varOleStr:
        return QStringLiteral("OleStr");
    case varBoolean:
        return QStringLiteral("Boolean");
    case varByte:
        return QStringLiteral("Byte");
    case varInt64:
        return QStringLiteral("Int64");
    case varString:
        return QStringLiteral("String");
    case varUString:
        return QStringLiteral("UnicodeString");
    default:
        return QStringLiteral("type %1").arg(type);
    }
}

// Being noreturn, it lets the converters end on this call without a return value.
[[noreturn]] void cannotConvert(std::uint16_t from, const char* to)
{
    throw ConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                           .arg(typeName(from), QLatin1String(to)));
}

// These are the types whose value sits in num_.i; the converters read that member directly after
// this test.
bool isIntegerType(std::uint16_t t)
{
    return t == varSmallint || t == varInteger || t == varByte || t == varInt64;
}

// These types keep their value in num_.d. A date does as well but is left out, so isNumeric() is
// false for it and each converter has to decide about dates itself.
bool isFloatType(std::uint16_t t)
{
    return t == varSingle || t == varDouble || t == varCurrency;
}

// Ties to even, as the classic conversion of a real to an integer.
qint64 roundToInt64(double value, std::uint16_t from)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);
    // The bounds are -2^63, which still fits, and 2^63, which does not. The largest qint64 has no
    // exact double, hence the test against 2^63 with >=. NaN and infinities are refused here too,
    // before the cast would be undefined.
    if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        throw ConvertError(QStringLiteral("Overflow while converting variant of type (%1) into type (Int64)")
                               .arg(typeName(from)));
    return static_cast<qint64>(r);
}

} // namespace

Variant::Variant(int value) : type_(varInteger)
{
    num_.i = value;
}
Variant::Variant(qint64 value) : type_(varInt64)
{
    num_.i = value;
}
Variant::Variant(long value) : type_(varInt64)
{
    num_.i = value;
}
Variant::Variant(double value) : type_(varDouble)
{
    num_.d = value;
}
Variant::Variant(bool value) : type_(varBoolean)
{
    num_.b = value;
}
Variant::Variant(const QString& value) : type_(varUString), text_(value) {}
Variant::Variant(const char* utf8) : type_(varUString), text_(QString::fromUtf8(utf8)) {}
Variant::Variant(DateTime value) : type_(varDate)
{
    num_.d = value.value();
}

Variant Variant::null()
{
    Variant v;
    v.type_ = varNull;
    return v;
}

// Going through the int constructor fills num_.i; only the tag differs from an Integer.
Variant Variant::smallint(qint16 value)
{
    Variant v(static_cast<int>(value));
    v.type_ = varSmallint;
    return v;
}

Variant Variant::byte(quint8 value)
{
    Variant v(static_cast<int>(value));
    v.type_ = varByte;
    return v;
}

// The float is widened to double for storage; toString() uses the tag to cut the extra digits off
// again.
Variant Variant::single(float value)
{
    Variant v(static_cast<double>(value));
    v.type_ = varSingle;
    return v;
}

// Rounds to four decimals, halves away from zero: 1.23456 becomes 12345.6, then 12346, then
// 1.2346. The result is still a double, not a scaled integer.
Variant Variant::currency(double value)
{
    Variant v(std::round(value * 10000.0) / 10000.0);
    v.type_ = varCurrency;
    return v;
}

Variant Variant::ansiString(const QString& value)
{
    Variant v(value);
    v.type_ = varString;
    return v;
}

Variant Variant::oleStr(const QString& value)
{
    Variant v(value);
    v.type_ = varOleStr;
    return v;
}

Variant Variant::byteArray(const QByteArray& bytes)
{
    Variant v;
    v.type_ = varArray | varByte;
    v.bytes_ = bytes;
    return v;
}

// The vector is moved into shared, const storage, so the items cannot be changed through the
// variant afterwards.
Variant Variant::array(std::vector<Variant> items)
{
    Variant v;
    v.type_ = varArray | varVariant;
    v.items_ = std::make_shared<const std::vector<Variant>>(std::move(items));
    return v;
}

// Stores a bare pointer without ownership, so the target must outlive the reference. Taking
// target->deref() makes a reference to a reference point straight at the final value, which is
// what allows deref() to follow a single step.
Variant Variant::byRef(const Variant* target)
{
    if (!target)
        throw Exception(QStringLiteral("Variant reference to nothing"));
    Variant v;
    v.ref_ = &target->deref();
    v.type_ = varByRef | v.ref_->type_;
    return v;
}

const Variant& Variant::deref() const
{
    return ref_ ? *ref_ : *this;
}

// Reports the target's present type for a reference, without the varByRef flag that its own type_
// carries.
std::uint16_t Variant::valueType() const
{
    return deref().type_;
}

bool Variant::isEmpty() const
{
    return valueType() == varEmpty;
}
bool Variant::isNull() const
{
    // Empty counts as null here; isNullOnly() is the test that tells the two apart.
    return valueType() == varNull || valueType() == varEmpty;
}
bool Variant::isNullOnly() const
{
    return valueType() == varNull;
}

bool Variant::isNumeric() const
{
    const auto t = valueType();
    return isIntegerType(t) || isFloatType(t);
}

bool Variant::isText() const
{
    const auto t = valueType();
    return t == varString || t == varUString || t == varOleStr;
}

Variant Variant::fromQVariant(const QVariant& value)
{
    // An invalid QVariant becomes Null, not Empty, so an Empty variant sent through toQVariant()
    // and back returns as Null.
    if (!value.isValid() || value.isNull())
        return null();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return Variant(value.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::ULong: {
        const qint64 v = value.toLongLong();
        // Picks the smaller type when the value fits: 5 becomes an Integer, 5000000000 stays an
        // Int64. Since toQVariant() widens integers to qlonglong, this also brings ordinary ones
        // back as Integer.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return Variant(static_cast<int>(v));
        return Variant(v);
    }
    case QMetaType::ULongLong: {
        const quint64 v = value.toULongLong();
        // Values above the qint64 range would turn negative in a cast, so they are kept as a
        // double, at the cost of exact digits.
        if (v > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            return Variant(static_cast<double>(v));
        // Goes round once more as a signed value to get the same narrowing to int.
        return fromQVariant(QVariant(static_cast<qint64>(v)));
    }
    case QMetaType::Double:
        return Variant(value.toDouble());
    case QMetaType::Float:
        return single(value.toFloat());
    case QMetaType::Bool:
        return Variant(value.toBool());
    case QMetaType::QString:
        return Variant(value.toString());
    case QMetaType::QChar:
        return Variant(QString(value.toChar()));
    case QMetaType::QDateTime:
        return Variant(DateTime::fromQDateTime(value.toDateTime()));
    case QMetaType::QDate:
        return Variant(DateTime::fromDate(value.toDate()));
    case QMetaType::QByteArray:
        return byteArray(value.toByteArray());
    default:
        throw ConvertError(QStringLiteral("Cannot hold a value of type %1 in a variant")
                               .arg(QLatin1String(value.typeName())));
    }
}

// Widths are not preserved: integer types all leave as qlonglong, and Single and Currency leave as
// double. An array of variants has no counterpart and throws.
QVariant Variant::toQVariant() const
{
    const Variant& v = deref();
    const auto t = v.type_;
    if (isIntegerType(t))
        return QVariant(static_cast<qlonglong>(v.num_.i));
    if (isFloatType(t))
        return QVariant(v.num_.d);
    switch (t) {
    case varEmpty:
    case varNull:
        return QVariant();
    case varBoolean:
        return QVariant(v.num_.b);
    case varDate:
        return QVariant(DateTime(v.num_.d).toQDateTime());
    case varString:
    case varUString:
    case varOleStr:
        return QVariant(v.text_);
    case varArray | varByte:
        return QVariant(v.bytes_);
    default:
        cannotConvert(t, "QVariant");
    }
}

// The current settings matter only for text, as the other types never look at them.
double Variant::toDouble() const
{
    return toDouble(FormatSettings::current());
}

double Variant::toDouble(const FormatSettings& fs) const
{
    const Variant& v = deref();
    const auto t = v.type_;
    if (isIntegerType(t))
        return static_cast<double>(v.num_.i);
    // A date yields its underlying day number.
    if (isFloatType(t) || t == varDate)
        return v.num_.d;
    switch (t) {
    case varEmpty:
    case varNull:
        return 0.0;
    case varBoolean:
        return v.num_.b ? -1.0 : 0.0; // the classic True is -1
    case varString:
    case varUString:
    case varOleStr: {
        double result = 0;
        if (!TryStrToFloat(v.text_, result, fs))
            throw ConvertError(
                QStringLiteral("Could not convert variant of type (%1) into type (Double): '%2'")
                    .arg(typeName(t), v.text_));
        return result;
    }
    default:
        cannotConvert(t, "Double");
    }
}

qint64 Variant::toInt64() const
{
    const Variant& v = deref();
    const auto t = v.type_;
    if (isIntegerType(t))
        return v.num_.i;
    if (t == varBoolean)
        return v.num_.b ? -1 : 0;
    if (v.isText()) {
        qint64 result = 0;
        try {
            result = StrToInt64(v.text_);
        } catch (const ConvertError&) {
            result = roundToInt64(v.toDouble(), t);
        }
        return result;
    }
    return roundToInt64(v.toDouble(), t);
}

// Converts through toInt64() and then checks the range, so 3000000000 throws instead of wrapping.
int Variant::toInt() const
{
    const qint64 value = toInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw ConvertError(
            QStringLiteral("Overflow while converting variant of type (%1) into type (Integer)")
                .arg(typeName(valueType())));
    return static_cast<int>(value);
}

bool Variant::toBool() const
{
    const Variant& v = deref();
    const auto t = v.type_;
    if (t == varBoolean)
        return v.num_.b;
    if (isIntegerType(t))
        return v.num_.i != 0;
    if (isFloatType(t))
        return v.num_.d != 0.0;
    if (t == varEmpty || t == varNull)
        return false;
    // Accepts the words True and False in any case with blanks around them, then a number, where
    // any value but zero is true. Other text throws.
    if (v.isText()) {
        const QString s = v.text_.trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        double number = 0;
        if (TryStrToFloat(s, number))
            return number != 0.0;
        throw ConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Boolean): '%2'")
                               .arg(typeName(t), v.text_));
    }
    // Dates and arrays end here; a date is not judged by its number.
    cannotConvert(t, "Boolean");
}

DateTime Variant::toDateTime() const
{
    return toDateTime(FormatSettings::current());
}

// Numbers are taken as the date's own number, and null gives a default DateTime. Booleans and
// arrays throw.
DateTime Variant::toDateTime(const FormatSettings& fs) const
{
    const Variant& v = deref();
    const auto t = v.type_;
    if (t == varDate || isFloatType(t))
        return DateTime(v.num_.d);
    if (isIntegerType(t))
        return DateTime(static_cast<double>(v.num_.i));
    if (t == varEmpty || t == varNull)
        return DateTime();
    if (v.isText()) {
        DateTime result;
        if (!TryStrToDateTime(v.text_, result, fs))
            throw ConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Date): '%2'")
                                   .arg(typeName(t), v.text_));
        return result;
    }
    cannotConvert(t, "Date");
}

QString Variant::toString() const
{
    return toString(FormatSettings::current());
}

QString Variant::toString(const FormatSettings& fs) const
{
    const Variant& v = deref();
    const auto t = v.type_;
    if (isIntegerType(t))
        return QString::number(v.num_.i);
    // 0.1 held as a float widens to about 0.100000001490116. Printing seven digits gives "0.1",
    // and parsing that back gives the double nearest 0.1 for FloatToStr, which then applies the
    // settings.
    if (t == varSingle) // the digits a single-precision value really has
        return FloatToStr(QString::number(static_cast<float>(v.num_.d), 'g', 7).toDouble(), fs);
    if (isFloatType(t))
        return FloatToStr(v.num_.d, fs);
    switch (t) {
    case varEmpty:
    case varNull:
        return QString();
    case varBoolean:
        return v.num_.b ? QStringLiteral("True") : QStringLiteral("False");
    case varDate:
        return DateTimeToStr(DateTime(v.num_.d), fs);
    case varString:
    case varUString:
    case varOleStr:
        return v.text_;
    // Each byte becomes one character. This is not the reverse of toByteArray(), which encodes
    // text as UTF-8: byte E9 turns into one character here, and that character into two bytes
    // there.
    case varArray | varByte:
        return QString::fromLatin1(v.bytes_);
    default:
        cannotConvert(t, "String");
    }
}

QByteArray Variant::toByteArray() const
{
    const Variant& v = deref();
    if (v.type_ == (varArray | varByte))
        return v.bytes_;
    if (v.isNull())
        return QByteArray();
    if (v.isText())
        return v.text_.toUtf8();
    cannotConvert(v.type_, "Array of Byte");
}

// Returns a reference into the shared vector, so it must not be used after the last variant
// holding that vector is gone.
const std::vector<Variant>& Variant::items() const
{
    const Variant& v = deref();
    if (v.type_ != (varArray | varVariant) || !v.items_)
        cannotConvert(v.type_, "Array of Variant");
    return *v.items_;
}

bool Variant::operator==(const Variant& other) const
{
    const Variant& a = deref();
    const Variant& b = other.deref();
    if (a.isNumeric() && b.isNumeric()) {
        // Two integers are compared exactly; only a mixed pair goes through double, so Smallint 5
        // equals Double 5.0.
        if (isIntegerType(a.type_) && isIntegerType(b.type_))
            return a.num_.i == b.num_.i;
        return a.toDouble() == b.toDouble();
    }
    // The three text types are equal when their characters are, case included.
    if (a.isText() && b.isText())
        return a.text_ == b.text_;
    // From here on the tags must match: Empty differs from Null, a date from its number, and the
    // text "5" from the integer 5.
    if (a.type_ != b.type_)
        return false;
    switch (a.type_) {
    case varEmpty:
    case varNull:
        return true;
    case varBoolean:
        return a.num_.b == b.num_.b;
    case varDate:
        return a.num_.d == b.num_.d;
    case varArray | varByte:
        return a.bytes_ == b.bytes_;
    case varArray | varVariant:
        // Compares the vectors item by item through this same operator, so the numeric and text
        // rules above apply inside arrays as well.
        return *a.items_ == *b.items_;
    default:
        return false;
    }
}

} // namespace rtl
