#pragma once
// The rewrites between the resolver and the printer. Each turns Oracle's forms
// of a resolved tree into plain ones that any dialect printer can write.

#include "Ast.h"

#include <functional>

namespace server::sql {

// Every rewrite in order: ties of ORDER BY, chains, outer joins, ROWNUM, DUAL,
// DECODE and NVL2, implicit conversions.
void rewriteStatement(Statement& statement);

// A parenthesised chain of operators inside one of the same family joins it
// (a - (b + c) is a - b - c), so that nesting by parentheses costs no depth.
void rewriteChains(Statement& statement);

// Oracle's (+) joins of every SELECT become LEFT JOINs (OuterJoins.h).
void rewriteAllOuterJoins(Statement& statement);

// Every ordered query sorts the rows its ORDER BY leaves tied by its select
// list, position after position, so that both engines give one order.
void rewriteTotalOrder(Statement& statement);

// ROWNUM is numbered as rows come out of FROM and WHERE, before GROUP BY,
// aggregates, DISTINCT and ORDER BY of its own query block. A condition
// "ROWNUM <= n" (also <, =, >, >=, with a number or a bind parameter) on a
// block becomes a row limit of FROM and WHERE; where the block aggregates,
// is DISTINCT, is ordered or is a branch of a compound query, FROM and WHERE
// move into a derived table that carries the limit. ROWNUM elsewhere numbers
// the rows. Other uses of ROWNUM in WHERE are refused.
void rewriteRownum(Statement& statement);

// Oracle's one-row DUAL becomes a one-row derived table.
void rewriteDual(Statement& statement);

// DECODE becomes a CASE that matches NULL with NULL and evaluates only the
// chosen result; NVL2 a CASE on IS NOT NULL.
void rewriteDecode(Statement& statement);

// Where Oracle converts implicitly: a text compared with a number becomes a
// number, a text compared with a date a date (in the session's date format),
// a text multiplied or divided a number, DECODE's operand and search values the
// type of its first search value, and a value written into a number or date
// column is converted to it. A simple CASE comparing a number or a date with a
// text is refused (ORA-00932), as Oracle refuses it.
void rewriteImplicitConversions(Statement& statement);

// ---- helpers the rewrites share -----------------------------------------
// Visits every expression of the statement after its operands, and every
// query after its contents; the expression callback may replace the node.
struct TreeVisitor
{
    std::function<void(ExprPtr&)> expr;
    std::function<void(Query&)> query;
};
void walk(Statement& statement, const TreeVisitor& visitor);
void walk(Query& query, const TreeVisitor& visitor);
void walk(ExprPtr& expr, const TreeVisitor& visitor);

// The conditions of an AND, and the AND of conditions (null for none).
void splitConjuncts(ExprPtr e, std::vector<ExprPtr>& out);
ExprPtr joinConjuncts(std::vector<ExprPtr>& list);

} // namespace server::sql
