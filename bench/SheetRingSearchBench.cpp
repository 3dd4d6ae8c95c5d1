// The ring around a clicked point on sheets of about 10^4 and 10^5 segments: a lattice of horizontal and vertical
// polylines whose segments all cross one another inside. BM_RingNetworkBuild builds the network and finds the
// ring (goal: the 10^5 run at most 15 times the 10^4 run, the pairs found through a grid over segment boxes);
// BM_RingSecondClick finds a ring in the kept network (all lines selected, so nobody is asked) (goal: at most 1 % of
// the build). The peer in the same run, BM_AllPairsBoxes, only compares the boxes of all pairs of segments, the way the
// grid avoids.

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxRingSearch.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
/// Lines per direction for about `segments` segments (2 k^2).
int LinesFor(std::int64_t segments)
{
    int k = 1;
    while (2LL * k * k < segments)
        ++k;
    return k;
}

std::vector<tagPOLYVERTEX> Row(int k, int j, bool horizontal)
{
    std::vector<tagPOLYVERTEX> list;
    for (int i = 0; i <= k; ++i) {
        tagPOLYVERTEX v;
        v.x = horizontal ? i : j + 0.5;
        v.y = horizontal ? j + 0.5 : i;
        list.push_back(v);
    }
    return list;
}

struct Lattice
{
    explicit Lattice(std::int64_t segments) : k(LinesFor(segments))
    {
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        for (int j = 0; j < k; ++j)
            for (const bool horizontal : {true, false})
                sheet.AddElement(KxDrawBase::CreateItemFromVertices(Row(k, j, horizontal), kDrawPolyline, 0), 0);
        // Selected lines: the search takes them without asking first.
        sheet.SelectAll();
    }
    int k;
    KxLayers layers{1};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Gitter")};
};

void BM_RingNetworkBuild(benchmark::State& state)
{
    Lattice lattice(state.range(0));
    std::vector<tagPOLYVERTEX> ring;
    for (auto _ : state) {
        KxRingSearch search(KxFeedback::Silent());
        benchmark::DoNotOptimize(search.Find(lattice.sheet, nullptr, KxPoint(lattice.k / 2.0, lattice.k / 2.0), ring));
    }
    state.counters["segments"] = 2.0 * lattice.k * lattice.k;
}
BENCHMARK(BM_RingNetworkBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RingSecondClick(benchmark::State& state)
{
    Lattice lattice(state.range(0));
    std::vector<tagPOLYVERTEX> ring;
    KxRingSearch search(KxFeedback::Silent());
    search.Find(lattice.sheet, nullptr, KxPoint(1.0, 1.0), ring);
    for (auto _ : state)
        benchmark::DoNotOptimize(search.Find(lattice.sheet, nullptr, KxPoint(lattice.k / 2.0, lattice.k / 2.0), ring));
    state.counters["builds"] = search.BuildCount();
}
BENCHMARK(BM_RingSecondClick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AllPairsBoxes(benchmark::State& state)
{
    const int k = LinesFor(state.range(0));
    struct Box
    {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            boxes.push_back({double(i) - 1, j + 0.5 - 1, i + 1.0 + 1, j + 0.5 + 1});
            boxes.push_back({j + 0.5 - 1, double(i) - 1, j + 0.5 + 1, i + 1.0 + 1});
        }
    for (auto _ : state) {
        std::int64_t overlaps = 0;
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                overlaps += boxes[a].x1 >= boxes[b].x0 && boxes[b].x1 >= boxes[a].x0 && boxes[a].y1 >= boxes[b].y0 &&
                            boxes[b].y1 >= boxes[a].y0;
        benchmark::DoNotOptimize(overlaps);
    }
}
BENCHMARK(BM_AllPairsBoxes)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace
