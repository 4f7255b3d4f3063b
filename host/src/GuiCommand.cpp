// gui PATH [--user NAME] [--lang N] [--company N]: the host's main window on a
// session with the module loaded, until the window closes.

#include "Commands.h"
#include "MainWindow.h"
#include "ModuleSession.h"
#include "SessionArgs.h"

#include <QApplication>

namespace host {

hostcli::OptionList guiOptions()
{
    return sessionOptionList();
}

int guiCommand(const QStringList& args, CommandIo& io)
{
    SessionOptions options;
    try {
        QCommandLineParser parser;
        parseCommand(parser, "gui", args);
        options = sessionFrom(parser);
    } catch (const hostcli::UsageError& e) {
        return usageError("gui", e.message(), io);
    }
    auto session = startModuleSession(options, io.err);
    if (!session)
        return 1;
    int status = 0;
    {
        HostMainWindow window(*session, options.databasePath);
        window.show();
        status = QApplication::exec();
    }
    if (auto error = session->unload())
        io.err << "quintara-host: LibExit: " << *error << '\n';
    return status;
}

} // namespace host
