#include "soap/TypeRegistry.h"

#include "soap/Settings.h"

#include <QSet>

#include <stdexcept>

namespace soap {

RemotableTypeRegistry& RemClassRegistry() {
  static RemotableTypeRegistry registry;
  return registry;
}

void RemotableTypeRegistry::RegisterXSClass(const RemotableClass& cls, const QString& ns,
                                            const QString& className, const QString& xmlName,
                                            bool isScalar, MultiRefOption multiRef) {
  if (className.isEmpty()) throw std::invalid_argument("RegisterXSClass: empty class name");
  classes_.append({&cls, ns, className, xmlName.isEmpty() ? className : xmlName, isScalar,
                   multiRef, unit_});
}

void RemotableTypeRegistry::RegisterXSInfo(const XSTypeInfo& type, const QString& ns,
                                           const QString& typeName, const QString& xmlName) {
  if (typeName.isEmpty()) throw std::invalid_argument("RegisterXSInfo: empty type name");
  infos_.append({&type, ns, typeName, xmlName.isEmpty() ? typeName : xmlName, unit_});
}

void RemotableTypeRegistry::RegisterExternalPropName(const RemotableClass& cls,
                                                     const QString& member,
                                                     const QString& settings) {
  const MemberInfo* m = findMember(cls, member);
  if (!m)
    throw std::invalid_argument("RegisterExternalPropName: class " + std::string(cls.cppName) +
                                " has no member " + member.toStdString());
  parseSettings(settings);  // rejects malformed text
  props_.append({&cls, member, settings, unit_});
}

const XSClassRegistration* RemotableTypeRegistry::findClass(const RemotableClass& cls) const {
  for (const auto& r : classes_)
    if (r.cls == &cls) return &r;
  return nullptr;
}

const XSClassRegistration* RemotableTypeRegistry::findClassByXml(const QString& ns,
                                                                 const QString& xmlName) const {
  for (const auto& r : classes_)
    if (r.ns == ns && r.xmlName == xmlName) return &r;
  return nullptr;
}

const XSInfoRegistration* RemotableTypeRegistry::findInfo(const XSTypeInfo& type) const {
  for (const auto& r : infos_)
    if (r.type == &type) return &r;
  return nullptr;
}

const XSInfoRegistration* RemotableTypeRegistry::findInfoByXml(const QString& ns,
                                                               const QString& xmlName) const {
  for (const auto& r : infos_)
    if (r.ns == ns && r.xmlName == xmlName) return &r;
  return nullptr;
}

const XSInfoRegistration* RemotableTypeRegistry::findEnum(const EnumInfo& e) const {
  for (const auto& r : infos_)
    if (r.type->type.kind == Kind::Enum && r.type->type.enumInfo == &e) return &r;
  return nullptr;
}

QString RemotableTypeRegistry::arrayItemName(const RemotableClass& cls,
                                             const QString& member) const {
  for (const RemotableClass* c = &cls; c; c = c->parent)
    for (const auto& p : props_)
      if (p.cls == c && p.member == member)
        return settingValue(parseSettings(p.settings), QStringLiteral("ArrayItemName"));
  return {};
}

RemotableTypeRegistry::Counts RemotableTypeRegistry::counts(const QString& unit) const {
  Counts c;
  QSet<QString> seen;
  for (const auto& r : classes_) {
    if (!unit.isEmpty() && r.unit != unit) continue;
    const QString key = r.ns + u'\n' + r.xmlName;
    if (seen.contains(key)) continue;
    seen.insert(key);
    ++c.complexTypes;
    // The type and element classes of one XML type share its members.
    c.members += int(allMembers(*r.cls).size());
  }
  seen.clear();
  for (const auto& r : infos_) {
    if (!unit.isEmpty() && r.unit != unit) continue;
    const QString key = r.ns + u'\n' + r.xmlName;
    if (seen.contains(key)) continue;
    seen.insert(key);
    if (r.type->type.kind == Kind::Enum) {
      ++c.enumerations;
      c.enumValues += r.type->type.enumInfo->valueCount;
    } else {
      ++c.arrays;
    }
  }
  return c;
}

QStringList RemotableTypeRegistry::units() const {
  QStringList out;
  for (const auto& r : classes_)
    if (!out.contains(r.unit)) out << r.unit;
  for (const auto& r : infos_)
    if (!out.contains(r.unit)) out << r.unit;
  return out;
}

QStringList RemotableTypeRegistry::namespaces() const {
  QStringList out;
  for (const auto& r : classes_)
    if (!out.contains(r.ns)) out << r.ns;
  for (const auto& r : infos_)
    if (!out.contains(r.ns)) out << r.ns;
  return out;
}

void RemotableTypeRegistry::clear() {
  classes_.clear();
  infos_.clear();
  props_.clear();
  unit_.clear();
}

}  // namespace soap
