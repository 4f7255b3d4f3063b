#include "Commands.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Batch commands need no screen: without one, windows are drawn off-screen.
    const bool gui = argc > 1 && qstrcmp(argv[1], "gui") == 0;
    if (!gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    host::CommandIo io{out, err};
    const int status = host::runCommandLine(QApplication::arguments(), io);
    out.flush();
    err.flush();
    return status;
}
