#pragma once
// Prepared statements of one connection, kept by their SQLite text, so a text
// that runs again (a statement of the report, a routine called once per row)
// is parsed once. A statement in use is taken out of the cache: a routine that
// runs the same text while the first is still stepping gets a fresh one.
// Whoever owns the connection destroys this before closing it.

#include <QByteArray>
#include <QHash>

#include <sqlite3.h>

namespace server {

class PreparedStatements
{
  public:
    explicit PreparedStatements(sqlite3* db) : db_(db) {}
    ~PreparedStatements() { clear(); }
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    // A statement ready to bind and step, or nullptr when SQLite refuses the
    // text (the reason is in sqlite3_errmsg of the connection).
    sqlite3_stmt* take(const QByteArray& sql)
    {
        if (sqlite3_stmt* st = idle_.take(sql))
            return st;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return nullptr;
        }
        return st;
    }

    // Hands a statement back, reset and without bindings.
    void give(const QByteArray& sql, sqlite3_stmt* st)
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (idle_.contains(sql) || idle_.size() >= kMaxIdle)
            sqlite3_finalize(st);
        else
            idle_.insert(sql, st);
    }

    // Finalises every idle statement; the connection can then close.
    void clear()
    {
        for (sqlite3_stmt* st : std::as_const(idle_))
            sqlite3_finalize(st);
        idle_.clear();
    }

  private:
    static constexpr qsizetype kMaxIdle = 500;
    sqlite3* db_;
    QHash<QByteArray, sqlite3_stmt*> idle_;
};

} // namespace server
