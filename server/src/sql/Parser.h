#pragma once

#include "Ast.h"

#include <QString>

namespace server::sql {

// Parses one statement (a query, DML, an anonymous block, SET ROLE, COMMIT).
// A trailing semicolon is allowed. Throws TranslationError naming line and token.
StatementPtr parseStatement(const QString& text);

} // namespace server::sql
