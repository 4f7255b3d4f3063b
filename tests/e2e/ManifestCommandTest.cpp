// The manifest batch run through the real command line, on a fixture made
// with the sql command: what a person running the host would see.

#include "HostProcess.h"

#include <gtest/gtest.h>

#include <QDate>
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
    EXPECT_EQ(run.exitCode, 1) << "the action stopped at its message and printed nothing";
    EXPECT_TRUE(run.err.contains(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !"))) << run.err.toStdString();
    EXPECT_EQ(read(dir.filePath(QStringLiteral("none/messages.log"))).trimmed(),
              QStringLiteral("information\tATENÇÃO: É necessário selecionar o(s) romaneio(s) !"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none/report-01.pdf"))));
}

TEST_F(ManifestCommand, UsageErrorsExitWithTwoAndWriteNothing)
{
    const auto sessionRows = [this] {
        return host({QStringLiteral("sql"), database, QStringLiteral("select count(*) n from orvik.orvik_session")}).out;
    };
    const QString before = sessionRows();
    EXPECT_EQ(manifest(QStringLiteral("bad"), {QStringLiteral("--action"), QStringLiteral("dance")}).exitCode, 2);
    EXPECT_EQ(host({QStringLiteral("manifest")}).exitCode, 2);
    // Without --out nothing has been opened yet: no hand-over rows were written.
    const HostRun noOut = host({QStringLiteral("manifest"), database, QStringLiteral("--user"), QStringLiteral("CLERK"),
                                QStringLiteral("--mark-all")});
    EXPECT_EQ(noOut.exitCode, 2);
    EXPECT_TRUE(noOut.err.contains(QStringLiteral("--out"))) << noOut.err.toStdString();
    EXPECT_TRUE(noOut.out.isEmpty());
    EXPECT_EQ(sessionRows(), before);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bad"))));
}

TEST_F(ManifestCommand, BothDateFormsListTheSameManifests)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString iso = QDate::currentDate().toString(Qt::ISODate);
    const HostRun clerk = manifest(QStringLiteral("dmy"), {QStringLiteral("--from"), today, QStringLiteral("--to"), today,
                                                            QStringLiteral("--mark"), QStringLiteral("12")});
    ASSERT_EQ(clerk.exitCode, 0) << clerk.err.toStdString();
    const HostRun isoRun = manifest(QStringLiteral("iso"), {QStringLiteral("--from"), iso, QStringLiteral("--to"), iso,
                                                             QStringLiteral("--mark"), QStringLiteral("12")});
    ASSERT_EQ(isoRun.exitCode, 0) << isoRun.err.toStdString();
    EXPECT_EQ(read(dir.filePath(QStringLiteral("dmy/grid.tsv"))), read(dir.filePath(QStringLiteral("iso/grid.tsv"))));
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("iso/grid.tsv"))).contains(QStringLiteral("\t12\t")));
}
