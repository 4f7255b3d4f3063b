// mirror PATH [--user NAME] [--lang N] [--company N] --layout NAME ...: prints
// the mirror invoices of the chosen notes through the host's mirror-invoice
// window and the customer's export (options in window/MirrorCli.h).

#include "Commands.h"
#include "SessionArgs.h"

#include "window/MirrorCli.h"

namespace host {

hostcli::OptionList mirrorOptions()
{
    return sessionOptionList() + hostwindow::mirror_cli::mirrorOptionList();
}

int mirrorCommand(const QStringList& args, CommandIo& io)
{
    SessionOptions sessionOptions;
    hostwindow::mirror_cli::MirrorRequest request;
    try {
        QCommandLineParser parser;
        parseCommand(parser, "mirror", args);
        sessionOptions = sessionFrom(parser);
        request = hostwindow::mirror_cli::mirrorRequestFrom(parser);
    } catch (const hostcli::UsageError& e) {
        return usageError("mirror", e.message(), io);
    }
    request.databasePath = sessionOptions.databasePath;
    auto session = startModuleSession(sessionOptions, io.err);
    if (!session)
        return 1;
    ModuleSession* module = session.get();
    const auto resolve = [module](const QString& layout) { return module->mirrorExport(layout); };
    hostcli::ProgressLine progress(io.err, io.errIsTerminal);
    const int status = hostwindow::mirror_cli::runMirror(request, resolve, io.out, io.err, &progress);
    progress.finish();
    if (auto error = session->unload()) {
        io.err << "quintara-host: LibExit: " << *error << '\n';
        return status ? status : 1;
    }
    return status;
}

} // namespace host
