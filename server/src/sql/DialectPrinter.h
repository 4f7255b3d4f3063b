#pragma once
// The printer both dialects share: it writes a resolved and rewritten tree as
// SQL steps. What differs between SQLite and PostgreSQL (names of functions,
// bind markers, how routines and table functions are reached, how long chains
// are kept within the engine's limits) is asked of the dialect through the
// virtual functions below; everything else is written once, here.

#include "Ast.h"

#include <server/SqlTranslator.h>

#include <QHash>

namespace server::sql {

QString quoteName(const QString& name);
QString quoteText(const QString& text);

// A dialect's table of names: its own, and the functions that both dialects
// call by Oracle's name in lower case (COUNT, MIN, MAX, the window functions,
// NVL and COALESCE as coalesce, ABS, SIGN).
QHash<QString, QString> withStandardNames(QHash<QString, QString> own);

class DialectPrinter
{
  public:
    DialectPrinter(Translation& out, const QHash<QString, QString>& names) : out(out), names(names) {}
    virtual ~DialectPrinter() = default;

    void statement(Statement& st);

  protected:
    // The dialect's name of an Oracle function, operator ("+", "||"), implicit
    // conversion ("CONVERT NUMBER") or pseudo-column; empty for none, and for an
    // operator printed infix.
    QString name(const QString& oracle) const { return names.value(oracle); }

    // The marker of the n-th (1-based) bind parameter.
    virtual QString parameterMarker(int n) const = 0;
    // A call of a catalogue routine inside SQL.
    virtual QString routineCall(const QString& routine, const QStringList& args) = 0;
    // A catalogue function called in an expression, its arguments printed.
    virtual QString functionCall(Expr& e, const QStringList& args) { return routineCall(e.routine, args); }
    // A procedure call as one statement of the dialect's; empty where the
    // session runs it (SQLite).
    virtual QString callStatement(Statement&) { return {}; }
    // FROM TABLE(f(...)) [alias].
    virtual QString tableFunctionSource(FromItem& item) = 0;
    // A run of AND or OR.
    virtual QString logical(QStringList operands, const QString& op) const = 0;
    // An operand of "||" as the dialect's concatenation takes it; by default as
    // any expression.
    virtual QString concatOperand(Expr& e) { return expr(e); }
    // "l = r" where NULL matches NULL.
    virtual QString nullSafeEquals(const QString& l, const QString& r) const = 0;
    // An operand of arithmetic; by default as any expression.
    virtual QString arithmeticOperand(Expr& e) { return expr(e); }
    // A literal text; by default quoted.
    virtual QString textLiteral(const QString& text) const { return quoteText(text); }
    // A literal number as written (".5" with its zero).
    virtual QString numberLiteral(const QString& text) const { return text; }
    // The alias of a subquery in FROM that has none; by default none.
    virtual QString subqueryAlias() { return {}; }
    // What joins the items of a FROM list ("FROM a, b"); by default the comma.
    virtual QString listJoin() const { return QStringLiteral(", "); }
    // What ends a subquery in the FROM list of outer, inside its parentheses;
    // by default nothing.
    virtual QString derivedTableEnd(FromItem&, SelectCore&) const { return {}; }

    int parameter(const QString& name);
    // Each expression printed, in order.
    QStringList exprList(std::vector<ExprPtr>& args);
    QString argumentsSelect(std::vector<ExprPtr>& args);
    QString expr(Expr& e);
    QString query(Query& q);

    Translation& out;
    TranslatedStep* current = nullptr;

  private:
    QString dml(Statement& st);
    QString orderList(std::vector<OrderItem>& list);
    QString select(SelectCore& core);
    QString fromSource(FromItem& item, SelectCore& outer);
    QString caseExpr(Expr& e);
    QString chain(Expr& e);
    QString concat(std::vector<ExprPtr>& operands);
    QString apply(const QString& op, const QString& l, const QString& r) const;
    QString arithmetic(const QStringList& operands, const QStringList& ops) const;
    QString over(Expr& e, const QString& callText);
    QString call(Expr& e);

    const QHash<QString, QString>& names;
};

} // namespace server::sql
