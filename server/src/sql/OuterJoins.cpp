/*
 * Rewrites the (+) conditions of one SELECT as left joins in its FROM list. The WHERE clause is
 * split into its AND operands, and each is scanned for the table it marks and the other tables it
 * mentions. Marked conditions are collected per table, the rest go back to WHERE. The FROM list is
 * then rebuilt, unmarked tables first, and each marked table joins once the tables its conditions
 * mention are in place. All checks on form run before the tree is changed, except those that need
 * the split conditions.
 */
#include "OuterJoins.h"

#include "Rewrites.h"
#include "TranslationError.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <map>

namespace server::sql {
namespace {

// What one condition says about tables. For a.id = b.id(+) it ends with marked {B} and referenced
// {A}.
struct Scan
{
    QSet<QString> marked;     // qualifiers of (+) columns
    QSet<QString> referenced; // qualifiers of other columns
    const Expr* firstMarked = nullptr;
};

// The FROM item a column belongs to, as the resolver bound it; empty when it is
// not one of this SELECT's.
class Qualifiers
{
  public:
    explicit Qualifiers(const SelectCore& core) : core(core) {}

    QString of(const Expr& column) const
    {
        // The part before the column name is the table, so S.T.C gives T. A bare column counts
        // only if the resolver bound it to this very SELECT.
        if (column.parts.size() >= 2)
            return column.parts[column.parts.size() - 2];
        return column.scope == &core ? column.source : QString();
    }

  private:
    const SelectCore& core;
};

void scan(const Expr& e, const Qualifiers& q, Scan& s)
{
    if (e.kind == Expr::Kind::Name) {
        const QString qual = q.of(e);
        if (e.outerMark) {
            if (qual.isEmpty())
                throw TranslationError(QStringLiteral("ORA-00904"), QStringLiteral("invalid identifier"),
                                       e.line, e.token);
            s.marked.insert(qual);
            // Kept so that an error can point at the marked column.
            if (!s.firstMarked)
                s.firstMarked = &e;
        } else if (!qual.isEmpty()) {
            s.referenced.insert(qual);
        }
    }
    for (const auto& a : e.args) {
        if (a)
            scan(*a, q, s);
    }
    // Columns of this SELECT used inside a subquery count as dependencies too.
    if (e.query) {
        // The two walkers call each other, so walkQuery must be declared before walkExpr captures
        // it. Qualifiers are noted without asking whose they are. Those of the subquery's own
        // tables do no harm, since the ordering step ignores names that are not in this FROM list.
        std::function<void(const Query&)> walkQuery;
        std::function<void(const Expr&)> walkExpr = [&](const Expr& x) {
            if (x.kind == Expr::Kind::Name && x.parts.size() >= 2)
                s.referenced.insert(x.parts[x.parts.size() - 2]);
            for (const auto& a : x.args)
                if (a)
                    walkExpr(*a);
            if (x.query)
                walkQuery(*x.query);
        };
        walkQuery = [&](const Query& query) {
            for (const auto& t : query.terms) {
                if (t.nested) {
                    walkQuery(*t.nested);
                    continue;
                }
                for (const auto& i : t.core->items)
                    if (i.expr)
                        walkExpr(*i.expr);
                if (t.core->where)
                    walkExpr(*t.core->where);
            }
        };
        walkQuery(*e.query);
    }
}

// Looks through operands only and does not enter e.query, so a mark inside a subquery does not
// count for the enclosing SELECT.
bool hasOuterMark(const Expr& e)
{
    if (e.outerMark)
        return true;
    for (const auto& a : e.args)
        if (a && hasOuterMark(*a))
            return true;
    return false;
}

// Oracle refuses (+) under OR and IN: the condition would mean another query.
void refuseUnderOrAndIn(const Expr& e)
{
    const bool forbidden = (e.kind == Expr::Kind::Chain && e.text == u"OR") || e.kind == Expr::Kind::InList ||
                           e.kind == Expr::Kind::InQuery;
    for (const auto& a : e.args) {
        if (!a)
            continue;
        if (forbidden && hasOuterMark(*a)) {
            const Expr* marked = a.get();
            // Walks down to the marked column itself for the error position. The loop ends because
            // each step moves to an operand known to contain a mark.
            while (!marked->outerMark) {
                for (const auto& x : marked->args) {
                    if (x && hasOuterMark(*x)) {
                        marked = x.get();
                        break;
                    }
                }
            }
            throw TranslationError(
                QStringLiteral("ORA-01719"),
                QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"), marked->line,
                marked->token);
        }
        refuseUnderOrAndIn(*a);
    }
}

} // namespace

void rewriteOuterJoins(SelectCore& core)
{
    if (!core.where || !hasOuterMark(*core.where))
        return;
    refuseUnderOrAndIn(*core.where);
    for (const FromItem& item : core.from) {
        if (item.join != FromItem::Join::List)
            throw TranslationError(QStringLiteral("ORA-25156"),
                                   QStringLiteral("old style outer join (+) cannot be used with ANSI joins"),
                                   item.line, item.qualifier());
    }

    std::vector<ExprPtr> conjuncts;
    // This empties core.where. It is filled again below from the conditions that carry no mark.
    splitConjuncts(std::move(core.where), conjuncts);

    const Qualifiers qualifiers(core);
    std::map<QString, std::vector<ExprPtr>> onClauses; // outer table -> its conditions
    QHash<QString, QSet<QString>> dependsOn;
    std::vector<ExprPtr> remaining;
    for (auto& c : conjuncts) {
        Scan s;
        scan(*c, qualifiers, s);
        if (s.marked.isEmpty()) {
            remaining.push_back(std::move(c));
            continue;
        }
        // A condition can move into one ON clause only, so a.x(+) = b.y(+) has no place to go.
        if (s.marked.size() > 1)
            throw TranslationError(QStringLiteral("ORA-01468"),
                                   QStringLiteral("a predicate may reference only one outer-joined table"),
                                   s.firstMarked->line, s.firstMarked->token);
        const QString outer = *s.marked.begin();
        // A condition may name its own table again without a mark. Kept as a dependency, the table
        // would wait for itself and never be placed.
        s.referenced.remove(outer);
        dependsOn[outer].unite(s.referenced);
        onClauses[outer].push_back(std::move(c));
    }
    core.where = joinConjuncts(remaining);

    // Inner tables keep their order; outer tables follow once what they depend on is placed.
    std::vector<FromItem> inner;
    std::vector<FromItem> outer;
    QSet<QString> known;
    // Names are gathered before the next loop moves the items away.
    for (FromItem& item : core.from)
        known.insert(item.qualifier());
    for (FromItem& item : core.from) {
        if (onClauses.count(item.qualifier()))
            outer.push_back(std::move(item));
        else
            inner.push_back(std::move(item));
    }
    QSet<QString> placed;
    for (const FromItem& item : inner)
        placed.insert(item.qualifier());
    std::vector<FromItem> result = std::move(inner);
    // Each round places one table and starts over, because erase invalidates the iterator. With
    // FROM c, b, a and a.id = b.id(+) AND b.id = c.id(+), c must wait for b in the first round, so
    // the result is a, b, c.
    while (!outer.empty()) {
        bool progressed = false;
        for (auto it = outer.begin(); it != outer.end(); ++it) {
            bool ready = true;
            for (const QString& dep : dependsOn[it->qualifier()]) {
                // A name outside this FROM list, such as a table of an enclosing query, can never
                // be placed here and must not block.
                if (known.contains(dep) && !placed.contains(dep))
                    ready = false;
            }
            if (!ready)
                continue;
            FromItem item = std::move(*it);
            outer.erase(it);
            item.join = FromItem::Join::Left;
            item.on = joinConjuncts(onClauses[item.qualifier()]);
            placed.insert(item.qualifier());
            result.push_back(std::move(item));
            progressed = true;
            break;
        }
        // A full pass without a ready table means the remaining ones wait for each other, as in
        // a.x = b.x(+) AND b.y = a.y(+).
        if (!progressed)
            throw TranslationError(QStringLiteral("ORA-01416"),
                                   QStringLiteral("two tables cannot be outer-joined to each other"),
                                   outer.front().line, outer.front().qualifier());
    }
    // Happens when no unmarked table exists, as in FROM b WHERE b.k(+) = 1: b comes first although
    // it has an ON condition.
    if (!result.empty() && result.front().on) {
        // Nothing precedes it to join to: its conditions are plain filters.
        std::vector<ExprPtr> filters;
        filters.push_back(std::move(result.front().on));
        if (core.where)
            filters.push_back(std::move(core.where));
        core.where = joinConjuncts(filters);
    }
    if (!result.empty())
        result.front().join = FromItem::Join::List;
    core.from = std::move(result);
}

} // namespace server::sql
