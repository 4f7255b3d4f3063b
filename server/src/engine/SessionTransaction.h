#pragma once
// The transaction of one session as Oracle keeps it, on SQLite.
//
// With autocommit (as the host's connection runs: the module never commits)
// each statement is committed when it ends and undone when it fails. Without
// it the session's transaction stays open from statement to statement until
// COMMIT or ROLLBACK, and a failing statement undoes only its own work.
// Inside a statement (a block, a script's line) COMMIT, ROLLBACK, SAVEPOINT
// and ROLLBACK TO take effect where they stand: work committed by a block's
// COMMIT stays when a later statement of the block fails.
//
// A statement run while another one is still stepping (from a row sink) is
// part of that one: it may not end or roll back the transaction (ORA-14552).

#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;

namespace server {

class SessionTransaction
{
  public:
    SessionTransaction(sqlite3* db, bool autocommit) : db(db), autocommit(autocommit) {}
    SessionTransaction(const SessionTransaction&) = delete;
    SessionTransaction& operator=(const SessionTransaction&) = delete;

    // Around each statement: begin() before its first step, then succeed()
    // after its last or fail() when a step threw (fail never throws).
    void begin();
    void succeed();
    void fail() noexcept;

    // Transaction control inside the running statement.
    void commit();
    void rollback();
    void savepoint(const QString& name);
    void rollbackTo(const QString& name);

    // Between statements, for a session without autocommit: ends the open
    // transaction (nothing happens when none is open).
    void commitWork();
    void rollbackWork();

    // Savepoints of the open transaction, oldest first (for tests and messages).
    const QStringList& savepoints() const { return established; }

  private:
    struct Frame
    {
        bool began = false;   // this statement opened the SQLite transaction that is open now
        bool wrapped = false; // its work is fenced by the savepoint kStatementSavepoint
        bool keep = false;    // a savepoint of the user's lies inside the fence: it stays open
        QStringList savepointsAtFence;
    };

    void fence(Frame& frame);
    void restart(const char* end);
    Frame& current(const char* what);

    sqlite3* db;
    bool autocommit;
    std::vector<Frame> frames; // statements running, outermost first
    QStringList established;   // user savepoints, oldest first
};

} // namespace server
