// mirror PATH [--user NAME] [--lang N] [--company N] --layout NAME ...: prints
// the mirror invoices of the chosen notes through the host's mirror-invoice
// window and the customer's export (options in hostwindow/MirrorCli.h).

#include "Commands.h"
#include "SessionArgs.h"

#include "hostwindow/MirrorCli.h"
#include "rtl/Exception.h"

namespace host {

int mirrorCommand(const QStringList& args, CommandIo& io)
{
    const auto parsed = parseSessionArgs(args, io.err);
    if (!parsed) {
        io.err << "usage: quintara-host mirror PATH [--user NAME] [--lang 1|2|3] [--company N] --layout NAME ...\n";
        return 2;
    }
    hostwindow::mirror_cli::MirrorRequest request;
    try {
        request = hostwindow::mirror_cli::parseMirrorArgs(parsed->rest);
    } catch (const rtl::Exception& error) {
        io.err << "quintara-host mirror: " << error.message() << '\n';
        return 2;
    }
    request.databasePath = parsed->session.databasePath;
    auto session = startModuleSession(parsed->session, io.err);
    if (!session)
        return 1;
    ModuleSession* module = session.get();
    const auto resolve = [module](const QString& layout) { return module->mirrorExport(layout); };
    const int status = hostwindow::mirror_cli::runMirror(request, resolve, io.out, io.err);
    if (auto error = session->unload()) {
        io.err << "quintara-host: LibExit: " << *error << '\n';
        return status ? status : 1;
    }
    return status;
}

} // namespace host
