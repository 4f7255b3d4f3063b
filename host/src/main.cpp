#include "Commands.h"
#include "QuietQtMessages.h"
#include "cli/Progress.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

bool hasScreen()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray command = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    bool asksForHelp = false;
    bool screenshots = false;
    for (int i = 2; i < argc; ++i) {
        asksForHelp = asksForHelp || qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0;
        screenshots = screenshots || qstrcmp(argv[i], "--screenshot") == 0;
    }
    // Pictures of the windows need no person: without a screen they are drawn off-screen.
    const bool gui = command == "gui" && !asksForHelp && !screenshots;
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (gui && !platformChosen && !hasScreen()) {
        std::fputs(
            "quintara-host gui: no display to show the window on (set DISPLAY, or QT_QPA_PLATFORM=offscreen "
            "to run it off-screen)\n",
            stderr);
        return 1;
    }
    // Batch commands need no screen: without one, windows are drawn off-screen.
    if (!gui && !platformChosen && !hasScreen())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::installQuietQtMessages();

    // Only the GUI hands Qt its own options (-style, -platform, ...); a batch
    // command keeps every argument for itself, so "search --style word" means
    // the dialog's style and not a widget style.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = gui ? argc : 1;
    std::unique_ptr<QCoreApplication> app;
    if (host::commandNeedsWindows(arguments.value(1)))
        app = std::make_unique<QApplication>(qtArgc, argv);
    else
        app = std::make_unique<QCoreApplication>(qtArgc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    host::CommandIo io{out, err, hostcli::standardErrorIsTerminal()};
    int status = host::runCommandLine(gui ? QCoreApplication::arguments() : arguments, io);
    out.flush();
    // Output that could not be written is a failed run (a full disk, "> /dev/full").
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        err << "quintara-host: cannot write the standard output\n";
        status = status ? status : 1;
    }
    err.flush();
    return status;
}
