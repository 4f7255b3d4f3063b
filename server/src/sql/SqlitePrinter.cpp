// Prints the syntax tree as SQLite SQL with Oracle's semantics: functions that
// differ are routed to the ora_* functions the engine registers, dates are ISO
// text handled by ora_add/ora_sub, and names become the quoted physical names.

#include "SqlitePrinter.h"

#include "DialectPrinter.h"

namespace server::sql {
namespace {

// SQLite names of Oracle's functions, operators, conversions and pseudo-columns.
// Those whose SQLite namesake behaves alike go through unchanged; the ora_* ones
// are the engine's (see OracleFunctions.cpp). An operator without a name is
// printed infix.
const QHash<QString, QString>& sqliteNames()
{
    static const QHash<QString, QString> map = withStandardNames({
        {QStringLiteral("+"), QStringLiteral("ora_add")},
        {QStringLiteral("-"), QStringLiteral("ora_sub")},
        {QStringLiteral("*"), QStringLiteral("ora_mul")},
        {QStringLiteral("/"), QStringLiteral("ora_div")},
        {QStringLiteral("||"), QStringLiteral("ora_concat")},
        {QStringLiteral("CONVERT NUMBER"), QStringLiteral("ora_implicit_number")},
        {QStringLiteral("CONVERT DATE"), QStringLiteral("ora_implicit_date")},
        {QStringLiteral("CONVERT TEXT"), QStringLiteral("ora_to_char")},
        {QStringLiteral("SYSDATE"), QStringLiteral("ora_sysdate()")},
        {QStringLiteral("USER"), QStringLiteral("ora_user()")},
        // A row's address: SQLite's own rowid serves (an integer here, not
        // Oracle's text, but callers only hand it back).
        {QStringLiteral("ROWID"), QStringLiteral("rowid")},
        {QStringLiteral("SUM"), QStringLiteral("ora_sum")},
        {QStringLiteral("AVG"), QStringLiteral("ora_avg")},
        {QStringLiteral("SUBSTR"), QStringLiteral("ora_substr")},
        {QStringLiteral("REPLACE"), QStringLiteral("ora_replace")},
        {QStringLiteral("TRIM"), QStringLiteral("ora_trim")},
        {QStringLiteral("LTRIM"), QStringLiteral("ora_ltrim")},
        {QStringLiteral("RTRIM"), QStringLiteral("ora_rtrim")},
        {QStringLiteral("UPPER"), QStringLiteral("ora_upper")},
        {QStringLiteral("LOWER"), QStringLiteral("ora_lower")},
        {QStringLiteral("INITCAP"), QStringLiteral("ora_initcap")},
        {QStringLiteral("LENGTH"), QStringLiteral("ora_length")},
        {QStringLiteral("INSTR"), QStringLiteral("ora_instr")},
        {QStringLiteral("LPAD"), QStringLiteral("ora_lpad")},
        {QStringLiteral("RPAD"), QStringLiteral("ora_rpad")},
        {QStringLiteral("CHR"), QStringLiteral("ora_chr")},
        {QStringLiteral("ASCII"), QStringLiteral("ora_ascii")},
        {QStringLiteral("CONCAT"), QStringLiteral("ora_concat")},
        {QStringLiteral("TO_CHAR"), QStringLiteral("ora_to_char")},
        {QStringLiteral("TO_DATE"), QStringLiteral("ora_to_date")},
        {QStringLiteral("TO_NUMBER"), QStringLiteral("ora_to_number")},
        {QStringLiteral("TRUNC"), QStringLiteral("ora_trunc")},
        {QStringLiteral("ROUND"), QStringLiteral("ora_round")},
        {QStringLiteral("MOD"), QStringLiteral("ora_mod")},
        {QStringLiteral("FLOOR"), QStringLiteral("ora_floor")},
        {QStringLiteral("CEIL"), QStringLiteral("ora_ceil")},
        {QStringLiteral("POWER"), QStringLiteral("ora_power")},
        {QStringLiteral("SQRT"), QStringLiteral("ora_sqrt")},
        {QStringLiteral("LN"), QStringLiteral("ora_ln")},
        {QStringLiteral("LOG"), QStringLiteral("ora_log")},
        {QStringLiteral("EXP"), QStringLiteral("ora_exp")},
        {QStringLiteral("GREATEST"), QStringLiteral("ora_greatest")},
        {QStringLiteral("LEAST"), QStringLiteral("ora_least")},
        {QStringLiteral("ADD_MONTHS"), QStringLiteral("ora_add_months")},
        {QStringLiteral("LAST_DAY"), QStringLiteral("ora_last_day")},
        {QStringLiteral("MONTHS_BETWEEN"), QStringLiteral("ora_months_between")},
    });
    return map;
}

// SQLite's limit that long expressions must stay within: an expression tree is
// at most 1000 deep.
constexpr int kFlatLogical = 64;

class SqlitePrinter : public DialectPrinter
{
  public:
    explicit SqlitePrinter(Translation& out) : DialectPrinter(out, sqliteNames()) {}

  protected:
    QString parameterMarker(int n) const override { return u'?' + QString::number(n); }

    QString routineCall(const QString& routine, const QStringList& args) override
    {
        return sqliteFunctionName(routine) + u'(' + args.join(QStringLiteral(", ")) + u')';
    }

    // The rows of a table function are materialised into a temp table before
    // the statement runs (EmbeddedConnection).
    QString tableFunctionSource(FromItem& item) override
    {
        TableFunctionUse use;
        use.routine = item.physical;
        use.argsSql = argumentsSelect(item.function->args);
        use.tempTable = QStringLiteral("tf_%1").arg(++tableFunctionCount);
        current->tableFunctions.push_back(use);
        QString s = QStringLiteral("temp.") + quoteName(use.tempTable);
        if (!item.alias.isEmpty())
            s += QStringLiteral(" AS ") + quoteName(item.alias);
        return s;
    }

    // Long runs of AND or OR are grouped so that the tree stays shallow. SQLite
    // splits a WHERE at every AND however it is parenthesised and may join the
    // terms again in one deep run, so each group is a comparison ("= 1" keeps
    // TRUE, FALSE and NULL as they are) that it takes as one term.
    QString logical(QStringList operands, const QString& op) const override
    {
        while (operands.size() > kFlatLogical) {
            QStringList groups;
            for (qsizetype i = 0; i < operands.size(); i += kFlatLogical)
                groups << QStringLiteral("((") + operands.mid(i, kFlatLogical).join(op) +
                              QStringLiteral(") = 1)");
            operands = groups;
        }
        return u'(' + operands.join(op) + u')';
    }

    QString nullSafeEquals(const QString& l, const QString& r) const override
    {
        return l + QStringLiteral(" IS ") + r;
    }

  private:
    int tableFunctionCount = 0;
};

} // namespace

void printSqlite(Statement& statement, Translation& out)
{
    SqlitePrinter(out).statement(statement);
}

} // namespace server::sql
