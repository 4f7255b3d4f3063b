// Each pass of the front end on its own: an Oracle text goes through the parser,
// the resolver and one rewrite, and the tree prints as the SQLite text given.

#include "sql/Rewrites.h"
#include "sql/Parser.h"
#include "sql/PostgresPrinter.h"
#include "sql/Resolver.h"
#include "sql/SqlitePrinter.h"

#include <db/Connection.h>

#include <gtest/gtest.h>

namespace {

using namespace server::sql;

// Checks translated SQL as printed text, so in the SQLite suites a changed quote, space or alias
// fails a case just as a changed meaning does. A small in-memory catalog answers the resolver's
// questions about routines, tables and columns, so no database is opened. The SQLite suites hand
// an Oracle text, its expected result and one rewrite function to a shared check, which also
// covers the cases that must end in an ORA- error. The last two groups call no rewrite, print for
// PostgreSQL and look only for a fragment of the text.
class TestCatalog : public server::TranslationCatalog
{
  public:
    // Looks at the last part of the name only, so `pkg_orvik.get_empresa` and
    // `orvik.pkg_orvik.get_empresa()` find the same routine. The comparison is case-sensitive:
    // names written in lower case in the cases must arrive here in upper case. The list must not
    // be empty.
    std::optional<server::RoutineInfo> routine(const QStringList& parts) const override
    {
        if (parts.last() == u"GET_EMPRESA")
            return server::RoutineInfo{QStringLiteral("ORVIK.PKG_ORVIK.GET_EMPRESA"),
                                       server::RoutineInfo::Kind::Function};
        // The third value is the routine's body as a subquery, with `$1` where the argument goes.
        // The PostgreSQL cases at the end expect this text with the argument filled in;
        // GET_EMPRESA has no such text and can only be called.
        if (parts.last() == u"NOME_DO_CODIGO")
            return server::RoutineInfo{
                QStringLiteral("ORVIK.PKG_T.NOME_DO_CODIGO"), server::RoutineInfo::Kind::Function,
                QStringLiteral("(SELECT max(quintara_t.\"NOME\") FROM \"ORVIK.T\" quintara_t "
                               "WHERE quintara_t.\"CODIGO\" = round($1))")};
        // An unknown routine ends as ORA-00904, which the case `pkg.nada(1)` relies on.
        return std::nullopt;
    }
    // Gives the physical name that the printed FROM clause shows, such as `ORVIK.T` for both `t`
    // and `orvik.t`. The empty string means there is no such table and leads to ORA-00942 for
    // `orvik.nada`. DUAL is not known here either, yet its cases must resolve.
    QString table(const QStringList& parts) const override
    {
        if (parts.last() == u"T" || parts.last() == u"U")
            return QStringLiteral("ORVIK.") + parts.last();
        return {};
    }
    // Takes the physical name that table() returned, not the name in the statement. The order of
    // the list matters, since `t.*` is expected to expand to ID, CODIGO, NOME, DATA. The types
    // matter too: they decide whether a text compared with the column becomes a number, a date or
    // stays as it is.
    std::vector<std::pair<QString, QString>> columns(const QString& physical) const override
    {
        if (physical == u"ORVIK.T")
            return {{"ID", "INTEGER"}, {"CODIGO", "NUMBER(10)"}, {"NOME", "VARCHAR2(30)"}, {"DATA", "DATE"}};
        if (physical == u"ORVIK.U")
            return {{"ID", "INTEGER"}, {"X", "INTEGER"}};
        return {};
    }
};

struct RewriteCase
{
    const char* oracle;
    const char* sqlite; // or the ORA- code of the error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RewriteCase. A failing case is then listed by its Oracle text instead of the bytes of two
// pointers.
void PrintTo(const RewriteCase& c, std::ostream* os)
{
    *os << c.oracle;
}

// Runs one case from text to printed SQL. An expected error may come from parsing, resolving,
// rewriting or printing, because all four happen inside the same try block.
void expectRewrite(const RewriteCase& c, void (*rewrite)(Statement&))
{
    static const TestCatalog catalog;
    try {
        auto st = parseStatement(QString::fromUtf8(c.oracle));
        resolveStatement(*st, catalog);
        rewrite(*st);
        server::Translation t;
        printSqlite(*st, t);
        // The statement must print as a single step. The fatal assertion leaves the function, so
        // steps[0] is never read from an empty list.
        ASSERT_EQ(t.steps.size(), 1u);
        // Comparing a std::string with the C string compares characters, not addresses. A case
        // that expects an error but gets none also fails here, since the printed SQL is not equal
        // to something like `ORA-00942`.
        EXPECT_EQ(t.steps[0].sql.toStdString(), c.sqlite) << c.oracle;
    } catch (const db::EngineError& e) {
        // Both halves are needed. The first fails a case that expected SQL but met an error; the
        // second demands the expected code at the start of the message, so a different ORA- error
        // does not pass.
        EXPECT_TRUE(QString::fromUtf8(c.sqlite).startsWith(u"ORA-") &&
                    e.text().startsWith(QString::fromUtf8(c.sqlite)))
            << c.oracle << " failed: " << e.what();
    }
}

// Lets the resolver suite use the same check as the others: the tree is printed just as the
// resolver left it.
void none(Statement&) {}

class Resolve : public ::testing::TestWithParam<RewriteCase>
{
};
TEST_P(Resolve, PrintsPhysicalNamesAndCalls)
{
    expectRewrite(GetParam(), none);
}
// The output names follow the source: a bare or qualified column gives its last part, a routine
// without parentheses gives GET_EMPRESA, and the same routine with parentheses gives the whole
// expression. In the nested query `t.id` must still reach the outer table. The error cases cover
// an unknown table, an unknown routine, too few arguments for SUBSTR, and LEVEL without a
// hierarchical query.
INSTANTIATE_TEST_SUITE_P(
    Names, Resolve,
    ::testing::Values(RewriteCase{"select t.id, nome, sysdate, user, pkg_orvik.get_empresa, "
                                  "orvik.pkg_orvik.get_empresa() from orvik.t",
                                  "SELECT \"T\".\"ID\" AS \"ID\", \"NOME\" AS \"NOME\", ora_sysdate() AS "
                                  "\"SYSDATE\", ora_user() AS \"USER\", rtn_ORVIK__PKG_ORVIK__GET_EMPRESA() "
                                  "AS \"GET_EMPRESA\", rtn_ORVIK__PKG_ORVIK__GET_EMPRESA() AS "
                                  "\"ORVIK.PKG_ORVIK.GET_EMPRESA()\" FROM \"ORVIK.T\" AS \"T\""},
                      RewriteCase{
                          "select id from t where codigo in (select x from u where u.id = t.id)",
                          "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE (\"CODIGO\" IN (SELECT "
                          "\"X\" AS \"X\" FROM \"ORVIK.U\" AS \"U\" WHERE (\"U\".\"ID\" = \"T\".\"ID\")))"},
                      RewriteCase{"select 1 from orvik.nada", "ORA-00942"},
                      RewriteCase{"select pkg.nada(1) from t", "ORA-00904"},
                      RewriteCase{"select substr('a') from t", "ORA-00909"},
                      RewriteCase{"select level from t", "ORA-00904"}));

class ChainRewrite : public ::testing::TestWithParam<RewriteCase>
{
};
TEST_P(ChainRewrite, JoinsParenthesisedChainsOfTheSameFamily)
{
    expectRewrite(GetParam(), rewriteChains);
}
// Opening a parenthesis after a minus or a division turns the operators inside it round. `1 - (2 -
// 3)` is 2, and so is (1 - 2) + 3; `8 / (2 * 2)` is 2, and so is (8 / 2) / 2. A concatenation
// under a minus belongs to another family and stays nested, as does an AND group inside an OR. The
// column name still shows the parentheses as they were written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainRewrite,
    ::testing::Values(
        RewriteCase{"select 1 - (2 - 3) from t",
                    "SELECT ora_add(ora_sub(1, 2), 3) AS \"1-(2-3)\" FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{"select (1 + (2 + (3 - 4))) - 5 from t",
                    "SELECT ora_sub(ora_sub(ora_add(ora_add(1, 2), 3), 4), 5) AS \"(1+(2+(3-4)))-5\" FROM "
                    "\"ORVIK.T\" AS \"T\""},
        RewriteCase{"select 8 / (2 * 2) from t",
                    "SELECT ora_div(ora_div(8, 2), 2) AS \"8/(2*2)\" FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{"select 'a' || ('b' || 'c') from t",
                    "SELECT ora_concat('a', 'b', 'c') AS \"'a'||('b'||'c')\" FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{"select 1 - (2 || 3) from t",
                    "SELECT ora_sub(1, ora_concat(2, 3)) AS \"1-(2||3)\" FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{"select id from t where (id = 1 and (id = 2 and id = 3)) or (id = 4 or id = 5)",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE (((\"ID\" = 1) AND (\"ID\" = 2) "
                    "AND (\"ID\" = 3)) OR (\"ID\" = 4) OR (\"ID\" = 5))"}));

class OuterJoinRewrite : public ::testing::TestWithParam<RewriteCase>
{
};
// Oracle's (+) marks the table that may have no matching row, which is the right side of a LEFT
// JOIN. The rewrite takes the marked conditions out of WHERE and puts them into ON.
TEST_P(OuterJoinRewrite, BecomesLeftJoinOrIsRefused)
{
    expectRewrite(GetParam(), rewriteAllOuterJoins);
}
// `b.x(+) = 1` has to move into ON along with the join condition: left in WHERE it would drop the
// rows of A without a match, whose X is null. `a.codigo > 0` has no mark and stays in WHERE. With
// `from u b, t a` the tables change places, because the row-keeping table must stand on the left.
// A mark under OR or with an IN list of several values is ORA-01719, and marks on both sides are
// ORA-01468.
INSTANTIATE_TEST_SUITE_P(
    Cases, OuterJoinRewrite,
    ::testing::Values(
        RewriteCase{"select a.nome, b.x from t a, u b where a.id = b.id(+)",
                    "SELECT \"A\".\"NOME\" AS \"NOME\", \"B\".\"X\" AS \"X\" FROM \"ORVIK.T\" AS \"A\" LEFT "
                    "JOIN \"ORVIK.U\" AS \"B\" ON (\"A\".\"ID\" = \"B\".\"ID\")"},
        RewriteCase{
            "select a.nome from t a, u b where b.id(+) = a.id and b.x(+) = 1 and a.codigo > 0",
            "SELECT \"A\".\"NOME\" AS \"NOME\" FROM \"ORVIK.T\" AS \"A\" LEFT JOIN \"ORVIK.U\" AS \"B\" ON "
            "((\"B\".\"ID\" = \"A\".\"ID\") AND (\"B\".\"X\" = 1)) WHERE (\"A\".\"CODIGO\" > 0)"},
        RewriteCase{"select a.nome from u b, t a where a.id = b.id(+) and nome = 'x'",
                    "SELECT \"A\".\"NOME\" AS \"NOME\" FROM \"ORVIK.T\" AS \"A\" LEFT JOIN \"ORVIK.U\" AS "
                    "\"B\" ON (\"A\".\"ID\" = \"B\".\"ID\") WHERE (\"NOME\" = 'x')"},
        RewriteCase{"select a.nome from t a, u b where a.id = b.id(+) or b.x(+) = 1", "ORA-01719"},
        RewriteCase{"select a.nome from t a, u b where a.id = b.id(+) and (b.x(+) = 1 or a.id = 2)",
                    "ORA-01719"},
        RewriteCase{"select a.nome from t a, u b where a.id = b.id(+) and b.x(+) in (1, 2)", "ORA-01719"},
        RewriteCase{"select a.nome from t a, u b where a.id(+) = b.id(+)", "ORA-01468"}));

class RownumRewrite : public ::testing::TestWithParam<RewriteCase>
{
};
// Oracle numbers rows before it groups, removes duplicates or sorts, while SQLite applies LIMIT
// after all three. Such a block therefore gets its limit in an inner query named `ROWNUM$`, and
// the outer one aggregates or sorts what is left. In a UNION ALL the branches need this as well,
// since a LIMIT at the end would cut the combined result.
TEST_P(RownumRewrite, LimitsOrNumbersRowsBeforeTheBlockAggregatesOrSorts)
{
    expectRewrite(GetParam(), rewriteRownum);
}
// The bound becomes a count of rows: `<= 2` and `3 > rownum` both give LIMIT 2, and `< :n`
// subtracts 1 at run time. `= 2` gives LIMIT 0, because the first candidate row is number 1 and,
// once rejected, no row ever reaches 2. `> 0` holds for every row and disappears. MAX(ROWNUM)
// needs the inner query even without a limit, as a window function cannot stand inside an
// aggregate. A bound under OR, or one compared with a column, is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RownumRewrite,
    ::testing::Values(
        RewriteCase{"select id from t where rownum <= 2",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" LIMIT 2"},
        RewriteCase{"select id from t where 3 > rownum and id > 1",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE (\"ID\" > 1) LIMIT 2"},
        RewriteCase{"select id from t where rownum < :n",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" LIMIT ora_sub(?1, 1)"},
        RewriteCase{"select id from t where rownum = 2",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" LIMIT 0"},
        RewriteCase{"select id from t where rownum > 0", "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{"select count(*) from t where rownum <= 1",
                    "SELECT count(*) AS \"COUNT(*)\" FROM (SELECT 1 AS \"ONE$\" FROM \"ORVIK.T\" AS \"T\" "
                    "LIMIT 1) AS \"ROWNUM$\""},
        RewriteCase{
            "select distinct nome from t where rownum <= 5 order by nome",
            "SELECT DISTINCT \"ROWNUM$\".\"T.NOME\" AS \"NOME\" FROM (SELECT \"T\".\"NOME\" AS \"T.NOME\" "
            "FROM \"ORVIK.T\" AS \"T\" LIMIT 5) AS \"ROWNUM$\" ORDER BY \"NOME\" ASC NULLS LAST"},
        RewriteCase{
            "select t.*, rownum from t where rownum <= 5 order by id",
            "SELECT \"ROWNUM$\".\"T.ID\" AS \"ID\", \"ROWNUM$\".\"T.CODIGO\" AS \"CODIGO\", "
            "\"ROWNUM$\".\"T.NOME\" AS \"NOME\", \"ROWNUM$\".\"T.DATA\" AS \"DATA\", \"ROWNUM$\".\"ROWNUM\" "
            "AS \"ROWNUM\" FROM (SELECT \"T\".\"ID\" AS \"T.ID\", \"T\".\"CODIGO\" AS \"T.CODIGO\", "
            "\"T\".\"NOME\" AS \"T.NOME\", \"T\".\"DATA\" AS \"T.DATA\", row_number() OVER () AS \"ROWNUM\" "
            "FROM \"ORVIK.T\" AS \"T\" LIMIT 5) AS \"ROWNUM$\" ORDER BY \"ID\" ASC NULLS LAST"},
        RewriteCase{
            "select id from t where rownum <= 1 union all select id from u where rownum <= 1",
            "SELECT \"ROWNUM$\".\"T.ID\" AS \"ID\" FROM (SELECT \"T\".\"ID\" AS \"T.ID\" FROM \"ORVIK.T\" AS "
            "\"T\" LIMIT 1) AS \"ROWNUM$\" UNION ALL SELECT \"ROWNUM$\".\"U.ID\" AS \"ID\" FROM (SELECT "
            "\"U\".\"ID\" AS \"U.ID\" FROM \"ORVIK.U\" AS \"U\" LIMIT 1) AS \"ROWNUM$\""},
        RewriteCase{"select rownum, id from t order by id desc",
                    "SELECT row_number() OVER () AS \"ROWNUM\", \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" "
                    "ORDER BY \"ID\" DESC NULLS FIRST"},
        RewriteCase{"select max(rownum) from t",
                    "SELECT max(\"ROWNUM$\".\"ROWNUM\") AS \"MAX(ROWNUM)\" FROM (SELECT row_number() OVER () "
                    "AS \"ROWNUM\" FROM \"ORVIK.T\" AS \"T\") AS \"ROWNUM$\""},
        RewriteCase{"select id from (select id from t order by id desc) where rownum <= 1",
                    "SELECT \"ID\" AS \"ID\" FROM (SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" ORDER "
                    "BY \"ID\" DESC NULLS FIRST) LIMIT 1"},
        RewriteCase{"select id from t where rownum <= 2 or id = 1", "ORA-00904"},
        RewriteCase{"select id from t where rownum > id", "ORA-00904"}));

class DualRewrite : public ::testing::TestWithParam<RewriteCase>
{
};
TEST_P(DualRewrite, BecomesOneRow)
{
    expectRewrite(GetParam(), rewriteDual);
}
// The subquery gives one row with DUMMY = 'X'. It takes the alias of the statement, or DUAL where
// there is none, so that a reference such as `d.dummy` still finds its column.
INSTANTIATE_TEST_SUITE_P(
    Cases, DualRewrite,
    ::testing::Values(
        RewriteCase{"select 1 from dual", "SELECT 1 AS \"1\" FROM (SELECT 'X' AS \"DUMMY\") AS \"DUAL\""},
        RewriteCase{"select d.dummy from sys.dual d",
                    "SELECT \"D\".\"DUMMY\" AS \"DUMMY\" FROM (SELECT 'X' AS \"DUMMY\") AS \"D\""}));

class DecodeRewrite : public ::testing::TestWithParam<RewriteCase>
{
};
TEST_P(DecodeRewrite, BecomesCase)
{
    expectRewrite(GetParam(), rewriteDecode);
}
// DECODE treats two nulls as equal, so the tests print with SQLite's IS; with = a null ID would
// never match. Without a default there is no ELSE and the result is null. The first column name is
// cut after 30 characters, in the middle of the argument list. NVL2 goes through the same rewrite
// and needs only a null test.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeRewrite,
    ::testing::Values(
        RewriteCase{"select decode(id, 1, 'um', null, 'nulo', 'outro') from t",
                    "SELECT CASE WHEN \"ID\" IS 1 THEN 'um' WHEN \"ID\" IS NULL THEN 'nulo' ELSE 'outro' END "
                    "AS \"DECODE(ID,1,'um',NULL,'nulo','\" FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{
            "select decode(id, 1, 'um') from t",
            "SELECT CASE WHEN \"ID\" IS 1 THEN 'um' END AS \"DECODE(ID,1,'um')\" FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{"select nvl2(nome, 1, 0) from t",
                    "SELECT CASE WHEN (\"NOME\" IS NOT NULL) THEN 1 ELSE 0 END AS \"NVL2(NOME,1,0)\" FROM "
                    "\"ORVIK.T\" AS \"T\""}));

class ConversionRewrite : public ::testing::TestWithParam<RewriteCase>
{
};
// After DECODE has become a CASE, whose operands the conversions then see.
void decodeAndConversions(Statement& st)
{
    // This order gives the conversions a CASE to work on. They must still tell it from a CASE in
    // the source: `decode(codigo, '7', 1)` converts, while `case codigo when '7'` is ORA-00932.
    rewriteDecode(st);
    rewriteImplicitConversions(st);
}
TEST_P(ConversionRewrite, ConvertsWhereOracleDoes)
{
    expectRewrite(GetParam(), decodeAndConversions);
}
// In a comparison the text side gives way to a number or a date. '7' can be turned into 7 at once,
// but 'x7' goes to ora_implicit_number and is dealt with when the statement runs. In DECODE the
// first search value decides: '7' makes CODIGO text, whereas 7 makes NOME and the later '8'
// numbers. Bind variables stay bare in comparisons, but in INSERT they are converted to the type
// of a number or date column; the one for the text column is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionRewrite,
    ::testing::Values(
        RewriteCase{"select id from t where codigo = '7'",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE (\"CODIGO\" = 7)"},
        RewriteCase{"select id from t where codigo * 1 = 'x7'",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE (ora_mul(\"CODIGO\", 1) = "
                    "ora_implicit_number('x7'))"},
        RewriteCase{
            "select id from t where nome = 1",
            "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE (ora_implicit_number(\"NOME\") = 1)"},
        RewriteCase{"select id from t where data >= '15/12/2026'",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE (\"DATA\" >= "
                    "ora_implicit_date('15/12/2026'))"},
        RewriteCase{"select id from t where data between '14/12/2026' and sysdate",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE (\"DATA\" BETWEEN "
                    "ora_implicit_date('14/12/2026') AND ora_sysdate())"},
        RewriteCase{"select id from t where codigo in ('7', :p, 8)",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE (\"CODIGO\" IN (7, ?1, 8))"},
        RewriteCase{"select id from t where nome = :p and codigo = :q and nome = 'x'",
                    "SELECT \"ID\" AS \"ID\" FROM \"ORVIK.T\" AS \"T\" WHERE ((\"NOME\" = ?1) AND "
                    "(\"CODIGO\" = ?2) AND (\"NOME\" = 'x'))"},
        RewriteCase{"select case codigo when '7' then 1 end from t", "ORA-00932"},
        RewriteCase{"select decode(codigo, '7', 1) from t",
                    "SELECT CASE WHEN ora_to_char(\"CODIGO\") IS '7' THEN 1 END AS \"DECODE(CODIGO,'7',1)\" "
                    "FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{
            "select decode(nome, 7, 1, '8', 2) from t",
            "SELECT CASE WHEN ora_implicit_number(\"NOME\") IS 7 THEN 1 WHEN ora_implicit_number(\"NOME\") "
            "IS 8 THEN 2 END AS \"DECODE(NOME,7,1,'8',2)\" FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{"select codigo * '2', nome / 2 from t",
                    "SELECT ora_mul(\"CODIGO\", 2) AS \"CODIGO*'2'\", ora_div(ora_implicit_number(\"NOME\"), "
                    "2) AS \"NOME/2\" FROM \"ORVIK.T\" AS \"T\""},
        RewriteCase{"insert into t (codigo, data, nome) values (:a, :b, :c)",
                    "INSERT INTO \"ORVIK.T\" (\"CODIGO\", \"DATA\", \"NOME\") VALUES "
                    "(ora_implicit_number(?1), ora_implicit_date(?2), ?3)"},
        RewriteCase{"update t set data = '01/01/2027', codigo = 5 where id = 1",
                    "UPDATE \"ORVIK.T\" AS \"T\" SET \"DATA\" = ora_implicit_date('01/01/2027'), \"CODIGO\" "
                    "= 5 WHERE (\"ID\" = 1)"}));

// For the server, a subquery in FROM that a condition around it filters only
// by columns it computes with subqueries of its own is kept whole (OFFSET 0),
// so that PostgreSQL computes them once instead of once more in the filter; a
// condition on any other column still narrows the subquery's rows.
struct DerivedTableCase
{
    const char* oracle;
    // True when the printed statement must contain the OFFSET 0 that closes a subquery.
    bool keptWhole;
};

void PrintTo(const DerivedTableCase& c, std::ostream* os)
{
    *os << c.oracle;
}

class PostgresDerivedTables : public ::testing::TestWithParam<DerivedTableCase>
{
};
// No exception is caught here, so a parse or resolve error fails the case. The search looks at the
// whole statement and includes the closing parenthesis, which ties OFFSET 0 to the end of a
// subquery.
TEST_P(PostgresDerivedTables, KeepWholeOnlyThoseFilteredByTheirComputedColumns)
{
    static const TestCatalog catalog;
    auto st = parseStatement(QString::fromUtf8(GetParam().oracle));
    resolveStatement(*st, catalog);
    server::Translation t;
    printPostgres(*st, t);
    ASSERT_EQ(t.steps.size(), 1u);
    EXPECT_EQ(t.steps[0].sql.contains(QStringLiteral(" OFFSET 0)")), GetParam().keptWhole)
        << t.steps[0].sql.toStdString();
}
// The second case shows that OR and a comparison between two computed columns still count, as long
// as no other column is involved. Adding `v.id = 1` to `v.n > 0` is enough to lose the OFFSET, for
// ID is a plain column. `t.codigo * 2` is computed but holds no subquery, and without a filter
// nothing would be computed twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostgresDerivedTables,
    ::testing::Values(
        DerivedTableCase{
            "select v.* from (select t.id, (select count(1) from u where u.x = t.id) n from t) v "
            "where v.n > 0",
            true},
        DerivedTableCase{"select v.* from (select t.id, (select count(1) from u where u.x = t.id) n, "
                         "(select max(u.x) from u) m from t order by t.id) v where v.n = v.m or v.n = 0",
                         true},
        DerivedTableCase{
            "select v.* from (select t.id, (select count(1) from u where u.x = t.id) n from t) v "
            "where v.id = 1",
            false},
        DerivedTableCase{
            "select v.* from (select t.id, (select count(1) from u where u.x = t.id) n from t) v "
            "where v.n > 0 and v.id = 1",
            false},
        DerivedTableCase{"select v.* from (select t.id, t.codigo * 2 n from t) v where v.n > 0", false},
        DerivedTableCase{
            "select v.* from (select t.id, (select count(1) from u where u.x = t.id) n from t) v", false}));

// A function the server knows as a subquery is written into the statement
// where its argument is a number read from a column named with its table;
// anywhere else it is called.
TEST(PostgresRoutineExpressions, AreWrittenInOnlyForANumberColumnNamedWithItsTable)
{
    static const TestCatalog catalog;
    // The same text as in the catalog, with %1 in the place of $1, so that the argument can be
    // filled in for comparison.
    const QString inlined = QStringLiteral("(SELECT max(quintara_t.\"NOME\") FROM \"ORVIK.T\" quintara_t "
                                           "WHERE quintara_t.\"CODIGO\" = round(%1))");
    // In a call the argument is turned into text first, even where it is a number.
    const QString called = QStringLiteral("\"ORVIK.PKG_T.NOME_DO_CODIGO\"(ora.to_char(%1))");
    // Only the first argument meets all the conditions. A bare X is refused because, inside the
    // subquery, an unqualified name is looked up in quintara_t first; T.NOME is text; `u.x + 1` is
    // an expression and not a column.
    const std::pair<const char*, QString> cases[] = {
        {"select pkg_t.nome_do_codigo(u.x) from u", inlined.arg(QStringLiteral("\"U\".\"X\""))},
        {"select pkg_t.nome_do_codigo(x) from u", called.arg(QStringLiteral("\"X\""))},
        {"select pkg_t.nome_do_codigo(t.nome) from t", called.arg(QStringLiteral("\"T\".\"NOME\""))},
        {"select pkg_t.nome_do_codigo(u.x + 1) from u",
         called.arg(QStringLiteral("ora.add(\"U\".\"X\", 1::numeric)"))},
    };
    for (const auto& [oracle, expected] : cases) {
        auto st = parseStatement(QString::fromUtf8(oracle));
        resolveStatement(*st, catalog);
        server::Translation t;
        printPostgres(*st, t);
        ASSERT_EQ(t.steps.size(), 1u);
        // Only the expression under test is compared, so the rest of the SELECT may change. The
        // message prints the Oracle text and the whole result, since the missing fragment alone
        // would not show which form was chosen.
        EXPECT_TRUE(t.steps[0].sql.contains(expected)) << oracle << "\n" << t.steps[0].sql.toStdString();
    }
}

} // namespace
