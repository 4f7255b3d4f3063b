#pragma once
// The scripts that create and upgrade the server's own objects, one per
// version (server/postgres/NNN_*.sql), built into the program.

#include <QByteArray>

namespace server {

// The newest version the scripts reach.
int postgresFunctionsVersion();
// The script that takes the server from version - 1 to version.
QByteArray postgresFunctionsScript(int version);

} // namespace server
