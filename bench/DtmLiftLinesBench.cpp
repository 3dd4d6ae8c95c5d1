// Lifting polylines onto the terrain model (KxDtmLiftLines::PlanLine over every line: the alignment from the line,
// the long profile, the stations of the vertices segment by segment and the vertices' points) against
// KxDtmFacade::InterpolateProfile alone along the same lines (the alignment from each line and its profile at the
// same stations), over a model of 10^6 points (a 1000 x 1000 grid 1 m apart on the plane z = 100 + 0.01 x +
// 0.02 y), for ten serpentine lines of 10^4 and of 10^5 vertices in all (a vertex every 2 m, rows 3 m apart), every
// model line crossed giving a vertex. Printed after the runs: the ratio of the lifting to the profiles per size (goal:
// at most 3) and the growth of the lifting from 10^4 to 10^5 vertices (goal: at most 12). Before timing, the lifted
// vertices of the smaller set are checked to lie on the plane. Where CGAL is found, its line walk (a Delaunay
// triangulation of the same grid with the points' heights, each line walked segment by segment from the face of the
// previous vertex) is timed over the same lines giving the same profile points (one where a line crosses a model
// edge, with the station and the height along the edge, and one at each vertex, with the height on its face's
// plane), and the ratios of the lifting and of the profiles to it are printed (goal: at most 3). Like the alignment
// from a line, the walk reads each line's vertices from the project within the timing.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "facade/KxDtmFacade.h"
#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmLiftLines.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#ifdef KX_BENCH_CGAL
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#endif

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kSide = 1000;
constexpr int kLines = 10;
constexpr int kPerRow = 490;

double Plane(double x, double y)
{
    return 100.0 + 0.01 * x + 0.02 * y;
}

/// The model and both sets of lines in one project.
struct LiftSite
{
    LiftSite()
    {
        KxPointArray& store = *project->GetPointArray();
        std::vector<std::int64_t> grid;
        grid.reserve(std::size_t(kSide) * kSide);
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                const std::u16string name = QString::number(grid.size() + 1).rightJustified(16, u' ').toStdU16String();
                store.AddPoint(name.c_str(), 0x87, i, j, Plane(i, j), nullptr, nullptr, -1, nullptr, 1);
                grid.push_back(std::int64_t(grid.size()));
            }
        project.CountStorePoints();
        dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        KxRecordingFeedback quiet;
        dtm->Triangulate(grid.data(), std::int64_t(grid.size()), 0, quiet);
        small = AddLines(10000, 0.0);
        large = AddLines(100000, 200.0);
    }
    /// Ten serpentine lines of count vertices in all, from the north offset (m) on.
    std::vector<std::int64_t> AddLines(int count, double north)
    {
        KxPointArray& store = *project->GetPointArray();
        const int perLine = count / kLines;
        const int rows = (perLine + kPerRow - 1) / kPerRow;
        for (int line = 0; line < kLines; ++line)
            for (int k = 0; k < perLine; ++k) {
                const int row = k / kPerRow, column = k % kPerRow;
                const double x = 10.3 + 2.0 * (row % 2 ? kPerRow - 1 - column : column);
                const double y = 10.7 + north + 3.0 * (line * rows + row) + 0.4 * std::sin(0.7 * k);
                const QString name = QStringLiteral("V%1_%2_%3").arg(count).arg(line).arg(k);
                const std::u16string stored = name.rightJustified(16, u' ').toStdU16String();
                store.AddPoint(stored.c_str(), 3, x, y, 0.0, nullptr, nullptr, -1, nullptr, 1);
            }
        project.CountStorePoints();
        std::vector<std::int64_t> lines;
        for (int line = 0; line < kLines; ++line) {
            std::vector<std::int64_t> points;
            for (int k = 0; k < perLine; ++k)
                points.push_back(project->GetPointIndex(QStringLiteral("V%1_%2_%3").arg(count).arg(line).arg(k), nullptr));
            lines.push_back(project->AddPolyline(QStringLiteral("L%1_%2").arg(count).arg(line), points.data(),
                                                 std::int64_t(points.size())));
        }
        return lines;
    }
    const std::vector<std::int64_t>& Lines(std::int64_t count) const { return count == 10000 ? small : large; }

    KxTestProject project;
    KxDtmFacade* dtm = nullptr;
    std::vector<std::int64_t> small;
    std::vector<std::int64_t> large;
};

LiftSite& Site()
{
    static LiftSite site;
    return site;
}

/// The lifted vertices of the lines; 0 when one of them gives no plan.
std::int64_t LiftAll(LiftSite& site, const std::vector<std::int64_t>& lines, std::vector<KxDtmLiftLines::Plan>* plans)
{
    KxRecordingFeedback quiet;
    KxDtmLiftLines lift(*site.project, *site.dtm, KxDtmLiftOptions(), KxCoreServices::Get(), quiet);
    std::int64_t vertices = 0;
    for (const std::int64_t line : lines) {
        KxDtmLiftLines::Plan plan;
        if (!lift.PlanLine(line, plan)) return 0;
        vertices += std::int64_t(plan.vertices.size());
        if (plans) plans->push_back(std::move(plan));
    }
    return vertices;
}

void BM_Lift(benchmark::State& state)
{
    LiftSite& site = Site();
    const std::vector<std::int64_t>& lines = site.Lines(state.range(0));
    std::int64_t vertices = 0;
    for (auto _ : state)
        vertices = LiftAll(site, lines, nullptr);
    state.counters["vertices"] = double(vertices);
}

/// The peer: the alignment from each line and its long profile at the elements' stations, as the lifting asks.
void BM_Profile(benchmark::State& state)
{
    LiftSite& site = Site();
    const std::vector<std::int64_t>& lines = site.Lines(state.range(0));
    const int kinds[4] = {0, 0, 0, 1};
    std::int64_t points = 0;
    for (auto _ : state) {
        points = 0;
        KxRecordingFeedback quiet;
        for (const std::int64_t line : lines) {
            KxAxis axis(QStringLiteral("Test"));
            axis.CreateFromLine(*site.project, line, 0, 0.0, 0.0);
            std::vector<double> stations;
            for (std::int64_t k = 0; k < axis.GetHzElementCount(); ++k) {
                double s1 = 0.0, s2 = 0.0;
                axis.GetElementMinMaxStation(k, &s1, &s2);
                stations.push_back(s1);
            }
            double first = 0.0, last = 0.0;
            axis.GetMinMaxStation(&first, &last, 1);
            stations.push_back(last);
            int ok = 1;
            const std::unique_ptr<KxProfile> profile = site.dtm->InterpolateProfile(
                nullptr, axis, stations, 0.0, kinds, 0, nullptr, 0.0, 0, quiet, 0.0, 100.0, &ok);
            points += profile ? profile->GetPointCount() : 0;
        }
    }
    state.counters["points"] = double(points);
}

#ifdef KX_BENCH_CGAL
using LiftKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using LiftVertex = CGAL::Triangulation_vertex_base_with_info_2<double, LiftKernel>;
using LiftTds = CGAL::Triangulation_data_structure_2<LiftVertex>;
using LiftDelaunay = CGAL::Delaunay_triangulation_2<LiftKernel, LiftTds>;
using LiftPoint = LiftKernel::Point_2;

/// The grid's Delaunay triangulation, each vertex with its height.
const LiftDelaunay& CgalModel()
{
    static const LiftDelaunay model = [] {
        std::vector<std::pair<LiftPoint, double>> points;
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                points.emplace_back(LiftPoint(i, j), Plane(i, j));
        return LiftDelaunay(points.begin(), points.end());
    }();
    return model;
}

/// A point of the peer's profile: its station along the line and its height.
struct CgalProfilePoint
{
    double station;
    double height;
};

/// The height at p on the plane of the (finite) face.
double CgalFaceHeight(const LiftDelaunay::Face_handle& face, const LiftPoint& p)
{
    const LiftPoint& a = face->vertex(0)->point();
    const LiftPoint& b = face->vertex(1)->point();
    const LiftPoint& c = face->vertex(2)->point();
    const double area = (b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y());
    const double wb = ((p.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (p.y() - a.y())) / area;
    const double wc = ((b.x() - a.x()) * (p.y() - a.y()) - (p.x() - a.x()) * (b.y() - a.y())) / area;
    return face->vertex(0)->info() * (1.0 - wb - wc) + face->vertex(1)->info() * wb + face->vertex(2)->info() * wc;
}

/// The point where the segment p-q crosses the edge that the face shares with the one before it.
CgalProfilePoint CgalCrossing(const LiftDelaunay::Face_handle& before, const LiftDelaunay::Face_handle& face,
                              const LiftPoint& p, const LiftPoint& q, double station)
{
    const int i = face->index(before);
    const LiftDelaunay::Vertex_handle u = face->vertex(LiftDelaunay::cw(i)), v = face->vertex(LiftDelaunay::ccw(i));
    const LiftPoint& pu = u->point();
    const LiftPoint& pv = v->point();
    const double ex = pv.x() - pu.x(), ey = pv.y() - pu.y(), dx = q.x() - p.x(), dy = q.y() - p.y();
    const double t = ((pu.x() - p.x()) * ey - (pu.y() - p.y()) * ex) / (dx * ey - dy * ex);
    const double su = (dx * (pu.y() - p.y()) - dy * (pu.x() - p.x()));
    const double sv = (dx * (pv.y() - p.y()) - dy * (pv.x() - p.x()));
    const double share = su / (su - sv);
    return {station + t * std::hypot(dx, dy), u->info() + share * (v->info() - u->info())};
}

/// The positions of the line's vertices, read from the project as the alignment from a line reads them.
std::vector<KxPoint> CgalLineVertices(const KxProject& project, std::int64_t line)
{
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project.GetLineEntries(line, entries, radii);
    std::vector<KxPoint> vertices;
    vertices.reserve(entries.size());
    for (const std::int64_t entry : entries) {
        if (entry < 0) continue;
        const KxPoint3D p = project.GetPoint3D(entry);
        vertices.emplace_back(p.x, p.y);
    }
    return vertices;
}

/// The peer: CGAL's line walk along every segment of the lines, each from the face that holds its start, giving
/// the profile our side gives: a point where the line crosses a model edge (its station and the height along the
/// edge) and one at each vertex of the line (its height on the plane of the face holding it).
void BM_CgalLineWalk(benchmark::State& state)
{
    LiftSite& site = Site();
    const LiftDelaunay& model = CgalModel();
    const std::vector<std::int64_t>& lines = site.Lines(state.range(0));
    std::int64_t points = 0;
    for (auto _ : state) {
        points = 0;
        for (const std::int64_t index : lines) {
            const std::vector<KxPoint> line = CgalLineVertices(*site.project, index);
            std::vector<CgalProfilePoint> profile;
            LiftDelaunay::Face_handle at = model.locate(LiftPoint(line[0].x, line[0].y));
            profile.push_back({0.0, CgalFaceHeight(at, LiftPoint(line[0].x, line[0].y))});
            double station = 0.0;
            for (std::size_t k = 1; k < line.size(); ++k) {
                const LiftPoint p(line[k - 1].x, line[k - 1].y), q(line[k].x, line[k].y);
                LiftDelaunay::Line_face_circulator face = model.line_walk(p, q, at), done = face;
                LiftDelaunay::Face_handle before;
                do {
                    if (model.is_infinite(face)) break;
                    if (before != LiftDelaunay::Face_handle())
                        profile.push_back(CgalCrossing(before, face, p, q, station));
                    if (model.oriented_side(face, q) != CGAL::ON_NEGATIVE_SIDE) {
                        at = face;
                        break;
                    }
                    before = face;
                } while (++face != done);
                station += std::hypot(q.x() - p.x(), q.y() - p.y());
                profile.push_back({station, CgalFaceHeight(at, q)});
            }
            points += std::int64_t(profile.size());
            benchmark::DoNotOptimize(profile.data());
        }
    }
    state.counters["points"] = double(points);
}
#endif

bool LiftedOnThePlane()
{
    LiftSite& site = Site();
    std::vector<KxDtmLiftLines::Plan> plans;
    if (LiftAll(site, site.small, &plans) == 0) return false;
    for (const KxDtmLiftLines::Plan& plan : plans)
        for (const KxDtmLiftLines::Vertex& v : plan.vertices)
            if (v.point < 0 && std::fabs(v.position.z - Plane(v.position.x, v.position.y)) > 1e-6) return false;
    return true;
}

std::string RunName(const char* benchmark, const char* size)
{
    return std::string(benchmark) + "/" + size + "/iterations:1/repeats:3";
}

class LiftReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        for (const char* size : {"10000", "100000"})
            PrintRatio((std::string(size) + " vertices, lifting against the profiles").c_str(), RunName("BM_Lift", size),
                       RunName("BM_Profile", size));
#ifdef KX_BENCH_CGAL
        for (const char* size : {"10000", "100000"}) {
            PrintRatio((std::string(size) + " vertices, lifting against CGAL's line walk").c_str(),
                       RunName("BM_Lift", size), RunName("BM_CgalLineWalk", size));
            PrintRatio((std::string(size) + " vertices, profiles against CGAL's line walk").c_str(),
                       RunName("BM_Profile", size), RunName("BM_CgalLineWalk", size));
        }
#endif
        PrintRatio("growth of the lifting from 10^4 to 10^5 vertices", RunName("BM_Lift", "100000"),
                   RunName("BM_Lift", "10000"));
    }
};

double Smallest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

double Largest(const std::vector<double>& v)
{
    return *std::max_element(v.begin(), v.end());
}
} // namespace

BENCHMARK(BM_Lift)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("max", Largest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Profile)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("max", Largest)
    ->Unit(benchmark::kMillisecond);
#ifdef KX_BENCH_CGAL
BENCHMARK(BM_CgalLineWalk)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("max", Largest)
    ->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    KxDtmRegisterComputationResources();
    LiftReporter reporter;
    return KxBenchMain(argc, argv, LiftedOnThePlane, reporter);
}
