// Pairing the points of two stores without names: a site of scattered points against its copy turned by
// 50 gon and moved, without every tenth point and with foreign points of its own, at 10^4 and 10^5 points.
// Stores this large pair through the short bases of a sample of points; the full comparison of every pair of
// bases is not run (it would take hours at 10^5).

#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace
{
void AddPairingPoint(KxPointArray& store, double x, double y)
{
    store.AddPoint(u"P", 3, x, y, 0.0, nullptr, nullptr, -1, nullptr, 1);
}

void BuildPairingStores(int count, KxPointArray& mine, KxPointArray& theirs)
{
    std::mt19937 random(104);
    std::uniform_real_distribution<double> east(0.0, 2000.0), north(0.0, 2000.0);
    const double turn = 50.0 * std::numbers::pi / 200.0;
    const auto addCopy = [&](double x, double y) {
        AddPairingPoint(theirs, 3500000.0 + x * std::cos(turn) + y * std::sin(turn),
                        5800000.0 - x * std::sin(turn) + y * std::cos(turn));
    };
    for (int k = 0; k < count; ++k) {
        const double x = east(random), y = north(random);
        AddPairingPoint(mine, 4580000.0 + x, 5820000.0 + y);
        if (k % 10 != 3) addCopy(x, y);
    }
    for (int k = 0; k < count / 20; ++k)
        addCopy(east(random), north(random));
}

void BM_IdentifyPointsSampled(benchmark::State& state)
{
    KxPointArray mine(5, 0), theirs(5, 0);
    BuildPairingStores(static_cast<int>(state.range(0)), mine, theirs);
    std::int64_t paired = 0;
    for (auto _ : state) {
        KxIntArray matches;
        KxTransformation transformation;
        paired = mine.IdentifyPoints(&theirs, &matches, &transformation, 0.01, -1.0, nullptr, 0, KxFeedback::Silent(),
                                     0, 100);
        benchmark::DoNotOptimize(paired);
    }
    state.counters["paired"] = static_cast<double>(paired);
}
BENCHMARK(BM_IdentifyPointsSampled)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
