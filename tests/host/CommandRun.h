#pragma once
// Runs a quintara-host command line in-process and keeps what it printed.

#include "Commands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct Outcome
{
    int status;
    QString out;
    QString err;
};

inline Outcome command(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    host::CommandIo io{o, e};
    const int status = host::runCommandLine(QStringList{QStringLiteral("quintara-host")} + args, io);
    o.flush();
    e.flush();
    return {status, out, err};
}
