#include "soap/Inspect.h"

#include "soap/Envelope.h"
#include "soap/InvokableRegistry.h"
#include "soap/TypeRegistry.h"

namespace soap {

namespace {

const char* kUsage = "usage: ws contracts\n"
                     "       ws operations CONTRACT\n"
                     "       ws describe CONTRACT OPERATION\n"
                     "       ws types [--namespace NS]\n"
                     "       ws envelope CONTRACT OPERATION\n";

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

int usage(QTextStream& err, const QString& why = QString())
{
    if (!why.isEmpty())
        err << why << "\n";
    err << kUsage;
    err.flush();
    return 2;
}

} // namespace

int runInspectCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const InvokableRegistry& inv = InvRegistry();
    if (args.isEmpty())
        return usage(err);
    const QString cmd = args[0];

    auto contractArg = [&](const InterfaceEntry*& e) {
        e = inv.findInterface(args.value(1));
        if (!e) {
            usage(err, QStringLiteral("unknown contract: %1").arg(args.value(1)));
            return false;
        }
        return true;
    };
    auto operationArg = [&](const InterfaceEntry* e, const OperationType*& op) {
        op = inv.findOperationType(e->name, args.value(2));
        if (!op) {
            usage(err, QStringLiteral("contract %1 has no operation %2").arg(e->name, args.value(2)));
            return false;
        }
        return true;
    };

    if (cmd == QLatin1String("contracts") && args.size() == 1) {
        for (const InterfaceEntry& e : inv.interfaces())
            out << e.name << "\t" << e.unit << "\t" << e.methods.size() << " operations\t" << e.ns << "\n";
        return 0;
    }
    if (cmd == QLatin1String("operations") && args.size() == 2) {
        const InterfaceEntry* e = nullptr;
        if (!contractArg(e))
            return 2;
        for (int i = 0; i < e->type->operationCount; ++i) {
            const OperationType& op = e->type->operations[i];
            QStringList ps;
            for (int p = 0; p < op.paramCount; ++p)
                ps << QString::fromUtf8(op.params[p].name) + u':' + u' ' +
                          QString::fromUtf8(op.params[p].type.name);
            out << op.name << "(" << ps.join(", ") << ") -> " << op.result.name << "\n";
        }
        return 0;
    }
    if (cmd == QLatin1String("describe") && args.size() == 3) {
        const InterfaceEntry* e = nullptr;
        const OperationType* op = nullptr;
        if (!contractArg(e) || !operationArg(e, op))
            return 2;
        const MethodInfo* m = inv.findMethod(e->name, args[2]);
        const OperationBinding b = inv.binding(e->name, args[2]);
        out << "contract: " << e->name << " (unit " << e->unit << ")\n"
            << "target namespace: " << e->ns << "\n"
            << "encoding: " << e->wsdlEncoding << "\n"
            << "SOAPAction: " << b.soapAction << "\n"
            << "style: " << (b.document ? "document/literal (ioDocument)" : "rpc (default)") << "\n"
            << "operation: " << m->name << "\n";
        if (m->registered)
            out << "method settings: external name \"" << m->externalName << "\", " << m->settingsText
                << ", flags " << flagsText(m->flags) << "\n";
        else
            out << "method settings: none registered\n";
        for (const ParamBinding& p : b.params) {
            const ParamInfo* pi = inv.findParamInfo(e->name, args[2], p.name);
            out << "parameter " << p.name << ": " << typeText(p.type) << "; element {" << p.ns << "}"
                << p.name;
            if (!p.arrayItemName.isEmpty())
                out << ", items " << p.arrayItemName;
            out << "; settings "
                << (pi ? (pi->settingsText.isEmpty() ? QStringLiteral("(empty)") : pi->settingsText) +
                             ", flags " + flagsText(pi->flags)
                       : QStringLiteral("none"))
                << "\n";
        }
        const ParamInfo* ri = inv.findParamInfo(e->name, args[2], b.result.name);
        out << "return " << b.result.name << ": " << typeText(b.result.type) << "; element {" << b.result.ns
            << "}" << b.result.name << "; settings "
            << (ri ? ri->settingsText + ", flags " + flagsText(ri->flags) : QStringLiteral("none")) << "\n";
        return 0;
    }
    if (cmd == QLatin1String("types") &&
        (args.size() == 1 || (args.size() == 3 && args[1] == QLatin1String("--namespace")))) {
        const QString filter = args.value(2);
        const RemotableTypeRegistry& reg = RemClassRegistry();
        QStringList seen;
        bool any = false;
        auto matches = [&](const QString& ns) {
            // The full namespace, its path, or its short form (path without the
            // leading "Dominio.ObjetosDeValor.", "arrays", "message").
            return filter.isEmpty() || ns == filter || ns.endsWith(u'/' + filter, Qt::CaseInsensitive) ||
                   ns.endsWith(QStringLiteral("/Dominio.ObjetosDeValor.") + filter);
        };
        for (const XSClassRegistration& r : reg.classRegistrations()) {
            const QString key = r.ns + u'|' + r.xmlName;
            if (!matches(r.ns) || seen.contains(key))
                continue;
            seen << key;
            any = true;
            out << "complex\t{" << r.ns << "}" << r.xmlName << "\t" << allMembers(*r.cls).size()
                << " members\n";
        }
        for (const XSInfoRegistration& r : reg.infoRegistrations()) {
            const QString key = r.ns + u'|' + r.xmlName;
            if (!matches(r.ns) || seen.contains(key))
                continue;
            seen << key;
            any = true;
            if (r.type->type.kind == Kind::Enum)
                out << "enum\t{" << r.ns << "}" << r.xmlName << "\t" << r.type->type.enumInfo->valueCount
                    << " values\n";
            else
                out << "array\t{" << r.ns << "}" << r.xmlName << "\t"
                    << (r.type->type.itemName ? r.type->type.itemName : "bytes") << "\n";
        }
        if (!any && !filter.isEmpty())
            return usage(err, QStringLiteral("no types in namespace %1").arg(filter));
        return 0;
    }
    if (cmd == QLatin1String("envelope") && args.size() == 3) {
        const InterfaceEntry* e = nullptr;
        const OperationType* op = nullptr;
        if (!contractArg(e) || !operationArg(e, op))
            return 2;
        std::vector<std::unique_ptr<TRemotable>> keep;
        std::vector<std::unique_ptr<TXSDecimal>> decimals;
        std::vector<std::unique_ptr<TXSDateTime>> dates;
        QList<Value> values;
        for (int i = 0; i < op->paramCount; ++i)
            values << sampleValue(op->params[i].type, keep, decimals, dates);
        try {
            const Request r = writeRequest(e->name, args[2], values);
            // Only the document, so it can be piped to an XML tool; "describe" shows the SOAPAction.
            out << QString::fromUtf8(r.envelope) << "\n";
        } catch (const std::exception& ex) {
            err << "cannot write the envelope: " << ex.what() << "\n";
            return 1;
        }
        return 0;
    }
    return usage(err, QStringLiteral("unknown or incomplete command: %1").arg(args.join(u' ')));
}

} // namespace soap
