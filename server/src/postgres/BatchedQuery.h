#pragma once
// Several runs of one query, each with values of its own, as one statement.
//
// Starting a query's plan costs the server more than running it when the plan
// is large and its answer small: the manifest report's product summary, a plan
// of some forty subqueries, spends most of its time there on each of its runs.
// Sent as one statement, the runs' values come as arrays and the query runs
// once for each row of them as a lateral subquery, which the server starts
// once and only rescans:
//
//   SELECT b.n, q.* FROM unnest($1::numeric[], ...) WITH ORDINALITY AS b(p1, ..., n)
//   CROSS JOIN LATERAL (SELECT r.*, row_number() OVER () FROM (<query>) r) q
//   ORDER BY b.n, <the row's place in its run's answer>
//
// Each run's rows come back in the order its own statement gives them.

#include "PostgresWire.h"

#include <db/Connection.h>

#include <QByteArray>

#include <optional>
#include <vector>

namespace server {

// The runs (bound steps of one statement, with the same parameter types) as
// one bound statement, whose values are the runs' values of each parameter as
// an array; nothing when they cannot go as one (a value sent in binary, a
// parameter type without an array type here).
std::optional<wire::BoundStep> batchedQuery(const std::vector<const wire::BoundStep*>& runs);

// The query's text with each parameter $k read from the batch's row (b.pk)
// instead: outside quoted texts and names only.
QByteArray batchedParameters(const QByteArray& sql);

// Each run's answer from the batched statement's (its first column the run's
// number from 1, its last the row's place): the query's own columns only.
std::vector<db::ResultSet> splitBatchedAnswer(db::ResultSet whole, size_t runs);

} // namespace server
