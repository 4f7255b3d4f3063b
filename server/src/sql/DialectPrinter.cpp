// The printer both dialects share (DialectPrinter.h): statements, queries and
// expressions with Oracle's semantics, in the names the dialect gives.

#include "DialectPrinter.h"

#include "TranslationError.h"

#include <algorithm>
#include <functional>

namespace server::sql {
namespace {

// Longer chains of + - or * / are printed as a balanced tree.
constexpr int kLeftToRight = 8;
// A function takes at most 127 arguments in SQLite, 100 in PostgreSQL.
constexpr int kConcatArguments = 100;

} // namespace

// Wraps a name in double quotes and doubles the quotes inside it, so A"B becomes "A""B". The
// doubling must come before the wrapping, or the outer quotes would be doubled too. A quoted name
// keeps its case, which matters because the tree holds unquoted Oracle names in upper case.
QString quoteName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Adds the names both dialects spell the same way to a dialect's own table. insert() replaces an
// existing entry, so for these keys the shared spelling wins over one the dialect passed in. Keys
// are Oracle's upper-case names, values the lower-case function to print.
QHash<QString, QString> withStandardNames(QHash<QString, QString> own)
{
    for (const char* name : {"COUNT", "MIN", "MAX", "ROW_NUMBER", "RANK", "DENSE_RANK", "LAG", "LEAD",
                             "FIRST_VALUE", "LAST_VALUE", "COALESCE", "ABS", "SIGN"})
        own.insert(QString::fromLatin1(name), QString::fromLatin1(name).toLower());
    // NVL has no lower-case twin to fall back on; coalesce with two arguments gives the same
    // choice of the first value that is not NULL.
    own.insert(QStringLiteral("NVL"), QStringLiteral("coalesce"));
    return own;
}

// Makes a string literal by doubling single quotes: it's becomes 'it''s'. Empty text gives ''
// here, so a caller that needs Oracle's reading of '' as NULL must test for it first, as expr()
// does.
QString quoteText(const QString& text)
{
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// Turns one statement into steps appended to out.steps, in the order they are to run. A block adds
// the steps of its body through recursion, so nested blocks end up in one flat list. Parameter
// names are collected in out and thus shared by the steps, while each SQL step also records which
// of the numbers it uses.
void DialectPrinter::statement(Statement& st)
{
    switch (st.kind) {
    case Statement::Kind::Select:
    case Statement::Kind::Insert:
    case Statement::Kind::Update:
    case Statement::Kind::Delete: {
        TranslatedStep step;
        // Must be set before anything is printed: expr() adds the parameter numbers it meets to
        // the step that current points at.
        current = &step;
        step.returnsRows = st.kind == Statement::Kind::Select;
        step.sql = step.returnsRows ? query(*st.query) : dml(st);
        out.steps.push_back(std::move(step));
        break;
    }
    case Statement::Kind::Block:
        // Set for the translation as a whole, also when the body is empty and no step follows.
        out.isBlock = true;
        for (auto& inner : st.body)
            statement(*inner);
        break;
    case Statement::Kind::Call: {
        TranslatedStep step;
        current = &step;
        step.kind = TranslatedStep::Kind::Call;
        step.routine = st.resolvedRoutine;
        // Printed before the call itself, so parameters first met in the arguments get their
        // numbers here. The text stays null when the call has no arguments.
        step.argsSql = argumentsSelect(st.args);
        step.sql = callStatement(st);
        out.steps.push_back(std::move(step));
        break;
    }
    case Statement::Kind::SetRole: {
        TranslatedStep step;
        step.kind = TranslatedStep::Kind::SetRole;
        step.roles = st.roles;
        step.password = st.password;
        // Tests for null, not for empty: a password given as an empty string still counts as
        // given, while one never set does not.
        step.hasPassword = !st.password.isNull();
        out.steps.push_back(std::move(step));
        break;
    }
    case Statement::Kind::Commit:
    case Statement::Kind::Rollback:
    case Statement::Kind::Savepoint:
    case Statement::Kind::RollbackTo: {
        // Carried out by the session, in its order among the other steps.
        using Kind = TranslatedStep::Kind;
        TranslatedStep step;
        step.kind = st.kind == Statement::Kind::Commit      ? Kind::Commit
                    : st.kind == Statement::Kind::Rollback  ? Kind::Rollback
                    : st.kind == Statement::Kind::Savepoint ? Kind::Savepoint
                                                            : Kind::RollbackTo;
        step.savepoint = st.savepoint;
        out.steps.push_back(std::move(step));
        break;
    }
    case Statement::Kind::Null: {
        TranslatedStep step;
        // A NULL statement still yields a step, so a block made of one has a step list that is not
        // empty.
        step.kind = TranslatedStep::Kind::Nothing;
        out.steps.push_back(std::move(step));
        break;
    }
    }
}

// Gives the 1-based number of a parameter, adding the name at its first use. A name seen again
// keeps its number: A, B, A give 1, 2, 1. Numbers follow the order in which expressions are
// printed, and an entry must never move in out.parameters once a marker with its number has been
// written.
int DialectPrinter::parameter(const QString& name)
{
    int i = int(out.parameters.indexOf(name));
    if (i < 0) {
        out.parameters << name;
        i = int(out.parameters.size()) - 1;
    }
    return i + 1;
}

// ---- DML -----------------------------------------------------------
QString DialectPrinter::dml(Statement& st)
{
    // Without an alias the table goes by the last part of its name as the statement wrote it,
    // since the physical name may differ and columns in the expressions can be qualified with the
    // written one. The table name must have at least one part when there is no alias.
    const QString alias = st.alias.isEmpty() ? st.table.last() : st.alias;
    if (st.kind == Statement::Kind::Delete) {
        QString s = QStringLiteral("DELETE FROM ") + quoteName(st.physical) + QStringLiteral(" AS ") +
                    quoteName(alias);
        if (st.where)
            s += QStringLiteral(" WHERE ") + expr(*st.where);
        return s;
    }
    if (st.kind == Statement::Kind::Update) {
        QString s = QStringLiteral("UPDATE ") + quoteName(st.physical) + QStringLiteral(" AS ") +
                    quoteName(alias) + QStringLiteral(" SET ");
        for (size_t i = 0; i < st.sets.size(); ++i) {
            if (i)
                s += QStringLiteral(", ");
            // The column to set is written without the alias, because neither SQLite nor
            // PostgreSQL takes a qualified name there. The value on the right may be qualified.
            s += quoteName(st.sets[i].column) + QStringLiteral(" = ") + expr(*st.sets[i].value);
        }
        if (st.where)
            s += QStringLiteral(" WHERE ") + expr(*st.where);
        return s;
    }
    QString s = QStringLiteral("INSERT INTO ") + quoteName(st.physical);
    // Without a column list none is written, and the values then go to the table's columns in
    // their own order.
    if (!st.columns.isEmpty()) {
        QStringList quoted;
        for (const QString& c : st.columns)
            quoted << quoteName(c);
        s += QStringLiteral(" (") + quoted.join(QStringLiteral(", ")) + u')';
    }
    // A source query takes precedence: st.values is read only when there is none.
    if (st.query)
        return s + u' ' + query(*st.query);
    QStringList values;
    for (auto& v : st.values)
        values << expr(*v);
    return s + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + u')';
}

// ---- queries -------------------------------------------------------
QString DialectPrinter::query(Query& q)
{
    // Prints WITH, then the terms joined by their set operators, then ORDER BY for the whole.
    // There must be one operator fewer than terms: with three terms, operators[0] stands before
    // the second and operators[1] before the third.
    QString s;
    if (!q.with.empty()) {
        QStringList parts;
        for (CommonTable& ct : q.with) {
            QString head = quoteName(ct.name);
            if (!ct.columns.isEmpty()) {
                QStringList cols;
                for (const QString& c : ct.columns)
                    cols << quoteName(c);
                head += u'(' + cols.join(QStringLiteral(", ")) + u')';
            }
            parts << head + QStringLiteral(" AS (") + query(*ct.query) + u')';
        }
        s = QStringLiteral("WITH ") + parts.join(QStringLiteral(", ")) + u' ';
    }
    for (size_t i = 0; i < q.terms.size(); ++i) {
        if (i)
            s += u' ' + q.operators[int(i) - 1] + u' ';
        QueryTerm& t = q.terms[i];
        if (t.nested) {
            // A parenthesised query is wrapped in a SELECT of its own because SQLite does not
            // accept a bare parenthesised term in a compound. The wrapper keeps its grouping, as
            // in A UNION (B EXCEPT C).
            s += QStringLiteral("SELECT * FROM (") + query(*t.nested) + u')';
            // An empty alias means that none is to be written.
            if (const QString alias = subqueryAlias(); !alias.isEmpty())
                s += QStringLiteral(" AS ") + alias;
        } else {
            s += select(*t.core);
        }
    }
    if (!q.orderBy.empty())
        s += QStringLiteral(" ORDER BY ") + orderList(q.orderBy);
    return s;
}

// Prints sort keys for both a query's ORDER BY and a window's. The place of NULLs is always
// spelled out because the engines' defaults differ: SQLite counts NULL as the smallest value,
// PostgreSQL as the largest. With nulls at 0, ascending gives NULLS LAST and descending NULLS
// FIRST; 1 or 2 overrides the direction.
QString DialectPrinter::orderList(std::vector<OrderItem>& list)
{
    QStringList parts;
    for (OrderItem& o : list) {
        // Oracle puts NULLs after everything else in ascending order.
        const bool nullsFirst = o.nulls == 1 || (o.nulls == 0 && o.descending);
        // A position is written as it is, never as a typed literal, which
        // would sort by a constant (and which a UNION refuses).
        parts << (isSelectListPosition(*o.expr) ? o.expr->text : expr(*o.expr)) +
                     (o.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
                     (nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST"));
    }
    return parts.join(QStringLiteral(", "));
}

// Prints one SELECT clause by clause. Clauses that are absent from the tree are left out, and a
// SELECT without FROM items gets no FROM.
QString DialectPrinter::select(SelectCore& core)
{
    QString s = QStringLiteral("SELECT ");
    if (core.distinct)
        s += QStringLiteral("DISTINCT ");
    QStringList items;
    for (SelectItem& item : core.items) {
        // A star item has a null expr, so it has to be handled before the expression is printed.
        // Other items carry an explicit alias, which keeps the result's column names independent
        // of how the engine would name the translated expression.
        if (item.star)
            items << (item.starQualifier.isEmpty() ? QStringLiteral("*")
                                                   : quoteName(item.starQualifier) + QStringLiteral(".*"));
        else
            items << expr(*item.expr) + QStringLiteral(" AS ") + quoteName(item.alias);
    }
    s += items.join(QStringLiteral(", "));
    QString from;
    for (FromItem& item : core.from) {
        QString source = fromSource(item, core);
        // The first item has nothing to its left, so its join kind and condition are not looked
        // at.
        if (from.isEmpty()) {
            from = source;
            continue;
        }
        switch (item.join) {
        // Items separated by commas in Oracle are joined by whatever text the dialect supplies in
        // listJoin(), which has to bring its own spacing.
        case FromItem::Join::List:
            from += listJoin() + source;
            break;
        // Inner and left joins need a condition: item.on is dereferenced without a test. Cross and
        // list joins ignore it.
        case FromItem::Join::Inner:
            from += QStringLiteral(" JOIN ") + source + QStringLiteral(" ON ") + expr(*item.on);
            break;
        case FromItem::Join::Left:
            from += QStringLiteral(" LEFT JOIN ") + source + QStringLiteral(" ON ") + expr(*item.on);
            break;
        case FromItem::Join::Cross:
            from += QStringLiteral(" CROSS JOIN ") + source;
            break;
        }
    }
    if (!from.isEmpty())
        s += QStringLiteral(" FROM ") + from;
    if (core.where)
        s += QStringLiteral(" WHERE ") + expr(*core.where);
    if (!core.groupBy.empty()) {
        QStringList g;
        for (auto& e : core.groupBy)
            g << expr(*e);
        s += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
    }
    if (core.having)
        s += QStringLiteral(" HAVING ") + expr(*core.having);
    if (core.limit)
        s += QStringLiteral(" LIMIT ") + expr(*core.limit);
    return s;
}

// Prints one FROM item with the name its columns are qualified by. outer is the SELECT that holds
// the item; it is passed on so that derivedTableEnd() can take it into account when it ends a
// subquery.
QString DialectPrinter::fromSource(FromItem& item, SelectCore& outer)
{
    switch (item.kind) {
    case FromItem::Kind::Table:
        // A table of the catalogue, or a WITH name.
        return quoteName(item.physical.isEmpty() ? item.name.first() : item.physical) +
               QStringLiteral(" AS ") + quoteName(item.qualifier());
    case FromItem::Kind::Subquery: {
        // What derivedTableEnd() returns goes inside the parentheses, directly after the query, so
        // it must be text that can follow a complete query.
        QString s = u'(' + query(*item.query) + derivedTableEnd(item, outer) + u')';
        if (!item.alias.isEmpty())
            s += QStringLiteral(" AS ") + quoteName(item.alias);
        else if (const QString alias = subqueryAlias(); !alias.isEmpty())
            s += QStringLiteral(" AS ") + alias;
        return s;
    }
    case FromItem::Kind::TableFunction:
        return tableFunctionSource(item);
    }
    return {};
}

QStringList DialectPrinter::exprList(std::vector<ExprPtr>& args)
{
    QStringList list;
    list.reserve(qsizetype(args.size()));
    for (auto& a : args)
        list << expr(*a);
    return list;
}

// Makes a SELECT without FROM that yields the arguments as one row, in argument order. An empty
// list gives a null string, as a SELECT with no columns would not be portable.
QString DialectPrinter::argumentsSelect(std::vector<ExprPtr>& args)
{
    if (args.empty())
        return {};
    return QStringLiteral("SELECT ") + exprList(args).join(QStringLiteral(", "));
}

// ---- expressions ---------------------------------------------------
QString DialectPrinter::expr(Expr& e)
{
    switch (e.kind) {
    case Expr::Kind::String:
        // Oracle has no empty string: '' is NULL.
        return e.text.isEmpty() ? QStringLiteral("NULL") : textLiteral(e.text);
    case Expr::Kind::Number:
        // Oracle allows .5; the zero is put in front before the dialect sees it, so
        // numberLiteral() gets 0.5.
        return numberLiteral(e.text.startsWith(u'.') ? u'0' + e.text : e.text);
    case Expr::Kind::Null:
        return QStringLiteral("NULL");
    case Expr::Kind::Parameter: {
        const int n = parameter(e.text);
        if (current) {
            auto& used = current->parameterNumbers;
            // Keeps the step's numbers sorted and without duplicates: with 1 and 3 present, 2 goes
            // between them and another 3 changes nothing. The number is not the position in this
            // list; a step may use only 2 and 5 of the shared parameters.
            const auto at = std::lower_bound(used.begin(), used.end(), n);
            if (at == used.end() || *at != n)
                used.insert(at, n);
        }
        return parameterMarker(n);
    }
    case Expr::Kind::Name: {
        if (e.parts.size() == 1)
            return quoteName(e.parts.first());
        // Only the last two parts are kept, so SCHEMA.T.COL prints as "T"."COL", which matches the
        // qualifier fromSource() gives the table.
        const int n = int(e.parts.size());
        return quoteName(e.parts[n - 2]) + u'.' + quoteName(e.parts[n - 1]);
    }
    case Expr::Kind::Pseudo:
        // A ROWNUM still in the tree at this point has no counterpart to print, so the statement
        // is refused with Oracle's error code and the position of the token.
        if (e.text == u"ROWNUM")
            throw TranslationError(QStringLiteral("ORA-00904"),
                                   QStringLiteral("\"ROWNUM\": not supported here"), e.line, e.token);
        return name(e.text);
    case Expr::Kind::Convert:
        // The conversion is looked up in the same name table as functions, under a key with a
        // space such as CONVERT NUMBER, which cannot clash with an unquoted function name.
        return name(QStringLiteral("CONVERT ") + e.text) + u'(' + expr(*e.args[0]) + u')';
    case Expr::Kind::Call:
        return call(e);
    case Expr::Kind::Unary:
        if (e.text == u"NOT")
            return QStringLiteral("(NOT ") + expr(*e.args[0]) + u')';
        // The space keeps the sign apart from an operand that begins with a minus; two in a row
        // would start an SQL comment.
        if (e.text == u"-")
            return QStringLiteral("(- ") + expr(*e.args[0]) + u')';
        // Unary plus changes nothing, so only its operand is printed.
        return expr(*e.args[0]);
    case Expr::Kind::Binary:
        return u'(' + expr(*e.args[0]) + u' ' + e.text + u' ' + expr(*e.args[1]) + u')';
    case Expr::Kind::Chain:
        return chain(e);
    case Expr::Kind::Case:
        return caseExpr(e);
    case Expr::Kind::Subquery:
        return u'(' + query(*e.query) + u')';
    case Expr::Kind::Exists:
        return QStringLiteral("EXISTS (") + query(*e.query) + u')';
    case Expr::Kind::InList: {
        QStringList list;
        // Starts at 1 because args[0] is the value being looked for, not a member of the list.
        for (size_t i = 1; i < e.args.size(); ++i)
            list << expr(*e.args[i]);
        return u'(' + expr(*e.args[0]) + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
               list.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    case Expr::Kind::InQuery:
        return u'(' + expr(*e.args[0]) + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
               query(*e.query) + QStringLiteral("))");
    case Expr::Kind::Between:
        return u'(' + expr(*e.args[0]) +
               (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
               expr(*e.args[1]) + QStringLiteral(" AND ") + expr(*e.args[2]) + u')';
    case Expr::Kind::IsNull:
        return u'(' + expr(*e.args[0]) +
               (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
    case Expr::Kind::Like: {
        QString s = u'(' + expr(*e.args[0]) +
                    (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + expr(*e.args[1]);
        if (e.args.size() > 2)
            s += QStringLiteral(" ESCAPE ") + expr(*e.args[2]);
        return s + u')';
    }
    case Expr::Kind::Tuple: {
        QStringList list;
        for (auto& a : e.args)
            list << expr(*a);
        return u'(' + list.join(QStringLiteral(", ")) + u')';
    }
    }
    // Not reached for the kinds of the enum, each of which returns or throws above; it gives the
    // function a value after the switch.
    return QStringLiteral("NULL");
}

// Prints both forms of CASE and DECODE. Plain CASE x WHEN compares with =, so NULL never matches.
// With nullsMatch the operand is left out after CASE and each WHEN becomes a full null-safe
// comparison with it, which repeats the operand's text once per pair.
QString DialectPrinter::caseExpr(Expr& e)
{
    QString s = QStringLiteral("CASE");
    size_t i = 0;
    QString operand;
    if (e.hasOperand) {
        operand = expr(*e.args[i++]);
        if (!e.nullsMatch)
            s += u' ' + operand;
    }
    // The optional ELSE is the last argument and must stay out of the pairs. DECODE(x, 1, 'a',
    // NULL, 'b', 'c') has six arguments: pairsEnd is 5, the pairs start at 1 and 3, and 'c' is the
    // ELSE.
    const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
    for (; i < pairsEnd; i += 2) {
        const QString when = expr(*e.args[i]);
        s += QStringLiteral(" WHEN ") + (e.nullsMatch ? nullSafeEquals(operand, when) : when) +
             QStringLiteral(" THEN ") + expr(*e.args[i + 1]);
    }
    if (e.hasElse)
        s += QStringLiteral(" ELSE ") + expr(*e.args.back());
    return s + QStringLiteral(" END");
}

// A chain of one family of operators, printed within the engine's limits.
QString DialectPrinter::chain(Expr& e)
{
    if (e.text == u"||")
        return concat(e.args);
    const bool isLogical = e.text == u"AND" || e.text == u"OR";
    QStringList operands;
    operands.reserve(qsizetype(e.args.size()));
    for (auto& a : e.args)
        operands << (isLogical ? expr(*a) : arithmeticOperand(*a));
    if (isLogical)
        return logical(operands, u' ' + e.text + u' ');
    return arithmetic(operands, e.ops);
}

// "||" ignores NULL: one call over all operands, in groups within the argument limit.
QString DialectPrinter::concat(std::vector<ExprPtr>& args)
{
    QStringList operands;
    operands.reserve(qsizetype(args.size()));
    for (auto& a : args)
        operands << concatOperand(*a);
    const QString fn = name(QStringLiteral("||"));
    while (operands.size() > kConcatArguments) {
        QStringList groups;
        for (qsizetype i = 0; i < operands.size(); i += kConcatArguments)
            groups << fn + u'(' + operands.mid(i, kConcatArguments).join(QStringLiteral(", ")) + u')';
        operands = groups;
    }
    return fn + u'(' + operands.join(QStringLiteral(", ")) + u')';
}

// Applies one operator to two printed operands. An empty name() means the dialect uses the
// operator itself, giving (l + r); otherwise it is printed as a function call. Both forms are
// closed, so results can be nested freely.
QString DialectPrinter::apply(const QString& op, const QString& l, const QString& r) const
{
    const QString fn = name(op);
    if (fn.isEmpty())
        return u'(' + l + u' ' + op + u' ' + r + u')';
    return fn + u'(' + l + QStringLiteral(", ") + r + u')';
}

// Short chains go left to right as written; long ones as a balanced tree,
// a - (b + c) for a - b - c, so that their depth grows with the logarithm.
QString DialectPrinter::arithmetic(const QStringList& operands, const QStringList& ops) const
{
    if (operands.size() <= kLeftToRight) {
        QString s = operands[0];
        for (qsizetype i = 1; i < operands.size(); ++i)
            s = apply(ops[i - 1], s, operands[i]);
        return s;
    }
    const QString plus = ops.contains(QStringLiteral("+")) || ops.contains(QStringLiteral("-"))
                             ? QStringLiteral("+")
                             : QStringLiteral("*");
    const QString inverse = plus == u"+" ? QStringLiteral("-") : QStringLiteral("/");
    // inverted[i]: operand i enters the chain inverted (subtracted, divided by).
    std::vector<bool> inverted(size_t(operands.size()), false);
    for (qsizetype i = 1; i < operands.size(); ++i)
        inverted[size_t(i)] = ops[i - 1] == inverse;
    // Prints operands lo to hi - 1 as if the first of them entered plainly; the caller applies
    // that operand's own sign. The halves are joined with the inverse when their first operands
    // differ in sign. For a - b - c - d - e - f - g - h - i the split at 4 gives ((a - b) - (c +
    // d)) - ((e + f) + (g + (h + i))).
    std::function<QString(qsizetype, qsizetype)> block = [&](qsizetype lo, qsizetype hi) -> QString {
        if (hi - lo == 1)
            return operands[lo];
        const qsizetype mid = (lo + hi) / 2;
        const bool flip = inverted[size_t(mid)] != inverted[size_t(lo)];
        return apply(flip ? inverse : plus, block(lo, mid), block(mid, hi));
    };
    // Operand 0 is never inverted, so the whole block needs no sign of its own.
    return block(0, operands.size());
}

// Appends the window to a printed call, or returns the call unchanged when it has none. A window
// with neither partition nor order still prints OVER (), because without it the call would be a
// plain aggregate.
QString DialectPrinter::over(Expr& e, const QString& callText)
{
    if (!e.over)
        return callText;
    QStringList parts;
    if (!e.over->partitionBy.empty()) {
        QStringList p;
        for (auto& x : e.over->partitionBy)
            p << expr(*x);
        parts << QStringLiteral("PARTITION BY ") + p.join(QStringLiteral(", "));
    }
    if (!e.over->orderBy.empty())
        parts << QStringLiteral("ORDER BY ") + orderList(e.over->orderBy);
    return callText + QStringLiteral(" OVER (") + parts.join(u' ') + u')';
}

QString DialectPrinter::call(Expr& e)
{
    const QStringList args = exprList(e.args);
    // A routine the resolver found in the catalogue is left to the dialect, before the name table
    // is asked, so it takes precedence over a built-in of the same name.
    if (!e.routine.isEmpty())
        return functionCall(e, args);
    const QString fn = name(e.parts.first());
    // An empty name means the dialect has no such function. Failing here reports the call's place
    // in the Oracle text instead of leaving the engine to reject the translated one.
    if (fn.isEmpty())
        throw TranslationError(QStringLiteral("ORA-00904"),
                               QStringLiteral("\"%1\": invalid identifier").arg(e.parts.join(u'.')), e.line,
                               e.token);
    QString text = fn + u'(';
    if (e.distinct)
        text += QStringLiteral("DISTINCT ");
    // COUNT(*) is marked by a flag, not by an argument, so the argument list is ignored for it.
    text += e.starArgument ? QStringLiteral("*") : args.join(QStringLiteral(", "));
    return over(e, text + u')');
}

} // namespace server::sql
