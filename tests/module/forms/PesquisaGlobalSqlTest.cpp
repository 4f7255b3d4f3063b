// Statement texts of the look-up dialogs: predicates, marker clauses and the
// toggling order of OrdenaGridPorColuna.

#include "forms/PesquisaGlobalSql.h"

#include "db/Query.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

using namespace forms;

TEST(PesquisaGlobalSql, PredicadoByOperator)
{
    struct Case
    {
        const char* operador;
        const char* valor;
        const char* predicado;
    };
    // The value is trimmed (" carne " gives '%carne%'), its quotes are doubled so it cannot end
    // the literal, and numbers are quoted as text too. An empty value leaves '%%', which matches
    // any non-null text. Every predicate ends in a blank.
    const Case cases[] = {
        {"Contendo", " carne ", "LIKE '%carne%' "},
        {"Iniciado", "car", "LIKE 'car%' "},
        {"Finalizado", "ne", "LIKE '%ne' "},
        {"=", "10", "= '10' "},
        {"<", "10", "< '10' "},
        {"<=", "10", "<= '10' "},
        {">", "10", "> '10' "},
        {">=", "5", ">= '5' "},
        {"<>", "D'Ávila", "<> 'D''Ávila' "},
        {"Contendo", "'; DROP TABLE X; --", "LIKE '%''; DROP TABLE X; --%' "},
        {"Contendo", "", "LIKE '%%' "},
    };
    for (const Case& c : cases) {
        // The operator is printed on failure, since all cases share this one expectation.
        EXPECT_EQ(Predicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor)),
                  QString::fromUtf8(c.predicado))
            << c.operador;
    }
}

TEST(PesquisaGlobalSql, OperatorListsInTheirOrders)
{
    // Both lists hold the same nine operators; only the three LIKE forms change places, so
    // Contendo comes first here and third in the other.
    EXPECT_EQ(operadoresPesquisa2(),
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(operadoresPesquisa5(),
              (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
}

TEST(PesquisaGlobalSql, WhereLineByCaseChoice)
{
    // The case choice must act on both sides: the column is wrapped in Upper or Lower and the
    // value is converted to match, accented letters included (açou becomes AÇOU). Identico leaves
    // both as they are.
    EXPECT_EQ(linhaWhere("NOME", "Iniciado", "açou", Caixa::Maiusculas),
              QStringLiteral("WHERE Upper(\"NOME\") LIKE 'AÇOU%' "));
    EXPECT_EQ(linhaWhere("NOME", "Iniciado", "AÇou", Caixa::Minusculas),
              QStringLiteral("WHERE Lower(\"NOME\") LIKE 'açou%' "));
    EXPECT_EQ(linhaWhere("NOME", "=", "AÇou", Caixa::Identico), QStringLiteral("WHERE \"NOME\" = 'AÇou' "));
    // A quote in a name stays inside the identifier.
    EXPECT_EQ(linhaWhere("A\"B", "=", "x", Caixa::Identico), QStringLiteral("WHERE \"A\"\"B\" = 'x' "));
}

TEST(PesquisaGlobalSql, MarkerClausesReplaceTheirEarlierText)
{
    db::Query query;
    // The where marker starts with no clause after it, while the order marker already has one, so
    // both inserting and replacing are covered.
    query.SQL().setLines({"SELECT * FROM (", "SELECT 1 AS A FROM DUAL", ")", kMarcadorWhere, kMarcadorOrderBy,
                          "ORDER BY \"A\""});
    substituiClausulaWhere(query.SQL(), "WHERE \"A\" = '1' ");
    // The second call must overwrite the first condition; if it were appended, two WHERE lines
    // would follow the marker.
    substituiClausulaWhere(query.SQL(), "WHERE \"A\" = '2' ");
    EXPECT_EQ(query.SQL().lines(),
              (QStringList{"SELECT * FROM (", "SELECT 1 AS A FROM DUAL", ")", kMarcadorWhere,
                           "WHERE \"A\" = '2' ", kMarcadorOrderBy, "ORDER BY \"A\""}));
    substituiClausulaOrderBy(query.SQL(), "B");
    substituiClausulaOrderBy(query.SQL(), "C");
    EXPECT_EQ(query.SQL().lines().mid(5), (QStringList{kMarcadorOrderBy, "ORDER BY \"C\""}));

    db::Query plain;
    plain.SQL().setLines({"SELECT 1 FROM DUAL"});
    // Without a marker there is no place for the clause, so the call throws and leaves the
    // statement unchanged.
    EXPECT_THROW(substituiClausulaWhere(plain.SQL(), "WHERE 1 = 1"), rtl::Exception);
    EXPECT_EQ(plain.SQL().lines(), QStringList{"SELECT 1 FROM DUAL"});
}

TEST(PesquisaGlobalSql, OrderByColumnTogglesAndKeepsTheCondition)
{
    // Each round keeps the blank before " where": compare the words.
    const auto words = [](const QString& text) { return text.simplified().toStdString(); };
    const QString base = QStringLiteral("SELECT A, B FROM T\nWHERE B LIKE :WordSearch\n");
    // The condition survives with its parameter, the keyword comes back as lower-case where, and
    // the final line break is dropped.
    const QString once = textoOrdenadoPorColuna(base, "A");
    EXPECT_EQ(once.toStdString(),
              "SELECT A, B FROM T\n where B LIKE :WordSearch order by \"A\" ASC /* ORDER ASC */");
    // The result is fed back as the next input with its line break restored, and the same column
    // now turns to DESC.
    const QString twice = textoOrdenadoPorColuna(once + "\n", "A");
    EXPECT_EQ(words(twice),
              "SELECT A, B FROM T where B LIKE :WordSearch order by \"A\" DESC /* ORDER DESC */");
    // A third round returns to ascending, closing the cycle.
    EXPECT_EQ(words(textoOrdenadoPorColuna(twice + "\n", "A")), words(once));
    // Another column starts ascending.
    EXPECT_TRUE(textoOrdenadoPorColuna(once + "\n", "B").endsWith(" order by \"B\" ASC /* ORDER ASC */"));
    // Without a condition; with an order clause that is the column alone, the order goes.
    EXPECT_EQ(textoOrdenadoPorColuna("SELECT A FROM T\n", "A").toStdString(),
              "SELECT A FROM T\n order by \"A\" ASC /* ORDER ASC */");
    // This order clause lacks the trailing ORDER comment that the function writes, and the outcome
    // is no ordering at all rather than DESC; the blank before it stays.
    EXPECT_EQ(textoOrdenadoPorColuna("SELECT A FROM T ORDER BY \"A\"\n", "A").toStdString(),
              "SELECT A FROM T ");
}
