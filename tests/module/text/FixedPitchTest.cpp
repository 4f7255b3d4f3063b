/*
 * Runs tables of inputs through the trimming, aligning and repeating functions of modtext and
 * compares the results character by character. A table row carries the function to call, so one
 * test body serves several functions. To cover a new case, add a row; its name becomes part of the
 * test name, so it has to be unique in its table and made of letters and digits.
 */
#include "text/FixedPitch.h"

#include <gtest/gtest.h>

#include <functional>

using namespace modtext;

namespace {

struct TrimCase
{
    const char* name;
    std::function<QString(const QString&)> routine;
    QString input;
    QString expected;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of TrimCase. A
// failure then shows the case name instead of raw bytes.
void PrintTo(const TrimCase& c, std::ostream* os)
{
    *os << c.name;
}

class TrimTest : public ::testing::TestWithParam<TrimCase>
{
};

// Only the ordinary blank counts. Trimming " \t a" on the left stops at the tab and gives "\t a",
// and a no-break space is kept too.
TEST_P(TrimTest, RemovesOnlyBlanksAtTheChosenEnds)
{
    const TrimCase& c = GetParam();
    EXPECT_EQ(c.routine(c.input), c.expected);
}

const TrimCase kTrimCases[] = {
    {"LeftLeadingBlanks", AparaEsquerda, "   ab", "ab"},
    {"LeftOnlyBlanks", AparaEsquerda, "    ", ""},
    {"LeftKeepsTrailing", AparaEsquerda, " a b ", "a b "},
    {"LeftEmpty", AparaEsquerda, "", ""},
    {"LeftStopsAtTab", AparaEsquerda, " \t a", "\t a"},
    {"RightTrailingBlanks", AparaDireita, "ab   ", "ab"},
    {"RightOnlyBlanks", AparaDireita, "   ", ""},
    {"RightKeepsLeading", AparaDireita, " a b ", " a b"},
    {"RightStopsAtTab", AparaDireita, "a \t ", "a \t"},
    {"BothEnds", Apara, "  a b  ", "a b"},
    {"BothOnlyBlanks", Apara, "     ", ""},
    {"BothKeepsTabs", Apara, "\tab\t", "\tab\t"},
    {"BothKeepsTabsInsideBlanks", Apara, " \tab\t ", "\tab\t"},
    {"BothKeepsNoBreakSpace", Apara, QString(QChar(0x00A0)) + "a", QString(QChar(0x00A0)) + "a"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrimTest, ::testing::ValuesIn(kTrimCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AlignCase
{
    const char* name;
    std::function<QString(const QString&, int)> routine;
    QString input;
    int width;
    QString expected;
};

void PrintTo(const AlignCase& c, std::ostream* os)
{
    *os << c.name;
}

class AlignTest : public ::testing::TestWithParam<AlignCase>
{
};

// The padding is the width less the length before trimming. " 12,50 " has 7 characters, so width 8
// adds one blank to the trimmed text and the result has 6 characters, not 8.
TEST_P(AlignTest, PadsByTheLengthAsPassed)
{
    const AlignCase& c = GetParam();
    EXPECT_EQ(c.routine(c.input, c.width), c.expected);
}

// A text longer than the width is never cut, and a zero or negative width adds nothing.
// CompletaEsquerda pads without trimming, so the blanks in " 1 " stay.
const AlignCase kAlignCases[] = {
    {"RightShortAmount", AlinhaDireita, "12,50", 8, "   12,50"},
    {"RightSurroundedAmount", AlinhaDireita, " 12,50 ", 8, " 12,50"},
    {"RightLongerThanWidth", AlinhaDireita, "123456789", 5, "123456789"},
    {"RightLongerTrimmed", AlinhaDireita, " 1234567 ", 5, "1234567"},
    {"RightExactWidth", AlinhaDireita, "abcde", 5, "abcde"},
    {"RightEmpty", AlinhaDireita, "", 3, "   "},
    {"RightZeroWidth", AlinhaDireita, " a ", 0, "a"},
    {"LeftShortText", AlinhaEsquerda, "ab", 5, "ab   "},
    {"LeftSurrounded", AlinhaEsquerda, " ab ", 6, "ab  "},
    {"LeftZeroWidth", AlinhaEsquerda, "  ab ", 0, "ab"},
    {"LeftNegativeWidth", AlinhaEsquerda, " ab", -4, "ab"},
    {"LeftLongerThanWidth", AlinhaEsquerda, "abcdefg", 3, "abcdefg"},
    {"CompleteShort", CompletaEsquerda, "12", 5, "   12"},
    {"CompleteKeepsBlanks", CompletaEsquerda, " 1 ", 5, "   1 "},
    {"CompleteLonger", CompletaEsquerda, "123456", 4, "123456"},
    {"CompleteNegativeWidth", CompletaEsquerda, "x", -1, "x"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AlignTest, ::testing::ValuesIn(kAlignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A count of zero or less gives an empty text, so callers may pass a computed width that has gone
// negative.
TEST(Replica, RepeatsTheCharacterOrGivesEmpty)
{
    EXPECT_EQ(Replica(u'-', 3), "---");
    EXPECT_EQ(Replica(u'-', 1), "-");
    EXPECT_EQ(Replica(u'-', 0), "");
    EXPECT_EQ(Replica(u'-', -2), "");
    EXPECT_EQ(Replica(QChar(0x00C7), 2), QString(2, QChar(0x00C7)));
}

} // namespace
