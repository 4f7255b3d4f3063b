// The manifest batch run through the real command line, on a fixture made
// with the sql command: what a person running the host would see.

#include "HostProcess.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ManifestCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = dir.filePath(QStringLiteral("fixture.db"));
        ASSERT_EQ(host({QStringLiteral("init-db"), database}).exitCode, 0);
        const HostRun fixture = host({QStringLiteral("sql"), database, QStringLiteral("--user"), QStringLiteral("CLERK"),
                                  QStringLiteral("-f"), QStringLiteral(MANIFEST_FIXTURE_SQL)});
        ASSERT_EQ(fixture.exitCode, 0) << fixture.err.toStdString();
    }
    HostRun manifest(const QString& out, const QStringList& options)
    {
        return host(QStringList{QStringLiteral("manifest"), database, QStringLiteral("--user"), QStringLiteral("CLERK"),
                                QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--out"),
                                dir.filePath(out)}
                    + options);
    }
    QTemporaryDir dir;
    QString database;
};

} // namespace

TEST_F(ManifestCommand, MarkedManifestsGiveThePageReportAndTheSummaryInMarkingOrder)
{
    const HostRun run = manifest(QStringLiteral("out"), {QStringLiteral("--mark"), QStringLiteral("12,9,7")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("out/messages.log"))).isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out/report-01.pdf"))));
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("out/report-02.json"))).contains(QStringLiteral("\"12, 9, 7\"")));
    const QStringList grid = read(dir.filePath(QStringLiteral("out/grid.tsv"))).split(u'\n', Qt::SkipEmptyParts);
    int marked = 0;
    for (const QString& row : grid)
        marked += row.endsWith(QStringLiteral("\tsim")) ? 1 : 0;
    EXPECT_EQ(marked, 3);
}

TEST_F(ManifestCommand, NothingMarkedStopsAtTheMessage)
{
    const HostRun run = manifest(QStringLiteral("none"), {});
    EXPECT_EQ(run.exitCode, 0) << "the action ran and stopped at its message";
    EXPECT_EQ(read(dir.filePath(QStringLiteral("none/messages.log"))).trimmed(),
              QStringLiteral("information\tATENÇÃO: É necessário selecionar o(s) romaneio(s) !"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none/report-01.pdf"))));
}

// An error inside the print action: the error window's text in the log and the
// database's full message on standard error, Oracle code included.
TEST_F(ManifestCommand, AFailingPrintActionGivesTheDatabaseMessageOnStandardError)
{
    // Only the shipping summary reads the sales teams: the page report prints, the summary fails.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
    const int dropped = sqlite3_exec(db, "DROP TABLE \"ORVIK_VEN.EQUIPE_VENDA_USUARIO\"", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(dropped, SQLITE_OK);

    const HostRun run = manifest(QStringLiteral("fail"), {QStringLiteral("--mark"), QStringLiteral("12,9")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("manifest: ORA-00942: "))) << run.err.toStdString();
    const QString log = read(dir.filePath(QStringLiteral("fail/messages.log")));
    EXPECT_TRUE(log.startsWith(QStringLiteral("error\tORA-00942: "))) << log.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("fail/report-01.pdf"))));
}

TEST_F(ManifestCommand, UsageErrorsExitWithTwo)
{
    EXPECT_EQ(manifest(QStringLiteral("bad"), {QStringLiteral("--action"), QStringLiteral("dance")}).exitCode, 2);
    EXPECT_EQ(host({QStringLiteral("manifest")}).exitCode, 2);
}
