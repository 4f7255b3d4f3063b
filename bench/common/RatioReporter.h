#pragma once
// Prints each figure beside its floor after a Google Benchmark run, in the
// form tools/bench.sh gathers into its summary:
//   RATIO <figure> <time> cpu | floor <floor> <time> | ratio <r> | goal <= <g>
// Processor time: the machine is shared, so wall time would measure the
// neighbours as much as the code.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct RatioPair
{
    std::string figure; // benchmark function names
    std::string floor;
    double goal = 0; // 0: no goal, the ratio is shown for the record
};

inline std::string readableMs(double ms)
{
    char text[32];
    if (ms >= 1)
        std::snprintf(text, sizeof text, "%.1f ms", ms);
    else if (ms >= 1e-3)
        std::snprintf(text, sizeof text, "%.1f us", ms * 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f ns", ms * 1e6);
    return text;
}

// One line of the summary: a figure (of the kind of time given: "cpu" or
// "wall"), its floor and their ratio, with the goal when there is one.
inline void printRatio(const std::string& figure, double figureMs, const char* kind, const std::string& floor,
                       double floorMs, double goal)
{
    const double ratio = figureMs / floorMs;
    std::printf("RATIO %s %s %s | floor %s %s | ratio %.2f", figure.c_str(), readableMs(figureMs).c_str(),
                kind, floor.c_str(), readableMs(floorMs).c_str(), ratio);
    if (goal > 0)
        std::printf(" | goal <= %.2g%s", goal, ratio <= goal ? "" : "  GOAL NOT MET");
    std::printf("\n");
}

class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    explicit RatioReporter(std::vector<RatioPair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                cpuMs_[run.run_name.function_name] =
                    run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const RatioPair& p : pairs_) {
            const auto figure = cpuMs_.find(p.figure), floor = cpuMs_.find(p.floor);
            if (figure == cpuMs_.end() || floor == cpuMs_.end() || floor->second <= 0)
                continue;
            printRatio(p.figure, figure->second, "cpu", p.floor, floor->second, p.goal);
        }
        std::fflush(stdout);
    }

  private:
    std::vector<RatioPair> pairs_;
    std::map<std::string, double> cpuMs_;
};

// Runs the registered benchmarks with the ratios printed at the end.
inline void runWithRatios(int& argc, char** argv, std::vector<RatioPair> pairs)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

} // namespace bench
