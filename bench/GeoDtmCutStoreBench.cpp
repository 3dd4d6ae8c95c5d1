// Storing the cut lines of planes with the terrain model (KxO3DDtmCutStore::Store) on 10^5 and 10^6 vertices: each
// vertex is looked up among the project's points and the run's new points, the new points are added and one polyline
// per cut line; neighbouring lines share their end vertices. Set against adding the same new points to an empty
// project with AddTaskPoints in one undo group (goal: the store costs at most twice that), and grown per tenfold
// (goal: at most 12x). Before timing, a small run is checked to share the vertices it should. The program prints the
// ratios and the growths.

#include "objects3d/KxO3DDtmCutStore.h"

#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int kCutStoreBenchLineVertices = 50;
constexpr double kCutStoreBenchPosition = 5e-5;
constexpr double kCutStoreBenchHeight = 5e-6;

/// Cut lines of `count` vertices in rows 0.5 m apart, 50 vertices each, every line starting where the one before it
/// ended; ten planes share them out in order.
const std::vector<KxO3DCutGroup>& CutStoreBenchGroups(std::int64_t count)
{
    static std::map<std::int64_t, std::vector<KxO3DCutGroup>> cache;
    std::vector<KxO3DCutGroup>& groups = cache[count];
    if (!groups.empty()) return groups;
    groups.resize(10);
    const std::int64_t lines = count / kCutStoreBenchLineVertices;
    double x = 0.0, y = 0.0;
    for (std::int64_t line = 0; line < lines; ++line) {
        KxO3DCutLine& cut = groups[std::size_t(line * 10 / lines)].emplace_back();
        cut.name = QStringLiteral("Schnitt");
        cut.pattern = QStringLiteral("S-******#");
        for (int k = 0; k < kCutStoreBenchLineVertices; ++k) {
            if (k > 0) x += 0.37;
            if (x > 1000.0) {
                x = 0.0;
                y += 0.5;
            }
            cut.vertices.emplace_back(x, y, 100.0 + 0.01 * x - 0.02 * y);
        }
    }
    return groups;
}

/// The new points of a store run of the groups, as AddTaskPoints takes them.
std::vector<KxProject::TaskPoint> CutStoreBenchPoints(std::int64_t count, const tag_OBJINFO& info)
{
    KxCoorBase project;
    KxO3DDtmCutStore store(*project.GetPointArray(), kCutStoreBenchPosition, kCutStoreBenchHeight);
    KxO3DDtmCutStore::Plan plan;
    store.MakePlan(CutStoreBenchGroups(count), true, plan);
    std::vector<KxProject::TaskPoint> points;
    points.reserve(plan.points.size());
    for (const KxO3DDtmCutStore::NewPoint& p : plan.points)
        points.push_back({p.name, p.point, 7, &info});
    return points;
}

void BM_CutStore(benchmark::State& state)
{
    const std::int64_t count = state.range(0);
    const std::vector<KxO3DCutGroup>& groups = CutStoreBenchGroups(count);
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<KxCoorBase>();
        state.ResumeTiming();
        KxO3DDtmCutStore store(*project->GetPointArray(), kCutStoreBenchPosition, kCutStoreBenchHeight);
        benchmark::DoNotOptimize(store.Store(*project, groups, info, 0, KxFeedback::Silent()));
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CutStore)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_AddTaskPoints(benchmark::State& state)
{
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    const std::vector<KxProject::TaskPoint> points = CutStoreBenchPoints(state.range(0), info);
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<KxCoorBase>();
        state.ResumeTiming();
        int mode = 0;
        project->StartUndoGroup(std::int64_t(points.size()), 0);
        benchmark::DoNotOptimize(project->AddTaskPoints(points, &mode, KxFeedback::Silent()));
        project->CloseUndoGroup();
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddTaskPoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// Two lines of three vertices that meet at their ends: five points, the shared one once.
bool CutStoreBenchAgree()
{
    KxCoorBase project;
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    KxO3DCutGroup group(2);
    group[0] = {QStringLiteral("A"), QStringLiteral("A-**#"), {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}};
    group[1] = {QStringLiteral("B"), QStringLiteral("A-**#"), {{2, 0, 1}, {3, 0, 1}, {4, 0, 1}}};
    KxO3DDtmCutStore store(*project.GetPointArray(), kCutStoreBenchPosition, kCutStoreBenchHeight);
    const bool agree = store.Store(project, {group}, info, 0, KxFeedback::Silent()) == 2 &&
                       project.GetPointCount() == 5 && project.GetLineCount(0) == 2;
    if (!agree) std::fprintf(stderr, "the store does not share the meeting vertex\n");
    return agree;
}

class CutStoreReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("store the cut / AddTaskPoints, 10^5 vertices (goal <= 2)", "BM_CutStore/100000",
                   "BM_AddTaskPoints/100000");
        PrintRatio("store the cut / AddTaskPoints, 10^6 vertices (goal <= 2)", "BM_CutStore/1000000",
                   "BM_AddTaskPoints/1000000");
        PrintRatio("store the cut, growth per tenfold (goal <= 12)", "BM_CutStore/1000000", "BM_CutStore/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    CutStoreReporter reporter;
    return KxBenchMain(argc, argv, CutStoreBenchAgree, reporter);
}
