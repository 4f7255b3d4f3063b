/*
 * Checks the Variant type: the code it reports for each kind of value, its conversions to text,
 * numbers, dates and QVariant, and its equality. Text conversions in both directions read the
 * process-wide format settings, so the fixture fixes these to Brazilian before each test and
 * restores the earlier ones afterwards. Tests may therefore change the settings freely in their
 * bodies.
 */
#include "rtl/Variant.h"
#include "rtl/Exception.h"

#include <QSize>

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

class VariantTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        saved_ = FormatSettings::current();
        FormatSettings::setCurrent(FormatSettings::brazilian());
    }
    // GoogleTest calls this even after a fatal failure in the body, so changed settings do not
    // leak into other tests.
    void TearDown() override { FormatSettings::setCurrent(saved_); }
    FormatSettings saved_;
};

// The larger codes are a flag plus an element code: a byte array is 0x2000 + 17 = 0x2011, and a
// reference to a Double is 0x4000 + 5 = 0x4005.
TEST_F(VariantTest, TypeCodesAreTheClassicOnes)
{
    EXPECT_EQ(Variant().type(), 0);
    EXPECT_EQ(Variant::null().type(), 1);
    EXPECT_EQ(Variant::smallint(3).type(), 2);
    EXPECT_EQ(Variant(3).type(), 3);
    EXPECT_EQ(Variant::single(1.5f).type(), 4);
    EXPECT_EQ(Variant(1.5).type(), 5);
    EXPECT_EQ(Variant::currency(1.5).type(), 6);
    EXPECT_EQ(Variant(DateTime(1.0)).type(), 7);
    EXPECT_EQ(Variant::oleStr("a").type(), 8);
    EXPECT_EQ(Variant(true).type(), 11);
    EXPECT_EQ(Variant::byte(7).type(), 17);
    EXPECT_EQ(Variant(qint64(1) << 40).type(), 20);
    // The C++ type of the argument picks the code, not its magnitude: a list size of 1 is still a
    // 64-bit integer.
    EXPECT_EQ(Variant(QStringList{"a"}.size()).type(), 20);
    EXPECT_EQ(Variant::ansiString("a").type(), 256);
    EXPECT_EQ(Variant(QStringLiteral("a")).type(), 258);
    EXPECT_EQ(Variant::array({Variant(1), Variant(2)}).type(), 0x200C);
    EXPECT_EQ(Variant::byteArray("ab").type(), 0x2011);
    const Variant target(12.5);
    const Variant ref = Variant::byRef(&target);
    EXPECT_EQ(ref.type(), 0x4005);
    EXPECT_EQ(ref.valueType(), 5);
    EXPECT_DOUBLE_EQ(ref.toDouble(), 12.5);
}

TEST_F(VariantTest, StandardTextFollowsTheProcessSettings)
{
    EXPECT_EQ(Variant(12.5).toString(), "12,5");
    EXPECT_EQ(Variant(0.1 + 0.2).toString(), "0,3");
    EXPECT_EQ(Variant(42).toString(), "42");
    EXPECT_EQ(Variant::currency(2.5).toString(), "2,5");
    // Widened to double, 1.1f is about 1.10000002, so a Single must be formatted with its own,
    // lower precision to give "1,1".
    EXPECT_EQ(Variant::single(1.1f).toString(), "1,1");
    EXPECT_EQ(Variant(true).toString(), "True");
    EXPECT_EQ(Variant(false).toString(), "False");
    EXPECT_EQ(Variant::null().toString(), "");
    EXPECT_EQ(Variant().toString(), "");
    EXPECT_EQ(Variant(DateTime::encode(2024, 12, 31)).toString(), "31/12/2024");
    // The time is appended only when there is one; the date at midnight above prints without it.
    EXPECT_EQ(Variant(DateTime::encode(2024, 12, 31, 8, 30)).toString(), "31/12/2024 08:30:00");
    EXPECT_EQ(Variant(12.5).toString(FormatSettings::english()), "12.5");
    FormatSettings::setCurrent(FormatSettings::english());
    EXPECT_EQ(Variant(12.5).toString(), "12.5");
}

TEST_F(VariantTest, NumericConversions)
{
    EXPECT_DOUBLE_EQ(Variant(QStringLiteral("12,5")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(Variant(7).toDouble(), 7);
    EXPECT_DOUBLE_EQ(Variant::null().toDouble(), 0);
    EXPECT_DOUBLE_EQ(Variant(true).toDouble(), -1); // the classic True
    EXPECT_EQ(Variant(2.5).toInt(), 2);             // ties go to even
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    // Conversion to integer rounds to the nearest value and does not cut the fraction off.
    EXPECT_EQ(Variant(-2.7).toInt(), -3);
    EXPECT_EQ(Variant(QStringLiteral(" 17 ")).toInt(), 17);
    // Text with a fraction is read as a floating point number first and then rounded, so 17,6
    // becomes 18.
    EXPECT_EQ(Variant(QStringLiteral("17,6")).toInt(), 18);
    EXPECT_EQ(Variant(qint64(5000000000)).toInt64(), 5000000000);
    // Currency keeps four decimals, so the fifth is rounded away when the value is made.
    EXPECT_DOUBLE_EQ(Variant::currency(1.23456).toDouble(), 1.2346);
    EXPECT_TRUE(Variant(QStringLiteral("TRUE")).toBool());
    EXPECT_FALSE(Variant(QStringLiteral("false")).toBool());
    EXPECT_TRUE(Variant(2).toBool());
    EXPECT_DOUBLE_EQ(Variant(DateTime(45000.5)).toDouble(), 45000.5);
}

TEST_F(VariantTest, ImpossibleConversionsRaiseClearErrors)
{
    try {
        Variant(QStringLiteral("abc")).toDouble();
        FAIL();
    } catch (const ConvertError& e) {
        // Only the offending text and the target type are required in the message; the rest of its
        // wording is free.
        EXPECT_TRUE(e.message().contains("'abc'")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Double")) << e.message().toStdString();
    }
    // 1e12 is above the 32-bit limit of 2147483647. It has to throw, not wrap around.
    EXPECT_THROW(Variant(1e12).toInt(), ConvertError);
    EXPECT_THROW(Variant(1e300).toInt64(), ConvertError);
    EXPECT_THROW(Variant(QStringLiteral("talvez")).toBool(), ConvertError);
    // The text has the right shape, but the day does not exist.
    EXPECT_THROW(Variant(QStringLiteral("31/02/2024")).toDateTime(), ConvertError);
    EXPECT_THROW(Variant::array({Variant(1)}).toDouble(), ConvertError);
    EXPECT_THROW(Variant(1).items(), ConvertError);
    // A null target is refused when the reference is made, not when it is first read.
    EXPECT_THROW(Variant::byRef(nullptr), Exception);
}

TEST_F(VariantTest, DatesFromTextAndNumbers)
{
    // Text may follow the short date format of the settings or the ISO form with a 'T'. A number
    // is taken as a day count, its fraction being the time of day.
    EXPECT_EQ(Variant(QStringLiteral("15/03/2024")).toDateTime(), DateTime::encode(2024, 3, 15));
    EXPECT_EQ(Variant(QStringLiteral("2024-03-15T10:00:00")).toDateTime(), DateTime::encode(2024, 3, 15, 10));
    EXPECT_EQ(Variant(45000).toDateTime(), DateTime(45000));
}

TEST_F(VariantTest, QVariantBothWays)
{
    EXPECT_EQ(Variant::fromQVariant(QVariant()).type(), varNull);
    // Integers coming from QVariant are narrowed by value: 5 fits in 32 bits and becomes
    // varInteger, although it arrives as a 64-bit number.
    EXPECT_EQ(Variant::fromQVariant(QVariant(qlonglong(5))).type(), varInteger);
    EXPECT_EQ(Variant::fromQVariant(QVariant(qlonglong(5000000000))).type(), varInt64);
    EXPECT_EQ(Variant::fromQVariant(QVariant(2.5)).type(), varDouble);
    EXPECT_EQ(Variant::fromQVariant(QVariant(QStringLiteral("x"))).type(), varUString);
    EXPECT_EQ(Variant::fromQVariant(QVariant(true)).type(), varBoolean);
    EXPECT_EQ(Variant::fromQVariant(QVariant(QByteArray("\x01\x02", 2))).toByteArray(),
              QByteArray("\x01\x02", 2));
    const QDateTime when(QDate(2024, 3, 15), QTime(10, 30));
    const Variant date = Variant::fromQVariant(QVariant(when));
    EXPECT_EQ(date.type(), varDate);
    EXPECT_EQ(date.toDateTime().toQDateTime(), when);
    EXPECT_EQ(date.toQVariant(), QVariant(when));
    EXPECT_EQ(Variant::fromQVariant(QVariant(QDate(2024, 3, 15))).toDateTime(),
              DateTime::encode(2024, 3, 15));

    // Null and empty both leave as an invalid QVariant, which comes back as null. The difference
    // between them does not survive a round trip.
    EXPECT_FALSE(Variant::null().toQVariant().isValid());
    EXPECT_FALSE(Variant().toQVariant().isValid());
    EXPECT_EQ(Variant(7).toQVariant(), QVariant(qlonglong(7)));
    EXPECT_EQ(Variant::currency(1.5).toQVariant(), QVariant(1.5));
    EXPECT_EQ(Variant(QStringLiteral("a")).toQVariant(), QVariant(QStringLiteral("a")));
    EXPECT_THROW(Variant::fromQVariant(QVariant(QSize(1, 2))), ConvertError);
    EXPECT_THROW(Variant::array({}).toQVariant(), ConvertError);
}

// Numbers compare by value across types, and so do the two string kinds. A number never equals its
// text here, and null differs from empty. Arrays compare element by element under the same rules,
// so 1 matches 1.0 inside them.
TEST_F(VariantTest, EqualityComparesValues)
{
    EXPECT_EQ(Variant(2), Variant(2.0));
    EXPECT_EQ(Variant::ansiString("a"), Variant(QStringLiteral("a")));
    EXPECT_EQ(Variant::null(), Variant::null());
    EXPECT_FALSE(Variant::null() == Variant());
    EXPECT_FALSE(Variant(1) == Variant(QStringLiteral("1")));
    EXPECT_EQ(Variant::array({Variant(1), Variant("x")}), Variant::array({Variant(1.0), Variant("x")}));
}

} // namespace
