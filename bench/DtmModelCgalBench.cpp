// A terrain model with breaklines against CGAL's constrained Delaunay triangulation of the same points and
// constraints: 10^5 points uniform over a 10 km square (rounded by the store to 0.1 mm, CGAL gets the
// rounded positions in the model's order) and 100 breaklines, each a chain through every fifth point of a 5 m
// band across the square (the bands lie 100 m apart, so no two chains cross). Ours: the whole net
// (KxDtmCore::TriangulateAll) and each chain segment forced into it (TriangulateLine); CGAL: the points inserted as
// a range and each segment as a constraint. The goal: ours at most 2 times CGAL's time, also at 10^6 points.
// Ours is far from it: most segments are forced by deleting the lines they cross and cutting ears, and every
// deleted or added row shifts the rest of the table, so each segment costs the table's length; 10^6 points are
// left out until that changes (hours instead of seconds). Before timing, every segment is checked to be a line
// of our model and a constrained edge of CGAL's.

#include "model/KxDtmBase.h"

#include "points/KxPointArray.h"

#include "KxBenchDtmStore.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;

constexpr int kBands = 100;
constexpr double kBandWidth = 5.0;
constexpr double kBandSpacing = 100.0;

/// The points and the breaklines (chains of model point numbers from 1) of one set.
struct BreaklineSet
{
    std::unique_ptr<KxPointArray> store;
    std::vector<Kernel::Point_2> positions;
    std::vector<std::vector<std::int64_t>> chains;
};

std::vector<std::vector<std::int64_t>> Chains(const std::vector<Kernel::Point_2>& positions)
{
    std::vector<std::vector<std::pair<double, std::int64_t>>> bands(kBands);
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const double offset = positions[k].y() - 5400000.0 - kBandSpacing / 2.0;
        const int band = static_cast<int>(offset / kBandSpacing);
        if (offset < 0.0 || band >= kBands || offset - band * kBandSpacing > kBandWidth)
            continue;
        bands[static_cast<std::size_t>(band)].emplace_back(positions[k].x(), static_cast<std::int64_t>(k) + 1);
    }
    std::vector<std::vector<std::int64_t>> chains;
    for (auto& band : bands) {
        std::sort(band.begin(), band.end());
        std::vector<std::int64_t> chain;
        for (std::size_t i = 0; i < band.size(); i += 5)
            chain.push_back(band[i].second);
        if (chain.size() >= 2)
            chains.push_back(std::move(chain));
    }
    return chains;
}

const BreaklineSet& Points(std::int64_t count)
{
    static std::map<std::int64_t, BreaklineSet> sets;
    BreaklineSet& set = sets[count];
    if (set.store)
        return set;
    std::mt19937_64 random(2027);
    std::uniform_real_distribution<double> east(3500000.0, 3510000.0), north(5400000.0, 5410000.0);
    std::vector<std::pair<double, double>> points;
    for (std::int64_t k = 0; k < count; ++k) {
        const double x = east(random);
        points.emplace_back(x, north(random));
    }
    set.store = KxBenchDtmStore(points);
    for (std::int64_t k = 0; k < set.store->DtmSubset().GetCount(); ++k) {
        const KxPoint p = set.store->DtmSubset().GetPoint(k);
        set.positions.emplace_back(p.x, p.y);
    }
    set.chains = Chains(set.positions);
    return set;
}

/// Our model with the breaklines forced in; 0 when a segment could not be forced.
int BuildOurs(KxDtmBase& model, const BreaklineSet& set, KxFeedback& quiet)
{
    if (model.TriangulateAll(0, quiet, 0.0, 0) != 1)
        return 0;
    int removed = 0;
    for (const std::vector<std::int64_t>& chain : set.chains)
        for (std::size_t i = 1; i < chain.size(); ++i)
            if (model.TriangulateLine(chain[i - 1], chain[i], nullptr, 0, &removed, quiet) != 1)
                return 0;
    return 1;
}

void BuildCgal(Cdt& net, const BreaklineSet& set)
{
    net.insert(set.positions.begin(), set.positions.end());
    for (const std::vector<std::int64_t>& chain : set.chains)
        for (std::size_t i = 1; i < chain.size(); ++i)
            net.insert_constraint(set.positions[static_cast<std::size_t>(chain[i - 1] - 1)],
                                  set.positions[static_cast<std::size_t>(chain[i] - 1)]);
}

void BM_CoreBreaklines(benchmark::State& state)
{
    const BreaklineSet& set = Points(state.range(0));
    KxSilentFeedback quiet;
    for (auto _ : state) {
        KxDtmBase model(nullptr, set.store.get());
        benchmark::DoNotOptimize(BuildOurs(model, set, quiet));
    }
}

void BM_CgalBreaklines(benchmark::State& state)
{
    const BreaklineSet& set = Points(state.range(0));
    for (auto _ : state) {
        Cdt net;
        BuildCgal(net, set);
        benchmark::DoNotOptimize(net.number_of_faces());
    }
}

BENCHMARK(BM_CoreBreaklines)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CgalBreaklines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class DtmModelCgalReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("100000 points with breaklines, ours against CGAL", "BM_CoreBreaklines/100000/iterations:1",
                   "BM_CgalBreaklines/100000/iterations:1");
    }
};

/// Every segment a line of our model and a constrained edge of CGAL's.
bool SegmentsInBoth()
{
    const BreaklineSet& set = Points(100000);
    KxSilentFeedback quiet;
    KxDtmBase model(nullptr, set.store.get());
    if (!BuildOurs(model, set, quiet)) {
        std::fprintf(stderr, "a breakline could not be forced into our model\n");
        return false;
    }
    Cdt net;
    BuildCgal(net, set);
    std::size_t segments = 0;
    for (const std::vector<std::int64_t>& chain : set.chains) {
        for (std::size_t i = 1; i < chain.size(); ++i, ++segments) {
            if (model.GetLineIndex(chain[i - 1], chain[i]) == 0) {
                std::fprintf(stderr, "segment %lld - %lld is no line of our model\n",
                             static_cast<long long>(chain[i - 1]), static_cast<long long>(chain[i]));
                return false;
            }
        }
    }
    const auto constrained = static_cast<std::size_t>(
        std::count_if(net.finite_edges_begin(), net.finite_edges_end(), [&](const Cdt::Edge& e) { return net.is_constrained(e); }));
    std::printf("%zu breakline segments in %zu chains; CGAL holds %zu constrained edges\n", segments, set.chains.size(),
                constrained);
    return constrained == segments;
}
} // namespace

int main(int argc, char** argv)
{
    DtmModelCgalReporter reporter;
    return KxBenchMain(argc, argv, SegmentsInBoth, reporter);
}
