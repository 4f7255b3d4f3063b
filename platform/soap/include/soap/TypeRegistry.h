#pragma once
// The remotable-type registry: which data class, enumeration and array travels
// under which XML name and namespace, and the item names of array members.

#include "soap/Remotable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace soap {

enum class MultiRefOption { Default, Inline, MultiRef };

// An enumeration, array or byte stream as RegisterXSInfo takes it.
struct XSTypeInfo
{
    const char* cppName;
    TypeRef type; // Kind::Enum, an array kind or Kind::Bytes
};

struct XSClassRegistration
{
    const RemotableClass* cls;
    QString ns;
    QString className;
    QString xmlName; // effective: the class name when registered empty
    bool scalar;
    MultiRefOption multiRef;
    QString unit;
};

struct XSInfoRegistration
{
    const XSTypeInfo* type;
    QString ns;
    QString typeName;
    QString xmlName; // effective
    QString unit;
};

struct ExternalPropNameRegistration
{
    const RemotableClass* cls;
    QString member;
    QString settings;
    QString unit;
};

class RemotableTypeRegistry
{
  public:
    // Registrations made between beginUnit and endUnit are tagged with that unit.
    void beginUnit(const QString& unit) { unit_ = unit; }
    void endUnit() { unit_.clear(); }

    void RegisterXSClass(const RemotableClass& cls, const QString& ns, const QString& className,
                         const QString& xmlName = QString(), bool isScalar = false,
                         MultiRefOption multiRef = MultiRefOption::Default);
    void RegisterXSInfo(const XSTypeInfo& type, const QString& ns, const QString& typeName,
                        const QString& xmlName = QString());
    // Settings text such as [ArrayItemName="string"]; throws on malformed text or
    // an unknown member.
    void RegisterExternalPropName(const RemotableClass& cls, const QString& member, const QString& settings);

    const QList<XSClassRegistration>& classRegistrations() const { return classes_; }
    const QList<XSInfoRegistration>& infoRegistrations() const { return infos_; }
    const QList<ExternalPropNameRegistration>& externalPropNames() const { return props_; }

    // First registration of a class (the XML name and namespace it travels under).
    const XSClassRegistration* findClass(const RemotableClass& cls) const;
    // Class registered under an XML name and namespace (the first one, the type class).
    const XSClassRegistration* findClassByXml(const QString& ns, const QString& xmlName) const;
    const XSInfoRegistration* findInfo(const XSTypeInfo& type) const;
    const XSInfoRegistration* findInfoByXml(const QString& ns, const QString& xmlName) const;
    const XSInfoRegistration* findEnum(const EnumInfo& e) const;
    // Item element name registered for an array member of a class, or empty.
    QString arrayItemName(const RemotableClass& cls, const QString& member) const;

    // Distinct XML types, optionally those one unit registered.
    struct Counts
    {
        int complexTypes = 0, members = 0, enumerations = 0, enumValues = 0, arrays = 0;
    };
    Counts counts(const QString& unit = QString()) const;
    QStringList units() const;
    QStringList namespaces() const;

    void clear();

  private:
    QString unit_;
    QList<XSClassRegistration> classes_;
    QList<XSInfoRegistration> infos_;
    QList<ExternalPropNameRegistration> props_;
    // Lookups by class, XML name and enumeration: index of the first registration.
    QHash<const RemotableClass*, qsizetype> classIndex_;
    QHash<QString, qsizetype> classXmlIndex_, infoXmlIndex_;
    QHash<const XSTypeInfo*, qsizetype> infoIndex_;
    QHash<const EnumInfo*, qsizetype> enumIndex_;
    QHash<QPair<const RemotableClass*, QString>, QString> itemNames_;
};

// The process-wide registry.
RemotableTypeRegistry& RemClassRegistry();

} // namespace soap
