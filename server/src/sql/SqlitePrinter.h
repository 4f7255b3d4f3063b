#pragma once

#include "Ast.h"

#include <server/SqlTranslator.h>

namespace server::sql {

// Writes a resolved and rewritten statement as SQLite steps. Everything that is
// SQLite's own (function names, quoting, LIMIT, IS, temp tables of table
// functions) is here and only here.
void printSqlite(Statement& statement, Translation& out);

} // namespace server::sql
