// gui PATH [--user NAME] [--lang N] [--company N]: the host's main window on a
// session with the module loaded, until the window closes.

#include "Commands.h"
#include "MainWindow.h"
#include "ModuleSession.h"
#include "SessionArgs.h"

#include <QApplication>

namespace host {

int guiCommand(const QStringList& args, CommandIo& io)
{
    const auto parsed = parseSessionArgs(args, io.err);
    if (!parsed || !parsed->rest.isEmpty()) {
        io.err << "usage: quintara-host gui PATH [--user NAME] [--lang 1|2|3] [--company N]\n";
        return 2;
    }
    auto session = startModuleSession(parsed->session, io.err);
    if (!session)
        return 1;
    int status = 0;
    {
        HostMainWindow window(*session, parsed->session.databasePath);
        window.show();
        status = QApplication::exec();
    }
    if (auto error = session->unload())
        io.err << "quintara-host: LibExit: " << *error << '\n';
    return status;
}

} // namespace host
