#include "SessionTransaction.h"

#include <server/SqliteStatement.h>

#include <db/Connection.h>

#include <sqlite3.h>

namespace server {
namespace {

// SQLite's RELEASE and ROLLBACK TO act on the most recent savepoint of a name,
// so statements nested in one another can all use this one.
constexpr const char* kFence = "SAVEPOINT oracle_statement";
constexpr const char* kReleaseFence = "RELEASE oracle_statement";
constexpr const char* kUndoFence = "ROLLBACK TO oracle_statement; RELEASE oracle_statement";

QByteArray savepointName(const QString& name)
{
    QString quoted = QStringLiteral("ora_sp_") + name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return (u'"' + quoted + u'"').toUtf8();
}

} // namespace

void SessionTransaction::fence(Frame& frame)
{
    execute(db, kFence);
    frame.savepointsAtFence = established;
}

void SessionTransaction::begin()
{
    Frame frame;
    if (frames.empty() && sqlite3_get_autocommit(db)) {
        execute(db, "BEGIN");
        frame.began = true;
    }
    // A transaction of this statement alone is undone whole; any other needs a fence.
    frame.wrapped = !(autocommit && frame.began);
    if (frame.wrapped) {
        try {
            fence(frame);
        } catch (...) {
            if (frame.began)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    frames.push_back(std::move(frame));
}

void SessionTransaction::succeed()
{
    Frame& frame = frames.back();
    if (frame.wrapped && !frame.keep)
        execute(db, kReleaseFence);
    if (autocommit && frame.began) {
        execute(db, "COMMIT");
        established.clear();
    }
    frames.pop_back();
}

void SessionTransaction::fail() noexcept
{
    const Frame frame = std::move(frames.back());
    frames.pop_back();
    if (frame.wrapped) {
        sqlite3_exec(db, kUndoFence, nullptr, nullptr, nullptr);
        established = frame.savepointsAtFence;
    } else if (frame.began) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        established.clear();
    }
}

SessionTransaction::Frame& SessionTransaction::current(const char* what)
{
    if (frames.size() > 1)
        throw db::EngineError(
            QStringLiteral("ORA-14552: cannot perform a DDL, commit or rollback inside a query or DML (%1)")
                .arg(QLatin1String(what)));
    return frames.back();
}

void SessionTransaction::restart(const char* end)
{
    Frame& frame = current(end);
    execute(db, end);
    established.clear();
    // The statement goes on in a new transaction of its own.
    execute(db, "BEGIN");
    frame.began = true;
    frame.keep = false;
    frame.wrapped = !autocommit;
    if (frame.wrapped)
        fence(frame);
}

void SessionTransaction::commit()
{
    restart("COMMIT");
}

void SessionTransaction::rollback()
{
    restart("ROLLBACK");
}

void SessionTransaction::savepoint(const QString& name)
{
    Frame& frame = current("SAVEPOINT");
    execute(db, ("SAVEPOINT " + savepointName(name)).constData());
    // A name used again moves the savepoint: the earlier one is gone.
    established.removeAll(name);
    established << name;
    frame.keep = frame.wrapped;
}

void SessionTransaction::rollbackTo(const QString& name)
{
    Frame& frame = current("ROLLBACK TO SAVEPOINT");
    const qsizetype at = established.indexOf(name);
    if (at < 0)
        throw db::EngineError(
            QStringLiteral("ORA-01086: savepoint '%1' never established in this session or is invalid")
                .arg(name));
    execute(db, ("ROLLBACK TO " + savepointName(name)).constData());
    established.resize(at + 1);
    // The fence may have been inside what was rolled back: set it again.
    if (frame.wrapped)
        fence(frame);
}

void SessionTransaction::commitWork()
{
    if (!frames.empty())
        throw db::EngineError(QStringLiteral(
            "ORA-14552: cannot perform a DDL, commit or rollback inside a query or DML (COMMIT)"));
    if (!sqlite3_get_autocommit(db))
        execute(db, "COMMIT");
    established.clear();
}

void SessionTransaction::rollbackWork()
{
    if (!frames.empty())
        throw db::EngineError(QStringLiteral(
            "ORA-14552: cannot perform a DDL, commit or rollback inside a query or DML (ROLLBACK)"));
    if (!sqlite3_get_autocommit(db))
        execute(db, "ROLLBACK");
    established.clear();
}

} // namespace server
