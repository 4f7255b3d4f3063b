#pragma once
// What crosses the wire to the server and back: bound values in libpq's text
// form, result values as the embedded engine gives them, and the server's
// errors in Oracle's words.

#include <server/SqlTranslator.h>

#include <db/Connection.h>

#include <libpq-fe.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace server::wire {

// Type ids of PostgreSQL's built-in types (pg_type.oid), as fixed by the server.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kText = 25;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kDate = 1082;
constexpr Oid kTimestamp = 1114;
constexpr Oid kTimestampTz = 1184;
constexpr Oid kNumeric = 1700;

// Oracle's text for a server error: the routines' own ORA- texts as they are,
// PostgreSQL's conditions as Oracle names them.
QString oracleText(const PGresult* result, PGconn* conn);

// A statement with a parameter the server could not give a type to
// ("CASE WHEN $1 IS NULL THEN ... ELSE $1 END"): it is run again with its
// untyped parameters (texts and NULLs) as texts.
struct UndeterminedParameter
{
};

struct ResultGuard
{
    PGresult* r;
    ~ResultGuard() { PQclear(r); }
};

// Whether the server refused the command whose result this is.
bool failed(const PGresult* r);

// Whether a translation is one query on the server (no block, no DML).
bool isOneQuery(const Translation& t);

// One field of a row as the embedded engine gives it (whole numbers as
// qlonglong, others as double, dates as QDateTime, texts as QString).
QVariant fieldValue(const PGresult* r, int row, int column);

// A bound value as libpq's text form; nothing for NULL and the empty text.
struct WireValue
{
    std::optional<QByteArray> bytes;
    bool binary = false;
    Oid type = 0; // 0: the server takes it as the statement needs it
};

WireValue wireValue(const QVariant& v);

// One translated step with the values of its parameters, ready for libpq.
struct BoundStep
{
    QByteArray sql;
    std::vector<WireValue> values;
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
};

// Only the parameters the step uses are sent; the others are typed text so
// that the server does not ask what they are. With untypedAsText, a value the
// server would have to type (a text, a NULL) goes as text.
BoundStep bindStep(const TranslatedStep& step, const Translation& t, const db::BoundParams& params,
                   bool untypedAsText);

// The rows of a query's result, or what a command changed; throws
// db::EngineError (or UndeterminedParameter, when asked for) for a refusal.
db::ResultSet resultSet(const PGresult* r, PGconn* conn, bool returnsRows, bool reportUntyped);

} // namespace server::wire
