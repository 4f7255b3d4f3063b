// What Oracle statements return on the embedded engine: NULL rules, functions,
// formats, dates, numbers and column names.

#include "EngineFixture.h"

#include <QDateTime>

#include <limits>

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

// Oracle's NUMBER is decimal: these come out as written, where binary doubles
// give 28, false, 0.6000000000000001 and 0.09999999999999998.
INSTANTIATE_TEST_SUITE_P(
    ExactDecimals, ScalarFunctions,
    ::testing::Values(
        ValueCase{"trunc(0.29 * 100)", QVariant(qlonglong(29))},
        ValueCase{"0.29 * 100", QVariant(qlonglong(29))},
        ValueCase{"case when 0.1 + 0.2 = 0.3 then 'y' else 'n' end", QVariant(QStringLiteral("y"))},
        ValueCase{"to_char(0.1 + 0.2)", QVariant(QStringLiteral(".3"))},
        ValueCase{"'x' || (1.1 * 1.1)", QVariant(QStringLiteral("x1.21"))},
        ValueCase{"mod(0.3, 0.1)", QVariant(qlonglong(0))},
        ValueCase{"mod(-5.5, 2)", QVariant(-1.5)},
        ValueCase{"mod(-7, 3)", QVariant(qlonglong(-1))},
        ValueCase{"mod(7, -3)", QVariant(qlonglong(1))},
        ValueCase{"mod(5, 0)", QVariant(qlonglong(5))},
        ValueCase{"mod(1e40, 7)", QVariant(qlonglong(4))},
        ValueCase{"mod(123456789012345, 0.7)", QVariant(0.1)},
        ValueCase{"1 - 0.9", QVariant(0.1)},
        ValueCase{"0.3 / 0.1", QVariant(qlonglong(3))},
        ValueCase{"1 / 3", QVariant(1.0 / 3.0)},
        ValueCase{"2 * 0.5", QVariant(qlonglong(1))},
        ValueCase{"round(2.675, 2)", QVariant(2.68)},
        ValueCase{"round(1.005, 2)", QVariant(1.01)},
        ValueCase{"round(0.285, 2)", QVariant(0.29)},
        ValueCase{"round(-0.5)", QVariant(qlonglong(-1))},
        ValueCase{"round(1250, -2)", QVariant(qlonglong(1300))},
        ValueCase{"round(1234.5678, -2)", QVariant(qlonglong(1200))},
        ValueCase{"trunc(1234.5678, 2)", QVariant(1234.56)},
        ValueCase{"trunc(-2.5)", QVariant(qlonglong(-2))},
        ValueCase{"trunc(1999, -3)", QVariant(qlonglong(1000))},
        ValueCase{"round(2.5, null)", QVariant()},
        ValueCase{"floor(-2.5)", QVariant(qlonglong(-3))},
        ValueCase{"ceil(2.1)", QVariant(qlonglong(3))},
        ValueCase{"to_char(2.675, '990.00')", QVariant(QStringLiteral("   2.68"))},
        ValueCase{"to_char(1.005, '0.00')", QVariant(QStringLiteral(" 1.01"))},
        ValueCase{"to_number('0,1') + to_number('0,2')", QVariant(0.3)},
        ValueCase{"'0.1' + 0.2", QVariant(0.3)},
        ValueCase{"9223372036854775807 - 1", QVariant(qlonglong(9223372036854775806))},
        ValueCase{"-9223372036854775807 - 1", QVariant(qlonglong(std::numeric_limits<qlonglong>::min()))},
        ValueCase{"9007199254740993 * 1", QVariant(qlonglong(9007199254740993))},
        ValueCase{"1000000000000000 + 0.5", QVariant(1000000000000000.5)},
        ValueCase{"power(10, 20) * 3", QVariant(3e20)},
        ValueCase{"to_char(power(10, 20))", QVariant(QStringLiteral("100000000000000000000"))},
        ValueCase{"to_char(power(10, -20))", QVariant(QStringLiteral(".00000000000000000001"))},
        ValueCase{"power(1.1, 2)", QVariant(1.21)},
        ValueCase{"power(2, -2)", QVariant(0.25)},
        ValueCase{"power(2, 62)", QVariant(qlonglong(4611686018427387904))},
        ValueCase{"power(-2, 3)", QVariant(qlonglong(-8))},
        ValueCase{"power(4, 0.5)", QVariant(qlonglong(2))},
        ValueCase{"power(-1, 999999999)", QVariant(qlonglong(-1))},
        ValueCase{"sqrt(2.25)", QVariant(1.5)},
        ValueCase{"sqrt(16)", QVariant(qlonglong(4))},
        ValueCase{"sqrt(0)", QVariant(qlonglong(0))},
        ValueCase{"ln(1)", QVariant(qlonglong(0))},
        ValueCase{"exp(0)", QVariant(qlonglong(1))},
        ValueCase{"exp(-1000)", QVariant(qlonglong(0))},
        ValueCase{"log(10, 1000)", QVariant(qlonglong(3))},
        ValueCase{"log(2, 8)", QVariant(qlonglong(3))}));

// TO_CHAR of a date with the elements beyond the day, month, year and time.
// 14/08/2024 is a Wednesday; 01/01/2021 belongs to ISO week 53 of 2020.
INSTANTIATE_TEST_SUITE_P(
    DateFormatElements, ScalarFunctions,
    ::testing::Values(
        ValueCase{"to_char(to_date('14/08/2024 15:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'Q')", QVariant(QStringLiteral("3"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'WW')", QVariant(QStringLiteral("33"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'IW')", QVariant(QStringLiteral("33"))},
        ValueCase{"to_char(to_date('01/01/2021', 'DD/MM/YYYY'), 'WW IW IYYY')", QVariant(QStringLiteral("01 53 2020"))},
        ValueCase{"to_char(to_date('07/01/2021', 'DD/MM/YYYY'), 'WW IW')", QVariant(QStringLiteral("01 01"))},
        ValueCase{"to_char(to_date('08/01/2021', 'DD/MM/YYYY'), 'WW')", QVariant(QStringLiteral("02"))},
        ValueCase{"to_char(date '2000-01-01', 'J')", QVariant(QStringLiteral("2451545"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'DDD W CC D')", QVariant(QStringLiteral("227 2 21 4"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'RM')", QVariant(QStringLiteral("VIII"))},
        ValueCase{"to_char(to_date('14/08/2024 15:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'SSSSS')", QVariant(QStringLiteral("56450"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'YYYY\"T\"Q')", QVariant(QStringLiteral("2024T3"))},
        ValueCase{"months_between(to_date('02/02/1995', 'DD/MM/YYYY'), to_date('01/01/1995', 'DD/MM/YYYY'))", QVariant(32.0 / 31.0)},
        ValueCase{"months_between(to_date('29/02/2024', 'DD/MM/YYYY'), to_date('31/01/2024', 'DD/MM/YYYY'))", QVariant(qlonglong(1))},
        ValueCase{"months_between(to_date('31/03/2024', 'DD/MM/YYYY'), to_date('30/04/2024', 'DD/MM/YYYY'))", QVariant(qlonglong(-1))},
        ValueCase{"months_between(to_date('15/03/2024 18:00:00', 'DD/MM/YYYY HH24:MI:SS'), to_date('15/01/2024', 'DD/MM/YYYY'))", QVariant(qlonglong(2))},
        ValueCase{"months_between(to_date('30/03/2024', 'DD/MM/YYYY'), to_date('29/02/2024', 'DD/MM/YYYY'))", QVariant(32.0 / 31.0)},
        ValueCase{"months_between(to_date('02/01/2024 12:00:00', 'DD/MM/YYYY HH24:MI:SS'), to_date('01/01/2024', 'DD/MM/YYYY'))", QVariant(1.5 / 31.0)}));

struct ErrorCase
{
    const char* expression;
    const char* error; // the start of the message
};

class OracleErrors : public EngineTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(OracleErrors, AreRaisedAsOracleDoes)
{
    const ErrorCase& c = GetParam();
    try {
        const QVariant v = value(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expression)));
        FAIL() << c.expression << " gave " << v.toString().toStdString();
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(c.error))) << c.expression << " raised " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    NumbersAndDates, OracleErrors,
    ::testing::Values(
        ErrorCase{"9223372036854775807 + 1", "ORA-01426: numeric overflow"},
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
        ErrorCase{"to_date('05/03/2024', 'DD/MM/YYYY') * 2", "ORA-00932: inconsistent datatypes"},
        ErrorCase{"to_char(sysdate, 'DD/XX/YYYY')", "ORA-01821: date format not recognized"},
        ErrorCase{"trunc(sysdate, 'XX')", "ORA-01821: date format not recognized"},
        ErrorCase{"round(sysdate, 'MM-DD')", "ORA-01821: date format not recognized"},
        ErrorCase{"to_date('31/12/9999', 'DD/MM/YYYY') + 1", "ORA-01841"}));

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

// TRUNC and ROUND of a Wednesday afternoon, 14/08/2024 15:40:50, to every unit.
#define AUG14 "to_date('14/08/2024 15:40:50', 'DD/MM/YYYY HH24:MI:SS')"
INSTANTIATE_TEST_SUITE_P(
    TruncAndRound, DateFunctions,
    ::testing::Values(
        DateCase{"trunc(" AUG14 ", 'CC')", QDateTime(QDate(2001, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'scc')", QDateTime(QDate(2001, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'SYYYY')", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'YEAR')", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'YYY')", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'Y')", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"trunc(to_date('02/01/2021', 'DD/MM/YYYY'), 'IYYY')", QDateTime(QDate(2019, 12, 30), QTime(0, 0))},
        DateCase{"trunc(to_date('02/01/2021', 'DD/MM/YYYY'), 'IY')", QDateTime(QDate(2019, 12, 30), QTime(0, 0))},
        DateCase{"trunc(to_date('31/12/2024', 'DD/MM/YYYY'), 'I')", QDateTime(QDate(2024, 12, 30), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'Q')", QDateTime(QDate(2024, 7, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'MONTH')", QDateTime(QDate(2024, 8, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'MON')", QDateTime(QDate(2024, 8, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'RM')", QDateTime(QDate(2024, 8, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'WW')", QDateTime(QDate(2024, 8, 12), QTime(0, 0))},
        DateCase{"trunc(to_date('14/08/2025', 'DD/MM/YYYY'), 'WW')", QDateTime(QDate(2025, 8, 13), QTime(0, 0))},
        DateCase{"trunc(to_date('14/08/2025', 'DD/MM/YYYY'), 'IW')", QDateTime(QDate(2025, 8, 11), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'W')", QDateTime(QDate(2024, 8, 8), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'DDD')", QDateTime(QDate(2024, 8, 14), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'J')", QDateTime(QDate(2024, 8, 14), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'DAY')", QDateTime(QDate(2024, 8, 11), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'DY')", QDateTime(QDate(2024, 8, 11), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'D')", QDateTime(QDate(2024, 8, 11), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'HH')", QDateTime(QDate(2024, 8, 14), QTime(15, 0))},
        DateCase{"trunc(" AUG14 ", 'HH12')", QDateTime(QDate(2024, 8, 14), QTime(15, 0))},
        DateCase{"trunc(" AUG14 ", 'HH24')", QDateTime(QDate(2024, 8, 14), QTime(15, 0))},
        DateCase{"trunc(" AUG14 ", 'MI')", QDateTime(QDate(2024, 8, 14), QTime(15, 40))},
        DateCase{"trunc(to_date('27/10/1992', 'DD/MM/YYYY'), 'YEAR')", QDateTime(QDate(1992, 1, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'CC')", QDateTime(QDate(2001, 1, 1), QTime(0, 0))},
        DateCase{"round(to_date('01/01/2051', 'DD/MM/YYYY'), 'CC')", QDateTime(QDate(2101, 1, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'YYYY')", QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
        DateCase{"round(to_date('30/06/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), 'YYYY')", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"round(to_date('27/10/2000', 'DD/MM/YYYY'), 'YEAR')", QDateTime(QDate(2001, 1, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'IYYY')", QDateTime(QDate(2024, 12, 30), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'Q')", QDateTime(QDate(2024, 7, 1), QTime(0, 0))},
        DateCase{"round(to_date('16/08/2024', 'DD/MM/YYYY'), 'Q')", QDateTime(QDate(2024, 10, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'MM')", QDateTime(QDate(2024, 8, 1), QTime(0, 0))},
        DateCase{"round(to_date('16/02/2024', 'DD/MM/YYYY'), 'MONTH')", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'WW')", QDateTime(QDate(2024, 8, 12), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'IW')", QDateTime(QDate(2024, 8, 12), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'W')", QDateTime(QDate(2024, 8, 15), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'DDD')", QDateTime(QDate(2024, 8, 15), QTime(0, 0))},
        DateCase{"round(" AUG14 ")", QDateTime(QDate(2024, 8, 15), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'DAY')", QDateTime(QDate(2024, 8, 18), QTime(0, 0))},
        DateCase{"round(to_date('14/08/2024 11:59:59', 'DD/MM/YYYY HH24:MI:SS'), 'D')", QDateTime(QDate(2024, 8, 11), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'HH')", QDateTime(QDate(2024, 8, 14), QTime(16, 0))},
        DateCase{"round(" AUG14 ", 'MI')", QDateTime(QDate(2024, 8, 14), QTime(15, 41))}));
#undef AUG14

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

TEST_F(EngineTest, SumAndAvgAreExactDecimals)
{
    raw("CREATE TABLE \"ORVIK.M\" (ID INTEGER, G TEXT, V NUMERIC);"
        "INSERT INTO \"ORVIK.M\" VALUES (1, 'a', 0.1), (2, 'a', 0.2), (3, 'a', 0.3), (4, 'b', 7), (5, 'b', 8), (6, 'c', NULL);");
    const auto r = run("select g, sum(v), avg(v), to_char(sum(v)), count(v) from orvik.m group by g order by g");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][1], QVariant(0.6));
    EXPECT_EQ(r.rows[0][2], QVariant(0.2));
    EXPECT_EQ(r.rows[0][3], QVariant(QStringLiteral(".6")));
    EXPECT_EQ(r.rows[1][1], QVariant(qlonglong(15)));
    EXPECT_EQ(r.rows[1][2], QVariant(7.5));
    EXPECT_TRUE(r.rows[2][1].isNull()) << "the sum of no values is NULL";
    EXPECT_TRUE(r.rows[2][2].isNull());

    const auto running = run("select sum(v) over (order by id), sum(v) over (partition by g) from orvik.m where g = 'a' order by id");
    ASSERT_EQ(running.rows.size(), 3u);
    EXPECT_EQ(running.rows[1][0], QVariant(0.3));
    EXPECT_EQ(running.rows[2][0], QVariant(0.6));
    EXPECT_EQ(running.rows[0][1], QVariant(0.6));

    EXPECT_EQ(value("select sum(distinct v) from orvik.m where g = 'b'"), QVariant(qlonglong(15)));
    raw("INSERT INTO \"ORVIK.M\" VALUES (7, 'd', 9223372036854775807), (8, 'd', 1);");
    EXPECT_THROW(run("select sum(v) from orvik.m where g = 'd'"), db::EngineError) << "never a wrapped sum";
    EXPECT_EQ(value("select avg(v) from orvik.m where g = 'd'"), QVariant(qlonglong(4611686018427387904)));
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
