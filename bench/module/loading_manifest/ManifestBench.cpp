// The manifest window end to end on the demo database (scale from
// QUINTARA_BENCH_SCALE, default 100): opening it until the first list shows,
// and previewing 20 marked manifests into a PDF file through the scripted
// seam. The floor runs the same statements (their translated SQLite text, with
// the same parameters) straight on SQLite, the server routines they call (the
// stock allocation as its own code; the table of boxes by production date as
// its own statements: the free stock of each product once, the boxes loaded
// and the items to plan per manifest, with the rows it gives written to the
// table the summary reads) on the same SQLite handle, and writes the same page
// model to PDF. On a busy day of 5,000 manifests, the preview on the screen
// shows its first page long before the whole report is made, and making the
// report while the window fills costs little more than making it headless.

#include "loading_manifest/TF_Rel_Expedicao.h"

#include "db/Query.h"
#include "frame/Lifecycle.h"
#include "report/Render.h"
#include "report/Report.h"
#include "ui/Interaction.h"
#include "ui/QtInteraction.h"
#include "ui/ScriptedInteraction.h"

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>
#include <server/SqlTranslator.h>

// The server's routines run straight on the SQLite handle for the floor.
#include "BoxesShipped.h"
#include "FreeStock.h"
#include "ShippingAllocation.h"

#include "RatioReporter.h"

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

// Copies of company 1's manifests of today that are still open (with their
// orders and items, dated as they are) until today's list holds `target` of
// them: a clerk's busy day, on a demo database of any scale.
void copyTodaysManifests(sqlite3* db, int target)
{
    const auto scalar = [db](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr);
        const qlonglong value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return value;
    };
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString listed =
        QStringLiteral("CODIGO_EMPRESA = 1 AND NUMERO_LACRE IS NULL AND SUBSTR(DATA, 1, 10) = '%1' "
                       "AND SEQUENCIAL_ROMANEIO <= %2");
    const qlonglong lastManifest =
        scalar(QStringLiteral(R"(SELECT MAX(SEQUENCIAL_ROMANEIO) FROM "ORVIK_VEN.ROMANEIO")"));
    const qlonglong lastOrder =
        scalar(QStringLiteral(R"(SELECT MAX(SEQUENCIAL_PEDIDO) FROM "ORVIK_VEN.PEDIDO")"));
    const qlonglong lastItem =
        scalar(QStringLiteral(R"(SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM "ORVIK_VEN.ITEM_PEDIDO")"));
    const qlonglong base = scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "ORVIK_VEN.ROMANEIO" WHERE )") +
                                  listed.arg(today).arg(lastManifest));
    if (base == 0)
        return;
    // INSERT ... SELECT of every column, the keys moved by a round's offsets.
    const auto copy = [db](const char* table, const std::map<QString, QString>& moved, const QString& where) {
        QStringList columns, values;
        sqlite3_stmt* info = nullptr;
        const QByteArray pragma =
            QStringLiteral("PRAGMA table_info(\"%1\")").arg(QLatin1String(table)).toUtf8();
        sqlite3_prepare_v2(db, pragma.constData(), -1, &info, nullptr);
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString column =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
            columns << column;
            const auto found = moved.find(column);
            values << (found == moved.end() ? column : found->second);
        }
        sqlite3_finalize(info);
        const QByteArray sql = QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%1\" WHERE %4")
                                   .arg(QLatin1String(table), columns.join(u','), values.join(u','), where)
                                   .toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    };
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (qlonglong round = 1; base * (round + 1) <= target + base - 1; ++round) {
        const QString manifests =
            QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM \"ORVIK_VEN.ROMANEIO\" WHERE ") +
            listed.arg(today).arg(lastManifest);
        const QString orders =
            QStringLiteral(
                "SELECT SEQUENCIAL_PEDIDO FROM \"ORVIK_VEN.PEDIDO\" WHERE SEQUENCIAL_ROMANEIO IN (%1)")
                .arg(manifests);
        const QString manifest = QStringLiteral("SEQUENCIAL_ROMANEIO + %1").arg(round * lastManifest);
        const QString order = QStringLiteral("SEQUENCIAL_PEDIDO + %1").arg(round * lastOrder);
        copy("ORVIK_VEN.ROMANEIO", {{QStringLiteral("SEQUENCIAL_ROMANEIO"), manifest}},
             listed.arg(today).arg(lastManifest));
        copy(
            "ORVIK_VEN.PEDIDO",
            {{QStringLiteral("SEQUENCIAL_PEDIDO"), order}, {QStringLiteral("SEQUENCIAL_ROMANEIO"), manifest}},
            QStringLiteral("SEQUENCIAL_ROMANEIO IN (%1)").arg(manifests));
        copy("ORVIK_VEN.ITEM_PEDIDO",
             {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
               QStringLiteral("SEQUENCIAL_ITEM_PEDIDO + %1").arg(round * lastItem)},
              {QStringLiteral("SEQUENCIAL_PEDIDO"), order}},
             QStringLiteral("SEQUENCIAL_PEDIDO IN (%1)").arg(orders));
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// A demo database file for the run, opened as the module's session: the demo
// at QUINTARA_BENCH_SCALE (default 100), or a small demo whose company 1 has
// 5,000 open manifests today.
struct Demo
{
    QTemporaryDir dir;
    QString path;
    int scale = 100;
    std::unique_ptr<server::EmbeddedConnection> connection;
    db::ConnectionHandles::Handle handle = 0;
    ui::ScriptedInteraction interaction;
    std::unique_ptr<ui::ScopedInteraction> scoped;

    explicit Demo(int listedToday = 0)
    {
        bool ok = false;
        const int s = qEnvironmentVariableIntValue("QUINTARA_BENCH_SCALE", &ok);
        if (ok && s > 0)
            scale = s;
        if (listedToday > 0)
            scale = 10;
        path = dir.filePath(QStringLiteral("bench.db"));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        server::createSchema(db);
        server::generateDemo(db, scale);
        if (listedToday > 0)
            copyTodaysManifests(db, listedToday);
        sqlite3_close(db);

        connection = server::EmbeddedConnection::open(path, server::companySchema());
        connection->execute(QStringLiteral("BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(1); END;"), {});
        handle = db::ConnectionHandles::registerConnection(connection.get());
        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        interaction.setJobWriter([pdf](const ui::OutputJob& job, const ui::PrintablePages& pages) {
            ui::writePdf(pages, pdf, job.choice.firstIndex(pages), job.choice.lastIndex(pages), job.title);
            return pdf;
        });
        if (!frame::LibraryStarted())
            frame::LibraryStartup();
        use();
    }

    // Makes this the module's session (and the seam's answers this demo's).
    Demo& use()
    {
        if (current() != this) {
            scoped.reset();
            if (current())
                current()->scoped.reset();
            scoped = std::make_unique<ui::ScopedInteraction>(interaction);
            frame::DBSync(handle);
            current() = this;
        }
        return *this;
    }

    static Demo*& current()
    {
        static Demo* demo = nullptr;
        return demo;
    }

    static Demo& instance()
    {
        static Demo demo;
        return demo.use();
    }

    static Demo& busyDay()
    {
        static Demo demo(5000);
        return demo.use();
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

void openWindow(benchmark::State& state, Demo& demo)
{
    int rows = 0;
    for (auto _ : state) {
        manifest::TF_Rel_Expedicao window;
        window.show();
        rows = window.DBGrid1->model()->rowCount();
    }
    state.counters["rows"] = rows;
    state.counters["scale"] = demo.scale;
}

void BM_OpenWindowUntilFirstList(benchmark::State& state)
{
    openWindow(state, Demo::instance());
}
BENCHMARK(BM_OpenWindowUntilFirstList)->Unit(benchmark::kMillisecond);

void BM_Preview20ManifestsToPdf(benchmark::State& state)
{
    auto window = markedWindow();
    sqlite3* db = Demo::instance().connection->handle();
    for (auto _ : state) {
        // Each preview as the first after a stock movement: the server reads
        // the free stock again (the floor reads it once per product).
        state.PauseTiming();
        sqlite3_exec(db,
                     R"(UPDATE "ORVIK_PCP.LOTE_ENTRADA" SET PESO = PESO
                         WHERE ID_LOTE_ENTRADA = (SELECT MIN(ID_LOTE_ENTRADA) FROM "ORVIK_PCP.LOTE_ENTRADA"))",
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
        window->B_Visualiza->click();
    }
    state.counters["pages"] = window->pageReport().pages().pageCount();
    state.counters["marked"] = static_cast<double>(window->markedRows().size());
    state.counters["messages"] = static_cast<double>(Demo::instance().interaction.messages().size());
}
BENCHMARK(BM_Preview20ManifestsToPdf)->Unit(benchmark::kMillisecond)->MinTime(2);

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
        server::translateOracle(query.SQL().statement(), Demo::current()->connection->catalog());
    f.sql = t.steps.back().sql.toUtf8();
    f.positions = t.parameters;
    for (int i = 0; i < query.ParamCount(); ++i)
        f.params[query.param(i).name().toUpper()] = query.param(i).boundValue();
    return f;
}

// A statement prepared once per text and connection, reset for its next run,
// as the engine's statement cache keeps them.
sqlite3_stmt* prepared(sqlite3* db, const QByteArray& sql)
{
    static std::map<std::pair<sqlite3*, QByteArray>, sqlite3_stmt*> statements;
    sqlite3_stmt*& st = statements[{db, sql}];
    if (st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    } else if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                  nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    return st;
}

// Steps a bound statement to its end, reading every column; returns its rows.
int stepRows(sqlite3_stmt* st)
{
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    return rows;
}

int stepAll(sqlite3* db, const Floor& f)
{
    sqlite3_stmt* st = prepared(db, f.sql);
    if (!st)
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
    return stepRows(st);
}

// A statement of the server's own code, run straight with whole-number parameters ?1, ?2, ...
int stepBound(sqlite3* db, const char* sql, const std::vector<qlonglong>& values)
{
    sqlite3_stmt* st = prepared(db, QByteArray(sql));
    if (!st)
        return -1;
    for (int i = 0; i < int(values.size()); ++i)
        sqlite3_bind_int64(st, i + 1, values[size_t(i)]);
    return stepRows(st);
}

QByteArray demandsOf(qlonglong manifest)
{
    server::schema::DemandScope scope;
    scope.manifest = manifest;
    return server::schema::demandStatement(scope);
}

// The floor of the first list: the statements showing the window runs (the
// company list, the manifest list twice: once on the company's click, before
// the dates are set, once on the filter's, and the count of product lines)
// straight on SQLite.
void openWindowFloor(benchmark::State& state, Demo& demo)
{
    manifest::TF_Rel_Expedicao window;
    window.show();
    const Floor companies = floorOf(*window.Q_Empresa);
    const Floor list = floorOf(*window.Q_Romaneio);
    // The company's click lists before the dates are set: the date boxes' first day.
    Floor unset = list;
    unset.params[QStringLiteral("DATA_INICIAL")] = QDateTime(QDate(2000, 1, 1), QTime());
    unset.params[QStringLiteral("DATA_FINAL")] = QDateTime(QDate(2000, 1, 1), QTime());
    db::Query lines;
    lines.SQL().setLines({QStringLiteral("SELECT COUNT(1) CONT                  "),
                          QStringLiteral("  FROM ORVIK_VEN.LINHA                "),
                          QStringLiteral(" WHERE LOCAL_EMBARQUE IS NOT NULL     "),
                          QStringLiteral("    OR NVL(HABILITA_PEPS,0) in (1,2)  ")});
    const Floor count = floorOf(lines);
    sqlite3* db = demo.connection->handle();
    int rows = 0;
    for (auto _ : state)
        rows = stepAll(db, companies) + stepAll(db, unset) + stepAll(db, list) + stepAll(db, count);
    state.counters["rows"] = rows;
}

void BM_OpenWindowFloorSqlite(benchmark::State& state)
{
    openWindowFloor(state, Demo::instance());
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
    sqlite3_stmt* st = prepared(db, insert);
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
}

// The statements the preview runs, run straight, and the same pages written:
// the report's statements with the translated SQLite texts; the stock
// allocation once by calling its code, which works on the SQLite handle with
// no front end in between; the table of boxes by production date for each
// summary that reads it as its statements (the picking itself, a few
// comparisons per stock group, is left out).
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

    // The free stock of each product those manifests ask for, read once per
    // run, and the allocation's result per manifest.
    std::map<qlonglong, db::ResultSet> boxes;
    std::set<std::pair<qlonglong, qlonglong>> products;
    for (const auto& [romaneio, local, embalagem] : groups) {
        const qlonglong manifest = qlonglong(romaneio);
        boxes.emplace(manifest, server::schema::boxesShipped(db, manifest));
        server::schema::DemandScope scope;
        scope.manifest = manifest;
        for (const server::schema::ShippingDemand& demand : server::schema::loadDemands(db, scope))
            products.emplace(demand.company, demand.product);
    }

    int rows = 0;
    for (auto _ : state) {
        // In one transaction, as the engine runs a procedure.
        sqlite3_exec(db, "SAVEPOINT FLOOR", nullptr, nullptr, nullptr);
        server::schema::computeShippingStock(db, stock);
        sqlite3_exec(db, "RELEASE FLOOR", nullptr, nullptr, nullptr);
        for (const auto& [company, product] : products)
            rows += stepBound(db, server::schema::FreeStock::freeStockStatement(), {company, product});
        rows = stepAll(db, list) + stepAll(db, report);
        for (const auto& [romaneio, local, embalagem] : groups) {
            summary.params[QStringLiteral("SEQUENCIAL_ROMANEIO")] = romaneio;
            summary.params[QStringLiteral("LOCAL_EMBARQUE")] = local;
            summary.params[QStringLiteral("TIPO_EMBALAGEM")] = embalagem;
            // The boxes by production date: the allocation's own reads for the
            // manifest, then its rows (computed before) into the table the summary reads.
            const qlonglong manifest = qlonglong(romaneio);
            rows += stepBound(db, server::schema::boxesLoadedStatement(), {manifest}) +
                    stepBound(db, server::schema::boxesUndatedStatement(), {manifest}) +
                    stepBound(db, demandsOf(manifest).constData(), {0, 0, manifest});
            for (const server::TableFunctionUse& use : tableFunctions)
                fillTable(db, use.tempTable, boxes.at(manifest));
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
BENCHMARK(BM_Preview20FloorSqliteAndPdf)->Unit(benchmark::kMillisecond)->MinTime(2);

// The first list of a busy day: 5,000 open manifests of today.
void BM_OpenWindowUntilFirstList5000(benchmark::State& state)
{
    openWindow(state, Demo::busyDay());
}

void BM_OpenWindow5000FloorSqlite(benchmark::State& state)
{
    openWindowFloor(state, Demo::busyDay());
}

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

// The preview on the screen (offscreen here) of a busy day's 5,000 manifests:
// the real preview window, which fills from its modal loop as the pages are
// made. Closed once the report is whole; messages are answered as scripted.
class ScreenPreview : public ui::ScriptedInteraction
{
  public:
    ui::ModalResult previewWindowWhileMaking(QWidget& window, const ui::PrintablePages& pages,
                                             const QString& title, const ui::PageMaker& make) override
    {
        return screen.previewWindowWhileMaking(window, pages, title, [&](const ui::PagesMade& told) {
            make([&](int made, bool done) {
                const bool wanted = told(made, done);
                onPage(made, done);
                if (done)
                    window.close();
                return wanted;
            });
        });
    }

    std::function<void(int made, bool done)> onPage;
    ui::QtInteraction screen;
};

enum class Until { FirstPageOnScreen, WholeReportOnScreen, WholeReportHeadless };

// From the click on B_Visualiza with every manifest of the busy day marked
// until the preview on the screen has shown its first page, or until the
// whole report is made: on the screen, or headless where the report is made
// before the window shows (the shipping summary that follows is left out).
void previewBusyDay(benchmark::State& state, Until until)
{
    Demo::busyDay();
    ScreenPreview screen;
    ui::ScriptedInteraction headless;
    const ui::ScopedInteraction scoped(until == Until::WholeReportHeadless
                                           ? static_cast<ui::Interaction&>(headless)
                                           : static_cast<ui::Interaction&>(screen));
    manifest::TF_Rel_Expedicao::setShippingSummary([](manifest::TF_Rel_Expedicao&, bool, int) {});
    manifest::TF_Rel_Expedicao window;
    window.show();
    window.b_seleciona->click();
    bool paused = false;
    const auto onPage = [&](int made, bool done) {
        if (!paused && (done || (until == Until::FirstPageOnScreen && made == 1))) {
            state.PauseTiming();
            paused = true;
        }
    };
    screen.onPage = onPage;
    headless.setPagesMade(onPage);
    for (auto _ : state) {
        paused = false;
        window.B_Visualiza->click();
        if (paused)
            state.ResumeTiming();
    }
    manifest::TF_Rel_Expedicao::setShippingSummary({});
    state.counters["pages"] = window.pageReport().pages().pageCount();
    state.counters["marked"] = static_cast<double>(window.markedRows().size());
}

void BM_Preview5000UntilFirstPage(benchmark::State& state)
{
    previewBusyDay(state, Until::FirstPageOnScreen);
}

void BM_Preview5000WholeReport(benchmark::State& state)
{
    previewBusyDay(state, Until::WholeReportOnScreen);
}

void BM_Preview5000WholeReportHeadless(benchmark::State& state)
{
    previewBusyDay(state, Until::WholeReportHeadless);
}

// After the others: they switch the module to the busy day's database.
BENCHMARK(BM_OpenWindowUntilFirstList5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow5000FloorSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview5000UntilFirstPage)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Preview5000WholeReport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Preview5000WholeReportHeadless)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::runWithRatios(argc, argv,
                         {{"BM_OpenWindowUntilFirstList", "BM_OpenWindowFloorSqlite", 1.5},
                          {"BM_Preview20ManifestsToPdf", "BM_Preview20FloorSqliteAndPdf", 1.3},
                          {"BM_OpenWindowUntilFirstList5000", "BM_OpenWindow5000FloorSqlite", 1.5},
                          {"BM_Preview5000UntilFirstPage", "BM_Preview5000WholeReport", 0.25},
                          {"BM_Preview5000WholeReport", "BM_Preview5000WholeReportHeadless", 1.1}});
    // The module's objects go before the application does.
    frame::LibExit();
    return 0;
}
