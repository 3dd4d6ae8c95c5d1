// Offset points of many project points against an alignment of 50 km (10^3 elements: groups of a straight, a
// clothoid, an arc and a clothoid back, turning 0.2 rad each, left and right in turn): 10^5 and 10^6 points within
// 20 m of it, listed with station, offset, distance to a parallel, elevation and grade (a gradient of 500 grades).
// The list rows go to reports that only count them. Goal: 10^5 -> 10^6 points grows linearly (time ratio at most
// 12; each point's elements are found through the alignment's tree of cached extents). The peer in the same run is
// the bare station search of the same points.
// The task's run (KxAxisOffsetRun, "Punkte auf Achse loten") on the same alignment of 10^4 elements with its
// window of -60/+60 m: 10^5 and 10^6 points, nine in ten within 80 m of the alignment and one in ten 20 km off
// beside the project, outside the window's box. Goal: at most 2x the bare station search of the points inside the
// box (the alignment's extent widened by the window), the peer in the same run.

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisOffsetPoints.h"
#include "axistasks/KxAxisOffsetRun.h"
#include "geometry/KxRect.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double kOffsetBenchLength = 50000.0;

std::unique_ptr<KxAxis> OffsetBenchAxis(int count)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Bench"));
    const double length = kOffsetBenchLength / count;
    const double k = 0.1 / length;
    double x = 0.0, y = 0.0, phi = 100.0, station = 0.0;
    for (int i = 0; i < count; ++i) {
        const double sign = (i / 4) % 2 == 0 ? 1.0 : -1.0;
        const double k1 = (i % 4 == 2 || i % 4 == 3) ? sign * k : 0.0;
        const double k2 = (i % 4 == 1 || i % 4 == 2) ? sign * k : 0.0;
        axis->AddHzElement(x, y, phi, station, station + length, k1, k2, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += length;
    }
    for (int i = 0; i < 500; ++i)
        axis->AddVtElement(100.0 + (i % 2), 100.0 + ((i + 1) % 2), i * 100.0, (i + 1) * 100.0, i ? 1e-3 : 0.0,
                           i < 499 ? 1e-3 : 0.0);
    return axis;
}

/// A project of points only: positions with heights, named by number.
class OffsetBenchProject : public KxProject
{
public:
    std::vector<KxPoint3D> points;
    std::int64_t GetPointCount() const override { return static_cast<std::int64_t>(points.size()); }
    KxPoint3D GetPoint3D(std::int64_t index) const override { return points[static_cast<std::size_t>(index)]; }
    std::uint32_t GetPointValidity(std::int64_t) const override { return 7u; }
    QString GetPointName(std::int64_t index, int) const override { return QString::number(index + 1); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return 0; }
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
};

/// Reports that take every template and only count the rows (by their name field, compared with a string of known
/// length and only where the lengths agree: a literal would be measured for its length at each of a row's fields).
class OffsetBenchReports : public KxReports
{
public:
    inline static const QString kNameField = QStringLiteral("$NAME");
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString& name, const QString&) override { rows += name.size() == kNameField.size() && name == kNameField; }
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }
    std::int64_t rows = 0;
};

OffsetBenchProject& OffsetBenchPoints(const KxAxis& axis, int count)
{
    static OffsetBenchProject project;
    if (static_cast<int>(project.points.size()) == count) return project;
    std::mt19937_64 random(113);
    std::uniform_real_distribution<double> stations(0.0, kOffsetBenchLength), offsets(-20.0, 20.0);
    project.points.assign(static_cast<std::size_t>(count), KxPoint3D());
    for (KxPoint3D& p : project.points) {
        double point[2], direction[4];
        axis.GetPosition(stations(random), offsets(random), point, direction, 1);
        p = KxPoint3D(point[0], point[1], 101.0);
    }
    return project;
}

void BM_AxisOffsetPoints(benchmark::State& state)
{
    const auto axis = OffsetBenchAxis(1000);
    OffsetBenchProject& project = OffsetBenchPoints(*axis, static_cast<int>(state.range(0)));
    KxOffsetPointsRequest request;
    request.stationFrom = 0.0;
    request.stationTo = kOffsetBenchLength;
    request.offsetFrom = -25.0;
    request.offsetTo = 25.0;
    request.parallel = 3.0;
    for (auto _ : state) {
        OffsetBenchReports reports;
        benchmark::DoNotOptimize(KxAxisOffsetPoints(*axis).OffsetPoints(project, request, reports));
        if (reports.rows != static_cast<std::int64_t>(project.points.size()))
            state.SkipWithError("a point beside the alignment was not listed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(project.points.size()));
}

void BM_AxisOffsetStationsPeer(benchmark::State& state)
{
    const auto axis = OffsetBenchAxis(1000);
    const OffsetBenchProject& project = OffsetBenchPoints(*axis, static_cast<int>(state.range(0)));
    double result[2] = {};
    for (auto _ : state) {
        int found = 0;
        for (const KxPoint3D& p : project.points)
            found += axis->GetStation(p.x, p.y, 0.0, kOffsetBenchLength, -25.0, 25.0, result, nullptr) != 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(project.points.size()));
}

constexpr double kTaskWindow = 60.0;

/// Points of the task's run: nine in ten within 80 m of the alignment, the tenth 20 km off.
OffsetBenchProject& TaskBenchPoints(const KxAxis& axis, int count)
{
    static OffsetBenchProject project;
    if (static_cast<int>(project.points.size()) == count) return project;
    std::mt19937_64 random(127);
    std::uniform_real_distribution<double> stations(0.0, kOffsetBenchLength), offsets(-80.0, 80.0);
    project.points.assign(static_cast<std::size_t>(count), KxPoint3D());
    for (std::size_t i = 0; i < project.points.size(); ++i) {
        double point[2], direction[4];
        axis.GetPosition(stations(random), offsets(random), point, direction, 1);
        const double off = i % 10 == 9 ? 20000.0 : 0.0;
        project.points[i] = KxPoint3D(point[0] + off, point[1] + off, 101.0);
    }
    return project;
}

const KxAxis& TaskBenchAxis()
{
    static const auto axis = OffsetBenchAxis(10000);
    return *axis;
}

void BM_AxisOffsetTask(benchmark::State& state)
{
    const KxAxis& axis = TaskBenchAxis();
    OffsetBenchProject& project = TaskBenchPoints(axis, static_cast<int>(state.range(0)));
    KxAxisOffsetInput input;
    input.stationFrom = 0.0;
    input.stationTo = kOffsetBenchLength;
    input.left = -kTaskWindow;
    input.right = kTaskWindow;
    KxAxisOffsetRun run(KxFeedback::Silent());
    for (auto _ : state) {
        OffsetBenchReports reports;
        benchmark::DoNotOptimize(run.Run(axis, project, input, reports));
        if (reports.rows == 0) state.SkipWithError("nothing was listed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(project.points.size()));
}

void BM_AxisOffsetTaskStationsPeer(benchmark::State& state)
{
    const KxAxis& axis = TaskBenchAxis();
    const OffsetBenchProject& project = TaskBenchPoints(axis, static_cast<int>(state.range(0)));
    KxRect box;
    axis.GetMinMaxBox(box, 0.01, 0.0, 0.0, kOffsetBenchLength);
    const double left = box.left - kTaskWindow, right = box.right + kTaskWindow;
    const double bottom = box.bottom - kTaskWindow, top = box.top + kTaskWindow;
    double result[2] = {};
    for (auto _ : state) {
        int found = 0;
        for (const KxPoint3D& p : project.points) {
            if (p.x < left || p.x > right || p.y < bottom || p.y > top) continue;
            found +=
                axis.GetStation(p.x, p.y, 0.0, kOffsetBenchLength, -kTaskWindow, kTaskWindow, result, nullptr) != 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(project.points.size()));
}
} // namespace

BENCHMARK(BM_AxisOffsetTask)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisOffsetTaskStationsPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisOffsetPoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisOffsetStationsPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
