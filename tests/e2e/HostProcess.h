#pragma once
// Runs the built quintara-host as a person would, with the built module and
// no display, and collects its exit status and output.

#include <QProcess>
#include <QString>
#include <QStringList>

struct HostRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline HostRun host(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUINTARA_MODULE"), QStringLiteral(QUINTARA_MODULE_FILE));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUINTARA_HOST_FILE), arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
