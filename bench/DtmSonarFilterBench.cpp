// The marking of the sonar point filter (KxSonarFilter::MarkPoints with every filter ticked at its defaults)
// against CGAL's Orthogonal_k_neighbor_search (k = 5, the tree built in the timed part) over the same points, for
// 10^5 and 10^6 soundings of two kinds:
// - a noisy grid: 1 m apart, each point moved up to 0.2 m, heights -10 m with 5 cm noise and a spike of 8 m in
//   every thousand points;
// - survey lines of equal easting: lines 5 m apart, a point every 0.3 m along each, heights as above.
// Printed after the runs: the ratio of the filter to the peer per set (goal: at most 4) and the growth of the filter's
// time per tenfold points (goal: at most 12). Before timing, the filter's neighbour index is checked to find the
// distance of CGAL's nearest other point for every point of a set of 10^4.

#include "api/KxProject.h"
#include "points/KxPointArray.h"
#include "sonar/KxSonarFilter.h"
#include "sonar/KxSonarNeighbours.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#ifdef KX_BENCH_CGAL
#include <CGAL/Orthogonal_k_neighbor_search.h>
#include <CGAL/Search_traits_2.h>
#include <CGAL/Simple_cartesian.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
struct Sounding
{
    double x;
    double y;
    double z;
};

std::vector<Sounding> NoisyGrid(std::int64_t count)
{
    std::mt19937_64 random(150);
    std::uniform_real_distribution<double> shift(-0.2, 0.2);
    std::normal_distribution<double> noise(0.0, 0.05);
    const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(double(count))));
    std::vector<Sounding> points;
    for (std::int64_t k = 0; k < count; ++k) {
        const double z = -10.0 + noise(random) + (k % 1000 == 500 ? 8.0 : 0.0);
        points.push_back(
            {3500000.0 + double(k % side) + shift(random), 5400000.0 + double(k / side) + shift(random), z});
    }
    return points;
}

std::vector<Sounding> SurveyLines(std::int64_t count)
{
    std::mt19937_64 random(151);
    std::normal_distribution<double> noise(0.0, 0.05);
    const auto perLine = static_cast<std::int64_t>(std::ceil(std::sqrt(double(count) * 5.0 / 0.3)));
    std::vector<Sounding> points;
    for (std::int64_t k = 0; k < count; ++k) {
        const double z = -10.0 + noise(random) + (k % 1000 == 500 ? 8.0 : 0.0);
        points.push_back({3500000.0 + 5.0 * double(k / perLine), 5400000.0 + 0.3 * double(k % perLine), z});
    }
    return points;
}

/// A project of the soundings, made once per kind and count.
struct SoundingProject
{
    KxTestProject project;
    std::vector<Sounding> points;
};

SoundingProject& Project(int kind, std::int64_t count)
{
    static std::map<std::pair<int, std::int64_t>, std::unique_ptr<SoundingProject>> made;
    std::unique_ptr<SoundingProject>& set = made[{kind, count}];
    if (set) return *set;
    set = std::make_unique<SoundingProject>();
    set->points = kind == 0 ? NoisyGrid(count) : SurveyLines(count);
    KxPointArray* store = set->project->GetPointArray();
    store->InitFastLoad();
    std::int64_t number = 0;
    for (const Sounding& p : set->points) {
        const std::u16string name = QString::number(++number).rightJustified(16, u' ').toStdU16String();
        store->AddPoint(name.c_str(), p.x, p.y, p.z, 7u, nullptr, nullptr);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    set->project.CountStorePoints();
    return *set;
}

void BM_Filter(benchmark::State& state, int kind)
{
    SoundingProject& set = Project(kind, state.range(0));
    KxSilentFeedback silent;
    KxSonarFilter filter(*set.project, 2, silent);
    for (auto _ : state) {
        const int marked = filter.MarkPoints();
        benchmark::DoNotOptimize(marked);
    }
    state.counters["removed"] = double(filter.Removed());
    state.counters["groups"] = double(filter.Groups());
}

#ifdef KX_BENCH_CGAL
using Kernel = CGAL::Simple_cartesian<double>;
using Traits = CGAL::Search_traits_2<Kernel>;
using Search = CGAL::Orthogonal_k_neighbor_search<Traits>;

void BM_CgalKNearest(benchmark::State& state, int kind)
{
    const SoundingProject& set = Project(kind, state.range(0));
    std::vector<Kernel::Point_2> points;
    for (const Sounding& p : set.points)
        points.emplace_back(p.x, p.y);
    for (auto _ : state) {
        Search::Tree tree(points.begin(), points.end());
        double sum = 0.0;
        for (const Kernel::Point_2& p : points) {
            Search search(tree, p, 5);
            for (auto it = search.begin(); it != search.end(); ++it)
                sum += it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
}

bool NeighboursAgree()
{
    const std::vector<Sounding> points = NoisyGrid(10000);
    std::vector<std::size_t> order(points.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(), [&points](std::size_t a, std::size_t b) {
        return points[a].x != points[b].x ? points[a].x < points[b].x : points[a].y < points[b].y;
    });
    std::vector<double> xs, ys;
    std::vector<Kernel::Point_2> cgal;
    for (const std::size_t k : order) {
        xs.push_back(points[k].x);
        ys.push_back(points[k].y);
        cgal.emplace_back(points[k].x, points[k].y);
    }
    const KxSonarNeighbours index(xs, ys, std::vector<bool>(xs.size(), true));
    Search::Tree tree(cgal.begin(), cgal.end());
    for (std::size_t p = 0; p < cgal.size(); ++p) {
        Search search(tree, cgal[p], 2);
        auto it = search.begin();
        ++it;
        const double expected = std::sqrt(it->second);
        const double found = index.Nearest(std::int64_t(p), true, false).distance;
        if (std::fabs(found - expected) > 1e-9) {
            std::fprintf(stderr, "place %zu: nearest %.9f, CGAL %.9f\n", p, found, expected);
            return false;
        }
    }
    return true;
}
#else
bool NeighboursAgree()
{
    return true;
}
#endif

/// The name of a repeated run as the reporter keeps its median.
std::string RunName(const char* benchmark, const char* kind, const char* size)
{
    return std::string(benchmark) + "/" + kind + "/" + size + "/iterations:1/repeats:3";
}

class FilterReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        for (const char* kind : {"NoisyGrid", "SurveyLines"}) {
            for (const char* size : {"100000", "1000000"})
                PrintRatio((std::string(kind) + " " + size + ", filter against CGAL k = 5").c_str(),
                           RunName("BM_Filter", kind, size), RunName("BM_CgalKNearest", kind, size));
            PrintRatio((std::string(kind) + ", growth of the filter from 10^5 to 10^6").c_str(),
                       RunName("BM_Filter", kind, "1000000"), RunName("BM_Filter", kind, "100000"));
        }
    }
};

double Smallest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

double Largest(const std::vector<double>& v)
{
    return *std::max_element(v.begin(), v.end());
}
} // namespace

BENCHMARK_CAPTURE(BM_Filter, NoisyGrid, 0)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("max", Largest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Filter, SurveyLines, 1)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("max", Largest)
    ->Unit(benchmark::kMillisecond);
#ifdef KX_BENCH_CGAL
BENCHMARK_CAPTURE(BM_CgalKNearest, NoisyGrid, 0)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("max", Largest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CgalKNearest, SurveyLines, 1)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("max", Largest)
    ->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    FilterReporter reporter;
    return KxBenchMain(argc, argv, NeighboursAgree, reporter);
}
