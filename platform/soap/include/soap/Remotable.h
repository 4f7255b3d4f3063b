#pragma once
// Remotable data objects: the base class every data contract derives from, the
// decimal and date-time holders, and the static description of a class's
// members that the serializer walks (our stand-in for run-time type info).

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace soap {

namespace xmlns {
inline constexpr const char* soapEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* soapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char* xsd = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* xsi = "http://www.w3.org/2001/XMLSchema-instance";
} // namespace xmlns

class TRemotable;
struct RemotableClass;
struct EnumInfo;

// Member and parameter flags as the registries take them.
enum MemberFlag : unsigned {
    IS_OPTN = 1, // optional: written only when its stored-predicate says so
    IS_NLBL = 4, // nillable: travels with xsi:nil when it has no value
};

// How a member or parameter is held in C++ and written as XML.
enum class Kind {
    Text,         // QString, xs:string
    Int,          // qint32, xs:int
    Long,         // qint64, xs:long
    Boolean,      // bool, xs:boolean
    Double,       // double, xs:double
    Decimal,      // owned TXSDecimal, xs:decimal
    DateTime,     // owned TXSDateTime, xs:dateTime
    Enum,         // enumeration, written by value name
    Object,       // owned data object
    Variant,      // QVariant, xs:anyType
    ObjectArray,  // array of owned data objects
    TextArray,    // QStringList
    IntArray,     // QList<qint32>
    EnumArray,    // QList<qint32> of ordinals
    VariantArray, // QVariantList
    Bytes,        // QByteArray, base64 text
};

bool isArrayKind(Kind k);
const char* kindName(Kind k);

// XML type of a member, parameter or array item.
struct TypeRef
{
    Kind kind;
    const char* ns;            // namespace URI of the XML type
    const char* name;          // XML type name (ArrayOfX for arrays)
    const RemotableClass* cls; // Object, ObjectArray: the (item) class
    const EnumInfo* enumInfo;  // Enum, EnumArray: the enumeration
    const char* itemName;      // arrays: XML name of the item type
    const char* itemNs;        // arrays: namespace URI of the item type
};

// A value read from a member or passed as an argument; objects stay owned elsewhere.
using ObjectList = std::vector<const TRemotable*>;
class TXSDecimal;
class TXSDateTime;
using Value = std::variant<std::monostate, QString, qint32, qint64, bool, double, const TXSDecimal*,
                           const TXSDateTime*, const TRemotable*, QVariant, ObjectList, QStringList,
                           QList<qint32>, QVariantList, QByteArray>;
// A value handed to a member by the response reader; objects pass their ownership.
using OwnedValue =
    std::variant<std::monostate, QString, qint32, qint64, bool, double, std::unique_ptr<TXSDecimal>,
                 std::unique_ptr<TXSDateTime>, std::unique_ptr<TRemotable>, QVariant,
                 std::vector<std::unique_ptr<TRemotable>>, QStringList, QList<qint32>, QVariantList,
                 QByteArray>;

struct MemberInfo
{
    const char* name;
    TypeRef type;
    unsigned flags;                         // IS_OPTN | IS_NLBL
    bool (*isSpecified)(const TRemotable&); // null for required members
    Value (*get)(const TRemotable&);
    void (*set)(TRemotable&, OwnedValue&&);
};

// Static description of a data class ("class reference" for the registries).
struct RemotableClass
{
    const char* cppName;
    const RemotableClass* parent; // element class: its type class
    TRemotable* (*create)();
    const MemberInfo* members; // own members, in schema order
    int memberCount;
};

// All members of a class, those of its ancestors first.
std::vector<const MemberInfo*> allMembers(const RemotableClass& cls);
const MemberInfo* findMember(const RemotableClass& cls, const QString& name);

struct EnumInfo
{
    const char* cppName;
    const char* const* values; // wire names, UTF-8, in declared order
    int valueCount;
    QString valueName(int ordinal) const;     // empty when out of range
    int ordinalOf(const QString& name) const; // -1 when unknown
};

// Base class of every data object.
class TRemotable
{
  public:
    TRemotable();
    virtual ~TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;
    virtual const RemotableClass& remotableClass() const = 0;

    // Diagnostics: objects alive now, and a hook called as each one goes.
    static long liveInstances();
    using DestroyObserver = void (*)(const TRemotable*);
    static void setDestroyObserver(DestroyObserver observer);
};

// Holder of an xs:decimal, kept as its exact text.
class TXSDecimal
{
  public:
    TXSDecimal() = default;
    explicit TXSDecimal(const QString& text); // throws soap::Error
    static std::unique_ptr<TXSDecimal> fromString(const QString& text);
    static std::unique_ptr<TXSDecimal> fromDouble(double value);
    static bool isValidText(const QString& text);
    QString decimalString() const { return text_; }
    void setDecimalString(const QString& text); // throws soap::Error
    double asDouble() const { return text_.toDouble(); }

  private:
    QString text_ = QStringLiteral("0");
};

// Holder of an xs:dateTime.
class TXSDateTime
{
  public:
    TXSDateTime() = default;
    explicit TXSDateTime(const QDateTime& value) : value_(value) {}
    static std::unique_ptr<TXSDateTime> fromXSText(const QString& text); // null when invalid
    QDateTime asDateTime() const { return value_; }
    void setAsDateTime(const QDateTime& value) { value_ = value; }
    // Invalid values are written as the .NET default, 0001-01-01T00:00:00.
    QString nativeToXS() const;

  private:
    QDateTime value_;
};

} // namespace soap
