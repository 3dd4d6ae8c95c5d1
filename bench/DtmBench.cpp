// The triangulation core (KxDtmCore::TriangulateAll) on 10^5 and 10^6 random points: the time per
// point stays nearly flat from one size to the next when the build is near-linear (no shifting of a
// sorted line table per insertion, no unbounded recursion). The points are uniform over a 10 km
// square; the store rounds them to 0.1 mm as terrain models do. Before timing, a net of 10^4 points
// is checked for the line and triangle counts every planar triangulation has (3n - 3 - h lines,
// 2n - 2 - h triangles with h hull points).

#include "dtm/KxDtmCore.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace
{
class BenchDtm : public KxDtmCore
{
public:
    explicit BenchDtm(KxPointArray* store) { m_pPoints = store; }
    ~BenchDtm() override = default;
};

std::unique_ptr<KxPointArray> RandomStore(std::int64_t count)
{
    auto store = std::make_unique<KxPointArray>(1000, 0);
    store->DtmSubset().SetRound(1);
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> east(3500000.0, 3510000.0), north(5400000.0, 5410000.0);
    store->InitFastLoad();
    for (std::int64_t k = 0; k < count; ++k) {
        const std::string digits = std::to_string(k + 1);
        const std::u16string name(digits.begin(), digits.end());
        store->AddPoint(name.c_str(), east(random), north(random), 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr,
                        nullptr);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    return store;
}

void BM_Triangulate(benchmark::State& state)
{
    const auto store = RandomStore(state.range(0));
    BenchDtm model(store.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0));
    state.counters["per point"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_Triangulate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class DtmReporter : public KxBenchReporter
{
    void Summary() override
    {
        const auto small = Time("BM_Triangulate/100000/iterations:1");
        const auto large = Time("BM_Triangulate/1000000/iterations:1");
        if (small)
            std::printf("10^5 points: %.3f microseconds per point\n", *small * 1e3 / 1e5);
        if (large)
            std::printf("10^6 points: %.3f microseconds per point\n", *large * 1e3 / 1e6);
        if (small && large)
            std::printf("time per point, 10^6 against 10^5: %.2f\n", (*large / 1e6) / (*small / 1e5));
    }
};

bool NetIsPlanar()
{
    const std::int64_t n = 10000;
    const auto store = RandomStore(n);
    BenchDtm model(store.get());
    KxIntArray hull;
    if (model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0) != 1 || model.GetHull(&hull, 1, 1, 0) != 1)
        return false;
    const std::int64_t h = hull.GetSize() - 1;
    std::int64_t stats[5];
    const bool planar = model.GetLineCount(stats) == 3 * n - 3 - h && stats[4] == 2 * n - 2 - h;
    if (!planar)
        std::fprintf(stderr, "the net of %lld points is not planar\n", static_cast<long long>(n));
    return planar;
}
} // namespace

int main(int argc, char** argv)
{
    DtmReporter reporter;
    return KxBenchMain(argc, argv, NetIsPlanar, reporter);
}
