/*
 * Maps characters through a constant table, one UTF-16 unit to one unit, so the result is as long
 * as the input and column positions computed from either agree. Each character is looked up by
 * binary search, which relies on the table order that is checked at compile time.
 */
#include "text/FixedPitch.h"

#include <algorithm>
#include <array>

namespace modtext {

namespace {

struct Replacement
{
    char16_t from;
    char16_t to;
};

// Sorted by the character replaced, for binary search.
constexpr std::array<Replacement, 93> kReplacements{{
    {u'\u0022', u' '}, {u'\u0027', u' '}, {u'\u00A1', u'I'}, {u'\u00A2', u'c'}, {u'\u00A3', u' '},
    {u'\u00A4', u' '}, {u'\u00A5', u'y'}, {u'\u00A6', u'a'}, {u'\u00A7', u'o'}, {u'\u00A9', u' '},
    {u'\u00AA', u'a'}, {u'\u00AC', u' '}, {u'\u00B0', u'o'}, {u'\u00B1', u' '}, {u'\u00B2', u'2'},
    {u'\u00B3', u'3'}, {u'\u00B5', u'u'}, {u'\u00B6', u' '}, {u'\u00BA', u'o'}, {u'\u00BC', u' '},
    {u'\u00BD', u' '}, {u'\u00BE', u' '}, {u'\u00BF', u' '}, {u'\u00C0', u'A'}, {u'\u00C1', u'A'},
    {u'\u00C2', u'A'}, {u'\u00C3', u'A'}, {u'\u00C4', u'A'}, {u'\u00C5', u'A'}, {u'\u00C6', u'A'},
    {u'\u00C7', u'C'}, {u'\u00C8', u'E'}, {u'\u00C9', u'E'}, {u'\u00CA', u'E'}, {u'\u00CB', u'E'},
    {u'\u00CC', u'I'}, {u'\u00CD', u'I'}, {u'\u00CE', u'I'}, {u'\u00CF', u'I'}, {u'\u00D0', u'D'},
    {u'\u00D1', u'N'}, {u'\u00D2', u'O'}, {u'\u00D3', u'O'}, {u'\u00D4', u'O'}, {u'\u00D5', u'O'},
    {u'\u00D6', u'O'}, {u'\u00D8', u'O'}, {u'\u00D9', u'U'}, {u'\u00DA', u'U'}, {u'\u00DB', u'U'},
    {u'\u00DD', u'Y'}, {u'\u00DE', u' '}, {u'\u00DF', u'b'}, {u'\u00E0', u'a'}, {u'\u00E1', u'a'},
    {u'\u00E2', u'a'}, {u'\u00E3', u'a'}, {u'\u00E4', u'a'}, {u'\u00E5', u'a'}, {u'\u00E6', u'a'},
    {u'\u00E7', u'c'}, {u'\u00E8', u'e'}, {u'\u00E9', u'e'}, {u'\u00EA', u'e'}, {u'\u00EB', u'e'},
    {u'\u00EC', u'i'}, {u'\u00ED', u'i'}, {u'\u00EE', u'i'}, {u'\u00EF', u'i'}, {u'\u00F1', u'n'},
    {u'\u00F2', u'o'}, {u'\u00F3', u'o'}, {u'\u00F4', u'o'}, {u'\u00F5', u'o'}, {u'\u00F6', u'o'},
    {u'\u00F7', u' '}, {u'\u00F8', u'o'}, {u'\u00F9', u'u'}, {u'\u00FA', u'u'}, {u'\u00FB', u'u'},
    {u'\u00FD', u'y'}, {u'\u00FE', u' '}, {u'\u00FF', u'y'}, {u'\u0152', u'R'}, {u'\u0153', u'S'},
    {u'\u0160', u'S'}, {u'\u0178', u'Y'}, {u'\u017D', u'Z'}, {u'\u017E', u'z'}, {u'\u0192', u'f'},
    {u'\u201D', u' '}, {u'\u2020', u' '}, {u'\u2021', u' '},
}};

// Compares each entry with the one before it. Using >= also rejects a repeated character, of which
// the search would only ever find the first entry.
constexpr bool isStrictlySorted()
{
    for (std::size_t i = 1; i < kReplacements.size(); ++i)
        if (kReplacements[i - 1].from >= kReplacements[i].from)
            return false;
    return true;
}
// An entry added out of order stops the build here instead of making lookups miss. It also catches
// an array size larger than the number of entries, since the zero-filled tail would sort below its
// predecessor.
static_assert(isStrictlySorted(), "replacement table must be sorted and free of repeats");

} // namespace

QString RemoveAcentos(const QString& text)
{
    // The caller's string stays untouched: the loop's non-const access detaches this copy before
    // writing.
    QString result = text;
    for (QChar& c : result) {
        const char16_t code = c.unicode();
        // Finds the first entry not below the code, which need not be a match. U+00E7 lands on its
        // own entry and becomes 'c'; 'A' (U+0041) lands on U+00A1, differs and is kept.
        const auto it = std::lower_bound(kReplacements.begin(), kReplacements.end(), code,
                                         [](const Replacement& r, char16_t value) { return r.from < value; });
        // Codes above the last entry, U+2021, yield end(), so that test must come before the
        // dereference.
        if (it != kReplacements.end() && it->from == code)
            c = QChar(it->to);
    }
    return result;
}

} // namespace modtext
