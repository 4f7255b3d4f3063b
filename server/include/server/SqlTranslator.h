#pragma once
// The Oracle-dialect front end: turns one statement text into SQLite or
// PostgreSQL steps.
// It works in passes (src/sql): parse, resolve names and types against the
// catalogue, rewrite Oracle's forms into plain ones, print the dialect.
//
// A query or DML statement becomes one SQL step; an anonymous block becomes its
// statements in order (procedure calls as Call steps); SET ROLE becomes a role
// step. Parameters (":NAME", ":1") are numbered once per text, without regard to
// case, and every step binds them as ?N with N the 1-based position in
// Translation::parameters.

#include <QString>
#include <QStringList>

#include <QHash>

#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace server {

struct RoutineInfo
{
    enum class Kind { Function, Procedure, TableFunction };
    QString qualifiedName; // "ORVIK.PKG_ORVIK.GET_EMPRESA"
    Kind kind = Kind::Function;
    // On a server, a scalar subquery a statement may hold in place of calling
    // the function, "$1" standing for its one argument, a number: a function
    // called for each row of a list starts a query of its own each time, where
    // a subquery of the statement is started once and run again for each row.
    QString serverExpression{};
};

// What the front end needs to know about the database it translates for.
class TranslationCatalog
{
  public:
    virtual ~TranslationCatalog() = default;
    // A routine named by these parts (any case already upper-cased), written with
    // or without its schema; nothing when no routine matches.
    virtual std::optional<RoutineInfo> routine(const QStringList& parts) const = 0;
    // Physical name ("ORVIK_VEN.PEDIDO") for a table or view written as parts
    // ("PEDIDO" or "ORVIK_VEN", "PEDIDO"); empty when there is none.
    virtual QString table(const QStringList& parts) const = 0;
    // Columns of a physical table with their declared types, in table order.
    virtual std::vector<std::pair<QString, QString>> columns(const QString& physicalTable) const = 0;
};

// SQLite name of the function that runs a routine inside SQL.
QString sqliteFunctionName(const QString& qualifiedRoutine);

struct TableFunctionUse
{
    QString routine;   // qualified name
    QString argsSql;   // "SELECT <arg1>, <arg2>" or empty without arguments
    QString tempTable; // temp table the rows are materialised into, e.g. "tf_1"
};

struct TranslatedStep
{
    // Commit, Rollback, Savepoint, RollbackTo: Oracle's transaction control,
    // which the session carries out (EmbeddedConnection).
    enum class Kind { Sql, Call, SetRole, Commit, Rollback, Savepoint, RollbackTo, Nothing };
    Kind kind = Kind::Sql;
    QString sql;                       // Sql: the dialect's text; Call: PostgreSQL's CALL, empty for SQLite
    std::vector<int> parameterNumbers; // Sql, Call: the parameters (?N, $N) its text uses, ascending
    bool returnsRows = false;          // Sql: a query
    std::vector<TableFunctionUse> tableFunctions; // Sql: filled before it runs
    QString routine;                              // Call: qualified procedure name
    QString argsSql;                              // Call: "SELECT <args>" or empty
    QStringList roles;                            // SetRole
    QString password;                             // SetRole: kept only in memory, never shown
    bool hasPassword = false;
    QString savepoint; // Savepoint, RollbackTo: the name, upper-case unless quoted
};

struct Translation
{
    std::vector<TranslatedStep> steps;
    QStringList parameters; // upper-case names, position = ?N - 1
    bool isBlock = false;
};

// The SQL the front end prints: the embedded file's, or a PostgreSQL server's.
enum class SqlDialect { Sqlite, Postgres };

// Throws db::EngineError (an ORA- text naming line and token) when the text
// cannot be read or names a table or routine that does not exist.
Translation translateOracle(const QString& text, const TranslationCatalog& catalog,
                            SqlDialect dialect = SqlDialect::Sqlite);

// The statements of a script: each ends at ";" (dropped), a block at its final
// "END;" (kept), or at a line holding only "/". Throws db::EngineError on an
// unterminated string or comment.
QStringList splitOracleScript(const QString& script);

// Translations by statement text, at most capacity() of them: the one used
// longest ago gives way to a new one (every distinct look-up search is a text
// of its own). Each connection keeps its own and uses it on its one thread, so
// it has no lock.
class TranslationCache
{
  public:
    static constexpr size_t kDefaultCapacity = 500;

    explicit TranslationCache(size_t capacity = kDefaultCapacity, SqlDialect dialect = SqlDialect::Sqlite);
    std::shared_ptr<const Translation> get(const QString& text, const TranslationCatalog& catalog);
    void clear();
    size_t size() const;
    size_t capacity() const { return maximum; }
    size_t hits() const;
    // Whether text's translation is held (without counting as a use).
    bool contains(const QString& text) const;

  private:
    using Entry = std::pair<QString, std::shared_ptr<const Translation>>;
    std::list<Entry> recent; // most recently used first
    QHash<QString, std::list<Entry>::iterator> entries;
    size_t maximum;
    SqlDialect dialect;
    size_t hitCount = 0;
};

} // namespace server
