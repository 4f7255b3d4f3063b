// The manifest batch run through the real command line, on a fixture made
// with the sql command: what a person running the host would see.

#include "HostProcess.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives a null string, so a missing file and an empty one look the
// same to the caller. A test that needs the difference must also ask QFile::exists or check that
// the text is not empty.
QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// GoogleTest builds a new fixture object for each test, so each one works in its own directory on
// its own database. That is why one test can drop a table without disturbing the rest.
class ManifestCommand : public ::testing::Test
{
  protected:
    // The order matters: the directory must exist before init-db creates the database in it, and
    // the fixture script needs that database. A failed ASSERT here is fatal, so the test body is
    // not run on a half-made fixture.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = dir.filePath(QStringLiteral("fixture.db"));
        ASSERT_EQ(host({QStringLiteral("init-db"), database}).exitCode, 0);
        // MANIFEST_FIXTURE_SQL must expand to a string literal, since QStringLiteral accepts
        // nothing else. The script runs under the same user, CLERK, that the manifest runs use
        // later.
        const HostRun fixture =
            host({QStringLiteral("sql"), database, QStringLiteral("--user"), QStringLiteral("CLERK"),
                  QStringLiteral("-f"), QStringLiteral(MANIFEST_FIXTURE_SQL)});
        ASSERT_EQ(fixture.exitCode, 0) << fixture.err.toStdString();
    }
    // Kept apart from running the host so that the two-clerk test can hand the same arguments to
    // startHost. The out name is taken relative to the temporary directory, and the options go
    // last, after the fixed arguments.
    QStringList manifestArguments(const QString& out, const QStringList& options)
    {
        return QStringList{QStringLiteral("manifest"),  database,
                           QStringLiteral("--user"),    QStringLiteral("CLERK"),
                           QStringLiteral("--company"), QStringLiteral("1"),
                           QStringLiteral("--out"),     dir.filePath(out)} +
               options;
    }
    HostRun manifest(const QString& out, const QStringList& options)
    {
        return host(manifestArguments(out, options));
    }
    // Owns everything the test writes: the database and the output directories go when its
    // destructor removes the directory.
    QTemporaryDir dir;
    QString database;
};

} // namespace

TEST_F(ManifestCommand, MarkedManifestsGiveThePageReportAndTheSummaryInMarkingOrder)
{
    const HostRun run = manifest(QStringLiteral("out"), {QStringLiteral("--mark"), QStringLiteral("12,9,7")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // This also holds when the log was never created, because read gives an empty string for both
    // cases.
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("out/messages.log"))).isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out/report-01.pdf"))));
    EXPECT_TRUE(
        read(dir.filePath(QStringLiteral("out/report-02.json"))).contains(QStringLiteral("\"12, 9, 7\"")));
    // Dropping empty parts keeps the line break at the end of the file from counting as a row.
    const QStringList grid =
        read(dir.filePath(QStringLiteral("out/grid.tsv"))).split(u'\n', Qt::SkipEmptyParts);
    int marked = 0;
    // The tab is part of the match, so the whole last field has to be "sim". Three numbers were
    // passed to --mark, hence the three rows expected below.
    for (const QString& row : grid)
        marked += row.endsWith(QStringLiteral("\tsim")) ? 1 : 0;
    EXPECT_EQ(marked, 3);
}

TEST_F(ManifestCommand, NothingMarkedStopsAtTheMessage)
{
    // No --mark at all. The status is 1, for a run that started and stopped, as against 2 for
    // arguments that were refused.
    const HostRun run = manifest(QStringLiteral("none"), {});
    EXPECT_EQ(run.exitCode, 1) << "the action stopped at its message and printed nothing";
    EXPECT_TRUE(run.err.contains(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !")))
        << run.err.toStdString();
    // A log line is the kind of message, a tab and the text. Trimming takes off only the line
    // break at the end; the tab inside stays and is compared.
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
    // The table is dropped through SQLite directly, without the host. The quotes around the whole
    // name matter: here the dot is part of one table name, where unquoted it would separate a
    // schema from a table.
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
    const int dropped =
        sqlite3_exec(db, "DROP TABLE \"ORVIK_VEN.EQUIPE_VENDA_USUARIO\"", nullptr, nullptr, nullptr);
    // Closed before the result is asserted, so that a failed drop does not leave the handle open,
    // and before the host process below opens the same file.
    sqlite3_close(db);
    ASSERT_EQ(dropped, SQLITE_OK);

    const HostRun run = manifest(QStringLiteral("fail"), {QStringLiteral("--mark"), QStringLiteral("12,9")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("manifest: error: ORA-00942: "))) << run.err.toStdString();
    const QString log = read(dir.filePath(QStringLiteral("fail/messages.log")));
    EXPECT_TRUE(log.startsWith(QStringLiteral("error\tORA-00942: "))) << log.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("fail/report-01.pdf"))));
}

TEST_F(ManifestCommand, UsageErrorsExitWithTwoAndWriteNothing)
{
    // Each call starts a separate host process and returns its whole output, column title
    // included. The two outputs are compared as text, so no number has to be parsed.
    const auto sessionRows = [this] {
        return host({QStringLiteral("sql"), database,
                     QStringLiteral("select count(*) n from orvik.orvik_session")})
            .out;
    };
    const QString before = sessionRows();
    // The output directory is named here although the action is unknown; the last check of the
    // test uses that name to see that nothing was created.
    EXPECT_EQ(manifest(QStringLiteral("bad"), {QStringLiteral("--action"), QStringLiteral("dance")}).exitCode,
              2);
    EXPECT_EQ(host({QStringLiteral("manifest")}).exitCode, 2);
    // Without --out nothing has been opened yet: no hand-over rows were written.
    const HostRun noOut = host({QStringLiteral("manifest"), database, QStringLiteral("--user"),
                                QStringLiteral("CLERK"), QStringLiteral("--mark-all")});
    EXPECT_EQ(noOut.exitCode, 2);
    EXPECT_TRUE(noOut.err.contains(QStringLiteral("--out"))) << noOut.err.toStdString();
    // The complaint about --out belongs on standard error alone, so a caller that reads standard
    // output gets nothing.
    EXPECT_TRUE(noOut.out.isEmpty());
    EXPECT_EQ(sessionRows(), before);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bad"))));
}

TEST_F(ManifestCommand, BothDateFormsListTheSameManifests)
{
    // The same day is written in two ways, day/month/year with slashes and year-month-day. As it
    // serves for both --from and --to, the range is that single day, and manifest 12 of the
    // fixture has to fall in it.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString iso = QDate::currentDate().toString(Qt::ISODate);
    const HostRun clerk =
        manifest(QStringLiteral("dmy"), {QStringLiteral("--from"), today, QStringLiteral("--to"), today,
                                         QStringLiteral("--mark"), QStringLiteral("12")});
    ASSERT_EQ(clerk.exitCode, 0) << clerk.err.toStdString();
    const HostRun isoRun =
        manifest(QStringLiteral("iso"), {QStringLiteral("--from"), iso, QStringLiteral("--to"), iso,
                                         QStringLiteral("--mark"), QStringLiteral("12")});
    ASSERT_EQ(isoRun.exitCode, 0) << isoRun.err.toStdString();
    // Two missing grids would also compare equal, since read gives an empty string for each. The
    // next check rules that out by asking for manifest 12, with a tab on both sides so that a
    // number such as 112 does not match.
    EXPECT_EQ(read(dir.filePath(QStringLiteral("dmy/grid.tsv"))),
              read(dir.filePath(QStringLiteral("iso/grid.tsv"))));
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("iso/grid.tsv"))).contains(QStringLiteral("\t12\t")));
}

// Several host processes on one file, as clerks at their desks: what a session
// writes to its scratch tables no other process reads.
TEST_F(ManifestCommand, WhatOneProcessMarksNoOtherReads)
{
    // All three statements run in one process, so the count at the end sees the row inserted at
    // the start. That shows the insert worked before the second process is asked about it.
    const HostRun writer = host(
        {QStringLiteral("sql"), database,
         QStringLiteral("insert into orvik.clausula_in (chave, numero) values (0, 12)"),
         QStringLiteral(
             "insert into orvik.orvik_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)"),
         QStringLiteral("select count(*) marcados from orvik.clausula_in")});
    ASSERT_EQ(writer.exitCode, 0) << writer.err.toStdString();
    // The inserts print nothing; a query prints its column title in capitals and then its values.
    EXPECT_EQ(writer.out, QStringLiteral("MARCADOS\n1\n"));
    const HostRun reader = host({QStringLiteral("sql"), database,
                                 QStringLiteral("select count(*) marcados from orvik.clausula_in"),
                                 QStringLiteral("select count(*) entregues from orvik.orvik_session")});
    ASSERT_EQ(reader.exitCode, 0) << reader.err.toStdString();
    // Zero in both tables, after the writer saw its own row. The results of the two queries follow
    // each other with no line between them.
    EXPECT_EQ(reader.out, QStringLiteral("MARCADOS\n0\nENTREGUES\n0\n"));
}

TEST_F(ManifestCommand, TwoClerksPrintingAtOnceEachGetTheirOwnManifests)
{
    // Each page report lists the orders of the manifests it covers: 71 and 91
    // are on one clerk's manifests 7 and 9, 121 on the other's manifest 12.
    for (int round = 0; round < 3; ++round) {
        // Each round has its own output directories, a0 and b0, then a1 and b1, so files left by
        // an earlier round cannot satisfy a later check. The rounds repeat because how far two
        // processes overlap varies from run to run.
        const QString a = QStringLiteral("a%1").arg(round), b = QStringLiteral("b%1").arg(round);
        // Both processes are started before either is waited for. Waiting for the first before
        // starting the second would run them one after the other and test nothing about sharing
        // the file.
        auto first = startHost(manifestArguments(a, {QStringLiteral("--mark"), QStringLiteral("7,9")}));
        auto second = startHost(manifestArguments(b, {QStringLiteral("--mark"), QStringLiteral("12")}));
        const HostRun firstRun = finished(*first);
        const HostRun secondRun = finished(*second);
        ASSERT_EQ(firstRun.exitCode, 0) << firstRun.err.toStdString();
        ASSERT_EQ(secondRun.exitCode, 0) << secondRun.err.toStdString();
        // Marked as 7,9 but listed as 9, 7: the summary's list does not simply repeat the --mark
        // argument.
        EXPECT_TRUE(
            read(dir.filePath(a + QStringLiteral("/report-02.json"))).contains(QStringLiteral("\"9, 7\"")))
            << round;
        const QString firstReport = read(dir.filePath(a + QStringLiteral("/report-01.json")));
        const QString secondReport = read(dir.filePath(b + QStringLiteral("/report-01.json")));
        // These are fatal because an absent or empty report would pass every check below that an
        // order is not in it.
        ASSERT_FALSE(firstReport.isEmpty());
        ASSERT_FALSE(secondReport.isEmpty());
        // The quotes belong to the search text, so 71 has to be a whole JSON string and is not
        // found inside a longer number such as 171.
        for (const char* order : {"\"71\"", "\"91\""}) {
            EXPECT_TRUE(firstReport.contains(QLatin1String(order))) << order;
            EXPECT_FALSE(secondReport.contains(QLatin1String(order))) << order;
        }
        EXPECT_TRUE(secondReport.contains(QLatin1String("\"121\"")));
        EXPECT_FALSE(firstReport.contains(QLatin1String("\"121\"")));
    }
}
