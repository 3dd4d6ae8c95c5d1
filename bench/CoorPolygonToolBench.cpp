// The selection that the free-polygon click tool hands to the project view (KxTaskPolygon::SelectInside, the view's
// selection when the tool ends) in projects of 10^5 and 10^6 points spread over 2000 x 2000 m, with a clicked
// polygon of 1000 vertices: a star of 500 spikes over the middle.
//
// Ours: the box prefilter and the edges sorted into strips of the project's polygon selection (BM_ToolSelection).
// Peer: every point against every edge by the crossing number, no prefilter (BM_EveryEdge). Before timing, both
// must select the same points. Goals: 10^6 points cost at most 12 times 10^5 points (linear growth), and ours at
// most 0.1 of the peer at each size.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "project/KxTaskPolygon.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace
{
constexpr int kToolBenchSpikes = 500;

struct ToolBenchProject
{
    explicit ToolBenchProject(int count)
    {
        KxPointArray* points = base.GetPointArray();
        tag_OBJINFO info;
        info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("MAUER"), 1, 0);
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(base.GetObjTypeIndex(info.pObjType, 1))};
        std::mt19937_64 random(1135);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        points->InitFastLoad();
        for (int i = 0; i < count; ++i) {
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), place(random), place(random), 0.0, 3,
                             &info, userSlots);
        }
        KxSilentFeedback quiet;
        points->FinishFastLoad(quiet);
        base.LockView(0);
    }
    KxCoorBase base;
};

ToolBenchProject& Project(int count)
{
    static ToolBenchProject small(100000);
    static ToolBenchProject large(1000000);
    return count == 100000 ? small : large;
}

const std::vector<KxPoint>& Star()
{
    static const std::vector<KxPoint> star = [] {
        std::vector<KxPoint> vertices;
        for (int i = 0; i < 2 * kToolBenchSpikes; ++i) {
            const double angle = 0.001 + i * std::numbers::pi / kToolBenchSpikes;
            const double r = i % 2 ? 420.0 : 780.0;
            vertices.emplace_back(1000.0 + r * std::cos(angle), 1000.0 + r * std::sin(angle));
        }
        return vertices;
    }();
    return star;
}

/// The crossing number of every point against every edge; marks the inside points in the selection slot.
std::int64_t SelectEveryEdge(KxCoorBase& base, const std::vector<KxPoint>& polygon)
{
    KxPointArray* points = base.GetPointArray();
    std::int64_t count = 0;
    const std::size_t m = polygon.size();
    for (std::int64_t i = 0; i < points->GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        points->GetPoint(i, &x, &y, &z);
        bool inside = false;
        for (std::size_t k = 0, j = m - 1; k < m; j = k++) {
            const KxPoint& a = polygon[k];
            const KxPoint& b = polygon[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        points->SetUserData(i, 1, inside ? 1 : 0);
        count += inside ? 1 : 0;
    }
    return count;
}

/// The distance (m) of (x, y) to the polygon's boundary.
double BoundaryDistance(const std::vector<KxPoint>& polygon, double x, double y)
{
    double nearest = 1e100;
    for (std::size_t k = 0, j = polygon.size() - 1; k < polygon.size(); j = k++) {
        const KxPoint& a = polygon[j];
        const KxPoint& b = polygon[k];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
    }
    return nearest;
}

std::int64_t ToolSelection(KxCoorBase& base)
{
    KxSilentFeedback quiet;
    base.ClearPointSel();
    KxTaskPolygon::SelectInside(base, KxTaskPolygon::kFreePolygon, {}, Star(), quiet);
    return base.GetSelPointCount();
}

bool ToolSelectionAgrees(int count)
{
    KxCoorBase& base = Project(count).base;
    const std::int64_t ours = ToolSelection(base);
    KxPointArray* points = base.GetPointArray();
    std::vector<std::uint64_t> selected(static_cast<std::size_t>(points->GetCount()));
    for (std::int64_t i = 0; i < points->GetCount(); ++i)
        selected[static_cast<std::size_t>(i)] = points->GetUserData(i, 1);
    const std::int64_t peer = SelectEveryEdge(base, Star());
    // The tool also takes the points within 1 mm of the boundary, which the peer leaves to the crossing number.
    std::int64_t boundary = 0;
    for (std::int64_t i = 0; i < points->GetCount(); ++i) {
        if (selected[static_cast<std::size_t>(i)] == points->GetUserData(i, 1)) continue;
        double x = 0.0, y = 0.0, z = 0.0;
        points->GetPoint(i, &x, &y, &z);
        if (BoundaryDistance(Star(), x, y) <= 0.001 + 1e-9) {
            ++boundary;
            continue;
        }
        std::fprintf(stderr, "the selections differ at point %lld (%lld and %lld selected)\n",
                     static_cast<long long>(i), static_cast<long long>(ours), static_cast<long long>(peer));
        return false;
    }
    base.ClearPointSel();
    std::printf(
        "%d points: %lld inside the clicked polygon of %d vertices (%lld of them only within 1 mm of the boundary)\n",
        count, static_cast<long long>(ours), 2 * kToolBenchSpikes, static_cast<long long>(boundary));
    return true;
}

void BM_ToolSelection(benchmark::State& state)
{
    KxCoorBase& base = Project(static_cast<int>(state.range(0))).base;
    for (auto _ : state)
        benchmark::DoNotOptimize(ToolSelection(base));
}
BENCHMARK(BM_ToolSelection)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EveryEdge(benchmark::State& state)
{
    KxCoorBase& base = Project(static_cast<int>(state.range(0))).base;
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectEveryEdge(base, Star()));
}
BENCHMARK(BM_EveryEdge)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

class ToolSelectionReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("10^6 / 10^5 points, the tool's selection (goal <= 12)", "BM_ToolSelection/1000000",
                   "BM_ToolSelection/100000");
        PrintRatio("tool's selection / every point against every edge, 10^5 points (goal <= 0.1)",
                   "BM_ToolSelection/100000", "BM_EveryEdge/100000/iterations:2");
        PrintRatio("tool's selection / every point against every edge, 10^6 points (goal <= 0.1)",
                   "BM_ToolSelection/1000000", "BM_EveryEdge/1000000/iterations:2");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ToolSelectionReporter reporter;
    return KxBenchMain(
        argc, argv, [] { return ToolSelectionAgrees(100000) && ToolSelectionAgrees(1000000); }, reporter);
}
