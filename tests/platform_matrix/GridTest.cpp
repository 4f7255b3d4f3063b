/*
 * Pins down where texts land on a page, seen in two ways: as grid cells, one a character, through
 * cell() and rowText(), and as runs on paper in 1/120", through runs(). The tests place texts that
 * overlap or reach past an edge and compare one view or both with values worked out by hand. The
 * font set tests check how a set is completed from the default pitch and how wide its characters
 * are. Pages are built inside each test, so nothing carries over between them.
 */
#include "matrix/FontSet.h"
#include "matrix/Page.h"

#include <gtest/gtest.h>

using namespace matrix;

TEST(Grid, TextIsPlacedFromItsCellAndKeepsItsFontSetPerCell)
{
    Page page(5, 10);
    ASSERT_TRUE(page.place(2, 3, u"abc", normal));
    ASSERT_TRUE(page.place(2, 5, u"XY", comp17 | negrito)); // overwrites 'c' only
    // Columns 1 and 2 come out as blanks, but nothing is padded after the last used cell, although
    // the page has 10 columns.
    EXPECT_EQ(page.rowText(2), QStringLiteral("  abXY"));
    EXPECT_EQ(page.cell(2, 3).fonte, normal);
    EXPECT_EQ(page.cell(2, 4).fonte, normal);
    EXPECT_EQ(page.cell(2, 5).fonte, comp17 | negrito);
    EXPECT_EQ(page.cell(2, 6).fonte, comp17 | negrito);
    EXPECT_TRUE(page.cell(2, 7).empty());
    EXPECT_EQ(page.lastUsedRow(), 2);
}

TEST(Grid, OverwritingInsideAnEarlierTextLeavesItsTail)
{
    Page page(1, 20);
    page.place(1, 1, u"ABCDEFGH", normal);
    // On paper "xy" covers 24 to 44 in 1/120". That touches C (24 to 36) and D (36 to 48), while E
    // starts at 48 and stays.
    page.place(1, 3, u"xy", comp12);
    EXPECT_EQ(page.rowText(1), QStringLiteral("ABxyEFGH"));
    EXPECT_EQ(page.cell(1, 5).fonte, normal);
}

TEST(Grid, CellsOutsideThePageAreDroppedSilently)
{
    struct Case
    {
        int row, column;
        const char16_t* text;
        bool placed;
        const char* row1;
        const char* row3;
    };
    // Valid starts are rows 1 to 3 and columns 1 to 8. A text that starts outside is dropped
    // whole, even where its tail might reach the page; one that starts inside is cut at the edge,
    // so "ABCDE" from column 6 keeps "ABC". An empty text counts as not placed.
    const Case cases[] = {
        {0, 1, u"A", false, "", ""},
        {4, 1, u"A", false, "", ""},
        {1000, 1, u"A", false, "", ""},
        {1, 0, u"A", false, "", ""},
        {1, -3, u"A", false, "", ""},
        {1, 9, u"A", false, "", ""},
        {1, 6, u"ABCDE", true, "     ABC", ""},
        {3, 8, u"Z", true, "", "       Z"},
        {1, 1, u"", false, "", ""},
    };
    for (const Case& c : cases) {
        Page page(3, 8);
        EXPECT_EQ(page.place(c.row, c.column, QStringView(c.text), normal), c.placed)
            << c.row << "," << c.column;
        EXPECT_EQ(page.rowText(1), QString::fromLatin1(c.row1)) << c.row << "," << c.column;
        EXPECT_EQ(page.rowText(3), QString::fromLatin1(c.row3)) << c.row << "," << c.column;
    }
}

TEST(Grid, ControlCharactersBecomeBlanksAndAccentsTakeOneCell)
{
    Page page(1, 20);
    // Each control character takes one blank cell, so CR LF leaves two and a tab only one.
    page.place(1, 1, u"a\r\nb\x1B@c\td", normal);
    EXPECT_EQ(page.rowText(1), QStringLiteral("a  b @c d"));

    Page accents(1, 20);
    // "e" followed by a combining acute accent is one cell, as "é" is.
    accents.place(1, 1, u"Se\u0301rgio \U0001F600!", normal);
    EXPECT_EQ(accents.rowText(1), QStringLiteral(u"Sérgio \U0001F600!"));
    // The accented e and the emoji take one cell each, though both are two UTF-16 units: "Sérgio"
    // fills 1 to 6, the blank 7, the emoji 8.
    EXPECT_EQ(accents.cell(1, 9).ch, U'!');
}

TEST(Grid, ClearEmptiesEveryCellAndPlacement)
{
    Page page(2, 4);
    page.place(2, 1, u"abcd", normal);
    // Recorded explicitly so that placements() has an entry for clear() to drop.
    page.record({1, 2, 1, normal, QStringLiteral("abcd")});
    page.clear();
    // Rows count from 1, so 0 means that no row is used.
    EXPECT_EQ(page.lastUsedRow(), 0);
    EXPECT_TRUE(page.cell(2, 4).empty());
    EXPECT_TRUE(page.placements().empty());
}

TEST(FontSets, EffectiveSetFillsTheDefaultPitchAndKeepsTheNarrowest)
{
    struct Case
    {
        int given;
        FonteTamanho pitch;
        int expected;
    };
    // A set without a pitch takes the default one, and 5 cpi counts as normal plus expandido,
    // since doubling the width of 10 cpi gives 5. When several pitches are given the narrowest
    // stays: comp17 at 7/120" wins over comp12 at 10/120". The bit 1024 does not survive into the
    // result.
    const Case cases[] = {
        {normal, FonteTamanho::S20cpp, normal},
        {expandido, FonteTamanho::S10cpp, expandido | normal},
        {expandido, FonteTamanho::S20cpp, expandido | comp20},
        {negrito, FonteTamanho::S12cpp, negrito | comp12},
        {0, FonteTamanho::S05cpp, normal | expandido},
        {comp12 | comp17, FonteTamanho::S10cpp, comp17},
        {comp15 | normal | sublinhado, FonteTamanho::S10cpp, comp15 | sublinhado},
        {1024 | italico, FonteTamanho::S17cpp, italico | comp17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(effectiveFontSet(c.given, c.pitch), c.expected) << c.given;
}

TEST(FontSets, CharacterWidthsFollowThePitch)
{
    EXPECT_DOUBLE_EQ(charWidthInches(normal), 0.1);
    EXPECT_DOUBLE_EQ(charWidthInches(comp12), 1.0 / 12);
    EXPECT_DOUBLE_EQ(charWidthInches(comp15), 1.0 / 15);
    // Exactly 7/120", about 0.0583, and not 1/17", about 0.0588. The whole number of 1/120" units
    // keeps run positions integral.
    EXPECT_DOUBLE_EQ(charWidthInches(comp17), 7.0 / 120);
    EXPECT_DOUBLE_EQ(charWidthInches(comp20), 0.05);
    EXPECT_DOUBLE_EQ(charWidthInches(comp20 | expandido), 0.1);
    EXPECT_DOUBLE_EQ(columnWidthInches(FonteTamanho::S05cpp), 0.2);
}

TEST(PageGrid, CondensedTextRunsOnPastTheLastColumnWhileItFitsOnTheLine)
{
    // 10 cpi columns; 17 cpi characters take 10/17 of a column each.
    matrix::Page page(1, 80);
    page.place(1, 74, u"120,000 kg", matrix::comp17);
    // Column 74 starts at 876/120" and ten characters of 7 end at 946, inside the line's 960. In
    // the grid they need cells 74 to 83, so a row can hold more cells than the page has columns.
    EXPECT_EQ(page.rowText(1).mid(73), QStringLiteral("120,000 kg"));
    // Condensed pica is 120/7 cpi: twelve characters fill the 7 columns from 74; a thirteenth is off the
    // line.
    matrix::Page tight(1, 80);
    tight.place(1, 74, u"1234567890123", matrix::comp17);
    EXPECT_EQ(tight.rowText(1).mid(73), QStringLiteral("123456789012"));
    // Pica text still ends at the last column.
    matrix::Page pica(1, 80);
    pica.place(1, 78, u"abcdef", matrix::normal);
    EXPECT_EQ(pica.rowText(1).mid(77), QStringLiteral("abc"));
}

// What stays on paper: each run's start in 1/120" from the left edge, its
// grid column and its characters.
struct OnPaper
{
    // On a 10 cpi page column c starts at (c - 1) * 12, so column 56 is at 660.
    int x;
    int column;
    QString text;
    bool operator==(const OnPaper&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show readable runs when a
// comparison fails.
static void PrintTo(const OnPaper& r, std::ostream* os)
{
    *os << "{" << r.x << ", " << r.column << ", \"" << r.text.toStdString() << "\"}";
}

// Leaves out the font and width of each run, so the tests built on it compare only position and
// text.
static std::vector<OnPaper> onPaper(const Page& page, int row)
{
    std::vector<OnPaper> runs;
    for (const TextRun& run : page.runs(row))
        runs.push_back({run.x, run.column, page.text(run)});
    return runs;
}

TEST(PageGrid, ALaterTextReplacesWhatItCoversOnPaper)
{
    struct Text
    {
        int column;
        const char16_t* text;
        int fonte;
    };
    struct Case
    {
        const char* name;
        std::vector<Text> texts; // in call order, all on row 1 of an 80-column 10 cpi page
        std::vector<OnPaper> runs;
        const char* grid;
    };
    // Overlap is decided by paper width, not by cells. "Total(Unidades)" in comp12 runs from 660
    // to 810, short of 828, so both texts stay whole in either order. In the pica over condensed
    // case, x covers 12 to 24 and the condensed characters are 7 wide: B (7 to 14), C and D (21 to
    // 28) are touched and go, and E stays at 28. Ends that merely meet do not overlap: "XY" stops
    // at 24, where "abc" begins.
    const Case cases[] = {
        {"condensed texts side by side both stay whole",
         {{56, u"Total(Unidades)", comp12}, {70, u"Total(Quilos)", comp12}},
         {{660, 56, "Total(Unidades)"}, {828, 70, "Total(Quilos)"}},
         // The grid has one cell a character: the first is cut where the second starts.
         "                                                       Total(UnidadesTotal(Quilos)"},
        {"side by side in the other call order: the same page",
         {{70, u"Total(Quilos)", comp12}, {56, u"Total(Unidades)", comp12}},
         {{660, 56, "Total(Unidades)"}, {828, 70, "Total(Quilos)"}},
         "                                                       Total(UnidadesTotal(Quilos)"},
        {"same pitch overwrites character by character",
         {{1, u"12345", normal}, {2, u"ab", normal}},
         {{0, 1, "1"}, {12, 2, "ab"}, {36, 4, "45"}},
         "1ab45"},
        {"an expanded text covers a later column",
         {{3, u"x", normal}, {1, u"AB", expandido | normal}},
         {{0, 1, "AB"}},
         "AB"},
        {"a text inside an expanded one takes the characters it touches",
         {{1, u"ABCD", expandido | normal}, {3, u"x", normal}},
         {{0, 1, "A"}, {24, 3, "x"}, {48, 5, "CD"}},
         "A x CD"},
        {"a partly covered character goes whole",
         {{1, u"ABCDEFGH", normal}, {3, u"xy", comp12}},
         {{0, 1, "AB"}, {24, 3, "xy"}, {48, 5, "EFGH"}},
         "ABxyEFGH"},
        {"what a pica text leaves of a condensed one stays where it prints",
         {{1, u"ABCDEFGHIJ", comp17}, {2, u"x", normal}},
         {{0, 1, "A"}, {12, 2, "x"}, {28, 3, "EFGHIJ"}},
         "AxEFGHIJ"},
        {"a text that ends where a condensed one begins leaves it whole",
         {{3, u"abc", comp20}, {1, u"XY", normal}},
         {{0, 1, "XY"}, {24, 3, "abc"}},
         "XYabc"},
    };
    for (const Case& c : cases) {
        Page page(1, 80);
        // Call order matters here, as a later text removes the characters it touches in earlier
        // ones.
        for (const Text& t : c.texts)
            ASSERT_TRUE(page.place(1, t.column, QStringView(t.text), t.fonte)) << c.name;
        EXPECT_EQ(onPaper(page, 1), c.runs) << c.name;
        EXPECT_EQ(page.rowText(1), QString::fromLatin1(c.grid)) << c.name;
    }
}

TEST(PageGrid, ExpandedCharactersMustEndOnTheLine)
{
    // Two columns each: from column 77 of 80, "ab" reaches the end; "c" would not.
    Page page(1, 80);
    page.place(1, 77, u"abc", expandido | normal);
    // Column 77 starts at 76 * 12 = 912; two characters of 24 end exactly at 960, the end of the
    // line, and a third would reach 984.
    EXPECT_EQ(onPaper(page, 1), (std::vector<OnPaper>{{912, 77, "ab"}}));
    // Nothing of it fits from the last column, yet it started on the page.
    Page last(1, 80);
    EXPECT_TRUE(last.place(1, 80, u"z", expandido | normal));
    EXPECT_TRUE(last.runs(1).empty());
    // A true result from place() therefore does not mean that the row holds anything.
    EXPECT_EQ(last.lastUsedRow(), 0);
}

TEST(PageGrid, ClearingKeepsNoRunsAndThePageIsReusable)
{
    Page page(2, 10, FonteTamanho::S20cpp);
    page.place(2, 1, u"abcdefghij", comp20);
    // Splits the first text: XY covers 12 to 36, which removes c to f and leaves "ab" and "ghij",
    // so clear() has several runs to remove.
    page.place(2, 3, u"XY", normal);
    page.clear();
    EXPECT_TRUE(page.runs(2).empty());
    EXPECT_EQ(page.rowText(2), QString());
    page.place(2, 2, u"q", comp20);
    // Column 2 of a 20 cpi page starts at 6/120". Any run left from before the clear would show up
    // beside this one.
    EXPECT_EQ(onPaper(page, 2), (std::vector<OnPaper>{{6, 2, "q"}}));
    EXPECT_EQ(page.rowText(2), QStringLiteral(" q"));
}
