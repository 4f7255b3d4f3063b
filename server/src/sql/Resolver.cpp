/*
 * Walks a parsed statement in place and fills in what the rewrites read later: physical table
 * names, qualified routine names, value types, and the block and FROM item a column belongs to.
 * statement() picks the path. query() and select() resolve FROM first and hand back result
 * columns, so an enclosing block can look names up in them. expr() works bottom-up, so a node's
 * type is computed from operands already typed. Names are searched through a chain of Scope
 * objects from the innermost block outwards, while WITH names sit in one shared stack that query()
 * grows and cuts back. The lookup tables at the end need no statement and can be called on their
 * own.
 */
#include "Resolver.h"

#include "TranslationError.h"

#include <QHash>

namespace server::sql {
namespace {

using Columns = std::vector<std::pair<QString, ValueType>>;
using R = BuiltinFunction::Result;

// A FROM item as the names of a SELECT see it.
struct Source
{
    // The name a qualified column must use to reach this source. name() compares it exactly,
    // unlike column names, which findColumn matches without regard to case.
    QString qualifier;
    const Columns* columns; // null: not known (a table function)
};

// Scopes live on the stack of the method that resolves a block and point at their callers' scopes,
// so nothing may keep a Scope pointer after the call returns. bind() therefore stores only the
// SelectCore and copies of the qualifier and type.
struct Scope
{
    // Stays null for UPDATE, DELETE and the ORDER BY of a compound query, which have no single
    // block to bind to.
    const SelectCore* core = nullptr;
    std::vector<Source> sources;
    const Columns* aliases = nullptr; // ORDER BY: the select list's names
    const Scope* outer = nullptr;
};

// Gives the type of the first column with this name, or null if there is none. Duplicate names
// raise no error: the earliest one wins. The pointer refers into the list, so it is good only
// while that list is unchanged.
const ValueType* findColumn(const Columns& columns, const QString& name)
{
    for (const auto& [column, type] : columns) {
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

// Maps the fixed result kinds. FirstArgument has no type of its own and would come out as Unknown,
// so call() works that case out from the arguments before it gets here.
ValueType fromResult(R r)
{
    switch (r) {
    case R::Number:
        return ValueType::Number;
    case R::Text:
        return ValueType::Text;
    case R::Date:
        return ValueType::Date;
    default:
        return ValueType::Unknown;
    }
}

class Resolver
{
  public:
    explicit Resolver(const TranslationCatalog& catalog) : catalog(catalog) {}

    // Dispatches on the statement kind. Blocks recurse, and because targetTypes is appended to and
    // not reset, a statement must be resolved only once.
    void statement(Statement& st)
    {
        switch (st.kind) {
        case Statement::Kind::Select:
            query(*st.query, nullptr);
            break;
        case Statement::Kind::Insert:
        case Statement::Kind::Update:
        case Statement::Kind::Delete:
            dml(st);
            break;
        case Statement::Kind::Block:
            for (auto& inner : st.body)
                statement(*inner);
            break;
        case Statement::Kind::Call: {
            const auto r = catalog.routine(st.routine);
            if (!r)
                throw TranslationError(
                    QStringLiteral("ORA-06550"),
                    QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(st.routine.join(u'.')),
                    st.line, st.routine.join(u'.'));
            if (r->kind != RoutineInfo::Kind::Procedure)
                throw TranslationError(QStringLiteral("ORA-06550"),
                                       QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined")
                                           .arg(st.routine.join(u'.')),
                                       st.line, st.routine.join(u'.'));
            // The arguments are resolved in an empty scope, since a procedure call has no FROM
            // whose columns they could name.
            st.resolvedRoutine = r->qualifiedName;
            const Scope none;
            for (auto& a : st.args)
                expr(*a, none);
            break;
        }
        case Statement::Kind::SetRole:
        case Statement::Kind::Commit:
        case Statement::Kind::Rollback:
        case Statement::Kind::Savepoint:
        case Statement::Kind::RollbackTo:
        case Statement::Kind::Null:
            break;
        }
    }

  private:
    QString physicalTable(const QStringList& parts, int line) const
    {
        // An empty answer from the catalogue means the table is unknown. It is turned into an
        // error here, so callers can use the result without a test.
        const QString physical = catalog.table(parts);
        if (physical.isEmpty())
            throw TranslationError(QStringLiteral("ORA-00942"),
                                   QStringLiteral("table or view does not exist"), line, parts.join(u'.'));
        return physical;
    }

    Columns tableColumns(const QString& physical) const
    {
        Columns list;
        // The declared order of the columns is kept, because an INSERT without a column list
        // matches its values to them by position.
        for (const auto& [name, declared] : catalog.columns(physical))
            list.emplace_back(name.toUpper(), declaredValueType(declared));
        return list;
    }

    // Resolves INSERT, UPDATE and DELETE. Besides binding names it fills targetTypes, one entry
    // for each value or assignment in order, which the implicit conversions later read by index.
    void dml(Statement& st)
    {
        st.physical = physicalTable(st.table, st.line);
        const Columns columns = tableColumns(st.physical);
        // A column the catalogue does not list gives Unknown here and not an error.
        auto typeOf = [&](const QString& column) {
            const ValueType* t = findColumn(columns, column);
            return t ? *t : ValueType::Unknown;
        };
        Scope scope;
        // Without an alias the last part of the written name serves as qualifier, so after UPDATE
        // A.T a column may be written T.X. The source points at the local column list, which
        // outlives every use of this scope.
        scope.sources.push_back(Source{st.alias.isEmpty() ? st.table.last() : st.alias, &columns});
        if (st.kind == Statement::Kind::Insert) {
            QStringList targets = st.columns;
            if (targets.isEmpty()) {
                for (const auto& c : columns)
                    targets << c.first;
            }
            // INSERT ... SELECT leaves targetTypes empty, so no conversion to the column types is
            // added for its rows.
            if (st.query) {
                query(*st.query, nullptr);
                return;
            }
            // Both count checks are skipped when the target list is empty, that is, when no
            // columns were written and the catalogue gave none. The loop below then records
            // Unknown for each value.
            if (!targets.isEmpty() && st.values.size() < size_t(targets.size()))
                throw TranslationError(QStringLiteral("ORA-00947"), QStringLiteral("not enough values"),
                                       st.line, st.table.join(u'.'));
            if (!targets.isEmpty() && st.values.size() > size_t(targets.size()))
                throw TranslationError(QStringLiteral("ORA-00913"), QStringLiteral("too many values"),
                                       st.line, st.table.join(u'.'));
            const Scope none;
            // VALUES sees no table, so a plain column name in it stays unbound.
            for (size_t i = 0; i < st.values.size(); ++i) {
                expr(*st.values[i], none);
                st.targetTypes.push_back(i < size_t(targets.size()) ? typeOf(targets[int(i)])
                                                                    : ValueType::Unknown);
            }
            return;
        }
        for (Assignment& a : st.sets) {
            // The value is resolved before its target type is recorded, and the loop keeps
            // targetTypes in step with sets: with SET A = 1, B = 'x' entry 0 belongs to A and
            // entry 1 to B.
            expr(*a.value, scope);
            st.targetTypes.push_back(typeOf(a.column));
        }
        if (st.where)
            expr(*st.where, scope);
    }

    // ---- queries -------------------------------------------------------
    // Resolves a query; gives the columns of its result.
    Columns query(Query& q, const Scope* outer)
    {
        // The height of the WITH stack on entry. Names pushed below are dropped again at the end,
        // so they are visible in this query and the queries inside it but not in its neighbours.
        const size_t outerNames = commonTables.size();
        for (CommonTable& ct : q.with) {
            // The body is resolved before its name is pushed, so a common table sees the ones
            // listed before it but not itself.
            Columns columns = query(*ct.query, outer);
            // A column list after the WITH name renames by position and keeps the types. WITH C(A)
            // over a query giving X and Y yields A and Y, and surplus names are ignored.
            for (int i = 0; i < ct.columns.size() && size_t(i) < columns.size(); ++i)
                columns[size_t(i)].first = ct.columns[i];
            commonTables.emplace_back(ct.name, std::move(columns));
        }
        Columns result;
        for (size_t i = 0; i < q.terms.size(); ++i) {
            QueryTerm& t = q.terms[i];
            // ORDER BY may use a block's own columns only when that block is the whole query. It
            // is then handed to select(), which still has the FROM sources at hand.
            const bool ordersThis = q.terms.size() == 1 && t.core;
            Columns columns = t.nested ? query(*t.nested, outer)
                                       : select(*t.core, outer, ordersThis ? &q.orderBy : nullptr);
            // A set operation takes its column names and types from the first term. The others are
            // still resolved for their own bindings.
            if (i == 0)
                result = std::move(columns);
        }
        if (!q.orderBy.empty() && !(q.terms.size() == 1 && q.terms[0].core)) {
            // A compound query orders by the names of its result.
            Scope scope;
            scope.aliases = &result;
            scope.outer = outer;
            for (OrderItem& o : q.orderBy)
                expr(*o.expr, scope);
        }
        // The second argument is only the filler resize() would need for growing. The list never
        // grows here.
        commonTables.resize(outerNames, {});
        return result;
    }

    // Looks from the newest entry back, so an inner WITH name hides an outer one that is the same.
    // A name with a schema never means a common table. The pointer is good only until the next
    // push, which may move the entries.
    const Columns* commonTable(const QStringList& name) const
    {
        if (name.size() != 1)
            return nullptr;
        for (auto it = commonTables.rbegin(); it != commonTables.rend(); ++it) {
            if (it->first == name.first())
                return &it->second;
        }
        return nullptr;
    }

    // Resolves one block in the order FROM, ON, WHERE, GROUP BY, HAVING, select list, ORDER BY,
    // and returns the columns it yields. The sources keep pointers into core.from, so that list
    // must not grow or shrink while this runs.
    Columns select(SelectCore& core, const Scope* outer, std::vector<OrderItem>* orderBy)
    {
        Scope scope;
        scope.core = &core;
        scope.outer = outer;
        for (FromItem& item : core.from) {
            switch (item.kind) {
            case FromItem::Kind::Table:
                // DUAL is tested first, then WITH names, then the catalogue, so a common table
                // hides a real table of the same name.
                if (isDualTable(item.name)) {
                    item.columns = {{QStringLiteral("DUMMY"), ValueType::Text}};
                } else if (const Columns* ct = commonTable(item.name)) {
                    // Copied, because the entry on the WITH stack may move or be dropped while the
                    // FROM item lives on in the tree.
                    item.columns = *ct;
                } else {
                    item.physical = physicalTable(item.name, item.line);
                    item.columns = tableColumns(item.physical);
                }
                item.columnsKnown = true;
                break;
            case FromItem::Kind::Subquery:
                // A subquery in FROM gets the outer scope and not this block's, so it cannot refer
                // to its neighbours in the same FROM.
                item.columns = query(*item.query, outer);
                item.columnsKnown = true;
                break;
            case FromItem::Kind::TableFunction: {
                Expr& call = *item.function;
                const auto r = catalog.routine(call.parts);
                if (!r || r->kind != RoutineInfo::Kind::TableFunction)
                    throw TranslationError(
                        QStringLiteral("ORA-00904"),
                        QStringLiteral("\"%1\": invalid identifier").arg(call.parts.join(u'.')), call.line,
                        call.token);
                item.physical = r->qualifiedName;
                // Resolved against the sources gathered so far, so the arguments of a table
                // function can name only FROM items written before it.
                for (auto& a : call.args)
                    expr(*a, scope);
                break;
            }
            }
            scope.sources.push_back(Source{item.qualifier(), item.columnsKnown ? &item.columns : nullptr});
        }
        // ON conditions wait until every source is known, so they can bind to items on either side
        // of their join.
        for (FromItem& item : core.from) {
            if (item.on)
                expr(*item.on, scope);
        }
        if (core.where)
            expr(*core.where, scope);
        for (auto& g : core.groupBy)
            expr(*g, scope);
        if (core.having)
            expr(*core.having, scope);
        // Built while the items are resolved, since a column's type is known only after expr() has
        // run on it.
        Columns result;
        for (SelectItem& item : core.items) {
            if (!item.star) {
                expr(*item.expr, scope);
                result.emplace_back(item.alias, item.expr->type);
                continue;
            }
            for (const FromItem& from : core.from) {
                if (!item.starQualifier.isEmpty() && from.qualifier() != item.starQualifier)
                    continue;
                // A table function whose columns are not known has an empty list here, so a star
                // over it adds nothing to the result.
                result.insert(result.end(), from.columns.begin(), from.columns.end());
            }
        }
        if (orderBy) {
            // A copy of the scope, so that select-list names are visible to ORDER BY alone and not
            // to WHERE or GROUP BY, which were resolved without them.
            Scope ordering = scope;
            ordering.aliases = &result;
            for (OrderItem& o : *orderBy)
                expr(*o.expr, ordering);
        }
        return result;
    }

    // ---- expressions ---------------------------------------------------
    void expr(Expr& e, const Scope& scope)
    {
        // Leaves and names are finished in this first switch. Everything else has its operands
        // resolved first, and the second switch derives the type from theirs.
        switch (e.kind) {
        case Expr::Kind::String:
            e.type = ValueType::Text;
            return;
        case Expr::Kind::Number:
            e.type = ValueType::Number;
            return;
        case Expr::Kind::Null:
        case Expr::Kind::Parameter:
            return;
        case Expr::Kind::Name:
            return name(e, scope);
        case Expr::Kind::Call:
            return call(e, scope);
        default:
            break;
        }
        for (auto& a : e.args)
            expr(*a, scope);
        if (e.query) {
            // Passing this scope as the outer one is what lets a correlated subquery reach the
            // columns of the blocks around it.
            const Columns columns = query(*e.query, &scope);
            // Only a scalar subquery with exactly one column has a value whose type can be told.
            if (e.kind == Expr::Kind::Subquery && columns.size() == 1)
                e.type = columns.front().second;
        }
        switch (e.kind) {
        case Expr::Kind::Unary:
            if (e.text != u"NOT")
                e.type = ValueType::Number;
            break;
        case Expr::Kind::Chain:
            e.type = chainType(e);
            break;
        case Expr::Kind::Case: {
            // The first result's type, as Oracle takes it.
            const size_t first = e.hasOperand ? 2 : 1;
            // The arguments are [operand,] condition, result, condition, result, ..., [else].
            // Results thus start at 2 with an operand and at 1 without. Results of unknown type,
            // such as a NULL or a bind parameter, are passed over.
            for (size_t i = first; i < e.args.size(); i += 2) {
                if (e.args[i]->type != ValueType::Unknown) {
                    e.type = e.args[i]->type;
                    break;
                }
            }
            if (e.type == ValueType::Unknown && e.hasElse)
                e.type = e.args.back()->type;
            break;
        }
        case Expr::Kind::Convert:
            e.type = e.text == u"NUMBER" ? ValueType::Number
                     : e.text == u"DATE" ? ValueType::Date
                                         : ValueType::Text;
            break;
        default:
            break;
        }
    }

    // Left to right: date + number and date - number are dates, date - date a number.
    static ValueType chainType(const Expr& e)
    {
        // The text names the family of the chain and ops holds the operators between the operands,
        // so "+" also covers minus and "*" also covers division.
        if (e.text == u"||")
            return ValueType::Text;
        if (e.text == u"*")
            return ValueType::Number;
        if (e.text != u"+")
            return ValueType::Unknown;
        ValueType t = e.args[0]->type;
        for (size_t i = 1; i < e.args.size(); ++i) {
            const ValueType r = e.args[i]->type;
            // With d1 - d2 + 1 the first step gives Number and the second keeps it. With d1 + 1
            // the date on the left wins and the result is Date.
            if (t == ValueType::Date && r == ValueType::Date && e.ops[int(i) - 1] == u"-")
                t = ValueType::Number;
            else if (t == ValueType::Date || (r == ValueType::Date && e.ops[int(i) - 1] == u"+"))
                t = ValueType::Date;
            else if (t == ValueType::Unknown || r == ValueType::Unknown)
                t = ValueType::Unknown;
            else
                t = ValueType::Number;
        }
        return t;
    }

    // Settles what a name stands for. One part: a pseudo-column, then a select-list name, then a
    // column, from the innermost scope outwards. Several parts: a catalogue function written
    // without parentheses, then a qualified column. A name that matches nothing is left unbound
    // with an unknown type, and no error is raised here.
    void name(Expr& e, const Scope& scope)
    {
        if (e.parts.size() == 1) {
            const QString& n = e.parts.first();
            // Looked up before any column, so these words take precedence over a column with the
            // same name. The first value is the text the rewrites test, which is why the three
            // current-time names share one.
            static const QHash<QString, std::pair<const char*, ValueType>> pseudo = {
                {QStringLiteral("SYSDATE"), {"SYSDATE", ValueType::Date}},
                {QStringLiteral("SYSTIMESTAMP"), {"SYSDATE", ValueType::Date}},
                {QStringLiteral("CURRENT_DATE"), {"SYSDATE", ValueType::Date}},
                {QStringLiteral("USER"), {"USER", ValueType::Text}},
                {QStringLiteral("ROWID"), {"ROWID", ValueType::Unknown}},
                {QStringLiteral("ROWNUM"), {"ROWNUM", ValueType::Number}},
            };
            const auto it = pseudo.constFind(n);
            if (it != pseudo.constEnd()) {
                e.kind = Expr::Kind::Pseudo;
                e.text = QString::fromLatin1(it->first);
                e.type = it->second;
                return;
            }
            if (n == u"LEVEL")
                throw TranslationError(QStringLiteral("ORA-00904"),
                                       QStringLiteral("\"%1\": not supported by this server").arg(n), e.line,
                                       e.token);
            for (const Scope* s = &scope; s; s = s->outer) {
                if (s->aliases) {
                    if (const ValueType* t = findColumn(*s->aliases, n)) {
                        // A select-list name gets a type but no block or source, so wrapBlock
                        // leaves it alone when it redirects columns.
                        e.type = *t;
                        return;
                    }
                }
                bool unknownSource = false;
                for (const Source& source : s->sources) {
                    if (!source.columns) {
                        unknownSource = true;
                        // The remaining sources are still searched: a column known for certain in
                        // one of them is preferred to a guess about the table function.
                        continue;
                    }
                    if (const ValueType* t = findColumn(*source.columns, n)) {
                        bind(e, *s, source, *t);
                        return;
                    }
                }
                // Going on to the outer scopes could bind the name to an outer column although it
                // belongs to this block.
                if (unknownSource)
                    return; // it may be one of the table function's columns
            }
            return;
        }
        // Only names with a qualifier get here, so PKG.F can turn into a call while a bare F is
        // treated as a column.
        if (const auto r = catalog.routine(e.parts)) {
            callFunction(e, *r);
            e.kind = Expr::Kind::Call;
            return;
        }
        // The part before the last is the qualifier: in S.T.C it is T.
        const QString& qualifier = e.parts[e.parts.size() - 2];
        for (const Scope* s = &scope; s; s = s->outer) {
            for (const Source& source : s->sources) {
                if (source.qualifier != qualifier)
                    continue;
                // The qualifier alone decides the binding. If the column is missing from the list
                // or the list is not known, the name is still bound, with an unknown type.
                const ValueType* t = source.columns ? findColumn(*source.columns, e.parts.last()) : nullptr;
                bind(e, *s, source, t ? *t : ValueType::Unknown);
                return;
            }
        }
    }

    // Ties a name to the block and FROM item that hold it. wrapBlock compares this block pointer
    // with its own to find the names it must redirect, so a SelectCore must stay at its address
    // after resolving.
    static void bind(Expr& e, const Scope& scope, const Source& source, ValueType type)
    {
        e.scope = scope.core;
        e.source = source.qualifier;
        e.type = type;
    }

    // Arguments and window clauses are resolved first, because the result type may depend on them.
    // A one-part name is tried as a built-in before the catalogue, so a built-in hides a catalogue
    // routine with the same bare name.
    void call(Expr& e, const Scope& scope)
    {
        for (auto& a : e.args)
            expr(*a, scope);
        if (e.over) {
            for (auto& p : e.over->partitionBy)
                expr(*p, scope);
            for (OrderItem& o : e.over->orderBy)
                expr(*o.expr, scope);
        }
        if (e.parts.size() == 1) {
            if (const BuiltinFunction* b = oracleBuiltin(e.parts.first())) {
                // The star of COUNT(*) is not in args, so it is counted here as one argument.
                const int n = int(e.args.size()) + (e.starArgument ? 1 : 0);
                if (n < b->minArgs || (b->maxArgs >= 0 && n > b->maxArgs))
                    throw TranslationError(QStringLiteral("ORA-00909"),
                                           QStringLiteral("invalid number of arguments"), e.line, e.token);
                if (e.over && !b->aggregate && !b->windowOnly)
                    throw TranslationError(QStringLiteral("ORA-30484"),
                                           QStringLiteral("this function needs an OVER (...) clause"), e.line,
                                           e.token);
                if (b->result == R::FirstArgument) {
                    // DECODE's value is its first result; NVL's and the like their first argument's.
                    const bool decode = e.parts.first() == u"DECODE";
                    // DECODE(x, 1, :p, 2, 'b') looks at arguments 2 and 4, skips the untyped
                    // parameter and gives Text. A default sits at an odd index and is not looked
                    // at. NVL(:p, 5) goes from argument 0 to 1 and gives Number.
                    for (size_t i = decode ? 2 : 0; i < e.args.size(); i += decode ? 2 : 1) {
                        if (e.args[i]->type != ValueType::Unknown) {
                            e.type = e.args[i]->type;
                            break;
                        }
                    }
                } else if ((e.parts.first() == u"TRUNC" || e.parts.first() == u"ROUND") && !e.args.empty() &&
                           e.args[0]->type == ValueType::Date) {
                    // The table lists both as numeric, but a date that is truncated or rounded
                    // stays a date.
                    e.type = ValueType::Date;
                } else {
                    e.type = fromResult(b->result);
                }
                return;
            }
        }
        const auto r = catalog.routine(e.parts);
        if (!r)
            throw TranslationError(QStringLiteral("ORA-00904"),
                                   QStringLiteral("\"%1\": invalid identifier").arg(e.parts.join(u'.')),
                                   e.line, e.token);
        callFunction(e, *r);
    }

    // e calls the catalogue routine r, which must be a function.
    static void callFunction(Expr& e, const RoutineInfo& r)
    {
        if (r.kind != RoutineInfo::Kind::Function)
            throw TranslationError(QStringLiteral("ORA-06553"),
                                   QStringLiteral("PLS-00221: '%1' is not a function").arg(e.parts.last()),
                                   e.line, e.token);
        // A routine name that is not empty marks a catalogue call. The rewrites test for an empty
        // one before they treat a call as a built-in. The type is not set, so the result of such a
        // call stays unknown.
        e.routine = r.qualifiedName;
        e.routineExpression = r.serverExpression;
    }

    const TranslationCatalog& catalog;
    // Used as a stack: query() pushes and cuts back, commonTable() searches from the end.
    std::vector<std::pair<QString, Columns>> commonTables; // WITH names in scope
};

} // namespace

// Finds a built-in by its exact upper-case name, or gives null. Entries read: fewest arguments,
// most arguments, result, aggregate, window-only. The table is static and never changed, so the
// returned pointer stays good for the life of the program.
const BuiltinFunction* oracleBuiltin(const QString& name)
{
    static const QHash<QString, BuiltinFunction> map = {
        {QStringLiteral("COUNT"), {0, 1, R::Number, true}},
        {QStringLiteral("SUM"), {1, 1, R::Number, true}},
        {QStringLiteral("AVG"), {1, 1, R::Number, true}},
        {QStringLiteral("MIN"), {1, 1, R::FirstArgument, true}},
        {QStringLiteral("MAX"), {1, 1, R::FirstArgument, true}},
        {QStringLiteral("ROW_NUMBER"), {0, 0, R::Number, false, true}},
        {QStringLiteral("RANK"), {0, 0, R::Number, false, true}},
        {QStringLiteral("DENSE_RANK"), {0, 0, R::Number, false, true}},
        {QStringLiteral("LAG"), {1, 3, R::FirstArgument, false, true}},
        {QStringLiteral("LEAD"), {1, 3, R::FirstArgument, false, true}},
        {QStringLiteral("FIRST_VALUE"), {1, 1, R::FirstArgument, false, true}},
        {QStringLiteral("LAST_VALUE"), {1, 1, R::FirstArgument, false, true}},
        {QStringLiteral("NVL"), {2, 2, R::FirstArgument}},
        {QStringLiteral("COALESCE"), {2, -1, R::FirstArgument}},
        {QStringLiteral("NVL2"), {3, 3, R::Unknown}},
        {QStringLiteral("DECODE"), {3, -1, R::FirstArgument}},
        {QStringLiteral("ABS"), {1, 1, R::Number}},
        {QStringLiteral("SUBSTR"), {2, 3, R::Text}},
        {QStringLiteral("REPLACE"), {2, 3, R::Text}},
        {QStringLiteral("TRIM"), {1, 1, R::Text}},
        {QStringLiteral("LTRIM"), {1, 2, R::Text}},
        {QStringLiteral("RTRIM"), {1, 2, R::Text}},
        {QStringLiteral("UPPER"), {1, 1, R::Text}},
        {QStringLiteral("LOWER"), {1, 1, R::Text}},
        {QStringLiteral("INITCAP"), {1, 1, R::Text}},
        {QStringLiteral("LENGTH"), {1, 1, R::Number}},
        {QStringLiteral("INSTR"), {2, 4, R::Number}},
        {QStringLiteral("LPAD"), {2, 3, R::Text}},
        {QStringLiteral("RPAD"), {2, 3, R::Text}},
        {QStringLiteral("CHR"), {1, 1, R::Text}},
        {QStringLiteral("ASCII"), {1, 1, R::Number}},
        {QStringLiteral("CONCAT"), {2, 2, R::Text}},
        {QStringLiteral("TO_CHAR"), {1, 3, R::Text}},
        {QStringLiteral("TO_DATE"), {1, 3, R::Date}},
        {QStringLiteral("TO_NUMBER"), {1, 3, R::Number}},
        {QStringLiteral("TRUNC"), {1, 2, R::Number}},
        {QStringLiteral("ROUND"), {1, 2, R::Number}},
        {QStringLiteral("MOD"), {2, 2, R::Number}},
        {QStringLiteral("FLOOR"), {1, 1, R::Number}},
        {QStringLiteral("CEIL"), {1, 1, R::Number}},
        {QStringLiteral("SIGN"), {1, 1, R::Number}},
        {QStringLiteral("POWER"), {2, 2, R::Number}},
        {QStringLiteral("SQRT"), {1, 1, R::Number}},
        {QStringLiteral("LN"), {1, 1, R::Number}},
        {QStringLiteral("LOG"), {2, 2, R::Number}},
        {QStringLiteral("EXP"), {1, 1, R::Number}},
        {QStringLiteral("GREATEST"), {1, -1, R::FirstArgument}},
        {QStringLiteral("LEAST"), {1, -1, R::FirstArgument}},
        {QStringLiteral("ADD_MONTHS"), {2, 2, R::Date}},
        {QStringLiteral("LAST_DAY"), {1, 1, R::Date}},
        {QStringLiteral("MONTHS_BETWEEN"), {2, 2, R::Number}},
    };
    const auto it = map.constFind(name);
    return it == map.constEnd() ? nullptr : &*it;
}

// The list must hold at least one part, since last() is called without a test.
bool isDualTable(const QStringList& parts)
{
    return parts.last() == u"DUAL" && (parts.size() == 1 || parts.first() == u"SYS");
}

// Judges by substrings of the upper-cased declaration, and the first group that matches wins.
// TIMESTAMP(6) contains TIME and is a Date, NUMBER(10) is a Number, VARCHAR2(30) contains CHAR and
// is Text, and BLOB matches none and stays Unknown.
ValueType declaredValueType(const QString& declaredType)
{
    const QString t = declaredType.toUpper();
    if (t.contains(u"DATE") || t.contains(u"TIME"))
        return ValueType::Date;
    if (t.contains(u"NUM") || t.contains(u"INT") || t.contains(u"REAL") || t.contains(u"FLOA") ||
        t.contains(u"DOUB") || t.contains(u"DEC"))
        return ValueType::Number;
    if (t.contains(u"CHAR") || t.contains(u"TEXT") || t.contains(u"CLOB"))
        return ValueType::Text;
    return ValueType::Unknown;
}

// Each call uses a fresh Resolver, so no WITH names carry over from one statement to the next. If
// it throws, the statement may be partly filled in.
void resolveStatement(Statement& statement, const TranslationCatalog& catalog)
{
    Resolver(catalog).statement(statement);
}

} // namespace server::sql
