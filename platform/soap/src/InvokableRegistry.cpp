/*
 * Keeps the contracts with the settings registered for them and merges both into the binding that
 * the envelope reader and writer work from. Registration has an order: RegisterInterface must come
 * first, since the other calls throw for a contract without an entry, and a method's ReturnName
 * must be stored before settings for its return value are registered. The find functions return
 * pointers into the stored data, or null when nothing matches, while binding throws. Contracts are
 * told apart by the address of their type when registering and by name when looked up.
 */
#include "soap/InvokableRegistry.h"

#include "soap/Error.h"

#include <stdexcept>

namespace soap {

namespace {
// Being noreturn, it lets entry and method end without a return statement.
[[noreturn]] void unknown(const std::string& what)
{
    throw Error(what);
}

const OperationType* operationOf(const InterfaceType& t, const QString& name)
{
    for (int i = 0; i < t.operationCount; ++i)
        if (name == QLatin1String(t.operations[i].name))
            return &t.operations[i];
    return nullptr;
}
} // namespace

InvokableRegistry& InvRegistry()
{
    // Built on first use, so registrations that run during the static initialisation of other
    // sources find it ready.
    static InvokableRegistry registry;
    return registry;
}

InterfaceEntry& InvokableRegistry::entry(const InterfaceType& type)
{
    // The reference is good only until interfaces_ changes, so callers use it at once and do not
    // store it.
    for (auto& e : interfaces_)
        if (e.type == &type)
            return e;
    unknown(std::string("contract ") + type.name + " is not registered");
}

MethodInfo& InvokableRegistry::method(InterfaceEntry& e, const QString& name)
{
    for (auto& m : e.methods)
        if (m.name == name)
            return m;
    unknown("contract " + e.name.toStdString() + " has no operation " + name.toStdString());
}

void InvokableRegistry::RegisterInterface(const InterfaceType& type, const QString& ns,
                                          const QString& wsdlEncoding)
{
    for (auto& e : interfaces_)
        if (e.type == &type) { // a second registration updates the settings
            // The unit, invoke options, SOAPAction template and method settings from earlier calls
            // stay as they are.
            e.ns = ns;
            e.wsdlEncoding = wsdlEncoding;
            return;
        }
    InterfaceEntry e;
    e.type = &type;
    e.name = QString::fromUtf8(type.name);
    e.ns = ns;
    e.wsdlEncoding = wsdlEncoding;
    e.unit = unit_;
    // Each operation gets its entry from the start, so lookups also succeed for operations without
    // settings of their own.
    for (int i = 0; i < type.operationCount; ++i) {
        MethodInfo m;
        m.name = QString::fromUtf8(type.operations[i].name);
        e.methods.append(m);
    }
    interfaces_.append(e);
}

void InvokableRegistry::RegisterDefaultSOAPAction(const InterfaceType& type,
                                                  const QString& soapActionTemplate)
{
    entry(type).soapActionTemplate = soapActionTemplate;
}

void InvokableRegistry::RegisterInvokeOptions(const InterfaceType& type, unsigned options)
{
    entry(type).invokeOptions = options;
}

void InvokableRegistry::RegisterMethodInfo(const InterfaceType& type, const QString& name,
                                           const QString& externalName, const QString& settings,
                                           unsigned flags)
{
    // Parsed first, so malformed text throws before any field has changed.
    Settings parsed = parseSettings(settings);
    MethodInfo& m = method(entry(type), name);
    m.externalName = externalName;
    m.settingsText = settings;
    m.settings = parsed;
    m.flags = flags;
    m.registered = true;
}

void InvokableRegistry::RegisterParamInfo(const InterfaceType& type, const QString& methodName,
                                          const QString& param, const QString& externalName,
                                          const QString& settings, unsigned flags)
{
    Settings parsed = parseSettings(settings);
    InterfaceEntry& e = entry(type);
    MethodInfo& m = method(e, methodName);
    // Cannot be null: the method list is made from the same table, and method() has already thrown
    // for a name that is not in it.
    const OperationType* op = operationOf(type, methodName);
    // The return value is accepted under its ReturnName. With ReturnName="Resultado" stored by
    // RegisterMethodInfo, settings for Resultado pass although no parameter has that name.
    bool known = settingValue(m.settings, QStringLiteral("ReturnName")) == param;
    for (int i = 0; !known && i < op->paramCount; ++i)
        known = param == QLatin1String(op->params[i].name);
    if (!known)
        unknown("operation " + methodName.toStdString() + " of " + e.name.toStdString() +
                " has no parameter " + param.toStdString());
    // A repeated registration replaces the earlier one, so a name has at most one entry and
    // binding need not choose.
    for (auto& p : m.params)
        if (p.name == param) {
            p = {param, externalName, settings, parsed, flags};
            return;
        }
    m.params.append({param, externalName, settings, parsed, flags});
}

// Contract names ignore case; operation and parameter names do not.
const InterfaceEntry* InvokableRegistry::findInterface(const QString& name) const
{
    for (const auto& e : interfaces_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

const MethodInfo* InvokableRegistry::findMethod(const QString& contract, const QString& name) const
{
    const InterfaceEntry* e = findInterface(contract);
    if (!e)
        return nullptr;
    for (const auto& m : e->methods)
        if (m.name == name)
            return &m;
    return nullptr;
}

const OperationType* InvokableRegistry::findOperationType(const QString& contract, const QString& name) const
{
    const InterfaceEntry* e = findInterface(contract);
    return e ? operationOf(*e->type, name) : nullptr;
}

// param is the name used at registration, not the external name.
const ParamInfo* InvokableRegistry::findParamInfo(const QString& contract, const QString& name,
                                                  const QString& param) const
{
    const MethodInfo* m = findMethod(contract, name);
    if (!m)
        return nullptr;
    for (const auto& p : m->params)
        if (p.name == param)
            return &p;
    return nullptr;
}

// Worked out afresh on each call, so later registrations take effect with the next one. name is
// the declared operation name, not the external one.
OperationBinding InvokableRegistry::binding(const QString& contract, const QString& name) const
{
    const InterfaceEntry* e = findInterface(contract);
    if (!e)
        unknown("unknown contract " + contract.toStdString());
    const OperationType* op = operationOf(*e->type, name);
    const MethodInfo* m = findMethod(contract, name);
    if (!op || !m)
        unknown("contract " + e->name.toStdString() + " has no operation " + name.toStdString());

    OperationBinding b;
    b.contract = e->name;
    // An external name, when there is one, also goes into the SOAPAction and the response name
    // below.
    b.operation = m->externalName.isEmpty() ? m->name : m->externalName;
    b.ns = e->ns;
    b.document = (e->invokeOptions & ioDocument) != 0;
    // A copy, so replace leaves the stored template intact. Without a template, namespace urn:x
    // and operation Buscar give urn:x#Buscar.
    QString action = e->soapActionTemplate;
    if (action.isEmpty())
        action = e->ns + u'#' + QStringLiteral("%operationName%");
    b.soapAction = action.replace(QStringLiteral("%operationName%"), b.operation);
    b.responseName = b.operation + QStringLiteral("Response");

    auto bind = [&](const QString& pname, const TypeRef& type) {
        ParamBinding pb;
        pb.type = type;
        pb.name = pname;
        // Document style qualifies parameters with the contract namespace; rpc leaves them
        // unqualified unless a Namespace setting says otherwise.
        pb.ns = b.document ? e->ns : QString();
        pb.arrayItemName = type.itemName ? QString::fromUtf8(type.itemName) : QString();
        // Names and settings replace the defaults above only when they are not empty; the flags
        // are taken over as they are.
        for (const auto& p : m->params) {
            if (p.name != pname)
                continue;
            if (!p.externalName.isEmpty())
                pb.name = p.externalName;
            const QString ns = settingValue(p.settings, QStringLiteral("Namespace"));
            if (!ns.isEmpty())
                pb.ns = ns;
            const QString item = settingValue(p.settings, QStringLiteral("ArrayItemName"));
            if (!item.isEmpty())
                pb.arrayItemName = item;
            pb.flags = p.flags;
        }
        return pb;
    };
    for (int i = 0; i < op->paramCount; ++i)
        b.params.append(bind(QString::fromUtf8(op->params[i].name), op->params[i].type));
    // bind looks for settings under this same name, so those registered for the return value reach
    // the result.
    QString ret = settingValue(m->settings, QStringLiteral("ReturnName"));
    if (ret.isEmpty())
        ret = QStringLiteral("return");
    b.result = bind(ret, op->result);
    return b;
}

void InvokableRegistry::clear()
{
    // Pointers obtained from the find functions dangle after this.
    interfaces_.clear();
    unit_.clear();
}

} // namespace soap
