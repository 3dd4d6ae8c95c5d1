// Dropping all points of a project onto a polyline within a corridor, as the measurement-line task does in polyline
// mode: the polyline (10, 10^3 or 10^4 vertices meandering over 20 km, every third segment an arc) becomes an
// alignment (KxAxis::CreateFromLine), and KxAxis::OffsetPoints drops the project's 10^5 or 10^6 points within
// -25 to +25 m and the station range widened at both ends by half the project's diagonal (template
// "Axis.OffsetPoints4"; the reports only count the rows). Half the points lie within 20 m of the polyline, half
// anywhere in the project's 30 x 20 km, most of them outside the corridor's box. Goals: 10^5 -> 10^6 points grows
// linearly (time ratio at most 12) and the time per point grows at most 2x from 10 to 10^4 vertices (each point's
// elements found through the alignment's tree of element extents, points outside the corridor's box skipped before
// any projection). The peer in the same run is the same drop by a plain scan: every point asks every element for
// its foot (the station search without the tree); it runs on fewer points where the polyline is long (its time per
// point is what compares, see items_per_second).

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisOffsetPoints.h"
#include "axis/KxHzElement.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace
{
constexpr double kDropLength = 20000.0;
constexpr double kDropCorridor = 25.0;

/// A project of points and one polyline over them (arc markers before every third segment's end vertex): the
/// points to drop, or the polyline's vertices.
class DropBenchProject : public KxProject
{
public:
    std::vector<KxPoint3D> points;
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    std::int64_t GetPointCount() const override { return static_cast<std::int64_t>(points.size()); }
    KxPoint3D GetPoint3D(std::int64_t index) const override { return points[static_cast<std::size_t>(index)]; }
    std::uint32_t GetPointValidity(std::int64_t) const override { return 7u; }
    QString GetPointName(std::int64_t index, int) const override { return QString::number(index + 1); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return 1; }
    std::int64_t GetLineIndex(const QString&) const override { return 0; }
    QString GetLineName(std::int64_t) const override { return QStringLiteral("L1"); }
    int IsLineClosed(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertexCount(std::int64_t) const override
    {
        return static_cast<std::int64_t>(entries.size() - radii.size());
    }
    std::int64_t GetLineVertex(std::int64_t, std::int64_t) const override { return -1; }
    void GetLineEntries(std::int64_t, std::vector<std::int64_t>& out, std::vector<double>& outRadii) const override
    {
        out = entries;
        outRadii = radii;
    }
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

/// Reports that take every template and only count the rows (by their name field).
class DropBenchReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString& name, const QString&) override { rows += name == u"$NAME"; }
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }
    std::int64_t rows = 0;
};

/// A project of `count` points and a polyline of `vertices` vertices, with its alignment and the drop's request.
struct DropBenchCase
{
    DropBenchProject line, project;
    KxAxis axis{QStringLiteral("L1")};
    KxOffsetPointsRequest request;
};

void DropBenchPolyline(DropBenchProject& project, int vertices)
{
    for (int i = 0; i < vertices; ++i) {
        const double t = static_cast<double>(i) / (vertices - 1);
        project.points.emplace_back(kDropLength * t, 3000.0 * std::sin(2.0 * std::numbers::pi * 2.25 * t), 100.0);
        if (i > 0 && i % 3 == 0) {
            const KxPoint3D& a = project.points[project.points.size() - 2];
            const KxPoint3D& b = project.points.back();
            project.entries.push_back(-1);
            project.radii.push_back((i % 2 ? 1.0 : -1.0) * std::hypot(b.x - a.x, b.y - a.y));
        }
        project.entries.push_back(i);
    }
}

std::unique_ptr<DropBenchCase> MakeDropBenchCase(int vertices, int count)
{
    auto bench = std::make_unique<DropBenchCase>();
    DropBenchPolyline(bench->line, vertices);
    if (!bench->axis.CreateFromLine(bench->line, 0, 0, 0.0, 0.0)) return nullptr;
    DropBenchProject& project = bench->project;
    project.points.resize(static_cast<std::size_t>(count));
    double first = 0.0, last = 0.0;
    bench->axis.GetMinMaxStation(&first, &last, 1);
    std::mt19937_64 random(1209);
    std::uniform_real_distribution<double> stations(first, last), offsets(-20.0, 20.0);
    std::uniform_real_distribution<double> east(-5000.0, 25000.0), north(-10000.0, 10000.0);
    for (int i = 0; i < count; ++i) {
        KxPoint3D& p = project.points[static_cast<std::size_t>(i)];
        if (i % 2) {
            p = KxPoint3D(east(random), north(random), 100.0);
            continue;
        }
        double at[2] = {}, direction[4] = {};
        bench->axis.GetPosition(stations(random), offsets(random), at, direction, 1);
        p = KxPoint3D(at[0], at[1], 100.0);
    }
    const double halfDiagonal = std::hypot(30000.0, 20000.0) / 2.0;
    KxOffsetPointsRequest& request = bench->request;
    request.stationFrom = first - halfDiagonal;
    request.stationTo = last + halfDiagonal;
    request.offsetFrom = -kDropCorridor;
    request.offsetTo = kDropCorridor;
    request.lineName = QStringLiteral("L1");
    return bench;
}

// ---- The peer: the station search by a plain scan over all elements --------------------------------------------

/// The foot of a point at the joint before element i (the wedge outside a kink), as the alignment finds it.
bool ScanCorner(const KxAxis& axis, std::int64_t i, double x, double y, double dMin, double dMax, double tolerance,
                double* offset)
{
    KxPoint end, endTangent, start, startTangent;
    axis.GetHzElement(i - 1)->GetEnd(&end, &endTangent);
    axis.GetHzElement(i)->GetStart(&start, &startTangent);
    const double ex = x - end.x, ey = y - end.y, sx = x - start.x, sy = y - start.y;
    const double alongE = ex * endTangent.x + ey * endTangent.y;
    const double alongS = sx * startTangent.x + sy * startTangent.y;
    const double offE = ex * endTangent.y - ey * endTangent.x;
    const double offS = sx * startTangent.y - sy * startTangent.x;
    const auto inWindow = [dMin, dMax](double d) { return d >= dMin && d <= dMax; };
    if (!(alongE > 0.0 && alongS < 0.0 && (inWindow(offE) || inWindow(offS)))) return false;
    *offset = std::copysign(std::hypot(sx, sy), offS);
    const double near = tolerance / 10.0 * std::fabs(offS);
    if (alongE < near && std::fabs(alongS) < near) *offset = offS;
    return inWindow(*offset);
}

/// 1 when the point has a foot within the windows, found by asking every element in turn for its foot and keeping
/// the one of the smallest offset.
int ScanDrop(const KxAxis& axis, double x, double y, double sMin, double sMax, double dMin, double dMax,
             double tolerance)
{
    double best = 1e300;
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    const bool closed = axis.IsClosed(0.01) != 0;
    const std::int64_t count = axis.GetHzElementCount();
    bool previousSearched = false, previousGave = false;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        double from = std::max(element.GetStartStation(), sMin), to = std::min(element.GetEndStation(), sMax);
        if (!closed && i == 0 && sMin < element.GetStartStation()) from = sMin;
        if (!closed && i == count - 1 && sMax > element.GetEndStation()) to = sMax;
        const bool searched = from <= to;
        KxHzFoot foot;
        bool gave = searched && element.GetStationOfPoint(x, y, from, to, dMin, dMax, foot) % 2 != 0;
        double offset = foot.offset;
        gave = gave || (searched && i > 0 && previousSearched && !previousGave &&
                        ScanCorner(axis, i, x, y, dMin, dMax, tolerance, &offset));
        if (gave) best = std::min(best, std::fabs(offset));
        previousSearched = searched;
        previousGave = gave;
    }
    return best < 1e300 ? 1 : 0;
}

// ---- The runs ---------------------------------------------------------------------------------------------------

void BM_DropOntoPolyline(benchmark::State& state)
{
    const auto bench = MakeDropBenchCase(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!bench) return state.SkipWithError("the polyline gave no alignment");
    for (auto _ : state) {
        DropBenchReports reports;
        benchmark::DoNotOptimize(bench->axis.OffsetPoints(bench->project, bench->request, reports));
        state.counters["dropped"] = static_cast<double>(reports.rows);
    }
    state.SetItemsProcessed(state.iterations() * bench->project.GetPointCount());
}

void BM_DropOntoPolylineScanPeer(benchmark::State& state)
{
    const auto bench = MakeDropBenchCase(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!bench) return state.SkipWithError("the polyline gave no alignment");
    const KxOffsetPointsRequest& r = bench->request;
    const double tolerance = KxCoreServices::Get().GetTolerance(0, 0);
    for (auto _ : state) {
        std::int64_t dropped = 0;
        for (const KxPoint3D& p : bench->project.points)
            dropped += ScanDrop(bench->axis, p.x, p.y, r.stationFrom, r.stationTo, r.offsetFrom, r.offsetTo, tolerance);
        state.counters["dropped"] = static_cast<double>(dropped);
    }
    state.SetItemsProcessed(state.iterations() * bench->project.GetPointCount());
}
} // namespace

BENCHMARK(BM_DropOntoPolyline)
    ->ArgsProduct({{10, 1000, 10000}, {100000, 1000000}})
    ->ArgNames({"vertices", "points"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropOntoPolylineScanPeer)
    ->Args({10, 100000})
    ->Args({1000, 10000})
    ->Args({10000, 1000})
    ->ArgNames({"vertices", "points"})
    ->Unit(benchmark::kMillisecond);
