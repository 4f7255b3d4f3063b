#pragma once
// Runs the built quintara-host as a person would, with the built module and
// no display, and collects its exit status and output.

#include <QList>
#include <QPair>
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

// The environment changes of one run: a value to set, or an empty one to remove.
using EnvironmentChanges = QList<QPair<QString, QString>>;

// Starts it and leaves it running (to run several at once).
inline std::unique_ptr<QProcess> startHost(const QStringList& arguments,
                                           const EnvironmentChanges& changes = {},
                                           const QString& standardOutputFile = {})
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUINTARA_MODULE"), QStringLiteral(QUINTARA_MODULE_FILE));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [name, value] : changes) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    process->setProcessEnvironment(environment);
    if (!standardOutputFile.isEmpty())
        process->setStandardOutputFile(standardOutputFile);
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

inline HostRun host(const QStringList& arguments, const EnvironmentChanges& changes = {},
                    const QString& standardOutputFile = {})
{
    return finished(*startHost(arguments, changes, standardOutputFile));
}
