#pragma once

#include "Ast.h"

#include <server/SqlTranslator.h>

namespace server::sql {

// Turns Oracle's (+) conditions of one SELECT into LEFT JOINs: every condition
// whose (+) columns belong to one table moves into that table's ON clause
// (constant filters included), and the outer tables follow the tables they
// depend on. Subqueries are left to their own rewrite.
void rewriteOuterJoins(SelectCore& core, const TranslationCatalog& catalog);

} // namespace server::sql
