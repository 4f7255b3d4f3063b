/*
 * Checks how numbers become text through masks and plain conversion, and how text is read back
 * into numbers. One parameterized body serves all the mask tables and formats each row twice, once
 * per separator set. It passes the settings explicitly, so the tables do not depend on the
 * process-wide settings. The single test that changes those settings restores them before it ends.
 * The parsers are checked on accepted texts, on fallback values and on the wording of the error
 * they throw.
 */
#include "rtl/NumberFormat.h"
#include "rtl/Exception.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace rtl;

namespace {

// The texts are plain pointers, so a row must be built from string literals, which live as long as
// the process does.
struct MaskCase
{
    const char* mask;
    double value;
    const char* brazilian;
    const char* english;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MaskCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << '"' << c.mask << "\" " << c.value;
}

class MaskTable : public ::testing::TestWithParam<MaskCase>
{
};

// A mask is written with '.' for decimals and ',' for grouping whatever the settings; only the
// output takes their separators. '0' forces a digit and '#' drops one that is not needed: 1234
// gives "001234" under "000000", while 0 under "#######" gives an empty text. One comma between
// the digit places is enough to group by threes, so "#,0.###" turns 1234.5 into "1.234,5". Integer
// digits beyond the mask are kept: "##0.00" prints 1234.5 as "1234,50".
TEST_P(MaskTable, FormatsWithBrazilianAndEnglishSeparators)
{
    const MaskCase& c = GetParam();
    // The double 2.675 is stored slightly below its decimal text, so rounding the binary value
    // would give 2,67. The tables expect 2,68, which requires rounding the shortest decimal form.
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value, FormatSettings::brazilian()),
              QString::fromUtf8(c.brazilian));
    // The section is chosen after rounding. Under "0.00;-0.00;\"nada\"" the value 0.001 rounds to
    // zero and takes the third section, and -0.001 under "0.00" prints "0.00" with no minus sign.
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value, FormatSettings::english()),
              QString::fromUtf8(c.english));
}

// The masks of the mirror invoices, with the printed texts they must give.
INSTANTIATE_TEST_SUITE_P(
    MirrorInvoiceMasks, MaskTable,
    ::testing::Values(
        MaskCase{"000000", 1234, "001234", "001234"}, MaskCase{"#######", 1234, "1234", "1234"},
        MaskCase{"#######", 0, "", ""}, MaskCase{"00#.###", 1234.567, "1234,567", "1234.567"},
        MaskCase{"00#.###", 12.5, "012,5", "012.5"}, MaskCase{"00#.###", 5, "005", "005"},
        MaskCase{"#####.00", 1234.567, "1234,57", "1234.57"}, MaskCase{"#####.00", 0.5, ",50", ".50"},
        MaskCase{"#####.00", 0, ",00", ".00"}, MaskCase{"###.00", 1234.567, "1234,57", "1234.57"},
        MaskCase{"###.00", 0.5, ",50", ".50"}, MaskCase{"###.00", 0, ",00", ".00"},
        MaskCase{"###,###,##0.00", 1234567.891, "1.234.567,89", "1,234,567.89"},
        MaskCase{"###,###,##0.00", 0, "0,00", "0.00"},
        MaskCase{"#,###,##0.00", 1234567.891, "1.234.567,89", "1,234,567.89"},
        MaskCase{"#,###,##0.00", 0, "0,00", "0.00"}, MaskCase{"##0.00", 18, "18,00", "18.00"},
        MaskCase{"##0.00", 1234.5, "1234,50", "1234.50"}, MaskCase{"#0.0", 7, "7,0", "7.0"},
        MaskCase{"#0.0", 12.24, "12,2", "12.2"},
        // other masks of the layouts
        MaskCase{"#####", 1234, "1234", "1234"}, MaskCase{"##,###.000", 12345.5, "12.345,500", "12,345.500"},
        MaskCase{"##,###.000", 0.25, ",250", ".250"},
        MaskCase{"#,###,###0.000", 1234567.5, "1.234.567,500", "1,234,567.500"},
        MaskCase{"###0.000", 0, "0,000", "0.000"}, MaskCase{"##,##0.00", 98765.432, "98.765,43", "98,765.43"},
        MaskCase{"##,###,##0.00", 1234.5, "1.234,50", "1,234.50"}, MaskCase{"#0", 18, "18", "18"},
        MaskCase{"00", 3, "03", "03"}, MaskCase{"###,###,##0.00", -1234.5, "-1.234,50", "-1,234.50"}));

// The formats of the page reports, the manifest printout and the error window.
INSTANTIATE_TEST_SUITE_P(
    ReportFormats, MaskTable,
    ::testing::Values(
        MaskCase{"#,0.###;-#,0.###", 1234.5, "1.234,5", "1,234.5"},
        MaskCase{"#,0.###;-#,0.###", -1234.5678, "-1.234,568", "-1,234.568"},
        MaskCase{"#,0.###;-#,0.###", 0, "0", "0"}, MaskCase{"#,0.##;-#,0.##", 1500, "1.500", "1,500"},
        MaskCase{"#,0.##;-#,0.##", -0.125, "-0,13", "-0.13"},
        MaskCase{"#,0.000;-#,0.000", 1234.5, "1.234,500", "1,234.500"},
        MaskCase{"#,0.000;-#,0.000", -2, "-2,000", "-2.000"}, MaskCase{"0000", 12, "0012", "0012"},
        MaskCase{"#####,##0.00", 1234567.5, "1.234.567,50", "1,234,567.50"},
        MaskCase{"#####,##0.00", 0.5, "0,50", "0.50"}, MaskCase{"0.000", 12.3456, "12,346", "12.346"},
        MaskCase{"0.00", 7, "7,00", "7.00"}, MaskCase{",0.000", 1234.5, "1.234,500", "1,234.500"},
        MaskCase{",0.000", 0.5, "0,500", "0.500"}, MaskCase{"Total:,0", 1234, "Total:1.234", "Total:1,234"},
        MaskCase{"Total:,0", 0, "Total:0", "Total:0"}, MaskCase{"Total:,0", 7, "Total:7", "Total:7"}));

// Rounding works on the decimal digits of the value, half away from zero.
INSTANTIATE_TEST_SUITE_P(
    Rounding, MaskTable,
    ::testing::Values(MaskCase{"0.00", 2.675, "2,68", "2.68"}, MaskCase{"0.00", 1.005, "1,01", "1.01"},
                      MaskCase{"0.00", -2.675, "-2,68", "-2.68"}, MaskCase{"0", 2.5, "3", "3"},
                      MaskCase{"0", -2.5, "-3", "-3"}, MaskCase{"0.00", 9.995, "10,00", "10.00"},
                      MaskCase{"#", 0.4, "", ""}, MaskCase{"0.00", 0.1 + 0.2, "0,30", "0.30"},
                      MaskCase{"0.00", 100 * 1.15, "115,00", "115.00"},
                      MaskCase{"#,##0", 1e20, "100.000.000.000.000.000.000", "100,000,000,000,000,000,000"},
                      MaskCase{"0.000000", 1e-7, "0,000000", "0.000000"}));

// Sections: positive;negative;zero, and what empty ones fall back to.
INSTANTIATE_TEST_SUITE_P(
    Sections, MaskTable,
    ::testing::Values(
        MaskCase{"0.00;(0.00)", -1.5, "(1,50)", "(1.50)"}, MaskCase{"0.00;(0.00)", 1.5, "1,50", "1.50"},
        MaskCase{"0.00;;'zero'", -1.5, "-1,50", "-1.50"}, MaskCase{"0.00;;'zero'", 0, "zero", "zero"},
        MaskCase{"0.00;-0.00;\"nada\"", 0.001, "nada", "nada"}, MaskCase{"0.00;-0.00", 0, "0,00", "0.00"},
        MaskCase{"0.00", -0.001, "0,00", "0.00"}, MaskCase{"#,0.##;-#,0.##", -0.001, "0", "0"},
        MaskCase{"0.00 'kg'", 3, "3,00 kg", "3.00 kg"},
        MaskCase{"R$ #,##0.00", 1234.5, "R$ 1.234,50", "R$ 1,234.50"},
        MaskCase{"000-000", 12345, "012-345", "012-345"}, MaskCase{".00", 12.5, "12,50", "12.50"},
        MaskCase{"0.00E+00", 12345, "1,23E+04", "1.23E+04"}, MaskCase{"0.0E-0", 0.00025, "2,5E-4", "2.5E-4"},
        MaskCase{"", 12.5, "12,5", "12.5"}, MaskCase{";0", 2, "2", "2"}));

TEST(FormatFloat, UsesTheProcessSettingsByDefault)
{
    // Held by value, so the setCurrent calls below cannot change what is put back.
    const FormatSettings saved = FormatSettings::current();
    // No settings are passed, so the call must look them up each time it runs: the same mask and
    // value give another text once the settings are swapped.
    EXPECT_EQ(FormatFloat("###,###,##0.00", 1234.5), "1.234,50"); // deployments' default
    FormatSettings::setCurrent(FormatSettings::english());
    EXPECT_EQ(FormatFloat("###,###,##0.00", 1234.5), "1,234.50");
    // A failed EXPECT lets the test go on to this line. An ASSERT above would return early and
    // leave the English separators to the tests that follow.
    FormatSettings::setCurrent(saved);
}

// Digits and separators of the mask play no part here; of the number only the sign survives, as in
// "-INF".
TEST(FormatFloat, NonFiniteValuesHaveWords)
{
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

// Fifteen significant digits are the limit. That hides the binary tail of 0.1 + 0.2 and gives
// "0,3". 123456789012345 has exactly fifteen digits and stays plain; one digit more switches to an
// exponent and rounds, giving "1,23456789012346E15". Small values switch between 0.0001 and 1e-5.
// The exponent carries no plus sign and no padding zeros.
TEST(FloatToStr, ShortestTextWithTheDecimalSeparator)
{
    const auto br = FormatSettings::brazilian();
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{12.5, "12,5"},
                 {0.1 + 0.2, "0,3"},
                 {-3, "-3"},
                 {0, "0"},
                 {1234567.891, "1234567,891"},
                 {0.0001, "0,0001"},
                 {1e-5, "1E-5"},
                 {1e20, "1E20"},
                 {-1.5e-7, "-1,5E-7"},
                 {123456789012345.0, "123456789012345"},
                 {1234567890123456.0, "1,23456789012346E15"},
                 {2.675, "2,675"},
                 {1.0 / 3, "0,333333333333333"}};
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value, br), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(FloatToStr(12.5, FormatSettings::english()), "12.5");
}

TEST(StrToFloat, ReadsTheSettingsNotation)
{
    const auto br = FormatSettings::brazilian();
    EXPECT_DOUBLE_EQ(StrToFloat("12,5", br), 12.5);
    // Blanks around the number, a sign and an exponent are accepted: -1,5 times 1000 is -1500.
    EXPECT_DOUBLE_EQ(StrToFloat("  -1,5e3 ", br), -1500);
    EXPECT_DOUBLE_EQ(StrToFloat("+7", br), 7);
    EXPECT_DOUBLE_EQ(StrToFloat("12.5", FormatSettings::english()), 12.5);
    // The Def form returns its second argument where StrToFloat would throw.
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", 9), 9);
    // The whole text has to be a number. Thousand separators are refused too, so "12.5" under the
    // Brazilian settings is an error and is not read as 125.
    for (const char* bad : {"", "12.5", "1.234,5", "abc", "1,2,3", "1e", "--1", "12,5x"})
        EXPECT_THROW(StrToFloat(QString::fromUtf8(bad), br), ConvertError) << bad;
    try {
        StrToFloat("abc", br);
        // Reached only if nothing was thrown; it fails the test and returns.
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), "'abc' is not a valid floating point value");
    }
}

TEST(StrToInt, DecimalAndHexWithClearErrors)
{
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-17"), -17);
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToInt("0x10"), 16);
    EXPECT_EQ(StrToIntDef("2", 1), 2);
    // None of these texts could yield -99, so getting it back proves that the fallback was taken.
    // "99999999999" is well formed but does not fit in 32 bits.
    for (const char* bad : {"", "1.5", "x", "99999999999", "12a", "-"})
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(bad), -99), -99) << bad;
    // The lowest 64-bit value has no positive counterpart, so a parser that reads the digits first
    // and negates afterwards would overflow here.
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<qint64>::min());
    try {
        StrToInt("12a");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), "'12a' is not a valid integer value");
    }
    EXPECT_EQ(IntToStr(-1234), "-1234");
}

} // namespace
