// The triangulation core (KxDtmCore::TriangulateAll) against CGAL's Delaunay triangulation (exact
// predicates, inexact constructions; spatially sorted insertion) on the same points, and the ratio of the
// two times per set (above 1: ours is slower):
// - 10^4, 10^5 and 10^6 points uniform over a 10 km square at Gauss-Krüger coordinates (sweep, mode 0);
// - square grids of 316² and 1000² points, 1 m apart, loaded in shuffled order, built by the grid path and
//   by the sweep alone;
// - a compact model whose west side is a straight column of equal x (nine points in ten on the column, the others
//   uniform over the square east of it), 5,000 and 50,000 points, and the growth of our time per tenfold points
//   (goal: at most 12): the sweep starts on the column, whose points all come before the first triangle's third.
// The store rounds the positions to 0.1 mm and CGAL gets the rounded positions in the model's order.
// Before timing, the nets of 10^4 random points and of a 100² grid (either path) are checked to join the
// same number of points with the same numbers of hull points, lines and triangles as CGAL's.

#include "dtm/KxDtmCore.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include "KxBenchDtmStore.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/circulator.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;

class BenchDtm : public KxDtmCore
{
public:
    explicit BenchDtm(KxPointArray* store) { m_pPoints = store; }
    ~BenchDtm() override = default;
};

// One point set: the store with its terrain-model subset and the same rounded positions for CGAL.
struct PointSet
{
    std::unique_ptr<KxPointArray> store;
    std::vector<Kernel::Point_2> positions;
};

void LoadPointSet(PointSet& set, const std::vector<std::pair<double, double>>& points)
{
    set.store = KxBenchDtmStore(points);
    for (std::int64_t k = 0; k < set.store->DtmSubset().GetCount(); ++k) {
        const KxPoint p = set.store->DtmSubset().GetPoint(k);
        set.positions.emplace_back(p.x, p.y);
    }
}

// The set of the key from the cache, loaded from the positions `make` gives the first time.
template <typename Make>
const PointSet& CachedSet(std::map<std::int64_t, PointSet>& sets, std::int64_t key, Make make)
{
    PointSet& set = sets[key];
    if (!set.store)
        LoadPointSet(set, make());
    return set;
}

const PointSet& RandomPoints(std::int64_t count)
{
    static std::map<std::int64_t, PointSet> sets;
    return CachedSet(sets, count, [count] {
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> east(3500000.0, 3510000.0), north(5400000.0, 5410000.0);
        std::vector<std::pair<double, double>> points;
        for (std::int64_t k = 0; k < count; ++k) {
            const double x = east(random);
            points.emplace_back(x, north(random));
        }
        return points;
    });
}

const PointSet& GridPoints(std::int64_t side)
{
    static std::map<std::int64_t, PointSet> sets;
    return CachedSet(sets, side, [side] {
        std::vector<std::pair<double, double>> points;
        for (std::int64_t i = 0; i < side; ++i)
            for (std::int64_t j = 0; j < side; ++j)
                points.emplace_back(3500000.0 + static_cast<double>(i), 5400000.0 + static_cast<double>(j));
        std::shuffle(points.begin(), points.end(), std::mt19937_64(815));
        return points;
    });
}

// Nine points in ten evenly spaced on the column x = 3500000 m over 5 km in y; the others uniform east of it.
const PointSet& ColumnPoints(std::int64_t count)
{
    static std::map<std::int64_t, PointSet> sets;
    return CachedSet(sets, count, [count] {
        std::mt19937_64 random(4712);
        const std::int64_t column = count / 10 * 9;
        const double spacing = 5000.0 / static_cast<double>(column);
        std::uniform_real_distribution<double> east(3500000.0, 3505000.0), north(5400000.0, 5405000.0);
        std::vector<std::pair<double, double>> points;
        for (std::int64_t k = 0; k < column; ++k)
            points.emplace_back(3500000.0, 5400000.0 + spacing * static_cast<double>(k));
        while (static_cast<std::int64_t>(points.size()) < count) {
            const double x = east(random);
            points.emplace_back(x, north(random));
        }
        return points;
    });
}

void RunCore(benchmark::State& state, const PointSet& set, int tryGrid)
{
    BenchDtm model(set.store.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(model.TriangulateAll(0, KxFeedback::Default(), 0.0, tryGrid));
}

void RunCgal(benchmark::State& state, const PointSet& set)
{
    for (auto _ : state) {
        Delaunay net;
        net.insert(set.positions.begin(), set.positions.end());
        benchmark::DoNotOptimize(net.number_of_faces());
    }
}

void BM_Core(benchmark::State& state)
{
    RunCore(state, RandomPoints(state.range(0)), 0);
}

void BM_Cgal(benchmark::State& state)
{
    RunCgal(state, RandomPoints(state.range(0)));
}

void BM_CoreColumn(benchmark::State& state)
{
    RunCore(state, ColumnPoints(state.range(0)), 0);
}

void BM_CgalColumn(benchmark::State& state)
{
    RunCgal(state, ColumnPoints(state.range(0)));
}

void BM_CoreGridPath(benchmark::State& state)
{
    RunCore(state, GridPoints(state.range(0)), 1);
}

void BM_CoreGridSweep(benchmark::State& state)
{
    RunCore(state, GridPoints(state.range(0)), 0);
}

void BM_CgalGrid(benchmark::State& state)
{
    RunCgal(state, GridPoints(state.range(0)));
}

BENCHMARK(BM_Core)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cgal)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreGridPath)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreGridSweep)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalGrid)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreColumn)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalColumn)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

class DtmCgalReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* size : {"10000", "100000", "1000000"}) {
            const std::string label = std::string(size) + " random points, ours against CGAL";
            PrintRatio(label.c_str(), std::string("BM_Core/") + size, std::string("BM_Cgal/") + size);
        }
        PrintRatio("1000x1000 grid, grid path against CGAL", "BM_CoreGridPath/1000", "BM_CgalGrid/1000");
        PrintRatio("316x316 grid, sweep against CGAL", "BM_CoreGridSweep/316", "BM_CgalGrid/316");
        PrintRatio("1000x1000 grid, sweep against CGAL", "BM_CoreGridSweep/1000", "BM_CgalGrid/1000");
        PrintRatio("5000 points with a column of equal x, ours against CGAL", "BM_CoreColumn/5000", "BM_CgalColumn/5000");
        PrintRatio("50000 points with a column of equal x, ours against CGAL", "BM_CoreColumn/50000",
                   "BM_CgalColumn/50000");
        PrintRatio("column of equal x, growth of our time from 5000 to 50000 points", "BM_CoreColumn/50000",
                   "BM_CoreColumn/5000");
        const auto small = Time("BM_CoreGridSweep/316");
        const auto large = Time("BM_CoreGridSweep/1000");
        if (small && large)
            std::printf("grid sweep, time per point 1000x1000 against 316x316: %.2f\n",
                        (*large / 1e6) / (*small / (316.0 * 316.0)));
    }
};

// The same numbers of points, hull points, lines and triangles as CGAL's net.
bool SameCountsAsCgal(const PointSet& set, int tryGrid, const char* what)
{
    BenchDtm model(set.store.get());
    KxIntArray hull;
    if (model.TriangulateAll(0, KxFeedback::Default(), 0.0, tryGrid) != 1 || model.GetHull(&hull, 1, 0, 0) != 1)
        return false;
    std::int64_t stats[5];
    const std::int64_t lines = model.GetLineCount(stats);
    Delaunay net;
    net.insert(set.positions.begin(), set.positions.end());
    const auto edges = std::distance(net.finite_edges_begin(), net.finite_edges_end());
    const auto hullPoints = CGAL::circulator_size(net.incident_vertices(net.infinite_vertex()));
    const bool same = static_cast<std::int64_t>(net.number_of_vertices()) == set.store->DtmSubset().GetCount() &&
                      lines == edges && stats[4] == static_cast<std::int64_t>(net.number_of_faces()) &&
                      hull.GetSize() == static_cast<std::int64_t>(hullPoints);
    if (!same)
        std::fprintf(stderr, "the net of the %s differs from CGAL's\n", what);
    return same;
}

bool SameCounts()
{
    return SameCountsAsCgal(RandomPoints(10000), 0, "10^4 random points") &&
           SameCountsAsCgal(GridPoints(100), 1, "100x100 grid (grid path)") &&
           SameCountsAsCgal(GridPoints(100), 0, "100x100 grid (sweep)");
}
} // namespace

int main(int argc, char** argv)
{
    DtmCgalReporter reporter;
    return KxBenchMain(argc, argv, SameCounts, reporter);
}
