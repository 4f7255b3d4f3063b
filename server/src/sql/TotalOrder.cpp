// Oracle leaves rows that an ORDER BY ties in no particular order, and each
// engine breaks such ties its own way: the file in the order it reads the rows,
// the server in the order of its plan. So that one statement prints the same on
// both, every ordered query sorts its ties by its select list, column after
// column. Rows equal in every column they give are equal to their reader too.
//
// A query that removes duplicates (DISTINCT, UNION, INTERSECT, MINUS) and
// names no order gives its rows sorted, as Oracle's sort-based duplicate
// removal gave them and as the reports written against it print them: the
// statement's own query, and the derived tables whose order ROWNUM can see.

#include "Rewrites.h"

#include <set>

namespace server::sql {

namespace {

// How many columns the query gives, or -1 where a star cannot be counted.
int selectWidth(const Query& q)
{
    if (q.terms.empty())
        return -1;
    const QueryTerm& first = q.terms.front();
    if (first.nested)
        return selectWidth(*first.nested);
    int width = 0;
    for (const SelectItem& item : first.core->items) {
        if (!item.star) {
            ++width;
            continue;
        }
        for (const FromItem& from : first.core->from) {
            if (!item.starQualifier.isEmpty() && from.qualifier() != item.starQualifier)
                continue;
            if (!from.columnsKnown)
                return -1;
            width += int(from.columns.size());
        }
    }
    return width;
}

bool removesDuplicates(const Query& q)
{
    if (q.terms.size() == 1)
        return q.terms.front().core ? q.terms.front().core->distinct
                                    : removesDuplicates(*q.terms.front().nested);
    for (const QString& op : q.operators)
        if (op != u"UNION ALL")
            return true;
    return false;
}

// Appends the select list's positions that the order does not name yet.
void orderBySelectList(Query& q)
{
    const int width = selectWidth(q);
    std::set<int> ordered;
    for (const OrderItem& o : q.orderBy)
        if (isSelectListPosition(*o.expr))
            ordered.insert(o.expr->text.toInt());
    for (int position = 1; position <= width; ++position) {
        if (ordered.count(position))
            continue;
        OrderItem tieBreaker;
        tieBreaker.expr = std::make_unique<Expr>();
        tieBreaker.expr->kind = Expr::Kind::Number;
        tieBreaker.expr->text = QString::number(position);
        tieBreaker.expr->type = ValueType::Number;
        q.orderBy.push_back(std::move(tieBreaker));
    }
}

void breakTies(Query& q)
{
    if (!q.orderBy.empty())
        orderBySelectList(q);
}

void sortWithoutDuplicates(Query& q)
{
    if (q.orderBy.empty() && removesDuplicates(q))
        orderBySelectList(q);
    for (QueryTerm& term : q.terms) {
        if (term.nested) {
            sortWithoutDuplicates(*term.nested);
            continue;
        }
        for (FromItem& from : term.core->from)
            if (from.query)
                sortWithoutDuplicates(*from.query);
    }
}

} // namespace

void rewriteTotalOrder(Statement& statement)
{
    walk(statement, TreeVisitor{{}, breakTies});
    if (statement.kind == Statement::Kind::Select && statement.query)
        sortWithoutDuplicates(*statement.query);
}

} // namespace server::sql
