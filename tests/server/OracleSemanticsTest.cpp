// What Oracle statements return on the embedded engine: NULL rules, functions,
// formats, dates, numbers and column names.

#include "EngineFixture.h"

#include <QDateTime>

namespace {

struct ValueCase
{
    const char* expression;
    QVariant expected; // null QVariant: SQL NULL
};

class ScalarFunctions : public EngineTest, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(ScalarFunctions, GiveOraclesResult)
{
    const ValueCase& c = GetParam();
    const QVariant v = value(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expression)));
    if (c.expected.isNull()) {
        EXPECT_TRUE(v.isNull()) << c.expression << " gave " << v.toString().toStdString();
    } else {
        EXPECT_EQ(v, c.expected) << c.expression << " gave " << v.toString().toStdString();
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.expression;
    }
}

INSTANTIATE_TEST_SUITE_P(
    NullRulesTextAndNumbers, ScalarFunctions,
    ::testing::Values(
        ValueCase{"''", QVariant()},
        ValueCase{"'a' || null || 'b'", QVariant(QStringLiteral("ab"))},
        ValueCase{"null || null", QVariant()},
        ValueCase{"'x' || 5 || 2.5", QVariant(QStringLiteral("x52.5"))},
        ValueCase{"nvl('', 'd')", QVariant(QStringLiteral("d"))},
        ValueCase{"decode(null, null, 'match', 'other')", QVariant(QStringLiteral("match"))},
        ValueCase{"decode(2, 1, 'one', 2, 'two', 'many')", QVariant(QStringLiteral("two"))},
        ValueCase{"decode(3, 1, 'one', 2, 'two')", QVariant()},
        ValueCase{"decode(3, 1, 'one', 'many')", QVariant(QStringLiteral("many"))},
        ValueCase{"decode(0, 0, 0, 10 / 0)", QVariant(qlonglong(0))},
        ValueCase{"replace('a,b,c', ',', '')", QVariant(QStringLiteral("abc"))},
        ValueCase{"replace('a,b,c', ',', null)", QVariant(QStringLiteral("abc"))},
        ValueCase{"replace('a,b', ',', ', ')", QVariant(QStringLiteral("a, b"))},
        ValueCase{"replace('abc', 'abc', '')", QVariant()},
        ValueCase{"substr('ABCDEF', 0, 2)", QVariant(QStringLiteral("AB"))},
        ValueCase{"substr('ABCDEF', 2)", QVariant(QStringLiteral("BCDEF"))},
        ValueCase{"substr('ABCDEF', -2)", QVariant(QStringLiteral("EF"))},
        ValueCase{"substr('ABCDEF', 3, 0)", QVariant()},
        ValueCase{"substr('ABC', 7)", QVariant()},
        ValueCase{"trim('  a b  ')", QVariant(QStringLiteral("a b"))},
        ValueCase{"trim('   ')", QVariant()},
        ValueCase{"upper('ação')", QVariant(QStringLiteral("AÇÃO"))},
        ValueCase{"lower('ÁB')", QVariant(QStringLiteral("áb"))},
        ValueCase{"chr(65) || chr(13)", QVariant(QStringLiteral("A\r"))},
        ValueCase{"to_char(1, '09')", QVariant(QStringLiteral(" 01"))},
        ValueCase{"to_char(12, '09')", QVariant(QStringLiteral(" 12"))},
        ValueCase{"to_char(-5, '09')", QVariant(QStringLiteral("-05"))},
        ValueCase{"to_char(123, '09')", QVariant(QStringLiteral("###"))},
        ValueCase{"to_char(4711, '000000000000')", QVariant(QStringLiteral(" 000000004711"))},
        ValueCase{"to_char(1234.5, '9,999.99')", QVariant(QStringLiteral(" 1,234.50"))},
        ValueCase{"to_char(0.5, '990.00')", QVariant(QStringLiteral("   0.50"))},
        ValueCase{"to_char(42)", QVariant(QStringLiteral("42"))},
        ValueCase{"to_char(0.25)", QVariant(QStringLiteral(".25"))},
        ValueCase{"to_char(to_date('05/03/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY')", QVariant(QStringLiteral("05/03/2024"))},
        ValueCase{"to_char(to_date('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS'), 'DD/MM/YY HH24:MI')", QVariant(QStringLiteral("05/03/24 14:07"))},
        ValueCase{"round(2.345, 2)", QVariant(2.35)},
        ValueCase{"round(2.5)", QVariant(qlonglong(3))},
        ValueCase{"round(-2.5)", QVariant(qlonglong(-3))},
        ValueCase{"trunc(2.99)", QVariant(qlonglong(2))},
        ValueCase{"7 / 2", QVariant(3.5)},
        ValueCase{"6 / 2", QVariant(qlonglong(3))},
        ValueCase{"1 + 1.5", QVariant(2.5)},
        ValueCase{"count(*)", QVariant(qlonglong(1))},
        ValueCase{"nvl2(null, 1, 2)", QVariant(qlonglong(2))},
        ValueCase{"greatest(1, 3, 2)", QVariant(qlonglong(3))},
        ValueCase{"lpad('7', 3, '0')", QVariant(QStringLiteral("007"))},
        ValueCase{"instr('a,b,c', ',', 1, 2)", QVariant(qlonglong(4))},
        ValueCase{"to_number('12,5')", QVariant(12.5)},
        ValueCase{"case when 1 = 1 then 'y' else 'n' end", QVariant(QStringLiteral("y"))},
        ValueCase{"case 2 when 1 then 'a' when 2 then 'b' end", QVariant(QStringLiteral("b"))},
        ValueCase{"mod(7, 3)", QVariant(qlonglong(1))},
        ValueCase{"cast('12' as number(5))", QVariant(qlonglong(12))},
        ValueCase{"cast(7 as varchar2(10)) || 'x'", QVariant(QStringLiteral("7x"))}));

struct DateCase
{
    const char* expression;
    QDateTime expected;
};

class DateFunctions : public EngineTest, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(DateFunctions, ComeBackAsDateTimes)
{
    const DateCase& c = GetParam();
    const QVariant v = value(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expression)));
    ASSERT_EQ(v.typeId(), QMetaType::QDateTime) << c.expression << " gave " << v.toString().toStdString();
    EXPECT_EQ(v.toDateTime(), c.expected) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, DateFunctions,
    ::testing::Values(
        DateCase{"to_date('31/12/2023', 'DD/MM/YYYY')", QDateTime(QDate(2023, 12, 31), QTime(0, 0))},
        DateCase{"to_date('31/12/2023', 'DD/MM/YYYY') + 1", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"to_date('01/03/2024', 'DD/MM/YYYY') - 1", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        DateCase{"to_date('01/03/2024', 'DD/MM/YYYY') - 0.5", QDateTime(QDate(2024, 2, 29), QTime(12, 0))},
        DateCase{"trunc(to_date('05/03/2024 17:45:00', 'DD/MM/YYYY HH24:MI:SS'))", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        DateCase{"trunc(to_date('05/03/2024', 'DD/MM/YYYY'), 'MM')", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        DateCase{"add_months(to_date('31/01/2024', 'DD/MM/YYYY'), 1)", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        DateCase{"to_date(to_date('05/03/2024 10:00:00', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY')", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        DateCase{"date '2024-03-05'", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}));

TEST_F(EngineTest, DateMinusDateIsDays)
{
    EXPECT_EQ(value("select to_date('10/03/2024','DD/MM/YYYY') - to_date('05/03/2024','DD/MM/YYYY') from dual"), QVariant(qlonglong(5)));
}

TEST_F(EngineTest, BadDateTextRaisesOracleError)
{
    try {
        run("select to_date('32/13/2024', 'DD/MM/YYYY') from dual");
        FAIL() << "no error";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().startsWith("ORA-018")) << e.what();
    }
}

TEST_F(EngineTest, ColumnNamesAreUpperCaseUnlessQuoted)
{
    raw("CREATE TABLE \"ORVIK.T\" (CODIGO INTEGER, NOME TEXT)");
    const auto r = run(QStringLiteral("select codigo, nome apelido, sysdate \"Data\", count(1), t.* from orvik.t group by codigo, nome"));
    EXPECT_EQ(r.columns, QStringList({"CODIGO", "APELIDO", "Data", "COUNT(1)", "CODIGO", "NOME"}));
}

TEST_F(EngineTest, DatesAreStoredAsIsoTextAndReadBackAsDateTimes)
{
    raw("CREATE TABLE \"ORVIK.D\" (ID INTEGER, QUANDO DATE, TEXTO VARCHAR2(30))");
    const QDateTime when(QDate(2024, 3, 5), QTime(8, 30, 15));
    run("insert into orvik.d (id, quando, texto) values (:id, :quando, :texto)",
        {{"ID", 1.0}, {"quando", when}, {"TEXTO", QStringLiteral("2024-03-05T08:30:15")}});
    char** table = nullptr;
    int rows = 0, cols = 0;
    ASSERT_EQ(sqlite3_get_table(connection->handle(), "SELECT QUANDO, typeof(ID) FROM \"ORVIK.D\"", &table, &rows, &cols, nullptr), SQLITE_OK);
    EXPECT_STREQ(table[2], "2024-03-05T08:30:15");
    EXPECT_STREQ(table[3], "integer"); // a whole number bound as floating point is stored as an integer
    sqlite3_free_table(table);

    const auto r = run("select quando, texto, quando + 1 amanha from orvik.d where quando between :a and :b",
                       {{"a", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}, {"b", QDateTime(QDate(2024, 3, 6), QTime(0, 0))}});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0], QVariant(when));
    EXPECT_EQ(r.rows[0][1].typeId(), QMetaType::QString) << "text in a text column stays text";
    EXPECT_EQ(r.rows[0][2], QVariant(when.addDays(1)));
}

TEST_F(EngineTest, EmptyBoundTextIsNull)
{
    raw("CREATE TABLE \"ORVIK.E\" (V TEXT)");
    run("insert into orvik.e values (:v)", {{"v", QString("")}});
    EXPECT_EQ(value("select count(*) from orvik.e where v is null"), QVariant(qlonglong(1)));
    EXPECT_EQ(value("select decode(:t, '', 'all', :t) from dual", {{"T", QString()}}), QVariant(QStringLiteral("all")));
}

TEST_F(EngineTest, TextIntoNumberAndDateColumnsIsConvertedAsOracleDoes)
{
    raw("CREATE TABLE \"ORVIK.CLAUSULA_IN\" (CHAVE INTEGER NOT NULL, NUMERO NUMERIC, DATA DATE, CARACTER VARCHAR2(4000))");
    run("INSERT INTO ORVIK.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )", {{"CHAVE", 0}, {"DADOS", QStringLiteral("12,5")}});
    run("INSERT INTO ORVIK.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )", {{"CHAVE", 0}, {"DADOS", QStringLiteral("05/03/2024")}});
    const auto r = run("select numero, data from orvik.clausula_in order by numero");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0], QVariant(12.5));
    EXPECT_EQ(r.rows[1][1], QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
    EXPECT_THROW(run("INSERT INTO ORVIK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 'abc')"), db::EngineError);
}

TEST_F(EngineTest, OrderPutsNullsLastAscendingAndFirstDescending)
{
    raw("CREATE TABLE \"ORVIK.N\" (V INTEGER); INSERT INTO \"ORVIK.N\" VALUES (2), (NULL), (1);");
    const auto asc = run("select v from orvik.n order by v");
    EXPECT_TRUE(asc.rows[2][0].isNull());
    const auto desc = run("select v from orvik.n order by v desc");
    EXPECT_TRUE(desc.rows[0][0].isNull());
}

TEST_F(EngineTest, LikeIsCaseSensitive)
{
    EXPECT_EQ(value("select count(*) from dual where 'abc' like 'A%'"), QVariant(qlonglong(0)));
    EXPECT_EQ(value("select count(*) from dual where 'TESTER' like user"), QVariant(qlonglong(1)));
}

TEST_F(EngineTest, AnalyticFunctions)
{
    raw("CREATE TABLE \"ORVIK.S\" (G TEXT, V INTEGER); INSERT INTO \"ORVIK.S\" VALUES ('a', 1), ('a', 2), ('b', 10);");
    const auto r = run("select g, v, sum(v) over(partition by g) tot, max(v) over() mx from orvik.s order by g, v");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][2], QVariant(qlonglong(3)));
    EXPECT_EQ(r.rows[2][2], QVariant(qlonglong(10)));
    EXPECT_EQ(r.rows[0][3], QVariant(qlonglong(10)));
}

} // namespace

namespace {

// Whole statements over two small tables, with Oracle's result: one value, or
// the ORA- code of Oracle's error.
struct StatementCase
{
    const char* name;
    QString sql;
    QVariant expected; // null QVariant: an error
    QString error = {};
};

void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.name; }

class OracleStatements : public EngineTest, public ::testing::WithParamInterface<StatementCase>
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        raw(R"SQL(
            CREATE TABLE "ORVIK.T" (ID INTEGER, CODIGO_CLIENTE NUMBER(10), NOME VARCHAR2(30), DATA DATE);
            INSERT INTO "ORVIK.T" VALUES (1, 7, 'a', '2026-12-13T00:00:00'), (2, 8, 'b', '2026-12-14T00:00:00'),
              (3, 9, 'b', '2026-12-15T00:00:00'), (4, 10, 'c', '2026-12-16T00:00:00'), (5, 11, 'c', '2026-12-17T00:00:00');
            CREATE TABLE "ORVIK.U" (ID INTEGER, X INTEGER);
            INSERT INTO "ORVIK.U" VALUES (1, 1), (2, 2);
        )SQL");
    }
};

TEST_P(OracleStatements, GiveOraclesResult)
{
    const StatementCase& c = GetParam();
    if (c.expected.isValid()) {
        EXPECT_EQ(value(c.sql), c.expected) << c.name;
        return;
    }
    try {
        run(c.sql);
        ADD_FAILURE() << c.name << ": no error";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().startsWith(c.error)) << c.name << ": " << e.what();
    }
}

// n operands joined by the operators given, one after the other in turn.
QString chainOf(int n, const QString& operand, const QStringList& operators)
{
    QString s = operand;
    s.reserve(n * (operand.size() + 5));
    for (int i = 1; i < n; ++i)
        s += u' ' + operators[i % operators.size()] + u' ' + operand;
    return s;
}

std::vector<StatementCase> rownumCases()
{
    return {
        {"CountOfFirstRow", "select count(*) from orvik.t where rownum <= 1", qlonglong(1)},
        {"CountBelowThree", "select count(*) from orvik.t where rownum < 3", qlonglong(2)},
        {"RownumEqualsOne", "select count(*) from orvik.t where rownum = 1", qlonglong(1)},
        {"RownumEqualsTwoIsNoRow", "select count(*) from orvik.t where rownum = 2", qlonglong(0)},
        {"RownumAboveOneIsNoRow", "select count(*) from orvik.t where rownum > 1", qlonglong(0)},
        {"RownumFromOneIsEveryRow", "select count(*) from orvik.t where rownum >= 1", qlonglong(5)},
        {"NumberedAfterWhere", "select sum(id) from orvik.t where id > 2 and rownum <= 10", qlonglong(12)},
        {"BeforeDistinct", "select count(distinct nome) from orvik.t where rownum <= 5", qlonglong(3)},
        {"BeforeGroupBy", "select count(*) from (select nome from orvik.t where rownum <= 3 group by nome)", qlonglong(2)},
        {"UnionAllBranches", "select count(*) from (select id from orvik.t where rownum <= 2 union all select id from orvik.u where rownum <= 1)", qlonglong(3)},
        {"WithOrderBy", "select count(*) from (select id from orvik.t where rownum <= 3 order by id desc)", qlonglong(3)},
        {"TopNOfSortedView", "select id from (select id from orvik.t order by id desc) where rownum <= 1", qlonglong(5)},
        {"NumbersRowsBeforeAggregation", "select max(rownum) from orvik.t", qlonglong(5)},
        {"BeforeWindowFunctions", "select max(n) from (select count(*) over () n from orvik.t where rownum <= 2)", qlonglong(2)},
        {"NumbersRowsAfterWhere", "select rownum from orvik.t where id = 4", qlonglong(1)},
        {"NumbersRowsBeforeOrderBy", "select r from (select rownum r, id from orvik.t order by id desc) where rownum = 1", qlonglong(5)},
    };
}

std::vector<StatementCase> outerJoinCases()
{
    return {
        {"OuterJoinKeepsRows", "select count(*) from orvik.t a, orvik.u b where a.id = b.id(+)", qlonglong(5)},
        {"OuterJoinUnderOr", "select count(*) from orvik.t a, orvik.u b where a.id = b.id(+) or b.x(+) = 1", {}, "ORA-01719"},
        {"OuterJoinInsideOr", "select count(*) from orvik.t a, orvik.u b where a.id = b.id(+) and (b.x(+) = 1 or a.id = 2)", {}, "ORA-01719"},
        {"OuterJoinUnderIn", "select count(*) from orvik.t a, orvik.u b where a.id = b.id(+) and b.x(+) in (1, 2)", {}, "ORA-01719"},
    };
}

std::vector<StatementCase> conversionCases()
{
    return {
        {"NumberExpressionEqualsText", "select count(*) from orvik.t where codigo_cliente * 1 = '7'", qlonglong(1)},
        {"NumberColumnEqualsText", "select count(*) from orvik.t where codigo_cliente = '8'", qlonglong(1)},
        {"TextEqualsNumberColumn", "select count(*) from orvik.t where ' 9 ' = codigo_cliente", qlonglong(1)},
        {"NumbersCompareAsNumbers", "select count(*) from dual where 10 > '9'", qlonglong(1)},
        {"InListOfTexts", "select count(*) from orvik.t where codigo_cliente in ('7', '8')", qlonglong(2)},
        {"InvalidNumber", "select count(*) from orvik.t where codigo_cliente * 1 = 'x7'", {}, "ORA-01722"},
        {"TextColumnAgainstNumber", "select count(*) from orvik.t where nome = 1", {}, "ORA-01722"},
        {"DateAgainstText", "select count(*) from orvik.t where data >= '15/12/2026'", qlonglong(3)},
        {"DateBetweenTexts", "select count(*) from orvik.t where data between '14/12/2026' and '15/12/2026'", qlonglong(2)},
        {"DecodeOfNumberAndText", "select decode(1, '1', 'sim', 'nao') from dual", QStringLiteral("sim")},
        {"DecodeConvertsToTheFirstSearchType", "select decode(10, '010', 'sim', 'nao') from dual", QStringLiteral("nao")},
        {"DecodeOfTextAndNumbers", "select decode('7', 7, 'sim', 'nao') from dual", QStringLiteral("sim")},
        {"CaseOfNumberAndText", "select case 7 when '7' then 'sim' else 'nao' end from dual", {}, "ORA-00932"},
        {"TextTimesNumber", "select codigo_cliente * '2' from orvik.t where id = 1", qlonglong(14)},
        {"InvalidTextTimesNumber", "select 'x' * 2 from dual", {}, "ORA-01722"},
        {"TextPlusNumber", "select '5' + 2 from dual", qlonglong(7)},
        // The look-up dialogs' exact searches wrap the query and compare its column with a text.
        {"SearchOnNumberColumnOfView", "select count(*) from (select codigo_cliente, data from orvik.t) where \"CODIGO_CLIENTE\" = '10'", qlonglong(1)},
        {"SearchOnDateColumnOfView", "select count(*) from (select codigo_cliente, data from orvik.t) where \"DATA\" = '16/12/2026'", qlonglong(1)},
    };
}

// An operand nested n times in parentheses with another: (x op (x op ( ... x)))
QString nestedIn(int n, const QString& operand, const QString& op)
{
    QString s = operand;
    for (int i = 0; i < n; ++i)
        s = u'(' + operand + u' ' + op + u' ' + s + u')';
    return s;
}

std::vector<StatementCase> longExpressionCases()
{
    const QString one = QStringLiteral("1");
    return {
        {"ThirtyTermsOfPlus", "select " + chainOf(30, one, {"+"}) + " from dual", qlonglong(30)},
        {"HundredThousandTermsOfPlus", "select " + chainOf(100000, one, {"+"}) + " from dual", qlonglong(100000)},
        {"HundredThousandTermsOfPlusAndMinus", "select " + chainOf(100000, one, {"+", "-"}) + " from dual", qlonglong(0)},
        {"TwentyThousandTermsOfMinus", "select 20000 - " + chainOf(19999, one, {"-"}) + " from dual", qlonglong(1)},
        {"HundredThousandTermsOfTimes", "select " + chainOf(100000, one, {"*"}) + " from dual", qlonglong(1)},
        {"TimesAndDivide", "select " + chainOf(1000, QStringLiteral("2"), {"/", "*"}) + " from dual", qlonglong(4)},
        {"HundredThousandAnds", "select count(*) from dual where " + chainOf(100000, QStringLiteral("1 = 1"), {"AND"}), qlonglong(1)},
        {"HundredThousandOrs", "select count(*) from dual where " + chainOf(100000, QStringLiteral("1 = 0"), {"OR"}) + " or 2 = 2", qlonglong(1)},
        {"FiveHundredConcatenations", "select length(" + chainOf(500, QStringLiteral("'a'"), {"||"}) + ") from dual", qlonglong(500)},
        {"ConcatenationsWithNulls", "select " + chainOf(300, QStringLiteral("null || 'b'"), {"||"}) + " from dual", QString(300, u'b')},
        {"SumsInsideConcatenations", "select " + chainOf(2000, QStringLiteral("(1 + 1)"), {"||"}) + " from dual", QString(2000, u'2')},
        {"PlusAndConcatenationInTurn", "select " + chainOf(100000, one, {"+", "||"}) + " from dual", {}, "ORA-"},
        {"NinetyNestedSums", "select " + nestedIn(90, one, "+") + " from dual", qlonglong(91)},
        {"NinetyNestedDifferences", "select " + nestedIn(90, one, "-") + " from dual", qlonglong(1)},
        {"NinetyNestedAnds", "select count(*) from dual where " + nestedIn(90, QStringLiteral("1 = 1"), "AND"), qlonglong(1)},
        {"DeepParentheses", "select " + QString(5000, u'(') + "1" + QString(5000, u')') + " from dual", {}, "ORA-"},
        {"DeepNot", "select count(*) from dual where " + QString(20000, u' ').replace(QStringLiteral(" "), QStringLiteral("not ")) + "1 = 1", {}, "ORA-"},
    };
}

INSTANTIATE_TEST_SUITE_P(Rownum, OracleStatements, ::testing::ValuesIn(rownumCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(OuterJoins, OracleStatements, ::testing::ValuesIn(outerJoinCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ImplicitConversions, OracleStatements, ::testing::ValuesIn(conversionCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(LongExpressions, OracleStatements, ::testing::ValuesIn(longExpressionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
