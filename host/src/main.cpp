#include "Commands.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    // Batch commands need no screen: without one, windows are drawn off-screen.
    const bool gui = argc > 1 && qstrcmp(argv[1], "gui") == 0;
    if (!gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the GUI hands Qt its own options (-style, -platform, ...); a batch
    // command keeps every argument for itself, so "search --style word" means
    // the dialog's style and not a widget style.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = gui ? argc : 1;
    QApplication app(qtArgc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    host::CommandIo io{out, err};
    const int status = host::runCommandLine(gui ? QApplication::arguments() : arguments, io);
    out.flush();
    err.flush();
    return status;
}
