// ws SUBCOMMAND...: inspects the SOAP contracts the module registers when it is
// loaded (contracts, operations, describe, types, envelope).

#include "Commands.h"
#include "ModuleSession.h"

#include "soap/Inspect.h"

#include <QFile>

#include <dlfcn.h>

namespace host {
namespace {

// What parse has checked and show prints from. A name the subcommand does not take stays empty.
struct WsRequest
{
    QString subcommand;
    QString contract;
    QString operation;
    QString ns;
};

// The names each subcommand takes after its own.
struct Subcommand
{
    const char* name;
    int names; // CONTRACT, then OPERATION
};
// The table drives the checks in parse; show picks the printer by name on its own, so a new row
// needs a branch there too, or it would print an envelope.
constexpr Subcommand kSubcommands[] = {
    {"contracts", 0}, {"operations", 1}, {"describe", 2}, {"types", 0}, {"envelope", 2},
};

// Raises hostcli::UsageError.
WsRequest parse(const QStringList& args)
{
    using hostcli::UsageError;
    QCommandLineParser parser;
    parseCommand(parser, "ws", args);
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw UsageError(QStringLiteral("what to show is missing"));
    WsRequest r;
    r.subcommand = positional.front();
    const Subcommand* sub = nullptr;
    for (const Subcommand& s : kSubcommands) {
        if (r.subcommand == QLatin1String(s.name))
            sub = &s;
    }
    if (!sub)
        throw UsageError(QStringLiteral("unknown subcommand \"%1\"").arg(r.subcommand));
    const QStringList names = positional.mid(1);
    // "describe A" leaves one name where two are needed and is refused with "describe needs
    // CONTRACT OPERATION". A row with 0 names cannot fail here.
    if (names.size() < sub->names)
        throw UsageError(QStringLiteral("%1 needs %2")
                             .arg(r.subcommand, sub->names == 1 ? QStringLiteral("a CONTRACT")
                                                                : QStringLiteral("CONTRACT OPERATION")));
    // names.at(sub->names) is the first name too many: for "operations A B" that is index 1, B.
    if (names.size() > sub->names)
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(names.at(sub->names)));
    // value() gives an empty string past the end of the list, so contracts and types leave both
    // fields empty.
    r.contract = names.value(0);
    r.operation = names.value(1);
    if (parser.isSet(QStringLiteral("namespace"))) {
        if (r.subcommand != u"types")
            throw UsageError(QStringLiteral("--namespace goes with types"));
        r.ns = parser.value(QStringLiteral("namespace"));
        // With an empty value refused, an empty ns in show means that the option was not given.
        if (r.ns.isEmpty())
            throw UsageError(QStringLiteral("--namespace takes a namespace"));
    }
    return r;
}

void show(const WsRequest& r, QTextStream& out)
{
    if (r.subcommand == u"contracts")
        soap::printContracts(out);
    else if (r.subcommand == u"operations")
        soap::printOperations(r.contract, out);
    else if (r.subcommand == u"describe")
        soap::printOperation(r.contract, r.operation, out);
    else if (r.subcommand == u"types")
        soap::printTypes(r.ns, out);
    else
        soap::printExampleEnvelope(r.contract, r.operation, out);
}

} // namespace

hostcli::OptionList wsOptions()
{
    return {
        {QStringLiteral("namespace"),
         QStringLiteral("types: only those of this namespace (the full URI, its path or its short form)"),
         QStringLiteral("NS")},
    };
}

int wsCommand(const QStringList& args, CommandIo& io)
{
    WsRequest request;
    try {
        request = parse(args);
    } catch (const hostcli::UsageError& e) {
        return usageError("ws", e.message(), io);
    }
    const QString path = ModuleSession::modulePath();
    // Loading runs the module's start-up, which registers the bindings.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        io.err << "quintara-host: cannot load the module " << path << ": " << dlerror() << '\n';
        return 1;
    }
    // A module can load and still have failed in its start-up; that error is fetched here, before
    // anything is printed from the registrations. LibExit is not called on this path.
    if (auto error = takeModuleError()) {
        io.err << "quintara-host: module start-up: " << *error << '\n';
        dlclose(library);
        return 1;
    }
    int status = 0;
    try {
        show(request, io.out);
    } catch (const std::exception& e) {
        // A contract, operation or namespace the module does not register.
        io.err << "quintara-host ws: " << QString::fromUtf8(e.what()) << '\n';
        // No return here: the module must still be shut down and unloaded below.
        status = 1;
    }
    using LibExitFn = void (*)();
    // dlsym gives null when the module exports no LibExit, and the call is then skipped. It has to
    // come before dlclose, since the pointer leads into the library's code.
    if (auto libExit = reinterpret_cast<LibExitFn>(dlsym(library, "LibExit")))
        libExit();
    dlclose(library);
    return status;
}

} // namespace host
