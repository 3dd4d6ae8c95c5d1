// Dropping points onto alignments made from polylines with arcs: the station search through the tree of element
// extents and the offset-point drop, which passes over the points outside the corridor's box before any projection,
// give exactly what a plain scan gives that asks every element of every point. The scan below is written from the
// elements' own foot search: each element in its station window (the open alignment's first and last prolonged
// along their tangents, the window's ends within 1 mm of the alignment's ends widened by 1 mm), the outer corner of
// a joint where neither element gives a foot, the smallest offset among the feet within the alignment's stations.
// Stations and offsets by hand beside a straight and an arc check the corridor's edges: the 1 mm widening at both
// ends, the prolonged ends and the offset window.

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisOffsetPoints.h"
#include "axis/KxHzElement.h"
#include "geometry/KxPoint3D.h"
#include "geometry/KxRect.h"

#include "KxDtmTargetProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <vector>

namespace kxaxisoffsetpointsscantest
{
/// A project of one polyline over its vertices, with arc markers in the entries; its points are the vertices.
class ScanPolylineProject : public KxDtmTargetProject
{
public:
    KxPoint3D GetPoint3D(std::int64_t index) const override { return vertices[static_cast<std::size_t>(index)]; }
    std::int64_t GetLineCount(int) const override { return 1; }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return static_cast<std::int64_t>(vertices.size()); }
    void GetLineEntries(std::int64_t, std::vector<std::int64_t>& out, std::vector<double>& radii) const override
    {
        out = entries;
        radii = arcRadii;
    }
    std::vector<KxPoint3D> vertices;
    std::vector<std::int64_t> entries;
    std::vector<double> arcRadii;
};

/// Reports that take every template and keep nothing.
class ScanReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString&, const QString&) override {}
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }
};

struct ScanFoot
{
    int code = 0;
    double offset = 0.0, station = 0.0;
    double foot[2] = {0.0, 0.0};
};

/// The outer corner of the joint before element i, when the point lies in the wedge outside it.
bool ScanCorner(const KxAxis& axis, std::int64_t i, double x, double y, double dMin, double dMax, ScanFoot& corner)
{
    KxPoint end, te, start, ts;
    axis.GetHzElement(i - 1)->GetEnd(&end, &te);
    axis.GetHzElement(i)->GetStart(&start, &ts);
    const double alongE = (x - end.x) * te.x + (y - end.y) * te.y;
    const double alongS = (x - start.x) * ts.x + (y - start.y) * ts.y;
    const double offE = (x - end.x) * te.y - (y - end.y) * te.x;
    const double offS = (x - start.x) * ts.y - (y - start.y) * ts.x;
    const auto in = [&](double d) { return d >= dMin && d <= dMax; };
    if (!(alongE > 0 && alongS < 0 && (in(offE) || in(offS)))) return false;
    corner.code = -2;
    corner.station = axis.GetHzElement(i)->GetStartStation();
    corner.offset = std::copysign(std::hypot(x - start.x, y - start.y), offS);
    const double near = KxCoreServices::Get().GetTolerance(0, 0) / 10.0 * std::fabs(offS);
    if (alongE < near && std::fabs(alongS) < near) {
        corner.code = 1;
        corner.offset = offS;
    }
    return in(corner.offset);
}

ScanFoot ScanStation(const KxAxis& axis, double x, double y, double sMin, double sMax, double dMin, double dMax)
{
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    for (double* end : {&sMin, &sMax}) {
        if (std::fabs(*end - first) <= 0.001)
            *end = first - 0.001;
        else if (std::fabs(*end - last) <= 0.001)
            *end = last + 0.001;
    }
    const bool closed = axis.IsClosed(0.01) != 0;
    std::vector<ScanFoot> found;
    bool previousSearched = false, previousGave = false;
    const std::int64_t n = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < n; ++i) {
        const KxHzElement& e = *axis.GetHzElement(i);
        double from = std::max(e.GetStartStation(), sMin), to = std::min(e.GetEndStation(), sMax);
        if (!closed && i == 0 && sMin < e.GetStartStation()) from = sMin;
        if (!closed && i == n - 1 && sMax > e.GetEndStation()) to = sMax;
        const bool searched = from <= to;
        bool gave = false;
        KxHzFoot foot;
        const int code = searched ? e.GetStationOfPoint(x, y, from, to, dMin, dMax, foot) : 0;
        ScanFoot corner;
        if (code == 1 || code == -1) {
            found.push_back({code, foot.offset, foot.station, {}});
            gave = true;
        } else if (searched && i > 0 && previousSearched && !previousGave &&
                   ScanCorner(axis, i, x, y, dMin, dMax, corner)) {
            found.push_back(corner);
            gave = true;
        }
        previousSearched = searched;
        previousGave = gave;
    }
    const ScanFoot* best = nullptr;
    for (const bool inside : {true, false}) {
        for (const ScanFoot& f : found) {
            if (inside && (f.station < first || f.station > last)) continue;
            if (!best || std::fabs(f.offset) < std::fabs(best->offset)) best = &f;
        }
        if (best) break;
    }
    if (!best) return ScanFoot();
    ScanFoot result = *best;
    double direction[4];
    axis.GetPosition(result.station, 0.0, result.foot, direction, 1);
    return result;
}

/// A random polyline of 3 to 14 vertices (or `vertices`) over some hundred metres: turns of up to 150 gon either
/// way, every segment an arc with probability 2/5 (a long arc now and then); closed with `closed`.
void RandomPolyline(std::mt19937& random, bool closed, ScanPolylineProject& line, int vertices = 0)
{
    std::uniform_int_distribution<int> count(3, 14), coin(0, 4);
    std::uniform_real_distribution<double> turn(-2.3, 2.3), length(15.0, 120.0), bulge(0.15, 1.4);
    double x = 1000.0, y = 2000.0, heading = turn(random);
    const int n = vertices > 0 ? vertices : count(random);
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            heading += turn(random);
            const double chord = length(random);
            x += chord * std::sin(heading);
            y += chord * std::cos(heading);
        }
        line.vertices.emplace_back(x, y, 1e100);
    }
    if (closed) line.vertices.push_back(line.vertices.front());
    for (std::size_t i = 0; i < line.vertices.size(); ++i) {
        const int arc = i > 0 ? coin(random) : 4;
        if (arc < 2) {
            const KxPoint3D& a = line.vertices[i - 1];
            const KxPoint3D& b = line.vertices[i];
            const double half = std::hypot(b.x - a.x, b.y - a.y) / 2.0;
            line.entries.push_back(arc == 0 && i % 3 == 0 ? -2 : -1);
            line.arcRadii.push_back((i % 2 ? 1.0 : -1.0) * half / std::sin(bulge(random)));
        }
        line.entries.push_back(static_cast<std::int64_t>(i));
    }
}

/// Points beside the alignment, at and around its joints (the wedges outside kinks), near and beyond its ends
/// (within and just beyond the 1 mm widening, along the prolonged tangents) and anywhere around it.
std::vector<KxPoint> ScanPoints(std::mt19937& random, const KxAxis& axis)
{
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    std::uniform_real_distribution<double> station(first - 60.0, last + 60.0), offset(-30.0, 30.0), tiny(-0.003, 0.003);
    std::vector<KxPoint> points;
    const auto at = [&](double s, double d) {
        double p[2] = {}, direction[4] = {};
        axis.GetPosition(s, d, p, direction, 1);
        points.emplace_back(p[0], p[1]);
    };
    for (int k = 0; k < 150; ++k)
        at(station(random), offset(random));
    for (std::int64_t i = 0; i <= axis.GetHzElementCount(); ++i) {
        const double joint = i < axis.GetHzElementCount() ? axis.GetHzElement(i)->GetStartStation() : last;
        for (int k = 0; k < 6; ++k)
            at(joint + tiny(random), offset(random));
        KxPoint p;
        if (i < axis.GetHzElementCount()) {
            axis.GetHzElement(i)->GetStart(&p);
            std::uniform_real_distribution<double> around(-12.0, 12.0);
            for (int k = 0; k < 6; ++k)
                points.emplace_back(p.x + around(random), p.y + around(random));
        }
    }
    KxRect box;
    axis.GetMinMaxBox(box, 0.01, 0.0, -1e100, 1e100);
    std::uniform_real_distribution<double> xs(box.left - 200.0, box.right + 200.0),
        ys(box.bottom - 200.0, box.top + 200.0);
    for (int k = 0; k < 150; ++k)
        points.emplace_back(xs(random), ys(random));
    return points;
}

struct ScanWindow
{
    double sMin, sMax, dMin, dMax;
};

/// The windows: the alignment's own stations (the 1 mm widening), prolonged by 40 m, one inside with a one-sided
/// offset window, the polyline mode's widening by 500 m, and no limits.
std::vector<ScanWindow> ScanWindows(const KxAxis& axis)
{
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    return {{first, last, -10.0, 10.0},
            {first - 40.0, last + 40.0, -20.0, 5.0},
            {first + 0.3 * (last - first), last - 0.0005, 0.0, 15.0},
            {first - 500.0, last + 500.0, -25.0, 25.0},
            {-1e100, 1e100, -1e100, 1e100}};
}

TEST(KxAxisOffsetPointsScan, TheIndexedStationOfEveryPointEqualsThePlainScan)
{
    std::mt19937 random(126);
    std::map<int, int> codes;
    for (int line = 0; line < 24; ++line) {
        ScanPolylineProject polyline;
        RandomPolyline(random, line % 6 == 5, polyline);
        KxAxis axis(QStringLiteral("L%1").arg(line));
        ASSERT_EQ(axis.CreateFromLine(polyline, 0, 0, line % 4 == 3 ? 8.0 : 0.0, 0.0), 1) << line;
        const std::vector<KxPoint> points = ScanPoints(random, axis);
        for (const ScanWindow& w : ScanWindows(axis)) {
            for (const KxPoint& p : points) {
                const ScanFoot expected = ScanStation(axis, p.x, p.y, w.sMin, w.sMax, w.dMin, w.dMax);
                double result[2] = {-7.0, -7.0}, foot[2] = {-7.0, -7.0};
                const int code = axis.GetStation(p.x, p.y, w.sMin, w.sMax, w.dMin, w.dMax, result, foot);
                ASSERT_EQ(code, expected.code) << line << " " << p.x << " " << p.y << " " << w.sMin;
                ++codes[code];
                if (code == 0) continue;
                EXPECT_EQ(result[0], expected.offset) << line << " " << p.x << " " << p.y;
                EXPECT_EQ(result[1], expected.station) << line << " " << p.x << " " << p.y;
                EXPECT_EQ(foot[0], expected.foot[0]) << line << " " << p.x << " " << p.y;
                EXPECT_EQ(foot[1], expected.foot[1]) << line << " " << p.x << " " << p.y;
            }
        }
    }
    // Feet on the elements, on the prolonged ends and at the corners of kinks were all met, and points without one.
    EXPECT_GT(codes[1], 5000);
    EXPECT_GT(codes[-1], 300);
    EXPECT_GT(codes[-2], 500);
    EXPECT_GT(codes[0], 5000);
}

/// The points of the plain scan in the window and the drop's: their indexes in the order of the points and their
/// stations ascending. Adds the listed and the skipped points to the counts.
void ExpectDropAsScan(const KxAxis& axis, const std::vector<KxPoint>& points, const ScanWindow& w,
                      std::int64_t& listed, std::int64_t& skipped)
{
    KxDtmTargetProject project;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const std::u16string name = QStringLiteral("P%1").arg(k + 1).toStdU16String();
        project.points.AddPoint(name.c_str(), 3u, points[k].x, points[k].y, 0.0, nullptr, nullptr, -1, nullptr, 1);
    }
    ASSERT_EQ(project.GetPointCount(), static_cast<std::int64_t>(points.size()));
    std::vector<std::int64_t> expectedIndexes;
    std::vector<double> expectedStations;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
        const KxPoint3D p = project.GetPoint3D(i);
        const ScanFoot f = ScanStation(axis, p.x, p.y, w.sMin, w.sMax, w.dMin, w.dMax);
        if (f.code == 0) continue;
        expectedIndexes.push_back(i);
        expectedStations.push_back(f.station);
    }
    std::sort(expectedStations.begin(), expectedStations.end());
    KxOffsetPointsRequest request;
    request.stationFrom = w.sMin;
    request.stationTo = w.sMax;
    request.offsetFrom = w.dMin;
    request.offsetTo = w.dMax;
    request.lineName = QStringLiteral("L");
    std::vector<std::int64_t> indexes;
    std::vector<double> stations;
    request.indexes = &indexes;
    request.stations = &stations;
    ScanReports reports;
    EXPECT_EQ(KxAxisOffsetPoints(axis).OffsetPoints(project, request, reports), expectedIndexes.empty() ? 0 : 1);
    EXPECT_EQ(indexes, expectedIndexes) << axis.GetName().toStdString() << " " << w.sMin << " " << w.dMin;
    EXPECT_EQ(stations, expectedStations) << axis.GetName().toStdString() << " " << w.sMin << " " << w.dMin;
    listed += static_cast<std::int64_t>(indexes.size());
    skipped += project.GetPointCount() - static_cast<std::int64_t>(indexes.size());
}

TEST(KxAxisOffsetPointsScan, TheDropListsExactlyThePointsAndStationsOfThePlainScan)
{
    std::mt19937 random(1260);
    std::int64_t listed = 0, skipped = 0;
    for (int line = 0; line < 12; ++line) {
        ScanPolylineProject polyline;
        RandomPolyline(random, line % 6 == 5, polyline);
        KxAxis axis(QStringLiteral("L%1").arg(line));
        ASSERT_EQ(axis.CreateFromLine(polyline, 0, 0, 0.0, 0.0), 1) << line;
        const std::vector<KxPoint> points = ScanPoints(random, axis);
        for (const ScanWindow& w : ScanWindows(axis))
            ExpectDropAsScan(axis, points, w, listed, skipped);
    }
    EXPECT_GT(listed, 5000);
    EXPECT_GT(skipped, 5000);
}

// A polyline of some hundreds of elements winding over a kilometre, crossing itself, in the polyline mode's window:
// the drop finds the points' elements through the tree of extents and its grid of leaves (a short alignment has a
// single leaf), and still lists exactly the plain scan's points in their order.
TEST(KxAxisOffsetPointsScan, TheDropAlongALongPolylineListsThePointsOfThePlainScanInTheirOrder)
{
    std::mt19937 random(2611);
    std::int64_t listed = 0, skipped = 0;
    for (const bool closed : {false, true}) {
        ScanPolylineProject polyline;
        RandomPolyline(random, closed, polyline, 300);
        KxAxis axis(closed ? QStringLiteral("Ring") : QStringLiteral("Line"));
        ASSERT_EQ(axis.CreateFromLine(polyline, 0, 0, 0.0, 0.0), 1);
        ASSERT_GE(axis.GetHzElementCount(), 280);
        const std::vector<KxPoint> points = ScanPoints(random, axis);
        ExpectDropAsScan(axis, points, ScanWindows(axis)[3], listed, skipped);
    }
    EXPECT_GT(listed, 2000);
    EXPECT_GT(skipped, 200);
}

TEST(KxAxisOffsetPointsScan, PointsBesideTheCorridorsEdgesAreDroppedOrLeftAsTheWindowsSay)
{
    // A straight polyline (0, 0) -> (100, 0) bearing 100 gon, right of it the south, then a right arc of radius 50
    // to (150, -50) turning south.
    ScanPolylineProject polyline;
    polyline.vertices = {KxPoint3D(0, 0, 1e100), KxPoint3D(100, 0, 1e100), KxPoint3D(150, -50, 1e100)};
    polyline.entries = {0, 1, -1, 2};
    polyline.arcRadii = {50.0};
    KxAxis axis(QStringLiteral("R"));
    ASSERT_EQ(axis.CreateFromLine(polyline, 0, 0, 0.0, 0.0), 1);
    const double end = 100.0 + 25.0 * std::numbers::pi;
    const struct
    {
        double x, y, sMin, sMax, dMin, dMax;
        bool dropped;
        double station, offset;
    } cases[] = {
        {-0.0005, 3.0, 0.0, end, -10.0, 10.0, true, -0.0005, -3.0},             // within the 1 mm widening at the start
        {-0.002, 3.0, 0.0, end, -10.0, 10.0, false, 0.0, 0.0},                  // beyond it
        {153.0, -50.0009, 0.0, end, -10.0, 10.0, true, end + 0.0009, -3.0},     // within it at the end, to the left
        {-50.0, 2.0, -100.0, end, -10.0, 10.0, true, -50.0, -2.0},              // on the prolonged start
        {-60.0, 0.0, -50.0, end, -10.0, 10.0, false, 0.0, 0.0},                 // beyond the prolonged window
        {150.0, -250.0, 0.0, end + 300.0, -10.0, 10.0, true, end + 200.0, 0.0}, // far along the prolonged end
        {50.0, -10.5, 0.0, end, -10.0, 10.0, false, 0.0, 0.0},                  // just outside the corridor
        {50.0, -9.5, 0.0, end, -10.0, 10.0, true, 50.0, 9.5},
        {100.0 + 40.0 / std::numbers::sqrt2, -50.0 + 40.0 / std::numbers::sqrt2, 0.0, end, -12.0, 12.0, true,
         100.0 + 12.5 * std::numbers::pi, 10.0}, // inside the arc, half-way
    };
    for (const auto& c : cases) {
        KxDtmTargetProject project;
        project.points.AddPoint(u"P", 3u, c.x, c.y, 0.0, nullptr, nullptr, -1, nullptr, 1);
        KxOffsetPointsRequest request;
        request.stationFrom = c.sMin;
        request.stationTo = c.sMax;
        request.offsetFrom = c.dMin;
        request.offsetTo = c.dMax;
        std::vector<double> stations;
        request.stations = &stations;
        ScanReports reports;
        EXPECT_EQ(KxAxisOffsetPoints(axis).OffsetPoints(project, request, reports), c.dropped ? 1 : 0)
            << c.x << " " << c.y;
        ASSERT_EQ(stations.size(), c.dropped ? 1u : 0u) << c.x << " " << c.y;
        if (!c.dropped) continue;
        EXPECT_NEAR(stations[0], c.station, 1e-6) << c.x << " " << c.y;
        double result[2] = {};
        ASSERT_NE(axis.GetStation(c.x, c.y, c.sMin, c.sMax, c.dMin, c.dMax, result, nullptr), 0);
        EXPECT_NEAR(result[0], c.offset, 1e-6) << c.x << " " << c.y;
    }
}
} // namespace kxaxisoffsetpointsscantest
