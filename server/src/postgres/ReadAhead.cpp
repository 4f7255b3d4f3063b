#include "ReadAhead.h"

#include "BatchedQuery.h"
#include "PostgresWire.h"
#include "ServerStatements.h"

#include <algorithm>

namespace server {
namespace {

bool sendCommand(PGconn* conn, const char* sql)
{
    return PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
}

bool sameParams(const db::BoundParams& a, const db::BoundParams& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const db::BoundParam& x, const db::BoundParam& y) {
            return x.name == y.name && x.value.typeId() == y.value.typeId() && x.value == y.value;
        });
}

} // namespace

bool ReadAhead::pipelined() const
{
    return PQpipelineStatus(conn_) != PQ_PIPELINE_OFF;
}

void ReadAhead::add(const QString& sql, const db::BoundParams& params,
                    std::shared_ptr<const Translation> translation, bool untypedAsText)
{
    // A query that is one statement on the server; anything else runs in its turn.
    if (!wire::isOneQuery(*translation))
        return;
    auto entry = std::make_shared<Entry>();
    entry->sql = sql;
    entry->params = params;
    entry->translation = std::move(translation);
    entry->untypedAsText = untypedAsText;
    entries_.push_back(std::move(entry));
    // Sent with the next statement the session runs: a report announces its
    // queries all at once, and runs of one query go together.
}

void ReadAhead::send()
{
    // After a failure the session's transaction is aborted until settle() repairs it.
    if (failedOnItsWay_ || PQstatus(conn_) != CONNECTION_OK)
        return;
    for (const std::shared_ptr<Entry>& entry : entries_) {
        if (onTheirWay_.size() >= size_t(kOnTheirWay))
            break;
        if (entry->state == State::Queued)
            sendUnit(entry);
    }
}

void ReadAhead::sendUnit(const std::shared_ptr<Entry>& first)
{
    Unit unit;
    std::vector<wire::BoundStep> steps;
    const auto bind = [&steps](const Entry& e) {
        steps.push_back(
            wire::bindStep(e.translation->steps.front(), *e.translation, e.params, e.untypedAsText));
    };
    bind(*first);
    unit.entries.push_back(first);
    // The queued runs of the same query with values of the same types, unless
    // the server refused its runs together before.
    const size_t most = notTogether_.contains(first->sql) ? 1 : kRunsTogether;
    for (const std::shared_ptr<Entry>& e : entries_) {
        if (unit.entries.size() >= most)
            break;
        if (e == first || e->state != State::Queued || e->sql != first->sql ||
            e->untypedAsText != first->untypedAsText)
            continue;
        bind(*e);
        if (steps.back().types != steps.front().types) {
            steps.pop_back();
            continue;
        }
        unit.entries.push_back(e);
    }
    std::optional<wire::BoundStep> batch;
    if (steps.size() > 1) {
        std::vector<const wire::BoundStep*> runs;
        for (const wire::BoundStep& step : steps)
            runs.push_back(&step);
        batch = batchedQuery(runs);
        if (batch && !statements_.canSend(batch->sql, batch->types))
            batch.reset();
    }
    if (!batch)
        unit.entries.resize(1);
    const wire::BoundStep& statement = batch ? *batch : steps.front();
    if (!statements_.canSend(statement.sql, statement.types)) {
        first->state = State::Failed; // runs in its turn, which may make room first
        return;
    }
    if (!pipelined() && PQenterPipelineMode(conn_) != 1)
        return;
    unit.statementSql = statement.sql;
    unit.types = statement.types;
    for (const std::shared_ptr<Entry>& e : unit.entries)
        e->state = State::Sent;
    // What could not be sent (the connection is lost) shows when the unit's
    // answer is read.
    if (sendCommand(conn_, "SAVEPOINT quintara_ahead") &&
        statements_.send(conn_, statement.sql, statement.types, statement.pointers, statement.lengths,
                         statement.formats, &unit.prepared))
        sendCommand(conn_, "RELEASE SAVEPOINT quintara_ahead");
    PQpipelineSync(conn_);
    onTheirWay_.push_back(std::move(unit));
}

void ReadAhead::receiveOne()
{
    Unit unit = std::move(onTheirWay_.front());
    onTheirWay_.pop_front();
    // The results: the savepoint's, the prepare's when one was sent, the
    // statement's, the release's, each ended by a null; then the sync.
    const int queryAt = unit.prepared ? 2 : 1;
    bool ok = true;
    int at = 0;
    bool ended = true; // the previous command's results ended with a null
    db::ResultSet answer;
    for (;;) {
        PGresult* r = PQgetResult(conn_);
        if (!r) {
            if (ended || PQstatus(conn_) != CONNECTION_OK) { // nothing more will come
                ok = false;
                break;
            }
            ended = true;
            continue;
        }
        ended = false;
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (status == PGRES_FATAL_ERROR || status == PGRES_PIPELINE_ABORTED) {
            ok = false;
            // The runs as one statement failed (their values may not go in
            // arrays, or one run raises an error): one by one from now on.
            if (status == PGRES_FATAL_ERROR && unit.batched() && at > 0)
                notTogether_.insert(unit.entries.front()->sql);
            if (unit.prepared && at == 1)
                statements_.forget(unit.statementSql, unit.types);
        } else if (at == queryAt && status == PGRES_TUPLES_OK) {
            answer = wire::resultSet(r, conn_, true, false);
        }
        PQclear(r);
        ++at;
    }
    failedOnItsWay_ = failedOnItsWay_ || !ok;
    if (!ok) {
        for (const std::shared_ptr<Entry>& e : unit.entries) {
            e->state = State::Failed;
            e->answer = {};
        }
        return;
    }
    if (!unit.batched()) {
        unit.entries.front()->answer = std::move(answer);
        unit.entries.front()->state = State::Answered;
        return;
    }
    std::vector<db::ResultSet> answers = splitBatchedAnswer(std::move(answer), unit.entries.size());
    for (size_t i = 0; i < unit.entries.size(); ++i) {
        unit.entries[i]->answer = std::move(answers[i]);
        unit.entries[i]->state = State::Answered;
    }
}

std::optional<db::ResultSet> ReadAhead::take(const QString& sql, const db::BoundParams& params)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
        return e->sql == sql && sameParams(e->params, params);
    });
    if (found == entries_.end())
        return std::nullopt;
    // Those announced before it are not asked for any more.
    entries_.erase(entries_.begin(), found);
    const std::shared_ptr<Entry> entry = entries_.front();
    if (entry->state == State::Queued)
        send();
    entries_.pop_front();
    while (entry->state == State::Sent && !onTheirWay_.empty())
        receiveOne();
    std::optional<db::ResultSet> answer;
    if (entry->state == State::Answered)
        answer = std::move(entry->answer);
    if (answer)
        send(); // the server goes on with the next ones while the caller draws
    return answer;
}

void ReadAhead::settle()
{
    while (!onTheirWay_.empty())
        receiveOne();
    if (pipelined() && PQstatus(conn_) == CONNECTION_OK)
        PQexitPipelineMode(conn_);
    if (failedOnItsWay_)
        repair();
}

void ReadAhead::repair()
{
    failedOnItsWay_ = false;
    if (PQtransactionStatus(conn_) != PQTRANS_INERROR)
        return;
    // The savepoint of the query that failed; those after it were not made.
    PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT quintara_ahead"));
    PQclear(PQexec(conn_, "RELEASE SAVEPOINT quintara_ahead"));
}

void ReadAhead::forgetAnswers()
{
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->state != State::Queued; });
}

void ReadAhead::clear()
{
    settle();
    entries_.clear();
}

} // namespace server
