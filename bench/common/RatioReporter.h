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
            const double ratio = figure->second / floor->second;
            std::printf("RATIO %s %s cpu | floor %s %s | ratio %.2f", p.figure.c_str(),
                        readable(figure->second).c_str(), p.floor.c_str(), readable(floor->second).c_str(),
                        ratio);
            if (p.goal > 0)
                std::printf(" | goal <= %.2g%s", p.goal, ratio <= p.goal ? "" : "  GOAL NOT MET");
            std::printf("\n");
        }
        std::fflush(stdout);
    }

  private:
    static std::string readable(double ms)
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
