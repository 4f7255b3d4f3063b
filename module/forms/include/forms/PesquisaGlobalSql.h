#pragma once
// Statement texts of the look-up dialogs: the predicate a typed value becomes,
// the marker lines where a search puts its WHERE and a title click its ORDER BY,
// and the toggling order clause of OrdenaGridPorColuna. Pure text work, so the
// dialogs and their tests share one definition.

#include <QString>
#include <QStringList>

namespace db {
class SqlText;
}

namespace forms {

enum pgStyle { pgSingle, pgWordSearch };

inline const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The statement TF_PesquisaGlobal2 opens for a caller's statement: wrapped, the
// two markers after it, ordered by orderField when one is given.
QString sqlPesquisa2(const QString& sql, const QString& orderField);
// The statement TF_PesquisaGlobal5Report opens for a caller's statement.
QString sqlPesquisa5Report(const QString& sql);

// Operators of TF_PesquisaGlobal2, and of TF_PesquisaGlobal5 and
// TF_PesquisaGlobal5Report, in the order their lists show them.
QStringList operadoresPesquisa2();
QStringList operadoresPesquisa5();

// The predicate for an operator and a typed value. The value is trimmed and its
// single quotes doubled, so it stays one literal whatever it holds.
QString Predicado(const QString& operador, const QString& valor);

// The case choice of the word-search dialogs.
enum class Caixa { Maiusculas, Minusculas, Identico };

// A column name as a quoted identifier (a double quote inside is doubled).
QString nomeEntreAspas(const QString& coluna);

// "WHERE " + column expression + " " + Predicado, with the value and the
// column expression adjusted to the case choice.
QString linhaWhere(const QString& coluna, const QString& operador, const QString& valor, Caixa caixa);

// Replaces what the last WHERE marker holds (up to the last ORDER BY marker) by
// the marker and whereLine. Raises rtl::Exception when a marker is missing.
void substituiClausulaWhere(db::SqlText& sql, const QString& whereLine);

// Replaces the last ORDER BY marker and everything after it by the marker and
// "ORDER BY" + the quoted column. Raises rtl::Exception when the marker is missing.
void substituiClausulaOrderBy(db::SqlText& sql, const QString& coluna);

// The text OrdenaGridPorColuna gives a statement when the title of column is
// clicked: the condition kept, the order by that column, ascending unless the
// text is already ordered ascending by it.
QString textoOrdenadoPorColuna(const QString& texto, const QString& coluna);

} // namespace forms
