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
    EXPECT_EQ(transliterate(U'\x1B'), '?');
    EXPECT_EQ(transliterate(U'\x0C'), '?');
    EXPECT_EQ(transliterate(U'\x85'), '?');
}
