/*
 * Checks how Unicode text becomes bytes a printer can take. The first two tests cover
 * transliterate, which folds text, or a single character, to plain ASCII. The last covers
 * printerBytes, which takes a character table as well, keeps the accents that table has and folds
 * the rest. In both, a character without an equivalent becomes a question mark, so columns stay
 * aligned.
 */
#include "matrix/Transliteration.h"

#include <gtest/gtest.h>

using matrix::transliterate;

TEST(Transliteration, EveryCharacterBecomesOnePrintableAsciiCharacter)
{
    struct Case
    {
        const char16_t* text;
        const char* expected;
    };
    // The output has one character for each input character, so Æ gives A and not AE. The emoji
    // takes two UTF-16 units but must still give a single question mark.
    const Case cases[] = {
        {u"AÇÃO ação", "ACAO acao"},
        {u"ÀÁÂÃÄÅ àáâãäå", "AAAAAA aaaaaa"},
        {u"ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ Ýÿ Ññ", "EEEE IIII OOOOO UUUU Yy Nn"},
        {u"Nº 12 ª 1ª ²", "No 12 a 1a 2"},
        {u"Æ æ Ø ø ß Œ œ Ð Þ", "A a O o s O o D T"},
        {u"«citação» “dupla” ‘simples’ – — …", "\"citacao\" \"dupla\" 'simples' - - ."},
        {u"25°C 10€ 3×4 a\u00A0b", "25oC 10E 3x4 a b"},
        {u"½ ﬁ 漢 \U0001F600", "? ? ? ?"},
        {u"plain ASCII ~{}|", "plain ASCII ~{}|"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(transliterate(text), QByteArray(c.expected)) << text.toStdString();
    }
}

TEST(Transliteration, ControlCharactersAreNotPassedOn)
{
    // Escape and form feed would act as printer commands if they reached the device. The third
    // value lies above ASCII, in the second control range.
    EXPECT_EQ(transliterate(U'\x1B'), '?');
    EXPECT_EQ(transliterate(U'\x0C'), '?');
    EXPECT_EQ(transliterate(U'\x85'), '?');
}

TEST(Transliteration, PcTablesKeepTheAccentsTheyHaveAndFoldTheRest)
{
    using matrix::CharacterTable;
    using matrix::printerBytes;
    struct Case
    {
        CharacterTable table;
        const char16_t* text;
        QByteArray expected;
    };
    const Case cases[] = {
        // the code pages' own codes (IBM PC 850 and 860)
        {CharacterTable::Pc860, u"São Paulo", QByteArray("S\x84o Paulo")},
        {CharacterTable::Pc850, u"São Paulo", QByteArray("S\xC6o Paulo")},
        {CharacterTable::Pc860, u"AÇÃO ação", QByteArray("A\x80\x8EO a\x87\x84o")},
        {CharacterTable::Pc850, u"AÇÃO ação", QByteArray("A\x80\xC7O a\x87\xC6o")},
        {CharacterTable::Pc860, u"ÉÊÍÓÔÕÚ", QByteArray("\x90\x89\x8B\x9F\x8C\x99\x96")},
        {CharacterTable::Pc850, u"ÉÊÍÓÔÕÚ", QByteArray("\x90\xD2\xD6\xE0\xE2\xE5\xE9")},
        {CharacterTable::Pc860, u"Nº 1ª", QByteArray("N\xA7 1\xA6")},
        // what a table lacks is folded as for the plain-letter table
        {CharacterTable::Pc860, u"Ëë Æ €", QByteArray("Ee A E")},
        {CharacterTable::Pc850, u"Ëë € 漢", QByteArray("\xD3\x89 E ?")},
        // the no-break space stays a blank; the default table folds everything
        {CharacterTable::Pc860, u"a\u00A0b", QByteArray("a b")},
        {CharacterTable::Ascii, u"São Paulo", QByteArray("Sao Paulo")},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // Both sides are compared as hex so that a failure shows readable codes instead of
        // unprintable bytes.
        EXPECT_EQ(printerBytes(text, c.table).toHex(' '), c.expected.toHex(' ')) << text.toStdString();
    }
}
