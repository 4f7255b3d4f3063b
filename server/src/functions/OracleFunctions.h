#pragma once

#include <server/Routines.h>

#include <QVariant>

struct sqlite3;
struct sqlite3_value;
struct sqlite3_context;

namespace server {

// Registers the ora_* functions the translated SQL calls. The session must
// outlive the connection (SYSDATE and USER read it).
void registerOracleFunctions(sqlite3* db, SessionState* session);

// Value conventions of db/Connection.h on the SQLite side.
QVariant variantFromValue(sqlite3_value* value);
void resultFromVariant(sqlite3_context* ctx, const QVariant& v);

// The session's SYSDATE: the local clock plus the server's offset, whole seconds.
QDateTime sessionNow(const SessionState& session);

} // namespace server
