/*
 * Keeps the process-wide record of which classes, enumerations, arrays and byte streams exist
 * under which XML names. Registrations are appended to lists, and separate indexes map description
 * addresses and XML names to positions in them. Lookups go through the indexes, while the counts
 * and listings scan the lists. Each entry is stamped with the current unit, which lets the counts
 * be narrowed to one unit.
 */
#include "soap/TypeRegistry.h"

#include "soap/Error.h"

#include "soap/Settings.h"

#include <QSet>

#include <stdexcept>

namespace soap {

RemotableTypeRegistry& RemClassRegistry()
{
    // Built on the first call, so registrations made while other static objects are initialised
    // already find it.
    static RemotableTypeRegistry registry;
    return registry;
}

void RemotableTypeRegistry::RegisterXSClass(const RemotableClass& cls, const QString& ns,
                                            const QString& className, const QString& xmlName, bool isScalar,
                                            MultiRefOption multiRef)
{
    if (className.isEmpty())
        throw Error("RegisterXSClass: empty class name");
    const QString xml = xmlName.isEmpty() ? className : xmlName;
    // A known key keeps its old index and a new one gets classes_.size(), the position the append
    // below will fill. The index lines must therefore run before the append. After a repeated
    // registration the lists hold both entries, but lookups still find the first.
    classIndex_.insert(&cls, classIndex_.value(&cls, classes_.size()));
    // The line break keeps the two parts apart: "a" with "bc" and "ab" with "c" give different
    // keys.
    classXmlIndex_.insert(ns + u'\n' + xml, classXmlIndex_.value(ns + u'\n' + xml, classes_.size()));
    classes_.append({&cls, ns, className, xml, isScalar, multiRef, unit_});
}

void RemotableTypeRegistry::RegisterXSInfo(const XSTypeInfo& type, const QString& ns, const QString& typeName,
                                           const QString& xmlName)
{
    if (typeName.isEmpty())
        throw Error("RegisterXSInfo: empty type name");
    const QString xml = xmlName.isEmpty() ? typeName : xmlName;
    infoIndex_.insert(&type, infoIndex_.value(&type, infos_.size()));
    infoXmlIndex_.insert(ns + u'\n' + xml, infoXmlIndex_.value(ns + u'\n' + xml, infos_.size()));
    // Enumerations are also indexed by their EnumInfo, since a TypeRef holds that pointer and not
    // the XSTypeInfo.
    if (type.type.kind == Kind::Enum && type.type.enumInfo)
        enumIndex_.insert(type.type.enumInfo, enumIndex_.value(type.type.enumInfo, infos_.size()));
    infos_.append({&type, ns, typeName, xml, unit_});
}

void RemotableTypeRegistry::RegisterExternalPropName(const RemotableClass& cls, const QString& member,
                                                     const QString& settings)
{
    const MemberInfo* m = findMember(cls, member);
    if (!m)
        throw Error("RegisterExternalPropName: class " + std::string(cls.cppName) + " has no member " +
                    member.toStdString());
    // Both checks throw before anything is stored, so a failed call leaves the registry as it was.
    const Settings parsed = parseSettings(settings); // rejects malformed text
    // Without an ArrayItemName setting an empty name is stored, and arrayItemName then stops at
    // that entry.
    itemNames_.insert({&cls, member}, settingValue(parsed, QStringLiteral("ArrayItemName")));
    props_.append({&cls, member, settings, unit_});
}

const XSClassRegistration* RemotableTypeRegistry::findClass(const RemotableClass& cls) const
{
    // Classes are matched by the address of their description, not by name. The returned pointer
    // refers into the list, so don't keep it across a later registration or clear.
    const qsizetype i = classIndex_.value(&cls, -1);
    return i < 0 ? nullptr : &classes_[i];
}

const XSClassRegistration* RemotableTypeRegistry::findClassByXml(const QString& ns,
                                                                 const QString& xmlName) const
{
    const qsizetype i = classXmlIndex_.value(ns + u'\n' + xmlName, -1);
    return i < 0 ? nullptr : &classes_[i];
}

const XSInfoRegistration* RemotableTypeRegistry::findInfo(const XSTypeInfo& type) const
{
    const qsizetype i = infoIndex_.value(&type, -1);
    return i < 0 ? nullptr : &infos_[i];
}

const XSInfoRegistration* RemotableTypeRegistry::findInfoByXml(const QString& ns,
                                                               const QString& xmlName) const
{
    const qsizetype i = infoXmlIndex_.value(ns + u'\n' + xmlName, -1);
    return i < 0 ? nullptr : &infos_[i];
}

const XSInfoRegistration* RemotableTypeRegistry::findEnum(const EnumInfo& e) const
{
    const qsizetype i = enumIndex_.value(&e, -1);
    return i < 0 ? nullptr : &infos_[i];
}

QString RemotableTypeRegistry::arrayItemName(const RemotableClass& cls, const QString& member) const
{
    if (itemNames_.isEmpty())
        return {};
    // Walks from the class up to its ancestors, so the entry nearest to cls wins and a derived
    // class inherits the names set on its parents.
    for (const RemotableClass* c = &cls; c; c = c->parent) {
        auto it = itemNames_.constFind({c, member});
        if (it != itemNames_.constEnd())
            return *it;
    }
    return {};
}

// An empty unit counts all units. An XML name registered several times counts once within the
// selected units.
RemotableTypeRegistry::Counts RemotableTypeRegistry::counts(const QString& unit) const
{
    Counts c;
    QSet<QString> seen;
    for (const auto& r : classes_) {
        if (!unit.isEmpty() && r.unit != unit)
            continue;
        const QString key = r.ns + u'\n' + r.xmlName;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        ++c.complexTypes;
        // The type and element classes of one XML type share its members.
        c.members += int(allMembers(*r.cls).size());
    }
    // Classes and infos are counted apart, so a name found in both lists counts in each.
    seen.clear();
    for (const auto& r : infos_) {
        if (!unit.isEmpty() && r.unit != unit)
            continue;
        const QString key = r.ns + u'\n' + r.xmlName;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        if (r.type->type.kind == Kind::Enum) {
            ++c.enumerations;
            c.enumValues += r.type->type.enumInfo->valueCount;
        } else {
            // Everything but an enumeration counts here, byte streams included.
            ++c.arrays;
        }
    }
    return c;
}

QStringList RemotableTypeRegistry::units() const
{
    // Lists units in order of first appearance, classes before infos.
    QStringList out;
    for (const auto& r : classes_)
        if (!out.contains(r.unit))
            out << r.unit;
    for (const auto& r : infos_)
        if (!out.contains(r.unit))
            out << r.unit;
    return out;
}

QStringList RemotableTypeRegistry::namespaces() const
{
    QStringList out;
    for (const auto& r : classes_)
        if (!out.contains(r.ns))
            out << r.ns;
    for (const auto& r : infos_)
        if (!out.contains(r.ns))
            out << r.ns;
    return out;
}

void RemotableTypeRegistry::clear()
{
    classes_.clear();
    infos_.clear();
    props_.clear();
    unit_.clear();
    // The indexes hold positions in the lists, so they have to be emptied together with them; a
    // leftover index would point past the end.
    classIndex_.clear();
    classXmlIndex_.clear();
    infoXmlIndex_.clear();
    infoIndex_.clear();
    enumIndex_.clear();
    itemNames_.clear();
}

} // namespace soap
