// Parallels of closed contours: a wobbly ring of N vertices (radius 100 +- 3, seven waves), offset by 2
// outwards and inwards with KxDrawSheet::CalcParallel. The crossings are searched pair by pair, so the time
// grows with N^2; the program shows where contours of 10^3 to 10^4 vertices stand.

#include "drawing/KxPolyVertex.h"
#include "sheet/KxDrawSheet.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
std::vector<tagPOLYVERTEX> ParallelBenchRing(int count)
{
    std::vector<tagPOLYVERTEX> ring(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const double a = 2.0 * std::numbers::pi * (i % count) / count;
        const double r = 100.0 + 3.0 * std::sin(7.0 * a);
        ring[static_cast<std::size_t>(i)].x = r * std::cos(a);
        ring[static_cast<std::size_t>(i)].y = r * std::sin(a);
    }
    return ring;
}

void BM_ParallelOfRing(benchmark::State& state)
{
    const std::vector<tagPOLYVERTEX> ring = ParallelBenchRing(static_cast<int>(state.range(0)));
    const double distance = state.range(1) ? 2.0 : -2.0;
    std::vector<tagPOLYVERTEX> result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KxDrawSheet::CalcParallel(ring, distance, &result, nullptr, nullptr));
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(result.size());
}
} // namespace

BENCHMARK(BM_ParallelOfRing)->ArgsProduct({{1000, 4000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
