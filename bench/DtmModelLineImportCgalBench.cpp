// The crossing check of the line import ("Polylinien in DGM einbauen") against CGAL's sweep of the same segments.
// Sets: 10^3 and 10^4 breaklines of 20 vertices, each running east (so that no line crosses itself) with random
// steps, placed at random over a square that grows with the number of lines (one line per 1600 m²), as the
// breaklines of a survey lie: each crosses a few of its neighbours.
// - BM_LineCrossings: KxDtmLineCrossings::Find over the lines with the project-point test of the import (a point
//   search over the lines' vertices sorted by x). Goals: at most 15 times the time per decade of lines (the plain
//   pair loop grows 100 times) and at most 3 times CGAL's sweep.
// - BM_CgalCrossings: CGAL::compute_intersection_points over all legs of the lines (exact constructions), the peer.
// Before timing, the number of crossings found equals the number of intersection points CGAL reports that lie at
// no vertex of a line (the import takes those for shared points).
// Repeated five times: min, median and max are shown.

#include "linetasks/KxDtmLineCrossings.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Sweep_line_2_algorithms.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <random>
#include <vector>

namespace
{
using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;
using Segment = Traits::Curve_2;

struct LineSet
{
    std::vector<std::vector<tagPOLYVERTEX>> lines;
    std::vector<Segment> segments;
    std::vector<std::pair<double, double>> vertices; ///< sorted by x, for the project-point test
};

const LineSet& Lines(std::int64_t count)
{
    static std::map<std::int64_t, LineSet> sets;
    LineSet& set = sets[count];
    if (!set.lines.empty()) return set;
    std::mt19937_64 random(106);
    const double side = std::sqrt(1600.0 * static_cast<double>(count));
    std::uniform_real_distribution<double> place(0.0, side), east(2.0, 8.0), north(-6.0, 6.0);
    for (std::int64_t i = 0; i < count; ++i) {
        std::vector<tagPOLYVERTEX> line;
        double x = 3500000.0 + place(random), y = 5400000.0 + place(random);
        for (int k = 0; k < 20; ++k) {
            line.push_back(tagPOLYVERTEX{x, y, 100.0, 0.0, 0.0, 0});
            set.vertices.emplace_back(x, y);
            x += east(random);
            y += north(random);
        }
        for (std::size_t k = 0; k + 1 < line.size(); ++k)
            set.segments.emplace_back(Kernel::Point_2(line[k].x, line[k].y),
                                      Kernel::Point_2(line[k + 1].x, line[k + 1].y));
        set.lines.push_back(std::move(line));
    }
    std::sort(set.vertices.begin(), set.vertices.end());
    return set;
}

/// Whether a vertex of the set lies within the tolerance: bisection over the x-sorted vertices.
bool NearVertex(const LineSet& set, double x, double y, double tolerance)
{
    auto it = std::lower_bound(set.vertices.begin(), set.vertices.end(), std::make_pair(x - tolerance, -1e300));
    for (; it != set.vertices.end() && it->first <= x + tolerance; ++it)
        if (std::hypot(it->first - x, it->second - y) <= tolerance) return true;
    return false;
}

std::size_t OurCrossings(const LineSet& set)
{
    std::vector<KxDtmLineCrossing> crossings;
    KxSilentFeedback quiet;
    KxDtmLineCrossings::Find(
        set.lines, [&set](double x, double y, double tolerance) { return NearVertex(set, x, y, tolerance); },
        crossings, quiet);
    return crossings.size();
}

std::size_t CgalCrossings(const LineSet& set)
{
    std::vector<Kernel::Point_2> points;
    Traits traits;
    CGAL::compute_intersection_points(set.segments.begin(), set.segments.end(), std::back_inserter(points), false,
                                      traits);
    return points.size();
}

void BM_LineCrossings(benchmark::State& state)
{
    const LineSet& set = Lines(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(OurCrossings(set));
}

void BM_CgalCrossings(benchmark::State& state)
{
    const LineSet& set = Lines(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CgalCrossings(set));
}

BENCHMARK(BM_LineCrossings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
BENCHMARK(BM_CgalCrossings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

class DtmLineImportReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("crossing check, 10^4 against 10^3 lines", "BM_LineCrossings/10000/iterations:1/repeats:5",
                   "BM_LineCrossings/1000/iterations:1/repeats:5");
        PrintRatio("crossing check of 10^3 lines, ours against CGAL", "BM_LineCrossings/1000/iterations:1/repeats:5",
                   "BM_CgalCrossings/1000/iterations:1/repeats:5");
        PrintRatio("crossing check of 10^4 lines, ours against CGAL", "BM_LineCrossings/10000/iterations:1/repeats:5",
                   "BM_CgalCrossings/10000/iterations:1/repeats:5");
    }
};

/// CGAL's intersection points less those at a vertex of a line, which the import takes for a shared point.
std::size_t CgalCrossingsOffVertices(const LineSet& set)
{
    std::vector<Kernel::Point_2> points;
    Traits traits;
    CGAL::compute_intersection_points(set.segments.begin(), set.segments.end(), std::back_inserter(points), false,
                                      traits);
    return static_cast<std::size_t>(std::count_if(points.begin(), points.end(), [&set](const Kernel::Point_2& p) {
        return !NearVertex(set, CGAL::to_double(p.x()), CGAL::to_double(p.y()), KxDtmLineCrossings::kTolerance);
    }));
}

bool SameCount(std::int64_t count)
{
    const LineSet& set = Lines(count);
    const std::size_t ours = OurCrossings(set);
    const std::size_t cgal = CgalCrossingsOffVertices(set);
    std::printf("%lld lines: %zu crossings, CGAL %zu\n", static_cast<long long>(count), ours, cgal);
    return ours == cgal;
}
} // namespace

int main(int argc, char** argv)
{
    DtmLineImportReporter reporter;
    return KxBenchMain(argc, argv, [] { return SameCount(1000) && SameCount(10000); }, reporter);
}
