#pragma once
// Runs the built quintara-host as a person would, with the built module and
// no display, and collects its exit status and output.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

struct HostRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts it and leaves it running (to run several at once).
inline std::unique_ptr<QProcess> startHost(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUINTARA_MODULE"), QStringLiteral(QUINTARA_MODULE_FILE));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(QUINTARA_HOST_FILE), arguments);
    return process;
}

inline HostRun finished(QProcess& process)
{
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

inline HostRun host(const QStringList& arguments)
{
    return finished(*startHost(arguments));
}
