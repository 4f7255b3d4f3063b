// Entry point of the demo-data generator: one transaction over the parts.

#include <server/Schema.h>

#include "DemoContext.h"

#include <sqlite3.h>

namespace server::schema {

// Builds one marker per column, so three columns give VALUES (?, ?, ?). The table name is quoted
// because it contains a dot, which SQLite would otherwise read as a schema separator. The
// statement is created in the body since its text must be built first.
TableWriter::TableWriter(sqlite3* db, const char* table, const QStringList& columns)
    : columnCount_(int(columns.size()))
{
    QStringList markers;
    for (int i = 0; i < columnCount_; ++i)
        markers << QStringLiteral("?");
    const QByteArray sql =
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")))
            .toUtf8();
    insert_ = std::make_unique<SqliteStatement>(db, sql.constData());
}

// Values must come in the order of the constructor's columns. SQLite numbers parameters from 1,
// hence i + 1.
void TableWriter::add(const QVariantList& values)
{
    Q_ASSERT(values.size() == columnCount_);
    for (int i = 0; i < columnCount_; ++i)
        insert_->bind(i + 1, values.at(i));
    insert_->run();
}

// The columns that change per box stand last, so parameters 1 to 8 belong to startGroup and 9 and
// 10 to add.
EntryLotWriter::EntryLotWriter(sqlite3* db)
    : insert_(db, R"(INSERT INTO "ORVIK_PCP.LOTE_ENTRADA"
                       (CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, ID_LOTE_ABATE, ID_ITEM_PEDIDO_LOTE, DATA_PRODUCAO,
                        DATA_VALIDADE, DATA_MOVIMENTACAO_SAIDA, CODIGO_SIF, ID_LOTE_ENTRADA, PESO)
                     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
{
}

// Must run before the first add of a group. SQLite keeps bound values between executions, so these
// stay in force until the next startGroup; that is why absent values are bound as NULL explicitly
// instead of being skipped.
void EntryLotWriter::startGroup(const Group& group)
{
    auto optional = [](qlonglong id) { return id == 0 ? QVariant() : QVariant(id); };
    insert_.bind(1, group.company)
        .bind(2, group.product)
        .bind(3, optional(group.slaughterLot))
        .bind(4, optional(group.itemLot))
        .bind(5, group.produced)
        .bind(6, group.validUntil)
        .bind(7, group.shipped.isEmpty() ? QVariant() : QVariant(group.shipped))
        .bind(8, group.sif);
}

void EntryLotWriter::add(qlonglong id, double weight)
{
    insert_.bind(9, id).bind(10, weight);
    insert_.step();
}

// The cache key is daysBack alone, so today must be set before the first call and not change
// afterwards. Times within a day bypass the cache: day(1, 90) is 5400 seconds after yesterday's
// midnight.
QString DemoContext::day(int daysBack, int minutes) const
{
    if (minutes != 0)
        return toIsoText(wallClock(today.addDays(-daysBack), QTime(0, 0)).addSecs(qint64(minutes) * 60));
    auto found = wholeDays_.find(daysBack);
    if (found == wholeDays_.end())
        found = wholeDays_.emplace(daysBack, toIsoText(today.addDays(-daysBack))).first;
    return found->second;
}

namespace {

// The version is checked first because the company table can only be counted once the schema
// exists. Companies alone decide whether the database counts as empty.
void requireEmptySchema(sqlite3* db)
{
    SqliteStatement version(db, "PRAGMA user_version");
    version.next();
    if (version.integer(0) != server::schemaVersion())
        throw db::EngineError(QStringLiteral("ORA-20020: A base de dados não tem o esquema versão %1; crie o "
                                             "esquema antes dos dados de demonstração.")
                                  .arg(server::schemaVersion()));
    SqliteStatement companies(db, R"(SELECT COUNT(*) FROM "ORVIK_FIS.EMPRESA")");
    companies.next();
    if (companies.integer(0) > 0)
        throw db::EngineError(QStringLiteral("ORA-20021: A base de dados já contém empresas; os dados de "
                                             "demonstração só entram numa base vazia."));
}

// While installed, tells progress the part being written and the rows
// written since, every few thousand steps of SQLite's virtual machine.
class ProgressReport
{
  public:
    // SQLite keeps the pointer to this object and the callback is held by reference, so both must
    // stay in place while the handler is installed; copying is deleted for that reason. The change
    // count at the start is the zero point of the reports.
    ProgressReport(sqlite3* db, const DemoProgress& progress)
        : db_(db), progress_(progress), start_(sqlite3_total_changes64(db))
    {
        if (progress_)
            sqlite3_progress_handler(db_, 10000, &ProgressReport::step, this);
    }
    ~ProgressReport()
    {
        if (progress_)
            sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    }
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;

    // Reports at once, without waiting for the handler. The row count carries on from part to
    // part: if the first part wrote 500 rows, the second starts at 500.
    void startPart(const QString& part)
    {
        part_ = part;
        tell();
    }

  private:
    static int step(void* self)
    {
        static_cast<ProgressReport*>(self)->tell();
        return 0; // go on
    }
    void tell()
    {
        if (progress_)
            progress_(part_, sqlite3_total_changes64(db_) - start_);
    }

    sqlite3* db_;
    const DemoProgress& progress_;
    sqlite3_int64 start_;
    QString part_;
};

} // namespace

} // namespace server::schema

namespace server {

// Checks its arguments before opening the savepoint, so a bad scale or date leaves nothing to
// undo. The parts share one context and their order matters: the invoices read the products,
// customers, carriers and shipped orders gathered there.
void generateDemo(sqlite3* db, int scale, const QDate& today, const DemoProgress& progress)
{
    using namespace server::schema;
    if (scale < 1 || scale > kLargestDemoScale)
        throw db::EngineError(QStringLiteral("ORA-20022: Escala de demonstração inválida: %1 (de 1 a %2).")
                                  .arg(scale)
                                  .arg(kLargestDemoScale));
    if (!today.isValid())
        throw db::EngineError(
            QStringLiteral("ORA-20023: Data de referência inválida para os dados de demonstração."));

    execute(db, "SAVEPOINT DEMO_DATA");
    try {
        requireEmptySchema(db);
        DemoContext context;
        context.db = db;
        context.today = today;
        context.scale = scale;
        ProgressReport report(db, progress);
        report.startPart(QStringLiteral("master data"));
        writeMasterData(context);
        report.startPart(QStringLiteral("stock"));
        writeStock(context);
        report.startPart(QStringLiteral("manifests"));
        writeManifests(context);
        report.startPart(QStringLiteral("invoices"));
        writeInvoices(context);
        SqliteStatement version(
            db, R"(UPDATE "ORVIK.VERSAO_ESQUEMA" SET ESCALA_DEMO = ?, DATA_REFERENCIA_DEMO = ?)");
        version.bind(1, scale).bind(2, toIsoText(today)).run();
        execute(db, "RELEASE DEMO_DATA");
    } catch (...) {
        // ROLLBACK TO leaves the savepoint open, so RELEASE must follow. Calling sqlite3_exec
        // directly ignores a failure here, which lets the first exception reach the caller. The
        // progress handler is already gone, as report was destroyed on leaving the try block.
        sqlite3_exec(db, "ROLLBACK TO DEMO_DATA; RELEASE DEMO_DATA", nullptr, nullptr, nullptr);
        throw;
    }
}

// The reference day moves with the clock; pass a date to the other overload for dates that stay
// the same between runs.
void generateDemo(sqlite3* db, int scale)
{
    generateDemo(db, scale, QDate::currentDate());
}

} // namespace server
