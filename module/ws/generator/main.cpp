// Generates the data classes, enumerations, arrays, contract descriptions and
// start-up registrations of the web-service bindings from the catalogue files.
//   ws_generator <catalogue dir> <output dir>

#include "Catalogue.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace gen;

namespace {

const QSet<QString> kKeywords = {
    "alignas", "alignof",   "and",    "asm",      "auto",      "bool",     "break",    "case",
    "catch",   "char",      "class",  "const",    "constexpr", "continue", "default",  "delete",
    "do",      "double",    "else",   "enum",     "explicit",  "export",   "extern",   "false",
    "float",   "for",       "friend", "goto",     "if",        "inline",   "int",      "long",
    "mutable", "namespace", "new",    "noexcept", "not",       "nullptr",  "operator", "or",
    "private", "protected", "public", "register", "return",    "short",    "signed",   "sizeof",
    "static",  "struct",    "switch", "template", "this",      "throw",    "true",     "try",
    "typedef", "typename",  "union",  "unsigned", "using",     "virtual",  "void",     "volatile",
    "while",   "xor",       "info",   "NULL",     "TRUE",      "FALSE",    "EOF"};

// A C++ identifier for a wire name: accents folded, anything else replaced.
QString ident(const QString& name)
{
    QString out;
    for (QChar c : name.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_'))
            out += c;
        else if (c.unicode() >= 128 && c.category() == QChar::Mark_NonSpacing)
            continue;
        else
            out += u'_';
    }
    if (out.isEmpty() || out[0].isDigit())
        out.prepend(u'_');
    if (kKeywords.contains(out))
        out += u'_';
    return out;
}

QString nsId(const QString& shortForm)
{
    return QString(shortForm).replace(u'.', u'_');
}
QString quote(const QString& s)
{
    QString o = s;
    o.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + o + u'"';
}

class Generator
{
  public:
    Generator(const Catalogue& c, const QString& out) : cat_(c), out_(out) {}

    void run()
    {
        checkNames();
        writeForward();
        for (const Namespace& ns : cat_.namespaces) {
            if (!hasContent(ns.shortForm))
                continue;
            writeNamespaceHeader(ns);
            writeNamespaceSource(ns);
        }
        writeAllTypes();
        writeContracts();
        writeRegistration();
        writeFile("generated.stamp", "done\n");
    }

  private:
    const Catalogue& cat_;
    QString out_;

    bool hasContent(const QString& ns) const
    {
        for (const auto& t : cat_.types)
            if (t.ns == ns)
                return true;
        for (const auto& e : cat_.enums)
            if (e.ns == ns)
                return true;
        for (const auto& a : cat_.arrays)
            if (a.ns == ns)
                return true;
        return false;
    }

    void checkNames()
    {
        QSet<QString> seen;
        for (const auto& t : cat_.types) {
            for (const QString& n : {t.name, t.name + "2"}) {
                const QString k = t.ns + u'|' + ident(n);
                if (seen.contains(k))
                    throw std::runtime_error("C++ class name clash: " + k.toStdString());
                seen.insert(k);
            }
            QSet<QString> members;
            for (const auto& m : t.members) {
                if (ident(m.name) == ident(t.name))
                    throw std::runtime_error("member named like its type: " + t.name.toStdString());
                if (members.contains(ident(m.name)))
                    throw std::runtime_error("member names clash in " + t.name.toStdString());
                members.insert(ident(m.name));
            }
        }
        for (const auto& e : cat_.enums) {
            const QString k = e.ns + u'|' + ident(e.name);
            if (seen.contains(k))
                throw std::runtime_error("C++ name clash: " + k.toStdString());
            seen.insert(k);
            QSet<QString> vals;
            for (const auto& v : e.values) {
                if (vals.contains(ident(v)))
                    throw std::runtime_error("enum values clash in " + e.name.toStdString());
                vals.insert(ident(v));
            }
        }
    }

    void writeFile(const QString& rel, const QString& text)
    {
        const QString path = out_ + u'/' + rel;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        const QByteArray data = text.toUtf8();
        if (f.open(QIODevice::ReadOnly) && f.readAll() == data)
            return; // unchanged: keep the time stamp
        f.close();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + path.toStdString());
        f.write(data);
    }

    // ---- names of what a type reference becomes in C++ ----
    QString typeClass(const QString& ns, const QString& name) const
    {
        return "::ws::" + nsId(ns) + "::" + ident(name) + "2";
    }
    QString elementClass(const QString& ns, const QString& name) const
    {
        return "::ws::" + nsId(ns) + "::" + ident(name);
    }
    QString enumType(const TypeName& t) const { return "::ws::" + nsId(t.ns) + "::" + ident(t.name); }
    QString enumInfo(const TypeName& t) const { return "::ws::" + nsId(t.ns) + "::info::" + ident(t.name); }
    QString xsInfo(const QString& ns, const QString& name) const
    {
        return "::ws::" + nsId(ns) + "::info::xs_" + ident(name);
    }

    const Array& arrayOf(const TypeName& t) const { return cat_.arrays[cat_.arrayIndex.value(t.key())]; }

    QString soapKind(const TypeName& t) const
    {
        switch (cat_.kindOf(t)) {
        case Kind::Complex:
            return "Object";
        case Kind::Enum:
            return "Enum";
        case Kind::Simple: {
            static const QHash<QString, QString> k = {
                {"string", "Text"},       {"int", "Int"},         {"long", "Long"},
                {"boolean", "Boolean"},   {"double", "Double"},   {"decimal", "Decimal"},
                {"dateTime", "DateTime"}, {"anyType", "Variant"}, {"base64Binary", "Bytes"}};
            return k.value(t.name);
        }
        case Kind::Array: {
            const TypeName& it = arrayOf(t).item;
            switch (cat_.kindOf(it)) {
            case Kind::Complex:
                return "ObjectArray";
            case Kind::Enum:
                return "EnumArray";
            default:
                break;
            }
            if (it.name == "string")
                return "TextArray";
            if (it.name == "int")
                return "IntArray";
            if (it.name == "anyType")
                return "VariantArray";
            if (it.name == "base64Binary")
                return "Bytes";
            throw std::runtime_error("unsupported array item " + it.name.toStdString());
        }
        }
        return {};
    }

    QString typeRef(const TypeName& t) const
    {
        const QString k = "::soap::Kind::" + soapKind(t);
        switch (cat_.kindOf(t)) {
        case Kind::Simple:
            return QStringLiteral("{%1, ::soap::xmlns::xsd, %2, nullptr, nullptr, nullptr, nullptr}")
                .arg(k, quote(t.name));
        case Kind::Complex:
            return QStringLiteral("{%1, %2, %3, &%4::staticClass, nullptr, nullptr, nullptr}")
                .arg(k, quote(cat_.uri(t.ns)), quote(t.name), typeClass(t.ns, t.name));
        case Kind::Enum:
            return QStringLiteral("{%1, %2, %3, nullptr, &%4, nullptr, nullptr}")
                .arg(k, quote(cat_.uri(t.ns)), quote(t.name), enumInfo(t));
        case Kind::Array: {
            const TypeName& it = arrayOf(t).item;
            if (it.name == "base64Binary")
                return QStringLiteral("{%1, %2, %3, nullptr, nullptr, nullptr, nullptr}")
                    .arg(k, quote(cat_.uri(t.ns)), quote(t.name));
            const Kind ik = cat_.kindOf(it);
            const QString cls =
                ik == Kind::Complex ? "&" + typeClass(it.ns, it.name) + "::staticClass" : "nullptr";
            const QString en = ik == Kind::Enum ? "&" + enumInfo(it) : "nullptr";
            const QString itemNs = it.isSimple() ? "::soap::xmlns::xsd" : quote(cat_.uri(it.ns));
            return QStringLiteral("{%1, %2, %3, %4, %5, %6, %7}")
                .arg(k, quote(cat_.uri(t.ns)), quote(t.name), cls, en, quote(it.name), itemNs);
        }
        }
        return {};
    }

    // C++ field type of a member, and the type its getter hands out.
    struct CppMember
    {
        QString field, get, setArg;
        bool owning;
    };
    CppMember cppMember(const TypeName& t) const
    {
        const QString k = soapKind(t);
        if (k == "Text")
            return {"QString", "const QString&", "const QString&", false};
        if (k == "Int")
            return {"qint32", "qint32", "qint32", false};
        if (k == "Long")
            return {"qint64", "qint64", "qint64", false};
        if (k == "Boolean")
            return {"bool", "bool", "bool", false};
        if (k == "Double")
            return {"double", "double", "double", false};
        if (k == "Variant")
            return {"QVariant", "const QVariant&", "const QVariant&", false};
        if (k == "Decimal")
            return {"std::unique_ptr<::soap::TXSDecimal>", "::soap::TXSDecimal*",
                    "std::unique_ptr<::soap::TXSDecimal>", true};
        if (k == "DateTime")
            return {"std::unique_ptr<::soap::TXSDateTime>", "::soap::TXSDateTime*",
                    "std::unique_ptr<::soap::TXSDateTime>", true};
        if (k == "Enum")
            return {enumType(t), enumType(t), enumType(t), false};
        if (k == "Object") {
            const QString c = typeClass(t.ns, t.name);
            return {"std::unique_ptr<" + c + ">", c + "*", "std::unique_ptr<" + c + ">", true};
        }
        if (k == "ObjectArray") {
            const TypeName& it = arrayOf(t).item;
            const QString v = "std::vector<std::unique_ptr<" + typeClass(it.ns, it.name) + ">>";
            return {v, "const " + v + "&", v, true};
        }
        if (k == "TextArray")
            return {"QStringList", "const QStringList&", "const QStringList&", false};
        if (k == "IntArray")
            return {"QList<qint32>", "const QList<qint32>&", "const QList<qint32>&", false};
        if (k == "VariantArray")
            return {"QVariantList", "const QVariantList&", "const QVariantList&", false};
        if (k == "EnumArray") {
            const QString v = "QList<" + enumType(arrayOf(t).item) + ">";
            return {v, "const " + v + "&", "const " + v + "&", false};
        }
        if (k == "Bytes")
            return {"QByteArray", "const QByteArray&", "const QByteArray&", false};
        throw std::runtime_error("no C++ type for " + t.name.toStdString());
    }

    bool nillable(const Member& m) const
    {
        const QString k = soapKind(m.type);
        return m.nillable || k == "Text" || k == "Object" || k == "Variant" || k.endsWith("Array");
    }

    // ---- headers ----
    void writeForward()
    {
        QString s;
        QTextStream o(&s);
        o << "// Generated from the catalogue; do not edit.\n#pragma once\n\n";
        for (const Namespace& ns : cat_.namespaces) {
            if (!hasContent(ns.shortForm))
                continue;
            o << "namespace ws::" << nsId(ns.shortForm) << " {\n";
            for (const auto& t : cat_.types)
                if (t.ns == ns.shortForm)
                    o << "class " << ident(t.name) << "2;\nclass " << ident(t.name) << ";\n";
            for (const auto& e : cat_.enums)
                if (e.ns == ns.shortForm)
                    o << "enum class " << ident(e.name) << " : int;\n";
            o << "}  // namespace ws::" << nsId(ns.shortForm) << "\n\n";
        }
        writeFile("include/ws/Forward.h", s);
    }

    void writeNamespaceHeader(const Namespace& ns)
    {
        QString s;
        QTextStream o(&s);
        const QString id = nsId(ns.shortForm);
        o << "// Generated from the catalogue; do not edit.\n// Namespace " << ns.uri << "\n#pragma once\n\n"
          << "#include \"ws/Forward.h\"\n#include \"soap/Remotable.h\"\n#include \"soap/TypeRegistry.h\"\n\n"
          << "#include <memory>\n#include <vector>\n\nnamespace ws::" << id << " {\n\n";
        declareEnumsAndInfos(o, ns);
        for (const auto& t : cat_.types)
            if (t.ns == ns.shortForm)
                declareClasses(o, t);
        for (const auto& a : cat_.arrays)
            if (a.ns == ns.shortForm) {
                TypeName t{a.name, a.ns};
                o << "using " << ident(a.name) << " = " << cppMember(t).field << ";\n";
            }
        o << "\n}  // namespace ws::" << id << "\n";
        writeFile("include/ws/types/" + id + ".h", s);
    }

    // The namespace's enumerations and the type infos of its enumerations and arrays.
    void declareEnumsAndInfos(QTextStream& o, const Namespace& ns) const
    {
        for (const auto& e : cat_.enums) {
            if (e.ns != ns.shortForm)
                continue;
            o << "enum class " << ident(e.name) << " : int {";
            for (int i = 0; i < e.values.size(); ++i)
                o << (i ? ", " : " ") << ident(e.values[i]);
            o << " };\n";
        }
        o << "\nnamespace info {\n";
        for (const auto& e : cat_.enums)
            if (e.ns == ns.shortForm)
                o << "extern const ::soap::EnumInfo " << ident(e.name)
                  << ";\nextern const ::soap::XSTypeInfo xs_" << ident(e.name) << ";\n";
        for (const auto& a : cat_.arrays)
            if (a.ns == ns.shortForm)
                o << "extern const ::soap::XSTypeInfo xs_" << ident(a.name) << ";\n";
        o << "}  // namespace info\n\n";
    }

    // The type class of a complex type (members, accessors) and its element class.
    void declareClasses(QTextStream& o, const ComplexType& t) const
    {
        const QString tc = ident(t.name) + "2", ec = ident(t.name);
        o << "// " << t.name << ": type class\nclass " << tc << " : public ::soap::TRemotable {\npublic:\n"
          << "  " << tc << "();\n  ~" << tc << "() override;\n"
          << "  const ::soap::RemotableClass& remotableClass() const override;\n"
          << "  static const ::soap::RemotableClass staticClass;\n\n";
        for (const Member& m : t.members)
            declareAccessors(o, m);
        o << "\nprivate:\n";
        for (const Member& m : t.members)
            declareFields(o, m);
        o << "};\n\n// " << t.name << ": element class\nclass " << ec << " : public " << tc << " {\npublic:\n"
          << "  const ::soap::RemotableClass& remotableClass() const override;\n"
          << "  static const ::soap::RemotableClass staticClass;\n};\n\n";
    }

    // X(), setX(value) and X_Specified() of a member.
    void declareAccessors(QTextStream& o, const Member& m) const
    {
        const CppMember c = cppMember(m.type);
        const QString n = ident(m.name);
        o << "  " << c.get << " " << n << "() const { return F" << n
          << (c.owning && !soapKind(m.type).endsWith("Array") ? ".get()" : "") << "; }\n";
        if (c.owning) {
            o << "  void set" << n << "(" << c.setArg << " value);\n";
        } else {
            o << "  void set" << n << "(" << c.setArg << " value) { F" << n << " = value;"
              << (m.required ? "" : " F" + n + "_Specified = true;") << " }\n";
        }
        if (!m.required)
            o << "  bool " << n << "_Specified() const { return F" << n << "_Specified; }\n";
    }

    // The field of a member and its specified flag.
    void declareFields(QTextStream& o, const Member& m) const
    {
        const CppMember c = cppMember(m.type);
        const QString n = ident(m.name);
        const QString k = soapKind(m.type);
        QString init;
        if (k == "Int" || k == "Long" || k == "Double" || k == "Enum")
            init = "{}";
        else if (k == "Boolean")
            init = "{false}";
        o << "  " << c.field << " F" << n << init << ";\n";
        if (!m.required)
            o << "  bool F" << n << "_Specified{false};\n";
    }

    void writeNamespaceSource(const Namespace& ns)
    {
        QString s;
        QTextStream o(&s);
        const QString id = nsId(ns.shortForm);
        o << "// Generated from the catalogue; do not edit.\n#include \"ws/Types.h\"\n\nnamespace ws::" << id
          << " {\n\n";
        defineInfos(o, ns);
        for (const auto& t : cat_.types)
            if (t.ns == ns.shortForm)
                defineClasses(o, id, t);
        o << "}  // namespace ws::" << id << "\n";
        writeFile("src/types_" + id + ".cpp", s);
    }

    // The value names and type infos of the namespace's enumerations and arrays.
    void defineInfos(QTextStream& o, const Namespace& ns) const
    {
        const QString id = nsId(ns.shortForm);
        o << "namespace info {\n";
        for (const auto& e : cat_.enums) {
            if (e.ns != ns.shortForm)
                continue;
            const QString n = ident(e.name);
            o << "namespace { const char* const values_" << n << "[] = {";
            for (int i = 0; i < e.values.size(); ++i)
                o << (i ? ", " : "") << quote(e.values[i]);
            o << "}; }\n";
            o << "const ::soap::EnumInfo " << n << " = {\"ws::" << id << "::" << n << "\", values_" << n
              << ", " << e.values.size() << "};\n";
            o << "const ::soap::XSTypeInfo xs_" << n << " = {\"ws::" << id << "::" << n << "\", "
              << typeRef({e.name, e.ns}) << "};\n";
        }
        for (const auto& a : cat_.arrays)
            if (a.ns == ns.shortForm)
                o << "const ::soap::XSTypeInfo xs_" << ident(a.name) << " = {\"ws::" << id
                  << "::" << ident(a.name) << "\", " << typeRef({a.name, a.ns}) << "};\n";
        o << "}  // namespace info\n\n";
    }

    // Constructor, destructor, owning setters, the member table and the class
    // descriptions of a complex type's two classes.
    void defineClasses(QTextStream& o, const QString& id, const ComplexType& t) const
    {
        const QString tc = ident(t.name) + "2", ec = ident(t.name);
        o << "// ---- " << t.name << "\n" << tc << "::" << tc << "() = default;\n\n";
        defineDestructor(o, t);
        for (const Member& m : t.members) {
            const CppMember c = cppMember(m.type);
            if (!c.owning)
                continue;
            const QString n = ident(m.name);
            o << "void " << tc << "::set" << n << "(" << c.setArg << " value) {\n  F" << n
              << " = std::move(value);\n"
              << (m.required ? "" : "  F" + n + "_Specified = true;\n") << "}\n\n";
        }
        o << "const ::soap::RemotableClass& " << tc << "::remotableClass() const { return staticClass; }\n";
        o << "const ::soap::RemotableClass& " << ec << "::remotableClass() const { return staticClass; }\n\n";
        o << "namespace {\n::soap::TRemotable* create_" << tc << "() { return new " << tc << "; }\n"
          << "::soap::TRemotable* create_" << ec << "() { return new " << ec << "; }\n";
        o << "const ::soap::MemberInfo members_" << tc << "[] = {\n";
        for (const Member& m : t.members)
            defineMemberInfo(o, tc, m);
        o << "};\n}  // namespace\n";
        o << "const ::soap::RemotableClass " << tc << "::staticClass = {\"ws::" << id << "::" << tc
          << "\", nullptr, &create_" << tc << ", members_" << tc << ", " << t.members.size() << "};\n";
        o << "const ::soap::RemotableClass " << ec << "::staticClass = {\"ws::" << id << "::" << ec << "\", &"
          << tc << "::staticClass, &create_" << ec << ", nullptr, 0};\n\n";
    }

    // Arrays of data objects first, item by item, then the objects and holders
    // referenced directly, each in member order.
    void defineDestructor(QTextStream& o, const ComplexType& t) const
    {
        const QString tc = ident(t.name) + "2";
        o << tc << "::~" << tc << "() {\n";
        for (const Member& m : t.members)
            if (soapKind(m.type) == "ObjectArray")
                o << "  for (auto& item : F" << ident(m.name) << ") item.reset();\n  F" << ident(m.name)
                  << ".clear();\n";
        for (const Member& m : t.members) {
            const QString k = soapKind(m.type);
            if (k == "Object" || k == "Decimal" || k == "DateTime")
                o << "  F" << ident(m.name) << ".reset();\n";
        }
        o << "}\n\n";
    }

    // One row of a member table: name, type, flags, specified-predicate, getter, setter.
    void defineMemberInfo(QTextStream& o, const QString& tc, const Member& m) const
    {
        const QString n = ident(m.name);
        const QString cast = "static_cast<const " + tc + "&>(o)";
        const unsigned flags = (m.required ? 0 : 1) | (nillable(m) ? 4 : 0);
        const MemberAccess access = memberAccess(tc, m);
        o << "  {" << quote(m.name) << ", " << typeRef(m.type) << ", " << flags << "u,\n   "
          << (m.required ? QString("nullptr")
                         : "[](const ::soap::TRemotable& o) { return " + cast + "." + n + "_Specified(); }")
          << ",\n   [](const ::soap::TRemotable& o) { return " << access.get << "; },\n"
          << "   [](::soap::TRemotable& o, ::soap::OwnedValue&& v) { " << access.set << " }},\n";
    }

    // The bodies of a member's generic getter (a ::soap::Value) and setter (from
    // an ::soap::OwnedValue v), for the data object o.
    struct MemberAccess
    {
        QString get, set;
    };
    MemberAccess memberAccess(const QString& tc, const Member& m) const
    {
        const QString n = ident(m.name);
        const QString k = soapKind(m.type);
        const QString cast = "static_cast<const " + tc + "&>(o)";
        const QString mcast = "static_cast<" + tc + "&>(o)";
        if (k == "Enum")
            return {"::soap::Value(qint32(static_cast<int>(" + cast + "." + n + "())))",
                    mcast + ".set" + n + "(static_cast<" + enumType(m.type) + ">(std::get<qint32>(v)));"};
        if (k == "Decimal" || k == "DateTime") {
            const QString h = k == "Decimal" ? "::soap::TXSDecimal" : "::soap::TXSDateTime";
            return {"::soap::Value(static_cast<const " + h + "*>(" + cast + "." + n + "()))",
                    mcast + ".set" + n + "(std::move(std::get<std::unique_ptr<" + h + ">>(v)));"};
        }
        if (k == "Object") {
            const QString c = typeClass(m.type.ns, m.type.name);
            return {"::soap::Value(static_cast<const ::soap::TRemotable*>(" + cast + "." + n + "()))",
                    mcast + ".set" + n + "(std::unique_ptr<" + c + ">(static_cast<" + c +
                        "*>(std::get<std::unique_ptr<::soap::TRemotable>>(v).release())));"};
        }
        if (k == "ObjectArray") {
            const TypeName& it = arrayOf(m.type).item;
            const QString c = typeClass(it.ns, it.name);
            return {"[&] { ::soap::ObjectList l; for (const auto& i : " + cast + "." + n +
                        "()) l.push_back(i.get()); return ::soap::Value(std::move(l)); }()",
                    "std::vector<std::unique_ptr<" + c +
                        ">> l; for (auto& i : std::get<std::vector<std::unique_ptr<::soap::TRemotable>>>(v)) "
                        "l.emplace_back(static_cast<" +
                        c + "*>(i.release())); " + mcast + ".set" + n + "(std::move(l));"};
        }
        if (k == "EnumArray") {
            const QString e = enumType(arrayOf(m.type).item);
            return {"[&] { QList<qint32> l; for (auto i : " + cast + "." + n +
                        "()) l.append(static_cast<int>(i)); return ::soap::Value(std::move(l)); }()",
                    "QList<" + e + "> l; for (qint32 i : std::get<QList<qint32>>(v)) l.append(static_cast<" +
                        e + ">(i)); " + mcast + ".set" + n + "(l);"};
        }
        static const QHash<QString, QString> alt = {{"Text", "QString"},
                                                    {"Int", "qint32"},
                                                    {"Long", "qint64"},
                                                    {"Boolean", "bool"},
                                                    {"Double", "double"},
                                                    {"Variant", "QVariant"},
                                                    {"TextArray", "QStringList"},
                                                    {"IntArray", "QList<qint32>"},
                                                    {"VariantArray", "QVariantList"},
                                                    {"Bytes", "QByteArray"}};
        return {"::soap::Value(" + alt.value(k) + "(" + cast + "." + n + "()))",
                mcast + ".set" + n + "(std::get<" + alt.value(k) + ">(std::move(v)));"};
    }

    void writeAllTypes()
    {
        QString s = "// Generated from the catalogue; do not edit.\n#pragma once\n\n";
        for (const Namespace& ns : cat_.namespaces)
            if (hasContent(ns.shortForm))
                s += "#include \"ws/types/" + nsId(ns.shortForm) + ".h\"\n";
        writeFile("include/ws/Types.h", s);
    }

    // ---- contracts ----
    void writeContracts()
    {
        QString h = "// Generated from the catalogue; do not edit.\n#pragma once\n\n#include "
                    "\"soap/InvokableRegistry.h\"\n\n"
                    "// The operations of each contract in slot order.\nnamespace ws::contract {\n";
        QString s;
        QTextStream o(&s);
        o << "// Generated from the catalogue; do not edit.\n#include \"ws/Contracts.h\"\n#include "
             "\"ws/Types.h\"\n\nnamespace ws::contract {\n\nnamespace {\n";
        for (const Contract& c : cat_.contracts) {
            h += "extern const ::soap::InterfaceType " + c.name + ";\n";
            for (const Operation& op : c.operations) {
                if (op.params.isEmpty())
                    continue;
                o << "const ::soap::ParamType p_" << c.name << "_" << op.name << "[] = {\n";
                for (const Param& p : op.params)
                    o << "  {" << quote(p.name) << ", " << typeRef(p.type) << "},\n";
                o << "};\n";
            }
            o << "const ::soap::OperationType ops_" << c.name << "[] = {\n";
            for (const Operation& op : c.operations)
                o << "  {" << quote(op.name) << ", "
                  << (op.params.isEmpty() ? QString("nullptr") : "p_" + c.name + "_" + op.name) << ", "
                  << op.params.size() << ", " << typeRef(op.result) << "},\n";
            o << "};\n";
        }
        o << "}  // namespace\n\n";
        for (const Contract& c : cat_.contracts)
            o << "const ::soap::InterfaceType " << c.name << " = {" << quote(c.name) << ", ops_" << c.name
              << ", " << c.operations.size() << "};\n";
        o << "\n}  // namespace ws::contract\n";
        h += "}  // namespace ws::contract\n";
        writeFile("include/ws/Contracts.h", h);
        writeFile("src/contracts.cpp", s);
    }

    // What a contract's operations reach, in declaration order.
    struct UnitTypes
    {
        QList<int> types, enums, arrays;
    };
    UnitTypes reach(const Contract& c) const
    {
        QSet<QString> seen;
        QList<TypeName> todo;
        auto add = [&](const TypeName& t) {
            if (t.isSimple() || seen.contains(t.key()))
                return;
            seen.insert(t.key());
            todo.append(t);
        };
        for (const Operation& op : c.operations) {
            for (const Param& p : op.params)
                add(p.type);
            add(op.result);
        }
        while (!todo.isEmpty()) {
            const TypeName t = todo.takeLast();
            if (cat_.kindOf(t) == Kind::Complex)
                for (const Member& m : cat_.types[cat_.typeIndex.value(t.key())].members)
                    add(m.type);
            else if (cat_.kindOf(t) == Kind::Array)
                add(arrayOf(t).item);
        }
        UnitTypes u;
        for (int i = 0; i < cat_.types.size(); ++i)
            if (seen.contains(cat_.types[i].ns + u'|' + cat_.types[i].name))
                u.types << i;
        for (int i = 0; i < cat_.enums.size(); ++i)
            if (seen.contains(cat_.enums[i].ns + u'|' + cat_.enums[i].name))
                u.enums << i;
        for (int i = 0; i < cat_.arrays.size(); ++i)
            if (seen.contains(cat_.arrays[i].ns + u'|' + cat_.arrays[i].name))
                u.arrays << i;
        return u;
    }

    void writeRegistration()
    {
        QString s;
        QTextStream o(&s);
        QString h = "// Generated from the catalogue; do not edit.\n#pragma once\n\n// Start-up of each "
                    "unit: registers its contract and types once per process.\nnamespace ws {\n";
        o << "// Generated from the catalogue; do not edit.\n#include \"ws/Bindings.h\"\n#include "
             "\"ws/Contracts.h\"\n#include \"ws/Registration.h\"\n"
          << "#include \"ws/Types.h\"\n\n#include \"soap/InvokableRegistry.h\"\n#include "
             "\"soap/TypeRegistry.h\"\n\nnamespace ws {\n\n";
        for (const Contract& c : cat_.contracts) {
            h += "void registerUnit_" + c.unit + "();\n";
            const UnitTypes u = reach(c);
            const auto names = classNames(u);
            writeUnitAliases(c, u, names);
            o << "void registerUnit_" << c.unit
              << "() {\n  static bool done = false;\n  if (done) return;\n  done = true;\n";
            registerContract(o, c);
            if (!u.types.isEmpty() || !u.enums.isEmpty() || !u.arrays.isEmpty())
                registerTypes(o, c, u, names);
            o << "}\n\n";
        }
        o << "void registerAllBindings() {\n";
        for (const Contract& c : cat_.contracts)
            o << "  registerUnit_" << c.unit << "();\n";
        o << "}\n\n}  // namespace ws\n";
        h += "}  // namespace ws\n";
        writeFile("include/ws/Registration.h", h);
        writeFile("src/registration.cpp", s);
    }

    // The contract's interface, and for document style each operation's method
    // and parameter settings.
    void registerContract(QTextStream& o, const Contract& c) const
    {
        o << "  auto& inv = ::soap::InvRegistry();\n  const auto& t = ::ws::contract::" << c.name << ";\n"
          << "  inv.beginUnit(" << quote(c.unit) << ");\n"
          << "  inv.RegisterInterface(t, " << quote(c.ns) << ", " << quote(c.encoding) << ");\n"
          << "  inv.RegisterDefaultSOAPAction(t, " << quote(c.soapAction) << ");\n";
        if (c.style == "document") {
            o << "  inv.RegisterInvokeOptions(t, ::soap::ioDocument);\n";
            for (const Operation& op : c.operations) {
                const QString ret = op.name + "Result";
                o << "  inv.RegisterMethodInfo(t, " << quote(op.name) << ", \"\", "
                  << quote("[ReturnName=\"" + ret + "\"]") << ", ::soap::IS_OPTN | ::soap::IS_NLBL);\n";
                for (const Param& p : op.params) {
                    const std::optional<ParamSettings> settings = paramSettings(p);
                    if (!settings)
                        continue;
                    o << "  inv.RegisterParamInfo(t, " << quote(op.name) << ", " << quote(p.name)
                      << ", \"\", " << quote(settings->text) << ", "
                      << (settings->nillable ? "::soap::IS_NLBL" : "0") << ");\n";
                }
                o << "  inv.RegisterParamInfo(t, " << quote(op.name) << ", " << quote(ret) << ", \"\", "
                  << quote("[Namespace=\"" + cat_.uri(c.returnNamespace) + "\"]") << ", ::soap::IS_NLBL);\n";
            }
        }
        o << "  inv.endUnit();\n";
    }

    // The settings a document-style parameter is registered with; none for a
    // simple value that is not nillable.
    struct ParamSettings
    {
        QString text;
        bool nillable = false;
    };
    std::optional<ParamSettings> paramSettings(const Param& p) const
    {
        const Kind kind = cat_.kindOf(p.type);
        if (kind == Kind::Simple) {
            if (p.type.name == "string" || p.nillable)
                return ParamSettings{QString(), true};
            return std::nullopt;
        }
        const QString ns = "[Namespace=\"" + cat_.uri(p.type.ns) + "\"]";
        switch (kind) {
        case Kind::Simple:
        case Kind::Array:
            break;
        case Kind::Complex:
            return ParamSettings{ns, true};
        case Kind::Enum:
            return ParamSettings{ns, false};
        }
        const QString item = arrayOf(p.type).item.name;
        if (item == "base64Binary")
            return ParamSettings{ns, false};
        return ParamSettings{"[Namespace=\"" + cat_.uri(p.type.ns) + "\", ArrayItemName=\"" + item + "\"]",
                             true};
    }

    // The enumerations, arrays and classes a unit's operations reach, under the
    // unit's class names.
    void registerTypes(QTextStream& o, const Contract& c, const UnitTypes& u,
                       const QHash<QString, QString>& names) const
    {
        o << "  auto& reg = ::soap::RemClassRegistry();\n  reg.beginUnit(" << quote(c.unit) << ");\n";
        for (int i : u.enums) {
            const Enumeration& e = cat_.enums[i];
            const QString cls = names.value("E|" + e.ns + u'|' + e.name);
            o << "  reg.RegisterXSInfo(" << xsInfo(e.ns, e.name) << ", " << quote(cat_.uri(e.ns)) << ", "
              << quote(cls) << ", " << quote(cls == e.name ? QString() : e.name) << ");\n";
        }
        for (int i : u.arrays) {
            const Array& a = cat_.arrays[i];
            const QString cls = names.value("A|" + a.ns + u'|' + a.name);
            o << "  reg.RegisterXSInfo(" << xsInfo(a.ns, a.name) << ", " << quote(cat_.uri(a.ns)) << ", "
              << quote(cls) << ", " << quote(cls == a.name ? QString() : a.name) << ");\n";
        }
        for (int i : u.types) {
            const ComplexType& t = cat_.types[i];
            const QString tcls = names.value("T|" + t.ns + u'|' + t.name);
            const QString ecls = names.value("C|" + t.ns + u'|' + t.name);
            o << "  reg.RegisterXSClass(" << typeClass(t.ns, t.name) << "::staticClass, "
              << quote(cat_.uri(t.ns)) << ", " << quote(tcls) << ", " << quote(t.name) << ");\n";
            for (const Member& m : t.members)
                if (cat_.kindOf(m.type) == Kind::Array && arrayOf(m.type).item.name != "base64Binary")
                    o << "  reg.RegisterExternalPropName(" << typeClass(t.ns, t.name) << "::staticClass, "
                      << quote(m.name) << ", "
                      << quote("[ArrayItemName=\"" + arrayOf(m.type).item.name + "\"]") << ");\n";
            o << "  reg.RegisterXSClass(" << elementClass(t.ns, t.name) << "::staticClass, "
              << quote(cat_.uri(t.ns)) << ", " << quote(ecls) << ", "
              << quote(ecls == t.name ? QString() : t.name) << ");\n";
        }
        o << "  reg.endUnit();\n";
    }

    // Class names within one unit: element classes, enumerations and arrays take
    // the XML name, numbered from 2 where one name occurs in several namespaces;
    // type classes take the numbers that follow.
    QHash<QString, QString> classNames(const UnitTypes& u) const
    {
        QHash<QString, int> used;
        QHash<QString, QString> out;
        auto next = [&](const QString& name) {
            const int n = ++used[name];
            return n == 1 ? name : name + QString::number(n);
        };
        for (int i : u.types)
            out.insert("C|" + cat_.types[i].ns + u'|' + cat_.types[i].name, next(cat_.types[i].name));
        for (int i : u.enums)
            out.insert("E|" + cat_.enums[i].ns + u'|' + cat_.enums[i].name, next(cat_.enums[i].name));
        for (int i : u.arrays)
            out.insert("A|" + cat_.arrays[i].ns + u'|' + cat_.arrays[i].name, next(cat_.arrays[i].name));
        for (int i : u.types) {
            const QString& n = cat_.types[i].name;
            if (used.value(n) < 1)
                used[n] = 1;
            out.insert("T|" + cat_.types[i].ns + u'|' + n, n + QString::number(++used[n]));
        }
        return out;
    }

    void writeUnitAliases(const Contract& c, const UnitTypes& u, const QHash<QString, QString>& names)
    {
        QString s =
            "// Generated from the catalogue; do not edit.\n// The class names of unit " + c.unit +
            ", as its registrations give them.\n#pragma once\n\n#include \"ws/Types.h\"\n\nnamespace ws::" +
            c.unit + " {\n";
        for (int i : u.types) {
            const ComplexType& t = cat_.types[i];
            s += "using " + ident(names.value("T|" + t.ns + u'|' + t.name)) + " = " +
                 typeClass(t.ns, t.name) + ";\n";
            s += "using " + ident(names.value("C|" + t.ns + u'|' + t.name)) + " = " +
                 elementClass(t.ns, t.name) + ";\n";
        }
        for (int i : u.enums) {
            const Enumeration& e = cat_.enums[i];
            s += "using " + ident(names.value("E|" + e.ns + u'|' + e.name)) + " = " +
                 enumType({e.name, e.ns}) + ";\n";
        }
        for (int i : u.arrays) {
            const Array& a = cat_.arrays[i];
            s += "using " + ident(names.value("A|" + a.ns + u'|' + a.name)) + " = ::ws::" + nsId(a.ns) +
                 "::" + ident(a.name) + ";\n";
        }
        s += "}  // namespace ws::" + c.unit + "\n";
        writeFile("include/ws/units/" + c.unit + ".h", s);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CATALOGUE_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        Catalogue c;
        c.load(QString::fromLocal8Bit(argv[1]));
        Generator(c, QString::fromLocal8Bit(argv[2])).run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ws_generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
