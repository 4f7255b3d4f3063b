#pragma once
// Syntax tree of the Oracle statements the front end understands.
// Names are kept normalised: unquoted ones upper-case, quoted ones as written.
//
// The front end works in passes over this tree: the parser builds it, the
// resolver binds names against the catalogue and types expressions, the
// rewrites turn Oracle's forms into plain ones (each a function from tree to
// tree), and a printer writes one SQL dialect from the result.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace server::sql {

struct Query;
struct Expr;
struct SelectCore;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

struct OrderItem
{
    ExprPtr expr;
    bool descending = false;
    int nulls = 0; // 0 Oracle's default, 1 first, 2 last
};

struct Over
{
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
};

// What an expression's value is, as far as the front end can tell.
enum class ValueType { Unknown, Number, Text, Date };

struct Expr
{
    enum class Kind {
        String, // text
        Number, // text
        Null,
        Parameter, // text = name
        Name,      // parts: column, alias.column, or a routine without parentheses
        Call,      // parts = function name; args
        Unary,     // text = "-", "+" or "NOT"; args[0]
        Binary,    // text = comparison operator; args[0], args[1]
        Chain,     // args[0] ops[0] args[1] ops[1] ... left to right, one family of
                   // operators: "AND", "OR", "||", "+"/"-" or "*"/"/"
        Pseudo,    // text = SYSDATE, USER, ROWID or ROWNUM (set by the resolver)
        Convert,   // text = target type (NUMBER, DATE, TEXT); args[0]: Oracle's implicit conversion
        Case,      // args: [operand?] when/then pairs [else]; hasOperand/hasElse
        Subquery,  // query
        Exists,    // query
        InList,    // args[0] IN (args[1..])
        InQuery,   // args[0] IN (query)
        Between,   // args[0] BETWEEN args[1] AND args[2]
        IsNull,    // args[0] IS [NOT] NULL
        Like,      // args[0] LIKE args[1] [ESCAPE args[2]]
        Tuple,     // (a, b) on the left of IN
    };

    Kind kind = Kind::Null;
    QString text;
    QStringList parts;
    std::vector<ExprPtr> args;
    QStringList ops; // Chain
    QueryPtr query;
    std::unique_ptr<Over> over;
    bool negated = false;      // NOT IN, NOT BETWEEN, NOT LIKE, IS NOT NULL
    bool outerMark = false;    // column followed by (+)
    bool distinct = false;     // COUNT(DISTINCT x)
    bool starArgument = false; // COUNT(*)
    bool hasOperand = false;   // CASE x WHEN ...
    bool hasElse = false;
    bool nullsMatch = false; // CASE x WHEN: NULL matches NULL (DECODE)
    int line = 0;
    QString token; // the first token, for messages

    // Filled by the resolver.
    ValueType type = ValueType::Unknown;
    QString routine;                   // Call of a catalogue routine: its qualified name
    QString routineExpression;         // and RoutineInfo::serverExpression
    const SelectCore* scope = nullptr; // column: the SELECT whose FROM item holds it
    QString source;                    // column: the qualifier of that FROM item
};

// A whole number in ORDER BY names a column of the select list by its
// position ("ORDER BY 1, 2"); it is not a constant to sort by.
inline bool isSelectListPosition(const Expr& e)
{
    return e.kind == Expr::Kind::Number && !e.text.contains(u'.') &&
           !e.text.contains(u'e', Qt::CaseInsensitive);
}

struct SelectItem
{
    ExprPtr expr; // null for * and alias.*
    QString starQualifier;
    bool star = false;
    QString alias; // explicit alias, or the name Oracle would give
};

struct FromItem
{
    enum class Kind { Table, Subquery, TableFunction };
    enum class Join { List, Inner, Left, Cross };
    Kind kind = Kind::Table;
    QStringList name; // table: schema and table
    QueryPtr query;   // subquery
    ExprPtr function; // TABLE(function call)
    QString alias;    // as written; empty when none
    Join join = Join::List;
    ExprPtr on;
    int line = 0;
    QString physical; // table: the catalogue's name (resolver); routine of a table function
    std::vector<std::pair<QString, ValueType>> columns; // what it gives (resolver)
    bool columnsKnown = false;

    QString qualifier() const { return alias.isEmpty() && !name.isEmpty() ? name.last() : alias; }
};

struct SelectCore
{
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    ExprPtr limit; // at most this many rows (from ROWNUM conditions)
};

struct QueryTerm
{
    std::unique_ptr<SelectCore> core;
    QueryPtr nested; // a parenthesised query among the terms of a compound
};

struct CommonTable
{
    QString name;
    QStringList columns;
    QueryPtr query;
};

struct Query
{
    std::vector<CommonTable> with; // WITH name AS (query), ...
    std::vector<QueryTerm> terms;
    QStringList operators; // between terms: "UNION ALL", "UNION", "INTERSECT", "EXCEPT"
    std::vector<OrderItem> orderBy;
};

struct Assignment
{
    QString column;
    ExprPtr value;
};

struct Statement;
using StatementPtr = std::unique_ptr<Statement>;

struct Statement
{
    enum class Kind {
        Select,
        Insert,
        Update,
        Delete,
        Block,
        Call,
        SetRole,
        Commit,
        Rollback,
        Savepoint,
        RollbackTo,
        Null
    };
    Kind kind = Kind::Null;
    QueryPtr query;    // Select; Insert ... SELECT
    QStringList table; // Insert, Update, Delete
    QString alias;
    QStringList columns;          // Insert
    std::vector<ExprPtr> values;  // Insert VALUES
    std::vector<Assignment> sets; // Update
    ExprPtr where;                // Update, Delete
    QStringList routine;          // Call
    QString resolvedRoutine;      // Call: the catalogue's qualified name (resolver)
    QString physical;             // Insert, Update, Delete: the catalogue's table name (resolver)
    std::vector<ValueType>
        targetTypes;                // Insert: of each value's column; Update: of each set column (resolver)
    std::vector<ExprPtr> args;      // Call
    std::vector<StatementPtr> body; // Block
    QStringList roles;              // SetRole
    QString password;               // SetRole
    QString savepoint;              // Savepoint, RollbackTo
    int line = 0;
};

} // namespace server::sql
