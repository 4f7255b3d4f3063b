#pragma once
// The statements the server has parsed for one session, by text and parameter
// types. A statement that runs again (a group summary of the manifest report,
// once per group) is only bound and executed: the server parses it once and,
// once it has seen a few runs, keeps a plan instead of planning every run.

#include <QByteArray>
#include <QHash>

#include <libpq-fe.h>

#include <vector>

namespace server {

class ServerStatements
{
  public:
    // Prepares what is not prepared yet and executes it with the values; the
    // result is the server's, also when it refused the statement.
    PGresult* execute(PGconn* conn, const QByteArray& sql, const std::vector<Oid>& types,
                      const std::vector<const char*>& values, const std::vector<int>& lengths,
                      const std::vector<int>& formats);

    // What execute() does, sent in libpq's pipeline mode without waiting: the
    // statement's prepare, when it needs one (prepared is set), then its
    // execution. False when libpq could not send (the connection is lost).
    // The caller asks canSend() first: a prepare sent here is never undone by
    // forgetAll(), which cannot run in pipeline mode.
    bool send(PGconn* conn, const QByteArray& sql, const std::vector<Oid>& types,
              const std::vector<const char*>& values, const std::vector<int>& lengths,
              const std::vector<int>& formats, bool* prepared);
    // Whether send() can take the statement without going past kCapacity.
    bool canSend(const QByteArray& sql, const std::vector<Oid>& types) const
    {
        return names_.size() < kCapacity || names_.contains(keyOf(sql, types));
    }
    // A statement send() prepared that the server refused to prepare.
    void forget(const QByteArray& sql, const std::vector<Oid>& types);

    // Drops every prepared statement of the session (after the schema was
    // made again, its tables are new ones).
    void forgetAll(PGconn* conn);

    // The most statements kept at once; one more drops them all.
    static constexpr qsizetype kCapacity = 256;

  private:
    static QByteArray keyOf(const QByteArray& sql, const std::vector<Oid>& types);

    QHash<QByteArray, QByteArray> names_;
    int next_ = 0;
};

} // namespace server
