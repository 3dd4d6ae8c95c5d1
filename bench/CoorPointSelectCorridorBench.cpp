// Selection of points in a corridor of -10 to +10 m along a polyline of 10^3 vertices (a meander of about 1.5 km in
// the middle of the area) on projects of 10^5 and 10^6 points spread over 2000 x 2000 m.
//
// BM_Corridor is the whole selection (KxCorridorSelection::Run: the line prepared once, the box test, the foot
// search in the line's grid, the marks) on both sizes. The peer BM_EveryLeg tests every point against every leg of
// the line, the nearest-leg distance as a geometry library computes it, without box or grid (10^5 points only).
// Before timing both must take the same points, and the corridor must have sent only the points inside the line's
// box to a foot search. The program prints the ratios (goal: 10^6 / 10^5 <= 12) and the share of points the box
// kept from the foot search.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "ptselect/KxCorridorSelection.h"
#include "ptselect/KxLineCorridorPath.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kCorridorVertices = 1000;

std::vector<KxLineCorridorPath::Vertex> CorridorBenchLine()
{
    std::vector<KxLineCorridorPath::Vertex> vertices;
    for (int k = 0; k < kCorridorVertices; ++k)
        vertices.push_back({500.0 + 1.0 * k, 1000.0 + 300.0 * std::sin(k / 60.0), 1e100, 0.0});
    return vertices;
}

struct CorridorBenchProject
{
    explicit CorridorBenchProject(int count) : path(CorridorBenchLine())
    {
        KxPointArray* points = base.GetPointArray();
        tag_OBJINFO info;
        info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("WEG"), 1, 0);
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(base.GetObjTypeIndex(info.pObjType, 1))};
        std::mt19937_64 random(1215);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        points->InitFastLoad();
        for (int i = 0; i < count; ++i) {
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), place(random), place(random), 0.0, 7,
                             &info, userSlots);
        }
        KxSilentFeedback quiet;
        points->FinishFastLoad(quiet);
        base.LockView(0);
    }

    KxCorridorSelection::Result Select()
    {
        base.ClearPointSel();
        KxSilentFeedback quiet;
        KxCorridorSelection selection(base, quiet);
        selection.AddRow({&path, 0.0, path.GetLength(), QStringLiteral("Linie"), QStringLiteral("MEANDER")});
        return selection.Run(1);
    }

    KxCoorBase base;
    KxLineCorridorPath path;
};

CorridorBenchProject& CorridorProject(int count)
{
    static std::unique_ptr<CorridorBenchProject> small;
    static std::unique_ptr<CorridorBenchProject> large;
    std::unique_ptr<CorridorBenchProject>& project = count <= 100000 ? small : large;
    if (!project) project = std::make_unique<CorridorBenchProject>(count);
    return *project;
}

/// Every point against every leg: the distance to the nearest point of the line and, for a point whose nearest
/// point is an end, whether it lies beyond that end (more than 1 mm: no foot).
std::int64_t EveryLegCount(const KxPointArray& points, const std::vector<KxLineCorridorPath::Vertex>& line)
{
    std::int64_t count = 0;
    const std::int64_t n = points.GetCount();
    const std::size_t legs = line.size() - 1;
    for (std::int64_t i = 0; i < n; ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        points.GetPoint(i, &x, &y, &z);
        double best = 1e300;
        double bestT = 0.0;
        std::size_t bestLeg = 0;
        for (std::size_t k = 0; k < legs; ++k) {
            const double ax = line[k].x, ay = line[k].y;
            const double dx = line[k + 1].x - ax, dy = line[k + 1].y - ay;
            const double length2 = dx * dx + dy * dy;
            const double t = ((x - ax) * dx + (y - ay) * dy) / length2;
            const double c = std::clamp(t, 0.0, 1.0);
            const double ex = ax + c * dx - x, ey = ay + c * dy - y;
            const double d2 = ex * ex + ey * ey;
            if (d2 < best) {
                best = d2;
                bestT = t;
                bestLeg = k;
            }
        }
        const double legLength =
            std::hypot(line[bestLeg + 1].x - line[bestLeg].x, line[bestLeg + 1].y - line[bestLeg].y);
        const bool beyondStart = bestLeg == 0 && bestT * legLength < -0.001;
        const bool beyondEnd = bestLeg + 1 == legs && (bestT - 1.0) * legLength > 0.001;
        if (std::sqrt(best) <= 10.0 && !beyondStart && !beyondEnd) ++count;
    }
    return count;
}

bool CorridorBenchAgree()
{
    CorridorBenchProject& project = CorridorProject(100000);
    const KxCorridorSelection::Result result = project.Select();
    const std::int64_t peer = EveryLegCount(*project.base.GetPointArray(), CorridorBenchLine());
    if (result.matched != peer) {
        std::fprintf(stderr, "the counts differ: corridor %lld, every leg %lld\n",
                     static_cast<long long>(result.matched), static_cast<long long>(peer));
        return false;
    }
    const KxCorridorBox box = project.path.GetBox();
    std::int64_t inside = 0;
    const KxPointArray& points = *project.base.GetPointArray();
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        points.GetPoint(i, &x, &y, &z);
        inside += box.Contains(x, y) ? 1 : 0;
    }
    if (result.footSearches != inside) {
        std::fprintf(stderr, "%lld foot searches for %lld points inside the box\n",
                     static_cast<long long>(result.footSearches), static_cast<long long>(inside));
        return false;
    }
    std::printf("%lld of 100000 points in the corridor; %lld foot searches (%.1f %% of the points kept out by the "
                "box)\n",
                static_cast<long long>(result.matched), static_cast<long long>(result.footSearches),
                100.0 * double(points.GetCount() - inside) / double(points.GetCount()));
    return true;
}

void BM_Corridor(benchmark::State& state)
{
    CorridorBenchProject& project = CorridorProject(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(project.Select().matched);
}
BENCHMARK(BM_Corridor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EveryLeg(benchmark::State& state)
{
    CorridorBenchProject& project = CorridorProject(static_cast<int>(state.range(0)));
    const std::vector<KxLineCorridorPath::Vertex> line = CorridorBenchLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(EveryLegCount(*project.base.GetPointArray(), line));
}
BENCHMARK(BM_EveryLeg)->Arg(100000)->Unit(benchmark::kMillisecond);

class CorridorBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("corridor selection, 10^6 / 10^5 points (goal <= 12)", "BM_Corridor/1000000", "BM_Corridor/100000");
        PrintRatio("every leg / corridor selection, 10^5 points", "BM_EveryLeg/100000", "BM_Corridor/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    CorridorBenchReporter reporter;
    return KxBenchMain(
        argc, argv, [] { return CorridorBenchAgree(); }, reporter);
}
