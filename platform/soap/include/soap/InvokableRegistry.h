#pragma once
// The invokable-interface registry: service contracts with their namespace,
// encoding, SOAPAction, invocation style, and the settings of each operation
// and parameter.

#include "soap/Remotable.h"
#include "soap/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace soap {

// Static description of a contract's operations in slot order (what an
// invokable interface declares).
struct ParamType
{
    const char* name;
    TypeRef type;
};
struct OperationType
{
    const char* name;
    const ParamType* params;
    int paramCount;
    TypeRef result;
};
struct InterfaceType
{
    const char* name;
    const OperationType* operations;
    int operationCount;
};

enum InvokeOption : unsigned {
    ioDefault = 0,  // remote-procedure style, SOAP encoding
    ioDocument = 1, // document/literal, parameters wrapped in the operation's element
};

struct ParamInfo
{
    QString name;
    QString externalName;
    QString settingsText;
    Settings settings;
    unsigned flags = 0;
};

struct MethodInfo
{
    QString name;
    QString externalName;
    QString settingsText;
    Settings settings;
    unsigned flags = 0;
    bool registered = false; // RegisterMethodInfo was called
    QList<ParamInfo> params; // in registration order, the return element included
};

struct InterfaceEntry
{
    const InterfaceType* type = nullptr;
    QString name;
    QString ns;
    QString wsdlEncoding;
    QString soapActionTemplate;
    unsigned invokeOptions = ioDefault;
    QString unit;
    QList<MethodInfo> methods; // one per operation, slot order
};

// What goes on the wire for one parameter (or the return element).
struct ParamBinding
{
    QString name; // element name
    QString ns;   // element namespace; empty: unqualified
    unsigned flags = 0;
    QString arrayItemName; // arrays: item element name
    TypeRef type;
};
struct OperationBinding
{
    QString contract;
    QString operation; // external name
    QString ns;        // target namespace
    QString soapAction;
    bool document = false;
    QList<ParamBinding> params;
    ParamBinding result;
    QString responseName; // operation followed by "Response"
};

class InvokableRegistry
{
  public:
    void beginUnit(const QString& unit) { unit_ = unit; }
    void endUnit() { unit_.clear(); }

    // Every call throws soap::Error for an unknown contract, operation
    // or parameter, or a malformed settings text.
    void RegisterInterface(const InterfaceType& type, const QString& ns, const QString& wsdlEncoding);
    void RegisterDefaultSOAPAction(const InterfaceType& type, const QString& soapActionTemplate);
    void RegisterInvokeOptions(const InterfaceType& type, unsigned options);
    void RegisterMethodInfo(const InterfaceType& type, const QString& method, const QString& externalName,
                            const QString& settings, unsigned flags);
    // The parameter may also be the return element's name.
    void RegisterParamInfo(const InterfaceType& type, const QString& method, const QString& param,
                           const QString& externalName, const QString& settings, unsigned flags);

    const QList<InterfaceEntry>& interfaces() const { return interfaces_; }
    const InterfaceEntry* findInterface(const QString& name) const;
    const MethodInfo* findMethod(const QString& contract, const QString& method) const;
    const OperationType* findOperationType(const QString& contract, const QString& method) const;
    const ParamInfo* findParamInfo(const QString& contract, const QString& method,
                                   const QString& param) const;
    // The settings resolved into what the wire carries; throws for unknown names.
    OperationBinding binding(const QString& contract, const QString& method) const;

    void clear();

  private:
    InterfaceEntry& entry(const InterfaceType& type);
    MethodInfo& method(InterfaceEntry& e, const QString& name);
    QString unit_;
    QList<InterfaceEntry> interfaces_;
};

InvokableRegistry& InvRegistry();

} // namespace soap
