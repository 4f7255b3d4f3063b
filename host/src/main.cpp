#include "Commands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    host::CommandIo io{out, err};
    const int status = host::runCommandLine(QCoreApplication::arguments(), io);
    out.flush();
    err.flush();
    return status;
}
