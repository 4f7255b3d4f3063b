// gui PATH [--user NAME] [--lang N] [--company N] [--screenshot DIR]: the host's
// main window on a session with the module loaded, until the window closes;
// with --screenshot, a PNG of each window into DIR instead (Screenshots.h).

#include "Commands.h"
#include "MainWindow.h"
#include "ModuleSession.h"
#include "Screenshots.h"
#include "SessionArgs.h"

#include "ui/Application.h"

#include <QApplication>

namespace host {

int guiCommand(const QStringList& args, CommandIo& io)
{
    auto parsed = parseSessionArgs(args, io.err);
    QString screenshots;
    if (parsed && parsed->rest.size() == 2 && parsed->rest.at(0) == u"--screenshot") {
        screenshots = parsed->rest.at(1);
        parsed->rest.clear();
    }
    if (!parsed || !parsed->rest.isEmpty()) {
        io.err << "usage: quintara-host gui PATH [--user NAME] [--lang 1|2|3] [--company N] [--screenshot DIR]\n";
        return 2;
    }
    auto session = startModuleSession(parsed->session, io.err);
    if (!session)
        return 1;
    int status = 0;
    if (!screenshots.isEmpty()) {
        try {
            for (const QString& file : takeScreenshots(*session, parsed->session.databasePath, screenshots))
                io.out << file << '\n';
        } catch (const std::exception& error) {
            io.err << "quintara-host: gui --screenshot: " << ui::errorMessage(error) << '\n';
            status = 1;
        }
    } else {
        HostMainWindow window(*session, parsed->session.databasePath);
        window.show();
        status = QApplication::exec();
    }
    if (auto error = session->unload())
        io.err << "quintara-host: LibExit: " << *error << '\n';
    return status;
}

} // namespace host
