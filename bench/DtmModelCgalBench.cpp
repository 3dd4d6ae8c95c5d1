// A terrain model with breaklines against CGAL's constrained Delaunay triangulation of the same points and
// constraints: 10^4, 10^5 and 10^6 points uniform over a 10 km square (rounded by the store to 0.1 mm, CGAL gets
// the rounded positions in the model's order) and up to 100 breaklines, each a chain through every fifth point of
// a 5 m band across the square (the bands lie 100 m apart, so no two chains cross). Ours: the whole net
// (KxDtmCore::TriangulateAll) and each chain segment forced into it (TriangulateLine); CGAL: the points inserted as
// a range and each segment as a constraint. The goal: ours at most 2 times CGAL's time at 10^5 and 10^6 points.
// At 10^4 points only the bands with six points or more give a chain, of segments some kilometres long; at 10^5
// points the chains have ten segments of about 1 km each, which cross some 70 lines apiece; at 10^6 points a
// hundred segments of about 100 m. Most segments are forced by deleting the lines they cross and cutting ears;
// the rows between the first and the last one touched shift in the sorted table, so a long segment costs its
// share of the table. Before timing, every segment is checked at every size to be a line of our model and a
// constrained edge of CGAL's.

#include "model/KxDtmBase.h"

#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"

#include "KxBenchDtmStore.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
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

BENCHMARK(BM_CoreBreaklines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CgalBreaklines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class DtmModelCgalReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("10000 points with breaklines, ours against CGAL", "BM_CoreBreaklines/10000/iterations:1",
                   "BM_CgalBreaklines/10000/iterations:1");
        PrintRatio("100000 points with breaklines, ours against CGAL", "BM_CoreBreaklines/100000/iterations:1",
                   "BM_CgalBreaklines/100000/iterations:1");
        PrintRatio("1000000 points with breaklines, ours against CGAL", "BM_CoreBreaklines/1000000/iterations:1",
                   "BM_CgalBreaklines/1000000/iterations:1");
    }
};

/// Whether a third point lies within the coordinate tolerance of the segment between its ends: the segment then
/// runs through that point, and our model reports it as unbuildable instead of forcing it (CGAL forces it, as the
/// point is not exactly on it).
bool RunsThroughPoint(const BreaklineSet& set, std::int64_t a, std::int64_t b)
{
    const double tol = KxCoreServices::Get().GetTolerance(0, 0);
    const Kernel::Point_2& pa = set.positions[static_cast<std::size_t>(a - 1)];
    const Kernel::Point_2& pb = set.positions[static_cast<std::size_t>(b - 1)];
    const double dx = pb.x() - pa.x(), dy = pb.y() - pa.y(), length = std::hypot(dx, dy);
    for (std::size_t k = 0; k < set.positions.size(); ++k) {
        const double qx = set.positions[k].x() - pa.x(), qy = set.positions[k].y() - pa.y();
        const double offset = (qx * dy - qy * dx) / length, station = (qx * dx + qy * dy) / length;
        if (std::fabs(offset) < tol && station > tol && station < length - tol)
            return true;
    }
    return false;
}

/// Every segment a line of our model, but those running through a point, and a constrained edge of CGAL's.
bool SegmentsInBoth(std::int64_t count)
{
    const BreaklineSet& set = Points(count);
    KxSilentFeedback quiet;
    KxDtmBase model(nullptr, set.store.get());
    if (!BuildOurs(model, set, quiet)) {
        std::fprintf(stderr, "a breakline could not be forced into our model\n");
        return false;
    }
    Cdt net;
    BuildCgal(net, set);
    std::size_t segments = 0, throughPoints = 0;
    for (const std::vector<std::int64_t>& chain : set.chains) {
        for (std::size_t i = 1; i < chain.size(); ++i, ++segments) {
            if (model.GetLineIndex(chain[i - 1], chain[i]) == 0 && RunsThroughPoint(set, chain[i - 1], chain[i])) {
                ++throughPoints;
            } else if (model.GetLineIndex(chain[i - 1], chain[i]) == 0) {
                std::fprintf(stderr, "segment %lld - %lld is no line of our model\n",
                             static_cast<long long>(chain[i - 1]), static_cast<long long>(chain[i]));
                return false;
            }
        }
    }
    const auto constrained = static_cast<std::size_t>(
        std::count_if(net.finite_edges_begin(), net.finite_edges_end(), [&](const Cdt::Edge& e) { return net.is_constrained(e); }));
    std::printf("%lld points: %zu breakline segments in %zu chains, %zu of them through a point and left out of ours; "
                "CGAL holds %zu constrained edges\n",
                static_cast<long long>(count), segments, set.chains.size(), throughPoints, constrained);
    return constrained == segments;
}
} // namespace

int main(int argc, char** argv)
{
    DtmModelCgalReporter reporter;
    return KxBenchMain(
        argc, argv, [] { return SegmentsInBoth(10000) && SegmentsInBoth(100000) && SegmentsInBoth(1000000); },
        reporter);
}
