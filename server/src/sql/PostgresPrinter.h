#pragma once

#include "Ast.h"

#include <server/SqlTranslator.h>

namespace server::sql {

// Writes a resolved and rewritten statement as PostgreSQL steps, with Oracle's
// functions and operators routed to the server's "ora" schema
// (server/postgres/001_oracle_functions.sql). Parameters are $1, $2, ...; table
// functions are called in FROM; routines are functions named by their
// qualified names.
void printPostgres(Statement& statement, Translation& out);

// PostgreSQL's name of the function that runs a catalogue routine.
QString postgresFunctionName(const QString& qualifiedRoutine);

} // namespace server::sql
