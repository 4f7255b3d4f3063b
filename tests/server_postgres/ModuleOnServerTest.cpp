// The module's windows run by quintara-host on a server database: every
// command that takes PATH takes the server's URI; what they print there is
// byte for byte what they print on a file of the same demo data; eight clerks
// at once each print their own selection; a database that cannot be used is
// refused, naming it, and nothing is written.

#include "ServerDatabase.h"

#include "HostProcess.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <map>
#include <memory>
#include <vector>

namespace {

// One value of a query, through libpq itself (the program's connection would
// deploy its functions into the database it looks at).
QString scalar(const QString& uri, const char* sql)
{
    PGconn* conn = PQconnectdb(uri.toUtf8().constData());
    QString value;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* r = PQexec(conn, sql);
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
            value = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
    PQfinish(conn);
    return value;
}

// A run of the host, with the desk's clock when it started and ended.
struct TimedRun
{
    HostRun run;
    QDateTime started, ended;
};

TimedRun timedHost(const QStringList& args)
{
    TimedRun timed;
    timed.started = QDateTime::currentDateTime();
    timed.run = host(args);
    timed.ended = QDateTime::currentDateTime();
    return timed;
}

// Every file a run wrote, by name. PDF files are left out (they carry the
// time they were made; their page models are compared instead), and the
// print time that reports and forms show (the clock while the run printed:
// "15/12/2026 12:24:40", "15/12/2026 12:24", "12:24:40") is written
// "<print time>".
std::map<QString, QByteArray> outputsOf(const QString& dir, const TimedRun& timed)
{
    static const QRegularExpression stamp(
        QStringLiteral(R"((?:(\d\d/\d\d/\d{4}) )?(\d\d):(\d\d)(?::(\d\d))?)"));
    const auto printedThen = [&](const QRegularExpressionMatch& m) {
        const QDate date = m.captured(1).isEmpty()
                               ? timed.started.date()
                               : QDate::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy"));
        const bool seconds = !m.captured(4).isEmpty();
        const QDateTime when(date,
                             QTime(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()));
        QDateTime from = timed.started.addSecs(-1);
        if (!seconds)
            from = QDateTime(from.date(), QTime(from.time().hour(), from.time().minute()));
        return when.isValid() && when >= from && when <= timed.ended.addSecs(1);
    };
    std::map<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files, QDir::Name)) {
        if (info.suffix() == QLatin1String("pdf"))
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Latin-1 keeps every byte as it is (printer streams included).
        QString text = QString::fromLatin1(file.readAll());
        for (qsizetype at = 0;;) {
            const QRegularExpressionMatch m = stamp.match(text, at);
            if (!m.hasMatch())
                break;
            if (printedThen(m)) {
                text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("<print time>"));
                at = m.capturedStart() + 12;
            } else {
                at = m.capturedEnd();
            }
        }
        files[info.fileName()] = text.toLatin1();
    }
    return files;
}

// Where two runs' outputs differ, as a readable list (empty when they agree).
std::string differences(const std::map<QString, QByteArray>& expected,
                        const std::map<QString, QByteArray>& actual)
{
    std::string text;
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end()) {
            text += name.toStdString() + ": missing\n";
            continue;
        }
        if (found->second == bytes)
            continue;
        qsizetype at = 0;
        while (at < bytes.size() && at < found->second.size() && bytes[at] == found->second[at])
            ++at;
        text += name.toStdString() + ": differs at byte " + std::to_string(at) + ":\n  expected ..." +
                bytes.mid(std::max<qsizetype>(0, at - 80), 200).toStdString() + "\n  actual   ..." +
                found->second.mid(std::max<qsizetype>(0, at - 80), 200).toStdString() + '\n';
    }
    for (const auto& [name, bytes] : actual)
        if (!expected.count(name))
            text += name.toStdString() + ": not expected\n";
    return text;
}

QString day(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate);
}

// Lines of a one-column query's result printed by the sql command, without its heading.
QStringList column(const HostRun& run)
{
    QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

// The demo company, at scale 1, in a file and on the server, made once for the suite.
class ModuleOnServer : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        if (serverTestUri().isEmpty())
            return;
        dir = new QTemporaryDir;
        file = dir->filePath(QStringLiteral("company.db"));
        // CTest runs each case in a process of its own, side by side: each
        // process has a database of its own.
        database = QStringLiteral("quintara_module_on_server_%1").arg(QCoreApplication::applicationPid());
        uri = serverDatabaseNamed(database);
        const HostRun onFile = host({QStringLiteral("init-db"), file, QStringLiteral("--demo")});
        const HostRun onServer = host({QStringLiteral("init-db"), uri, QStringLiteral("--demo")});
        ready = onFile.exitCode == 0 && onServer.exitCode == 0;
        failure = onFile.err + onServer.err;
    }
    static void TearDownTestSuite()
    {
        if (!database.isEmpty())
            server::PostgresConnection::open(serverTestUri())
                ->runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_SERVER();
        ASSERT_TRUE(ready) << failure.toStdString();
    }

  public:
    // A run's arguments on a database, with --out in a directory of its own.
    static QStringList on(const QString& database, const QString& out, QStringList args)
    {
        args.insert(1, database);
        if (args.front() != QLatin1String("search"))
            args << QStringLiteral("--out") << out;
        return args;
    }

    static QTemporaryDir* dir;
    static QString file;
    static QString uri;
    static QString database;
    static bool ready;
    static QString failure;
};

QTemporaryDir* ModuleOnServer::dir = nullptr;
QString ModuleOnServer::file;
QString ModuleOnServer::uri;
QString ModuleOnServer::database;
bool ModuleOnServer::ready = false;
QString ModuleOnServer::failure;

struct PrintRun
{
    const char* name;
    QStringList args; // the command and its options, without the database and --out
};

// Each run on the file and on the server: the same status, the same standard
// output and error (the output directory's name aside) and the same files.
void expectSameOutputs(const std::vector<PrintRun>& runs, QTemporaryDir& dir, const QString& file,
                       const QString& uri)
{
    for (const PrintRun& run : runs) {
        const QString name = QString::fromLatin1(run.name);
        const QString fileOut = dir.filePath(QStringLiteral("file-") + name);
        const QString serverOut = dir.filePath(QStringLiteral("server-") + name);
        const TimedRun onFile = timedHost(ModuleOnServer::on(file, fileOut, run.args));
        const TimedRun onServer = timedHost(ModuleOnServer::on(uri, serverOut, run.args));
        EXPECT_EQ(onFile.run.exitCode, 0) << run.name << ": " << onFile.run.err.toStdString();
        EXPECT_EQ(onServer.run.exitCode, 0) << run.name << ": " << onServer.run.err.toStdString();
        EXPECT_EQ(QString(onServer.run.out).replace(serverOut, QStringLiteral("OUT")).toStdString(),
                  QString(onFile.run.out).replace(fileOut, QStringLiteral("OUT")).toStdString())
            << run.name;
        EXPECT_EQ(onServer.run.err.toStdString(), onFile.run.err.toStdString()) << run.name;
        const auto expected = outputsOf(fileOut, onFile);
        if (run.args.front() != QLatin1String("search")) {
            EXPECT_FALSE(expected.empty()) << run.name;
        }
        EXPECT_EQ(differences(expected, outputsOf(serverOut, onServer)), "") << run.name;
    }
}

TEST_F(ModuleOnServer, LookUpResultsAreTheFilesOnes)
{
    expectSameOutputs(
        {{"search-clientes", {"search", "--menu", "Clientes", "--script", "row=2;ok"}},
         {"search-produtos", {"search", "--menu", "Produtos", "--script", "value=BOVIN;search;row=2;ok"}},
         {"search-romaneios", {"search", "--menu", "Romaneios", "--script", "row=1;ok"}},
         {"search-empresas", {"search", "--menu", "Empresas", "--script", "row=1;ok"}}},
        *dir, file, uri);
}

// "ORDER BY 1, 2" names columns of the select list, also under a UNION (the
// mirror invoices' item lines).
TEST_F(ModuleOnServer, OrderByPositionsSortAsOnTheFile)
{
    for (const char* statement :
         {"select codigo_cliente, razao_social from orvik_fin.cliente order by 2 desc, 1",
          "select 2 k, codigo_cliente from orvik_fin.cliente union all select 1, codigo_empresa from "
          "orvik_fis.empresa order by 1, 2 desc"}) {
        const HostRun onFile = host({QStringLiteral("sql"), file, QLatin1String(statement)});
        const HostRun onServer = host({QStringLiteral("sql"), uri, QLatin1String(statement)});
        ASSERT_EQ(onFile.exitCode, 0) << onFile.err.toStdString();
        EXPECT_EQ(onServer.err.toStdString(), "") << statement;
        EXPECT_EQ(onServer.out.toStdString(), onFile.out.toStdString()) << statement;
    }
}

// The printouts on the server are the file's, byte for byte. Where the
// statements' ORDER BY leaves rows tied (an order's items in the manifest
// report; two lines of one product in the mirror invoices' item lines) both
// engines sort them by the select list; the fiscal classifications are a
// DISTINCT without an order and come sorted on both.
TEST_F(ModuleOnServer, ManifestAndMirrorPrintoutsAreTheFilesOnes)
{
    const QString from = day(-6), to = day(0);
    std::vector<PrintRun> runs = {
        {"manifest-report-and-summary",
         {"manifest", "--company", "1", "--from", from, "--to", to, "--expedidos", "on", "--mark-all"}},
        {"manifest-options",
         {"manifest", "--company", "1", "--from", from, "--to", to, "--expedidos", "on", "--mark-all",
          "--resumo-linha", "on", "--ordenar-codigo", "on", "--obs-pedido", "on"}},
        {"manifest-matrix",
         {"manifest", "--company", "1", "--from", from, "--to", to, "--expedidos", "on", "--mark-all",
          "--action", "matricial"}},
    };
    for (const char* layout : {"corvel", "baltessa", "pelim", "drumont", "quesnel"})
        runs.push_back(
            {layout, {"mirror", "--company", "1", "--layout", layout, "--from", from, "--to", to}});
    expectSameOutputs(runs, *dir, file, uri);
}

// Eight clerks at once on one server database, four printing manifests and
// four mirror invoices, each a selection of its own: each prints what it
// prints alone, and the database is left as it was.
TEST_F(ModuleOnServer, EightClerksAtOncePrintEachTheirOwnSelection)
{
    const QString from = day(-6), to = day(0);
    // The manifests the window lists (the second column of its grid).
    const QString listed = dir->filePath(QStringLiteral("clerks-listed"));
    ASSERT_EQ(host(on(uri, listed,
                      {"manifest", "--company", "1", "--from", from, "--to", to, "--expedidos", "on",
                       "--mark-all"}))
                  .exitCode,
              0);
    QStringList manifests;
    QFile grid(listed + QStringLiteral("/grid.tsv"));
    ASSERT_TRUE(grid.open(QIODevice::ReadOnly));
    const QStringList gridLines = QString::fromUtf8(grid.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < gridLines.size(); ++i)
        manifests << gridLines[i].section(u'\t', 1, 1);
    const QStringList notes = column(host(
        {QStringLiteral("sql"), uri,
         QStringLiteral("select sequencial_nota_saida from orvik_mat.nota_saida where codigo_empresa = 1 "
                        "and data_emissao >= trunc(sysdate) - 6 order by 1")}));
    ASSERT_GE(manifests.size(), 8) << manifests.join(u' ').toStdString();
    ASSERT_GE(notes.size(), 8) << notes.join(u' ').toStdString();
    const QString layouts[] = {QStringLiteral("corvel"), QStringLiteral("baltessa"), QStringLiteral("pelim"),
                               QStringLiteral("drumont")};
    std::vector<QStringList> clerks;
    for (int i = 0; i < 4; ++i) {
        const QString marked = manifests.at(2 * i) + u',' + manifests.at(2 * i + 1);
        clerks.push_back({"manifest", "--company", "1", "--from", from, "--to", to, "--expedidos", "on",
                          "--mark", marked, "--action", i % 2 ? "matricial" : "visualiza"});
    }
    for (int i = 0; i < 4; ++i)
        clerks.push_back({"mirror", "--company", "1", "--layout", layouts[i], "--notes",
                          notes.at(2 * i) + u',' + notes.at(2 * i + 1)});
    const auto outDir = [&](const QString& round, size_t clerk) {
        return dir->filePath(QStringLiteral("clerks-%1-%2").arg(round).arg(clerk));
    };

    std::vector<std::map<QString, QByteArray>> alone;
    for (size_t i = 0; i < clerks.size(); ++i) {
        const TimedRun run = timedHost(on(uri, outDir(QStringLiteral("alone"), i), clerks[i]));
        ASSERT_EQ(run.run.exitCode, 0) << i << ": " << run.run.err.toStdString();
        alone.push_back(outputsOf(outDir(QStringLiteral("alone"), i), run));
        ASSERT_FALSE(alone.back().empty()) << i;
    }
    // The selections are the clerks' own: no two print the same.
    for (size_t i = 0; i < alone.size(); ++i)
        for (size_t j = i + 1; j < alone.size(); ++j)
            EXPECT_NE(alone[i], alone[j]) << i << " and " << j;

    const QString counts = QStringLiteral("select (select count(*) from orvik_ven.romaneio) || ' ' || "
                                          "(select count(*) from orvik_mat.nota_saida) || ' ' || "
                                          "(select count(*) from orvik_ven.item_pedido) n from dual");
    const QString before = host({QStringLiteral("sql"), uri, counts}).out;
    for (int round = 0; round < 3; ++round) {
        const QString name = QStringLiteral("together%1").arg(round);
        std::vector<std::unique_ptr<QProcess>> running;
        TimedRun together;
        together.started = QDateTime::currentDateTime();
        for (size_t i = 0; i < clerks.size(); ++i)
            running.push_back(startHost(on(uri, outDir(name, i), clerks[i])));
        std::vector<HostRun> runs;
        for (size_t i = 0; i < clerks.size(); ++i)
            runs.push_back(finished(*running[i]));
        together.ended = QDateTime::currentDateTime();
        for (size_t i = 0; i < clerks.size(); ++i) {
            EXPECT_EQ(runs[i].exitCode, 0)
                << "round " << round << ", clerk " << i << ": " << runs[i].err.toStdString();
            EXPECT_EQ(differences(alone[i], outputsOf(outDir(name, i), together)), "")
                << "round " << round << ", clerk " << i;
        }
    }
    EXPECT_EQ(host({QStringLiteral("sql"), uri, counts}).out, before);
}

} // namespace

// A database that cannot be used is refused by every command that opens one,
// with status 1 and a message naming it (never the password), before anything
// is written: nothing in the output directory, nothing on the server.
TEST(ModuleOnServerRefusals, EveryCommandRefusesADatabaseItCannotUse)
{
    SKIP_WITHOUT_TEST_SERVER();
    const QString bare = serverDatabaseNamed(QStringLiteral("quintara_refusal_bare"));
    const QString newer = serverDatabaseNamed(QStringLiteral("quintara_refusal_newer"));
    ASSERT_EQ(host({QStringLiteral("init-db"), newer}).exitCode, 0);
    server::PostgresConnection::open(newer)->runScript(
        QStringLiteral("UPDATE ora.schema_version SET version = version + 1 WHERE component = 'company'"));
    auto admin = server::PostgresConnection::open(serverTestUri());
    admin->runScript(QStringLiteral("DROP ROLE IF EXISTS quintara_clerk_pw"));
    admin->runScript(QStringLiteral("CREATE ROLE quintara_clerk_pw LOGIN PASSWORD 'Right-Password-1'"));
    QUrl wrongPassword(newer);
    wrongPassword.setUserName(QStringLiteral("quintara_clerk_pw"));
    wrongPassword.setPassword(QStringLiteral("Secret42"));
    QUrl unreachable(newer);
    unreachable.setPassword(QStringLiteral("Secret42"));
    QUrlQuery elsewhere;
    elsewhere.addQueryItem(QStringLiteral("host"), QStringLiteral("/nonexistent-socket-dir"));
    unreachable.setQuery(elsewhere);

    struct Database
    {
        const char* what;
        QString uri;
        const char* reason; // in the message besides the database's name
    };
    const Database databases[] = {
        {"unreachable", unreachable.toString(), "cannot connect"},
        {"wrong password", wrongPassword.toString(), "password authentication failed"},
        {"without the schema", bare, "holds no company database"},
        {"of a newer schema", newer, "version"},
    };
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    const QStringList commands[] = {
        {"manifest", "--out", out, "--mark-all"},
        {"mirror", "--layout", "corvel", "--notes", "1", "--out", out},
        {"search", "--menu", "Clientes", "--script", "ok"},
        {"gui", "--screenshot", out},
        {"sql", "select 1 from dual"},
    };
    for (const Database& database : databases) {
        const QString name = QUrl(database.uri).path().mid(1);
        for (QStringList args : commands) {
            const std::string trace = database.what + std::string(": ") + args.front().toStdString();
            args.insert(1, database.uri);
            const HostRun run = host(args);
            EXPECT_EQ(run.exitCode, 1) << trace << ": " << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(name)) << trace << ": " << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String(database.reason)))
                << trace << ": " << run.err.toStdString();
            EXPECT_FALSE(run.err.contains(QStringLiteral("Secret42"))) << trace;
            EXPECT_FALSE(QFileInfo::exists(out)) << trace;
        }
    }
    // Not even the server's functions went into the database without the schema.
    EXPECT_EQ(scalar(bare, "SELECT count(*) FROM pg_namespace WHERE nspname = 'ora'"), QStringLiteral("0"));
    admin->runScript(QStringLiteral("DROP ROLE IF EXISTS quintara_clerk_pw"));
}
