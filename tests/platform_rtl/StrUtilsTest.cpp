/*
 * Checks the string helpers, the exception classes and the process-wide format settings. The
 * helpers are called on literals and share no state. The settings test is the exception: it
 * changes the process settings and has to restore them for the tests that run after it.
 */
#include "rtl/StrUtils.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

TEST(StrUtils, TrimRemovesBlanksAndControlCharacters)
{
    EXPECT_EQ(Trim(QStringLiteral(" \t a b \r\n")), "a b");
    EXPECT_EQ(TrimLeft(QStringLiteral("\x01 a ")), "a ");
    EXPECT_EQ(TrimRight(QStringLiteral(" a \x1f")), " a");
    EXPECT_EQ(Trim(QStringLiteral("   ")), "");
    EXPECT_EQ(Trim(QStringLiteral("\u00a0a")), QStringLiteral("\u00a0a")); // no-break space is a character
}

// Letters outside A to Z pass through unchanged, so "ação" becomes "AçãO". SameText folds the same
// way, which is why "é" and "É" differ.
TEST(StrUtils, CaseChangesOnlyAsciiLetters)
{
    EXPECT_EQ(UpperCase(QStringLiteral("ação pão ê")), QStringLiteral("AçãO PãO ê"));
    EXPECT_EQ(LowerCase(QStringLiteral("AÇÃO")), QStringLiteral("aÇÃo"));
    EXPECT_TRUE(SameText(QStringLiteral("Data_Base"), QStringLiteral("DATA_BASE")));
    EXPECT_FALSE(SameText(QStringLiteral("é"), QStringLiteral("É")));
}

// A start of 0 is treated as 1, a count past the end is cut, and a count of zero or less gives an
// empty text. Pos uses 0 for "not found", also when the searched text is empty.
TEST(StrUtils, CopyAndPosAreOneBased)
{
    const QString s = QStringLiteral("abcdef");
    EXPECT_EQ(Copy(s, 1, 3), "abc");
    EXPECT_EQ(Copy(s, 5, 10), "ef");
    EXPECT_EQ(Copy(s, 7, 1), "");
    EXPECT_EQ(Copy(s, 0, 2), "ab");
    EXPECT_EQ(Copy(s, 2, 0), "");
    EXPECT_EQ(Copy(s, 2, -1), "");
    EXPECT_EQ(Pos(QStringLiteral("cd"), s), 3);
    EXPECT_EQ(Pos(QStringLiteral("x"), s), 0);
    EXPECT_EQ(Pos(QString(), s), 0);
    EXPECT_EQ(StringOfChar(u'.', 3), "...");
    EXPECT_EQ(StringOfChar(u'.', -1), "");
}

TEST(Exception, CarriesTheMessageAsTextAndUtf8)
{
    try {
        throw Exception(QStringLiteral("Tipo de dado inválido!"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        // A cast to a reference throws std::bad_cast if the caught object is not an Exception.
        EXPECT_EQ(dynamic_cast<const Exception&>(e).message(), QStringLiteral("Tipo de dado inválido!"));
    }
    EXPECT_THROW(SysAbort(), Abort);
    try {
        SysAbort();
    } catch (const Exception& e) { // an Abort is an Exception
        EXPECT_NE(dynamic_cast<const Abort*>(&e), nullptr);
    }
}

TEST(FormatSettings, BrazilianIsTheProcessDefault)
{
    const FormatSettings& fs = FormatSettings::current();
    EXPECT_EQ(fs.decimalSeparator, u',');
    EXPECT_EQ(fs.thousandSeparator, u'.');
    EXPECT_EQ(fs.shortDateFormat, "dd/mm/yyyy");
    // fs is a reference, so a separate copy is taken before the settings change.
    const FormatSettings saved = fs;
    FormatSettings::setShortDateFormat(QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(FormatSettings::current().shortDateFormat, "yyyy-mm-dd");
    EXPECT_EQ(FormatSettings::current().decimalSeparator, u',');
    FormatSettings::setCurrent(saved);
}

} // namespace
