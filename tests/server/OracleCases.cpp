// The Oracle cases the engine is checked against (OracleCases.h).

#include "OracleCases.h"

#include <limits>

namespace oracle_cases {

// Holds expressions and statements in Oracle's dialect together with the answers they must give;
// nothing is run here. The value and date lists are built on the first call, kept for the life of
// the program and returned by reference, while the statement lists are built anew for each call. A
// statement case has a name, its text and the expected value, or an empty value and the ORA text
// of the error it must raise. The long statements are put together by two small string builders.
// AUG14 is spliced between neighbouring string literals, so it must stay a literal itself.
#define AUG14 "to_date('14/08/2024 15:40:50', 'DD/MM/YYYY HH24:MI:SS')"

// The expected variants fix the type as well as the value: 6 / 2 is the integer 3 and 7 / 2 is the
// double 3.5, so a whole result has to come back as an integer. A default QVariant stands for
// NULL.
const std::vector<ValueCase>& nullRuleCases()
{
    // Oracle treats an empty text as NULL, so whatever ends up empty, such as trim('   ') or
    // replace('abc', 'abc', ''), gives NULL, while || skips NULL operands. DECODE lets NULL match
    // NULL and stops at the first match: decode(0, 0, 0, 10 / 0) never reaches the division.
    // Number formats keep a place for the sign, so 1 in '09' is ' 01' and -5 is '-05', and 123
    // does not fit and becomes '###'. A start of 0 in SUBSTR counts as 1, and a negative start
    // counts from the end.
    static const std::vector<ValueCase> cases = {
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
        ValueCase{"to_char(to_date('05/03/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY')",
                  QVariant(QStringLiteral("05/03/2024"))},
        ValueCase{"to_char(to_date('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS'), 'DD/MM/YY HH24:MI')",
                  QVariant(QStringLiteral("05/03/24 14:07"))},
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
        ValueCase{"cast(7 as varchar2(10)) || 'x'", QVariant(QStringLiteral("7x"))}};
    return cases;
}

// These cases fail if the arithmetic is done in binary doubles. 0.29 * 100 comes out just below 29
// there and TRUNC would give 28, and 2.675 is stored slightly low, so rounding to two places would
// give 2.67 instead of 2.68. Decimal arithmetic has to be carried through to comparison,
// concatenation and TO_CHAR too.
const std::vector<ValueCase>& exactDecimalCases()
{
    // MOD takes the sign of the dividend, so mod(-7, 3) is -1 and mod(7, -3) is 1, and a zero
    // divisor returns the dividend. In mod(123456789012345, 0.7) both sides scaled by ten leave
    // remainder 1, hence 0.1. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // integers must not pass through one. Results beyond 64 bits come back as doubles, as in 3e20,
    // but TO_CHAR still writes all their digits. Rounding a half goes away from zero: round(-0.5)
    // is -1.
    static const std::vector<ValueCase> cases = {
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
        ValueCase{"log(2, 8)", QVariant(qlonglong(3))}};
    return cases;
}

// Week numbers follow two rules that must not be mixed. WW counts blocks of seven days from 1
// January, so 7 January is in week 01 and 8 January in week 02. IW is the ISO week starting on
// Monday, so Friday 1 January 2021 still belongs to week 53 of ISO year 2020.
const std::vector<ValueCase>& dateFormatCases()
{
    // 14 August 2024 is day 227, and 226 / 7 + 1 in whole numbers gives week 33. SSSSS counts
    // seconds since midnight: 15 * 3600 + 40 * 60 + 50 = 56450. MONTHS_BETWEEN gives a whole
    // number when both dates have the same day or are both the last of their month, and then
    // ignores the time. Otherwise the remaining days, time included, are divided by 31: from 1
    // January to noon on 2 January is 1.5 / 31, and from 29 February to 30 March is 1 + 1 / 31.
    static const std::vector<ValueCase> cases = {
        ValueCase{"to_char(to_date('14/08/2024 15:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'Q')",
                  QVariant(QStringLiteral("3"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'WW')", QVariant(QStringLiteral("33"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'IW')", QVariant(QStringLiteral("33"))},
        ValueCase{"to_char(to_date('01/01/2021', 'DD/MM/YYYY'), 'WW IW IYYY')",
                  QVariant(QStringLiteral("01 53 2020"))},
        ValueCase{"to_char(to_date('07/01/2021', 'DD/MM/YYYY'), 'WW IW')", QVariant(QStringLiteral("01 01"))},
        ValueCase{"to_char(to_date('08/01/2021', 'DD/MM/YYYY'), 'WW')", QVariant(QStringLiteral("02"))},
        ValueCase{"to_char(date '2000-01-01', 'J')", QVariant(QStringLiteral("2451545"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'DDD W CC D')",
                  QVariant(QStringLiteral("227 2 21 4"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'RM')", QVariant(QStringLiteral("VIII"))},
        ValueCase{"to_char(to_date('14/08/2024 15:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'SSSSS')",
                  QVariant(QStringLiteral("56450"))},
        ValueCase{"to_char(to_date('14/08/2024', 'DD/MM/YYYY'), 'YYYY\"T\"Q')",
                  QVariant(QStringLiteral("2024T3"))},
        ValueCase{"months_between(to_date('02/02/1995', 'DD/MM/YYYY'), to_date('01/01/1995', 'DD/MM/YYYY'))",
                  QVariant(32.0 / 31.0)},
        ValueCase{"months_between(to_date('29/02/2024', 'DD/MM/YYYY'), to_date('31/01/2024', 'DD/MM/YYYY'))",
                  QVariant(qlonglong(1))},
        ValueCase{"months_between(to_date('31/03/2024', 'DD/MM/YYYY'), to_date('30/04/2024', 'DD/MM/YYYY'))",
                  QVariant(qlonglong(-1))},
        ValueCase{"months_between(to_date('15/03/2024 18:00:00', 'DD/MM/YYYY HH24:MI:SS'), "
                  "to_date('15/01/2024', 'DD/MM/YYYY'))",
                  QVariant(qlonglong(2))},
        ValueCase{"months_between(to_date('30/03/2024', 'DD/MM/YYYY'), to_date('29/02/2024', 'DD/MM/YYYY'))",
                  QVariant(32.0 / 31.0)},
        ValueCase{"months_between(to_date('02/01/2024 12:00:00', 'DD/MM/YYYY HH24:MI:SS'), "
                  "to_date('01/01/2024', 'DD/MM/YYYY'))",
                  QVariant(1.5 / 31.0)}};
    return cases;
}

// Numbers added to a date are days, and their fraction is the time of day. The cases cross the
// ends of a year and of a leap February, where a slip of one day would show.
const std::vector<DateCase>& dateArithmeticCases()
{
    // 1 March 2024 minus 1 is 29 February at midnight, and minus 0.5 is the same day at noon.
    // ADD_MONTHS from 31 January lands on the last day of February, since there is no 31st.
    // TO_DATE applied to a value that is already a date keeps only what the format holds, so 10:00
    // is lost.
    static const std::vector<DateCase> cases = {
        DateCase{"to_date('31/12/2023', 'DD/MM/YYYY')", QDateTime(QDate(2023, 12, 31), QTime(0, 0))},
        DateCase{"to_date('31/12/2023', 'DD/MM/YYYY') + 1", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"to_date('01/03/2024', 'DD/MM/YYYY') - 1", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        DateCase{"to_date('01/03/2024', 'DD/MM/YYYY') - 0.5", QDateTime(QDate(2024, 2, 29), QTime(12, 0))},
        DateCase{"trunc(to_date('05/03/2024 17:45:00', 'DD/MM/YYYY HH24:MI:SS'))",
                 QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        DateCase{"trunc(to_date('05/03/2024', 'DD/MM/YYYY'), 'MM')",
                 QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        DateCase{"add_months(to_date('31/01/2024', 'DD/MM/YYYY'), 1)",
                 QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        DateCase{"to_date(to_date('05/03/2024 10:00:00', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY')",
                 QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        DateCase{"date '2024-03-05'", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}};
    return cases;
}

// Nearly all the cases start from one moment, Wednesday 14 August 2024 at 15:40:50, so that the
// results differ only by the unit. Other dates are used where that moment cannot tell two units
// apart: 1 January 2024 was a Monday, which makes WW and IW agree for the whole year, while in
// 2025 they give 13 and 11 August.
const std::vector<DateCase>& dateTruncRoundCases()
{
    // W blocks start on days 1, 8, 15 and so on of the month, WW on the weekday of 1 January, IW
    // on Monday and DAY on Sunday. Rounding goes up from the middle of the unit: 1 July for a
    // year, the 16th for a month, the 16th of the second month for a quarter, noon for a day. For
    // a week the middle is three and a half days, so the afternoon of the 14th rounds from Sunday
    // the 11th up to the 18th, while 11:59:59 goes back to the 11th. Year 2051 is the first to
    // round up to 2101.
    static const std::vector<DateCase> cases = {
        DateCase{"trunc(" AUG14 ", 'CC')", QDateTime(QDate(2001, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'scc')", QDateTime(QDate(2001, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'SYYYY')", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'YEAR')", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'YYY')", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'Y')", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"trunc(to_date('02/01/2021', 'DD/MM/YYYY'), 'IYYY')",
                 QDateTime(QDate(2019, 12, 30), QTime(0, 0))},
        DateCase{"trunc(to_date('02/01/2021', 'DD/MM/YYYY'), 'IY')",
                 QDateTime(QDate(2019, 12, 30), QTime(0, 0))},
        DateCase{"trunc(to_date('31/12/2024', 'DD/MM/YYYY'), 'I')",
                 QDateTime(QDate(2024, 12, 30), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'Q')", QDateTime(QDate(2024, 7, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'MONTH')", QDateTime(QDate(2024, 8, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'MON')", QDateTime(QDate(2024, 8, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'RM')", QDateTime(QDate(2024, 8, 1), QTime(0, 0))},
        DateCase{"trunc(" AUG14 ", 'WW')", QDateTime(QDate(2024, 8, 12), QTime(0, 0))},
        DateCase{"trunc(to_date('14/08/2025', 'DD/MM/YYYY'), 'WW')",
                 QDateTime(QDate(2025, 8, 13), QTime(0, 0))},
        DateCase{"trunc(to_date('14/08/2025', 'DD/MM/YYYY'), 'IW')",
                 QDateTime(QDate(2025, 8, 11), QTime(0, 0))},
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
        DateCase{"trunc(to_date('27/10/1992', 'DD/MM/YYYY'), 'YEAR')",
                 QDateTime(QDate(1992, 1, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'CC')", QDateTime(QDate(2001, 1, 1), QTime(0, 0))},
        DateCase{"round(to_date('01/01/2051', 'DD/MM/YYYY'), 'CC')",
                 QDateTime(QDate(2101, 1, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'YYYY')", QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
        DateCase{"round(to_date('30/06/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), 'YYYY')",
                 QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        DateCase{"round(to_date('27/10/2000', 'DD/MM/YYYY'), 'YEAR')",
                 QDateTime(QDate(2001, 1, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'IYYY')", QDateTime(QDate(2024, 12, 30), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'Q')", QDateTime(QDate(2024, 7, 1), QTime(0, 0))},
        DateCase{"round(to_date('16/08/2024', 'DD/MM/YYYY'), 'Q')",
                 QDateTime(QDate(2024, 10, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'MM')", QDateTime(QDate(2024, 8, 1), QTime(0, 0))},
        DateCase{"round(to_date('16/02/2024', 'DD/MM/YYYY'), 'MONTH')",
                 QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'WW')", QDateTime(QDate(2024, 8, 12), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'IW')", QDateTime(QDate(2024, 8, 12), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'W')", QDateTime(QDate(2024, 8, 15), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'DDD')", QDateTime(QDate(2024, 8, 15), QTime(0, 0))},
        DateCase{"round(" AUG14 ")", QDateTime(QDate(2024, 8, 15), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'DAY')", QDateTime(QDate(2024, 8, 18), QTime(0, 0))},
        DateCase{"round(to_date('14/08/2024 11:59:59', 'DD/MM/YYYY HH24:MI:SS'), 'D')",
                 QDateTime(QDate(2024, 8, 11), QTime(0, 0))},
        DateCase{"round(" AUG14 ", 'HH')", QDateTime(QDate(2024, 8, 14), QTime(16, 0))},
        DateCase{"round(" AUG14 ", 'MI')", QDateTime(QDate(2024, 8, 14), QTime(15, 41))}};
    return cases;
}

#undef AUG14

// n operands joined by the operators given, one after the other in turn.
QString chainOf(int n, const QString& operand, const QStringList& operators)
{
    QString s = operand;
    // Each step adds the operand, two spaces and an operator of at most three letters, as in AND.
    // Reserving that much up front avoids repeated copying when a chain has 100000 terms.
    s.reserve(n * (operand.size() + 5));
    // Counting starts at 1, so with two operators the second one in the list comes first: four
    // terms with {"+", "-"} give 1 - 1 + 1 - 1. The expected results below depend on this. A count
    // of 1 or less returns the operand alone.
    for (int i = 1; i < n; ++i)
        s += u' ' + operators[i % operators.size()] + u' ' + operand;
    return s;
}

// The answers rest on the rows of orvik.t, which has ids 1 to 5 and three distinct names, two of
// them among its first three rows. The cases place the row number after WHERE and before grouping,
// DISTINCT, window functions and ORDER BY, each of which would give another answer if the limit
// were applied at the end.
std::vector<StatementCase> rownumCases()
{
    // A number is used up only when the row is accepted. With rownum = 2 the first candidate is
    // numbered 1 and fails, the next one is numbered 1 again, and so no row ever passes; rownum >
    // 1 fails the same way. In NumberedAfterWhere, ids 3, 4 and 5 pass the filter and give 12. In
    // a view sorted by id descending the first row still carries the number 5 it got when it was
    // read.
    return {
        {"CountOfFirstRow", "select count(*) from orvik.t where rownum <= 1", qlonglong(1)},
        {"CountBelowThree", "select count(*) from orvik.t where rownum < 3", qlonglong(2)},
        {"RownumEqualsOne", "select count(*) from orvik.t where rownum = 1", qlonglong(1)},
        {"RownumEqualsTwoIsNoRow", "select count(*) from orvik.t where rownum = 2", qlonglong(0)},
        {"RownumAboveOneIsNoRow", "select count(*) from orvik.t where rownum > 1", qlonglong(0)},
        {"RownumFromOneIsEveryRow", "select count(*) from orvik.t where rownum >= 1", qlonglong(5)},
        {"NumberedAfterWhere", "select sum(id) from orvik.t where id > 2 and rownum <= 10", qlonglong(12)},
        {"BeforeDistinct", "select count(distinct nome) from orvik.t where rownum <= 5", qlonglong(3)},
        {"BeforeGroupBy", "select count(*) from (select nome from orvik.t where rownum <= 3 group by nome)",
         qlonglong(2)},
        {"UnionAllBranches",
         "select count(*) from (select id from orvik.t where rownum <= 2 union all select id from orvik.u "
         "where rownum <= 1)",
         qlonglong(3)},
        {"WithOrderBy", "select count(*) from (select id from orvik.t where rownum <= 3 order by id desc)",
         qlonglong(3)},
        {"TopNOfSortedView", "select id from (select id from orvik.t order by id desc) where rownum <= 1",
         qlonglong(5)},
        {"NumbersRowsBeforeAggregation", "select max(rownum) from orvik.t", qlonglong(5)},
        {"BeforeWindowFunctions",
         "select max(n) from (select count(*) over () n from orvik.t where rownum <= 2)", qlonglong(2)},
        {"NumbersRowsAfterWhere", "select rownum from orvik.t where id = 4", qlonglong(1)},
        {"NumbersRowsBeforeOrderBy",
         "select r from (select rownum r, id from orvik.t order by id desc) where rownum = 1", qlonglong(5)},
    };
}

// Oracle leaves rows that ORDER BY ties in no set order, and its sort-based
// DISTINCT and UNION gave rows sorted. Both engines settle ties by the select
// list, column after column, and sort what DISTINCT and UNION give; the rows
// are written in the order of their id, so the answers below are not the
// order the rows are read in.
std::vector<StatementCase> orderCases()
{
    // Ids 4 and 5 share the highest name, so as negated values they tie as -4 and -5. Ascending by
    // the select list puts -5 first although id 4 was written earlier; an explicit descending
    // second key turns this round and gives -4. DISTINCT and UNION must likewise begin with -5,
    // where the order of reading would begin with -1.
    return {
        {"TiesFollowTheSelectList",
         "select n from (select 0 - id n, nome from orvik.t order by nome desc) where rownum = 1",
         qlonglong(-5)},
        {"TiesAfterAPosition",
         "select n from (select nome, 0 - id n from orvik.t order by 1 desc) where rownum = 1",
         qlonglong(-5)},
        {"TiesOfADescendingKey",
         "select n from (select nome, 0 - id n from orvik.t order by nome desc, 2 desc) where rownum = 1",
         qlonglong(-4)},
        {"DistinctComesSorted", "select n from (select distinct 0 - id n from orvik.t) where rownum = 1",
         qlonglong(-5)},
        {"UnionComesSorted",
         "select n from (select 0 - id n from orvik.t union select 0 from dual) where rownum = 1",
         qlonglong(-5)},
    };
}

std::vector<StatementCase> outerJoinCases()
{
    // A plain outer join keeps the five rows of orvik.t. The (+) operator is refused wherever its
    // condition is an alternative: beside OR, inside a bracketed OR, or in an IN list of several
    // values, which amounts to an OR of equalities. Translating these without an error would
    // return rows Oracle never gives.
    return {
        {"OuterJoinKeepsRows", "select count(*) from orvik.t a, orvik.u b where a.id = b.id(+)",
         qlonglong(5)},
        {"OuterJoinUnderOr",
         "select count(*) from orvik.t a, orvik.u b where a.id = b.id(+) or b.x(+) = 1",
         {},
         "ORA-01719"},
        {"OuterJoinInsideOr",
         "select count(*) from orvik.t a, orvik.u b where a.id = b.id(+) and (b.x(+) = 1 or a.id = 2)",
         {},
         "ORA-01719"},
        {"OuterJoinUnderIn",
         "select count(*) from orvik.t a, orvik.u b where a.id = b.id(+) and b.x(+) in (1, 2)",
         {},
         "ORA-01719"},
    };
}

// Each case meets a comparison or sum whose sides have different types. SQLite would not convert
// them all as Oracle does, so the translation has to settle the type from the columns and literals
// involved, also through a view.
std::vector<StatementCase> conversionCases()
{
    // Text facing a number is read as a number, blanks around it included, so ' 9 ' equals 9 and
    // 10 > '9' holds, which would be false between texts. Unreadable text raises ORA-01722. DECODE
    // instead converts to the type of its first search value: '010' makes the comparison one of
    // texts, so 10 becomes '10' and does not match, while a search value of 7 turns '7' into a
    // number. CASE converts nothing and raises ORA-00932. Text facing a date is read as day, month
    // and year, not compared letter by letter.
    return {
        {"NumberExpressionEqualsText", "select count(*) from orvik.t where codigo_cliente * 1 = '7'",
         qlonglong(1)},
        {"NumberColumnEqualsText", "select count(*) from orvik.t where codigo_cliente = '8'", qlonglong(1)},
        {"TextEqualsNumberColumn", "select count(*) from orvik.t where ' 9 ' = codigo_cliente", qlonglong(1)},
        {"NumbersCompareAsNumbers", "select count(*) from dual where 10 > '9'", qlonglong(1)},
        {"InListOfTexts", "select count(*) from orvik.t where codigo_cliente in ('7', '8')", qlonglong(2)},
        {"InvalidNumber", "select count(*) from orvik.t where codigo_cliente * 1 = 'x7'", {}, "ORA-01722"},
        {"TextColumnAgainstNumber", "select count(*) from orvik.t where nome = 1", {}, "ORA-01722"},
        {"DateAgainstText", "select count(*) from orvik.t where data >= '15/12/2026'", qlonglong(3)},
        {"DateBetweenTexts", "select count(*) from orvik.t where data between '14/12/2026' and '15/12/2026'",
         qlonglong(2)},
        {"DecodeOfNumberAndText", "select decode(1, '1', 'sim', 'nao') from dual", QStringLiteral("sim")},
        {"DecodeConvertsToTheFirstSearchType", "select decode(10, '010', 'sim', 'nao') from dual",
         QStringLiteral("nao")},
        {"DecodeOfTextAndNumbers", "select decode('7', 7, 'sim', 'nao') from dual", QStringLiteral("sim")},
        {"CaseOfNumberAndText",
         "select case 7 when '7' then 'sim' else 'nao' end from dual",
         {},
         "ORA-00932"},
        {"TextTimesNumber", "select codigo_cliente * '2' from orvik.t where id = 1", qlonglong(14)},
        {"InvalidTextTimesNumber", "select 'x' * 2 from dual", {}, "ORA-01722"},
        {"TextPlusNumber", "select '5' + 2 from dual", qlonglong(7)},
        // The look-up dialogs' exact searches wrap the query and compare its column with a text.
        {"SearchOnNumberColumnOfView",
         "select count(*) from (select codigo_cliente, data from orvik.t) where \"CODIGO_CLIENTE\" = '10'",
         qlonglong(1)},
        {"SearchOnDateColumnOfView",
         "select count(*) from (select codigo_cliente, data from orvik.t) where \"DATA\" = '16/12/2026'",
         qlonglong(1)},
    };
}

// An operand nested n times in parentheses with another: (x op (x op ( ... x)))
QString nestedIn(int n, const QString& operand, const QString& op)
{
    QString s = operand;
    // Each turn wraps the text so far as the right operand, so n turns give n + 1 operands. Unlike
    // a chain, the nesting cannot be read from left to right: with minus, 1 - (1 - 1) is 1 and
    // every further level switches between 0 and 1.
    for (int i = 0; i < n; ++i)
        s = u'(' + operand + u' ' + op + u' ' + s + u')';
    return s;
}

// By default SQLite limits the depth of an expression tree to 1000, and a chain of n operators
// read from left to right is about n levels deep. Long runs of one kind of operator therefore need
// another form before they reach it, whereas text that is really nested too deeply must end in an
// ORA error and not in a crash.
std::vector<StatementCase> longExpressionCases()
{
    const QString one = QStringLiteral("1");
    // The results are chosen so that a lost or reordered term shows. With plus and minus in turn,
    // 50000 subtractions and 49999 additions take the first 1 to 0. Multiplying 500 times and
    // dividing 499 times leaves 2 * 2 = 4, provided the steps are taken in order. The long OR is
    // true only through its last term. Ninety nested differences give 1 because ninety is even.
    // For the refused statements only the start of the error, ORA-, is fixed.
    return {
        {"ThirtyTermsOfPlus", "select " + chainOf(30, one, {"+"}) + " from dual", qlonglong(30)},
        {"HundredThousandTermsOfPlus", "select " + chainOf(100000, one, {"+"}) + " from dual",
         qlonglong(100000)},
        {"HundredThousandTermsOfPlusAndMinus", "select " + chainOf(100000, one, {"+", "-"}) + " from dual",
         qlonglong(0)},
        {"TwentyThousandTermsOfMinus", "select 20000 - " + chainOf(19999, one, {"-"}) + " from dual",
         qlonglong(1)},
        {"HundredThousandTermsOfTimes", "select " + chainOf(100000, one, {"*"}) + " from dual", qlonglong(1)},
        {"TimesAndDivide", "select " + chainOf(1000, QStringLiteral("2"), {"/", "*"}) + " from dual",
         qlonglong(4)},
        {"HundredThousandAnds",
         "select count(*) from dual where " + chainOf(100000, QStringLiteral("1 = 1"), {"AND"}),
         qlonglong(1)},
        {"HundredThousandOrs",
         "select count(*) from dual where " + chainOf(100000, QStringLiteral("1 = 0"), {"OR"}) + " or 2 = 2",
         qlonglong(1)},
        {"FiveHundredConcatenations",
         "select length(" + chainOf(500, QStringLiteral("'a'"), {"||"}) + ") from dual", qlonglong(500)},
        {"ConcatenationsWithNulls",
         "select " + chainOf(300, QStringLiteral("null || 'b'"), {"||"}) + " from dual", QString(300, u'b')},
        {"SumsInsideConcatenations",
         "select " + chainOf(2000, QStringLiteral("(1 + 1)"), {"||"}) + " from dual", QString(2000, u'2')},
        {"PlusAndConcatenationInTurn",
         "select " + chainOf(100000, one, {"+", "||"}) + " from dual",
         {},
         "ORA-"},
        {"NinetyNestedSums", "select " + nestedIn(90, one, "+") + " from dual", qlonglong(91)},
        {"NinetyNestedDifferences", "select " + nestedIn(90, one, "-") + " from dual", qlonglong(1)},
        {"NinetyNestedAnds",
         "select count(*) from dual where " + nestedIn(90, QStringLiteral("1 = 1"), "AND"), qlonglong(1)},
        {"DeepParentheses",
         "select " + QString(5000, u'(') + "1" + QString(5000, u')') + " from dual",
         {},
         "ORA-"},
        {"DeepNot",
         "select count(*) from dual where " +
             QString(20000, u' ').replace(QStringLiteral(" "), QStringLiteral("not ")) + "1 = 1",
         {},
         "ORA-"},
    };
}

} // namespace oracle_cases
