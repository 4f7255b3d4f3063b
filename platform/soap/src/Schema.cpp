/*
 * Generates the XML Schema documents that describe the SOAP messages of one contract: an envelope
 * schema and one schema per namespace. A Builder first gathers declarations by namespace, from the
 * type registry and then from the contract's operations. The sorted namespace list is then fixed,
 * and each namespace is written through an Emitter. That one list decides file names, prefixes and
 * imports, so every writer has to be given the same list.
 */
#include "soap/Schema.h"

#include "soap/Envelope.h"
#include "soap/InvokableRegistry.h"
#include "soap/TypeRegistry.h"

#include <QMap>
#include <QSet>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace soap {

namespace {

const QString kXs = QString::fromLatin1(xmlns::xsd);

// A qualified name kept as namespace and local part; Emitter::ref turns it into prefixed text once
// the prefixes are known.
struct QName
{
    QString ns, name;
};

// Serves for local elements inside a sequence and for global ones. The defaults describe an
// element that may be absent and occurs at most once.
struct ElementDecl
{
    QString name;
    QName type;
    bool nillable = false;
    bool optional = true;
    bool unbounded = false;
    QString refNs; // non-empty: a reference to a global element of that namespace
};

struct ComplexDecl
{
    QString name;
    QList<ElementDecl> sequence;
    // Written by complexBody only; the named types that go through complexType are built with it
    // false.
    bool anyAttribute = false;
};

struct SimpleDecl
{
    QString name;
    QString base;       // xs type name
    QStringList values; // enumeration facets
};

struct NamespaceDecls
{
    QList<ComplexDecl> complexTypes; // named
    QList<SimpleDecl> simpleTypes;
    QList<ComplexDecl> anonymousElements; // global elements with an inline type
    QMap<QString, ElementDecl> globals;   // global elements with a named type
    // Complex and simple types share this set because XML Schema keeps both in one symbol space,
    // so a name may be used once across the two.
    QSet<QString> typeNames;
    // Becomes elementFormDefault. It stays true except for the namespace of a contract that is not
    // document style.
    bool qualified = true;
};

class Builder
{
  public:
    // Keyed by namespace URI and filled on first use through operator[]. The sorted keys later
    // become the order list.
    QMap<QString, NamespaceDecls> decls;

    QName simple(const char* name) const { return {kXs, QString::fromLatin1(name)}; }

    // Plain kinds map to built-in xs types. Enumerations and classes take the XML name of their
    // registration and throw without one, since a reference to an undeclared type would make the
    // schema invalid.
    QName qnameOf(const TypeRef& t) const
    {
        switch (t.kind) {
        case Kind::Text:
            return simple("string");
        case Kind::Int:
            return simple("int");
        case Kind::Long:
            return simple("long");
        case Kind::Boolean:
            return simple("boolean");
        case Kind::Double:
            return simple("double");
        case Kind::Decimal:
            return simple("decimal");
        case Kind::DateTime:
            return simple("dateTime");
        case Kind::Variant:
            return simple("anyType");
        case Kind::Enum: {
            const XSInfoRegistration* r = RemClassRegistry().findEnum(*t.enumInfo);
            if (!r)
                throw Error(std::string("enumeration ") + t.enumInfo->cppName + " is not registered");
            return {r->ns, r->xmlName};
        }
        case Kind::Object: {
            const XSClassRegistration* r = RemClassRegistry().findClass(*t.cls);
            if (!r)
                throw Error(std::string("class ") + t.cls->cppName + " is not registered");
            return {r->ns, r->xmlName};
        }
        // Arrays and byte streams carry their own namespace and name in the TypeRef, so no
        // registration is looked up.
        default:
            return {QString::fromUtf8(t.ns), QString::fromUtf8(t.name)};
        }
    }

    // Registers a global element once. The same name may arrive from a type and from several
    // parameters; that is accepted as long as type and nillability agree. For example, a class
    // adds its element as nillable, so a parameter of the same namespace and name without IS_NLBL
    // throws.
    void addGlobal(const QString& ns, const ElementDecl& e)
    {
        NamespaceDecls& d = decls[ns];
        auto it = d.globals.find(e.name);
        if (it != d.globals.end()) {
            if (it->type.ns != e.type.ns || it->type.name != e.type.name || it->nillable != e.nillable)
                throw Error(
                    ("two declarations of element {" + ns + "}" + e.name + " disagree").toStdString());
            return;
        }
        d.globals.insert(e.name, e);
    }

    // Takes in every registered type, whether or not the contract uses it. Classes go first, so if
    // a class and an info entry share an XML name in one namespace, the class supplies the type.
    void addTypes()
    {
        const RemotableTypeRegistry& reg = RemClassRegistry();
        for (const XSClassRegistration& r : reg.classRegistrations())
            addClass(r);
        for (const XSInfoRegistration& r : reg.infoRegistrations())
            addInfo(r);
    }

    // A data class: a complex type of its members in schema order, once per
    // XML name however many units register it.
    void addClass(const XSClassRegistration& r)
    {
        NamespaceDecls& d = decls[r.ns];
        // The first registration of a name wins; later ones are skipped without comparing their
        // members.
        if (d.typeNames.contains(r.xmlName))
            return;
        d.typeNames.insert(r.xmlName);
        ComplexDecl c{r.xmlName, {}, false};
        // The type is written flat: allMembers puts inherited members first, and no xs:extension
        // refers to the parent's type.
        for (const MemberInfo* m : allMembers(*r.cls)) {
            ElementDecl e;
            e.name = QString::fromUtf8(m->name);
            e.type = qnameOf(m->type);
            e.nillable = m->flags & IS_NLBL;
            e.optional = m->flags & IS_OPTN;
            c.sequence.append(e);
        }
        d.complexTypes.append(c);
        // The braces fill name, type, nillable, optional, unbounded and refNs in that order. The
        // optional value has no effect on a global element, as namespaceSchema clears it before
        // writing.
        addGlobal(r.ns, {r.xmlName, {r.ns, r.xmlName}, true, true, false, {}});
    }

    // An enumeration (a restricted string), a byte stream (base64Binary) or an
    // array (a complex type of unbounded items).
    void addInfo(const XSInfoRegistration& r)
    {
        NamespaceDecls& d = decls[r.ns];
        if (d.typeNames.contains(r.xmlName))
            return;
        d.typeNames.insert(r.xmlName);
        const TypeRef& t = r.type->type;
        if (t.kind == Kind::Enum) {
            // The enumeration facets follow ordinal order, and valueName supplies the same text
            // that ordinalOf matches.
            SimpleDecl s{r.xmlName, QStringLiteral("string"), {}};
            for (int i = 0; i < t.enumInfo->valueCount; ++i)
                s.values << t.enumInfo->valueName(i);
            d.simpleTypes.append(s);
            addGlobal(r.ns, {r.xmlName, {r.ns, r.xmlName}, false, true, false, {}});
        } else if (t.kind == Kind::Bytes) {
            // With no values the restriction is written empty, which makes the type a plain alias
            // of xs:base64Binary.
            d.simpleTypes.append({r.xmlName, QStringLiteral("base64Binary"), {}});
            addGlobal(r.ns, {r.xmlName, {r.ns, r.xmlName}, false, true, false, {}});
        } else {
            d.complexTypes.append({r.xmlName, {arrayItem(t)}, false});
            addGlobal(r.ns, {r.xmlName, {r.ns, r.xmlName}, true, true, false, {}});
        }
    }

    // The item element of an array type.
    ElementDecl arrayItem(const TypeRef& t) const
    {
        ElementDecl item;
        item.name = QString::fromUtf8(t.itemName);
        // Together with the default optional = true this gives minOccurs 0 and maxOccurs
        // unbounded, so an empty array is valid.
        item.unbounded = true;
        // A scalar TypeRef stands for one item so that qnameOf can resolve it. Only the kind and
        // the matching pointer are set, as qnameOf reads nothing else for these kinds.
        TypeRef it{};
        switch (t.kind) {
        case Kind::ObjectArray:
            it.kind = Kind::Object;
            it.cls = t.cls;
            item.nillable = true;
            break;
        // Enumeration and integer items are not nillable, unlike objects, text and variants.
        case Kind::EnumArray:
            it.kind = Kind::Enum;
            it.enumInfo = t.enumInfo;
            break;
        case Kind::TextArray:
            it.kind = Kind::Text;
            item.nillable = true;
            break;
        case Kind::IntArray:
            it.kind = Kind::Int;
            break;
        default:
            it.kind = Kind::Variant;
            item.nillable = true;
            break;
        }
        item.type = qnameOf(it);
        return item;
    }

    // Describes one parameter or result as a child of the operation wrapper. A parameter of
    // another namespace can't be declared locally, so it becomes a global element there and the
    // wrapper refers to it. With a wrapper in A and a parameter "Token" in B, {B}Token is added to
    // the globals and the wrapper gets ref="qN:Token", where qN is B's prefix.
    ElementDecl paramElement(const QString& wrapperNs, const ParamBinding& p)
    {
        ElementDecl e;
        e.name = p.name;
        e.type = p.type.kind == Kind::Bytes || isArrayKind(p.type.kind)
                     ? QName{QString::fromUtf8(p.type.ns), QString::fromUtf8(p.type.name)}
                     : qnameOf(p.type);
        e.nillable = p.flags & IS_NLBL;
        // Every parameter may be left out of a message, whatever its flags say.
        e.optional = true;
        if (!p.ns.isEmpty() && p.ns != wrapperNs) {
            addGlobal(p.ns, {p.name, e.type, e.nillable, true, false, {}});
            e.refNs = p.ns;
        }
        return e;
    }

    // Adds a request and a response wrapper for each method. Document style makes local elements
    // qualified; otherwise they are unqualified and the wrappers also admit attributes of other
    // namespaces.
    void addContract(const InterfaceEntry& c)
    {
        NamespaceDecls& d = decls[c.ns];
        const bool document = c.invokeOptions & ioDocument;
        d.qualified = document;
        for (const MethodInfo& m : c.methods) {
            const OperationBinding b = InvRegistry().binding(c.name, m.name);
            ComplexDecl req{b.operation, {}, !document};
            for (const ParamBinding& p : b.params)
                req.sequence.append(paramElement(c.ns, p));
            // The response wrapper holds a single element, the result.
            ComplexDecl resp{b.responseName, {paramElement(c.ns, b.result)}, !document};
            decls[c.ns].anonymousElements.append(req);
            decls[c.ns].anonymousElements.append(resp);
        }
    }
};

QString fileNameFor(const QStringList& order, const QString& ns)
{
    // Counts from 1, in step with the prefixes in namespaceSchema: the second namespace of order
    // is schema2.xsd and q2.
    return QStringLiteral("schema%1.xsd").arg(order.indexOf(ns) + 1);
}

// Any attribute of another namespace, checked if known.
void writeAnyAttribute(QXmlStreamWriter& w)
{
    w.writeStartElement(kXs, QStringLiteral("anyAttribute"));
    w.writeAttribute(QStringLiteral("namespace"), QStringLiteral("##other"));
    w.writeAttribute(QStringLiteral("processContents"), QStringLiteral("lax"));
    w.writeEndElement();
}

// Writes the parts of one schema document into the byte array it is given, which has to outlive
// it. The prefixes map must be filled before any element is written, because ref takes prefixes
// from it.
class Emitter
{
  public:
    Emitter(QByteArray* out, const QString& targetNs) : w(out), tns(targetNs) { w.setAutoFormatting(true); }
    QXmlStreamWriter w;
    QString tns;
    QMap<QString, QString> prefixes;

    // The result goes into attribute values, where QXmlStreamWriter does not resolve namespaces,
    // so the prefix is put in by hand.
    QString ref(const QName& q)
    {
        if (q.ns == kXs)
            return QStringLiteral("xs:") + q.name;
        return prefixes.value(q.ns) + u':' + q.name;
    }
    void element(const ElementDecl& e)
    {
        w.writeStartElement(kXs, QStringLiteral("element"));
        if (e.optional)
            w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        if (e.unbounded)
            w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        // XML Schema allows no name, type or nillable beside ref; those stay on the global element
        // that addGlobal recorded.
        if (!e.refNs.isEmpty()) {
            w.writeAttribute(QStringLiteral("ref"), ref({e.refNs, e.name}));
        } else {
            w.writeAttribute(QStringLiteral("name"), e.name);
            w.writeAttribute(QStringLiteral("type"), ref(e.type));
            if (e.nillable)
                w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        }
        w.writeEndElement();
    }
    // The unnamed form, for a type nested in a global element. The attribute wildcard has to
    // follow the sequence, as XML Schema fixes that order.
    void complexBody(const ComplexDecl& c)
    {
        w.writeStartElement(kXs, QStringLiteral("complexType"));
        w.writeStartElement(kXs, QStringLiteral("sequence"));
        for (const ElementDecl& e : c.sequence)
            element(e);
        w.writeEndElement();
        if (c.anyAttribute)
            writeAnyAttribute(w);
        w.writeEndElement();
    }
    void complexType(const ComplexDecl& c)
    {
        w.writeStartElement(kXs, QStringLiteral("complexType"));
        w.writeAttribute(QStringLiteral("name"), c.name);
        w.writeStartElement(kXs, QStringLiteral("sequence"));
        for (const ElementDecl& el : c.sequence)
            element(el);
        w.writeEndElement();
        w.writeEndElement();
    }
    void simpleType(const SimpleDecl& s)
    {
        w.writeStartElement(kXs, QStringLiteral("simpleType"));
        w.writeAttribute(QStringLiteral("name"), s.name);
        w.writeStartElement(kXs, QStringLiteral("restriction"));
        // The base is plain text to the writer, so it relies on the root element declaring xs.
        w.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:") + s.base);
        for (const QString& v : s.values) {
            w.writeStartElement(kXs, QStringLiteral("enumeration"));
            w.writeAttribute(QStringLiteral("value"), v);
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    }
};

// xs:import of each namespace of order but ns.
void writeImports(QXmlStreamWriter& w, const QStringList& order, const QString& ns = {})
{
    for (const QString& other : order) {
        // A schema may not import its own target namespace.
        if (other == ns)
            continue;
        w.writeStartElement(kXs, QStringLiteral("import"));
        w.writeAttribute(QStringLiteral("namespace"), other);
        w.writeAttribute(QStringLiteral("schemaLocation"), fileNameFor(order, other));
        w.writeEndElement();
    }
}

// An anonymous complex type of any elements (checked as process says) and
// any attributes of other namespaces.
void writeAnyContent(QXmlStreamWriter& w, const char* process)
{
    w.writeStartElement(kXs, QStringLiteral("complexType"));
    w.writeStartElement(kXs, QStringLiteral("sequence"));
    w.writeStartElement(kXs, QStringLiteral("any"));
    w.writeAttribute(QStringLiteral("namespace"), QStringLiteral("##any"));
    w.writeAttribute(QStringLiteral("processContents"), QLatin1String(process));
    w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    w.writeEndElement();
    w.writeEndElement();
    writeAnyAttribute(w);
    w.writeEndElement();
}

// The envelope schema: Header (lax) and Body (strict) of a SOAP 1.1 envelope.
// It imports every namespace so the validator loads them.
SchemaDocument envelopeSchema(const QStringList& order)
{
    const QString env = QString::fromLatin1(xmlns::soapEnvelope);
    SchemaDocument d{env, QStringLiteral("envelope.xsd"), {}};
    QXmlStreamWriter w(&d.text);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    // A namespace written before any start element is declared on the next one, here the schema
    // root.
    w.writeNamespace(kXs, QStringLiteral("xs"));
    w.writeStartElement(kXs, QStringLiteral("schema"));
    w.writeAttribute(QStringLiteral("targetNamespace"), env);
    w.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
    writeImports(w, order);
    w.writeStartElement(kXs, QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Envelope"));
    w.writeStartElement(kXs, QStringLiteral("complexType"));
    w.writeStartElement(kXs, QStringLiteral("sequence"));
    w.writeStartElement(kXs, QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Header"));
    // Header may be missing; Body has no minOccurs and so must occur exactly once.
    w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    writeAnyContent(w, "lax");
    w.writeEndElement();
    w.writeStartElement(kXs, QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Body"));
    // Strict needs a global declaration for each child of Body. The operation wrappers provide it,
    // so an element that no imported schema declares fails validation.
    writeAnyContent(w, "strict");
    w.writeEndElement();
    w.writeEndElement(); // sequence
    w.writeEndElement(); // complexType
    w.writeEndElement(); // element
    // This attribute is global, outside the Envelope element. Wrappers with the ##other wildcard
    // admit it, and lax processing then checks its value as xs:anyURI.
    w.writeStartElement(kXs, QStringLiteral("attribute"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("encodingStyle"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("xs:anyURI"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return d;
}

// The schema of one namespace: its types, global elements and operation
// wrappers, importing the others of order.
SchemaDocument namespaceSchema(const QStringList& order, const QString& ns, const NamespaceDecls& d)
{
    SchemaDocument doc{ns, fileNameFor(order, ns), {}};
    Emitter e(&doc.text, ns);
    QXmlStreamWriter& w = e.w;
    w.writeStartDocument();
    w.writeNamespace(kXs, QStringLiteral("xs"));
    int i = 0;
    // The target namespace gets a prefix too, because its own types are also referred to by
    // prefixed name. All declarations land on the schema root that follows.
    for (const QString& other : order) {
        e.prefixes.insert(other, QStringLiteral("q%1").arg(++i));
        w.writeNamespace(other, e.prefixes.value(other));
    }
    w.writeStartElement(kXs, QStringLiteral("schema"));
    w.writeAttribute(QStringLiteral("targetNamespace"), ns);
    w.writeAttribute(QStringLiteral("elementFormDefault"),
                     d.qualified ? QStringLiteral("qualified") : QStringLiteral("unqualified"));
    writeImports(w, order, ns);
    for (const ComplexDecl& c : d.complexTypes)
        e.complexType(c);
    for (const SimpleDecl& s : d.simpleTypes)
        e.simpleType(s);
    for (const ElementDecl& g : d.globals) {
        ElementDecl top = g;
        // minOccurs is not allowed on a global element, and element() writes it whenever optional
        // is set.
        top.optional = false;
        e.element(top);
    }
    // Each wrapper becomes a global element with its type inline, so it can stand directly in
    // Body.
    for (const ComplexDecl& c : d.anonymousElements) {
        w.writeStartElement(kXs, QStringLiteral("element"));
        w.writeAttribute(QStringLiteral("name"), c.name);
        e.complexBody(c);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return doc;
}

} // namespace

// Returns the envelope schema first and then one schema per namespace in sorted order. An unknown
// contract name throws.
QList<SchemaDocument> contractSchemas(const QString& contract)
{
    const InterfaceEntry* c = InvRegistry().findInterface(contract);
    if (!c)
        throw Error("unknown contract " + contract.toStdString());
    Builder b;
    b.addTypes();
    b.addContract(*c);

    // Read only after both passes, since a parameter of a foreign namespace can add a key. Sorted
    // keys give the same file numbers for the same set of namespaces.
    const QStringList order = b.decls.keys();
    QList<SchemaDocument> docs{envelopeSchema(order)};
    for (const QString& ns : order)
        docs.append(namespaceSchema(order, ns, b.decls[ns]));
    return docs;
}

} // namespace soap
