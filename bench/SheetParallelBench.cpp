// Parallels of closed contours with KxDrawSheet::CalcParallel, 10^4 and 10^5 vertices, offset by 2 outwards
// and inwards: a smooth wobbly ring (radius 100 +- 3, seven waves) and a ring of square teeth 0.5 wide and 1
// deep with gaps of 0.5 (narrower than twice the distance, so that the inward parallel cuts out a reversed run
// per tooth and the outward one passes over every gap). The crossings and the nearness to the input are searched
// in trees of segment boxes, so the time grows a little faster than N: on the denser smooth ring more input
// segments lie near each point asked, and on the toothed ring each cut-out run moves the rest of the line once.

#include "drawing/KxPolyVertex.h"
#include "sheet/KxDrawSheet.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
tagPOLYVERTEX ParallelBenchVertex(double r, double a)
{
    tagPOLYVERTEX v{};
    v.x = r * std::cos(a);
    v.y = r * std::sin(a);
    return v;
}

std::vector<tagPOLYVERTEX> ParallelBenchRing(int count)
{
    std::vector<tagPOLYVERTEX> ring;
    for (int i = 0; i <= count; ++i) {
        const double a = 2.0 * std::numbers::pi * (i % count) / count;
        ring.push_back(ParallelBenchVertex(100.0 + 3.0 * std::sin(7.0 * a), a));
    }
    return ring;
}

/// count / 4 teeth of four vertices each (foot, top, top, foot) around a circle of circumference count / 4.
std::vector<tagPOLYVERTEX> ParallelBenchTeeth(int count)
{
    const int teeth = count / 4;
    const double radius = teeth / (2.0 * std::numbers::pi), turn = 2.0 * std::numbers::pi / teeth;
    std::vector<tagPOLYVERTEX> ring;
    for (int t = 0; t < teeth; ++t) {
        const double a = t * turn, b = a + turn / 2.0;
        ring.push_back(ParallelBenchVertex(radius, a));
        ring.push_back(ParallelBenchVertex(radius + 1.0, a));
        ring.push_back(ParallelBenchVertex(radius + 1.0, b));
        ring.push_back(ParallelBenchVertex(radius, b));
    }
    ring.push_back(ring.front());
    return ring;
}

void ParallelBenchRun(benchmark::State& state, const std::vector<tagPOLYVERTEX>& ring)
{
    const double distance = state.range(1) ? 2.0 : -2.0;
    std::vector<tagPOLYVERTEX> result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KxDrawSheet::CalcParallel(ring, distance, &result, nullptr, nullptr));
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(result.size());
}

void BM_ParallelOfRing(benchmark::State& state)
{
    ParallelBenchRun(state, ParallelBenchRing(static_cast<int>(state.range(0))));
}

void BM_ParallelOfToothedRing(benchmark::State& state)
{
    ParallelBenchRun(state, ParallelBenchTeeth(static_cast<int>(state.range(0))));
}
} // namespace

BENCHMARK(BM_ParallelOfRing)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParallelOfToothedRing)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
