#include "ReadAhead.h"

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
    Entry entry;
    entry.sql = sql;
    entry.params = params;
    entry.translation = std::move(translation);
    entry.untypedAsText = untypedAsText;
    entries_.push_back(std::move(entry));
    send();
}

void ReadAhead::send()
{
    // After a failure the session's transaction is aborted until settle() repairs it.
    if (failedOnItsWay_ || PQstatus(conn_) != CONNECTION_OK)
        return;
    int onTheirWay = int(std::count_if(entries_.begin(), entries_.end(),
                                       [](const Entry& e) { return e.state == State::Sent; }));
    for (Entry& entry : entries_) {
        if (onTheirWay >= kOnTheirWay)
            break;
        if (entry.state != State::Queued)
            continue;
        const wire::BoundStep b = wire::bindStep(entry.translation->steps.front(), *entry.translation,
                                                 entry.params, entry.untypedAsText);
        if (!statements_.canSend(b.sql, b.types)) {
            entry.state = State::Failed; // runs in its turn, which may make room first
            continue;
        }
        if (!pipelined() && PQenterPipelineMode(conn_) != 1)
            return;
        entry.statementSql = b.sql;
        entry.types = b.types;
        entry.state = State::Sent;
        ++onTheirWay;
        // What could not be sent (the connection is lost) shows when the
        // entry's answer is read.
        if (sendCommand(conn_, "SAVEPOINT quintara_ahead") &&
            statements_.send(conn_, b.sql, b.types, b.pointers, b.lengths, b.formats, &entry.prepared))
            sendCommand(conn_, "RELEASE SAVEPOINT quintara_ahead");
        PQpipelineSync(conn_);
    }
}

void ReadAhead::receiveOne(Entry& entry)
{
    // The results: the savepoint's, the prepare's when one was sent, the
    // query's, the release's, each ended by a null; then the sync.
    const int queryAt = entry.prepared ? 2 : 1;
    bool ok = true;
    int at = 0;
    bool ended = true; // the previous command's results ended with a null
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
            if (entry.prepared && at == 1)
                statements_.forget(entry.statementSql, entry.types);
        } else if (at == queryAt && status == PGRES_TUPLES_OK) {
            entry.answer = wire::resultSet(r, conn_, true, false);
        }
        PQclear(r);
        ++at;
    }
    entry.state = ok ? State::Answered : State::Failed;
    failedOnItsWay_ = failedOnItsWay_ || !ok;
    if (!ok)
        entry.answer = {};
}

void ReadAhead::receive(size_t index)
{
    for (size_t i = 0; i <= index && i < entries_.size(); ++i)
        if (entries_[i].state == State::Sent)
            receiveOne(entries_[i]);
}

std::optional<db::ResultSet> ReadAhead::take(const QString& sql, const db::BoundParams& params)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.sql == sql && sameParams(e.params, params);
    });
    if (found == entries_.end())
        return std::nullopt;
    const size_t index = size_t(found - entries_.begin());
    receive(index);
    entries_.erase(entries_.begin(), entries_.begin() + qsizetype(index));
    std::optional<db::ResultSet> answer;
    if (entries_.front().state == State::Answered)
        answer = std::move(entries_.front().answer);
    entries_.pop_front();
    if (answer)
        send(); // the server goes on with the next ones while the caller draws
    return answer;
}

void ReadAhead::settle()
{
    receive(entries_.size());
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
    std::erase_if(entries_, [](const Entry& e) { return e.state != State::Queued; });
}

void ReadAhead::clear()
{
    settle();
    entries_.clear();
}

} // namespace server
