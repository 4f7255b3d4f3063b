// Prints the syntax tree as PostgreSQL with Oracle's semantics. Numbers are
// numeric (number literals too, so that 7 / 2 is 3.5), dates timestamp(0),
// texts text; what PostgreSQL does differently from Oracle goes through the
// ora.* functions of the server.

#include "PostgresPrinter.h"

#include "DialectPrinter.h"
#include "Rewrites.h"

#include <algorithm>

namespace server::sql {
namespace {

// The columns of a subquery in FROM that it computes with subqueries of its own.
QStringList columnsOfSubqueries(Query& q)
{
    QStringList columns;
    for (QueryTerm& term : q.terms) {
        if (!term.core)
            continue;
        for (SelectItem& item : term.core->items) {
            bool computed = false;
            if (item.expr)
                walk(item.expr, TreeVisitor{[&](ExprPtr& e) {
                                                computed = computed || e->kind == Expr::Kind::Subquery ||
                                                           e->kind == Expr::Kind::Exists ||
                                                           e->kind == Expr::Kind::InQuery;
                                            },
                                            {}});
            if (computed)
                columns << item.alias;
        }
    }
    return columns;
}

// The columns of its FROM item named source that the conditions of outer read.
QStringList columnsRead(SelectCore& outer, const QString& source)
{
    QStringList read;
    walk(outer.where, TreeVisitor{[&](ExprPtr& e) {
                                      if (e->kind == Expr::Kind::Name && e->scope == &outer &&
                                          e->source == source && !e->parts.isEmpty())
                                          read << e->parts.last();
                                  },
                                  {}});
    return read;
}

const QHash<QString, QString>& postgresNames()
{
    static const QHash<QString, QString> map = withStandardNames({
        {QStringLiteral("+"), QStringLiteral("ora.add")},
        {QStringLiteral("-"), QStringLiteral("ora.sub")},
        {QStringLiteral("*"), QStringLiteral("ora.mul")},
        {QStringLiteral("/"), QStringLiteral("ora.div")},
        {QStringLiteral("||"), QStringLiteral("ora.concat")},
        {QStringLiteral("CONVERT NUMBER"), QStringLiteral("ora.implicit_number")},
        {QStringLiteral("CONVERT DATE"), QStringLiteral("ora.implicit_date")},
        {QStringLiteral("CONVERT TEXT"), QStringLiteral("ora.to_char")},
        {QStringLiteral("SYSDATE"), QStringLiteral("ora.sysdate()")},
        {QStringLiteral("USER"), QStringLiteral("ora.user_name()")},
        // A row's address, only ever handed back to find the row again.
        {QStringLiteral("ROWID"), QStringLiteral("ctid")},
        {QStringLiteral("SUM"), QStringLiteral("sum")},
        {QStringLiteral("AVG"), QStringLiteral("avg")},
        {QStringLiteral("SUBSTR"), QStringLiteral("ora.substr")},
        {QStringLiteral("REPLACE"), QStringLiteral("ora.replace")},
        {QStringLiteral("TRIM"), QStringLiteral("ora.trim")},
        {QStringLiteral("LTRIM"), QStringLiteral("ora.ltrim")},
        {QStringLiteral("RTRIM"), QStringLiteral("ora.rtrim")},
        {QStringLiteral("UPPER"), QStringLiteral("upper")},
        {QStringLiteral("LOWER"), QStringLiteral("lower")},
        {QStringLiteral("INITCAP"), QStringLiteral("initcap")},
        {QStringLiteral("LENGTH"), QStringLiteral("ora.length")},
        {QStringLiteral("INSTR"), QStringLiteral("ora.instr")},
        {QStringLiteral("LPAD"), QStringLiteral("ora.lpad")},
        {QStringLiteral("RPAD"), QStringLiteral("ora.rpad")},
        {QStringLiteral("CHR"), QStringLiteral("ora.chr")},
        {QStringLiteral("ASCII"), QStringLiteral("ora.ascii")},
        {QStringLiteral("CONCAT"), QStringLiteral("ora.concat")},
        {QStringLiteral("TO_CHAR"), QStringLiteral("ora.to_char")},
        {QStringLiteral("TO_DATE"), QStringLiteral("ora.to_date")},
        {QStringLiteral("TO_NUMBER"), QStringLiteral("ora.to_number")},
        {QStringLiteral("TRUNC"), QStringLiteral("ora.trunc")},
        {QStringLiteral("ROUND"), QStringLiteral("ora.round")},
        {QStringLiteral("MOD"), QStringLiteral("ora.mod")},
        {QStringLiteral("FLOOR"), QStringLiteral("floor")},
        {QStringLiteral("CEIL"), QStringLiteral("ceil")},
        {QStringLiteral("POWER"), QStringLiteral("ora.power")},
        {QStringLiteral("SQRT"), QStringLiteral("sqrt")},
        {QStringLiteral("LN"), QStringLiteral("ln")},
        {QStringLiteral("LOG"), QStringLiteral("ora.log")},
        {QStringLiteral("EXP"), QStringLiteral("ora.exp")},
        {QStringLiteral("GREATEST"), QStringLiteral("ora.greatest")},
        {QStringLiteral("LEAST"), QStringLiteral("ora.least")},
        {QStringLiteral("ADD_MONTHS"), QStringLiteral("ora.add_months")},
        {QStringLiteral("LAST_DAY"), QStringLiteral("ora.last_day")},
        {QStringLiteral("MONTHS_BETWEEN"), QStringLiteral("ora.months_between")},
    });
    return map;
}

class PostgresPrinter : public DialectPrinter
{
  public:
    explicit PostgresPrinter(Translation& out) : DialectPrinter(out, postgresNames()) {}

  protected:
    QString parameterMarker(int n) const override { return u'$' + QString::number(n); }

    // The schema's routines take their arguments as texts, as Oracle writes
    // them (server/postgres/002_company_routines.sql), and convert them as the
    // embedded engine's routines do: a number, a date or a text may be given.
    QString routineCall(const QString& routine, const QStringList& args) override
    {
        QStringList texts;
        texts.reserve(args.size());
        for (const QString& arg : args)
            texts << name(QStringLiteral("CONVERT TEXT")) + u'(' + arg + u')';
        return postgresFunctionName(routine) + u'(' + texts.join(QStringLiteral(", ")) + u')';
    }

    // A function the server knows as a subquery, given a number read from a
    // column named with its table (so that no name of the subquery's own can
    // take it), is written in as that subquery.
    QString functionCall(Expr& e, const QStringList& args) override
    {
        if (!e.routineExpression.isEmpty() && e.args.size() == 1) {
            const Expr& arg = *e.args[0];
            if (arg.kind == Expr::Kind::Name && arg.parts.size() >= 2 && arg.type == ValueType::Number)
                return QString(e.routineExpression).replace(QStringLiteral("$1"), args[0]);
        }
        return routineCall(e.routine, args);
    }

    QString callStatement(Statement& st) override
    {
        return QStringLiteral("CALL ") + routineCall(st.resolvedRoutine, exprList(st.args));
    }

    QString tableFunctionSource(FromItem& item) override
    {
        return routineCall(item.physical, exprList(item.function->args)) + QStringLiteral(" AS ") +
               quoteName(item.alias.isEmpty() ? QStringLiteral("TF") : item.alias);
    }

    QString logical(QStringList operands, const QString& op) const override
    {
        return u'(' + operands.join(op) + u')';
    }

    // Every operand of "||" as text the way Oracle writes it: numbers without
    // trailing zeros, dates in the session's format (bound values and the
    // schema's routines by the kind they give).
    QString concatOperand(Expr& e) override
    {
        const QString text = expr(e);
        const bool convert = e.type == ValueType::Number || e.type == ValueType::Date ||
                             e.kind == Expr::Kind::Parameter ||
                             (e.kind == Expr::Kind::Call && !e.routine.isEmpty());
        return convert ? name(QStringLiteral("CONVERT TEXT")) + u'(' + text + u')' : text;
    }

    QString nullSafeEquals(const QString& l, const QString& r) const override
    {
        return l + QStringLiteral(" IS NOT DISTINCT FROM ") + r;
    }

    QString textLiteral(const QString& text) const override
    {
        return quoteText(text) + QStringLiteral("::text");
    }

    QString numberLiteral(const QString& text) const override { return text + QStringLiteral("::numeric"); }

    QString subqueryAlias() override { return QStringLiteral("\"Q%1\"").arg(++subqueryCount); }

    // A JOIN binds tighter than a comma in PostgreSQL, so that in "FROM a, b
    // JOIN c ON c.x = a.x" the condition could not see a; Oracle (and SQLite)
    // join left to right. CROSS JOIN is the comma joining as Oracle does.
    QString listJoin() const override { return QStringLiteral(" CROSS JOIN "); }

    // PostgreSQL moves the conditions of a query on a subquery in its FROM
    // into that subquery: a condition on a column that the subquery computes
    // with a subquery of its own then computes it twice for each row, once to
    // filter and once to give (the manifest list's counts of orders). OFFSET 0
    // keeps the conditions outside: the columns are computed once, then
    // filtered. Only where every column the conditions read is such a one, so
    // that no condition that would narrow the subquery's rows stays outside.
    QString derivedTableEnd(FromItem& item, SelectCore& outer) const override
    {
        if (!outer.where || item.kind != FromItem::Kind::Subquery || !item.query)
            return {};
        const QStringList read = columnsRead(outer, item.qualifier());
        const QStringList computed = columnsOfSubqueries(*item.query);
        const bool onlyComputed =
            !read.isEmpty() &&
            std::all_of(read.begin(), read.end(), [&](const QString& c) { return computed.contains(c); });
        return onlyComputed ? QStringLiteral(" OFFSET 0") : QString();
    }

  private:
    int subqueryCount = 0;
};

} // namespace

QString postgresFunctionName(const QString& qualifiedRoutine)
{
    return quoteName(qualifiedRoutine.toUpper());
}

void printPostgres(Statement& statement, Translation& out)
{
    PostgresPrinter(out).statement(statement);
}

} // namespace server::sql
