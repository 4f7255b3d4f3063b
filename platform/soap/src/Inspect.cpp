/*
 * Prints the contents of both registries as text: contracts, their operations, one operation in
 * full, the XML types, and an example request. Contract and operation names given by the caller
 * are resolved through contractNamed and operationNamed, which throw on an unknown name. Nothing
 * here changes a registry, so the output depends on the registrations made beforehand. The example
 * goes through sampleValue and writeRequest and thus shows what the envelope writer really
 * produces.
 */
#include "soap/Inspect.h"

#include "Failure.h"
#include "soap/Envelope.h"
#include "soap/InvokableRegistry.h"
#include "soap/TypeRegistry.h"

namespace soap {

namespace {

using detail::fail;

// The number comes first and also covers bits that have no word here; with neither optional nor
// nillable set it stands alone.
QString flagsText(unsigned flags)
{
    QStringList f;
    if (flags & IS_OPTN)
        f << QStringLiteral("optional");
    if (flags & IS_NLBL)
        f << QStringLiteral("nillable");
    return QStringLiteral("%1%2").arg(flags).arg(f.isEmpty() ? QString() : " (" + f.join(", ") + ")");
}

QString typeText(const TypeRef& t)
{
    return QStringLiteral("%1 {%2}%3")
        .arg(QLatin1String(kindName(t.kind)), QString::fromUtf8(t.ns), QString::fromUtf8(t.name));
}

// The reference points into the registry's list, so it holds only while no contract is added and
// the registry is not cleared. The search ignores case, and callers go on with the entry's own
// spelling.
const InterfaceEntry& contractNamed(const QString& name)
{
    const InterfaceEntry* e = InvRegistry().findInterface(name);
    if (!e)
        fail(QStringLiteral("unknown contract %1").arg(name));
    return *e;
}

// Unlike the contract name, the operation name must match in case.
const OperationType& operationNamed(const InterfaceEntry& contract, const QString& name)
{
    const OperationType* op = InvRegistry().findOperationType(contract.name, name);
    if (!op)
        fail(QStringLiteral("contract %1 has no operation %2").arg(contract.name, name));
    return *op;
}

// Tells a parameter without a registration ("none") from one registered with an empty settings
// text ("(empty)").
QString paramSettingsText(const ParamInfo* info)
{
    if (!info)
        return QStringLiteral("none");
    return (info->settingsText.isEmpty() ? QStringLiteral("(empty)") : info->settingsText) + ", flags " +
           flagsText(info->flags);
}

void printParameter(const InterfaceEntry& contract, const QString& operation, const ParamBinding& p,
                    QTextStream& out)
{
    out << "parameter " << p.name << ": " << typeText(p.type) << "; element {" << p.ns << "}" << p.name;
    if (!p.arrayItemName.isEmpty())
        out << ", items " << p.arrayItemName;
    out << "; settings " << paramSettingsText(InvRegistry().findParamInfo(contract.name, operation, p.name))
        << "\n";
}

// The full namespace, its path, or its short form (path without the leading
// "Dominio.ObjetosDeValor.", "arrays", "message").
bool inNamespace(const QString& ns, const QString& filter)
{
    // The slash ties the filter to the start of a path segment: arrays matches a namespace ending
    // in /arrays or /Arrays, but not one ending in /subarrays. The short form is compared case
    // sensitively.
    return filter.isEmpty() || ns == filter || ns.endsWith(u'/' + filter, Qt::CaseInsensitive) ||
           ns.endsWith(QStringLiteral("/Dominio.ObjetosDeValor.") + filter);
}

} // namespace

void printContracts(QTextStream& out)
{
    // The count covers all operations of the contract, with or without settings, since registering
    // it creates a MethodInfo for each.
    for (const InterfaceEntry& e : InvRegistry().interfaces())
        out << e.name << "\t" << e.unit << "\t" << e.methods.size() << " operations\t" << e.ns << "\n";
}

void printOperations(const QString& contract, QTextStream& out)
{
    const InterfaceEntry& e = contractNamed(contract);
    // Read from the type tables, so the names are the declared ones, without the external names
    // that settings may give.
    for (int i = 0; i < e.type->operationCount; ++i) {
        const OperationType& op = e.type->operations[i];
        QStringList ps;
        for (int p = 0; p < op.paramCount; ++p)
            ps << QString::fromUtf8(op.params[p].name) + u':' + u' ' +
                      QString::fromUtf8(op.params[p].type.name);
        out << op.name << "(" << ps.join(", ") << ") -> " << op.result.name << "\n";
    }
}

void printOperation(const QString& contract, const QString& operation, QTextStream& out)
{
    const InvokableRegistry& inv = InvRegistry();
    const InterfaceEntry& e = contractNamed(contract);
    // Called only for its failure on an unknown name. Past it findMethod finds an entry, because
    // registering a contract adds a MethodInfo for each operation of its type.
    operationNamed(e, operation);
    const MethodInfo* m = inv.findMethod(e.name, operation);
    const OperationBinding b = inv.binding(e.name, operation);
    out << "contract: " << e.name << " (unit " << e.unit << ")\n"
        << "target namespace: " << e.ns << "\n"
        << "encoding: " << e.wsdlEncoding << "\n"
        << "SOAPAction: " << b.soapAction << "\n"
        << "style: " << (b.document ? "document/literal (ioDocument)" : "rpc (default)") << "\n"
        << "operation: " << m->name << "\n";
    // The MethodInfo exists even when no settings were registered, so this flag has to tell the
    // two cases apart.
    if (m->registered)
        out << "method settings: external name \"" << m->externalName << "\", " << m->settingsText
            << ", flags " << flagsText(m->flags) << "\n";
    else
        out << "method settings: none registered\n";
    for (const ParamBinding& p : b.params)
        printParameter(e, operation, p, out);
    const ParamInfo* ri = inv.findParamInfo(e.name, operation, b.result.name);
    out << "return " << b.result.name << ": " << typeText(b.result.type) << "; element {" << b.result.ns
        << "}" << b.result.name << "; settings "
        << (ri ? ri->settingsText + ", flags " + flagsText(ri->flags) : QStringLiteral("none")) << "\n";
}

void printTypes(const QString& ns, QTextStream& out)
{
    const RemotableTypeRegistry& reg = RemClassRegistry();
    QStringList seen;
    // Each XML type once, though several units register it.
    auto first = [&](const QString& typeNs, const QString& xmlName) {
        // The key is recorded only for a type that passes the filter, so seen also tells at the
        // end whether anything was printed. Both loops share it: an array with the name and
        // namespace of a class already listed is left out.
        const QString key = typeNs + u'|' + xmlName;
        if (!inNamespace(typeNs, ns) || seen.contains(key))
            return false;
        seen << key;
        return true;
    };
    for (const XSClassRegistration& r : reg.classRegistrations()) {
        if (first(r.ns, r.xmlName))
            out << "complex\t{" << r.ns << "}" << r.xmlName << "\t" << allMembers(*r.cls).size()
                << " members\n";
    }
    for (const XSInfoRegistration& r : reg.infoRegistrations()) {
        if (!first(r.ns, r.xmlName))
            continue;
        // What is not an enumeration is an array or a byte stream; without an item name it is
        // shown as bytes.
        if (r.type->type.kind == Kind::Enum)
            out << "enum\t{" << r.ns << "}" << r.xmlName << "\t" << r.type->type.enumInfo->valueCount
                << " values\n";
        else
            out << "array\t{" << r.ns << "}" << r.xmlName << "\t"
                << (r.type->type.itemName ? r.type->type.itemName : "bytes") << "\n";
    }
    // An empty filter over an empty registry prints nothing and is no error.
    if (seen.isEmpty() && !ns.isEmpty())
        fail(QStringLiteral("no types in namespace %1").arg(ns));
}

void printExampleEnvelope(const QString& contract, const QString& operation, QTextStream& out)
{
    const InterfaceEntry& e = contractNamed(contract);
    const OperationType& op = operationNamed(e, operation);
    // These own what the pointers in values refer to, so they must live until writeRequest has
    // returned.
    std::vector<std::unique_ptr<TRemotable>> keep;
    std::vector<std::unique_ptr<TXSDecimal>> decimals;
    std::vector<std::unique_ptr<TXSDateTime>> dates;
    QList<Value> values;
    // One value per declared parameter, in declared order, which is the count and order
    // writeRequest expects.
    for (int i = 0; i < op.paramCount; ++i)
        values << sampleValue(op.params[i].type, keep, decimals, dates);
    Request r;
    // Printing starts only after the envelope is complete, so a failure, such as a class that is
    // not registered, leaves nothing half printed.
    try {
        r = writeRequest(e.name, operation, values);
    } catch (const std::exception& ex) {
        fail(QStringLiteral("cannot write the envelope: %1").arg(QString::fromUtf8(ex.what())));
    }
    // Only the document; "describe" shows the SOAPAction.
    out << QString::fromUtf8(r.envelope) << "\n";
}

} // namespace soap
