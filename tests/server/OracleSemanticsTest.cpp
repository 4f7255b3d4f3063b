// What Oracle statements return on the embedded engine: NULL rules, functions,
// formats, dates, numbers and column names.

#include "EngineFixture.h"
#include "OracleCases.h"

#include <QDateTime>

#include <limits>

namespace {

using oracle_cases::DateCase;
using oracle_cases::StatementCase;
using oracle_cases::ValueCase;

// Every ValueCase of a table becomes a test of its own on this fixture. The tables are
// instantiated separately below but share one test body, so a new case needs only a row in its
// table.
class ScalarFunctions : public EngineTest, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(ScalarFunctions, GiveOraclesResult)
{
    const ValueCase& c = GetParam();
    const QVariant v = value(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expression)));
    // A null QVariant in the table means SQL NULL. It is tested with isNull() because QVariant
    // equality also compares types, so a typed null from the engine would not equal an empty
    // QVariant.
    if (c.expected.isNull()) {
        EXPECT_TRUE(v.isNull()) << c.expression << " gave " << v.toString().toStdString();
    } else {
        EXPECT_EQ(v, c.expected) << c.expression << " gave " << v.toString().toStdString();
        // QVariant compares numbers across types, so a double 5.0 equals a qlonglong 5. The type
        // check is what tells a whole number returned as an integer from the same number returned
        // as a double.
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.expression;
    }
}

INSTANTIATE_TEST_SUITE_P(NullRulesTextAndNumbers, ScalarFunctions,
                         ::testing::ValuesIn(oracle_cases::nullRuleCases()));

// Oracle's NUMBER is decimal: these come out as written, where binary doubles
// give 28, false, 0.6000000000000001 and 0.09999999999999998.
INSTANTIATE_TEST_SUITE_P(ExactDecimals, ScalarFunctions,
                         ::testing::ValuesIn(oracle_cases::exactDecimalCases()));

// TO_CHAR of a date with the elements beyond the day, month, year and time.
// 14/08/2024 is a Wednesday; 01/01/2021 belongs to ISO week 53 of 2020.
INSTANTIATE_TEST_SUITE_P(DateFormatElements, ScalarFunctions,
                         ::testing::ValuesIn(oracle_cases::dateFormatCases()));

// An expression that has to fail. The message is compared only as far as this text goes, so a case
// can pin the whole wording or just the code, as "ORA-01841" does.
struct ErrorCase
{
    const char* expression;
    const char* error; // the start of the message
};
// GoogleTest finds this overload by argument lookup, so it has to stay in the namespace of
// ErrorCase; without it a failure would list the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.expression;
}

class OracleErrors : public EngineTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(OracleErrors, AreRaisedAsOracleDoes)
{
    const ErrorCase& c = GetParam();
    try {
        // An expression that gives a value reaches FAIL(), which reports that value and leaves the
        // test. Only db::EngineError is caught, so another type of exception also fails the case.
        const QVariant v = value(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expression)));
        FAIL() << c.expression << " gave " << v.toString().toStdString();
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(c.error)))
            << c.expression << " raised " << e.what();
    }
}

// The integer cases sit at the edges of 64 bits: 9223372036854775807 + 1 is one too many, and
// -9223372036854775807 - 2 is one below the lowest value. 1000000000000000 + 0.3 is small enough
// but needs 17 digits: doubles are 0.125 apart there, so the nearest one would end in .25, and an
// error is expected instead of that rounding. The ORA-01428 cases also fix how the argument is
// written, -0.5 as '-.5'.
INSTANTIATE_TEST_SUITE_P(
    NumbersAndDates, OracleErrors,
    ::testing::Values(ErrorCase{"9223372036854775807 + 1", "ORA-01426: numeric overflow"},
                      ErrorCase{"9223372036854775807 * 2", "ORA-01426: numeric overflow"},
                      ErrorCase{"-9223372036854775807 - 2", "ORA-01426: numeric overflow"},
                      ErrorCase{"9223372036854775808 + 1", "ORA-01426: numeric overflow"},
                      ErrorCase{"1000000000000000 + 0.3", "ORA-01426: numeric overflow"},
                      ErrorCase{"power(2, 64)", "ORA-01426: numeric overflow"},
                      ErrorCase{"power(10, 126)", "ORA-01426: numeric overflow"},
                      ErrorCase{"power(1.5, 1000)", "ORA-01426: numeric overflow"},
                      ErrorCase{"mod(1e120, 7)", "ORA-01426: numeric overflow"},
                      ErrorCase{"exp(1000)", "ORA-01426: numeric overflow"},
                      ErrorCase{"sqrt(-1)", "ORA-01428: argument '-1' is out of range"},
                      ErrorCase{"ln(0)", "ORA-01428: argument '0' is out of range"},
                      ErrorCase{"ln(-0.5)", "ORA-01428: argument '-.5' is out of range"},
                      ErrorCase{"power(-8, 1 / 3)", "ORA-01428: argument '-8' is out of range"},
                      ErrorCase{"power(0, -1)", "ORA-01428: argument '0' is out of range"},
                      ErrorCase{"log(1, 5)", "ORA-01428: argument '1' is out of range"},
                      ErrorCase{"1 / 0", "ORA-01476: divisor is equal to zero"},
                      ErrorCase{"0.5 / 0.0", "ORA-01476: divisor is equal to zero"},
                      ErrorCase{"'abc' * 2", "ORA-01722: invalid number"},
                      ErrorCase{"to_date('05/03/2024', 'DD/MM/YYYY') * 2",
                                "ORA-00932: inconsistent datatypes"},
                      ErrorCase{"to_char(sysdate, 'DD/XX/YYYY')", "ORA-01821: date format not recognized"},
                      ErrorCase{"trunc(sysdate, 'XX')", "ORA-01821: date format not recognized"},
                      ErrorCase{"round(sysdate, 'MM-DD')", "ORA-01821: date format not recognized"},
                      ErrorCase{"to_date('31/12/9999', 'DD/MM/YYYY') + 1", "ORA-01841"}));

// Dates have a fixture apart from ScalarFunctions because the expected value is a QDateTime and a
// NULL result is not among the cases.
class DateFunctions : public EngineTest, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(DateFunctions, ComeBackAsDateTimes)
{
    const DateCase& c = GetParam();
    const QVariant v = value(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expression)));
    // The type is asserted before the value because toDateTime() also parses ISO text: an engine
    // that returned the stored string would otherwise pass the comparison below.
    ASSERT_EQ(v.typeId(), QMetaType::QDateTime) << c.expression << " gave " << v.toString().toStdString();
    EXPECT_EQ(v.toDateTime(), c.expected) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, DateFunctions, ::testing::ValuesIn(oracle_cases::dateArithmeticCases()));

// TRUNC and ROUND of a Wednesday afternoon, 14/08/2024 15:40:50, to every unit.
INSTANTIATE_TEST_SUITE_P(TruncAndRound, DateFunctions,
                         ::testing::ValuesIn(oracle_cases::dateTruncRoundCases()));

TEST_F(EngineTest, DateMinusDateIsDays)
{
    // Both dates are at midnight, so the difference has no fraction: 10 March minus 5 March is the
    // number 5, not a date or an interval.
    EXPECT_EQ(
        value("select to_date('10/03/2024','DD/MM/YYYY') - to_date('05/03/2024','DD/MM/YYYY') from dual"),
        QVariant(qlonglong(5)));
}

TEST_F(EngineTest, BadDateTextRaisesOracleError)
{
    try {
        run("select to_date('32/13/2024', 'DD/MM/YYYY') from dual");
        FAIL() << "no error";
    } catch (const db::EngineError& e) {
        // Day 32 and month 13 are both out of range. The short prefix accepts the error for either
        // one, so the test does not depend on which part is checked first.
        EXPECT_TRUE(e.text().startsWith("ORA-018")) << e.what();
    }
}

TEST_F(EngineTest, ColumnNamesAreUpperCaseUnlessQuoted)
{
    // The dot is part of one quoted SQLite table name. Statements passed to run() write orvik.t
    // without quotes and have to reach this same table, so tables created through raw() need the
    // owner and the upper case in their names.
    raw("CREATE TABLE \"ORVIK.T\" (CODIGO INTEGER, NOME TEXT)");
    const auto r = run(QStringLiteral(
        "select codigo, nome apelido, sysdate \"Data\", count(1), t.* from orvik.t group by codigo, nome"));
    // An unquoted alias is folded to upper case and a quoted one keeps its case, hence APELIDO but
    // Data. An expression without an alias is named by its own text in upper case, and t.* adds
    // the table's columns in declared order, even when a name repeats.
    EXPECT_EQ(r.columns, QStringList({"CODIGO", "APELIDO", "Data", "COUNT(1)", "CODIGO", "NOME"}));
}

TEST_F(EngineTest, DatesAreStoredAsIsoTextAndReadBackAsDateTimes)
{
    raw("CREATE TABLE \"ORVIK.D\" (ID INTEGER, QUANDO DATE, TEXTO VARCHAR2(30))");
    const QDateTime when(QDate(2024, 3, 5), QTime(8, 30, 15));
    // The parameter names differ in case from the placeholders on purpose: "ID" has to fill :id
    // and "TEXTO" has to fill :texto. ID is bound as 1.0 to check how a whole double is stored.
    run("insert into orvik.d (id, quando, texto) values (:id, :quando, :texto)",
        {{"ID", 1.0}, {"quando", when}, {"TEXTO", QStringLiteral("2024-03-05T08:30:15")}});
    char** table = nullptr;
    int rows = 0, cols = 0;
    // SQLite is read directly here, past the engine's conversions, to see what is really in the
    // file format: a date as text and the storage class of ID.
    ASSERT_EQ(sqlite3_get_table(connection->handle(), "SELECT QUANDO, typeof(ID) FROM \"ORVIK.D\"", &table,
                                &rows, &cols, nullptr),
              SQLITE_OK);
    // sqlite3_get_table puts the column headings first. With two columns they take entries 0 and
    // 1, so the first row starts at entry 2.
    EXPECT_STREQ(table[2], "2024-03-05T08:30:15");
    EXPECT_STREQ(table[3], "integer"); // a whole number bound as floating point is stored as an integer
    sqlite3_free_table(table);

    // The bounds are bound as QDateTime and compared with stored ISO text, so both have to end up
    // in the same form. 08:30:15 on 5 March lies between the two midnights.
    const auto r = run(
        "select quando, texto, quando + 1 amanha from orvik.d where quando between :a and :b",
        {{"a", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}, {"b", QDateTime(QDate(2024, 3, 6), QTime(0, 0))}});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0], QVariant(when));
    // TEXTO holds the same characters as QUANDO, so the declared column type, not the look of the
    // value, has to decide what becomes a date.
    EXPECT_EQ(r.rows[0][1].typeId(), QMetaType::QString) << "text in a text column stays text";
    EXPECT_EQ(r.rows[0][2], QVariant(when.addDays(1)));
}

TEST_F(EngineTest, EmptyBoundTextIsNull)
{
    raw("CREATE TABLE \"ORVIK.E\" (V TEXT)");
    // QString("") is empty but not null in Qt, so binding it as it stands would store an empty
    // string, which SQLite keeps distinct from NULL.
    run("insert into orvik.e values (:v)", {{"v", QString("")}});
    EXPECT_EQ(value("select count(*) from orvik.e where v is null"), QVariant(qlonglong(1)));
    // DECODE counts NULL as equal to NULL, which = does not. The null :t therefore has to match
    // the first search value and give 'all' instead of falling through to the default.
    EXPECT_EQ(value("select decode(:t, '', 'all', :t) from dual", {{"T", QString()}}),
              QVariant(QStringLiteral("all")));
}

TEST_F(EngineTest, TextIntoNumberAndDateColumnsIsConvertedAsOracleDoes)
{
    raw("CREATE TABLE \"ORVIK.CLAUSULA_IN\" (CHAVE INTEGER NOT NULL, NUMERO NUMERIC, DATA DATE, CARACTER "
        "VARCHAR2(4000))");
    // The text has a decimal comma and goes into a NUMERIC column: "12,5" has to be stored as the
    // number 12.5.
    run("INSERT INTO ORVIK.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
        {{"CHAVE", 0}, {"DADOS", QStringLiteral("12,5")}});
    // The date text is read day first, so 05/03/2024 is 5 March at midnight, not 3 May.
    run("INSERT INTO ORVIK.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
        {{"CHAVE", 0}, {"DADOS", QStringLiteral("05/03/2024")}});
    // Each insert fills only one of the two columns. The row with the date has a NULL NUMERO and
    // sorts last, so the number is checked in row 0 and the date in row 1.
    const auto r = run("select numero, data from orvik.clausula_in order by numero");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0], QVariant(12.5));
    EXPECT_EQ(r.rows[1][1], QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
    // SQLite by itself would keep 'abc' as text in a NUMERIC column; the engine has to refuse it.
    EXPECT_THROW(run("INSERT INTO ORVIK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 'abc')"), db::EngineError);
}

TEST_F(EngineTest, OrderPutsNullsLastAscendingAndFirstDescending)
{
    // SQLite's own default is the reverse, NULLs first ascending and last descending, so the
    // engine has to change the order. With three rows the NULL belongs at index 2 ascending and at
    // index 0 descending.
    raw("CREATE TABLE \"ORVIK.N\" (V INTEGER); INSERT INTO \"ORVIK.N\" VALUES (2), (NULL), (1);");
    const auto asc = run("select v from orvik.n order by v");
    EXPECT_TRUE(asc.rows[2][0].isNull());
    const auto desc = run("select v from orvik.n order by v desc");
    EXPECT_TRUE(desc.rows[0][0].isNull());
}

TEST_F(EngineTest, LikeIsCaseSensitive)
{
    // SQLite's LIKE ignores the case of ASCII letters by default and would count 1 here. The next
    // check has a function, not a literal, as the pattern: user gives TESTER on this connection.
    EXPECT_EQ(value("select count(*) from dual where 'abc' like 'A%'"), QVariant(qlonglong(0)));
    EXPECT_EQ(value("select count(*) from dual where 'TESTER' like user"), QVariant(qlonglong(1)));
}

TEST_F(EngineTest, SumAndAvgAreExactDecimals)
{
    // Group a has fractions that binary doubles add up to 0.6000000000000001, group b has whole
    // numbers with a fractional average, and group c has nothing but a NULL.
    raw("CREATE TABLE \"ORVIK.M\" (ID INTEGER, G TEXT, V NUMERIC);"
        "INSERT INTO \"ORVIK.M\" VALUES (1, 'a', 0.1), (2, 'a', 0.2), (3, 'a', 0.3), (4, 'b', 7), (5, 'b', "
        "8), (6, 'c', NULL);");
    const auto r =
        run("select g, sum(v), avg(v), to_char(sum(v)), count(v) from orvik.m group by g order by g");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][1], QVariant(0.6));
    EXPECT_EQ(r.rows[0][2], QVariant(0.2));
    // The text shows digits that a comparison of doubles might hide, and drops the zero before the
    // point as Oracle does.
    EXPECT_EQ(r.rows[0][3], QVariant(QStringLiteral(".6")));
    EXPECT_EQ(r.rows[1][1], QVariant(qlonglong(15)));
    EXPECT_EQ(r.rows[1][2], QVariant(7.5));
    EXPECT_TRUE(r.rows[2][1].isNull()) << "the sum of no values is NULL";
    EXPECT_TRUE(r.rows[2][2].isNull());

    // As a window function SUM has to give a result after every row and not only at the end: 0.1,
    // then 0.3, then 0.6. The second column is the total of the whole partition on each row.
    const auto running = run("select sum(v) over (order by id), sum(v) over (partition by g) from orvik.m "
                             "where g = 'a' order by id");
    ASSERT_EQ(running.rows.size(), 3u);
    EXPECT_EQ(running.rows[1][0], QVariant(0.3));
    EXPECT_EQ(running.rows[2][0], QVariant(0.6));
    EXPECT_EQ(running.rows[0][1], QVariant(0.6));

    EXPECT_EQ(value("select sum(distinct v) from orvik.m where g = 'b'"), QVariant(qlonglong(15)));
    raw("INSERT INTO \"ORVIK.M\" VALUES (7, 'd', 9223372036854775807), (8, 'd', 1);");
    EXPECT_THROW(run("select sum(v) from orvik.m where g = 'd'"), db::EngineError) << "never a wrapped sum";
    // The sum, 9223372036854775808, does not fit in 64 bits and raises an error, but its half
    // does: 9223372036854775808 / 2 = 4611686018427387904. The average must therefore not fail
    // just because the sum would.
    EXPECT_EQ(value("select avg(v) from orvik.m where g = 'd'"), QVariant(qlonglong(4611686018427387904)));
}

TEST_F(EngineTest, AnalyticFunctions)
{
    raw("CREATE TABLE \"ORVIK.S\" (G TEXT, V INTEGER); INSERT INTO \"ORVIK.S\" VALUES ('a', 1), ('a', 2), "
        "('b', 10);");
    // The total is per group, 1 + 2 = 3 for a and 10 for b, while the empty over() takes the
    // maximum of the entire result, so even the rows of group a show 10.
    const auto r =
        run("select g, v, sum(v) over(partition by g) tot, max(v) over() mx from orvik.s order by g, v");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][2], QVariant(qlonglong(3)));
    EXPECT_EQ(r.rows[2][2], QVariant(qlonglong(10)));
    EXPECT_EQ(r.rows[0][3], QVariant(qlonglong(10)));
}

} // namespace

namespace {

// Runs whole statements over two small tables that are filled again for each case.
class OracleStatements : public EngineTest, public ::testing::WithParamInterface<StatementCase>
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The expected results in the case tables depend on these rows. Only IDs 1 and 2 exist in
        // both tables, so an outer join leaves 3 to 5 of T unmatched, and the repeated names b and
        // c give ties and groups.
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
    // The test is isValid(), not isNull() as for ValueCase: here an empty QVariant means that an
    // error is expected. A case that wants SQL NULL cannot be written with it.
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

// The case name becomes part of the test name, so it has to be unique within its table and use
// only characters GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Rownum, OracleStatements, ::testing::ValuesIn(oracle_cases::rownumCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Order, OracleStatements, ::testing::ValuesIn(oracle_cases::orderCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(OuterJoins, OracleStatements, ::testing::ValuesIn(oracle_cases::outerJoinCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ImplicitConversions, OracleStatements,
                         ::testing::ValuesIn(oracle_cases::conversionCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(LongExpressions, OracleStatements,
                         ::testing::ValuesIn(oracle_cases::longExpressionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
