/*
 * Checks two functions on text lines: one replaces a pattern throughout a text, the other joins
 * the lines of a text into one. Both are driven by tables, and a row's name becomes the name of
 * its test.
 */
#include "text/LineText.h"

#include <gtest/gtest.h>

using namespace modtext;

namespace {

struct ReplaceCase
{
    const char* name;
    QString text;
    QString pattern;
    QString replacement;
    QString expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class SubstituiTextoTest : public ::testing::TestWithParam<ReplaceCase>
{
};

// The search goes on after the inserted text, so a replacement that holds the pattern cannot loop:
// "aa" with "a" replaced by "aa" gives "aaaa" and stops.
TEST_P(SubstituiTextoTest, ReplacesLeftToRightWithoutRescanning)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(SubstituiTexto(c.text, c.pattern, c.replacement), c.expected);
}

// An empty pattern leaves the text as it is. Matches do not overlap: in "aaa" the first two
// letters become "b" and the last one stays.
const ReplaceCase kReplaceCases[] = {
    {"CommaGetsBlank", "a,b,c", ",", ", ", "a, b, c"},
    {"EmptyPattern", "a,b,c", "", "x", "a,b,c"},
    {"EmptyText", "", ",", "x", ""},
    {"NotFound", "abc", "x", "y", "abc"},
    {"CaseMatters", "Filtro /*filtro*/", "/*FILTRO*/", "X", "Filtro /*filtro*/"},
    {"Marker", "where 1=1 /*FILTRO*/ order", "/*FILTRO*/", "and a = 1", "where 1=1 and a = 1 order"},
    {"ReplacementHoldsPattern", "aa", "a", "aa", "aaaa"},
    {"NoOverlap", "aaa", "aa", "b", "ba"},
    {"Deletion", "a-b-c", "-", "", "abc"},
    {"WholeText", "abc", "abc", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, SubstituiTextoTest, ::testing::ValuesIn(kReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct JoinCase
{
    const char* name;
    QString text;
    QString expected;
};

void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << c.name;
}

class JuntaLinhasTest : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(JuntaLinhasTest, JoinsTrimmedLinesWithOneBlank)
{
    const JoinCase& c = GetParam();
    EXPECT_EQ(JuntaLinhas(c.text), c.expected);
}

// CR LF is one break, but LF CR is two and leaves an empty line, hence two blanks. The "\x01"
// literal is closed before "b" because b is a hex digit and would be read as part of the escape.
const JoinCase kJoinCases[] = {
    {"EmptyLineAddsBlank", " a \r\n\r\nb ", "a  b"},
    {"LoneLineFeeds", "a\n\nb", "a  b"},
    {"LoneCarriageReturns", "a\rb", "a b"},
    {"LineFeedThenCarriageReturnIsTwoBreaks", "a\n\rb", "a  b"},
    {"ControlCharactersTrimmed",
     "\ta\t\r\n\x01"
     "b",
     "a b"},
    {"FinalBreakAddsNothing", "a\r\n", "a"},
    {"SingleLine", "  only  ", "only"},
    {"Empty", "", ""},
    {"OnlyBreaks", "\r\n\r\n", ""},
    {"InnerBlanksKept", "a  b\nc", "a  b c"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JuntaLinhasTest, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
