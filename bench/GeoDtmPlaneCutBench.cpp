// Planes cut with terrain models of 10^5 and 10^6 triangles and their cut lines stored: five gently tilted planes
// through a wavy terrain on a jittered 1 m grid are cut (KxDtmFacade::IntersectPlane, every triangle once) and the
// polylines stored (KxO3DDtmCutStore::Store) into a project that holds the model's points, each vertex looked up
// among them through the point store's index. The cut and store together grow per tenfold (goal: at most 12x); the
// store alone is set against adding the same new points to the same project with AddTaskPoints in one undo group
// (goal: at most twice that). Before timing, a small model is checked to give closed cut lines that the store keeps
// whole. The program prints the ratios and the growths.

#include "objects3d/KxO3DDtmCutStore.h"

#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double kPlaneCutBenchPosition = 5e-5;
constexpr double kPlaneCutBenchHeight = 5e-6;
constexpr int kPlaneCutBenchPlanes = 5;

double PlaneCutBenchGround(double x, double y)
{
    return 100.0 + 2.0 * std::sin(x / 9.7) * std::cos(y / 13.1);
}

/// A terrain model of about `triangles` triangles: a side x side grid 1 m apart, each point moved by up to 0.2 m
/// (so that no four points lie on one circle), named "G1", "G2", ..., triangulated.
struct PlaneCutBenchTin
{
    explicit PlaneCutBenchTin(std::int64_t triangles)
        : side(std::int64_t(std::sqrt(double(triangles) / 2.0)) + 1)
    {
        std::mt19937_64 random(219);
        std::uniform_real_distribution<double> jitter(-0.2, 0.2);
        store.InitFastLoad();
        for (std::int64_t k = 0; k < side * side; ++k) {
            const double x = double(k % side) + jitter(random), y = double(k / side) + jitter(random);
            const std::string digits = "G" + std::to_string(k + 1);
            const std::u16string name(digits.begin(), digits.end());
            store.AddPoint(name.c_str(), x, y, PlaneCutBenchGround(x, y), 0x7u | KxPointArray::kDtmPoint, nullptr,
                           nullptr);
        }
        store.FinishFastLoad(KxFeedback::Silent());
        built = facade.GetDtmBase()->TriangulateAll(0, KxFeedback::Silent(), 0.0, 0) == 1;
    }

    std::int64_t side;
    KxPointArray store{1000, 0};
    KxDtmFacade facade{&store};
    bool built = false;
};

PlaneCutBenchTin& PlaneCutBenchModel(std::int64_t triangles)
{
    static std::map<std::int64_t, std::unique_ptr<PlaneCutBenchTin>> cache;
    std::unique_ptr<PlaneCutBenchTin>& tin = cache[triangles];
    if (!tin) tin = std::make_unique<PlaneCutBenchTin>(triangles);
    return *tin;
}

/// Plane k: through (0, 0, 99 + 0.5 k), U east, V north rising 2 mrad, its boundary around the whole model.
void PlaneCutBenchPlane(int k, double side, double plane[20])
{
    const double a = 0.002;
    const double values[20] = {0.0, 0.0, 99.0 + 0.5 * k, 1.0, 0.0, 0.0, 0.0, std::cos(a), std::sin(a),
                               0.0, -std::sin(a), std::cos(a), -1.0, -1.0, side + 1.0, -1.0, side + 1.0, side + 1.0,
                               -1.0, side + 1.0};
    std::copy(values, values + 20, plane);
}

/// The cut lines of the planes with the model, one group per plane, its new points named "E<k>-" and eight digits.
std::vector<KxO3DCutGroup> PlaneCutBenchCut(PlaneCutBenchTin& tin)
{
    std::vector<KxO3DCutGroup> groups(kPlaneCutBenchPlanes);
    for (int k = 0; k < kPlaneCutBenchPlanes; ++k) {
        double plane[20];
        PlaneCutBenchPlane(k, double(tin.side), plane);
        KxDoubleArray xs, ys, zs;
        KxIntArray ends, kinds;
        const std::int64_t lines = tin.facade.IntersectPlane(plane, xs, ys, zs, ends, kinds, 0.0, 0, 1);
        std::int64_t begin = 0;
        for (std::int64_t line = 0; line < lines; ++line) {
            KxO3DCutLine& cut = groups[std::size_t(k)].emplace_back();
            cut.name = QStringLiteral("Schnitt%1").arg(k + 1);
            cut.pattern = QStringLiteral("E%1-*******#").arg(k + 1);
            for (std::int64_t v = begin; v < ends[line]; ++v)
                cut.vertices.emplace_back(xs[v], ys[v], zs[v]);
            begin = ends[line];
        }
    }
    return groups;
}

const std::vector<KxO3DCutGroup>& PlaneCutBenchGroups(std::int64_t triangles)
{
    static std::map<std::int64_t, std::vector<KxO3DCutGroup>> cache;
    std::vector<KxO3DCutGroup>& groups = cache[triangles];
    if (groups.empty()) groups = PlaneCutBenchCut(PlaneCutBenchModel(triangles));
    return groups;
}

/// A project holding the model's points, as the terrain model's own project does.
std::unique_ptr<KxCoorBase> PlaneCutBenchProject(PlaneCutBenchTin& tin)
{
    auto project = std::make_unique<KxCoorBase>();
    KxPointArray* store = project->GetPointArray();
    store->InitFastLoad();
    char16_t name[KxPointArray::kNameLength + 1] = {};
    for (std::int64_t k = 0; k < tin.store.GetCount(); ++k) {
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tin.store.GetPoint(k, name, &validity, &x, &y, &z, nullptr);
        store->AddPoint(name, x, y, z, 7, nullptr, nullptr);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    return project;
}

/// Runs the step on a fresh project holding the model's points in every iteration, the project made and dropped
/// outside the timing.
template <class Step>
void PlaneCutBenchTimed(benchmark::State& state, PlaneCutBenchTin& tin, const Step& step)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<KxCoorBase> project = PlaneCutBenchProject(tin);
        state.ResumeTiming();
        step(*project);
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}

std::int64_t PlaneCutBenchStore(KxCoorBase& project, const std::vector<KxO3DCutGroup>& groups,
                                const tag_OBJINFO& info)
{
    KxO3DDtmCutStore store(*project.GetPointArray(), kPlaneCutBenchPosition, kPlaneCutBenchHeight);
    return store.Store(project, groups, info, 0, KxFeedback::Silent());
}

void BM_PlaneCutStore(benchmark::State& state)
{
    PlaneCutBenchTin& tin = PlaneCutBenchModel(state.range(0));
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    PlaneCutBenchTimed(state, tin, [&](KxCoorBase& project) {
        benchmark::DoNotOptimize(PlaneCutBenchStore(project, PlaneCutBenchCut(tin), info));
    });
}
BENCHMARK(BM_PlaneCutStore)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PlaneStore(benchmark::State& state)
{
    PlaneCutBenchTin& tin = PlaneCutBenchModel(state.range(0));
    const std::vector<KxO3DCutGroup>& groups = PlaneCutBenchGroups(state.range(0));
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    PlaneCutBenchTimed(state, tin, [&](KxCoorBase& project) {
        benchmark::DoNotOptimize(PlaneCutBenchStore(project, groups, info));
    });
}
BENCHMARK(BM_PlaneStore)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PlaneStoreAddTaskPoints(benchmark::State& state)
{
    PlaneCutBenchTin& tin = PlaneCutBenchModel(state.range(0));
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    std::vector<KxProject::TaskPoint> points;
    {
        std::unique_ptr<KxCoorBase> project = PlaneCutBenchProject(tin);
        KxO3DDtmCutStore store(*project->GetPointArray(), kPlaneCutBenchPosition, kPlaneCutBenchHeight);
        KxO3DDtmCutStore::Plan plan;
        store.MakePlan(PlaneCutBenchGroups(state.range(0)), true, plan);
        for (const KxO3DDtmCutStore::NewPoint& p : plan.points)
            points.push_back({p.name, p.point, 7, &info});
    }
    state.counters["points"] = double(points.size());
    PlaneCutBenchTimed(state, tin, [&](KxCoorBase& project) {
        int mode = 0;
        project.StartUndoGroup(std::int64_t(points.size()), 0);
        benchmark::DoNotOptimize(project.AddTaskPoints(points, &mode, KxFeedback::Silent()));
        project.CloseUndoGroup();
    });
}
BENCHMARK(BM_PlaneStoreAddTaskPoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// A model of about 20000 triangles: the planes cut it in lines, some of them closed, and the store adds one
/// polyline per line and fewer points than the lines have vertices, since a closed line shares its closing vertex.
bool PlaneCutBenchAgree()
{
    PlaneCutBenchTin& tin = PlaneCutBenchModel(20000);
    if (!tin.built) {
        std::fprintf(stderr, "the small model does not triangulate\n");
        return false;
    }
    const std::vector<KxO3DCutGroup> groups = PlaneCutBenchCut(tin);
    std::size_t lines = 0, vertices = 0;
    for (const KxO3DCutGroup& group : groups)
        for (const KxO3DCutLine& line : group) {
            ++lines;
            vertices += line.vertices.size();
        }
    std::unique_ptr<KxCoorBase> project = PlaneCutBenchProject(tin);
    const std::int64_t before = project->GetPointArray()->GetCount();
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    const std::int64_t stored = PlaneCutBenchStore(*project, groups, info);
    const std::int64_t added = project->GetPointArray()->GetCount() - before;
    const bool agree = lines > 0 && stored == std::int64_t(lines) && project->GetLineCount(0) == stored &&
                       added > 0 && added < std::int64_t(vertices);
    if (!agree)
        std::fprintf(stderr, "cut lines %zu with %zu vertices: stored %lld lines, %lld new points\n", lines,
                     vertices, static_cast<long long>(stored), static_cast<long long>(added));
    return agree;
}

class PlaneCutReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("store the cut / AddTaskPoints, 10^5 triangles (goal <= 2)", "BM_PlaneStore/100000",
                   "BM_PlaneStoreAddTaskPoints/100000");
        PrintRatio("store the cut / AddTaskPoints, 10^6 triangles (goal <= 2)", "BM_PlaneStore/1000000",
                   "BM_PlaneStoreAddTaskPoints/1000000");
        PrintRatio("cut and store planes, growth per tenfold (goal <= 12)", "BM_PlaneCutStore/1000000",
                   "BM_PlaneCutStore/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    PlaneCutReporter reporter;
    return KxBenchMain(argc, argv, PlaneCutBenchAgree, reporter);
}
