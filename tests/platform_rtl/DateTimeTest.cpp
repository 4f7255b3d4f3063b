/*
 * Checks the date type and its text conversions: day numbers, ISO text, format patterns, and
 * reading dates typed by a user. Settings are passed in explicitly, Brazilian or English, so the
 * results do not depend on the machine's locale. The reading tests also pin down what must be
 * refused, and written text is read back to show that both directions agree.
 */
#include "rtl/DateTime.h"
#include "rtl/DateFormat.h"
#include "rtl/Exception.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

TEST(DateTime, DaysSinceTheEpochWithTimeAsFraction)
{
    EXPECT_EQ(DateTime::fromDate(QDate(1899, 12, 30)).value(), 0.0);
    // Day 0 is 30 December 1899, so 1 January 1900 is already day 2.
    EXPECT_EQ(DateTime::fromDate(QDate(1900, 1, 1)).value(), 2.0);
    EXPECT_EQ(DateTime::fromDate(QDate(2023, 3, 15)).value(), 45000.0);
    EXPECT_DOUBLE_EQ(DateTime::encode(2023, 3, 15, 6, 0).value(), 45000.25);
    EXPECT_EQ(DateTime(45000.25).toQDateTime(), QDateTime(QDate(2023, 3, 15), QTime(6, 0)));
    // before the epoch the fraction still counts from midnight
    EXPECT_EQ(DateTime(-1.25).toQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The whole part gives the day and the fraction is added to its midnight: -1 is 29 December
    // and .25 is 06:00. Plain arithmetic would give 18:00 on the 28th.
    EXPECT_DOUBLE_EQ(DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))).value(), -1.25);
    // a tenth of a day is exactly 02:24, not 02:23:59.999
    EXPECT_EQ(DateTime(0.1).time(), QTime(2, 24));
    // This is less than a tenth of a millisecond before midnight. Rounding the time up must carry
    // into the date, or it would read as the start of the 15th.
    EXPECT_EQ(DateTime(45000.999999999).toQDateTime(), QDateTime(QDate(2023, 3, 16), QTime(0, 0)));
    EXPECT_FALSE(DateTime(45000.0).hasTime());
    EXPECT_TRUE(DateTime(45000.5).hasTime());
    EXPECT_EQ(DateTime(45000.75).datePart().value(), 45000.0);
}

TEST(DateTime, IsoTextBothWays)
{
    const DateTime dt = DateTime::encode(2024, 3, 15, 10, 30, 5);
    EXPECT_EQ(dt.toIso(), "2024-03-15T10:30:05");
    EXPECT_EQ(DateTime::fromIso("2024-03-15T10:30:05"), dt);
    EXPECT_EQ(DateTime::fromIso("2024-03-15 10:30:05"), dt);
    EXPECT_EQ(DateTime::fromIso("2024-03-15").toIso(), "2024-03-15T00:00:00");
    EXPECT_EQ(DateTime::fromIso("2024-03-15T10:30:05.250").time(), QTime(10, 30, 5, 250));
    // Refused are days missing from the calendar, hours past 23, other field orders, and months
    // without their leading zero.
    for (const char* bad : {"", "2024-02-30", "2024-03-15T25:00:00", "15/03/2024", "2024-3-15"})
        EXPECT_THROW(DateTime::fromIso(QString::fromUtf8(bad)), ConvertError) << bad;
    EXPECT_THROW(DateTime::fromDate(QDate()), ConvertError);
    EXPECT_THROW(DateTime::encode(2024, 13, 1), ConvertError);
}

// One pattern with the text expected under each of the two settings.
struct FormatCase
{
    const char* format;
    const char* brazilian;
    const char* english;
};

TEST(FormatDateTime, ClassicTokens)
{
    // Friday, 15 March 2024, 14:05:09.007
    const DateTime dt = DateTime::encode(2024, 3, 15, 14, 5, 9, 7);
    // "mm" means the month, except after an hour, where it means minutes: "HH:MM:SS" gives 05 but
    // "yyyymmdd" gives 03. An am/pm or a/p mark turns 14 into 2, and quoted text is copied as it
    // stands. "ddddd" and "c" take their layout from the settings, which is why their two columns
    // differ.
    const FormatCase cases[] = {
        {"dd/mm/yyyy", "15/03/2024", "15/03/2024"},
        {"dd/mm/yyyy hh:nn", "15/03/2024 14:05", "15/03/2024 14:05"},
        {"hh:nn:ss", "14:05:09", "14:05:09"},
        {"HH:MM:SS", "14:05:09", "14:05:09"},
        {"d/m/yy", "15/3/24", "15/3/24"},
        {"ddd dddd", "sex sexta-feira", "Fri Friday"},
        {"mmm mmmm", "mar março", "Mar March"},
        {"h:nn am/pm", "2:05 pm", "2:05 pm"},
        {"h:nn AM/PM", "2:05 PM", "2:05 PM"},
        {"h a/p", "2 p", "2 p"},
        {"hh:nn:ss.zzz", "14:05:09.007", "14:05:09.007"},
        {"'Data: 'dd/mm", "Data: 15/03", "Data: 15/03"},
        {"\"hh\" hh", "hh 14", "hh 14"},
        {"ddddd", "15/03/2024", "03/15/2024"},
        {"c", "15/03/2024 14:05:09", "03/15/2024 2:05:09 PM"},
        {"yyyymmdd", "20240315", "20240315"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), dt, FormatSettings::brazilian()),
                  QString::fromUtf8(c.brazilian))
            << c.format;
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), dt, FormatSettings::english()),
                  QString::fromUtf8(c.english))
            << c.format;
    }
}

TEST(FormatDateTime, DefaultTextShowsTheTimeOnlyWhenNotMidnight)
{
    const auto br = FormatSettings::brazilian();
    EXPECT_EQ(DateTimeToStr(DateTime::encode(2024, 12, 31), br), "31/12/2024");
    // A single second past midnight is enough to bring the time into the text.
    EXPECT_EQ(DateTimeToStr(DateTime::encode(2024, 12, 31, 0, 0, 1), br), "31/12/2024 00:00:01");
    EXPECT_EQ(DateToStr(DateTime::encode(2024, 12, 31, 18, 0), br), "31/12/2024");
    EXPECT_EQ(TimeToStr(DateTime::encode(2024, 12, 31, 18, 0), br), "18:00:00");
    EXPECT_EQ(FormatDateTime("", DateTime::encode(2024, 1, 2), br), "02/01/2024");
    // the separators come from the settings
    FormatSettings dashed = br;
    dashed.dateSeparator = u'-';
    // The slash in a pattern stands for the configured separator and is not printed literally.
    EXPECT_EQ(DateToStr(DateTime::encode(2024, 1, 2), dashed), "02-01-2024");
}

TEST(StrToDate, ReadsInTheShortFormatOrder)
{
    const auto br = FormatSettings::brazilian();
    EXPECT_EQ(StrToDate("15/03/2024", br), DateTime::encode(2024, 3, 15));
    EXPECT_EQ(StrToDate(" 5/3/2024 ", br), DateTime::encode(2024, 3, 5));
    // A dash is accepted although the settings use a slash; spaces between the parts are not, as
    // the list of bad inputs shows.
    EXPECT_EQ(StrToDate("15-03-2024", br), DateTime::encode(2024, 3, 15));
    EXPECT_EQ(StrToDate("03/15/2024", FormatSettings::english()), DateTime::encode(2024, 3, 15));
    // Without a year, the current one is taken.
    EXPECT_EQ(StrToDate("15/03", br), DateTime::encode(QDate::currentDate().year(), 3, 15));
    // A two-digit year goes to a century near today, so the test checks the last two digits and a
    // distance of at most 50 years instead of a fixed year.
    const int year = StrToDate("01/01/24", br).date().year();
    EXPECT_EQ(year % 100, 24);
    EXPECT_LE(std::abs(year - QDate::currentDate().year()), 50);
    for (const char* bad :
         {"", "abc", "31/02/2024", "15/13/2024", "15/03/2024 x", "15/03/2024/1", "15 03 2024"}) {
        try {
            StrToDate(QString::fromUtf8(bad), br);
            // Records the failure without leaving the loop, so the remaining inputs are still
            // tried.
            ADD_FAILURE() << bad;
        } catch (const ConvertError& e) {
            // The message must quote the input just as it was given.
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid date").arg(QString::fromUtf8(bad)));
        }
    }
}

TEST(StrToDateTime, DateWithOptionalTimeOrIso)
{
    const auto br = FormatSettings::brazilian();
    EXPECT_EQ(StrToDateTime("15/03/2024 14:05", br), DateTime::encode(2024, 3, 15, 14, 5));
    EXPECT_EQ(StrToDateTime("15/03/2024 14:05:09", br), DateTime::encode(2024, 3, 15, 14, 5, 9));
    EXPECT_EQ(StrToDateTime("03/15/2024 2:05:09 PM", FormatSettings::english()),
              DateTime::encode(2024, 3, 15, 14, 5, 9));
    // ISO text is understood whatever the settings say.
    EXPECT_EQ(StrToDateTime("2024-03-15T14:05:09", br), DateTime::encode(2024, 3, 15, 14, 5, 9));
    // what DateTimeToStr writes reads back
    const DateTime dt = DateTime::encode(2024, 12, 31, 23, 59, 58);
    EXPECT_EQ(StrToDateTime(DateTimeToStr(dt, br), br), dt);
    // The English text uses a 12-hour clock, so 23:59:58 survives just if the PM mark is both
    // written and read.
    EXPECT_EQ(StrToDateTime(DateTimeToStr(dt, FormatSettings::english()), FormatSettings::english()), dt);
    // Refused are an hour or minute out of range, a date run together with its time, and a time
    // without a date.
    for (const char* bad : {"15/03/2024 25:00", "15/03/2024 10:61", "15/03/202410:00", "13:00 PM"})
        EXPECT_THROW(StrToDateTime(QString::fromUtf8(bad), br), ConvertError) << bad;
}

} // namespace
