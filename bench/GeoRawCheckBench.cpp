// Checking the readings of one raw station of 10^3, 10^4 and 5 * 10^4 readings with the pair comparison on: each
// target measured twice, in both faces, so that every name has one earlier reading, and every 50th target a second
// name for the target before it. The check through its name groups and the distance window runs against the plain
// check of every earlier reading and every pair, kept as the reference, in the same run. Goal: the same message
// counts and n log n growth (the plain check grows with n^2: 2500 times from 10^3 to 5 * 10^4 readings). Measured
// (Release, one core, machine load ~15, medians of 3, two runs): 0.17 / 1.64-1.76 / 13.2-13.7 ms, growth 9.8-10.4
// (before the radix sort of the distances: 0.221 / 2.68 ms, 12.2 at load ~8), the plain check 9.7 ms / 0.99 s at
// 10^3 / 10^4; 20 / 200 / 1000 messages in both.

#include "tachy/KxRawStation.h"

#include "app/KxReports.h"
#include "tests/KxRawCheckQuadraticReference.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
/// A report writer that counts the messages and keeps none.
class CheckBenchReports : public KxReports
{
public:
    int WriteError(int, const QString&, const QString&) override
    {
        ++count;
        return 1;
    }
    int64_t count = 0;
};

std::vector<KxRawReading> CheckBenchReadings(int64_t count)
{
    std::mt19937_64 random(98);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<KxRawReading> readings;
    readings.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        KxRawReading r;
        const int64_t target = i / 2;
        r.name = QStringLiteral("P%1").arg(target).rightJustified(16, u' ') + u'0';
        r.code = 20;
        r.dist = 5 + 995 * unit(random);
        r.hz = 400 * unit(random);
        r.v = 95 + 10 * unit(random);
        if (target % 50 == 49 && i % 2 == 0) {
            // A second name for the target measured just before.
            const KxRawReading& twin = readings[readings.size() - 2];
            r.dist = twin.dist + 0.01;
            r.hz = twin.hz + 0.01;
            r.v = twin.v + 0.01;
        }
        if (i % 2 == 1) {
            const KxRawReading& faceOne = readings.back();
            r.dist = faceOne.dist + 0.002;
            r.hz = faceOne.hz >= 200 ? faceOne.hz - 200 : faceOne.hz + 200;
            r.v = 400 - faceOne.v;
        }
        readings.push_back(r);
    }
    return readings;
}

void BM_RawCheckGrouped(benchmark::State& state)
{
    const std::vector<KxRawReading> readings = CheckBenchReadings(state.range(0));
    CheckBenchReports reports;
    for (auto _ : state) {
        state.PauseTiming();
        KxRawStation station(QStringLiteral("ST"), tag_OBJINFO(), 1, state.range(0));
        station.SetReports(&reports);
        for (size_t i = 0; i < readings.size(); ++i)
            station.InsertReading(static_cast<int64_t>(i), readings[i]);
        state.ResumeTiming();
        station.CheckReadings(1);
    }
    state.counters["messages"] = static_cast<double>(reports.count) / static_cast<double>(state.iterations());
    state.SetComplexityN(state.range(0));
}

void BM_RawCheckPlainReference(benchmark::State& state)
{
    const std::vector<KxRawReading> readings = CheckBenchReadings(state.range(0));
    int64_t messages = 0;
    for (auto _ : state) {
        const QStringList log =
            kxrawcheckref::QuadraticReadingCheck(readings, KxRawParams(), 1, QStringLiteral("ST"));
        messages += log.size();
        benchmark::DoNotOptimize(log);
    }
    state.counters["messages"] = static_cast<double>(messages) / static_cast<double>(state.iterations());
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_RawCheckGrouped)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_RawCheckPlainReference)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);
