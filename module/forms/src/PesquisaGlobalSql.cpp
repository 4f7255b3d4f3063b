/*
 * Builds and edits the SQL text behind the search dialogs. sqlPesquisa2 and sqlPesquisa5Report
 * wrap a query and end it with two marker lines; the substitui functions later find those markers
 * and replace the clause under each, writing the marker back so that the next search can find it
 * again. linhaWhere supplies the condition line from column, operator, value and letter case.
 * textoOrdenadoPorColuna needs no markers and looks for the clause words in the text itself.
 */
#include "forms/PesquisaGlobalSql.h"

#include "db/SqlText.h"
#include "rtl/Exception.h"

namespace forms {

QString sqlPesquisa2(const QString& sql, const QString& orderField)
{
    QStringList text{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kMarcadorWhere,
                     kMarcadorOrderBy};
    // The order line goes below its marker, where substituiClausulaOrderBy will replace it. The
    // field is trimmed, so " NOME " becomes ORDER BY "NOME".
    if (!orderField.isEmpty())
        text << QStringLiteral("ORDER BY \"") + orderField.trimmed() + QLatin1Char('"');
    return text.join(QLatin1Char('\n'));
}

QString sqlPesquisa5Report(const QString& sql)
{
    return QStringList{QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), kMarcadorWhere,
                       kMarcadorOrderBy}
        .join(QLatin1Char('\n'));
}

QStringList operadoresPesquisa2()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

QStringList operadoresPesquisa5()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

// Quotes in the value are doubled to keep it one literal: D'Avila with Iniciado gives LIKE
// 'D''Avila%'. The comparison operators are used as they come, with the value always quoted, so >=
// and 10 give >= '10'.
QString Predicado(const QString& operador, const QString& valor)
{
    QString value = valor.trimmed();
    value.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE '%") + value + QStringLiteral("%' ");
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE '") + value + QStringLiteral("%' ");
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE '%") + value + QStringLiteral("' ");
    return operador + QStringLiteral(" '") + value + QStringLiteral("' ");
}

// Doubling an inner quote keeps the name a single identifier: a"b becomes "a""b".
QString nomeEntreAspas(const QString& coluna)
{
    QString name = coluna;
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Column and value are folded the same way, so the match ignores case. Column NOME, Contendo,
// value ana and Maiusculas give WHERE Upper("NOME") LIKE '%ANA%'. Identico leaves both sides
// alone.
QString linhaWhere(const QString& coluna, const QString& operador, const QString& valor, Caixa caixa)
{
    QString value = valor;
    QString expression = nomeEntreAspas(coluna);
    switch (caixa) {
    case Caixa::Maiusculas:
        value = value.toUpper();
        expression = QStringLiteral("Upper(") + expression + QLatin1Char(')');
        break;
    case Caixa::Minusculas:
        value = value.toLower();
        expression = QStringLiteral("Lower(") + expression + QLatin1Char(')');
        break;
    case Caixa::Identico:
        break;
    }
    return QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + Predicado(operador, value);
}

namespace {

// Searches from the bottom, so that the markers added at the end win over the same text inside the
// wrapped query. A text without the marker throws.
int lastLineHolding(const db::SqlText& sql, const QString& marker)
{
    for (int i = sql.count() - 1; i >= 0; --i) {
        if (sql[i].contains(marker))
            return i;
    }
    throw rtl::Exception(QStringLiteral("O texto da pesquisa não tem a marca \"%1\".").arg(marker));
}

} // namespace

void substituiClausulaWhere(db::SqlText& sql, const QString& whereLine)
{
    const int where = lastLineHolding(sql, kMarcadorWhere);
    const int orderBy = lastLineHolding(sql, kMarcadorOrderBy);
    QStringList lines = sql.lines();
    const int end = orderBy > where ? orderBy : where + 1;
    lines.erase(lines.begin() + where, lines.begin() + end);
    // Both inserts use the same index, so the marker, inserted second, ends up above the
    // condition.
    lines.insert(where, whereLine);
    lines.insert(where, kMarcadorWhere);
    sql.setLines(lines);
}

void substituiClausulaOrderBy(db::SqlText& sql, const QString& coluna)
{
    const int orderBy = lastLineHolding(sql, kMarcadorOrderBy);
    // Everything from the marker down is dropped, so the new order line is the last one.
    QStringList lines = sql.lines().mid(0, orderBy);
    lines << kMarcadorOrderBy << QStringLiteral("ORDER BY ") + nomeEntreAspas(coluna);
    sql.setLines(lines);
}

QString textoOrdenadoPorColuna(const QString& texto, const QString& coluna)
{
    // Only the end is cut, so positions found in texto hold for body too.
    QString body = texto;
    if (body.endsWith(QLatin1String("\r\n")))
        body.chop(2);
    else if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);

    const int where = texto.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const int orderBy = texto.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    int first = -1;
    // The clause that starts first ends the part to keep. If one is absent its position is -1, and
    // the maximum picks the other.
    if (where >= 0 && orderBy >= 0)
        first = std::min(where, orderBy);
    else
        first = std::max(where, orderBy);

    QString result = first >= 0 ? texto.left(first) : texto;
    if (where >= 0) {
        // Skips the five letters of "where" and the character after it; the 9 further down does
        // the same for "order by".
        const int from = where + 6;
        const int to = orderBy > where ? orderBy : int(body.size());
        const QString condition = body.mid(from, std::max(0, to - from)).trimmed();
        if (!condition.isEmpty())
            result += QStringLiteral(" where ") + condition;
    }
    const QString oldOrder = orderBy >= 0 ? body.mid(orderBy + 9) : QString();

    const QString quoted = QLatin1Char('"') + coluna + QLatin1Char('"');
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    // A repeated click turns the order round. SELECT * FROM T sorted by NOME gains order by "NOME"
    // ASC with its comment; the next call finds exactly that text and writes DESC, and the one
    // after finds no ASC and returns to it.
    const QString direction = texto.contains(QStringLiteral(" order by ") + quoted + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    if (oldOrder != quoted)
        result += QStringLiteral(" order by ") + quoted + direction;
    return result;
}

} // namespace forms
