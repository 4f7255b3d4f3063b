// Prints the syntax tree as SQLite SQL with Oracle's semantics: functions that
// differ are routed to the ora_* functions the engine registers, dates are ISO
// text handled by ora_add/ora_sub, and names become the quoted physical names.

#include <server/SqlTranslator.h>

#include "Ast.h"
#include "OuterJoins.h"
#include "Parser.h"
#include "TranslationError.h"

#include <QHash>

#include <functional>

namespace server {

QString sqliteFunctionName(const QString& qualifiedRoutine)
{
    QString n = qualifiedRoutine.toUpper();
    n.replace(u'.', QStringLiteral("__"));
    n.replace(u'$', u'_');
    n.replace(u'#', u'_');
    return QStringLiteral("rtn_") + n;
}

namespace sql {
namespace {

QString quoteName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString quoteText(const QString& text)
{
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

struct Builtin
{
    const char* sqliteName; // empty: handled specially
    int minArgs;
    int maxArgs; // -1: any
};

// Oracle functions by name. Those whose SQLite namesake behaves alike go through
// unchanged; the rest are ours (see OracleFunctions.cpp).
const QHash<QString, Builtin>& builtins()
{
    static const QHash<QString, Builtin> map = {
        {QStringLiteral("COUNT"), {"count", 0, 1}},
        {QStringLiteral("SUM"), {"ora_sum", 1, 1}},
        {QStringLiteral("AVG"), {"ora_avg", 1, 1}},
        {QStringLiteral("MIN"), {"min", 1, 1}},
        {QStringLiteral("MAX"), {"max", 1, 1}},
        {QStringLiteral("ROW_NUMBER"), {"row_number", 0, 0}},
        {QStringLiteral("RANK"), {"rank", 0, 0}},
        {QStringLiteral("DENSE_RANK"), {"dense_rank", 0, 0}},
        {QStringLiteral("LAG"), {"lag", 1, 3}},
        {QStringLiteral("LEAD"), {"lead", 1, 3}},
        {QStringLiteral("FIRST_VALUE"), {"first_value", 1, 1}},
        {QStringLiteral("LAST_VALUE"), {"last_value", 1, 1}},
        {QStringLiteral("NVL"), {"coalesce", 2, 2}},
        {QStringLiteral("COALESCE"), {"coalesce", 2, -1}},
        {QStringLiteral("NVL2"), {"", 3, 3}},
        {QStringLiteral("DECODE"), {"", 3, -1}},
        {QStringLiteral("ABS"), {"abs", 1, 1}},
        {QStringLiteral("SUBSTR"), {"ora_substr", 2, 3}},
        {QStringLiteral("REPLACE"), {"ora_replace", 2, 3}},
        {QStringLiteral("TRIM"), {"ora_trim", 1, 1}},
        {QStringLiteral("LTRIM"), {"ora_ltrim", 1, 2}},
        {QStringLiteral("RTRIM"), {"ora_rtrim", 1, 2}},
        {QStringLiteral("UPPER"), {"ora_upper", 1, 1}},
        {QStringLiteral("LOWER"), {"ora_lower", 1, 1}},
        {QStringLiteral("INITCAP"), {"ora_initcap", 1, 1}},
        {QStringLiteral("LENGTH"), {"ora_length", 1, 1}},
        {QStringLiteral("INSTR"), {"ora_instr", 2, 4}},
        {QStringLiteral("LPAD"), {"ora_lpad", 2, 3}},
        {QStringLiteral("RPAD"), {"ora_rpad", 2, 3}},
        {QStringLiteral("CHR"), {"ora_chr", 1, 1}},
        {QStringLiteral("ASCII"), {"ora_ascii", 1, 1}},
        {QStringLiteral("CONCAT"), {"ora_concat", 2, 2}},
        {QStringLiteral("TO_CHAR"), {"ora_to_char", 1, 3}},
        {QStringLiteral("TO_DATE"), {"ora_to_date", 1, 3}},
        {QStringLiteral("TO_NUMBER"), {"ora_to_number", 1, 3}},
        {QStringLiteral("TRUNC"), {"ora_trunc", 1, 2}},
        {QStringLiteral("ROUND"), {"ora_round", 1, 2}},
        {QStringLiteral("MOD"), {"ora_mod", 2, 2}},
        {QStringLiteral("FLOOR"), {"ora_floor", 1, 1}},
        {QStringLiteral("CEIL"), {"ora_ceil", 1, 1}},
        {QStringLiteral("SIGN"), {"sign", 1, 1}},
        {QStringLiteral("POWER"), {"ora_power", 2, 2}},
        {QStringLiteral("SQRT"), {"ora_sqrt", 1, 1}},
        {QStringLiteral("LN"), {"ora_ln", 1, 1}},
        {QStringLiteral("LOG"), {"ora_log", 2, 2}},
        {QStringLiteral("EXP"), {"ora_exp", 1, 1}},
        {QStringLiteral("GREATEST"), {"ora_greatest", 1, -1}},
        {QStringLiteral("LEAST"), {"ora_least", 1, -1}},
        {QStringLiteral("ADD_MONTHS"), {"ora_add_months", 2, 2}},
        {QStringLiteral("LAST_DAY"), {"ora_last_day", 1, 1}},
        {QStringLiteral("MONTHS_BETWEEN"), {"ora_months_between", 2, 2}},
    };
    return map;
}

class Printer
{
public:
    Printer(const TranslationCatalog& catalog, Translation& out) : catalog(catalog), out(out) {}

    void statement(Statement& st)
    {
        switch (st.kind) {
        case Statement::Kind::Select:
        case Statement::Kind::Insert:
        case Statement::Kind::Update:
        case Statement::Kind::Delete: {
            TranslatedStep step;
            current = &step;
            step.returnsRows = st.kind == Statement::Kind::Select;
            step.sql = step.returnsRows ? query(*st.query) : dml(st);
            out.steps.push_back(std::move(step));
            break;
        }
        case Statement::Kind::Block:
            out.isBlock = true;
            for (auto& inner : st.body)
                statement(*inner);
            break;
        case Statement::Kind::Call: {
            const auto r = catalog.routine(st.routine);
            if (!r)
                throw TranslationError(QStringLiteral("ORA-06550"), QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(st.routine.join(u'.')), st.line, st.routine.join(u'.'));
            if (r->kind != RoutineInfo::Kind::Procedure)
                throw TranslationError(QStringLiteral("ORA-06550"), QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(st.routine.join(u'.')), st.line, st.routine.join(u'.'));
            TranslatedStep step;
            current = &step;
            step.kind = TranslatedStep::Kind::Call;
            step.routine = r->qualifiedName;
            step.argsSql = argumentsSelect(st.args);
            out.steps.push_back(std::move(step));
            break;
        }
        case Statement::Kind::SetRole: {
            TranslatedStep step;
            step.kind = TranslatedStep::Kind::SetRole;
            step.roles = st.roles;
            step.password = st.password;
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
            step.kind = st.kind == Statement::Kind::Commit     ? Kind::Commit
                        : st.kind == Statement::Kind::Rollback ? Kind::Rollback
                        : st.kind == Statement::Kind::Savepoint ? Kind::Savepoint
                                                                : Kind::RollbackTo;
            step.savepoint = st.savepoint;
            out.steps.push_back(std::move(step));
            break;
        }
        case Statement::Kind::Null: {
            TranslatedStep step;
            step.kind = TranslatedStep::Kind::Nothing;
            out.steps.push_back(std::move(step));
            break;
        }
        }
    }

private:
    // ---- names ---------------------------------------------------------
    QString physicalTable(const QStringList& parts, int line)
    {
        const QString physical = catalog.table(parts);
        if (physical.isEmpty())
            throw TranslationError(QStringLiteral("ORA-00942"), QStringLiteral("table or view does not exist"), line, parts.join(u'.'));
        return physical;
    }

    static bool isDual(const QStringList& parts)
    {
        return parts.last() == u"DUAL" && (parts.size() == 1 || parts.first() == u"SYS");
    }

    int parameter(const QString& name)
    {
        int i = int(out.parameters.indexOf(name));
        if (i < 0) {
            out.parameters << name;
            i = int(out.parameters.size()) - 1;
        }
        return i + 1;
    }

    // ---- DML -----------------------------------------------------------
    QString dml(Statement& st)
    {
        const QString physical = physicalTable(st.table, st.line);
        const QString alias = st.alias.isEmpty() ? st.table.last() : st.alias;
        if (st.kind == Statement::Kind::Delete) {
            QString s = QStringLiteral("DELETE FROM ") + quoteName(physical) + QStringLiteral(" AS ") + quoteName(alias);
            if (st.where)
                s += QStringLiteral(" WHERE ") + expr(*st.where);
            return s;
        }
        const auto columns = catalog.columns(physical);
        auto typeOf = [&](const QString& column) {
            for (const auto& [name, type] : columns)
                if (name.compare(column, Qt::CaseInsensitive) == 0)
                    return type.toUpper();
            return QString();
        };
        if (st.kind == Statement::Kind::Update) {
            QString s = QStringLiteral("UPDATE ") + quoteName(physical) + QStringLiteral(" AS ") + quoteName(alias) + QStringLiteral(" SET ");
            for (size_t i = 0; i < st.sets.size(); ++i) {
                if (i)
                    s += QStringLiteral(", ");
                s += quoteName(st.sets[i].column) + QStringLiteral(" = ") + implicitConversion(expr(*st.sets[i].value), typeOf(st.sets[i].column));
            }
            if (st.where)
                s += QStringLiteral(" WHERE ") + expr(*st.where);
            return s;
        }
        QString s = QStringLiteral("INSERT INTO ") + quoteName(physical);
        QStringList targets = st.columns;
        if (targets.isEmpty()) {
            for (const auto& c : columns)
                targets << c.first;
        } else {
            QStringList quoted;
            for (const QString& c : targets)
                quoted << quoteName(c);
            s += QStringLiteral(" (") + quoted.join(QStringLiteral(", ")) + u')';
        }
        if (st.query)
            return s + u' ' + query(*st.query);
        if (!targets.isEmpty() && st.values.size() < size_t(targets.size()))
            throw TranslationError(QStringLiteral("ORA-00947"), QStringLiteral("not enough values"), st.line, st.table.join(u'.'));
        if (!targets.isEmpty() && st.values.size() > size_t(targets.size()))
            throw TranslationError(QStringLiteral("ORA-00913"), QStringLiteral("too many values"), st.line, st.table.join(u'.'));
        QStringList values;
        for (size_t i = 0; i < st.values.size(); ++i)
            values << implicitConversion(expr(*st.values[i]), i < size_t(targets.size()) ? typeOf(targets[int(i)]) : QString());
        return s + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + u')';
    }

    // Oracle converts text written into a number or date column; so do we.
    static QString implicitConversion(const QString& value, const QString& declaredType)
    {
        if (declaredType.contains(u"DATE") || declaredType.contains(u"TIME"))
            return QStringLiteral("ora_implicit_date(") + value + u')';
        if (declaredType.contains(u"NUM") || declaredType.contains(u"INT") || declaredType.contains(u"REAL")
            || declaredType.contains(u"FLOA") || declaredType.contains(u"DOUB") || declaredType.contains(u"DEC"))
            return QStringLiteral("ora_implicit_number(") + value + u')';
        return value;
    }

    // ---- queries -------------------------------------------------------
    QString query(Query& q)
    {
        QString s;
        const qsizetype outerNames = commonTables.size();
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
                commonTables << ct.name; // visible to the following ones and the main query
            }
            s = QStringLiteral("WITH ") + parts.join(QStringLiteral(", ")) + u' ';
        }
        for (size_t i = 0; i < q.terms.size(); ++i) {
            if (i)
                s += u' ' + q.operators[int(i) - 1] + u' ';
            QueryTerm& t = q.terms[i];
            if (t.nested)
                s += QStringLiteral("SELECT * FROM (") + query(*t.nested) + u')';
            else
                s += select(*t.core, q.terms.size() == 1 && q.orderBy.empty());
        }
        if (!q.orderBy.empty())
            s += QStringLiteral(" ORDER BY ") + orderList(q.orderBy);
        commonTables.resize(outerNames);
        return s;
    }

    QString orderList(std::vector<OrderItem>& list)
    {
        QStringList parts;
        for (OrderItem& o : list) {
            // Oracle puts NULLs after everything else in ascending order.
            const bool nullsFirst = o.nulls == 1 || (o.nulls == 0 && o.descending);
            parts << expr(*o.expr) + (o.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))
                         + (nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST"));
        }
        return parts.join(QStringLiteral(", "));
    }

    // "WHERE ROWNUM <= n" (also < n, = 1) on a query without ORDER BY or set
    // operators becomes LIMIT; -1 when there is none.
    static qint64 takeRowLimit(SelectCore& core, bool allowed)
    {
        if (!core.where)
            return -1;
        std::vector<ExprPtr*> conjuncts;
        std::function<void(ExprPtr&)> split = [&](ExprPtr& e) {
            if (e->kind == Expr::Kind::Binary && e->text == u"AND") {
                split(e->args[0]);
                split(e->args[1]);
            } else {
                conjuncts.push_back(&e);
            }
        };
        split(core.where);
        auto isRownum = [](const Expr& e) { return e.kind == Expr::Kind::Name && e.parts.size() == 1 && e.parts[0] == u"ROWNUM"; };
        for (ExprPtr* c : conjuncts) {
            Expr& e = **c;
            if (e.kind != Expr::Kind::Binary || e.args.size() != 2)
                continue;
            const bool left = isRownum(*e.args[0]) && e.args[1]->kind == Expr::Kind::Number;
            if (!left)
                continue;
            if (!allowed)
                throw TranslationError(QStringLiteral("ORA-00904"), QStringLiteral("ROWNUM is supported only as a row limit of a query without ORDER BY"), e.line, e.token);
            const qint64 n = e.args[1]->text.toLongLong();
            qint64 limit;
            if (e.text == u"<=")
                limit = n;
            else if (e.text == u"<")
                limit = n - 1;
            else if (e.text == u"=")
                limit = n == 1 ? 1 : 0;
            else
                throw TranslationError(QStringLiteral("ORA-00904"), QStringLiteral("ROWNUM is supported only as a row limit"), e.line, e.token);
            // The condition becomes always true; the limit does its work.
            auto number = [] {
                auto x = std::make_unique<Expr>();
                x->kind = Expr::Kind::Number;
                x->text = QStringLiteral("1");
                return x;
            };
            auto eq = std::make_unique<Expr>();
            eq->kind = Expr::Kind::Binary;
            eq->text = QStringLiteral("=");
            eq->args.push_back(number());
            eq->args.push_back(number());
            *c = std::move(eq);
            return std::max<qint64>(limit, 0);
        }
        return -1;
    }

    QString select(SelectCore& core, bool limitAllowed = false)
    {
        const qint64 limit = takeRowLimit(core, limitAllowed);
        rewriteOuterJoins(core, catalog);
        QString s = QStringLiteral("SELECT ");
        if (core.distinct)
            s += QStringLiteral("DISTINCT ");
        QStringList items;
        for (SelectItem& item : core.items) {
            if (item.star)
                items << (item.starQualifier.isEmpty() ? QStringLiteral("*") : quoteName(item.starQualifier) + QStringLiteral(".*"));
            else
                items << expr(*item.expr) + QStringLiteral(" AS ") + quoteName(item.alias);
        }
        s += items.join(QStringLiteral(", "));
        QString from;
        for (FromItem& item : core.from) {
            QString source = fromSource(item);
            if (from.isEmpty()) {
                from = source;
                continue;
            }
            switch (item.join) {
            case FromItem::Join::List:
                from += QStringLiteral(", ") + source;
                break;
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
        if (limit >= 0)
            s += QStringLiteral(" LIMIT %1").arg(limit);
        return s;
    }

    QString fromSource(FromItem& item)
    {
        switch (item.kind) {
        case FromItem::Kind::Table: {
            if (isDual(item.name)) // Oracle's one-row table
                return QStringLiteral("(SELECT 'X' AS \"DUMMY\") AS ") + quoteName(item.qualifier());
            if (item.name.size() == 1 && commonTables.contains(item.name.first()))
                return quoteName(item.name.first()) + QStringLiteral(" AS ") + quoteName(item.qualifier());
            const QString physical = physicalTable(item.name, item.line);
            return quoteName(physical) + QStringLiteral(" AS ") + quoteName(item.qualifier());
        }
        case FromItem::Kind::Subquery: {
            QString s = u'(' + query(*item.query) + u')';
            if (!item.alias.isEmpty())
                s += QStringLiteral(" AS ") + quoteName(item.alias);
            return s;
        }
        case FromItem::Kind::TableFunction: {
            Expr& call = *item.function;
            const auto r = catalog.routine(call.parts);
            if (!r || r->kind != RoutineInfo::Kind::TableFunction)
                throw TranslationError(QStringLiteral("ORA-00904"), QStringLiteral("\"%1\": invalid identifier").arg(call.parts.join(u'.')), call.line, call.token);
            TableFunctionUse use;
            use.routine = r->qualifiedName;
            use.argsSql = argumentsSelect(call.args);
            use.tempTable = QStringLiteral("tf_%1").arg(++tableFunctionCount);
            current->tableFunctions.push_back(use);
            QString s = QStringLiteral("temp.") + quoteName(use.tempTable);
            if (!item.alias.isEmpty())
                s += QStringLiteral(" AS ") + quoteName(item.alias);
            return s;
        }
        }
        return {};
    }

    QString argumentsSelect(std::vector<ExprPtr>& args)
    {
        if (args.empty())
            return {};
        QStringList list;
        for (auto& a : args)
            list << expr(*a);
        return QStringLiteral("SELECT ") + list.join(QStringLiteral(", "));
    }

    // ---- expressions ---------------------------------------------------
    QString expr(Expr& e)
    {
        switch (e.kind) {
        case Expr::Kind::String:
            // Oracle has no empty string: '' is NULL.
            return e.text.isEmpty() ? QStringLiteral("NULL") : quoteText(e.text);
        case Expr::Kind::Number:
            return e.text.startsWith(u'.') ? u'0' + e.text : e.text;
        case Expr::Kind::Null:
            return QStringLiteral("NULL");
        case Expr::Kind::Parameter:
            return u'?' + QString::number(parameter(e.text));
        case Expr::Kind::Name:
            return name(e);
        case Expr::Kind::Call:
            return call(e);
        case Expr::Kind::Unary:
            if (e.text == u"NOT")
                return QStringLiteral("(NOT ") + expr(*e.args[0]) + u')';
            if (e.text == u"-")
                return QStringLiteral("(- ") + expr(*e.args[0]) + u')';
            return expr(*e.args[0]);
        case Expr::Kind::Binary:
            return binary(e);
        case Expr::Kind::Case: {
            QString s = QStringLiteral("CASE");
            size_t i = 0;
            if (e.hasOperand)
                s += u' ' + expr(*e.args[i++]);
            const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
            for (; i < pairsEnd; i += 2)
                s += QStringLiteral(" WHEN ") + expr(*e.args[i]) + QStringLiteral(" THEN ") + expr(*e.args[i + 1]);
            if (e.hasElse)
                s += QStringLiteral(" ELSE ") + expr(*e.args.back());
            return s + QStringLiteral(" END");
        }
        case Expr::Kind::Subquery:
            return u'(' + query(*e.query) + u')';
        case Expr::Kind::Exists:
            return QStringLiteral("EXISTS (") + query(*e.query) + u')';
        case Expr::Kind::InList: {
            QStringList list;
            for (size_t i = 1; i < e.args.size(); ++i)
                list << expr(*e.args[i]);
            return u'(' + expr(*e.args[0]) + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + list.join(QStringLiteral(", ")) + QStringLiteral("))");
        }
        case Expr::Kind::InQuery:
            return u'(' + expr(*e.args[0]) + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + query(*e.query) + QStringLiteral("))");
        case Expr::Kind::Between:
            return u'(' + expr(*e.args[0]) + (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + expr(*e.args[1])
                + QStringLiteral(" AND ") + expr(*e.args[2]) + u')';
        case Expr::Kind::IsNull:
            return u'(' + expr(*e.args[0]) + (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        case Expr::Kind::Like: {
            QString s = u'(' + expr(*e.args[0]) + (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + expr(*e.args[1]);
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
        return QStringLiteral("NULL");
    }

    void concatOperands(Expr& e, QStringList& out)
    {
        if (e.kind == Expr::Kind::Binary && e.text == u"||") {
            concatOperands(*e.args[0], out);
            concatOperands(*e.args[1], out);
        } else {
            out << expr(e);
        }
    }

    QString binary(Expr& e)
    {
        const QString& op = e.text;
        if (op == u"||") {
            QStringList operands;
            concatOperands(e, operands);
            return QStringLiteral("ora_concat(") + operands.join(QStringLiteral(", ")) + u')';
        }
        const QString l = expr(*e.args[0]);
        const QString r = expr(*e.args[1]);
        if (op == u"+")
            return QStringLiteral("ora_add(") + l + QStringLiteral(", ") + r + u')';
        if (op == u"-")
            return QStringLiteral("ora_sub(") + l + QStringLiteral(", ") + r + u')';
        if (op == u"*")
            return QStringLiteral("ora_mul(") + l + QStringLiteral(", ") + r + u')';
        if (op == u"/")
            return QStringLiteral("ora_div(") + l + QStringLiteral(", ") + r + u')';
        return u'(' + l + u' ' + op + u' ' + r + u')';
    }

    QString name(Expr& e)
    {
        if (e.parts.size() == 1) {
            const QString& n = e.parts.first();
            if (n == u"SYSDATE" || n == u"SYSTIMESTAMP" || n == u"CURRENT_DATE")
                return QStringLiteral("ora_sysdate()");
            if (n == u"USER")
                return QStringLiteral("ora_user()");
            // A row's address: SQLite's own rowid serves (an integer here, not
            // Oracle's text, but callers only hand it back).
            if (n == u"ROWID")
                return QStringLiteral("rowid");
            if (n == u"ROWNUM" || n == u"LEVEL")
                throw TranslationError(QStringLiteral("ORA-00904"), QStringLiteral("\"%1\": not supported by this server").arg(n), e.line, e.token);
            return quoteName(n);
        }
        if (const auto r = catalog.routine(e.parts)) {
            if (r->kind != RoutineInfo::Kind::Function)
                throw TranslationError(QStringLiteral("ORA-06553"), QStringLiteral("PLS-00221: '%1' is not a function").arg(e.parts.last()), e.line, e.token);
            return sqliteFunctionName(r->qualifiedName) + QStringLiteral("()");
        }
        const int n = int(e.parts.size());
        return quoteName(e.parts[n - 2]) + u'.' + quoteName(e.parts[n - 1]);
    }

    QString over(Expr& e, const QString& callText)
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

    QString call(Expr& e)
    {
        QStringList args;
        if (e.parts.size() == 1) {
            const auto it = builtins().constFind(e.parts.first());
            if (it != builtins().constEnd()) {
                const Builtin& b = *it;
                const int n = int(e.args.size()) + (e.starArgument ? 1 : 0);
                if (n < b.minArgs || (b.maxArgs >= 0 && n > b.maxArgs))
                    throw TranslationError(QStringLiteral("ORA-00909"), QStringLiteral("invalid number of arguments"), e.line, e.token);
                for (auto& a : e.args)
                    args << expr(*a);
                const QString& fn = e.parts.first();
                if (fn == u"DECODE")
                    return decode(args);
                if (fn == u"NVL2")
                    return QStringLiteral("CASE WHEN ") + args[0] + QStringLiteral(" IS NOT NULL THEN ") + args[1] + QStringLiteral(" ELSE ") + args[2] + QStringLiteral(" END");
                if (e.over && !QStringLiteral("COUNT SUM AVG MIN MAX ROW_NUMBER RANK DENSE_RANK LAG LEAD FIRST_VALUE LAST_VALUE").split(u' ').contains(fn))
                    throw TranslationError(QStringLiteral("ORA-30484"), QStringLiteral("this function needs an OVER (...) clause"), e.line, e.token);
                QString text = QString::fromLatin1(b.sqliteName) + u'(';
                if (e.distinct)
                    text += QStringLiteral("DISTINCT ");
                text += e.starArgument ? QStringLiteral("*") : args.join(QStringLiteral(", "));
                return over(e, text + u')');
            }
        }
        const auto r = catalog.routine(e.parts);
        if (!r)
            throw TranslationError(QStringLiteral("ORA-00904"), QStringLiteral("\"%1\": invalid identifier").arg(e.parts.join(u'.')), e.line, e.token);
        if (r->kind != RoutineInfo::Kind::Function)
            throw TranslationError(QStringLiteral("ORA-06553"), QStringLiteral("PLS-00221: '%1' is not a function").arg(e.parts.last()), e.line, e.token);
        for (auto& a : e.args)
            args << expr(*a);
        return sqliteFunctionName(r->qualifiedName) + u'(' + args.join(QStringLiteral(", ")) + u')';
    }

    // DECODE compares with NULL matching NULL and evaluates only the chosen result.
    static QString decode(const QStringList& args)
    {
        QString s = QStringLiteral("CASE");
        int i = 1;
        for (; i + 1 < args.size(); i += 2)
            s += QStringLiteral(" WHEN ") + args[0] + QStringLiteral(" IS ") + args[i] + QStringLiteral(" THEN ") + args[i + 1];
        if (i < args.size())
            s += QStringLiteral(" ELSE ") + args[i];
        return s + QStringLiteral(" END");
    }

    const TranslationCatalog& catalog;
    Translation& out;
    TranslatedStep* current = nullptr;
    QStringList commonTables; // WITH names in scope
    int tableFunctionCount = 0;
};

} // namespace
} // namespace sql

Translation translateOracle(const QString& text, const TranslationCatalog& catalog)
{
    auto statement = sql::parseStatement(text);
    Translation t;
    sql::Printer(catalog, t).statement(*statement);
    return t;
}

} // namespace server
