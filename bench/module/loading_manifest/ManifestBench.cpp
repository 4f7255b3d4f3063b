// The manifest window end to end on the demo database (scale from
// QUINTARA_BENCH_SCALE, default 100): opening it until the first list shows,
// and previewing 20 marked manifests into a PDF file through the scripted
// seam. The floor runs the same statements (their translated SQLite text, with
// the same parameters) straight on SQLite, the server routines they call (the
// stock allocation, the table of boxes by production date) as their own code
// on the same SQLite handle, and writes the same page model to PDF.

#include "loading_manifest/TF_Rel_Expedicao.h"

#include "db/Query.h"
#include "frame/Lifecycle.h"
#include "report/Render.h"
#include "report/Report.h"
#include "ui/Interaction.h"
#include "ui/ScriptedInteraction.h"

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>
#include <server/SqlTranslator.h>

// The server's routines run straight on the SQLite handle for the floor.
#include "BoxesShipped.h"
#include "ShippingAllocation.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

constexpr int kMarked = 20;

// One demo database file for the run, opened as the module's session.
struct Demo
{
    QTemporaryDir dir;
    QString path;
    int scale = 100;
    std::unique_ptr<server::EmbeddedConnection> connection;
    db::ConnectionHandles::Handle handle = 0;
    ui::ScriptedInteraction interaction;
    std::unique_ptr<ui::ScopedInteraction> scoped;

    Demo()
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

        connection = server::EmbeddedConnection::open(path, server::companySchema());
        connection->execute(QStringLiteral("BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(1); END;"), {});
        handle = db::ConnectionHandles::registerConnection(connection.get());
        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        interaction.setJobWriter([pdf](const ui::OutputJob& job, const ui::PrintablePages& pages) {
            ui::writePdf(pages, pdf, job.choice.firstIndex(pages), job.choice.lastIndex(pages), job.title);
            return pdf;
        });
        scoped = std::make_unique<ui::ScopedInteraction>(interaction);
        frame::LibraryStartup();
        frame::DBSync(handle);
    }

    static Demo& instance()
    {
        static Demo demo;
        return demo;
    }
};

// A shown window listing every manifest of the last week, the first 20 marked.
std::unique_ptr<manifest::TF_Rel_Expedicao> markedWindow()
{
    Demo::instance();
    auto window = std::make_unique<manifest::TF_Rel_Expedicao>();
    window->show();
    window->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-6));
    window->CheckBox2->click();
    QAbstractItemModel* model = window->DBGrid1->model();
    for (int row = 0; row < std::min(kMarked, model->rowCount()); ++row)
        window->DBGrid1->selectionModel()->select(model->index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return window;
}

void BM_OpenWindowUntilFirstList(benchmark::State& state)
{
    Demo::instance();
    int rows = 0;
    for (auto _ : state) {
        manifest::TF_Rel_Expedicao window;
        window.show();
        rows = window.DBGrid1->model()->rowCount();
    }
    state.counters["rows"] = rows;
    state.counters["scale"] = Demo::instance().scale;
}
BENCHMARK(BM_OpenWindowUntilFirstList)->Unit(benchmark::kMillisecond);

void BM_Preview20ManifestsToPdf(benchmark::State& state)
{
    auto window = markedWindow();
    for (auto _ : state)
        window->B_Visualiza->click();
    state.counters["pages"] = window->pageReport().pages().pageCount();
    state.counters["marked"] = static_cast<double>(window->markedRows().size());
    state.counters["messages"] = static_cast<double>(Demo::instance().interaction.messages().size());
}
BENCHMARK(BM_Preview20ManifestsToPdf)->Unit(benchmark::kMillisecond);

// A statement's translated text with the values of its parameters.
struct Floor
{
    QByteArray sql;
    QStringList positions; // parameter names by position ?N - 1
    std::map<QString, QVariant> params;
};

Floor floorOf(db::Query& query)
{
    Floor f;
    const server::Translation t =
        server::translateOracle(query.SQL().statement(), Demo::instance().connection->catalog());
    f.sql = t.steps.back().sql.toUtf8();
    f.positions = t.parameters;
    for (int i = 0; i < query.ParamCount(); ++i)
        f.params[query.param(i).name().toUpper()] = query.param(i).boundValue();
    return f;
}

int stepAll(sqlite3* db, const Floor& f)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, f.sql.constData(), int(f.sql.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const QString name =
            f.positions.value(QString::fromLatin1(sqlite3_bind_parameter_name(st, i)).mid(1).toInt() - 1);
        const auto found = f.params.find(name);
        if (found == f.params.end())
            continue;
        const QVariant& v = found->second;
        if (v.typeId() == QMetaType::QDateTime) {
            const QByteArray iso = v.toDateTime().toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(st, i, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_double(st, i, v.toDouble());
        }
    }
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// The floor of the first list: the statements showing the window runs (the
// company list, the manifest list twice: once on the company's click, once on
// the filter's, and the count of product lines) straight on SQLite.
void BM_OpenWindowFloorSqlite(benchmark::State& state)
{
    Demo::instance();
    manifest::TF_Rel_Expedicao window;
    window.show();
    const Floor companies = floorOf(*window.Q_Empresa);
    const Floor list = floorOf(*window.Q_Romaneio);
    db::Query lines;
    lines.SQL().setLines({QStringLiteral("SELECT COUNT(1) CONT                  "),
                          QStringLiteral("  FROM ORVIK_VEN.LINHA                "),
                          QStringLiteral(" WHERE LOCAL_EMBARQUE IS NOT NULL     "),
                          QStringLiteral("    OR NVL(HABILITA_PEPS,0) in (1,2)  ")});
    const Floor count = floorOf(lines);
    sqlite3* db = Demo::instance().connection->handle();
    int rows = 0;
    for (auto _ : state)
        rows = stepAll(db, companies) + stepAll(db, list) + stepAll(db, list) + stepAll(db, count);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenWindowFloorSqlite)->Unit(benchmark::kMillisecond);

// Rows of a table function into the temporary table a translated text reads.
void fillTable(sqlite3* db, const QString& table, const db::ResultSet& rows)
{
    QStringList columns, marks;
    for (int i = 0; i < rows.columns.size(); ++i) {
        columns << u'"' + rows.columns[i] + u'"';
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    const QByteArray create =
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS \"%1\" (%2); DELETE FROM temp.\"%1\"")
            .arg(table, columns.join(u','))
            .toUtf8();
    sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
    const QByteArray insert =
        QStringLiteral("INSERT INTO temp.\"%1\" VALUES (%2)").arg(table, marks.join(u',')).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, insert.constData(), int(insert.size()), &st, nullptr);
    for (const auto& row : rows.rows) {
        sqlite3_reset(st);
        for (int i = 0; i < int(row.size()); ++i) {
            const QVariant& v = row[size_t(i)];
            if (v.isNull()) {
                sqlite3_bind_null(st, i + 1);
            } else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QString) {
                const QByteArray text = v.typeId() == QMetaType::QString
                                            ? v.toString().toUtf8()
                                            : v.toDateTime().toString(Qt::ISODate).toUtf8();
                sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else if (v.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            } else {
                sqlite3_bind_double(st, i + 1, v.toDouble());
            }
        }
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
}

// The statements the preview runs, run straight, and the same pages written:
// the report's statements with the translated SQLite texts; the server's own
// routines (the stock allocation once, the table of boxes by production date
// for each summary that reads it) by calling their code, which works on the
// SQLite handle with no front end in between.
void BM_Preview20FloorSqliteAndPdf(benchmark::State& state)
{
    auto window = markedWindow();
    window->B_Visualiza->click();
    const report::PageModel model = window->pageReport().pages();

    // One summary and one slaughter-lot query per packaging group, as the report runs them.
    std::set<std::tuple<double, double, QString>> groups;
    db::Query& rel = *window->Q_Relatorio;
    for (rel.First(); !rel.Eof(); rel.Next())
        groups.emplace(rel.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat(),
                       rel.FieldByName(QStringLiteral("LOCAL_EMBARQUE")).AsFloat(),
                       rel.FieldByName(QStringLiteral("TIPO_EMBALAGEM")).AsString());
    // The summary the report chose: by production date while the lines use
    // first-in-first-out and the first manifest has no lot rows.
    const bool porDataProducao = window->habilitaPEPS >= 1 && window->pedidoExpedido == 0;
    db::Query& resumo = porDataProducao ? *window->Q_ResumoDataProducao : *window->Q_ResumoLocalEmbarque;
    const Floor list = floorOf(*window->Q_Romaneio);
    const Floor report = floorOf(rel);
    Floor summary = floorOf(resumo);
    summary.params[QStringLiteral("ORDENAR_CODIGO")] = 0.0;
    const server::Translation summaryText =
        server::translateOracle(resumo.SQL().statement(), Demo::instance().connection->catalog());
    const std::vector<server::TableFunctionUse> tableFunctions = summaryText.steps.back().tableFunctions;
    Floor lots = floorOf(*window->Q_ResumoAbate);
    const QString pdf = Demo::instance().dir.filePath(QStringLiteral("floor.pdf"));
    sqlite3* db = Demo::instance().connection->handle();
    server::schema::DemandScope stock;
    stock.company = 1;
    stock.markedManifests = true;

    int rows = 0;
    for (auto _ : state) {
        server::schema::computeShippingStock(db, stock);
        rows = stepAll(db, list) + stepAll(db, report);
        for (const auto& [romaneio, local, embalagem] : groups) {
            summary.params[QStringLiteral("SEQUENCIAL_ROMANEIO")] = romaneio;
            summary.params[QStringLiteral("LOCAL_EMBARQUE")] = local;
            summary.params[QStringLiteral("TIPO_EMBALAGEM")] = embalagem;
            for (const server::TableFunctionUse& use : tableFunctions)
                fillTable(db, use.tempTable, server::schema::boxesShipped(db, qlonglong(romaneio)));
            lots.params[QStringLiteral("SEQ_ROMANEIO")] = romaneio;
            rows += stepAll(db, summary) + stepAll(db, lots);
        }
        report::writePdf(model, pdf);
    }
    state.counters["rows"] = rows;
    state.counters["groups"] = static_cast<double>(groups.size());
    state.counters["pages"] = model.pageCount();
    state.counters["byProductionDate"] = porDataProducao;
}
BENCHMARK(BM_Preview20FloorSqliteAndPdf)->Unit(benchmark::kMillisecond);

// Where the preview's time goes: the report's queries and layout without the PDF.
void BM_Preview20GenerateOnly(benchmark::State& state)
{
    auto window = markedWindow();
    window->B_Visualiza->click();
    for (auto _ : state)
        benchmark::DoNotOptimize(window->pageReport().generate().pageCount());
}
BENCHMARK(BM_Preview20GenerateOnly)->Unit(benchmark::kMillisecond);

void BM_Preview20PdfOnly(benchmark::State& state)
{
    auto window = markedWindow();
    window->B_Visualiza->click();
    const report::PageModel model = window->pageReport().pages();
    const QString pdf = Demo::instance().dir.filePath(QStringLiteral("only.pdf"));
    for (auto _ : state)
        report::writePdf(model, pdf);
}
BENCHMARK(BM_Preview20PdfOnly)->Unit(benchmark::kMillisecond);

// Prints each figure beside its floor: processor time (the machine is shared,
// so wall time would measure the neighbours as much as the code).
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                cpuMs_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const struct
        {
            const char* figure;
            const char* floor;
            double goal;
        } pairs[] = {
            {"BM_OpenWindowUntilFirstList", "BM_OpenWindowFloorSqlite", 1.5},
            {"BM_Preview20ManifestsToPdf", "BM_Preview20FloorSqliteAndPdf", 1.3},
        };
        for (const auto& p : pairs) {
            const auto figure = cpuMs_.find(p.figure), floor = cpuMs_.find(p.floor);
            if (figure == cpuMs_.end() || floor == cpuMs_.end() || floor->second <= 0)
                continue;
            const double ratio = figure->second / floor->second;
            std::printf("%s %.1f ms cpu, floor %.1f ms, ratio %.2f (goal <= %.1f)%s\n", p.figure,
                        figure->second, floor->second, ratio, p.goal,
                        ratio <= p.goal ? "" : "  GOAL NOT MET");
        }
    }

  private:
    std::map<std::string, double> cpuMs_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The module's objects go before the application does.
    frame::LibExit();
    return 0;
}
