/*
 * Turns a resolved Oracle statement, in place, into one without ROWNUM, DUAL, DECODE, NVL2 or
 * implicit conversions. Each rewrite is a visitor handed to walk(), which goes through the tree
 * from the leaves up, so a visitor finds the parts below a node already rewritten and may replace
 * the node itself. ROWNUM takes the most work: conditions on it become a row limit, other uses
 * become ROW_NUMBER(), and a block that also groups or sorts is wrapped around a derived table.
 * The rewrites rely on the types, bindings and pseudo-columns set by resolveStatement, so that
 * must have run before. rewriteStatement fixes their order.
 */
#include "Rewrites.h"

#include "OuterJoins.h"
#include "Resolver.h"
#include "TranslationError.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace server::sql {

// ---- walking ----------------------------------------------------------------
namespace {

// Visits the expressions and inner queries of one block. A star item has no expression and is
// passed over. The limit is included because takeRowLimit may have moved a parameter expression
// there.
void walkCore(SelectCore& core, const TreeVisitor& v)
{
    for (FromItem& item : core.from) {
        if (item.query)
            walk(*item.query, v);
        if (item.function)
            walk(item.function, v);
        if (item.on)
            walk(item.on, v);
    }
    if (core.where)
        walk(core.where, v);
    for (auto& g : core.groupBy)
        walk(g, v);
    if (core.having)
        walk(core.having, v);
    for (SelectItem& item : core.items) {
        if (item.expr)
            walk(item.expr, v);
    }
    if (core.limit)
        walk(core.limit, v);
}

} // namespace

// The visitor gets the owning pointer by reference and comes last, so it can swap the node for
// another. The replacement is not walked again, which lets a visitor wrap a node in a new one
// without endless recursion. The pointer passed in must not be null.
void walk(ExprPtr& e, const TreeVisitor& v)
{
    for (auto& a : e->args) {
        if (a)
            walk(a, v);
    }
    if (e->over) {
        for (auto& p : e->over->partitionBy)
            walk(p, v);
        for (OrderItem& o : e->over->orderBy)
            walk(o.expr, v);
    }
    if (e->query)
        walk(*e->query, v);
    if (v.expr)
        v.expr(e);
}

// The query visitor runs after everything inside, so inner queries are rewritten before the ones
// around them. A term without a core must have a nested query.
void walk(Query& q, const TreeVisitor& v)
{
    for (CommonTable& ct : q.with)
        walk(*ct.query, v);
    for (QueryTerm& t : q.terms) {
        if (t.core)
            walkCore(*t.core, v);
        else
            walk(*t.nested, v);
    }
    for (OrderItem& o : q.orderBy)
        walk(o.expr, v);
    if (v.query)
        v.query(q);
}

// Covers the parts of every statement kind, since those a statement does not use are empty or
// null. Blocks recurse into their inner statements.
void walk(Statement& st, const TreeVisitor& v)
{
    if (st.query)
        walk(*st.query, v);
    for (auto& x : st.values)
        walk(x, v);
    for (Assignment& a : st.sets)
        walk(a.value, v);
    if (st.where)
        walk(st.where, v);
    for (auto& a : st.args)
        walk(a, v);
    for (auto& inner : st.body)
        walk(*inner, v);
}

// Takes the condition apart at its ANDs, however deep they nest: a AND (b AND c) gives a, b, c in
// that order. An OR is kept whole as one entry. The condition must not be null.
void splitConjuncts(ExprPtr e, std::vector<ExprPtr>& out)
{
    if (e->kind == Expr::Kind::Chain && e->text == u"AND") {
        for (auto& a : e->args)
            splitConjuncts(std::move(a), out);
    } else {
        out.push_back(std::move(e));
    }
}

// The reverse of splitConjuncts. An empty list gives null, meaning no condition, and one entry
// comes back as it is, so no AND chain with fewer than two operands is built. The entries are
// moved out of the list.
ExprPtr joinConjuncts(std::vector<ExprPtr>& list)
{
    if (list.empty())
        return nullptr;
    if (list.size() == 1)
        return std::move(list.front());
    auto both = std::make_unique<Expr>();
    both->kind = Expr::Kind::Chain;
    both->text = QStringLiteral("AND");
    both->line = list.front()->line;
    both->token = list.front()->token;
    for (auto& e : list) {
        // A chain holds one operator fewer than operands, so none is added before the first.
        if (!both->args.empty())
            both->ops << both->text;
        both->args.push_back(std::move(e));
    }
    return both;
}

namespace {

// Makes an empty node that takes its line and token from an existing one, so that an error raised
// later still points at the source text.
ExprPtr newExpr(Expr::Kind kind, const Expr& at)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->line = at.line;
    e->token = at.token;
    return e;
}

ExprPtr number(qint64 n, const Expr& at)
{
    auto e = newExpr(Expr::Kind::Number, at);
    e->text = QString::number(n);
    e->type = ValueType::Number;
    return e;
}

// ---- ROWNUM -------------------------------------------------------------------
bool isRownum(const Expr& e)
{
    return e.kind == Expr::Kind::Pseudo && e.text == u"ROWNUM";
}

// ROWNUM uses of this block's own expressions (a subquery numbers its own rows).
void findRownum(ExprPtr& e, std::vector<ExprPtr*>& out)
{
    // The addresses of the owning pointers are collected, so a caller can replace each use in
    // place. They hold only while the lists around them are not moved or resized.
    if (isRownum(*e)) {
        out.push_back(&e);
        return;
    }
    for (auto& a : e->args) {
        if (a)
            findRownum(a, out);
    }
    if (e->over) {
        for (auto& p : e->over->partitionBy)
            findRownum(p, out);
        for (OrderItem& o : e->over->orderBy)
            findRownum(o.expr, out);
    }
}

[[noreturn]] void refuseRownum(const Expr& at)
{
    throw TranslationError(QStringLiteral("ORA-00904"),
                           QStringLiteral("ROWNUM is supported in WHERE only as a row limit (ROWNUM <= n)"),
                           at.line, at.token);
}

// The row limit that "ROWNUM op value" puts on a block; null for none (the
// condition holds for every row). Throws for a form that is no row limit.
ExprPtr rowLimit(Expr& c)
{
    static const QHash<QString, QString> mirrored = {{"<", ">"},   {">", "<"}, {"<=", ">="},
                                                     {">=", "<="}, {"=", "="}, {"<>", "<>"}};
    // This also turns away an OR, a BETWEEN or an IN around ROWNUM, none of which is a plain
    // comparison.
    if (c.kind != Expr::Kind::Binary || !mirrored.contains(c.text))
        refuseRownum(c);
    QString op = c.text;
    ExprPtr* value = &c.args[1];
    // The condition is turned so that ROWNUM stands on the left: 10 >= ROWNUM is read as ROWNUM <=
    // 10.
    if (isRownum(*c.args[1])) {
        op = mirrored.value(op);
        value = &c.args[0];
    } else if (!isRownum(*c.args[0])) {
        refuseRownum(c);
    }
    Expr& v = **value;
    // The value of a parameter is not known yet, so only the two forms that give a limit for any
    // value are taken: <= :n becomes :n, and < :n becomes :n - 1.
    if (v.kind == Expr::Kind::Parameter) {
        if (op == u"<=")
            return std::move(*value);
        if (op == u"<") {
            auto less = newExpr(Expr::Kind::Chain, v);
            less->text = QStringLiteral("+");
            less->ops << QStringLiteral("-");
            less->args.push_back(std::move(*value));
            less->args.push_back(number(1, c));
            return less;
        }
        refuseRownum(c);
    }
    bool ok = false;
    const double n = v.text.toDouble(&ok);
    if (v.kind != Expr::Kind::Number || !ok)
        refuseRownum(c);
    // Rows are numbered 1, 2, 3... and a row that fails takes no number.
    double limit = -1;
    // Examples: <= 10.7 gives 10, < 10 gives 9 and < 10.5 gives 10. "= 2" and "> 5" give 0,
    // because the first row never passes and so number 1 is never used up. "<> 5" gives 4: the
    // fifth row fails, and so does every row after it. For "> 0" and ">= 1" the value stays -1, no
    // limit.
    if (op == u"<=")
        limit = std::floor(n);
    else if (op == u"<")
        limit = std::ceil(n) - 1;
    else if (op == u"=")
        limit = n == 1 ? 1 : 0;
    else if (op == u">")
        limit = n < 1 ? -1 : 0;
    else if (op == u">=")
        limit = n <= 1 ? -1 : 0;
    else if (op == u"<>")
        limit = n >= 1 && n == std::floor(n) ? n - 1 : -1;
    if (limit < 0)
        return nullptr;
    // Capped just below the largest qint64, since converting a double beyond that range is
    // undefined.
    return number(qint64(std::min(limit, 9.2e18)), c);
}

// Takes the ROWNUM conditions out of a block's WHERE; gives their row limit.
ExprPtr takeRowLimit(SelectCore& core, bool& always)
{
    always = false;
    if (!core.where)
        return nullptr;
    // A block that does not mention ROWNUM leaves here with its WHERE untouched.
    std::vector<ExprPtr*> uses;
    findRownum(core.where, uses);
    if (uses.empty())
        return nullptr;
    std::vector<ExprPtr> conjuncts;
    // The WHERE is taken apart from here on and put together again at the end. If a condition is
    // refused in between, the block has lost its WHERE, so a statement must not be used after the
    // exception.
    splitConjuncts(std::move(core.where), conjuncts);
    std::vector<ExprPtr> rest;
    ExprPtr limit;
    for (auto& c : conjuncts) {
        std::vector<ExprPtr*> inside;
        findRownum(c, inside);
        if (inside.empty()) {
            rest.push_back(std::move(c));
            continue;
        }
        ExprPtr l = rowLimit(*c);
        if (!l) {
            always = true; // "ROWNUM > 0": every row
            continue;
        }
        if (!limit) {
            limit = std::move(l);
        } else if (limit->kind == Expr::Kind::Number && l->kind == Expr::Kind::Number) {
            // Both limits must hold, so the smaller one counts: ROWNUM <= 10 AND ROWNUM < 5 leaves
            // 4.
            if (l->text.toLongLong() < limit->text.toLongLong())
                limit = std::move(l);
        } else {
            // With a parameter among them it cannot be told here which limit is smaller.
            refuseRownum(*c);
        }
    }
    // Becomes null when ROWNUM conditions were all there was.
    core.where = joinConjuncts(rest);
    return limit;
}

// Aggregates and window functions work on the rows ROWNUM has let through.
bool hasAggregate(ExprPtr& e)
{
    // A call with OVER counts too. Subqueries are not entered, as they aggregate rows of their
    // own.
    if (e->kind == Expr::Kind::Call && e->over)
        return true;
    // An empty routine name tells a built-in from a catalogue function that happens to have the
    // same name.
    if (e->kind == Expr::Kind::Call && e->routine.isEmpty() && e->parts.size() == 1) {
        const BuiltinFunction* b = oracleBuiltin(e->parts.first());
        if (b && b->aggregate)
            return true;
    }
    for (auto& a : e->args) {
        if (a && hasAggregate(a))
            return true;
    }
    return false;
}

// Builds ROW_NUMBER() OVER () with an empty window, which numbers the rows without asking for an
// order.
ExprPtr rowNumber(const Expr& at)
{
    auto e = newExpr(Expr::Kind::Call, at);
    e->parts = QStringList{QStringLiteral("ROW_NUMBER")};
    e->over = std::make_unique<Over>();
    e->type = ValueType::Number;
    return e;
}

// FROM and WHERE of a block move into a derived table that carries the row
// limit and the row numbers; what stays outside reads the columns it needs
// from there.
void wrapBlock(SelectCore& core, ExprPtr limit, std::vector<OrderItem>* orderBy)
{
    // The alias of the derived table. It also marks references that have been redirected already.
    static const QString derived = QStringLiteral("ROWNUM$");
    auto inner = std::make_unique<SelectCore>();
    inner->from = std::move(core.from);
    inner->where = std::move(core.where);
    inner->limit = std::move(limit);
    QHash<QString, QString> carried;
    // Makes sure the derived table delivers a column and returns a reference to it from outside.
    // The column is named by qualifier and name together, so A.ID and B.ID stay apart as the
    // single identifiers "A.ID" and "B.ID".
    auto carry = [&](const QString& qualifier, const QString& column, ValueType type, const Expr& at) {
        const QString name = qualifier.isEmpty() ? column : qualifier + u'.' + column;
        // A column used several times is delivered once, and later uses only get another
        // reference.
        if (!carried.contains(name)) {
            SelectItem item;
            item.expr = newExpr(Expr::Kind::Name, at);
            item.expr->parts = qualifier.isEmpty() ? QStringList{column} : QStringList{qualifier, column};
            item.expr->type = type;
            item.alias = name;
            inner->items.push_back(std::move(item));
            carried.insert(name, name);
        }
        auto ref = newExpr(Expr::Kind::Name, at);
        ref->parts = QStringList{derived, name};
        ref->type = type;
        // The reference is bound to this block as the resolver would bind it, with the derived
        // table as its source.
        ref->scope = &core;
        ref->source = derived;
        return ref;
    };
    bool numbered = false;
    // Redirects only names bound to this block, including those inside correlated subqueries.
    // Names of other blocks and unbound ones, such as select-list names in ORDER BY, stay as they
    // are. The WHERE and ON conditions have moved inside and are not walked, because they still
    // see the original tables.
    const TreeVisitor redirect{[&](ExprPtr& e) {
                                   if (e->kind == Expr::Kind::Name && e->scope == &core &&
                                       e->source != derived) {
                                       // The arguments refer into the old node, which is destroyed
                                       // only when the result is assigned.
                                       e = carry(e->source, e->parts.last(), e->type, *e);
                                   } else if (isRownum(*e)) {
                                       // However often ROWNUM is used, the derived table numbers
                                       // its rows in one column that all uses share.
                                       if (!numbered) {
                                           SelectItem item;
                                           item.expr = rowNumber(*e);
                                           item.alias = QStringLiteral("ROWNUM");
                                           inner->items.push_back(std::move(item));
                                           numbered = true;
                                       }
                                       auto ref = newExpr(Expr::Kind::Name, *e);
                                       ref->parts = QStringList{derived, QStringLiteral("ROWNUM")};
                                       ref->type = ValueType::Number;
                                       e = std::move(ref);
                                   }
                               },
                               {}};
    std::vector<SelectItem> items;
    for (SelectItem& item : core.items) {
        if (!item.star) {
            walk(item.expr, redirect);
            items.push_back(std::move(item));
            continue;
        }
        // A star must be spelled out, since outside it would expand to the combined names and
        // perhaps the row number. Each column gets its plain name back as alias.
        for (const FromItem& from : inner->from) {
            if (!item.starQualifier.isEmpty() && from.qualifier() != item.starQualifier)
                continue;
            // Without a column list there is nothing to expand the star to, so this form is
            // refused.
            if (!from.columnsKnown)
                throw TranslationError(QStringLiteral("ORA-00904"),
                                       QStringLiteral("ROWNUM with * over a table function is not supported"),
                                       from.line, from.qualifier());
            for (const auto& [column, type] : from.columns) {
                SelectItem expanded;
                Expr at;
                at.line = from.line;
                expanded.expr = carry(from.qualifier(), column, type, at);
                expanded.alias = column;
                items.push_back(std::move(expanded));
            }
        }
    }
    core.items = std::move(items);
    for (auto& g : core.groupBy)
        walk(g, redirect);
    if (core.having)
        walk(core.having, redirect);
    if (orderBy) {
        for (OrderItem& o : *orderBy)
            walk(o.expr, redirect);
    }
    // Nothing may be needed from inside, as in SELECT COUNT(*) FROM T WHERE ROWNUM <= 10. A select
    // list cannot be empty, so a constant column is added and the rows can still be counted.
    if (inner->items.empty()) {
        SelectItem one;
        Expr at;
        one.expr = number(1, at);
        one.alias = QStringLiteral("ONE$");
        inner->items.push_back(std::move(one));
    }
    FromItem table;
    table.kind = FromItem::Kind::Subquery;
    table.alias = derived;
    table.query = std::make_unique<Query>();
    table.query->terms.emplace_back();
    table.query->terms.back().core = std::move(inner);
    // The old items were moved into the inner block, and the derived table is now the only source.
    // GROUP BY, HAVING, DISTINCT and ORDER BY stay outside and so work on the limited rows.
    core.from.clear();
    core.from.push_back(std::move(table));
}

// Rewrites ROWNUM for each block of a query: takes the limit out of WHERE, collects the other
// uses, then either changes the block in place or wraps it.
void rownumOfQuery(Query& q)
{
    for (QueryTerm& t : q.terms) {
        if (!t.core)
            continue;
        SelectCore& core = *t.core;
        // In a compound query ORDER BY sorts the combined result, so it is not searched or
        // redirected as part of a single block.
        const bool ownsOrder = q.terms.size() == 1;
        bool always = false;
        ExprPtr limit = takeRowLimit(core, always);
        // Collected after takeRowLimit, so the conditions that became a limit are not counted as
        // uses.
        std::vector<ExprPtr*> uses;
        for (SelectItem& item : core.items) {
            if (item.expr)
                findRownum(item.expr, uses);
        }
        for (auto& g : core.groupBy)
            findRownum(g, uses);
        if (core.having)
            findRownum(core.having, uses);
        if (ownsOrder) {
            for (OrderItem& o : q.orderBy)
                findRownum(o.expr, uses);
        }
        for (FromItem& item : core.from) {
            // A join condition is evaluated before rows are numbered, so ROWNUM has no meaning
            // there that could be translated.
            std::vector<ExprPtr*> inJoin;
            if (item.on)
                findRownum(item.on, inJoin);
            if (!inJoin.empty())
                refuseRownum(**inJoin.front());
        }
        // This is also the way out for a block whose only ROWNUM condition held for every row: the
        // condition is gone and nothing else is needed.
        if (!limit && uses.empty())
            continue;
        bool aggregates = core.distinct || !core.groupBy.empty() || core.having;
        for (SelectItem& item : core.items) {
            if (item.expr && hasAggregate(item.expr))
                aggregates = true;
        }
        // Oracle limits and numbers rows before grouping, DISTINCT and sorting, while a limit on
        // the block itself would act after them. WHERE ROWNUM <= 10 ORDER BY X means any ten rows,
        // then sorted, not the first ten by X. A limit on one term of a set operation is wrapped
        // too, so that it acts on that term alone.
        const bool wrap = (limit && (aggregates || q.terms.size() > 1 || !q.orderBy.empty())) ||
                          (!uses.empty() && aggregates);
        if (!wrap) {
            core.limit = std::move(limit);
            // Replaces each use where it stands. The position is read from the old node before the
            // assignment destroys it.
            for (ExprPtr* use : uses)
                *use = rowNumber(**use);
            continue;
        }
        wrapBlock(core, std::move(limit), ownsOrder ? &q.orderBy : nullptr);
    }
}

// ---- conversions ----------------------------------------------------------
ExprPtr convert(ExprPtr e, ValueType to)
{
    // At most 15 digits, so that toLongLong cannot overflow.
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d{1,15}\\s*$"));
    // The text ' 42 ' becomes the number 42 and +7 becomes 7. A text such as '1.5' does not match
    // and gets a conversion node like any other expression.
    if (to == ValueType::Number && e->kind == Expr::Kind::String && integer.match(e->text).hasMatch()) {
        // A literal whole number is converted once, here.
        e->kind = Expr::Kind::Number;
        e->text = QString::number(e->text.trimmed().toLongLong());
        e->type = ValueType::Number;
        return e;
    }
    auto c = newExpr(Expr::Kind::Convert, *e);
    c->text = to == ValueType::Number ? QStringLiteral("NUMBER")
              : to == ValueType::Date ? QStringLiteral("DATE")
                                      : QStringLiteral("TEXT");
    c->type = to;
    c->args.push_back(std::move(e));
    return c;
}

// Operands compared with one another: where one is a number (or a date) and
// another a text, the texts are converted.
void convertCompared(std::vector<ExprPtr*> operands)
{
    bool anyText = false, anyNumber = false, anyDate = false;
    for (ExprPtr* o : operands) {
        anyText |= (*o)->type == ValueType::Text;
        anyNumber |= (*o)->type == ValueType::Number;
        anyDate |= (*o)->type == ValueType::Date;
    }
    // Nothing is done for texts among themselves or for texts beside operands of unknown type,
    // such as parameters.
    if (!anyText || (!anyNumber && !anyDate))
        return;
    // A number wins over a date when both occur. Only texts are converted: in NAME = 5 it is the
    // column that becomes a number, and in ID = '5' the literal.
    const ValueType to = anyNumber ? ValueType::Number : ValueType::Date;
    for (ExprPtr* o : operands) {
        if ((*o)->type == ValueType::Text)
            *o = convert(std::move(*o), to);
    }
}

const char* oracleTypeName(ValueType t)
{
    return t == ValueType::Number ? "NUMBER" : t == ValueType::Date ? "DATE" : "CHAR";
}

// DECODE converts its operand and every search value to the type of the first
// search value; a simple CASE converts nothing and refuses a number or date
// compared with a text, as Oracle does.
void convertCaseOperands(Expr& e)
{
    std::vector<ExprPtr*> operands{&e.args[0]};
    // Search values stand at 1, 3, 5 and so on. A trailing ELSE is left out of the count, since it
    // would otherwise be taken for one: DECODE(x, 1, 'a', 2, 'b', 'c') has six arguments, and only
    // 1 and 3 are searches.
    for (size_t i = 1; i < e.args.size() - (e.hasElse ? 1 : 0); i += 2)
        operands.push_back(&e.args[i]);
    // nullsMatch is set by rewriteDecode, so it tells a former DECODE from a CASE that was written
    // as such.
    if (!e.nullsMatch) {
        const ValueType expected = e.args[0]->type;
        for (ExprPtr* o : operands) {
            const ValueType got = (*o)->type;
            if (expected != ValueType::Unknown && got != ValueType::Unknown && got != expected)
                throw TranslationError(QStringLiteral("ORA-00932"),
                                       QStringLiteral("inconsistent datatypes: expected %1 got %2")
                                           .arg(oracleTypeName(expected), oracleTypeName(got)),
                                       (*o)->line, (*o)->token);
        }
        return;
    }
    const ValueType to = e.args[1]->type;
    if (to == ValueType::Unknown)
        return;
    for (ExprPtr* o : operands) {
        const ValueType from = (*o)->type;
        // Converts only to or from text. A number beside a date is left as it is, and so is an
        // operand of unknown type.
        if (from != ValueType::Unknown && from != to && (to == ValueType::Text || from == ValueType::Text))
            *o = convert(std::move(*o), to);
    }
}

// Visitor that adds conversions around one node. As walk() has dealt with the operands before,
// their types already include conversions added further down.
void convertExpr(ExprPtr& e)
{
    static const QStringList comparisons = {"=", "<>", "<", ">", "<=", ">="};
    std::vector<ExprPtr*> operands;
    switch (e->kind) {
    case Expr::Kind::Binary:
        if (comparisons.contains(e->text))
            convertCompared({&e->args[0], &e->args[1]});
        return;
    case Expr::Kind::Between:
    case Expr::Kind::InList:
        // The tested value and its bounds or list entries are judged together, so one number among
        // them converts all the texts.
        for (auto& a : e->args)
            operands.push_back(&a);
        convertCompared(operands);
        return;
    case Expr::Kind::Case:
        if (e->hasOperand)
            convertCaseOperands(*e);
        return;
    case Expr::Kind::Chain:
        // Texts multiplied or divided are numbers.
        if (e->text == u"*") {
            for (auto& a : e->args) {
                if (a->type == ValueType::Text)
                    a = convert(std::move(a), ValueType::Number);
            }
        }
        return;
    default:
        return;
    }
}

// ---- chains -------------------------------------------------------------------
// A parenthesised chain of the same family inside another joins it: a + (b - c)
// is a + b - c, a - (b - c) is a - b + c, a / (b * c) is a / b / c.
void flattenChain(ExprPtr& e)
{
    if (e->kind != Expr::Kind::Chain)
        return;
    // One level is enough, because walk() has flattened the inner chains before it reaches this
    // one.
    bool nested = false;
    for (const auto& a : e->args)
        nested |= a->kind == Expr::Kind::Chain && a->text == e->text;
    if (!nested)
        return;
    // Only sums and products have an inverse operator. For AND, OR and || it stays empty and the
    // inner operators are taken over unchanged.
    const QString inverse = e->text == u"+"   ? QStringLiteral("-")
                            : e->text == u"*" ? QStringLiteral("/")
                                              : QString();
    std::vector<ExprPtr> args;
    QStringList ops;
    for (size_t i = 0; i < e->args.size(); ++i) {
        ExprPtr& a = e->args[i];
        const QString op = i ? e->ops[int(i) - 1] : QString();
        if (a->kind != Expr::Kind::Chain || a->text != e->text) {
            if (i)
                ops << op;
            args.push_back(std::move(a));
            continue;
        }
        const bool invert = !inverse.isEmpty() && op == inverse;
        for (size_t j = 0; j < a->args.size(); ++j) {
            // With a - (b - c) the inner chain follows a minus. Its first operand b keeps that
            // minus from outside, and the minus before c is turned into a plus, giving a - b + c.
            QString inner = j ? a->ops[int(j) - 1] : e->text;
            if (invert)
                inner = inner == inverse ? e->text : inverse;
            // The very first operand of the result has no operator before it, which keeps ops one
            // shorter than args.
            if (i || j)
                ops << (j ? inner : (invert ? inverse : op));
            args.push_back(std::move(a->args[j]));
        }
    }
    e->args = std::move(args);
    e->ops = ops;
}

} // namespace

// ---- the rewrites -----------------------------------------------------------
void rewriteAllOuterJoins(Statement& statement)
{
    walk(statement, TreeVisitor{{}, [](Query& q) {
                                    for (QueryTerm& t : q.terms) {
                                        if (t.core)
                                            rewriteOuterJoins(*t.core);
                                    }
                                }});
}

void rewriteRownum(Statement& statement)
{
    // Blocks are handled first. The second pass then refuses any ROWNUM still in the tree, for
    // example in the WHERE of an UPDATE or DELETE, or in the ORDER BY of a compound query.
    walk(statement, TreeVisitor{{}, rownumOfQuery});
    // What is left is ROWNUM in a statement that is no query.
    walk(statement, TreeVisitor{[](ExprPtr& e) {
                                    if (isRownum(*e))
                                        refuseRownum(*e);
                                },
                                {}});
}

// Replaces DUAL by a subquery that selects the constant 'X' as DUMMY, which gives one row without
// any table.
void rewriteDual(Statement& statement)
{
    walk(statement, TreeVisitor{{}, [](Query& q) {
                                    for (QueryTerm& t : q.terms) {
                                        if (!t.core)
                                            continue;
                                        for (FromItem& item : t.core->from) {
                                            if (item.kind != FromItem::Kind::Table || !isDualTable(item.name))
                                                continue;
                                            auto row = std::make_unique<SelectCore>();
                                            SelectItem dummy;
                                            dummy.expr = std::make_unique<Expr>();
                                            dummy.expr->kind = Expr::Kind::String;
                                            dummy.expr->text = QStringLiteral("X");
                                            dummy.expr->type = ValueType::Text;
                                            dummy.alias = QStringLiteral("DUMMY");
                                            row->items.push_back(std::move(dummy));
                                            // The qualifier is fixed as alias before the kind
                                            // changes, so a column written DUAL.DUMMY still finds
                                            // its source.
                                            item.alias = item.qualifier();
                                            item.kind = FromItem::Kind::Subquery;
                                            item.query = std::make_unique<Query>();
                                            item.query->terms.emplace_back();
                                            item.query->terms.back().core = std::move(row);
                                        }
                                    }
                                }});
}

// Turns DECODE and NVL2 into CASE expressions. Catalogue functions with these names are left
// alone, because their routine name is set.
void rewriteDecode(Statement& statement)
{
    walk(statement,
         TreeVisitor{[](ExprPtr& e) {
                         if (e->kind != Expr::Kind::Call || !e->routine.isEmpty() || e->parts.size() != 1)
                             return;
                         const QString& fn = e->parts.first();
                         if (fn == u"DECODE") {
                             // CASE x WHEN search THEN result ... [ELSE default]
                             e->kind = Expr::Kind::Case;
                             e->hasOperand = true;
                             // DECODE treats two nulls as equal, which a plain CASE does not, so
                             // the node carries a mark for it.
                             e->nullsMatch = true;
                             // One operand plus pairs makes an odd count, so an even count means a
                             // default at the end: four arguments have one, three do not.
                             e->hasElse = e->args.size() % 2 == 0;
                             // fn refers into this list, so it must not be read after the clear.
                             e->parts.clear();
                         } else if (fn == u"NVL2") {
                             // NVL2(a, b, c) becomes CASE WHEN a IS NOT NULL THEN b ELSE c END.
                             // The test takes the place of a, and b and c already stand where the
                             // result and the ELSE belong.
                             auto test = newExpr(Expr::Kind::IsNull, *e);
                             test->negated = true;
                             test->args.push_back(std::move(e->args[0]));
                             e->args[0] = std::move(test);
                             e->kind = Expr::Kind::Case;
                             e->hasElse = true;
                             e->parts.clear();
                             if (e->type == ValueType::Unknown)
                                 e->type = e->args[1]->type;
                         }
                     },
                     {}});
}

// Makes Oracle's silent conversions explicit, first inside expressions and then for values stored
// in columns.
void rewriteImplicitConversions(Statement& statement)
{
    walk(statement, TreeVisitor{convertExpr, {}});
    std::function<void(Statement&)> targets = [&](Statement& st) {
        std::vector<ExprPtr*> values;
        for (auto& v : st.values)
            values.push_back(&v);
        for (Assignment& a : st.sets)
            values.push_back(&a.value);
        // Relies on the resolver having filled targetTypes in the order of values or sets. INSERT
        // ... SELECT has no entries, so nothing is converted for it.
        for (size_t i = 0; i < values.size() && i < st.targetTypes.size(); ++i) {
            const ValueType to = st.targetTypes[i];
            // Values of unknown type, such as parameters, are converted as well. Text and unknown
            // targets take the value as it is.
            if ((to == ValueType::Number || to == ValueType::Date) && (*values[i])->type != to)
                *values[i] = convert(std::move(*values[i]), to);
        }
        for (auto& inner : st.body)
            targets(*inner);
    };
    targets(statement);
}

void rewriteChains(Statement& statement)
{
    walk(statement, TreeVisitor{flattenChain, {}});
}

// Conversions must follow rewriteDecode, since convertCaseOperands only sees a DECODE once it is a
// CASE. The ROWNUM rewrite may create blocks of its own, and the later passes walk into those too.
void rewriteStatement(Statement& statement)
{
    rewriteTotalOrder(statement);
    rewriteChains(statement);
    rewriteAllOuterJoins(statement);
    rewriteRownum(statement);
    rewriteDual(statement);
    rewriteDecode(statement);
    rewriteImplicitConversions(statement);
}

} // namespace server::sql
