/*
 * Checks the replacement of accented letters and some signs by plain characters. The table lists
 * the sources under their target; the first test turns it round and tries all 65536 code units
 * against it, and the second tries whole texts. A change to the replacements has to be made in
 * this table as well.
 */
#include "text/FixedPitch.h"

#include <gtest/gtest.h>

#include <map>

using modtext::RemoveAcentos;

namespace {

// The replacement table written out by target character, as the printouts rely on it.
const std::map<char16_t, const char16_t*> kTable = {
    {u' ', u"\u0022\u0027\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE\u201D"
           u"\u2020\u2021"},
    {u'A', u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6"},
    {u'C', u"\u00C7"},
    {u'D', u"\u00D0"},
    {u'E', u"\u00C8\u00C9\u00CA\u00CB"},
    {u'I', u"\u00A1\u00CC\u00CD\u00CE\u00CF"},
    {u'N', u"\u00D1"},
    {u'O', u"\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8"},
    {u'R', u"\u0152"},
    {u'S', u"\u0153\u0160"},
    {u'U', u"\u00D9\u00DA\u00DB"},
    {u'Y', u"\u00DD\u0178"},
    {u'Z', u"\u017D"},
    {u'a', u"\u00A6\u00AA\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6"},
    {u'b', u"\u00DF"},
    {u'c', u"\u00A2\u00E7"},
    {u'e', u"\u00E8\u00E9\u00EA\u00EB"},
    {u'f', u"\u0192"},
    {u'i', u"\u00EC\u00ED\u00EE\u00EF"},
    {u'n', u"\u00F1"},
    {u'o', u"\u00A7\u00B0\u00BA\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8"},
    {u'u', u"\u00B5\u00F9\u00FA\u00FB"},
    {u'y', u"\u00A5\u00FD\u00FF"},
    {u'z', u"\u017E"},
    {u'2', u"\u00B2"},
    {u'3', u"\u00B3"},
};

TEST(RemoveAcentos, ReplacesEveryListedCharacterAndNothingElse)
{
    // Keyed by source character, so a character listed twice would be stored once and the count of
    // 93 would not be reached.
    std::map<char16_t, char16_t> expected;
    for (const auto& [to, froms] : kTable)
        for (const char16_t* p = froms; *p; ++p)
            expected[*p] = to;
    ASSERT_EQ(expected.size(), 93u);

    // Every code unit of the Basic Multilingual Plane, one at a time.
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        // Lone surrogates are tried as well and have to come back unchanged. The counter is wider
        // than 16 bits, as a char16_t would wrap from 0xFFFF to 0 and the loop would not end.
        const QChar c{char16_t(code)};
        const auto it = expected.find(char16_t(code));
        const QChar want = it == expected.end() ? c : QChar(it->second);
        ASSERT_EQ(RemoveAcentos(QString(c)), QString(want)) << "U+" << std::hex << unsigned(code);
    }
}

// Pins some less obvious results: U+00DC stays while its neighbours become U, the straight
// apostrophe becomes a blank, and the curly quotes U+2018 and U+2019 are kept.
TEST(RemoveAcentos, WorksCharacterByCharacterOverWholeTexts)
{
    EXPECT_EQ(RemoveAcentos(u"A\u00C7\u00C3O"_qs), "ACAO");
    EXPECT_EQ(RemoveAcentos(u"\u00DC"_qs), u"\u00DC"_qs);
    EXPECT_EQ(RemoveAcentos(u"\u0152"_qs), "R");
    EXPECT_EQ(RemoveAcentos(""), "");
    EXPECT_EQ(RemoveAcentos(u"S\u00E3o Jo\u00E3o d'\u00C1gua \u2018x\u2019"_qs),
              u"Sao Joao d Agua \u2018x\u2019"_qs);
    // Characters outside the Basic Multilingual Plane pass as their two code units.
    EXPECT_EQ(RemoveAcentos(u"\U0001F600\u00E9"_qs), u"\U0001F600e"_qs);
}

} // namespace
