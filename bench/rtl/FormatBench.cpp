// Cost of turning values into text: every printed cell of a report or a
// mirror invoice goes through one of these. Each has a floor: Qt's own
// formatting of the same value to the nearest text it makes (Brazilian
// locale, grouped, fixed decimals), which knows no picture masks.
#include "rtl/DateFormat.h"
#include "rtl/NumberFormat.h"
#include "rtl/Variant.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QLocale>
#include <QVariant>

namespace {

void BM_FormatFloatMoney(benchmark::State& state)
{
    // Made before the loop, so that only the formatting is timed and not the building of the
    // settings.
    const auto fs = rtl::FormatSettings::brazilian();
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), value, fs));
        // The step moves the second decimal, the last one the mask prints, so each pass formats a
        // new number.
        value += 0.01;
    }
}
// Registers the function under its own name before main runs; main pairs the results by that name.
BENCHMARK(BM_FormatFloatMoney);

void BM_FormatFloatSections(benchmark::State& state)
{
    const auto fs = rtl::FormatSettings::brazilian();
    // Starts below zero so that the mask's second section, after the semicolon, is used too: at
    // 0.37 a pass the value turns positive after 3337 passes, and later ones take the first
    // section.
    double value = -1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::FormatFloat(QStringLiteral("#,0.###;-#,0.###"), value, fs));
        value += 0.37;
    }
}
BENCHMARK(BM_FormatFloatSections);

void BM_FloatToStr(benchmark::State& state)
{
    const auto fs = rtl::FormatSettings::brazilian();
    double value = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::FloatToStr(value, fs));
        value += 0.1;
    }
}
BENCHMARK(BM_FloatToStr);

void BM_FormatDateTime(benchmark::State& state)
{
    const auto fs = rtl::FormatSettings::brazilian();
    rtl::DateTime value = rtl::DateTime::encode(2024, 3, 15, 10, 30);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), value, fs));
        value = value + 0.37;
    }
}
BENCHMARK(BM_FormatDateTime);

void BM_VariantDefaultText(benchmark::State& state)
{
    const rtl::Variant value(12.5);
    // The value stays the same here, so DoNotOptimize is what keeps the unused text from being
    // optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(value.toString());
}
BENCHMARK(BM_VariantDefaultText);

// Qt's locale formatting of a changing value, the floor of the picture masks.
void localeFloor(benchmark::State& state, double value, double step, char format, int precision)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    for (auto _ : state) {
        // The precision counts decimals for 'f' but significant digits for 'g'.
        benchmark::DoNotOptimize(brazil.toString(value, format, precision));
        value += step;
    }
}

void BM_FormatFloatMoneyFloor(benchmark::State& state)
{
    // Same start and step as BM_FormatFloatMoney; change them together, or the ratio compares
    // different numbers.
    localeFloor(state, 1234567.891, 0.01, 'f', 2);
}
BENCHMARK(BM_FormatFloatMoneyFloor);

void BM_FormatFloatSectionsFloor(benchmark::State& state)
{
    localeFloor(state, -1234.5678, 0.37, 'f', 3);
}
BENCHMARK(BM_FormatFloatSectionsFloor);

void BM_FloatToStrFloor(benchmark::State& state)
{
    // Fifteen significant digits hide the binary error of the repeated sum: 0.1 added three times
    // gives 0.30000000000000004, printed as 0,3.
    localeFloor(state, 0.1, 0.1, 'g', 15);
}
BENCHMARK(BM_FloatToStrFloor);

void BM_FormatDateTimeFloor(benchmark::State& state)
{
    QDateTime value(QDate(2024, 3, 15), QTime(10, 30));
    for (auto _ : state) {
        // In Qt's pattern MM is the month and mm the minutes, where the other mask writes mm and
        // nn.
        benchmark::DoNotOptimize(value.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        // 0.37 of a day is 0.37 x 86400 = 31968 seconds, matching the step in BM_FormatDateTime:
        // 10:30:00, 19:22:48, then 04:15:36 the next day.
        value = value.addSecs(31968);
    }
}
BENCHMARK(BM_FormatDateTimeFloor);

void BM_VariantDefaultTextFloor(benchmark::State& state)
{
    const QVariant value(12.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(value.toString());
}
BENCHMARK(BM_VariantDefaultTextFloor);

} // namespace

int main(int argc, char** argv)
{
    // Each pair is the measured benchmark, then its floor. The names are plain strings the
    // compiler cannot check, so renaming a function means changing it here too.
    bench::runWithRatios(argc, argv,
                         {{"BM_FormatFloatMoney", "BM_FormatFloatMoneyFloor"},
                          {"BM_FormatFloatSections", "BM_FormatFloatSectionsFloor"},
                          {"BM_FloatToStr", "BM_FloatToStrFloor"},
                          {"BM_FormatDateTime", "BM_FormatDateTimeFloor"},
                          {"BM_VariantDefaultText", "BM_VariantDefaultTextFloor"}});
    return 0;
}
