#pragma once
// Queries a report will run, sent to the server before it asks for them.
//
// Inside a read snapshot the answers to the same query with the same values
// are the same whenever it runs, so a report that knows its next queries (the
// group summaries of the manifest report) has them sent in libpq's pipeline
// mode while it lays out the pages before them: the server works out the next
// answers while this process draws, and each answer costs no round trip of its
// own. A few are kept on their way at a time, so that a query the report runs
// that was not announced waits for no more than those.
//
// Announced runs of one query with other values (a summary for each group of
// the report) go together as one statement (BatchedQuery.h), a few of them at
// a time. Each such unit goes as SAVEPOINT, the statement, RELEASE and a
// sync: one that fails leaves the session as it was, and its queries run
// again each in its turn (with a failure reported then, as it would have
// been).

#include <server/SqlTranslator.h>

#include <db/Connection.h>

#include <libpq-fe.h>

#include <QSet>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace server {

class ServerStatements;

class ReadAhead
{
  public:
    ReadAhead(PGconn*& conn, ServerStatements& statements) : conn_(conn), statements_(statements) {}

    // Queues a query, to be sent with the session's next statement;
    // untypedAsText as for its later run.
    void add(const QString& sql, const db::BoundParams& params,
             std::shared_ptr<const Translation> translation, bool untypedAsText);
    // The answer to a query queued with the same text and values, waiting for
    // it if it is on its way; queued queries before it are dropped. Nothing
    // when it was not queued or failed: it is then to be run as usual, after
    // settle().
    std::optional<db::ResultSet> take(const QString& sql, const db::BoundParams& params);
    // Waits for every answer on its way and leaves pipeline mode, so that the
    // session can run statements as usual. Answers already in stay for take().
    void settle();
    // After a statement that may have changed what the session reads: the
    // answers the server gave before it are dropped (queued queries not yet
    // sent stay, and will see it).
    void forgetAnswers();
    // Drops everything (the snapshot ends).
    void clear();
    // Sends queued queries until kOnTheirWay units are on their way.
    void send();

    // Whether anything is queued, or the session is still in pipeline mode.
    bool busy() const { return !entries_.empty() || pipelined(); }

    static constexpr int kOnTheirWay = 8;
    // The most runs of one query sent as one statement.
    static constexpr size_t kRunsTogether = 16;

  private:
    enum class State { Queued, Sent, Answered, Failed };
    struct Entry
    {
        QString sql;
        db::BoundParams params;
        std::shared_ptr<const Translation> translation;
        bool untypedAsText = false;
        State state = State::Queued;
        db::ResultSet answer;
    };
    // What went to the server as one statement: one query, or runs of one.
    struct Unit
    {
        std::vector<std::shared_ptr<Entry>> entries;
        bool prepared = false; // a prepare was sent before it
        QByteArray statementSql;
        std::vector<Oid> types;
        bool batched() const { return entries.size() > 1; }
    };

    // Sends the entry, with the queued runs of the same query after it.
    void sendUnit(const std::shared_ptr<Entry>& first);
    // Reads the answers of the oldest unit on its way.
    void receiveOne();
    // Takes the session back to where it was before a query that failed.
    void repair();
    bool pipelined() const;

    PGconn*& conn_;
    ServerStatements& statements_;
    std::deque<std::shared_ptr<Entry>> entries_; // announced and not taken, in order
    std::deque<Unit> onTheirWay_;                // sent and not read, in order
    bool failedOnItsWay_ = false;
    // Queries whose runs the server refused as one statement: sent one by one
    // from then on.
    QSet<QString> notTogether_;
};

} // namespace server
