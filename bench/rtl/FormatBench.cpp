// Cost of turning values into text: every printed cell of a report or a
// mirror invoice goes through one of these.
#include "rtl/DateFormat.h"
#include "rtl/NumberFormat.h"
#include "rtl/Variant.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FormatFloatMoney(benchmark::State& state)
{
    const auto fs = rtl::FormatSettings::brazilian();
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), value, fs));
        value += 0.01;
    }
}
BENCHMARK(BM_FormatFloatMoney);

void BM_FormatFloatSections(benchmark::State& state)
{
    const auto fs = rtl::FormatSettings::brazilian();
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
    for (auto _ : state)
        benchmark::DoNotOptimize(value.toString());
}
BENCHMARK(BM_VariantDefaultText);

} // namespace
