// The areas of the area list ("Flächenberechnung"): KxAreaCalc::PlaneArea of 10^3 and 10^4 closed polylines of
// 100 vertices each (star-shaped outlines of 38 to 42 m radius over a 10 x 10 km project, no leg crossing another),
// as the list computes them: the ring read from the project's points, checked for crossing legs, then area,
// perimeter and centroid. Goal: at most 2x GDAL doing the same for the same rings in the same run: the ring built
// from the project's points for each area (OGR_G_CreateGeometry, OGR_G_AddPoint_2D), checked (OGR_G_IsValid of the
// polygon, which finds crossing and touching legs), then OGR_G_Area, OGR_G_Length of the ring and OGR_G_Centroid.
// Two lighter peers are kept for comparison, neither of which checks the legs or gives perimeter and centroid: the
// area of the rings built once before the run (OGR_G_Area alone), and the ring built for each area with its
// OGR_G_Area. Figures on one core (Release, medians of 3): 10^4 outlines 57 ms, the same work in GDAL 194 ms
// (0.29x); the ring build with OGR_G_Area alone 22 ms (2.6x), where the check of the legs and the perimeter's hypot
// take about 60 % of ours.

#include "api/KxProject.h"
#include "axistasks/KxAreaCalc.h"

#include <benchmark/benchmark.h>
#include <ogr_api.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
constexpr int kRingVertices = 100;

/// A project of points and the closed polylines over them (each polyline's vertices in turn, its first repeated).
class AreaBenchProject : public KxProject
{
public:
    std::vector<KxPoint3D> points;
    std::vector<std::vector<std::int64_t>> lines;
    std::int64_t GetPointCount() const override { return static_cast<std::int64_t>(points.size()); }
    KxPoint3D GetPoint3D(std::int64_t index) const override { return points[static_cast<std::size_t>(index)]; }
    std::uint32_t GetPointValidity(std::int64_t) const override { return 7u; }
    QString GetPointName(std::int64_t index, int) const override { return QString::number(index + 1); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return static_cast<std::int64_t>(lines.size()); }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t line) const override { return QString::number(line + 1); }
    int IsLineClosed(std::int64_t) const override { return 1; }
    std::int64_t GetLineVertexCount(std::int64_t line) const override
    {
        return static_cast<std::int64_t>(lines[static_cast<std::size_t>(line)].size());
    }
    std::int64_t GetLineVertex(std::int64_t line, std::int64_t n) const override
    {
        return lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(n)];
    }
    void GetLineEntries(std::int64_t line, std::vector<std::int64_t>& out, std::vector<double>& radii) const override
    {
        out = lines[static_cast<std::size_t>(line)];
        radii.clear();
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

AreaBenchProject& AreaProject(int count)
{
    static AreaBenchProject project;
    if (static_cast<int>(project.lines.size()) == count) return project;
    std::mt19937_64 random(131);
    std::uniform_real_distribution<double> place(0.0, 10000.0), radius(38.0, 42.0);
    project.points.clear();
    project.lines.assign(static_cast<std::size_t>(count), {});
    for (auto& line : project.lines) {
        const double cx = place(random), cy = place(random);
        for (int k = 0; k < kRingVertices; ++k) {
            const double angle = 2.0 * std::numbers::pi * k / kRingVertices, r = radius(random);
            line.push_back(static_cast<std::int64_t>(project.points.size()));
            project.points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle), 100.0);
        }
        line.push_back(line.front());
    }
    return project;
}

OGRGeometryH OgrPolygon(const AreaBenchProject& project, const std::vector<std::int64_t>& line)
{
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    for (const std::int64_t v : line) {
        const KxPoint3D p = project.GetPoint3D(v);
        OGR_G_AddPoint_2D(ring, p.x, p.y);
    }
    OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
    OGR_G_AddGeometryDirectly(polygon, ring);
    return polygon;
}

void BM_AreaListAreas(benchmark::State& state)
{
    const AreaBenchProject& project = AreaProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double sum = 0.0;
        KxAreaResult result;
        for (std::int64_t i = 0; i < project.GetLineCount(0); ++i)
            sum += KxAreaCalc::PlaneArea(project, KxAreaObject{KxAreaObject::kLine, i, nullptr}, result);
        if (!(sum > 0.0)) state.SkipWithError("an outline had no area");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AreaListOgrAreaPeer(benchmark::State& state)
{
    const AreaBenchProject& project = AreaProject(static_cast<int>(state.range(0)));
    std::vector<OGRGeometryH> polygons;
    for (const auto& line : project.lines)
        polygons.push_back(OgrPolygon(project, line));
    for (auto _ : state) {
        double sum = 0.0;
        for (OGRGeometryH polygon : polygons)
            sum += OGR_G_Area(polygon);
        benchmark::DoNotOptimize(sum);
    }
    for (OGRGeometryH polygon : polygons)
        OGR_G_DestroyGeometry(polygon);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AreaListOgrBuildAndAreaPeer(benchmark::State& state)
{
    const AreaBenchProject& project = AreaProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double sum = 0.0;
        for (const auto& line : project.lines) {
            OGRGeometryH polygon = OgrPolygon(project, line);
            sum += OGR_G_Area(polygon);
            OGR_G_DestroyGeometry(polygon);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
/// What the list does for each outline, through GDAL: the ring built from the project's points, checked for legs
/// that cross or touch (OGR_G_IsValid of the polygon), then area, perimeter (OGR_G_Length of the ring) and
/// centroid.
void BM_AreaListOgrSameWorkPeer(benchmark::State& state)
{
    const AreaBenchProject& project = AreaProject(static_cast<int>(state.range(0)));
    OGRGeometryH centroid = OGR_G_CreateGeometry(wkbPoint);
    for (auto _ : state) {
        double sum = 0.0;
        for (const auto& line : project.lines) {
            OGRGeometryH polygon = OgrPolygon(project, line);
            OGRGeometryH ring = OGR_G_GetGeometryRef(polygon, 0);
            if (OGR_G_IsValid(polygon) && OGR_G_Centroid(polygon, centroid) == OGRERR_NONE)
                sum += OGR_G_Area(polygon) + OGR_G_Length(ring) + OGR_G_GetX(centroid, 0) + OGR_G_GetY(centroid, 0);
            OGR_G_DestroyGeometry(polygon);
        }
        if (!(sum > 0.0)) state.SkipWithError("GDAL found no valid outline");
        benchmark::DoNotOptimize(sum);
    }
    OGR_G_DestroyGeometry(centroid);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_AreaListAreas)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaListOgrAreaPeer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaListOgrBuildAndAreaPeer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaListOgrSameWorkPeer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
