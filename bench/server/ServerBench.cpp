// The embedded engine's speed: translating the largest statement of the
// manifest report (first time and from the cache), and running that report on
// a demo database through the engine versus its translated SQLite text run
// straight on SQLite. The demo scale comes from QUINTARA_BENCH_SCALE (default 10).

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>
#include <server/SqlTranslator.h>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

QString statement(const char* name)
{
    QFile f(QStringLiteral(QUINTARA_STATEMENTS_DIR "/%1.sql").arg(QString::fromLatin1(name)));
    f.open(QIODevice::ReadOnly);
    QString s = QString::fromUtf8(f.readAll());
    s.chop(1);
    return s;
}

QString reportText()
{
    // The report's statement as the manifest window sends it: its ordering appended.
    return statement("Q_Relatorio") + u'\n' + statement("OrdenacaoRelatorio");
}

// One demo database per run; each session marks every manifest for the report.
struct DemoDatabase
{
    QTemporaryDir dir;
    QString path;
    int scale = 10;

    DemoDatabase()
    {
        bool ok = false;
        const int s = qEnvironmentVariableIntValue("QUINTARA_BENCH_SCALE", &ok);
        if (ok && s > 0)
            scale = s;
        path = dir.filePath(QStringLiteral("bench.db"));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        server::createSchema(db);
        server::generateDemo(db, scale);
        sqlite3_close(db);
    }

    // A session of its own, with every manifest marked in its IN-list table.
    std::unique_ptr<server::EmbeddedConnection> session() const
    {
        auto connection = server::EmbeddedConnection::open(path, server::companySchema());
        connection->execute(QStringLiteral("INSERT INTO ORVIK.CLAUSULA_IN (CHAVE, NUMERO) "
                                           "SELECT 0, SEQUENCIAL_ROMANEIO FROM ORVIK_VEN.ROMANEIO"),
                            {});
        return connection;
    }

    static DemoDatabase& instance()
    {
        static DemoDatabase db;
        return db;
    }
};

void BM_TranslateManifestReportFirstTime(benchmark::State& state)
{
    auto connection = DemoDatabase::instance().session();
    const QString text = reportText();
    for (auto _ : state) {
        server::Translation t = server::translateOracle(text, connection->catalog());
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_TranslateManifestReportFirstTime)->Unit(benchmark::kMicrosecond);

void BM_TranslateManifestReportCached(benchmark::State& state)
{
    auto connection = DemoDatabase::instance().session();
    const QString text = reportText();
    server::TranslationCache cache;
    cache.get(text, connection->catalog());
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.get(text, connection->catalog()));
}
BENCHMARK(BM_TranslateManifestReportCached)->Unit(benchmark::kMicrosecond);

// What "quintara-host sql" does for the report: translate (cached), bind, run, convert the rows.
void BM_ManifestReportThroughEngine(benchmark::State& state)
{
    auto connection = DemoDatabase::instance().session();
    const QString text = reportText();
    size_t rows = 0;
    for (auto _ : state) {
        const db::ResultSet r = connection->execute(text, {});
        rows = r.rows.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["scale"] = DemoDatabase::instance().scale;
}
BENCHMARK(BM_ManifestReportThroughEngine)->Unit(benchmark::kMillisecond);

// The same translated SQLite text stepped on SQLite directly (the functions it
// calls must exist, so it runs on an engine connection's handle).
void BM_ManifestReportTranslatedOnSqlite(benchmark::State& state)
{
    auto connection = DemoDatabase::instance().session();
    const QByteArray sql = connection->translate(reportText()).toUtf8();
    sqlite3* db = connection->handle();
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
            ++rows;
        }
        sqlite3_finalize(st);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ManifestReportTranslatedOnSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::runWithRatios(argc, argv,
                         {{"BM_ManifestReportThroughEngine", "BM_ManifestReportTranslatedOnSqlite"}});
    return 0;
}
