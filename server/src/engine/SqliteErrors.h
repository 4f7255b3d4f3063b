#pragma once

#include <QString>

struct sqlite3;

namespace server {

// The engine's message for a failed SQLite call, in Oracle's words where there
// is an Oracle equivalent. Texts raised by our own functions (ORA-...) pass unchanged.
QString oracleErrorText(sqlite3* db);
QString oracleErrorText(const QString& sqliteMessage);

} // namespace server
