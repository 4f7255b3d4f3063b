// manifest PATH [--user NAME] [--lang N] [--company N] [options]: a scripted run
// of the module's loading-manifest window (options in manifest/ManifestOptions.h).

#include "Commands.h"
#include "SessionArgs.h"

#include "cli/Progress.h"
#include "manifest/ManifestOptions.h"
#include "manifest/RunManifest.h"
#include "rtl/Exception.h"

namespace host {

hostcli::OptionList manifestOptions()
{
    // The session's --company also picks the window's company.
    return sessionOptionList() + hostmanifest::manifestOptionList();
}

int manifestCommand(const QStringList& args, CommandIo& io)
{
    // Every option is checked before the session is opened: a usage error
    // writes nothing to the database.
    SessionOptions sessionOptions;
    hostmanifest::ManifestOptions options;
    try {
        QCommandLineParser parser;
        parseCommand(parser, "manifest", args);
        sessionOptions = sessionFrom(parser);
        options = hostmanifest::manifestOptionsFrom(parser);
    } catch (const hostcli::UsageError& e) {
        return usageError("manifest", e.message(), io);
    }
    auto session = startModuleSession(sessionOptions, io.err);
    if (!session)
        return 1;
    ModuleSession* module = session.get();
    hostcli::ProgressLine progress(io.err, io.errIsTerminal);
    const int status = hostmanifest::runManifestOptions(
        options, io.err,
        [module](bool modal) {
            if (auto error = module->relExpedicao(modal))
                throw rtl::Exception(*error);
        },
        &progress);
    progress.finish();
    if (auto error = session->unload()) {
        io.err << "quintara-host: LibExit: " << *error << '\n';
        return status ? status : 1;
    }
    return status;
}

} // namespace host
