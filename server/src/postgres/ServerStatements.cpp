#include "ServerStatements.h"

#include "PostgresWire.h"

namespace server {
namespace {

using wire::failed;

// A prepared statement the server no longer has, or whose plan cannot serve
// its text any more (a table it reads was made again with other columns).
bool staleStatement(const PGresult* r)
{
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state && (qstrcmp(state, "26000") == 0 || qstrcmp(state, "0A000") == 0);
}

} // namespace

PGresult* ServerStatements::execute(PGconn* conn, const QByteArray& sql, const std::vector<Oid>& types,
                                    const std::vector<const char*>& values, const std::vector<int>& lengths,
                                    const std::vector<int>& formats)
{
    const int count = int(types.size());
    const QByteArray key = keyOf(sql, types);
    auto it = names_.constFind(key);
    if (it == names_.constEnd()) {
        if (names_.size() >= kCapacity)
            forgetAll(conn);
        const QByteArray name = "quintara_" + QByteArray::number(++next_);
        PGresult* prepared = PQprepare(conn, name.constData(), sql.constData(), count, types.data());
        if (failed(prepared))
            return prepared;
        PQclear(prepared);
        it = names_.insert(key, name);
    }
    PGresult* r =
        PQexecPrepared(conn, it->constData(), count, values.data(), lengths.data(), formats.data(), 0);
    if (failed(r) && staleStatement(r))
        names_.remove(key); // prepared again on the next run
    return r;
}

bool ServerStatements::send(PGconn* conn, const QByteArray& sql, const std::vector<Oid>& types,
                            const std::vector<const char*>& values, const std::vector<int>& lengths,
                            const std::vector<int>& formats, bool* prepared)
{
    const int count = int(types.size());
    const QByteArray key = keyOf(sql, types);
    auto it = names_.constFind(key);
    *prepared = it == names_.constEnd();
    if (*prepared) {
        const QByteArray name = "quintara_" + QByteArray::number(++next_);
        if (!PQsendPrepare(conn, name.constData(), sql.constData(), count, types.data()))
            return false;
        it = names_.insert(key, name);
    }
    // A prepare already sent is answered before this fails, and a failed
    // prepare fails the whole pipeline: the caller forgets it either way.
    return PQsendQueryPrepared(conn, it->constData(), count, values.data(), lengths.data(), formats.data(),
                               0) == 1;
}

void ServerStatements::forget(const QByteArray& sql, const std::vector<Oid>& types)
{
    names_.remove(keyOf(sql, types));
}

QByteArray ServerStatements::keyOf(const QByteArray& sql, const std::vector<Oid>& types)
{
    QByteArray key = sql;
    key.append('\0').append(reinterpret_cast<const char*>(types.data()),
                            qsizetype(types.size() * sizeof(Oid)));
    return key;
}

void ServerStatements::forgetAll(PGconn* conn)
{
    if (names_.isEmpty())
        return;
    PQclear(PQexec(conn, "DEALLOCATE ALL"));
    names_.clear();
}

} // namespace server
