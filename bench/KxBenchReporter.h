#pragma once
// The console output of a benchmark program plus lines of its own after the last run: a program
// derives from KxBenchReporter, reads the collected times in Summary(), and starts through
// KxBenchMain, which first checks that the compared implementations agree.

#include "KxCoreRegisterResources.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class KxBenchReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // A repeated benchmark's median (after its repetitions, also where only aggregates are shown) stands for
        // the benchmark.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median")
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        Summary();
    }

protected:
    /// Prints the program's own lines; the times are in each benchmark's unit.
    virtual void Summary() = 0;

    /// The time of the named benchmark, if it ran.
    std::optional<double> Time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? std::nullopt : std::optional<double>(found->second);
    }

    /// Prints "<label>: <ratio>" of the two times when both ran.
    void PrintRatio(const char* label, const std::string& ours, const std::string& peer) const
    {
        const auto a = Time(ours);
        const auto b = Time(peer);
        if (a && b && *b > 0)
            std::printf("%s: %.2f\n", label, *a / *b);
    }

private:
    std::map<std::string, double> m_times;
};

/// Runs the benchmarks with the reporter after `agree` confirmed that the compared results match.
inline int KxBenchMain(int argc, char** argv, const std::function<bool()>& agree, KxBenchReporter& reporter)
{
    KxCoreRegisterResources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!agree())
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
