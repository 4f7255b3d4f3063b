// init-db as a person runs it: a run that is interrupted or killed leaves no
// temporary file once the next one has run, and a run still going is left alone.

#include "HostProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QStringList leftovers(const QDir& dir, const QString& database)
{
    return dir.entryList({QFileInfo(database).fileName() + QStringLiteral(".init-*")},
                         QDir::Files | QDir::Hidden);
}

TEST(InitDb, AKilledRunLeavesNothingOnceTheNextHasRun)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("company.db"));
    const QDir folder(dir.path());
    for (const bool catchable : {true, false}) {
        const auto process =
            startHost({QStringLiteral("init-db"), database, QStringLiteral("--demo"),
                       QStringLiteral("--scale"), QStringLiteral("1000"), QStringLiteral("--force")});
        QProcess& run = *process;
        ASSERT_TRUE(run.waitForStarted());
        for (int i = 0; i < 200 && leftovers(folder, database).isEmpty(); ++i)
            QThread::msleep(20);
        ASSERT_FALSE(leftovers(folder, database).isEmpty()) << "the run made no temporary file";
        QThread::msleep(200);
        ASSERT_EQ(run.state(), QProcess::Running);
        if (catchable)
            run.terminate(); // SIGTERM: the run removes its file itself
        else
            run.kill(); // SIGKILL: nothing runs; the file stays until the next run
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_NE(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, true);
        if (catchable)
            EXPECT_EQ(leftovers(folder, database), QStringList());
        else
            EXPECT_FALSE(leftovers(folder, database).isEmpty());
        EXPECT_FALSE(QFile::exists(database));
    }
    const HostRun next = host({QStringLiteral("init-db"), database});
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_EQ(leftovers(folder, database), QStringList());
    EXPECT_TRUE(QFile::exists(database));
}

// The temporary file of a run still going (its lock held) is not touched; once
// nobody holds it, the next run removes it.
TEST(InitDb, LeavesTheFileOfARunStillGoing)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("company.db"));
    const QString running = database + QStringLiteral(".init-1");
    const int fd = ::open(QFile::encodeName(running).constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    ASSERT_EQ(host({QStringLiteral("init-db"), database}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(running));
    ::close(fd);
    ASSERT_EQ(host({QStringLiteral("init-db"), database, QStringLiteral("--force")}).exitCode, 0);
    EXPECT_FALSE(QFile::exists(running));
}

} // namespace
