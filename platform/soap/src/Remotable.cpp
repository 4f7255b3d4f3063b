/*
 * Looks up members and enumeration values in static type descriptions, counts live remotable
 * objects, and converts decimal and date-time values to and from XML text. Member lookups walk a
 * class and its ancestors through the parent links. The factories that take text return null on
 * text they can't read, while setting a decimal directly throws. The instance counter and the
 * destroy observer are atomic and shared by the whole process.
 */
#include "soap/Remotable.h"

#include "soap/Error.h"

#include <QRegularExpression>

#include <atomic>
#include <cmath>
#include <stdexcept>

namespace soap {

namespace {
std::atomic<long> g_live{0};
std::atomic<TRemotable::DestroyObserver> g_observer{nullptr};
} // namespace

bool isArrayKind(Kind k)
{
    switch (k) {
    case Kind::ObjectArray:
    case Kind::TextArray:
    case Kind::IntArray:
    case Kind::EnumArray:
    case Kind::VariantArray:
        return true;
    default:
        return false;
    }
}

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::Text:
        return "text";
    case Kind::Int:
        return "integer";
    case Kind::Long:
        return "long integer";
    case Kind::Boolean:
        return "boolean";
    case Kind::Double:
        return "double";
    case Kind::Decimal:
        return "decimal";
    case Kind::DateTime:
        return "date-time";
    case Kind::Enum:
        return "enumeration";
    case Kind::Object:
        return "data object";
    case Kind::Variant:
        return "variant";
    case Kind::ObjectArray:
        return "array of data objects";
    case Kind::TextArray:
        return "array of text";
    case Kind::IntArray:
        return "array of integers";
    case Kind::EnumArray:
        return "array of enumeration values";
    case Kind::VariantArray:
        return "array of variants";
    case Kind::Bytes:
        return "byte stream";
    }
    return "?";
}

std::vector<const MemberInfo*> allMembers(const RemotableClass& cls)
{
    std::vector<const RemotableClass*> chain;
    // Each ancestor goes in front, so for C derived from B derived from A the chain is A, B, C and
    // inherited members come first.
    for (const RemotableClass* c = &cls; c; c = c->parent)
        chain.insert(chain.begin(), c);
    std::vector<const MemberInfo*> out;
    for (const RemotableClass* c : chain)
        for (int i = 0; i < c->memberCount; ++i)
            out.push_back(&c->members[i]);
    return out;
}

const MemberInfo* findMember(const RemotableClass& cls, const QString& name)
{
    // If a name occurs twice in the chain, the ancestor's member is returned, because allMembers
    // lists it first.
    for (const MemberInfo* m : allMembers(cls))
        if (name == QLatin1String(m->name))
            return m;
    return nullptr;
}

QString EnumInfo::valueName(int ordinal) const
{
    // The -1 that ordinalOf gives for an unknown name ends here as a null string.
    if (ordinal < 0 || ordinal >= valueCount)
        return {};
    return QString::fromUtf8(values[ordinal]);
}

int EnumInfo::ordinalOf(const QString& name) const
{
    for (int i = 0; i < valueCount; ++i)
        if (name == QString::fromUtf8(values[i]))
            return i;
    return -1;
}

TRemotable::TRemotable()
{
    ++g_live;
}

TRemotable::~TRemotable()
{
    --g_live;
    // The count has already dropped when the observer runs. The derived parts of the object are
    // gone by then, so the observer can use the pointer as an identity but not as the full object.
    // Loading once keeps the tested and the called pointer the same.
    if (DestroyObserver obs = g_observer.load())
        obs(this);
}

long TRemotable::liveInstances()
{
    return g_live.load();
}

void TRemotable::setDestroyObserver(DestroyObserver observer)
{
    g_observer.store(observer);
}

bool TXSDecimal::isValidText(const QString& text)
{
    // Accepts "5", "+5.", "-0.5" and ".5"; refuses an empty text, a lone "." and exponents such as
    // "1e3".
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return re.match(text).hasMatch();
}

TXSDecimal::TXSDecimal(const QString& text)
{
    setDecimalString(text);
}

void TXSDecimal::setDecimalString(const QString& text)
{
    const QString t = text.trimmed();
    if (!isValidText(t))
        throw Error("not a decimal number: \"" + text.toStdString() + "\"");
    text_ = t;
}

std::unique_ptr<TXSDecimal> TXSDecimal::fromString(const QString& text)
{
    // Tested first so that bad text gives null instead of the constructor's exception.
    if (!isValidText(text.trimmed()))
        return nullptr;
    return std::make_unique<TXSDecimal>(text);
}

std::unique_ptr<TXSDecimal> TXSDecimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw Error("decimal value is not finite");
    QString t = QString::number(value, 'f', 10);
    // "2.5000000000" becomes "2.5", and "100.0000000000" becomes "100." and then "100": the point
    // stops the loop before it reaches the zeros of the whole part.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // A tiny negative such as -0.00000000001 rounds to "-0.0000000000" and is trimmed to "-0".
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return std::make_unique<TXSDecimal>(t);
}

std::unique_ptr<TXSDateTime> TXSDateTime::fromXSText(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid())
        return nullptr;
    return std::make_unique<TXSDateTime>(dt);
}

QString TXSDateTime::nativeToXS() const
{
    if (!value_.isValid())
        return QStringLiteral("0001-01-01T00:00:00");
    // Milliseconds are written only when not zero: "12:30:05.250", but plain "12:30:05".
    const bool ms = value_.time().msec() != 0;
    return value_.toString(ms ? Qt::ISODateWithMs : Qt::ISODate);
}

} // namespace soap
