// The computations of a pavement book at scale, over a straight alignment of 50 km with a gradient of 500 elements
// and a book of two lanes a side whose widths and crossfalls change every 50 m: the set-out of every lane edge and
// the alignment (KxSurface::SetoutAll, points and polylines into the project) at 10^4 and 10^5 stations, and the
// height check (KxSurface::Check) and the elevation interpolation (KxSurface::InterpolateElevations) of 10^5 and
// 10^6 project points scattered over the surface. The peer in the same run: a bare loop of the alignment's station
// search (KxAxis::GetStation, in the window the check uses) and its elevation (KxAxis::GetElevation) over the same
// points.
// Goals: each computation grows at most 12x per tenfold (binary point search, no rescan per point); the check costs
// at most 2x the bare loop.
//
// Before timing, the check must compare every point and find the heights the interpolation gave them.
// Like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings) first.

#include "KxBenchReporter.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "surface/KxSurface.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double kSurfaceComputeLength = 50000.0;
constexpr double kSurfaceComputeSpacing = 50.0;
const QString kSurfaceComputeAxis = QStringLiteral("A1");

/// A project of points only; set-out points and polylines are appended, heights set in place.
class SurfaceComputeProject : public KxProject
{
public:
    std::vector<KxPoint3D> points;
    std::vector<std::uint32_t> validity;
    std::int64_t polylines = 0;
    std::int64_t GetPointCount() const override { return static_cast<std::int64_t>(points.size()); }
    KxPoint3D GetPoint3D(std::int64_t index) const override { return points[static_cast<std::size_t>(index)]; }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return validity[std::size_t(index)]; }
    QString GetPointName(std::int64_t index, int) const override { return QString::number(index + 1); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return polylines; }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t) const override { return QString(); }
    int IsLineClosed(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertex(std::int64_t, std::int64_t) const override { return -1; }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxPointArray* GetPointArray() override { return nullptr; }
    std::int64_t AddTaskPoint(const QString&, const KxPoint3D& point, std::uint32_t valid, const tag_OBJINFO&, int*,
                              KxFeedback&) override
    {
        points.push_back(point);
        validity.push_back(valid);
        return static_cast<std::int64_t>(points.size()) - 1;
    }
    std::int64_t AddPolyline(const QString&, const std::int64_t*, std::int64_t) override { return polylines++; }
    int SetTaskPointHeight(std::int64_t index, double height, KxFeedback&) override
    {
        points[std::size_t(index)].z = height;
        validity[std::size_t(index)] |= 4u;
        return 1;
    }
};

struct SurfaceComputeRoad
{
    SurfaceComputeProject project;
    KxAxesFacade axes{&project};
    KxSurface book{&axes, kSurfaceComputeAxis};
    SurfaceComputeRoad()
    {
        auto axis = std::make_unique<KxAxis>(
            kSurfaceComputeAxis, std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(kSurfaceComputeLength, 0.0)}, 0.0);
        const double step = kSurfaceComputeLength / 500.0;
        for (int i = 0; i < 500; ++i)
            axis->AddVtElement(100.0 + (i % 2), 100.0 + ((i + 1) % 2), i * step, (i + 1) * step, i ? 1e-3 : 0.0,
                               i < 499 ? 1e-3 : 0.0);
        axes.AddAxis(std::move(axis), 0);
        const int points = static_cast<int>(kSurfaceComputeLength / kSurfaceComputeSpacing) + 1;
        for (const int lane : {1, 2, -1, -2})
            for (int i = 0; i < points; ++i)
                book.AddPoint(lane, 3.5 + 0.25 * double(i % 3), i * kSurfaceComputeSpacing, -2.5 + double(i % 5), 7,
                              0.0, 0.0);
    }
    /// `count` points scattered over the surface, without heights (validity 3) or with them (7).
    void Scatter(std::int64_t count, bool heights)
    {
        std::mt19937_64 random(217);
        std::uniform_real_distribution<double> stations(0.0, kSurfaceComputeLength), offsets(-7.0, 7.0);
        project.points.assign(static_cast<std::size_t>(count), KxPoint3D());
        project.validity.assign(static_cast<std::size_t>(count), heights ? 7u : 3u);
        for (KxPoint3D& p : project.points)
            p = KxPoint3D(stations(random), offsets(random), heights ? 100.5 : 0.0);
    }
};

SurfaceComputeRoad& TheSurfaceComputeRoad()
{
    static SurfaceComputeRoad road;
    return road;
}

KxDoubleArray SurfaceComputeStations(std::int64_t count)
{
    KxDoubleArray stations;
    for (std::int64_t i = 0; i < count; ++i)
        stations.InsertAt(stations.GetSize(), kSurfaceComputeLength * (double(i) + 0.5) / double(count));
    return stations;
}

/// The bare loop of the check's peer: station, offset and the gradient's elevation of every point.
double SurfaceComputeBareLoop(const SurfaceComputeRoad& road)
{
    const KxAxis& axis = *road.book.GetAxis();
    const double right = road.book.GetMaxRwidth() + 0.5, left = road.book.GetMaxLwidth() + 0.5;
    double sum = 0.0;
    for (const KxPoint3D& p : road.project.points) {
        double result[2] = {0.0, 0.0}, elevation = 0.0;
        if (axis.GetStation(p.x, p.y, -0.1, kSurfaceComputeLength + 0.1, -left, right, result, nullptr) != 0 &&
            axis.GetElevation(result[1], &elevation) == 1)
            sum += elevation;
    }
    return sum;
}

bool SurfaceComputeAgree()
{
    SurfaceComputeRoad& road = TheSurfaceComputeRoad();
    road.Scatter(10000, false);
    if (road.book.InterpolateElevations(KxSurface::PointChoice::All, 0.5, 0.0, 0.0005, nullptr, KxFeedback::Silent()) !=
        10000) {
        std::fprintf(stderr, "the interpolation missed points\n");
        return false;
    }
    KxSurface::CheckResult result;
    if (road.book.Check(1, 0.5, 0, 0.0, nullptr, nullptr, KxFeedback::Silent(), &result) != 1 ||
        result.compared != 10000 || std::fabs(result.minimum) > 1e-9 || std::fabs(result.maximum) > 1e-9) {
        std::fprintf(stderr, "the check did not find the interpolated heights\n");
        return false;
    }
    road.Scatter(0, true);
    tag_OBJINFO info;
    if (road.book.SetoutAll(SurfaceComputeStations(100), QStringLiteral("NN.SSSSSS.sss"), 0.0, nullptr, 1, &info,
                            KxFeedback::Silent()) != 1 ||
        road.project.points.size() != 500u) {
        std::fprintf(stderr, "the set-out made %zu points\n", road.project.points.size());
        return false;
    }
    return true;
}

void BM_SurfaceSetoutAll(benchmark::State& state)
{
    SurfaceComputeRoad& road = TheSurfaceComputeRoad();
    const KxDoubleArray stations = SurfaceComputeStations(state.range(0));
    tag_OBJINFO info;
    for (auto _ : state) {
        state.PauseTiming();
        road.Scatter(0, true);
        road.project.polylines = 0;
        state.ResumeTiming();
        if (road.book.SetoutAll(stations, QStringLiteral("NN.SSSSSS.sss"), 0.0, nullptr, 1, &info,
                                KxFeedback::Silent()) != 1)
            state.SkipWithError("set-out failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceSetoutAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SurfaceCheck(benchmark::State& state)
{
    SurfaceComputeRoad& road = TheSurfaceComputeRoad();
    road.Scatter(state.range(0), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(road.book.Check(1, 0.5, 0, 0.0, nullptr, nullptr, KxFeedback::Silent()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceCheck)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceCheckPeer(benchmark::State& state)
{
    SurfaceComputeRoad& road = TheSurfaceComputeRoad();
    road.Scatter(state.range(0), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(SurfaceComputeBareLoop(road));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceCheckPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceInterpolate(benchmark::State& state)
{
    SurfaceComputeRoad& road = TheSurfaceComputeRoad();
    for (auto _ : state) {
        state.PauseTiming();
        road.Scatter(state.range(0), false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(road.book.InterpolateElevations(KxSurface::PointChoice::All, 0.5, 0.0, 0.0005, nullptr,
                                                                 KxFeedback::Silent()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceInterpolate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class SurfaceComputeReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("check / bare station and elevation loop, 10^6 points", "BM_SurfaceCheck/1000000",
                   "BM_SurfaceCheckPeer/1000000");
        PrintRatio("set-out 10^5 / 10^4 stations, time ratio", "BM_SurfaceSetoutAll/100000", "BM_SurfaceSetoutAll/10000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    SurfaceComputeReporter reporter;
    return KxBenchMain(argc, argv, SurfaceComputeAgree, reporter);
}
