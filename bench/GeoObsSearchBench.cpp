// The all-pairs searches for matching points on 10^4 and 10^5 random points at one density (a point per 100 m^2,
// so the number of matches grows with the points, not with their square): the horizontal-distance search (100 m
// within 5 cm) and the height-difference search (15 m within 5 mm), beside a peer that sweeps the points in
// easting order and ends each inner scan at the first easting beyond the upper bound, the way a search without an
// index cuts the pairs. Goal: the searches grow by much less than 100 times for 10 times the points.

#include "obstasks/KxObsPointSearch.h"

#include "testsupport/KxRecordingFeedback.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
std::vector<KxObsPointSearch::Point> SearchPoints(std::int64_t n)
{
    std::mt19937_64 random(7802);
    const double side = std::sqrt(100.0 * static_cast<double>(n));
    std::uniform_real_distribution<double> plan(0.0, side), height(100.0, 150.0);
    std::vector<KxObsPointSearch::Point> points(static_cast<std::size_t>(n));
    for (KxObsPointSearch::Point& p : points)
        p = {plan(random), plan(random), height(random), 7};
    return points;
}

void BM_SearchDistance(benchmark::State& state)
{
    const KxObsPointSearch search(SearchPoints(state.range(0)));
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(search.SeekDistance(100.0, 0.05, false, -1, feedback));
    state.counters["matches"] = static_cast<double>(search.SeekDistance(100.0, 0.05, false, -1, feedback).size());
}
BENCHMARK(BM_SearchDistance)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SearchHeightDifference(benchmark::State& state)
{
    const KxObsPointSearch search(SearchPoints(state.range(0)));
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(search.SeekHeightDifference(15.0, 0.005, -1, feedback));
}
BENCHMARK(BM_SearchHeightDifference)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SearchDistanceEastingSweep(benchmark::State& state)
{
    std::vector<KxObsPointSearch::Point> points = SearchPoints(state.range(0));
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const double lower = 99.95, upper = 100.05;
    for (auto _ : state) {
        std::int64_t matches = 0;
        for (std::size_t a = 0; a < points.size(); ++a) {
            for (std::size_t b = a + 1; b < points.size() && points[b].x - points[a].x <= upper; ++b) {
                const double d = std::hypot(points[b].x - points[a].x, points[b].y - points[a].y);
                matches += d >= lower && d <= upper;
            }
        }
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_SearchDistanceEastingSweep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
