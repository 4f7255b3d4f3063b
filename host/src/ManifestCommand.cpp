// manifest PATH [--user NAME] [--lang N] [--company N] [options]: a scripted run
// of the module's loading-manifest window (options in hostmanifest/RunManifest.h).

#include "Commands.h"
#include "SessionArgs.h"

#include "hostmanifest/RunManifest.h"

namespace host {

int manifestCommand(const QStringList& args, CommandIo& io)
{
    auto parsed = parseSessionArgs(args, io.err);
    if (!parsed) {
        io.err << "usage: quintara-host manifest PATH [--user NAME] [--lang 1|2|3] [--company N] --out DIR ...\n";
        return 2;
    }
    // The company also picks the window's company.
    if (parsed->session.company > 0)
        parsed->rest << QStringLiteral("--company") << QString::number(parsed->session.company);
    auto session = startModuleSession(parsed->session, io.err);
    if (!session)
        return 1;
    ModuleSession* module = session.get();
    const int status = hostmanifest::runManifest(parsed->rest, io.err, [module](bool modal) {
        if (auto error = module->relExpedicao(modal))
            throw std::runtime_error(error->toStdString());
    });
    if (auto error = session->unload()) {
        io.err << "quintara-host: LibExit: " << *error << '\n';
        return status ? status : 1;
    }
    return status;
}

} // namespace host
