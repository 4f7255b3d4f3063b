/*
 * Builds the request envelope of an operation from typed argument values. writeRequest opens
 * Envelope, Body and the operation element and passes each argument to Writer::value, which writes
 * simple kinds through text and goes on to object, variant or an item loop for the rest; object
 * calls value again for its members. The style held in rpc_ decides on type attributes and on how
 * absent values are treated. All of them write to one stream, so a method must close the elements
 * it opened before it returns. sampleValue supplies placeholder arguments for such a request.
 */
#include "Failure.h"
#include "soap/Envelope.h"
#include "soap/TypeRegistry.h"

#include <QXmlStreamWriter>

namespace soap {

// The message joins code and text, as in "SOAP fault Server: no access"; detail is left out of it
// and is found only in its own field.
Fault::Fault(const QString& code, const QString& text, const QString& det)
    : Error(("SOAP fault " + code + ": " + text).toStdString()), faultCode(code), faultString(text),
      detail(det)
{
}

namespace {

using detail::fail;
using detail::kEnv;
using detail::kXsd;
using detail::kXsi;

class Writer
{
  public:
    // Writes straight into out, which must outlive the writer.
    explicit Writer(QByteArray* out) : w_(out) {}
    QXmlStreamWriter w_;
    // Set by writeRequest before the first value is written; a change midway would mix both styles
    // in one envelope.
    bool rpc_ = false;

    void start(const QString& ns, const QString& name)
    {
        // An empty namespace means an unqualified element, which is what rpc parameters have by
        // default.
        if (ns.isEmpty())
            w_.writeStartElement(name);
        else
            w_.writeStartElement(ns, name);
    }
    void nil(const QString& ns, const QString& name)
    {
        start(ns, name);
        // The element stays in place with xsi:nil, so the receiver can tell a null from an empty
        // text.
        w_.writeAttribute(kXsi, QStringLiteral("nil"), QStringLiteral("true"));
        w_.writeEndElement();
    }
    // XML 1.0 cannot carry most control characters, not even escaped.
    static void checkCharacters(const QString& value, const QString& name)
    {
        for (QChar c : value) {
            const ushort u = c.unicode();
            // Tab, line feed and carriage return are the control characters XML 1.0 allows. The
            // loop sees UTF-16 units, so a character above U+FFFF passes as its two surrogates. A
            // unit of value 1 is reported as U+0001.
            if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
                fail(QStringLiteral("%1: the text holds character U+%2, which XML cannot carry")
                         .arg(name)
                         .arg(u, 4, 16, QLatin1Char('0')));
        }
    }
    void text(const QString& ns, const QString& name, const QString& value, const char* xsdType)
    {
        checkCharacters(value, name);
        start(ns, name);
        // The xsd: prefix is plain text inside the attribute value, so the stream writer cannot
        // declare it by itself; it resolves because writeRequest declares xsd for the whole
        // envelope.
        if (rpc_)
            w_.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("xsd:") + QLatin1String(xsdType));
        w_.writeCharacters(value);
        w_.writeEndElement();
    }

    // An ordinal for which valueName gives nothing, or a missing EnumInfo, fails here instead of
    // going out as an empty element.
    QString enumName(const EnumInfo* e, qint32 ordinal, const QString& where)
    {
        const QString n = e ? e->valueName(ordinal) : QString();
        if (n.isEmpty())
            fail(QStringLiteral("%1: %2 is not a value of enumeration %3")
                     .arg(where)
                     .arg(ordinal)
                     .arg(e ? QLatin1String(e->cppName) : QLatin1String("?")));
        return n;
    }

    void object(const QString& ns, const QString& name, const TRemotable& obj)
    {
        // The registration supplies the namespace of the member elements and the name used in
        // error paths; the name and namespace of the object's own element come from the caller.
        const XSClassRegistration* reg = RemClassRegistry().findClass(obj.remotableClass());
        if (!reg)
            fail(QStringLiteral("class %1 is not registered as a remotable type")
                     .arg(QLatin1String(obj.remotableClass().cppName)));
        start(ns, name);
        for (const MemberInfo* m : allMembers(obj.remotableClass())) {
            // An optional member is left out when isSpecified says it is unset. Without that
            // function it is written like the others, since there is no way to tell.
            if ((m->flags & IS_OPTN) && m->isSpecified && !m->isSpecified(obj))
                continue;
            // Only array members have item names. An empty one lets value() fall back to the name
            // in the type.
            const QString item =
                isArrayKind(m->type.kind)
                    ? RemClassRegistry().arrayItemName(obj.remotableClass(), QLatin1String(m->name))
                    : QString();
            value(reg->ns, QString::fromUtf8(m->name), m->type, m->flags, item, m->get(obj),
                  reg->xmlName + u'.' + QLatin1String(m->name));
        }
        w_.writeEndElement();
    }

    // The alternative must match exactly, with no conversion: a qint32 given for a Long parameter
    // fails. The reference points into v and is valid only as long as v is.
    template <typename T> const T& as(const Value& v, const QString& where, const TypeRef& t)
    {
        if (const T* p = std::get_if<T>(&v))
            return *p;
        fail(QStringLiteral("%1: a %2 value is needed").arg(where, QLatin1String(kindName(t.kind))));
    }

    // A null variant goes out as nil whatever the member's flags say. The type attribute is
    // written in both styles, because only the value itself knows what it holds.
    void variant(const QString& ns, const QString& name, const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return nil(ns, name);
        start(ns, name);
        QString type = QStringLiteral("xsd:string");
        // Types without a case below go out in this string form, as xsd:string.
        QString text = v.toString();
        checkCharacters(text, name);
        switch (v.typeId()) {
        case QMetaType::Int:
            type = QStringLiteral("xsd:int");
            break;
        case QMetaType::LongLong:
            type = QStringLiteral("xsd:long");
            break;
        case QMetaType::Bool:
            type = QStringLiteral("xsd:boolean");
            text = v.toBool() ? "true" : "false";
            break;
        case QMetaType::Double:
            type = QStringLiteral("xsd:double");
            // Seventeen significant digits are enough to read the same double back; 0.1 is written
            // as 0.10000000000000001.
            text = QString::number(v.toDouble(), 'g', 17);
            break;
        default:
            break;
        }
        w_.writeAttribute(kXsi, QStringLiteral("type"), type);
        w_.writeCharacters(text);
        w_.writeEndElement();
    }

    void value(const QString& ns, const QString& name, const TypeRef& t, unsigned flags, QString itemName,
               const Value& v, const QString& where)
    {
        const bool nillable = flags & IS_NLBL;
        // An absent value becomes nil in rpc style or when flagged nillable; in document style
        // without the flag the request is refused.
        if (std::holds_alternative<std::monostate>(v)) {
            if (nillable || rpc_)
                return nil(ns, name);
            fail(where + QStringLiteral(": a value is needed (not nillable)"));
        }
        // An item name passed in by the caller wins over the one in the type.
        if (itemName.isEmpty() && t.itemName)
            itemName = QString::fromUtf8(t.itemName);
        // Items are qualified with the namespace of the array type, which may differ from ns, the
        // namespace of the array element itself.
        const QString itemNs = QString::fromUtf8(t.ns);
        switch (t.kind) {
        case Kind::Text:
            return text(ns, name, as<QString>(v, where, t), "string");
        case Kind::Int:
            return text(ns, name, QString::number(as<qint32>(v, where, t)), "int");
        case Kind::Long:
            return text(ns, name, QString::number(as<qint64>(v, where, t)), "long");
        case Kind::Boolean:
            return text(ns, name, as<bool>(v, where, t) ? QStringLiteral("true") : QStringLiteral("false"),
                        "boolean");
        case Kind::Double:
            return text(ns, name, QString::number(as<double>(v, where, t), 'g', 17), "double");
        case Kind::Decimal: {
            const TXSDecimal* d = as<const TXSDecimal*>(v, where, t);
            // A null pointer is a second form of absence beside monostate: nil when nillable,
            // otherwise a zero is written, in rpc style too.
            if (!d && nillable)
                return nil(ns, name);
            return text(ns, name, d ? d->decimalString() : QStringLiteral("0"), "decimal");
        }
        case Kind::DateTime: {
            const TXSDateTime* d = as<const TXSDateTime*>(v, where, t);
            if (!d && nillable)
                return nil(ns, name);
            // Without the nillable flag a null date is written as whatever a default TXSDateTime
            // formats to.
            return text(ns, name, d ? d->nativeToXS() : TXSDateTime().nativeToXS(), "dateTime");
        }
        case Kind::Enum:
            return text(ns, name, enumName(t.enumInfo, as<qint32>(v, where, t), where), "string");
        case Kind::Object: {
            const TRemotable* o = as<const TRemotable*>(v, where, t);
            // Objects have no default to fall back on, so null becomes nil even without the
            // nillable flag.
            if (!o)
                return nil(ns, name);
            return object(ns, name, *o);
        }
        case Kind::Variant:
            return variant(ns, name, as<QVariant>(v, where, t));
        case Kind::Bytes:
            return text(ns, name, QString::fromLatin1(as<QByteArray>(v, where, t).toBase64()),
                        "base64Binary");
        case Kind::ObjectArray: {
            const ObjectList& items = as<ObjectList>(v, where, t);
            start(ns, name);
            // A null entry is written as a nil item so that the others keep their positions. An
            // empty list leaves an array element without items, which is not the same as nil.
            for (const TRemotable* o : items) {
                if (o)
                    object(itemNs, itemName, *o);
                else
                    nil(itemNs, itemName);
            }
            return w_.writeEndElement();
        }
        case Kind::TextArray: {
            start(ns, name);
            for (const QString& s : as<QStringList>(v, where, t))
                text(itemNs, itemName, s, "string");
            return w_.writeEndElement();
        }
        case Kind::IntArray: {
            start(ns, name);
            for (qint32 i : as<QList<qint32>>(v, where, t))
                text(itemNs, itemName, QString::number(i), "int");
            return w_.writeEndElement();
        }
        case Kind::EnumArray: {
            start(ns, name);
            for (qint32 i : as<QList<qint32>>(v, where, t))
                text(itemNs, itemName, enumName(t.enumInfo, i, where), "string");
            return w_.writeEndElement();
        }
        case Kind::VariantArray: {
            start(ns, name);
            for (const QVariant& x : as<QVariantList>(v, where, t))
                variant(itemNs, itemName, x);
            return w_.writeEndElement();
        }
        }
    }
};

} // namespace

Request writeRequest(const OperationBinding& op, const QList<Value>& args)
{
    // Arguments are matched to parameters by position alone, so an absent one must be passed as
    // std::monostate, not left out.
    if (args.size() != op.params.size())
        fail(QStringLiteral("%1.%2 takes %3 argument(s), %4 given")
                 .arg(op.contract, op.operation)
                 .arg(op.params.size())
                 .arg(args.size()));
    Request r;
    r.soapAction = op.soapAction;
    Writer wr(&r.envelope);
    wr.rpc_ = !op.document;
    QXmlStreamWriter& w = wr.w_;
    w.setAutoFormatting(false);
    w.writeStartDocument();
    // Declared before Envelope is opened, so the prefixes land on the root and hold for the whole
    // document.
    w.writeNamespace(kEnv, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kEnv, QStringLiteral("Body"));
    if (op.document) {
        w.writeStartElement(op.ns, op.operation);
    } else {
        // Declaring NS1 first makes the stream writer use that prefix for the operation element.
        // In document style it makes up a prefix itself if it needs one.
        w.writeNamespace(op.ns, QStringLiteral("NS1"));
        w.writeStartElement(op.ns, op.operation);
        w.writeAttribute(kEnv, QStringLiteral("encodingStyle"), QString::fromLatin1(xmlns::soapEncoding));
    }
    for (int i = 0; i < op.params.size(); ++i) {
        const ParamBinding& p = op.params[i];
        // Error messages name the parameter as Operation.parameter, with the wire names of both.
        wr.value(p.ns, p.name, p.type, p.flags, p.arrayItemName, args[i], op.operation + u'.' + p.name);
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return r;
}

Request writeRequest(const QString& contract, const QString& operation, const QList<Value>& args)
{
    return writeRequest(InvRegistry().binding(contract, operation), args);
}

// Gives a simple value of the wanted kind. A Value holds bare pointers to objects, decimals and
// dates, so their owners go into the three vectors, which the caller must keep until the request
// is written. A growing vector moves the owners but not what they point to, so earlier pointers
// stay valid.
Value sampleValue(const TypeRef& t, std::vector<std::unique_ptr<TRemotable>>& keep,
                  std::vector<std::unique_ptr<TXSDecimal>>& decimals,
                  std::vector<std::unique_ptr<TXSDateTime>>& dates)
{
    switch (t.kind) {
    case Kind::Text:
        return QString(QLatin1String(""));
    case Kind::Int:
        return qint32(0);
    case Kind::Long:
        return qint64(0);
    case Kind::Boolean:
        return false;
    case Kind::Double:
        return 0.0;
    case Kind::Decimal:
        decimals.push_back(std::make_unique<TXSDecimal>());
        return decimals.back().get();
    case Kind::DateTime:
        // A fixed date keeps the sample the same from run to run.
        dates.push_back(std::make_unique<TXSDateTime>(QDateTime(QDate(2000, 1, 1), QTime(0, 0))));
        return dates.back().get();
    case Kind::Enum:
        // The writer turns ordinal 0 into a name and fails if the enumeration has none for it.
        return qint32(0);
    case Kind::Object:
        // Members stay as create() leaves them; no samples are made for them.
        keep.emplace_back(t.cls->create());
        return static_cast<const TRemotable*>(keep.back().get());
    case Kind::Variant:
        return QVariant();
    case Kind::ObjectArray:
        // Arrays are given without items, so a sample request shows only the array element.
        return ObjectList{};
    case Kind::TextArray:
        return QStringList{};
    case Kind::IntArray:
    case Kind::EnumArray:
        return QList<qint32>{};
    case Kind::VariantArray:
        return QVariantList{};
    case Kind::Bytes:
        return QByteArray();
    }
    return std::monostate{};
}

} // namespace soap
