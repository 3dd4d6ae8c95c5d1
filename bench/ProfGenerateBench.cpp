// Cross sections generated from the points of a project: a straight alignment of 10 km, 200 sections (every 50 m,
// from 30 m left to 30 m right, station band +-2 m), 10^5 and 10^6 random points within 40 m of the alignment, stored
// in random order or in the order of a survey along the alignment. The task's way: the run reads the store once,
// front to back, keeps the points that may lie in a section's box (position, height, name, object info) in a grid
// of its own (KxProfGenerate::MakeGrid, timed with every run) and tests the points of each section's box exactly on
// that copy (KxProfGenerate::CollectSection with the grid), which also gives the names of the points taken. Goal: 10^5
// -> 10^6 points grows linearly (time ratio at most 12) in both orders. Peers in the same run: the candidates of the
// store's rectangle grid, each read from the store's records (scattered over the whole store in random order), and the
// plain scan (every point tested against every section) on 10^5 points; before timing, the three ways are checked to
// take the same points.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "profile/KxProfGenerate.h"
#include "profile/KxProfPointGrid.h"
#include "testsupport/KxTestProject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double kLength = 10000.0;
constexpr double kStep = 50.0;

struct BenchProject
{
    KxTestProject project;
    KxAxis* axis = nullptr;
    KxProfGenerate::Request request;
};

/// points in random order, or with surveyed set in the order of a survey along the alignment (by station).
std::unique_ptr<BenchProject> MakeProject(int points, bool surveyed)
{
    KxDtmRegisterComputationResources();
    auto bench = std::make_unique<BenchProject>();
    auto* axes = dynamic_cast<KxAxesFacade*>(bench->project->MakeFacade(KxCoorFacadeKind::Axes));
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A1"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(kLength, 0.0)}),
        0);
    bench->axis = axes->GetAxis(std::int64_t(0));
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> along(0.0, kLength), across(-40.0, 40.0);
    std::vector<KxPoint> positions(static_cast<std::size_t>(points));
    for (KxPoint& position : positions) {
        position.x = along(random);
        position.y = across(random);
    }
    if (surveyed)
        std::sort(positions.begin(), positions.end(), [](const KxPoint& a, const KxPoint& b) { return a.x < b.x; });
    KxPointArray& store = *bench->project->GetPointArray();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::u16string name = QString::number(i + 1).rightJustified(16, u' ').toStdU16String();
        store.AddPoint(name.c_str(), 7, positions[i].x, positions[i].y, 100.0, nullptr, nullptr, -1, nullptr, 1);
    }
    bench->project->LockView(0);
    KxProfGenerate::Request& request = bench->request;
    request.type = KxProfGenerate::kCrossSections;
    for (double m = kStep / 2; m < kLength; m += kStep)
        request.stations.push_back(m);
    request.left = -30.0;
    request.right = 30.0;
    request.band = 2.0;
    request.report = false;
    return bench;
}

enum class Way
{
    kRunGrid,   ///< the grid of the run (the task's way)
    kStoreGrid, ///< the candidates of the store's rectangle grid
    kPlain,     ///< every point against every section
};

/// The points of every section taken the given way; the number taken.
std::size_t Collect(BenchProject& bench, Way way, std::vector<std::int64_t>* taken = nullptr)
{
    std::size_t count = 0;
    KxPointArray& store = *bench.project->GetPointArray();
    // The run's grid: the candidates of all sections' boxes, asked once.
    std::vector<KxRect> boxes;
    if (way == Way::kRunGrid) {
        for (const double m : bench.request.stations) {
            double box[4];
            KxProfGenerate::SectionBox(
                KxProfGenerate::SectionLine(*bench.axis, m, bench.request.left, bench.request.right),
                bench.request.band, box);
            boxes.emplace_back(box[0], box[1], box[2], box[3]);
        }
    }
    const KxProfGenerate::RunPoints grid = KxProfGenerate::MakeGrid(*bench.project, bench.request, boxes);
    for (const double m : bench.request.stations) {
        const KxLine line = KxProfGenerate::SectionLine(*bench.axis, m, bench.request.left, bench.request.right);
        std::vector<KxProfGenerate::Taken> points;
        if (way == Way::kRunGrid) {
            points = KxProfGenerate::CollectSection(*bench.project, *bench.axis, bench.request, m, line, grid);
        } else if (way == Way::kPlain) {
            points = KxProfGenerate::CollectSection(*bench.project, *bench.axis, bench.request, m, line, nullptr);
        } else {
            double box[4];
            KxProfGenerate::SectionBox(line, bench.request.band, box);
            const KxRect rect(box[0], box[1], box[2], box[3]);
            const std::vector<std::int64_t> candidates = store.GetPointsInRects(&rect, 1);
            points = KxProfGenerate::CollectSection(*bench.project, *bench.axis, bench.request, m, line, &candidates);
        }
        count += points.size();
        if (taken)
            for (const KxProfGenerate::Taken& point : points)
                taken->push_back(point.index);
    }
    return count;
}

BenchProject& Project(int points, bool surveyed)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<BenchProject>> projects;
    std::unique_ptr<BenchProject>& made = projects[{points, surveyed}];
    if (!made) {
        made = MakeProject(points, surveyed);
        Collect(*made, Way::kStoreGrid); // builds the store's rectangle grid
    }
    return *made;
}

void CheckEqual()
{
    for (const bool surveyed : {false, true}) {
        BenchProject& bench = Project(100000, surveyed);
        std::vector<std::int64_t> run, store, plain;
        Collect(bench, Way::kRunGrid, &run);
        Collect(bench, Way::kStoreGrid, &store);
        Collect(bench, Way::kPlain, &plain);
        if (run != plain || store != plain) {
            std::fprintf(stderr, "ProfGenerateBench: the grids and the plain scan take different points\n");
            std::exit(1);
        }
    }
}

void Sections(benchmark::State& state, Way way)
{
    BenchProject& bench = Project(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::size_t taken = 0;
    for (auto _ : state) {
        taken = Collect(bench, way);
        benchmark::DoNotOptimize(taken);
    }
    state.counters["points"] = double(state.range(0));
    state.counters["taken"] = double(taken);
}

void BM_ProfGenerateSections(benchmark::State& state)
{
    Sections(state, Way::kRunGrid);
}

/// The run's grid alone: the pass over the store and the copy of the points that may lie in a section's box.
void BM_ProfGenerateRunGridOnly(benchmark::State& state)
{
    BenchProject& bench = Project(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::vector<KxRect> boxes;
    for (const double m : bench.request.stations) {
        double box[4];
        KxProfGenerate::SectionBox(KxProfGenerate::SectionLine(*bench.axis, m, bench.request.left, bench.request.right),
                                   bench.request.band, box);
        boxes.emplace_back(box[0], box[1], box[2], box[3]);
    }
    std::size_t kept = 0;
    for (auto _ : state) {
        kept = KxProfGenerate::MakeGrid(*bench.project, bench.request, boxes).GetCount();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["points"] = double(state.range(0));
    state.counters["kept"] = double(kept);
}

void BM_ProfGenerateStoreGrid(benchmark::State& state)
{
    Sections(state, Way::kStoreGrid);
}

void BM_ProfGeneratePlainScan(benchmark::State& state)
{
    CheckEqual();
    BenchProject& bench = Project(static_cast<int>(state.range(0)), false);
    std::size_t taken = 0;
    for (auto _ : state) {
        taken = Collect(bench, Way::kPlain);
        benchmark::DoNotOptimize(taken);
    }
    state.counters["points"] = double(state.range(0));
    state.counters["taken"] = double(taken);
}
} // namespace

// Second argument: 0 points in random order, 1 in the order of a survey along the alignment.
BENCHMARK(BM_ProfGenerateSections)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfGenerateRunGridOnly)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfGenerateStoreGrid)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfGeneratePlainScan)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
