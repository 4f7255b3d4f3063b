#pragma once

#include "Ast.h"

namespace server::sql {

// Turns Oracle's (+) conditions of one SELECT into LEFT JOINs: every condition
// whose (+) columns belong to one table moves into that table's ON clause
// (constant filters included), and the outer tables follow the tables they
// depend on. Subqueries are left to their own rewrite. A (+) under OR or IN is
// refused with ORA-01719, as Oracle does. Works on a resolved tree.
void rewriteOuterJoins(SelectCore& core);

} // namespace server::sql
