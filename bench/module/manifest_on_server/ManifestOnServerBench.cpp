// The manifest window on the same demo company (scale from
// QUINTARA_BENCH_SCALE, default 100) in the embedded file and on a PostgreSQL
// server (QUINTARA_BENCH_PG, a libpq URI; tools/bench.sh starts a throwaway
// cluster), side by side in one run: opening the window until the first list
// shows, and previewing 20 marked manifests into a PDF file. The two sides
// take turns in rounds (QUINTARA_BENCH_ROUNDS, default 3, of
// QUINTARA_BENCH_REPETITIONS runs, default 5). Each figure is the median wall
// time of its runs (the server's work is done in another process, so this
// process's CPU time would leave it out), printed with the embedded figure
// and the ratio; the goal is a server within 1.5x.

#include "loading_manifest/TF_Rel_Expedicao.h"

#include "frame/Lifecycle.h"
#include "report/Render.h"
#include "report/Report.h"
#include "ui/Interaction.h"
#include "ui/ScriptedInteraction.h"

#include "RatioReporter.h"

#include <server/EmbeddedConnection.h>
#include <server/PostgresConnection.h>
#include <server/Schema.h>

#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMarked = 20;
constexpr double kGoal = 1.5;

int setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The processor time so far of each of the server's processes on this
// machine (those named "postgres": the session's own and the server's
// helpers), by process id, read from /proc; none where they cannot be read.
QHash<QString, double> serverCpuMsByProcess()
{
    static const double ticksPerMs = double(sysconf(_SC_CLK_TCK)) / 1e3;
    QHash<QString, double> times;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0 ||
            !line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1).startsWith("postgres"))
            continue;
        // After the name: state, then fields 4..; utime and stime are fields 14 and 15.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() > 12)
            times.insert(pid, (fields[11].toDouble() + fields[12].toDouble()) / ticksPerMs);
    }
    return times;
}

// What the server's processes used between two readings: a process that
// exited in between is left out (its last time is not known), one that
// started counts from nothing.
double serverCpuMsBetween(const QHash<QString, double>& before, const QHash<QString, double>& after)
{
    double used = 0;
    for (auto it = after.begin(); it != after.end(); ++it)
        used += it.value() - before.value(it.key(), 0.0);
    return used;
}

// A run's wall time, this process's processor time in it (the rest of the
// wall time was spent waiting for the database) and the server's.
struct Timing
{
    double wallMs = 0;
    double clientCpuMs = 0;
    double serverCpuMs = 0;
};

void timeRuns(int repetitions, const std::function<void()>& run, std::vector<Timing>& times)
{
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        // The server's processes are read outside this process's own time.
        const QHash<QString, double> serverBefore = serverCpuMsByProcess();
        const double cpuBefore = processCpuMs();
        timer.start();
        run();
        const double wallMs = double(timer.nsecsElapsed()) / 1e6;
        const double clientCpuMs = processCpuMs() - cpuBefore;
        times.push_back({wallMs, clientCpuMs, serverCpuMsBetween(serverBefore, serverCpuMsByProcess())});
    }
}

// The run of median wall time.
Timing median(std::vector<Timing> times)
{
    if (times.empty())
        return {1, 0, 0};
    std::sort(times.begin(), times.end(),
              [](const Timing& a, const Timing& b) { return a.wallMs < b.wallMs; });
    return times[times.size() / 2];
}

struct Figures
{
    std::vector<Timing> firstList;
    std::vector<Timing> preview;
    int rows = 0;
    int pages = 0;
};

// The window's two figures on the connection the module is synchronised with,
// their runs added to f's.
void measure(db::Connection& connection, int repetitions, Figures& f)
{
    connection.execute(QStringLiteral("BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(1); END;"), {});
    const auto handle = db::ConnectionHandles::registerConnection(&connection);
    frame::DBSync(handle);
    // Once before measuring: the statement caches and the server's plans warm.
    {
        manifest::TF_Rel_Expedicao warm;
        warm.show();
    }
    timeRuns(
        repetitions,
        [&] {
            manifest::TF_Rel_Expedicao window;
            window.show();
            f.rows = window.DBGrid1->model()->rowCount();
        },
        f.firstList);
    manifest::TF_Rel_Expedicao window;
    window.show();
    window.AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-6));
    window.CheckBox2->click();
    QAbstractItemModel* model = window.DBGrid1->model();
    for (int row = 0; row < std::min(kMarked, model->rowCount()); ++row)
        window.DBGrid1->selectionModel()->select(model->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.B_Visualiza->click();
    timeRuns(
        repetitions, [&] { window.B_Visualiza->click(); }, f.preview);
    f.pages = window.pageReport().pages().pageCount();
    db::ConnectionHandles::release(handle);
}

void row(const char* figure, const std::vector<Timing>& embeddedRuns, const std::vector<Timing>& serverRuns)
{
    const Timing embedded = median(embeddedRuns);
    const Timing server = median(serverRuns);
    const double ratio = server.wallMs / embedded.wallMs;
    std::printf("%-34s %10.1f %10.1f %7.2f %12.1f %12.1f %12.1f%s\n", figure, embedded.wallMs, server.wallMs,
                ratio, server.clientCpuMs, server.wallMs - server.clientCpuMs, server.serverCpuMs,
                ratio <= kGoal ? "" : "  GOAL NOT MET");
}

// The summary lines of tools/bench.sh: the server's figure against the file's.
void ratio(const char* figure, const std::vector<Timing>& embedded, const std::vector<Timing>& server)
{
    bench::printRatio(std::string("server: ") + figure, median(server).wallMs, "wall",
                      std::string("embedded file: ") + figure, median(embedded).wallMs, kGoal);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString uri = qEnvironmentVariable("QUINTARA_BENCH_PG");
    if (uri.isEmpty()) {
        std::printf(
            "bench_manifest_on_server: skipped, QUINTARA_BENCH_PG is not set (tools/bench.sh starts a "
            "server)\n");
        return 0;
    }
    const int scale = setting("QUINTARA_BENCH_SCALE", 100);
    const int repetitions = setting("QUINTARA_BENCH_REPETITIONS", 5);
    const int rounds = setting("QUINTARA_BENCH_ROUNDS", 3);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    try {
        // One demo, made once by the generator: into the file, and copied to the server.
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        server::createSchema(db);
        server::generateDemo(db, scale);
        {
            server::PostgresOptions options;
            options.schema = &server::companySchema();
            server::PostgresConnection::open(uri, options)->createSchema(true, db);
        }
        sqlite3_close(db);

        ui::ScriptedInteraction interaction;
        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        interaction.setJobWriter([pdf](const ui::OutputJob& job, const ui::PrintablePages& pages) {
            ui::writePdf(pages, pdf, job.choice.firstIndex(pages), job.choice.lastIndex(pages), job.title);
            return pdf;
        });
        ui::ScopedInteraction scoped(interaction);
        frame::LibraryStartup();

        // QUINTARA_BENCH_SIDE=server measures the server alone (for a profiler).
        const bool serverOnly = qEnvironmentVariable("QUINTARA_BENCH_SIDE") == QLatin1String("server");
        auto embedded = server::EmbeddedConnection::open(path, server::companySchema());
        server::PostgresOptions options;
        options.schema = &server::companySchema();
        options.requireSchema = true;
        auto onServerConnection = server::PostgresConnection::open(uri, options);
        // The two sides take turns, so that both meet the machine's swings alike.
        Figures onFile;
        Figures onServer;
        for (int round = 0; round < rounds; ++round) {
            if (!serverOnly)
                measure(*embedded, repetitions, onFile);
            measure(*onServerConnection, repetitions, onServer);
        }

        std::printf("manifest window, demo at scale %d, median of %d rounds of %d, wall ms\n", scale, rounds,
                    repetitions);
        // On the server, the wall time splits into this process's own work (the
        // window, the report, libpq, the values' conversion) and waiting; the
        // server's processes work for part of both.
        std::printf("%-34s %10s %10s %7s %12s %12s %12s\n", "", "embedded", "server", "ratio", "server: here",
                    "waiting", "server's CPU");
        row("first list", onFile.firstList, onServer.firstList);
        row("preview of 20 manifests to PDF", onFile.preview, onServer.preview);
        std::printf("rows listed %d / %d, pages previewed %d / %d (goal: server within %.1fx)\n", onFile.rows,
                    onServer.rows, onFile.pages, onServer.pages, kGoal);
        std::printf("queries answered from those sent ahead on the server: %lld\n",
                    static_cast<long long>(onServerConnection->answersReadAhead()));
        ratio("first list", onFile.firstList, onServer.firstList);
        ratio("preview of 20 manifests to PDF", onFile.preview, onServer.preview);
        if (!interaction.messages().empty())
            std::printf("messages shown: %d (a run that stopped at a message measures nothing)\n",
                        int(interaction.messages().size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_manifest_on_server: %s\n", e.what());
        frame::LibExit();
        return 1;
    }
    frame::LibExit();
    return 0;
}
