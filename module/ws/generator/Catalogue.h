#pragma once
// The catalogue files read into memory, with every type reference resolved.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace gen {

struct Namespace
{
    QString shortForm, uri, suffix;
};

// A reference to a simple XML type, a complex type, an enumeration or an array.
struct TypeName
{
    QString name;
    QString ns; // short form; empty for simple XML types
    bool isSimple() const { return ns.isEmpty(); }
    QString key() const { return ns + u'|' + name; }
};

struct Member
{
    QString name;
    TypeName type;
    bool nillable = false; // declared nullable (value members)
    bool required = false;
};

struct ComplexType
{
    QString name, ns;
    QList<Member> members;
};

struct Enumeration
{
    QString name, ns;
    QStringList values;
};

struct Array
{
    QString name, ns;
    TypeName item;
};

struct Param
{
    QString name;
    TypeName type;
    bool nillable = false;
};

struct Operation
{
    QString name;
    TypeName result;
    QList<Param> params;
};

struct Contract
{
    QString name, unit, ns, encoding, soapAction, style, returnNamespace;
    QList<Operation> operations;
};

enum class Kind { Simple, Complex, Enum, Array };

struct Catalogue
{
    QList<Namespace> namespaces;
    QList<ComplexType> types;
    QList<Enumeration> enums;
    QList<Array> arrays;
    QList<Contract> contracts; // in start-up order

    QHash<QString, int> typeIndex, enumIndex, arrayIndex, nsIndex;

    // Throws std::runtime_error naming the file and line of what is wrong.
    void load(const QString& dir);
    Kind kindOf(const TypeName& t) const;
    QString uri(const QString& shortForm) const;
};

} // namespace gen
