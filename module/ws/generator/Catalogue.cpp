/*
 * Parses a directory of space-separated text files into the lists of a catalogue and throws at the
 * first error. Each file is first turned into numbered, word-split lines; where records nest, an
 * unindented line opens one and the indented lines below it fill the one opened last. Hashes keyed
 * by namespace and name hold positions in the lists. Namespaces must be read first because later
 * declarations are checked against them, while type references are checked after everything is
 * loaded, so a member may use an enumeration or array that is read later.
 */
#include "Catalogue.h"

#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace gen {

namespace {

// The generator's soapKind maps these same names, so a name added here needs a row there too;
// without one it gets an empty kind.
const QStringList kSimple = {"string",   "int",    "long",    "decimal",     "boolean",
                             "dateTime", "double", "anyType", "base64Binary"};

struct Line
{
    QString file;
    int number;
    bool indented;
    QStringList words;
};

[[noreturn]] void fail(const Line& l, const QString& why)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(l.file).arg(l.number).arg(why).toStdString());
}

// A returned line has at least one word, since blank lines are dropped, so callers may read
// words[0] unchecked.
QList<Line> readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QList<Line> out;
    int n = 0;
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        // Counted before the skip below, so that error messages give the true position in the
        // file.
        ++n;
        const QString t = raw.trimmed();
        if (t.isEmpty() || t.startsWith(u'#'))
            continue;
        // Indentation is taken from the raw line and means a leading space; a tab does not count.
        out.append({path, n, raw.startsWith(u' '), t.split(u' ', Qt::SkipEmptyParts)});
    }
    return out;
}

// Splits at the first @: "Order@crm" gives name Order in namespace crm, while "int" has no
// namespace and must be in kSimple. A namespaced name is not looked up here, as its declaration
// may not have been read yet.
TypeName parseType(const Line& l, const QString& word)
{
    const int at = word.indexOf(u'@');
    if (at < 0) {
        if (!kSimple.contains(word))
            fail(l, "unknown simple type " + word + " (namespace missing?)");
        return {word, {}};
    }
    return {word.left(at), word.mid(at + 1)};
}

} // namespace

QString Catalogue::uri(const QString& shortForm) const
{
    // Needs a declared short form: value() yields 0 for an absent key, which is the position of
    // the first namespace.
    return namespaces[nsIndex.value(shortForm)].uri;
}

// A key present in several indexes resolves in the order tested here: complex type, enumeration,
// array.
Kind Catalogue::kindOf(const TypeName& t) const
{
    if (t.isSimple())
        return Kind::Simple;
    if (typeIndex.contains(t.key()))
        return Kind::Complex;
    if (enumIndex.contains(t.key()))
        return Kind::Enum;
    if (arrayIndex.contains(t.key()))
        return Kind::Array;
    throw std::runtime_error("unknown type " + t.name.toStdString() + "@" + t.ns.toStdString());
}

void Catalogue::load(const QString& dir)
{
    for (const Line& l : readLines(dir + "/namespaces.txt")) {
        if (l.words.size() != 4 || l.words[0] != "namespace")
            fail(l, "expected: namespace SHORT URI SUFFIX");
        // Taken before the append, so size() is the position the new entry will get; the indexes
        // below are filled after it and use size() - 1.
        nsIndex.insert(l.words[1], namespaces.size());
        namespaces.append({l.words[1], l.words[2], l.words[3] == "-" ? QString() : l.words[3]});
    }
    auto checkNs = [&](const Line& l, const QString& ns) {
        if (!nsIndex.contains(ns))
            fail(l, "unknown namespace " + ns);
    };

    QList<QPair<Line, TypeName*>> refs; // resolved once everything is read
    for (const Line& l : readLines(dir + "/complex-types.txt")) {
        if (!l.indented) {
            if (l.words.size() != 3 || l.words[0] != "type")
                fail(l, "expected: type NAME NAMESPACE");
            checkNs(l, l.words[2]);
            types.append({l.words[1], l.words[2], {}});
            // Must have the same form as TypeName::key(), namespace first, or kindOf finds
            // nothing: "type Order crm" is stored as "crm|Order".
            const QString key = l.words[2] + u'|' + l.words[1];
            if (typeIndex.contains(key))
                fail(l, "type declared twice");
            typeIndex.insert(key, types.size() - 1);
            continue;
        }
        if (types.isEmpty() || l.words.size() < 2)
            fail(l, "member outside a type");
        Member m;
        m.name = l.words[0];
        m.type = parseType(l, l.words[1]);
        // Flags start at the third word and may come in either order.
        for (int i = 2; i < l.words.size(); ++i) {
            if (l.words[i] == "nillable")
                m.nillable = true;
            else if (l.words[i] == "required")
                m.required = true;
            else
                fail(l, "unknown flag " + l.words[i]);
        }
        types.last().members.append(m);
    }
    for (const Line& l : readLines(dir + "/enumerations.txt")) {
        if (!l.indented) {
            if (l.words.size() != 3 || l.words[0] != "enum")
                fail(l, "expected: enum NAME NAMESPACE");
            checkNs(l, l.words[2]);
            enums.append({l.words[1], l.words[2], {}});
            enumIndex.insert(l.words[2] + u'|' + l.words[1], enums.size() - 1);
            continue;
        }
        if (enums.isEmpty() || l.words.size() != 1)
            fail(l, "value outside an enumeration");
        enums.last().values.append(l.words[0]);
    }
    for (const Line& l : readLines(dir + "/arrays.txt")) {
        if (l.words.size() != 4 || l.words[0] != "array")
            fail(l, "expected: array NAME NAMESPACE ITEM");
        checkNs(l, l.words[2]);
        arrays.append({l.words[1], l.words[2], parseType(l, l.words[3])});
        arrayIndex.insert(l.words[2] + u'|' + l.words[1], arrays.size() - 1);
    }
    for (const Line& cl : readLines(dir + "/contracts.txt")) {
        Contract c;
        // The first word of each line in contracts.txt selects a file, and the order of those
        // lines becomes the order of contracts.
        for (const Line& l : readLines(dir + "/contracts/" + cl.words[0] + ".txt")) {
            const QString key = l.words[0];
            if (!l.indented && key == "operation") {
                if (l.words.size() != 3)
                    fail(l, "expected: operation NAME RESULT");
                c.operations.append({l.words[1], parseType(l, l.words[2]), {}});
            } else if (l.indented) {
                if (c.operations.isEmpty() || l.words.size() < 2)
                    fail(l, "parameter outside an operation");
                Param p{l.words[0], parseType(l, l.words[1]), l.words.size() > 2 && l.words[2] == "nillable"};
                c.operations.last().params.append(p);
            } else if (l.words.size() == 2) {
                if (key == "contract")
                    c.name = l.words[1];
                else if (key == "unit")
                    c.unit = l.words[1];
                else if (key == "namespace")
                    c.ns = l.words[1];
                else if (key == "encoding")
                    c.encoding = l.words[1];
                else if (key == "soapaction")
                    c.soapAction = l.words[1];
                else if (key == "style")
                    c.style = l.words[1];
                else if (key == "return-namespace")
                    c.returnNamespace = l.words[1];
                else
                    fail(l, "unknown setting " + key);
            } else {
                fail(l, "unreadable line");
            }
        }
        // Also catches a file with no contract line, because the name is then still empty.
        if (c.name != cl.words[0])
            fail(cl, "contract file names another contract");
        contracts.append(c);
    }

    // Every reference must name something declared.
    for (const ComplexType& t : types)
        for (const Member& m : t.members)
            kindOf(m.type);
    for (const Array& a : arrays)
        kindOf(a.item);
    for (const Contract& c : contracts)
        for (const Operation& o : c.operations) {
            // Called only for the exception it throws on an undeclared type; the kind is
            // discarded.
            kindOf(o.result);
            for (const Param& p : o.params)
                kindOf(p.type);
        }
}

} // namespace gen
