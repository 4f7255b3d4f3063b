/*
 * Checks formatValue, which turns a QVariant and a mask into text with a decimal comma and points
 * between thousands, and the hook that replaces it.
 */
#include "report/Format.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace report;

TEST(Format, NumberMasksAndDates)
{
    struct Case
    {
        QVariant value;
        const char* format;
        const char* expected;
    };
    // A # digit is dropped when not needed and a 0 is kept, so -1234.5678 rounds to three places
    // while 1234.5 shows one. In date masks mm means the month, but after hh it means minutes. A
    // null value gives empty text.
    const Case cases[] = {
        {1234.5, "#,0.###;-#,0.###", "1.234,5"},
        {-1234.5678, "#,0.###;-#,0.###", "-1.234,568"},
        {0.0, "#,0.##;-#,0.##", "0"},
        {12.0, "#,0.000;-#,0.000", "12,000"},
        {1234567.891, ",0.000", "1.234.567,891"},
        {3.14159, "0.00", "3,14"},
        {-2.5, "0.00", "-2,50"},
        {7, "0", "7"},
        {QVariant(), "0.00", ""},
        {QString("42.5"), "0.00", "42,50"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "dd/mm/yyyy hh:nn", "05/03/2024 14:07"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "dd/mm/yyyy hh:mm:ss", "05/03/2024 14:07:09"},
        {QDate(2024, 12, 31), "dd/mm/yyyy", "31/12/2024"},
        {QDate(2024, 12, 31), "", "31/12/2024"},
        {QString("texto"), "", "texto"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Format, InstalledFormatterIsUsed)
{
    setValueFormatter(
        [](const QVariant& v, const QString& f) { return QStringLiteral("<%1|%2>").arg(v.toString(), f); });
    EXPECT_EQ(formatValue(1, "0"), "<1|0>");
    // The formatter is shared by the whole process; an empty function brings the built-in one back
    // for later tests.
    setValueFormatter({});
    EXPECT_EQ(formatValue(1, "0.0"), "1,0");
}
