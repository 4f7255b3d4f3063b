#pragma once
// A value whose type is known at run time, with the classic type codes that the
// module's code inspects (VarType). Conversions follow the process's regional
// settings; a conversion that cannot be made raises ConvertError.

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace rtl {

enum VarType : std::uint16_t {
    varEmpty = 0x0000,
    varNull = 0x0001,
    varSmallint = 0x0002,
    varInteger = 0x0003,
    varSingle = 0x0004,
    varDouble = 0x0005,
    varCurrency = 0x0006,
    varDate = 0x0007,
    varOleStr = 0x0008,
    varBoolean = 0x000B,
    varVariant = 0x000C,
    varByte = 0x0011,
    varInt64 = 0x0014,
    varString = 0x0100,  // 8-bit text
    varUString = 0x0102, // Unicode text
    varTypeMask = 0x0FFF,
    varArray = 0x2000,
    varByRef = 0x4000,
};

class Variant
{
  public:
    Variant() = default;           // empty (unassigned)
    Variant(int value);            // varInteger
    Variant(qint64 value);         // varInt64
    Variant(long value);           // varInt64 (std::int64_t, qsizetype)
    Variant(double value);         // varDouble
    Variant(bool value);           // varBoolean
    Variant(const QString& value); // varUString
    Variant(const char* utf8);     // varUString
    Variant(DateTime value);       // varDate

    static Variant null();
    static Variant smallint(qint16 value);
    static Variant byte(quint8 value);
    static Variant single(float value);
    static Variant currency(double value);             // kept to 4 decimals, as the classic currency
    static Variant ansiString(const QString& value);   // varString (8-bit text)
    static Variant oleStr(const QString& value);       // varOleStr
    static Variant byteArray(const QByteArray& bytes); // varArray | varByte
    static Variant array(std::vector<Variant> items);  // varArray | varVariant
    // A reference to a variant the caller keeps alive; reads go through to it.
    static Variant byRef(const Variant* target);

    // Null QVariant -> null; integers -> varInteger (varInt64 when too big for
    // 32 bits); floating point -> varDouble; text -> varUString; QDateTime/QDate ->
    // varDate; bool -> varBoolean; QByteArray -> byte array. Anything else raises.
    static Variant fromQVariant(const QVariant& value);
    // The inverse, as the engine seam expects it (currency and single as double,
    // dates as QDateTime, byte arrays as QByteArray, empty and null as null).
    QVariant toQVariant() const;

    std::uint16_t type() const { return type_; }
    // The type code with varByRef resolved away.
    std::uint16_t valueType() const;
    bool isEmpty() const;
    bool isNull() const;     // null or empty, as the classic VarIsNull-or-empty test
    bool isNullOnly() const; // only varNull
    bool isNumeric() const;  // smallint .. currency, byte, int64 (not boolean)
    bool isText() const;     // varString, varUString, varOleStr
    bool isArray() const { return (type_ & varArray) != 0; }

    // Conversions. Null and empty convert to 0, "", day 0 and false, except
    // where noted; impossible conversions raise ConvertError naming the value.
    double toDouble() const;
    double toDouble(const FormatSettings& fs) const;
    int toInt() const; // rounds to nearest, ties to even; raises on overflow
    qint64 toInt64() const;
    bool toBool() const; // text "True"/"False" (any case) or a number
    DateTime toDateTime() const;
    DateTime toDateTime(const FormatSettings& fs) const;
    // The process's standard conversion to text: numbers in their shortest form
    // with the decimal separator, dates in the short date format plus the time
    // when not midnight, booleans "True"/"False", null and empty "".
    QString toString() const;
    QString toString(const FormatSettings& fs) const;
    QByteArray toByteArray() const;
    const std::vector<Variant>& items() const; // of an array; raises otherwise

    // Same type class and equal value (numbers compare as numbers).
    bool operator==(const Variant& other) const;

  private:
    const Variant& deref() const;

    std::uint16_t type_ = varEmpty;
    union {
        qint64 i;
        double d;
        bool b;
    } num_{0};
    QString text_;
    QByteArray bytes_;
    std::shared_ptr<const std::vector<Variant>> items_;
    const Variant* ref_ = nullptr;
};

} // namespace rtl
