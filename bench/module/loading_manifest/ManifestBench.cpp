// The manifest window end to end on the demo database (scale from
// QUINTARA_BENCH_SCALE, default 100): opening it until the first list shows,
// and previewing 20 marked manifests into a PDF file through the scripted
// seam. The floor runs the same statements (their translated SQLite text, with
// the same parameters) straight on SQLite and writes the same page model to PDF.

#include "manifest/TF_Rel_Expedicao.h"

#include "db/Query.h"
#include "frame/Lifecycle.h"
#include "report/Render.h"
#include "report/Report.h"
#include "ui/Interaction.h"
#include "ui/ScriptedInteraction.h"

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>
#include <server/SqlTranslator.h>

#include <benchmark/benchmark.h>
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
    QStringList positions;  // parameter names by position ?N - 1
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
        const QString name = f.positions.value(QString::fromLatin1(sqlite3_bind_parameter_name(st, i)).mid(1).toInt() - 1);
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

// The statements the preview runs, run straight, and the same pages written.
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
    // The production-date summary reads a server table function that only the
    // engine fills; the floor runs the loading-place summary in its place.
    db::Query& resumo = *window->Q_ResumoLocalEmbarque;
    const Floor list = floorOf(*window->Q_Romaneio);
    const Floor report = floorOf(rel);
    Floor summary = floorOf(resumo);
    summary.params[QStringLiteral("ORDENAR_CODIGO")] = 0.0;
    Floor lots = floorOf(*window->Q_ResumoAbate);
    const QString pdf = Demo::instance().dir.filePath(QStringLiteral("floor.pdf"));
    sqlite3* db = Demo::instance().connection->handle();

    int rows = 0;
    for (auto _ : state) {
        rows = stepAll(db, list) + stepAll(db, report);
        for (const auto& [romaneio, local, embalagem] : groups) {
            summary.params[QStringLiteral("SEQUENCIAL_ROMANEIO")] = romaneio;
            summary.params[QStringLiteral("LOCAL_EMBARQUE")] = local;
            summary.params[QStringLiteral("TIPO_EMBALAGEM")] = embalagem;
            lots.params[QStringLiteral("SEQ_ROMANEIO")] = romaneio;
            rows += stepAll(db, summary) + stepAll(db, lots);
        }
        report::writePdf(model, pdf);
    }
    state.counters["rows"] = rows;
    state.counters["groups"] = static_cast<double>(groups.size());
    state.counters["pages"] = model.pageCount();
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The module's objects go before the application does.
    frame::LibExit();
    return 0;
}
