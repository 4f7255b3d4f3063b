/*
 * Turns a SOAP response envelope into the typed result value of an operation. readResponse steps
 * through Envelope, Body and the response element, then hands the result element to Reader::value,
 * which picks a parser by type kind and goes through object for classes and arrays of classes.
 * They share one forward-only stream position: a method that takes over a start element must leave
 * the stream at that element's end tag, or the nextChild loop of its caller loses its level.
 * Problems leave as exceptions through fail and a SOAP fault leaves as a Fault, so a failed read
 * returns no value.
 */
#include "Failure.h"
#include "soap/Envelope.h"
#include "soap/TypeRegistry.h"

#include <QXmlStreamReader>

namespace soap {

namespace {

using detail::fail;
using detail::kEnv;
using detail::kXsi;

class Reader
{
  public:
    explicit Reader(const QByteArray& xml) : r_(xml) {}
    QXmlStreamReader r_;

    // Moves to the next child start element of the current one; false at its end.
    bool nextChild()
    {
        // Text, comments and the prolog between elements are passed over. The end tag met here is
        // the parent's own, because each child was read or skipped to its end before this call.
        while (!r_.atEnd()) {
            const auto tok = r_.readNext();
            if (tok == QXmlStreamReader::StartElement)
                return true;
            if (tok == QXmlStreamReader::EndElement)
                return false;
        }
        // atEnd is also true after a parse error, so a broken or truncated document must be told
        // apart from a finished one here.
        check();
        return false;
    }
    void check()
    {
        if (r_.hasError())
            fail(QStringLiteral("unreadable response at line %1: %2")
                     .arg(r_.lineNumber())
                     .arg(r_.errorString()));
    }
    // Looks only at the attributes, so the stream stays on the start tag and the caller must still
    // skip or read the element.
    bool isNil() const
    {
        const QString v = r_.attributes().value(kXsi, QStringLiteral("nil")).toString();
        return v == QLatin1String("true") || v == QLatin1String("1");
    }
    QString elementText(const QString& where)
    {
        // Leaves the stream at the element's end tag. A child element inside the text is an error
        // in this mode, and the message then carries the path in where.
        QString t = r_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r_.hasError())
            fail(where + QStringLiteral(": ") + r_.errorString());
        return t;
    }

    // The whole trimmed text must be a number in the range of T: " 42 " gives 42, while an empty
    // text, "4x" or, for qint32, "3000000000" fails.
    template <typename T> T number(const QString& text, const QString& where, const char* what)
    {
        bool ok = false;
        T v{};
        if constexpr (std::is_same_v<T, qint32>)
            v = text.trimmed().toInt(&ok);
        else if constexpr (std::is_same_v<T, qint64>)
            v = text.trimmed().toLongLong(&ok);
        else
            v = text.trimmed().toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("%1: \"%2\" is not %3").arg(where, text, QLatin1String(what)));
        return v;
    }
    bool boolean(const QString& text, const QString& where)
    {
        // The comparison is case sensitive, so "True" fails like any other text.
        const QString t = text.trimmed();
        if (t == QLatin1String("true") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("0"))
            return false;
        fail(QStringLiteral("%1: \"%2\" is not a boolean").arg(where, text));
    }
    qint32 enumValue(const EnumInfo* e, const QString& text, const QString& where)
    {
        // A missing EnumInfo ends in the same failure as an unknown name, with "?" for the type in
        // the message.
        const int o = e ? e->ordinalOf(text.trimmed()) : -1;
        if (o < 0)
            fail(QStringLiteral("%1: \"%2\" is not a value of %3")
                     .arg(where, text, QLatin1String(e ? e->cppName : "?")));
        return o;
    }

    // Creates an instance and sets a member for each child element whose local name matches;
    // namespaces are not compared here. Members without an element keep what create() gave them,
    // and the elements may come in any order.
    std::unique_ptr<TRemotable> object(const RemotableClass& cls, const QString& where)
    {
        std::unique_ptr<TRemotable> obj(cls.create());
        const auto members = allMembers(cls);
        while (nextChild()) {
            const QString name = r_.name().toString();
            const MemberInfo* m = nullptr;
            for (const MemberInfo* x : members)
                if (name == QLatin1String(x->name))
                    m = x;
            if (!m) { // a member this side does not know
                r_.skipCurrentElement();
                continue;
            }
            // A nil member also stays as created. It must not reach value(), where its empty text
            // would fail as a number, for example.
            if (isNil()) {
                r_.skipCurrentElement();
                continue;
            }
            // The path grows by one level per member, so a bad number deep down is reported under
            // a name like Operation.Result.Member.
            OwnedValue v = value(m->type, where + u'.' + name);
            m->set(*obj, std::move(v));
        }
        check();
        return obj;
    }

    // Reads the current element (not nil) as a value of type t.
    OwnedValue value(const TypeRef& t, const QString& where)
    {
        switch (t.kind) {
        case Kind::Text:
            return elementText(where);
        case Kind::Int:
            return number<qint32>(elementText(where), where, "an integer");
        case Kind::Long:
            return number<qint64>(elementText(where), where, "a long integer");
        case Kind::Double:
            return number<double>(elementText(where), where, "a number");
        case Kind::Boolean:
            return boolean(elementText(where), where);
        case Kind::Decimal: {
            const QString s = elementText(where);
            auto d = TXSDecimal::fromString(s);
            if (!d)
                fail(QStringLiteral("%1: \"%2\" is not a decimal number").arg(where, s));
            return d;
        }
        case Kind::DateTime: {
            const QString s = elementText(where);
            auto d = TXSDateTime::fromXSText(s);
            if (!d)
                fail(QStringLiteral("%1: \"%2\" is not a date and time").arg(where, s));
            return d;
        }
        case Kind::Enum:
            return enumValue(t.enumInfo, elementText(where), where);
        case Kind::Variant:
            // xsi:type is not consulted, so a variant holds a string whatever type the sender
            // declared.
            return QVariant(elementText(where));
        case Kind::Bytes:
            // fromBase64 skips characters outside its alphabet by default, so line breaks in the
            // text do not matter.
            return QByteArray::fromBase64(elementText(where).toLatin1());
        case Kind::Object:
            return object(*t.cls, where);
        case Kind::ObjectArray: {
            std::vector<std::unique_ptr<TRemotable>> items;
            // Any child element counts as an item; its name is not compared with a registered item
            // name.
            while (nextChild()) {
                if (isNil()) {
                    r_.skipCurrentElement();
                    // A nil item becomes a null pointer, which keeps the later items at their
                    // positions.
                    items.emplace_back();
                    continue;
                }
                items.push_back(object(*t.cls, where));
            }
            check();
            return items;
        }
        case Kind::TextArray: {
            QStringList items;
            while (nextChild())
                items << elementText(where);
            check();
            return items;
        }
        case Kind::IntArray:
        case Kind::EnumArray: {
            QList<qint32> items;
            while (nextChild()) {
                const QString s = elementText(where);
                items << (t.kind == Kind::IntArray ? number<qint32>(s, where, "an integer")
                                                   : enumValue(t.enumInfo, s, where));
            }
            check();
            return items;
        }
        case Kind::VariantArray: {
            QVariantList items;
            while (nextChild())
                items << QVariant(elementText(where));
            check();
            return items;
        }
        }
        // Reached only for a kind the switch does not list.
        return std::monostate{};
    }

    [[noreturn]] void fault()
    {
        QString code, text, detail;
        // The parts are matched by local name in any order, and one that is missing stays empty.
        // Markup inside detail is flattened to its text. A parse error on the way surfaces as a
        // plain Error from nextChild, not as a Fault.
        while (nextChild()) {
            const QString n = r_.name().toString();
            if (n == QLatin1String("faultcode"))
                code = elementText(n);
            else if (n == QLatin1String("faultstring"))
                text = elementText(n);
            else if (n == QLatin1String("detail"))
                detail = r_.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                r_.skipCurrentElement();
        }
        throw Fault(code, text, detail);
    }
};

} // namespace

OwnedValue readResponse(const OperationBinding& op, const QByteArray& envelope)
{
    Reader rd(envelope);
    QXmlStreamReader& r = rd.r_;
    // On a fresh stream nextChild lands on the root element.
    if (!rd.nextChild() || r.namespaceUri() != kEnv || r.name() != QLatin1String("Envelope"))
        fail(QStringLiteral("response of %1 is not a SOAP envelope").arg(op.operation));
    bool inBody = false;
    // A Header or other element before Body is skipped with all its content.
    while (rd.nextChild()) {
        if (r.namespaceUri() == kEnv && r.name() == QLatin1String("Body")) {
            inBody = true;
            break;
        }
        r.skipCurrentElement();
    }
    if (!inBody)
        fail(QStringLiteral("response of %1 has no SOAP body").arg(op.operation));
    if (!rd.nextChild())
        fail(QStringLiteral("response of %1 has an empty body").arg(op.operation));
    // Must come before the name check below, which would report a fault as an unexpected element
    // and lose its text.
    if (r.namespaceUri() == kEnv && r.name() == QLatin1String("Fault"))
        rd.fault();
    // An rpc response is matched by local name alone; document style also needs the contract
    // namespace. For an operation Buscar the binding expects BuscarResponse.
    if (r.name() != op.responseName || (op.document && r.namespaceUri() != op.ns))
        fail(
            QStringLiteral("response of %1: expected element {%2}%3, found {%4}%5")
                .arg(op.operation, op.ns, op.responseName, r.namespaceUri().toString(), r.name().toString()));
    const ParamBinding& res = op.result;
    // The first matching child is the result, and nothing after it is parsed. An empty res.ns, the
    // rpc default, accepts the result in any namespace.
    while (rd.nextChild()) {
        const bool nameMatches = r.name() == res.name;
        const bool nsMatches = res.ns.isEmpty() || r.namespaceUri() == res.ns;
        if (!nameMatches || !nsMatches) {
            r.skipCurrentElement();
            continue;
        }
        // A nil result is a valid answer without a value, unlike a missing element, which fails
        // below.
        if (rd.isNil())
            return std::monostate{};
        return rd.value(res.type, op.operation + u'.' + res.name);
    }
    rd.check();
    fail(QStringLiteral("response of %1 has no element {%2}%3").arg(op.operation, res.ns, res.name));
}

OwnedValue readResponse(const QString& contract, const QString& operation, const QByteArray& envelope)
{
    return readResponse(InvRegistry().binding(contract, operation), envelope);
}

} // namespace soap
