#include <server/EmbeddedConnection.h>

#include <server/PreparedStatements.h>
#include <server/SqlTranslator.h>

#include "../functions/DateText.h"
#include "../functions/OracleFunctions.h"
#include "Catalog.h"
#include "SessionRoutines.h"
#include "SqliteErrors.h"

#ifdef QUINTARA_HAVE_SCHEMA
#include <server/Schema.h>
#endif

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <cmath>

namespace server {

struct EmbeddedConnectionRows
{
    static RawRow make(sqlite3_stmt* st, const std::vector<bool>& dates) { return RawRow(st, dates); }
};

int RawRow::size() const { return int(dates_.size()); }

RawRow::Kind RawRow::kind(int column) const
{
    switch (sqlite3_column_type(st_, column)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_TEXT:
        return dates_[size_t(column)] && parseIsoText(bytes(column)) ? Kind::Date : Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

qint64 RawRow::integer(int column) const { return sqlite3_column_int64(st_, column); }

double RawRow::real(int column) const { return sqlite3_column_double(st_, column); }

QByteArrayView RawRow::bytes(int column) const
{
    // The pointer first, then the size, as SQLite asks.
    const void* data = sqlite3_column_type(st_, column) == SQLITE_BLOB ? sqlite3_column_blob(st_, column)
                                                                        : static_cast<const void*>(sqlite3_column_text(st_, column));
    return QByteArrayView(static_cast<const char*>(data), sqlite3_column_bytes(st_, column));
}

namespace {

[[noreturn]] void raise(const QString& text) { throw db::EngineError(text); }

// A statement of the cache for one run; raises the server's error when the
// text does not prepare.
class Borrowed
{
public:
    Borrowed(sqlite3* db, PreparedStatements& pool, const QString& sql) : pool(pool), sql(sql.toUtf8()), st(pool.take(this->sql))
    {
        if (!st)
            raise(oracleErrorText(db));
    }
    ~Borrowed() { pool.give(sql, st); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    sqlite3_stmt* get() const { return st; }

private:
    PreparedStatements& pool;
    QByteArray sql;
    sqlite3_stmt* st;
};

void bindValue(sqlite3_stmt* st, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return void(sqlite3_bind_null(st, index));
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int64(st, index, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(st, index, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Numbers arrive as floating point; whole ones are stored as integers, as Oracle's NUMBER shows them.
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            sqlite3_bind_int64(st, index, sqlite3_int64(d));
        else
            sqlite3_bind_double(st, index, d);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray iso = toIsoText(v.toDateTime()).toUtf8();
        sqlite3_bind_text(st, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate: {
        const QByteArray iso = toIsoText(wallClock(v.toDate(), QTime(0, 0))).toUtf8();
        sqlite3_bind_text(st, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QString s = v.toString();
        if (s.isEmpty()) // Oracle: the empty string is NULL
            return void(sqlite3_bind_null(st, index));
        const QByteArray utf8 = s.toUtf8();
        sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

// Whether a text column may hold dates: declared DATE/TIME, or an expression
// (no declared type) such as SYSDATE or TRUNC(...). Other text columns stay text.
bool mayHoldDates(sqlite3_stmt* st, int i)
{
    const char* decl = sqlite3_column_decltype(st, i);
    if (!decl)
        return true;
    const QByteArray type = QByteArray(decl).toUpper();
    return type.contains("DATE") || type.contains("TIME");
}

// A field as execute() returns it; kind is row.kind(i), which the caller has.
QVariant columnValue(const RawRow& row, int i, RawRow::Kind kind)
{
    switch (kind) {
    case RawRow::Kind::Integer:
        return QVariant(qlonglong(row.integer(i)));
    case RawRow::Kind::Real: {
        const double d = row.real(i);
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            return QVariant(qlonglong(d));
        return QVariant(d);
    }
    case RawRow::Kind::Date:
        if (const auto dt = parseIsoText(row.bytes(i)))
            return QVariant(localDateTime(*dt));
        [[fallthrough]];
    case RawRow::Kind::Text:
        return QVariant(QString::fromUtf8(row.bytes(i)));
    case RawRow::Kind::Blob:
        return QVariant(row.bytes(i).toByteArray());
    case RawRow::Kind::Null:
        break;
    }
    return {};
}

// The rows of execute(): the last statement with rows wins, as a block's
// steps run one after the other.
class CollectingSink : public RowSink
{
public:
    explicit CollectingSink(db::ResultSet& result) : result(result) {}
    void columns(const QStringList& names) override
    {
        result.columns = names;
        result.rows.clear();
        lastDates.assign(size_t(names.size()), {});
    }
    void row(const RawRow& raw) override
    {
        std::vector<QVariant> values;
        values.reserve(size_t(raw.size()));
        for (int i = 0; i < raw.size(); ++i) {
            const RawRow::Kind kind = raw.kind(i);
            values.push_back(kind == RawRow::Kind::Date ? dateValue(raw, i) : columnValue(raw, i, kind));
        }
        result.rows.push_back(std::move(values));
    }

private:
    // A report repeats its dates row after row (the manifest's, the order's),
    // and a local date-time costs the C library a look at the time zone each
    // time it is made: a column reuses its last one while the text is the same.
    QVariant dateValue(const RawRow& raw, int column)
    {
        auto& [text, value] = lastDates[size_t(column)];
        const QByteArrayView bytes = raw.bytes(column);
        if (text != bytes) {
            text = bytes.toByteArray();
            value = columnValue(raw, column, RawRow::Kind::Date);
        }
        return value;
    }

    db::ResultSet& result;
    std::vector<std::pair<QByteArray, QVariant>> lastDates;
};

void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString message = oracleErrorText(QString::fromUtf8(err ? err : "unknown error"));
        sqlite3_free(err);
        raise(message);
    }
}

bool constantTimeEquals(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    unsigned diff = unsigned(x.size() ^ y.size());
    for (qsizetype i = 0; i < x.size(); ++i)
        diff |= unsigned(uchar(x[i]) ^ uchar(i < y.size() ? y[i] : 0));
    return diff == 0;
}

} // namespace

struct EmbeddedConnection::Private
{
    sqlite3* db = nullptr;
    SessionState session;
    ConnectionOptions options;
    std::unique_ptr<RoutineTable> routines;
    std::unique_ptr<Catalog> catalog;
    TranslationCache cache;
    std::unique_ptr<PreparedStatements> pool;
    QHash<QString, QStringList> tempTableColumns;

    ~Private()
    {
        pool.reset();
        if (db)
            sqlite3_close_v2(db);
    }

    void bindAll(sqlite3_stmt* st, const Translation& t, const std::vector<QVariant>& values)
    {
        const int count = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= count && i <= int(values.size()); ++i)
            bindValue(st, i, values[size_t(i - 1)]);
    }

    QVariantList evaluate(const QString& argsSql, const Translation& t, const std::vector<QVariant>& values)
    {
        QVariantList args;
        if (argsSql.isEmpty())
            return args;
        Borrowed st(db, *pool, argsSql);
        bindAll(st.get(), t, values);
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW)
            raise(oracleErrorText(db));
        std::vector<bool> dates;
        for (int i = 0; i < sqlite3_column_count(st.get()); ++i)
            dates.push_back(mayHoldDates(st.get(), i));
        const RawRow row = EmbeddedConnectionRows::make(st.get(), dates);
        for (int i = 0; i < row.size(); ++i)
            args << columnValue(row, i, row.kind(i));
        return args;
    }

    void materialise(const TableFunctionUse& use, const Translation& t, const std::vector<QVariant>& values)
    {
        const RoutineTable::Entry* entry = routines->find(use.routine);
        if (!entry || !entry->tableFn)
            raise(QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(use.routine));
        const QVariantList args = evaluate(use.argsSql, t, values);
        RoutineCall call{db, session, args, pool.get()};
        const db::ResultSet rows = entry->tableFn(call);
        QStringList columns;
        for (const QString& c : rows.columns)
            columns << c.toUpper();
        if (columns.isEmpty())
            raise(QStringLiteral("ORA-22905: table function %1 returned no columns").arg(use.routine));
        if (tempTableColumns.value(use.tempTable) != columns) {
            QStringList defs;
            for (const QString& c : columns)
                defs << u'"' + QString(c).replace(u'"', QStringLiteral("\"\"")) + u'"';
            exec(db, QStringLiteral("DROP TABLE IF EXISTS temp.\"%1\"").arg(use.tempTable).toUtf8().constData());
            exec(db, QStringLiteral("CREATE TEMP TABLE \"%1\" (%2)").arg(use.tempTable, defs.join(QStringLiteral(", "))).toUtf8().constData());
            tempTableColumns.insert(use.tempTable, columns);
        } else {
            exec(db, QStringLiteral("DELETE FROM temp.\"%1\"").arg(use.tempTable).toUtf8().constData());
        }
        QStringList marks;
        for (int i = 1; i <= columns.size(); ++i)
            marks << QStringLiteral("?%1").arg(i);
        const QString insert = QStringLiteral("INSERT INTO temp.\"%1\" VALUES (%2)").arg(use.tempTable, marks.join(QStringLiteral(", ")));
        Borrowed st(db, *pool, insert);
        for (const auto& row : rows.rows) {
            sqlite3_reset(st.get());
            for (int i = 0; i < columns.size(); ++i)
                bindValue(st.get(), i + 1, i < int(row.size()) ? row[size_t(i)] : QVariant());
            if (sqlite3_step(st.get()) != SQLITE_DONE)
                raise(oracleErrorText(db));
        }
    }

    // Runs one statement; its rows, if it has any, go to sink when one is given.
    // Returns the rows it changed.
    qint64 runSql(const TranslatedStep& step, const Translation& t, const std::vector<QVariant>& values, RowSink* sink)
    {
        for (const TableFunctionUse& use : step.tableFunctions)
            materialise(use, t, values);
        Borrowed st(db, *pool, step.sql);
        bindAll(st.get(), t, values);
        const bool deliver = step.returnsRows && sink;
        std::vector<bool> dates;
        if (deliver) {
            QStringList names;
            const int n = sqlite3_column_count(st.get());
            for (int i = 0; i < n; ++i) {
                names << QString::fromUtf8(sqlite3_column_name(st.get(), i));
                dates.push_back(mayHoldDates(st.get(), i));
            }
            sink->columns(names);
        }
        const RawRow row = EmbeddedConnectionRows::make(st.get(), dates);
        for (;;) {
            const int rc = sqlite3_step(st.get());
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                raise(oracleErrorText(db));
            if (deliver)
                sink->row(row);
        }
        return step.returnsRows ? 0 : sqlite3_changes(db);
    }

    // A statement of any kind in the session's transaction rules; the rows of
    // its last statement with rows go to sink (a block returns none).
    qint64 run(const QString& sql, const db::BoundParams& params, RowSink& sink)
    {
        const auto translation = cache.get(sql, *catalog);
        std::vector<QVariant> values;
        values.reserve(size_t(translation->parameters.size()));
        for (const QString& name : translation->parameters) {
            const db::BoundParam* found = nullptr;
            for (const db::BoundParam& p : params) {
                QString n = p.name;
                if (n.startsWith(u':'))
                    n.remove(0, 1);
                if (n.compare(name, Qt::CaseInsensitive) == 0)
                    found = &p;
            }
            if (!found)
                raise(QStringLiteral("ORA-01008: not all variables bound (:%1)").arg(name));
            values.push_back(found->value);
        }
        const TranslatedStep* delivering = nullptr;
        if (!translation->isBlock)
            for (const TranslatedStep& step : translation->steps)
                if (step.kind == TranslatedStep::Kind::Sql && step.returnsRows)
                    delivering = &step;

        const bool ownTransaction = sqlite3_get_autocommit(db) != 0;
        if (ownTransaction)
            exec(db, "BEGIN");
        qint64 rowsAffected = 0;
        try {
            for (const TranslatedStep& step : translation->steps) {
                switch (step.kind) {
                case TranslatedStep::Kind::Sql:
                    rowsAffected += runSql(step, *translation, values, &step == delivering ? &sink : nullptr);
                    break;
                case TranslatedStep::Kind::Call:
                    runCall(step, *translation, values);
                    break;
                case TranslatedStep::Kind::SetRole:
                    setRole(step);
                    break;
                case TranslatedStep::Kind::Nothing:
                    break;
                }
            }
            if (ownTransaction)
                exec(db, "COMMIT");
        } catch (...) {
            if (ownTransaction)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return rowsAffected;
    }

    void runCall(const TranslatedStep& step, const Translation& t, const std::vector<QVariant>& values)
    {
        const RoutineTable::Entry* entry = routines->find(step.routine);
        if (!entry || !entry->fn)
            raise(QStringLiteral("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(step.routine));
        const QVariantList args = evaluate(step.argsSql, t, values);
        // A failing procedure leaves nothing it wrote behind.
        exec(db, "SAVEPOINT routine_call");
        try {
            RoutineCall call{db, session, args, pool.get()};
            entry->fn(call);
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK TO routine_call; RELEASE routine_call", nullptr, nullptr, nullptr);
            throw;
        }
        exec(db, "RELEASE routine_call");
    }

    void setRole(const TranslatedStep& step)
    {
        for (const QString& role : step.roles) {
            const auto it = options.settings.rolePasswords.constFind(role.toUpper());
            if (it == options.settings.rolePasswords.constEnd())
                raise(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role.toUpper()));
            if (!step.hasPassword || !constantTimeEquals(step.password, *it))
                raise(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role.toUpper()));
        }
        for (const QString& role : step.roles)
            if (!session.enabledRoles.contains(role.toUpper()))
                session.enabledRoles << role.toUpper();
    }
};

EmbeddedConnection::EmbeddedConnection(std::unique_ptr<Private> p) : d(std::move(p)) {}

EmbeddedConnection::~EmbeddedConnection() = default;

namespace {

std::unique_ptr<EmbeddedConnection::Private> setUp(sqlite3* db, const ConnectionOptions& options)
{
    auto p = std::make_unique<EmbeddedConnection::Private>();
    p->db = db;
    p->options = options;
    p->session.user = options.user.trimmed().toUpper();
    p->session.clockOffsetDays = options.settings.clockOffsetDays;
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, 5000);
    // A double-quoted name is always an identifier, as in Oracle: an unknown
    // column must fail, not come back as the text of its name.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Oracle's LIKE tells upper from lower case.
    exec(db, "PRAGMA case_sensitive_like = ON");
    exec(db, "PRAGMA foreign_keys = ON");
    registerOracleFunctions(db, &p->session);
    p->pool = std::make_unique<PreparedStatements>(db);
    p->routines = std::make_unique<RoutineTable>(db, &p->session, p->pool.get());
    p->catalog = std::make_unique<Catalog>(db, *p->routines);
        registerSessionRoutines(*p->routines);
#ifdef QUINTARA_HAVE_SCHEMA
    if (options.dataRoutines)
        registerDataRoutines(*p->routines);
#endif
    return p;
}

} // namespace

std::unique_ptr<EmbeddedConnection> EmbeddedConnection::open(const QString& path, const ConnectionOptions& options)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        raise(QStringLiteral("ORA-12154: database file not found: %1").arg(path));
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        raise(QStringLiteral("ORA-12154: cannot open %1: %2").arg(path, message));
    }
    // Read-only checks first: nothing is written to a file we refuse.
    sqlite3_stmt* st = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    const int rc = sqlite3_errcode(db);
    sqlite3_finalize(st);
    if (version < 0) {
        sqlite3_close_v2(db);
        if (rc == SQLITE_NOTADB)
            raise(QStringLiteral("ORA-01157: %1 is not a database file").arg(path));
        raise(QStringLiteral("ORA-01157: cannot read %1").arg(path));
    }
#ifdef QUINTARA_HAVE_SCHEMA
    const int supported = schemaVersion();
#else
    const int supported = 1;
#endif
    if (version == 0) {
        sqlite3_close_v2(db);
        raise(QStringLiteral("ORA-01157: %1 holds no company database (create one with init-db)").arg(path));
    }
    if (version > supported) {
        sqlite3_close_v2(db);
        raise(QStringLiteral("ORA-00201: %1 has schema version %2, newer than version %3 this program supports").arg(path).arg(version).arg(supported));
    }
    try {
        return std::unique_ptr<EmbeddedConnection>(new EmbeddedConnection(setUp(db, options)));
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
}

std::unique_ptr<EmbeddedConnection> EmbeddedConnection::openInMemory(const ConnectionOptions& options)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        raise(QStringLiteral("ORA-12154: cannot open an in-memory database"));
    }
    try {
        return std::unique_ptr<EmbeddedConnection>(new EmbeddedConnection(setUp(db, options)));
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
}

db::ResultSet EmbeddedConnection::execute(const QString& sql, const db::BoundParams& params)
{
    db::ResultSet result;
    CollectingSink sink(result);
    result.rowsAffected = d->run(sql, params, sink);
    return result;
}

void EmbeddedConnection::executeEach(const QString& sql, const db::BoundParams& params, RowSink& sink)
{
    d->run(sql, params, sink);
}

QString EmbeddedConnection::engineName() const
{
    return QStringLiteral("embedded Oracle-compatible (SQLite %1)").arg(QString::fromLatin1(sqlite3_libversion()));
}

SessionState& EmbeddedConnection::session() { return d->session; }

void EmbeddedConnection::setClockOffset(double days) { d->session.clockOffsetDays = days; }

RoutineRegistry& EmbeddedConnection::routines() { return *d->routines; }

sqlite3* EmbeddedConnection::handle() const { return d->db; }

QString EmbeddedConnection::translate(const QString& oracleSql)
{
    const auto t = d->cache.get(oracleSql, *d->catalog);
    QStringList parts;
    for (const TranslatedStep& s : t->steps)
        if (s.kind == TranslatedStep::Kind::Sql)
            parts << s.sql;
    return parts.join(QStringLiteral(";\n"));
}

const TranslationCache& EmbeddedConnection::translations() const { return d->cache; }

const TranslationCatalog& EmbeddedConnection::catalog() const { return *d->catalog; }

} // namespace server
