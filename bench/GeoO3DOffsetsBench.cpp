// The offsets of a project's points from a plane, a spatial line and a cylinder listed, and their foot points on the
// plane stored, for projects of 10^5 and 10^6 points, with the offset dialogs' own per-point steps: each point read
// from the project with its name and object type, its offsets (KxO3DOffsets), and for the foot points the name from
// the pattern (KxO3DOffsets::BuildFootName) and the point added with AddTaskPoint in one undo group, its name looked
// up through the point store's index. Each grows per tenfold (goal: at most 12x); storing is set against adding the
// same points with AddTaskPoints in one undo group. Before timing, a small project is checked: every foot point lies
// on the plane under its pattern's name. The program prints the ratios and the growths.

#include "objects3d/KxO3DOffsets.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"

#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kOffsetsBenchValid = 7;
const char* const kOffsetsBenchPattern = "Dach-*";

double OffsetsBenchNext(std::uint64_t& state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
}

/// A roof plane tilted 30 gon, 2 km by 1 km, at Gauss-Krüger coordinates.
const KxO3Dplane& OffsetsBenchPlane()
{
    static const KxO3Dplane plane(
        QStringLiteral("2|Dach|4567100|5432100|120.5|75|30|0|-1000|-500|1000|-500|1000|500|-1000|500|0|0|"), nullptr);
    return plane;
}

const KxO3Dcylinder& OffsetsBenchCylinder()
{
    static const KxO3Dcylinder cylinder(QStringLiteral("4|Rohr|4567100|5432100|100|50|100|0|5|2000|"), nullptr);
    return cylinder;
}

/// A project of `count` points named "P0000001", ... within 2 m of the plane, loaded as a file is.
std::unique_ptr<KxCoorBase> OffsetsBenchProject(std::int64_t count)
{
    auto project = std::make_unique<KxCoorBase>();
    KxPointArray* store = project->GetPointArray();
    store->InitFastLoad();
    std::uint64_t state = 1234;
    const KxO3Dplane& plane = OffsetsBenchPlane();
    for (std::int64_t i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        plane.LocalToGlobal(2000.0 * OffsetsBenchNext(state) - 1000.0, 1000.0 * OffsetsBenchNext(state) - 500.0,
                            4.0 * OffsetsBenchNext(state) - 2.0, &x, &y, &z);
        const std::u16string name = QStringLiteral("P%1").arg(i + 1, 7, 10, QLatin1Char('0')).toStdU16String();
        store->AddPoint(name.c_str(), x, y, z, kOffsetsBenchValid, nullptr, nullptr);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    // The project counts its points anew when its view opens.
    project->LockView(0);
    return project;
}

KxCoorBase& OffsetsBenchShared(std::int64_t count)
{
    static std::int64_t made = 0;
    static std::unique_ptr<KxCoorBase> project;
    if (made != count) {
        project = OffsetsBenchProject(count);
        made = count;
    }
    return *project;
}

/// What a listed row of the point needs: its name, type and place and the offsets of the kind.
template <class Offsets>
double OffsetsBenchList(const KxCoorBase& project, const Offsets& offsets)
{
    double sum = 0.0;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
        if ((project.GetPointValidity(i) & kOffsetsBenchValid) != kOffsetsBenchValid) continue;
        const KxPoint3D p = project.GetPoint3D(i);
        const QString name = project.GetPointName(i, 0).trimmed();
        const tag_OBJINFO info = project.GetPointObjInfo(i);
        sum += offsets(p) + double(name.size()) + double(info.attributes.size());
    }
    return sum;
}

void BM_OffsetsListPlane(benchmark::State& state)
{
    const KxCoorBase& project = OffsetsBenchShared(state.range(0));
    const KxO3Dplane& plane = OffsetsBenchPlane();
    for (auto _ : state)
        benchmark::DoNotOptimize(OffsetsBenchList(project, [&](const KxPoint3D& p) {
            const KxO3DSurfaceOffset o = KxO3DOffsets::OfPlane(plane, p.x, p.y, p.z);
            return o.u + o.v + o.w;
        }));
}
BENCHMARK(BM_OffsetsListPlane)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_OffsetsListLine(benchmark::State& state)
{
    const KxCoorBase& project = OffsetsBenchShared(state.range(0));
    const double start[3] = {4567000.0, 5432000.0, 100.0}, end[3] = {4568000.0, 5432400.0, 160.0};
    const KxO3DOffsets line(start, end);
    for (auto _ : state)
        benchmark::DoNotOptimize(OffsetsBenchList(project, [&](const KxPoint3D& p) {
            const KxO3DLineOffset o = line.OfLine(p.x, p.y, p.z);
            return o.lambda + o.mu + o.nu + o.stathz;
        }));
}
BENCHMARK(BM_OffsetsListLine)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_OffsetsListCylinder(benchmark::State& state)
{
    const KxCoorBase& project = OffsetsBenchShared(state.range(0));
    const KxO3Dcylinder& cylinder = OffsetsBenchCylinder();
    for (auto _ : state)
        benchmark::DoNotOptimize(OffsetsBenchList(project, [&](const KxPoint3D& p) {
            const KxO3DSurfaceOffset o = KxO3DOffsets::OfCylinder(cylinder, p.x, p.y, p.z);
            return o.angle + o.radial + o.w;
        }));
}
BENCHMARK(BM_OffsetsListCylinder)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The foot points on the plane added behind the project's points in one undo group, as the offset dialog stores
/// them; the count added.
std::int64_t OffsetsBenchStore(KxCoorBase& project)
{
    const KxO3Dplane& plane = OffsetsBenchPlane();
    const QString pattern = QString::fromLatin1(kOffsetsBenchPattern);
    const std::int64_t sources = project.GetPointCount();
    std::int64_t added = 0;
    const int locked = project.LockEdit(0);
    project.StartUndoGroup(sources, 0);
    for (std::int64_t i = 0; i < sources; ++i) {
        if ((project.GetPointValidity(i) & kOffsetsBenchValid) != kOffsetsBenchValid) continue;
        const KxPoint3D p = project.GetPoint3D(i);
        const KxO3DSurfaceOffset o = KxO3DOffsets::OfPlane(plane, p.x, p.y, p.z);
        const QString name = KxO3DOffsets::BuildFootName(pattern, project.GetPointName(i, 0).trimmed()).left(16);
        const tag_OBJINFO info = project.GetPointObjInfo(i);
        int mode = 0;
        if (project.AddTaskPoint(name, KxPoint3D(o.foot[0], o.foot[1], o.foot[2]), kOffsetsBenchValid, info, &mode,
                                 KxFeedback::Silent()) >= 0)
            ++added;
    }
    project.CloseUndoGroup();
    project.LockEdit(locked);
    return added;
}

/// Runs the step on a fresh project in every iteration, the project made and dropped outside the timing.
template <class Step>
void OffsetsBenchTimed(benchmark::State& state, const Step& step)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<KxCoorBase> project = OffsetsBenchProject(state.range(0));
        state.ResumeTiming();
        step(*project);
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}

void BM_OffsetsStoreFeet(benchmark::State& state)
{
    OffsetsBenchTimed(state, [](KxCoorBase& project) { benchmark::DoNotOptimize(OffsetsBenchStore(project)); });
}
BENCHMARK(BM_OffsetsStoreFeet)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_OffsetsStoreFeetAddTaskPoints(benchmark::State& state)
{
    std::vector<KxProject::TaskPoint> points;
    std::vector<tag_OBJINFO> infos;
    {
        std::unique_ptr<KxCoorBase> project = OffsetsBenchProject(state.range(0));
        const KxO3Dplane& plane = OffsetsBenchPlane();
        const QString pattern = QString::fromLatin1(kOffsetsBenchPattern);
        infos.reserve(std::size_t(project->GetPointCount()));
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i) {
            const KxPoint3D p = project->GetPoint3D(i);
            const KxO3DSurfaceOffset o = KxO3DOffsets::OfPlane(plane, p.x, p.y, p.z);
            infos.push_back(project->GetPointObjInfo(i));
            points.push_back({KxO3DOffsets::BuildFootName(pattern, project->GetPointName(i, 0).trimmed()).left(16),
                              KxPoint3D(o.foot[0], o.foot[1], o.foot[2]), kOffsetsBenchValid, &infos.back()});
        }
    }
    OffsetsBenchTimed(state, [&](KxCoorBase& project) {
        int mode = 0;
        project.StartUndoGroup(std::int64_t(points.size()), 0);
        benchmark::DoNotOptimize(project.AddTaskPoints(points, &mode, KxFeedback::Silent()));
        project.CloseUndoGroup();
    });
}
BENCHMARK(BM_OffsetsStoreFeetAddTaskPoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// 1000 points: every one gets its foot point on the plane, named by the pattern, behind the source points.
bool OffsetsBenchAgree()
{
    std::unique_ptr<KxCoorBase> project = OffsetsBenchProject(1000);
    const std::int64_t added = OffsetsBenchStore(*project);
    if (added != 1000 || project->GetPointCount() != 2000) {
        std::fprintf(stderr, "%lld foot points added, %lld points in the project\n", static_cast<long long>(added),
                     static_cast<long long>(project->GetPointCount()));
        return false;
    }
    const KxO3Dplane& plane = OffsetsBenchPlane();
    for (std::int64_t i = 1000; i < 2000; ++i) {
        const KxPoint3D p = project->GetPoint3D(i);
        double u = 0.0, v = 0.0, w = 0.0;
        plane.GlobalToLocal(p.x, p.y, p.z, &u, &v, &w);
        const QString expected = QStringLiteral("Dach-P%1").arg(i - 999, 7, 10, QLatin1Char('0'));
        if (std::fabs(w) > 1e-6 || project->GetPointName(i, 0).trimmed() != expected) {
            std::fprintf(stderr, "foot point %lld: %s at %g m from the plane\n", static_cast<long long>(i),
                         qPrintable(project->GetPointName(i, 0).trimmed()), w);
            return false;
        }
    }
    return true;
}

class OffsetsReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("plane offsets listed, growth per tenfold (goal <= 12)", "BM_OffsetsListPlane/1000000",
                   "BM_OffsetsListPlane/100000");
        PrintRatio("line offsets listed, growth per tenfold (goal <= 12)", "BM_OffsetsListLine/1000000",
                   "BM_OffsetsListLine/100000");
        PrintRatio("cylinder offsets listed, growth per tenfold (goal <= 12)", "BM_OffsetsListCylinder/1000000",
                   "BM_OffsetsListCylinder/100000");
        PrintRatio("foot points stored, growth per tenfold (goal <= 12)", "BM_OffsetsStoreFeet/1000000",
                   "BM_OffsetsStoreFeet/100000");
        PrintRatio("foot points stored / AddTaskPoints, 10^6 points", "BM_OffsetsStoreFeet/1000000",
                   "BM_OffsetsStoreFeetAddTaskPoints/1000000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    OffsetsReporter reporter;
    return KxBenchMain(argc, argv, OffsetsBenchAgree, reporter);
}
