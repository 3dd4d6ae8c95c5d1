// The build of a new terrain model as the task "Neues DGM aufbauen" runs it, and its near-point check against
// CGAL's k-d tree. Sets: 10^5 and 10^6 points uniform at one point per 10 m² (over 1 km² and 10 km²), and columns of
// 5·10^3 and 5·10^4 points of equal x, 2 cm apart (each point near its neighbours), beside 10^5 uniform points
// (rounded by the store to 0.1 mm as a project's points are).
// - BM_NearPointGroups: the groups of points closer than 0.1 m (KxDtmNearPointGroups::Find; the copy of the points
//   into it is not timed). Goals: at most 12 times the time per decade of points, at most 2 times CGAL's search,
//   and the set with the column of 5·10^4 points at most 12 times the one with 5·10^3 (linear: an x-sweep would
//   compare every pair of the column).
// - BM_CgalNearPairs: CGAL's Kd_tree built over the same positions and a Fuzzy_sphere search of radius 0.1 m
//   around every point, the peer of the grouping.
// - BM_NewModelBuild: the whole build path (choice, groups at 0.1 m, the first point of each group kept, the check
//   for points under 1 mm, the triangulation with its undo data) over a model of its own.
// Before timing, the groups are checked against the same numbering made from CGAL's neighbours: every point in
// order that is in no group yet takes the later points CGAL finds within 0.1 m (at a distance below it).

#include "facade/KxDtmFacade.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmNearPointGroups.h"
#include "tasks/KxDtmNewModel.h"
#include "utilities/KxFeedback.h"

#include "KxBenchDtmStore.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <CGAL/Fuzzy_sphere.h>
#include <CGAL/Kd_tree.h>
#include <CGAL/Search_traits_2.h>
#include <CGAL/Search_traits_adapter.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/property_map.h>

#include <boost/iterator/counting_iterator.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace
{
using Kernel = CGAL::Simple_cartesian<double>;
using PointMap = CGAL::Pointer_property_map<Kernel::Point_2>::const_type;
/// The tree holds the points' places in the set, so that a search names the points it finds.
using Traits = CGAL::Search_traits_adapter<std::size_t, PointMap, CGAL::Search_traits_2<Kernel>>;
using Tree = CGAL::Kd_tree<Traits>;
using Sphere = CGAL::Fuzzy_sphere<Traits>;

constexpr double kTolerance = 0.1;
/// Column sizes are given as this plus the column's length, uniform sets as their size.
constexpr std::int64_t kColumnMark = 1000000000;

struct NearPointSet
{
    std::unique_ptr<KxPointArray> store;
    std::vector<KxDtmNearPointGroups::Point> points; ///< in the model's order
    std::vector<Kernel::Point_2> positions;          ///< the same, for CGAL
};

std::vector<std::pair<double, double>> Uniform(std::int64_t count, std::mt19937_64& random)
{
    const double side = std::sqrt(10.0 * static_cast<double>(count));
    std::uniform_real_distribution<double> east(3500000.0, 3500000.0 + side), north(5400000.0, 5400000.0 + side);
    std::vector<std::pair<double, double>> points;
    for (std::int64_t k = 0; k < count; ++k) {
        const double x = east(random);
        points.emplace_back(x, north(random));
    }
    return points;
}

const NearPointSet& Points(std::int64_t code)
{
    static std::map<std::int64_t, NearPointSet> sets;
    NearPointSet& set = sets[code];
    if (set.store) return set;
    std::mt19937_64 random(103);
    std::vector<std::pair<double, double>> points;
    if (code > kColumnMark) {
        points = Uniform(100000, random);
        for (std::int64_t k = 0; k < code - kColumnMark; ++k)
            points.emplace_back(3500500.0, 5400000.0 + 0.02 * static_cast<double>(k));
    } else {
        points = Uniform(code, random);
    }
    set.store = KxBenchDtmStore(points);
    KxPointDtmSubset& subset = set.store->DtmSubset();
    for (std::int64_t k = 0; k < subset.GetCount(); ++k) {
        KxDtmNearPointGroups::Point point;
        point.key = subset.GetRealIndex(k);
        set.store->GetPoint(point.key, &point.x, &point.y, &point.z);
        set.points.push_back(point);
        set.positions.emplace_back(point.x, point.y);
    }
    return set;
}

/// CGAL's search around every point; with neighbours, the places found for each point (itself among them).
std::size_t CgalNearPairs(const NearPointSet& set, std::vector<std::vector<std::size_t>>* neighbours)
{
    const Traits traits(CGAL::make_property_map(set.positions));
    Tree tree(boost::counting_iterator<std::size_t>(0), boost::counting_iterator<std::size_t>(set.positions.size()),
              Tree::Splitter(), traits);
    tree.build();
    std::size_t found = 0;
    std::vector<std::size_t> near;
    for (std::size_t k = 0; k < set.positions.size(); ++k) {
        near.clear();
        tree.search(std::back_inserter(near), Sphere(k, kTolerance, 0.0, traits));
        found += near.size() - 1;
        if (neighbours) (*neighbours)[k] = near;
    }
    return found / 2;
}

void BM_NearPointGroups(benchmark::State& state)
{
    const NearPointSet& set = Points(state.range(0));
    for (auto _ : state) {
        // The copy of the points is the caller's; the grouping proper is timed.
        state.PauseTiming();
        KxDtmNearPointGroups groups(set.points);
        state.ResumeTiming();
        benchmark::DoNotOptimize(groups.Find(kTolerance));
    }
}

void BM_CgalNearPairs(benchmark::State& state)
{
    const NearPointSet& set = Points(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CgalNearPairs(set, nullptr));
}

/// The dialog's build path; 1 when the model was built.
int BuildNewModel(KxDtmFacade& dtm, KxFeedback& quiet)
{
    KxDtmNewModel model(dtm);
    if (model.ChoosePoints(0, quiet) < 3) return 0;
    if (model.FindGroups(kTolerance) > 0) {
        const KxDtmNearPointGroups& groups = *model.GetGroups();
        std::vector<std::int64_t> dropped;
        for (const KxDtmNearPointGroups::Row& row : groups.Rows())
            if (!row.kept) dropped.push_back(groups.GetPoints()[row.member].key);
        model.Drop(dropped);
        if (model.CountCoincidentGroups() > 0) return 0;
    }
    return model.Build(1, quiet);
}

void BM_NewModelBuild(benchmark::State& state)
{
    const NearPointSet& set = Points(state.range(0));
    KxSilentFeedback quiet;
    for (auto _ : state) {
        KxDtmFacade dtm(set.store.get());
        benchmark::DoNotOptimize(BuildNewModel(dtm, quiet));
    }
}

constexpr std::int64_t kSmallColumn = kColumnMark + 5000;
constexpr std::int64_t kLargeColumn = kColumnMark + 50000;

BENCHMARK(BM_NearPointGroups)->Arg(100000)->Arg(1000000)->Arg(kSmallColumn)->Arg(kLargeColumn)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CgalNearPairs)->Arg(100000)->Arg(1000000)->Arg(kSmallColumn)->Arg(kLargeColumn)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NewModelBuild)->Arg(100000)->Arg(1000000)->Arg(kLargeColumn)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

class DtmNearPointsReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("near-point groups, 10^6 against 10^5 points", "BM_NearPointGroups/1000000/iterations:1",
                   "BM_NearPointGroups/100000/iterations:1");
        PrintRatio("near-point groups of 10^5 points, ours against CGAL", "BM_NearPointGroups/100000/iterations:1",
                   "BM_CgalNearPairs/100000/iterations:1");
        PrintRatio("near-point groups of 10^6 points, ours against CGAL", "BM_NearPointGroups/1000000/iterations:1",
                   "BM_CgalNearPairs/1000000/iterations:1");
        PrintRatio("near-point groups with a column, 5*10^4 against 5*10^3", "BM_NearPointGroups/1000050000/iterations:1",
                   "BM_NearPointGroups/1000005000/iterations:1");
        PrintRatio("near-point groups with a column of 5*10^4, ours against CGAL",
                   "BM_NearPointGroups/1000050000/iterations:1", "BM_CgalNearPairs/1000050000/iterations:1");
        PrintRatio("build path, 10^6 against 10^5 points", "BM_NewModelBuild/1000000/iterations:1",
                   "BM_NewModelBuild/100000/iterations:1");
    }
};

/// The groups equal the numbering made from CGAL's neighbours.
bool SameGroups(std::int64_t code)
{
    const NearPointSet& set = Points(code);
    KxDtmNearPointGroups groups(set.points);
    groups.Find(kTolerance);
    std::vector<std::vector<std::size_t>> neighbours(set.points.size());
    const std::size_t pairs = CgalNearPairs(set, &neighbours);
    std::vector<std::int64_t> expected(set.points.size(), 0);
    std::int64_t count = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != 0) continue;
        std::sort(neighbours[i].begin(), neighbours[i].end());
        for (const std::size_t j : neighbours[i]) {
            const KxDtmNearPointGroups::Point& a = set.points[i];
            const KxDtmNearPointGroups::Point& b = set.points[j];
            if (j <= i || std::hypot(b.x - a.x, b.y - a.y) >= kTolerance) continue;
            if (expected[i] == 0) expected[i] = ++count;
            expected[j] = expected[i];
        }
    }
    std::printf("set %lld: %zu points, %zu pairs found by CGAL, %lld groups, %lld by CGAL's neighbours\n",
                static_cast<long long>(code), set.points.size(), pairs,
                static_cast<long long>(groups.GetGroupCount()), static_cast<long long>(count));
    return groups.GetGroups() == expected;
}
} // namespace

int main(int argc, char** argv)
{
    DtmNearPointsReporter reporter;
    return KxBenchMain(
        argc, argv,
        [] {
            return SameGroups(100000) && SameGroups(1000000) && SameGroups(kSmallColumn) && SameGroups(kLargeColumn);
        },
        reporter);
}
