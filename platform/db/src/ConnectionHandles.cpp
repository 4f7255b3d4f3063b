#include "db/Connection.h"
#include "rtl/Exception.h"

#include <unordered_map>

namespace db {

namespace {

// Handles are counters, not addresses, so a stray integer can never be taken
// for a connection by accident. No lock: the host registers its connection and
// the module looks it up on the application's one thread (docs/architecture.md),
// and a connection is not something two threads could share anyway.
struct Registry
{
    std::unordered_map<ConnectionHandles::Handle, Connection*> connections;
    ConnectionHandles::Handle next = 0x5100;
};

// Never destroyed: a host may release its handle from a late destructor.
Registry& registry()
{
    static Registry* r = new Registry;
    return *r;
}

} // namespace

ConnectionHandles::Handle ConnectionHandles::registerConnection(Connection* connection)
{
    if (!connection)
        throw rtl::Exception(QStringLiteral("cannot register a null connection"));
    Registry& r = registry();
    for (const auto& [handle, registered] : r.connections)
        if (registered == connection)
            return handle;
    const Handle handle = ++r.next;
    r.connections.emplace(handle, connection);
    return handle;
}

void ConnectionHandles::release(Handle handle)
{
    Registry& r = registry();
    r.connections.erase(handle);
}

Connection* ConnectionHandles::lookup(Handle handle)
{
    Registry& r = registry();
    const auto it = r.connections.find(handle);
    return it == r.connections.end() ? nullptr : it->second;
}

} // namespace db
