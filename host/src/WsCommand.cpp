// ws SUBCOMMAND...: inspects the SOAP contracts the module registers when it is
// loaded (contracts, operations, describe, types, envelope).

#include "Commands.h"
#include "ModuleSession.h"

#include "soap/Inspect.h"

#include <QFile>

#include <dlfcn.h>

namespace host {

int wsCommand(const QStringList& args, CommandIo& io)
{
    const QString path = ModuleSession::modulePath();
    // Loading runs the module's start-up, which registers the bindings.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        io.err << "quintara-host: cannot load the module " << path << ": " << dlerror() << '\n';
        return 1;
    }
    if (auto error = takeModuleError()) {
        io.err << "quintara-host: module start-up: " << *error << '\n';
        dlclose(library);
        return 1;
    }
    const int status = soap::runInspectCommand(args, io.out, io.err);
    using LibExitFn = void (*)();
    if (auto libExit = reinterpret_cast<LibExitFn>(dlsym(library, "LibExit")))
        libExit();
    dlclose(library);
    return status;
}

} // namespace host
