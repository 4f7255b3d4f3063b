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
namespace {

const QCommandLineOption
    kScreenshot(QStringLiteral("screenshot"),
                QStringLiteral("writes a PNG of each window of the host and the module into DIR "
                               "instead of opening the main window"),
                QStringLiteral("DIR"));

} // namespace

hostcli::OptionList guiOptions()
{
    return sessionOptionList() << kScreenshot;
}

int guiCommand(const QStringList& args, CommandIo& io)
{
    SessionOptions options;
    QString screenshots;
    try {
        QCommandLineParser parser;
        parseCommand(parser, "gui", args);
        options = sessionFrom(parser);
        screenshots = parser.value(kScreenshot);
    } catch (const hostcli::UsageError& e) {
        return usageError("gui", e.message(), io);
    }
    auto session = startModuleSession(options, io.err);
    if (!session)
        return 1;
    int status = 0;
    if (!screenshots.isEmpty()) {
        try {
            for (const QString& file : takeScreenshots(*session, screenshots))
                io.out << file << '\n';
        } catch (const std::exception& error) {
            io.err << "quintara-host: gui --screenshot: " << ui::errorMessage(error) << '\n';
            status = 1;
        }
    } else {
        HostMainWindow window(*session);
        window.show();
        status = QApplication::exec();
    }
    if (auto error = session->unload())
        io.err << "quintara-host: LibExit: " << *error << '\n';
    return status;
}

} // namespace host
