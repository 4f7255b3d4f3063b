/*
 * Folds several runs of one query into a single statement and deals its rows back out to the runs.
 * batchedQuery turns each parameter's values across the runs into one array literal, and has
 * batchedParameters point the query's $k at columns of the unnested arrays. splitBatchedAnswer
 * then relies on the run number being the first column and the row's place the last, as that
 * statement selects them. A run's position in the input vector is its only identity, so both ends
 * must use the same order and count.
 */
#include "BatchedQuery.h"

#include <cctype>

namespace server {
namespace {

// The array type of each parameter type the program binds (0: the server
// types the value from the query; sent as text, as bindStep does then).
std::optional<Oid> arrayTypeOf(Oid type)
{
    switch (type) {
    case 0:
    case wire::kText:
        return 1009; // text[]
    case wire::kNumeric:
        return 1231; // numeric[]
    case wire::kTimestamp:
        return 1115; // timestamp[]
    default:
        return std::nullopt;
    }
}

// One element of an array literal: NULL, or the text quoted with its quotes
// and backslashes escaped.
void appendElement(QByteArray& literal, const char* value, int length)
{
    // Unquoted NULL is a null element, while a value that spells NULL is quoted and stays text. An
    // empty value becomes "" and so stays distinct from null.
    if (!value) {
        literal += "NULL";
        return;
    }
    literal += '"';
    for (int i = 0; i < length; ++i) {
        if (value[i] == '"' || value[i] == '\\')
            literal += '\\';
        literal += value[i];
    }
    literal += '"';
}

} // namespace

QByteArray batchedParameters(const QByteArray& sql)
{
    QByteArray out;
    out.reserve(sql.size() + 64);
    char quote = 0; // inside '...' or "..."
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            out += c;
            if (c == quote)
                quote = 0; // a doubled quote closes and opens again
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        // A $ right after a letter, digit or underscore belongs to a name such as a$1 and is
        // copied as it stands.
        if (c == '$' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9' &&
            (i == 0 || !(std::isalnum(static_cast<unsigned char>(sql[i - 1])) || sql[i - 1] == '_'))) {
            qsizetype end = i + 1;
            while (end < sql.size() && sql[end] >= '0' && sql[end] <= '9')
                ++end;
            out += "b.p" + sql.mid(i + 1, end - i - 1);
            // The loop's own ++i then lands on the first character after the digits: $12 becomes
            // b.p12, not b.p1 followed by 2.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

std::optional<wire::BoundStep> batchedQuery(const std::vector<const wire::BoundStep*>& runs)
{
    if (runs.empty())
        return std::nullopt;
    const wire::BoundStep& first = *runs.front();
    const size_t count = first.types.size();
    wire::BoundStep batch;
    QByteArray columns;
    QByteArray unnested;
    for (size_t k = 0; k < count; ++k) {
        const std::optional<Oid> arrayType = arrayTypeOf(first.types[k]);
        if (!arrayType)
            return std::nullopt;
        QByteArray literal = "{";
        for (const wire::BoundStep* run : runs) {
            // The first run's types decide for the batch, since an array has one element type.
            // Each run must hold at least as many parameters as the first.
            if (run->formats[k] != 0 || run->types[k] != first.types[k])
                return std::nullopt;
            if (run != runs.front())
                literal += ',';
            appendElement(literal, run->pointers[k], run->lengths[k]);
        }
        literal += '}';
        batch.values.push_back({std::move(literal), false, *arrayType});
        // Two parameters give "$1, $2" and "p1, p2, "; the trailing comma leads on to the
        // ordinality column n.
        const QByteArray n = QByteArray::number(qulonglong(k + 1));
        unnested += (k ? ", $" : "$") + n;
        columns += "p" + n + ", ";
    }
    // A query without parameters runs once for each run all the same.
    if (count == 0) {
        // The zeros only give unnest one row per run: three runs send {0,0,0}.
        QByteArray literal = "{";
        for (size_t i = 0; i < runs.size(); ++i)
            literal += i ? ",0" : "0";
        literal += '}';
        batch.values.push_back({std::move(literal), false, 1231});
        unnested = "$1";
        columns = "p0, ";
    }
    // WITH ORDINALITY counts from 1, so b.n is the run's index plus one. A run whose query finds
    // nothing has no row here.
    batch.sql = "SELECT b.n AS quintara_run, q.* FROM unnest(" + unnested + ") WITH ORDINALITY AS b(" +
                columns + "n) CROSS JOIN LATERAL (SELECT r.*, row_number() OVER () AS quintara_row FROM (" +
                batchedParameters(first.sql) + ") r) q ORDER BY b.n, q.quintara_row";
    // The values are all in place: their texts do not move any more.
    for (const wire::WireValue& value : batch.values) {
        batch.pointers.push_back(value.bytes->constData());
        batch.lengths.push_back(int(value.bytes->size()));
        batch.formats.push_back(0);
        batch.types.push_back(value.type);
    }
    return batch;
}

std::vector<db::ResultSet> splitBatchedAnswer(db::ResultSet whole, size_t runs)
{
    // Sized up front, so a run without rows still gets an empty answer with its columns.
    std::vector<db::ResultSet> answers(runs);
    QStringList columns = whole.columns;
    if (columns.size() >= 2) {
        columns.removeFirst();
        columns.removeLast();
    }
    for (db::ResultSet& answer : answers)
        answer.columns = columns;
    for (std::vector<QVariant>& row : whole.rows) {
        if (row.size() < 2)
            continue;
        const qlonglong run = row.front().toLongLong();
        if (run < 1 || size_t(run) > runs)
            continue;
        // With four columns, the row (2, x, y, 1) goes to answers[1] as (x, y). Appending keeps
        // the order of the statement's ORDER BY.
        row.pop_back();
        row.erase(row.begin());
        answers[size_t(run - 1)].rows.push_back(std::move(row));
    }
    return answers;
}

} // namespace server
