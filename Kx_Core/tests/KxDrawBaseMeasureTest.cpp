// KxDrawBase measuring: area, centroid, length and turning of closed lines with arcs; intersections of two
// lines with stations, segment indices and prolongations; area and arc length in UTM coordinates.
//
// Expected numbers: the unit square and half circles worked by hand; straight polygons and line crossings
// from OGR (tests/data/measure/ogr_oracle.py, python3 with python3-gdal); arcs against circle formulas
// (segment area r^2 / 2 (theta - sin theta), arc length r theta, circle crossings by Pythagoras). The grid
// prefilter of the intersections is checked against the plain double loop over all pairs of chords.
// Test names begin with "measure" so that `ctest -R measure` selects them.

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "utilities/KxArrays.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace
{
constexpr double kPi = std::numbers::pi;
/// Arc lengths go through the suite's 57.2957795 degrees per radian: 1e-9 relative against exact values.
constexpr double kMeasureArcTol = 1e-8;

struct MeasureTestXY
{
    double x;
    double y;
    double bulge = 0.0;
};

std::vector<tagPOLYVERTEX> MeasureValues(const std::vector<MeasureTestXY>& points)
{
    std::vector<tagPOLYVERTEX> list;
    for (const MeasureTestXY& p : points) {
        tagPOLYVERTEX v;
        v.x = p.x;
        v.y = p.y;
        v.bulge = p.bulge;
        list.push_back(v);
    }
    return list;
}

/// A pointer list that frees its entries.
class MeasurePointerList
{
public:
    explicit MeasurePointerList(const std::vector<tagPOLYVERTEX>& values)
    {
        for (const tagPOLYVERTEX& v : values)
            m_list.Add(new tagPOLYVERTEX(v));
    }
    ~MeasurePointerList() { KxDrawBase::FreePolyVertices(m_list); }
    MeasurePointerList(const MeasurePointerList&) = delete;
    MeasurePointerList& operator=(const MeasurePointerList&) = delete;
    const KxPolyVertexArray& Get() const { return m_list; }

private:
    KxPolyVertexArray m_list;
};

/// The line with its arcs replaced by real start vertices followed by arc points.
std::vector<tagPOLYVERTEX> MeasureWithArcPoints(const std::vector<MeasureTestXY>& points)
{
    std::vector<tagPOLYVERTEX> out;
    KxDrawBase::ApproxPolyline(MeasureValues(points), out, 0.0);
    return out;
}

QString MeasureCoordinates(const std::vector<MeasureTestXY>& points)
{
    QStringList numbers;
    for (const MeasureTestXY& p : points)
        numbers << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
    return numbers.join(u' ');
}

/// Output lines of the OGR oracle; see kxtest::RunPythonOracle.
QStringList MeasureRunOgr(const QStringList& arguments, QString& missing, QString& error)
{
    return kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("measure/ogr_oracle.py")), arguments, missing, error);
}

std::vector<double> MeasureNumbers(const QString& line)
{
    std::vector<double> numbers;
    for (const QString& field : line.split(u' ', Qt::SkipEmptyParts))
        numbers.push_back(field.toDouble());
    return numbers;
}

/// Deterministic random walk of straight segments (on the lattice: steps along the axes).
std::vector<MeasureTestXY> MeasureWalk(std::uint32_t seed, int count, double step, bool lattice)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi);
    std::uniform_int_distribution<int> direction(0, 3);
    std::vector<MeasureTestXY> points{{0.0, 0.0}};
    for (int i = 1; i < count; ++i) {
        MeasureTestXY next = points.back();
        if (lattice) {
            const int d = direction(random);
            const double dx = d == 0 ? step : d == 1 ? -step : 0.0;
            const double dy = d == 2 ? step : d == 3 ? -step : 0.0;
            // Kept within 15 steps of the start, so that two walks overlap often.
            next.x += std::fabs(next.x + dx) > 15.0 * step ? -dx : dx;
            next.y += std::fabs(next.y + dy) > 15.0 * step ? -dy : dy;
        } else {
            const double a = angle(random);
            next.x += step * std::cos(a);
            next.y += step * std::sin(a);
        }
        points.push_back(next);
    }
    return points;
}

// ---- Area ------------------------------------------------------------------------------------------------

TEST(KxDrawBaseMeasure, measureAreaHandTable)
{
    const double arcCentroid = 4.0 / (3.0 * kPi);
    struct AreaCase
    {
        const char* name;
        std::vector<MeasureTestXY> ring;
        double area, cx, cy, length;
        int clockwise;
    };
    const AreaCase cases[] = {
        {"unit square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0, 0.5, 0.5, 3.0, 0},
        {"unit square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0, 0.5, 0.5, 3.0, 1},
        {"half circle bulge -1", {{0, 0, -1.0}, {2, 0}}, kPi / 2.0, 1.0, arcCentroid, kPi, 0},
        {"half circle bulge +1", {{0, 0, 1.0}, {2, 0}}, kPi / 2.0, 1.0, -arcCentroid, kPi, 0},
        // Two half circles of radius 1 about (0, 0): the full disc; both half discs are exact sectors.
        {"full circle of two arcs", {{-1, 0, -1.0}, {1, 0, -1.0}, {-1, 0}}, kPi, 0.0, 0.0, 2.0 * kPi, 0},
        // Only the straight part decides the turning; the bulge of the last vertex is not used.
        {"last bulge ignored", {{0, 0}, {0, 1}, {1, 1}, {1, 0, 0.7}}, 1.0, 0.5, 0.5, 3.0, 1},
    };
    for (const AreaCase& c : cases) {
        const MeasurePointerList list(MeasureValues(c.ring));
        KxPoint centroid;
        double length = 0.0;
        int clockwise = -1;
        EXPECT_NEAR(KxDrawBase::CalcArea(list.Get(), &centroid, &length, &clockwise), c.area, kMeasureArcTol) << c.name;
        EXPECT_NEAR(centroid.x, c.cx, kMeasureArcTol) << c.name;
        EXPECT_NEAR(centroid.y, c.cy, kMeasureArcTol) << c.name;
        EXPECT_NEAR(length, c.length, kMeasureArcTol) << c.name;
        EXPECT_EQ(clockwise, c.clockwise) << c.name;
        EXPECT_NEAR(KxDrawBase::CalcArea(list.Get(), nullptr, nullptr, nullptr), c.area, kMeasureArcTol) << c.name;
    }
}

TEST(KxDrawBaseMeasure, measureAreaOfFewerThanTwoVerticesTouchesNoOutput)
{
    for (const auto& ring : {std::vector<MeasureTestXY>{}, std::vector<MeasureTestXY>{{3, 4, 0.5}}}) {
        const MeasurePointerList list(MeasureValues(ring));
        KxPoint centroid(7.0, 8.0);
        double length = 9.0;
        int clockwise = 5;
        EXPECT_EQ(KxDrawBase::CalcArea(list.Get(), &centroid, &length, &clockwise), 0.0);
        EXPECT_EQ(centroid.x, 7.0);
        EXPECT_EQ(centroid.y, 8.0);
        EXPECT_EQ(length, 9.0);
        EXPECT_EQ(clockwise, 5);
    }
}

TEST(KxDrawBaseMeasure, measureAreaOfStraightPolygonsAgreesWithOgr)
{
    const std::vector<std::vector<MeasureTestXY>> rings = {
        {{0, 0}, {4, 0}, {4, 3}},
        {{0, 0}, {0, 3}, {4, 3}, {4, 0}},
        {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}},           // L shape, fan leaves it
        {{0, 0}, {5, 1}, {2, 2}, {6, 6}, {1, 4}, {-2, 7}, {-1, 2}}, // concave, counter-clockwise
        {{-1, 2}, {-2, 7}, {1, 4}, {6, 6}, {2, 2}, {5, 1}, {0, 0}}, // the same, clockwise
        {{455123.25, 5401234.5},
         {455187.75, 5401240.125},
         {455190.5, 5401301.0}, // UTM plot
         {455150.0, 5401320.75},
         {455119.5, 5401288.25}},
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, // closed by a repeated first vertex
    };
    QStringList arguments{QStringLiteral("area")};
    for (const auto& ring : rings)
        arguments << MeasureCoordinates(ring);
    QString missing;
    QString error;
    const QStringList rows = MeasureRunOgr(arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(rings.size()));
    for (size_t i = 0; i < rings.size(); ++i) {
        const std::vector<double> ogr = MeasureNumbers(rows[static_cast<qsizetype>(i)]);
        ASSERT_EQ(ogr.size(), 3u);
        const MeasurePointerList list(MeasureValues(rings[i]));
        KxPoint centroid;
        const double area = KxDrawBase::CalcArea(list.Get(), &centroid, nullptr, nullptr);
        // Relative to the coordinates' magnitude: the UTM plot loses digits in the products of the fan.
        const double scale = std::max(1.0, std::fabs(rings[i][0].y));
        EXPECT_NEAR(area, ogr[0], 1e-12 * scale * scale) << i;
        EXPECT_NEAR(centroid.x, ogr[1], 1e-9 * scale) << i;
        EXPECT_NEAR(centroid.y, ogr[2], 1e-9 * scale) << i;
    }
}

TEST(KxDrawBaseMeasure, measureAreaWithArcsAgreesWithCircleFormulas)
{
    // Square 0..2 with its top side replaced by an arc of bulge b (outwards for the clockwise listing).
    struct ArcAreaCase
    {
        double bulge;
        bool outwards;
    };
    for (const ArcAreaCase c : {ArcAreaCase{-0.3, true}, ArcAreaCase{0.3, false}, ArcAreaCase{-1.6, true}}) {
        // Listed clockwise: (0,0) -> (0,2) -> (2,2) -> (2,0); the arc from (0,2) to (2,2).
        const MeasurePointerList list(MeasureValues({{0, 0}, {0, 2, c.bulge}, {2, 2}, {2, 0}}));
        double length = 0.0;
        const double area = KxDrawBase::CalcArea(list.Get(), nullptr, &length, nullptr);
        const double theta = 4.0 * std::atan(std::fabs(c.bulge));
        const double radius = 1.0 / std::sin(theta / 2.0); // chord 2
        const double segment = radius * radius / 2.0 * (theta - std::sin(theta));
        EXPECT_NEAR(area, c.outwards ? 4.0 + segment : 4.0 - segment, kMeasureArcTol) << c.bulge;
        EXPECT_NEAR(length, 2.0 + radius * theta + 2.0, kMeasureArcTol) << c.bulge;
    }
}

// ---- Intersections ----------------------------------------------------------------------------------------

struct MeasureResult
{
    std::int64_t count = 0;
    std::vector<KxPoint> points;
    std::vector<double> stations1, stations2;
    std::vector<std::int64_t> segments1, segments2;
};

MeasureResult MeasureCross(const std::vector<tagPOLYVERTEX>& a, const std::vector<tagPOLYVERTEX>& b, int mode1 = 0,
                           int mode2 = 0, double minDistance = 0.0, bool withStations = true)
{
    MeasureResult r;
    r.count =
        KxDrawBase::CalcIntersection(a, b, r.points, mode1, mode2, withStations ? &r.stations1 : nullptr,
                                     withStations ? &r.stations2 : nullptr, minDistance, &r.segments1, &r.segments2);
    return r;
}

TEST(KxDrawBaseMeasure, measureIntersectionTable)
{
    struct CrossCase
    {
        const char* name;
        std::vector<MeasureTestXY> line1, line2;
        int mode1, mode2;
        std::vector<std::vector<double>> expected; // x, y, station 1, station 2, segment 1, segment 2
    };
    const CrossCase cases[] = {
        {"two segments crossing once",
         {{0, 0}, {4, 4}},
         {{0, 4}, {4, 0}},
         0,
         0,
         {{2, 2, std::sqrt(8.0), std::sqrt(8.0), 0, 0}}},
        {"crossing at a vertex shared by two segments of each line",
         {{0, 0}, {2, 2}, {4, 0}},
         {{0, 3}, {2, 2}, {4, 3}},
         0,
         0,
         {{2, 2, std::sqrt(8.0), std::sqrt(5.0), 0, 0}}},
        {"in the order of line 1's segments",
         {{0, 0}, {10, 0}, {10, 10}},
         {{12, 8}, {8, 8}, {8, -1}},
         0,
         0,
         {{8, 0, 8, 12, 0, 1}, {10, 8, 18, 2, 1, 0}}},
        {"no crossing", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, 0, 0, {}},
        {"end prolongation of line 1", {{0, 0}, {3, 0}, {5, 0}}, {{6, -1}, {6, 1}}, 2, 0, {{6, 0, 6, 1, 2, 0}}},
        {"start prolongation of line 1", {{5, 0}, {9, 0}}, {{4, -1}, {4, 1}}, 1, 0, {{4, 0, -1, 1, -1, 0}}},
        {"mode 2 does not prolong the start", {{5, 0}, {9, 0}}, {{4, -1}, {4, 1}}, 2, 0, {}},
        {"unknown mode acts as none", {{0, 0}, {3, 0}}, {{6, -1}, {6, 1}}, 7, 0, {}},
        {"both prolonged to meet", {{0, 0}, {1, 0}}, {{5, 3}, {5, 2}}, 2, 2, {{5, 0, 5, 3, 1, 1}}},
        {"start of line 2 prolonged onto line 1", {{0, 0}, {10, 0}}, {{3, 2}, {3, 5}}, 0, 1, {{3, 0, 3, -2, 0, -1}}},
    };
    for (const CrossCase& c : cases) {
        const MeasureResult r = MeasureCross(MeasureValues(c.line1), MeasureValues(c.line2), c.mode1, c.mode2);
        ASSERT_EQ(r.count, static_cast<std::int64_t>(c.expected.size())) << c.name;
        ASSERT_EQ(r.points.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const std::vector<double>& e = c.expected[i];
            EXPECT_NEAR(r.points[i].x, e[0], 1e-9) << c.name << " " << i;
            EXPECT_NEAR(r.points[i].y, e[1], 1e-9) << c.name << " " << i;
            EXPECT_NEAR(r.stations1[i], e[2], 1e-9) << c.name << " " << i;
            EXPECT_NEAR(r.stations2[i], e[3], 1e-9) << c.name << " " << i;
            EXPECT_EQ(r.segments1[i], static_cast<std::int64_t>(e[4])) << c.name << " " << i;
            EXPECT_EQ(r.segments2[i], static_cast<std::int64_t>(e[5])) << c.name << " " << i;
        }
    }
}

TEST(KxDrawBaseMeasure, measureIntersectionPointerFormEmptiesTheArraysAndAgrees)
{
    const MeasurePointerList a(MeasureValues({{0, 0}, {4, 4}, {8, 0}}));
    const MeasurePointerList b(MeasureValues({{0, 2}, {8, 2}}));
    // Sorted arrays would put values in their order instead of appending them in parallel.
    KxDoubleArray xs(1), ys(1), s1(1), s2(1);
    KxIntArray g1(1), g2(1);
    for (double v : {9.0, -3.0, 5.0}) {
        xs.Add(v);
        ys.Add(v);
        s1.Add(v);
        s2.Add(v);
        g1.Add(static_cast<std::int64_t>(v));
        g2.Add(static_cast<std::int64_t>(v));
    }
    ASSERT_EQ(KxDrawBase::CalcIntersection(a.Get(), b.Get(), &xs, &ys, 0, 0, &s1, &s2, 0.0, &g1, &g2), 2);
    ASSERT_EQ(xs.GetSize(), 2);
    EXPECT_DOUBLE_EQ(xs[0], 2.0);
    EXPECT_DOUBLE_EQ(xs[1], 6.0);
    EXPECT_DOUBLE_EQ(ys[1], 2.0);
    EXPECT_NEAR(s1[1], std::sqrt(32.0) + std::sqrt(8.0), 1e-12);
    EXPECT_DOUBLE_EQ(s2[1], 6.0);
    EXPECT_EQ(g1[0], 0);
    EXPECT_EQ(g1[1], 1);
    EXPECT_EQ(g2[1], 0);
    ASSERT_EQ(KxDrawBase::CalcIntersection(a.Get(), b.Get(), &xs, &ys, 0, 0, nullptr, nullptr, 0.0, nullptr, nullptr),
              2);
    const MeasurePointerList far(MeasureValues({{0, 9}, {8, 9}}));
    EXPECT_EQ(KxDrawBase::CalcIntersection(a.Get(), far.Get(), &xs, &ys, 0, 0, &s1, &s2, 0.0, &g1, &g2), 0);
    EXPECT_EQ(xs.GetSize() + ys.GetSize() + s1.GetSize() + s2.GetSize() + g1.GetSize() + g2.GetSize(), 0);
}

TEST(KxDrawBaseMeasure, measureProlongedResultsAreSortedByStationOnLine1)
{
    // Line 1 runs from x = 10 to 0; line 2 crosses it at x = 5, and its last segment crosses the start
    // prolongation of line 1 near x = 12, 2 units before line 1's start.
    const auto line1 = MeasureValues({{10, 0}, {0, 0}});
    const auto line2 = MeasureValues({{5, -1}, {5, 1}, {11.99999, 1}, {12, -1}});
    const MeasureResult found = MeasureCross(line1, line2, 3, 3, 0.0, false);
    ASSERT_EQ(found.count, 2);
    // Order found: the raw crossing first, the prolongation results after it.
    EXPECT_NEAR(found.points[0].x, 5.0, 1e-9);
    const MeasureResult sorted = MeasureCross(line1, line2, 3, 3, 0.0, true);
    ASSERT_EQ(sorted.count, found.count);
    EXPECT_TRUE(std::is_sorted(sorted.stations1.begin(), sorted.stations1.end()));
    EXPECT_NEAR(sorted.stations1.front(), -2.0, 1e-4);
    EXPECT_EQ(sorted.segments1.front(), -1);
}

TEST(KxDrawBaseMeasure, measureStartProlongationOfALineEndingInAnArc)
{
    // The value list's end tangent cannot be taken (arc points before the last entry); the start still
    // prolongs.
    const auto line1 = MeasureWithArcPoints({{0, 0}, {10, 0, 1.0}, {20, 0}});
    ASSERT_TRUE(line1[line1.size() - 2].arcPoint);
    const MeasureResult r = MeasureCross(line1, MeasureValues({{-3, -1}, {-3, 1}}), 3, 0);
    ASSERT_EQ(r.count, 1);
    EXPECT_NEAR(r.points[0].x, -3.0, 1e-12);
    EXPECT_NEAR(r.stations1[0], -3.0, 1e-12);
    EXPECT_EQ(r.segments1[0], -1);
}

TEST(KxDrawBaseMeasure, measureMinimumDistanceDropsNearResultsOnlyWithProlongations)
{
    // Line 2 crosses line 1 twice, 5e-5 apart: both are raw crossings (more than 1e-5 apart).
    const auto line1 = MeasureValues({{0, 0}, {10, 0}});
    const auto line2 = MeasureValues({{5, -1}, {5, 1}, {5.00005, 1}, {5.00005, -1}});
    EXPECT_EQ(MeasureCross(line1, line2, 0, 0, 1e-4).count, 2);
    // With a prolongation asked for (line 2's start prolongation runs down, away from line 1), the second
    // crossing lies nearer than 1e-4 to the first and is dropped.
    const MeasureResult r = MeasureCross(line1, line2, 0, 1, 1e-4, false);
    ASSERT_EQ(r.count, 1);
    EXPECT_NEAR(r.points[0].x, 5.0, 1e-12);
    EXPECT_EQ(MeasureCross(line1, line2, 0, 1, 0.0, false).count, 2);
}

TEST(KxDrawBaseMeasure, measureIntersectionsOfStraightLinesAgreeWithOgr)
{
    const std::vector<std::vector<MeasureTestXY>> lines = {
        MeasureWalk(11, 60, 3.0, false),
        MeasureWalk(12, 60, 3.0, false),
        {{0, 0}, {10, 10}, {20, 0}, {30, 10}},
        {{0, 5}, {30, 5}},
        {{455000.5, 5400000.25}, {455120.75, 5400090.5}, {455010.0, 5400100.0}},
        {{455000.0, 5400100.0}, {455130.0, 5400010.0}},
    };
    QStringList arguments{QStringLiteral("cross")};
    for (const auto& line : lines)
        arguments << MeasureCoordinates(line);
    QString missing;
    QString error;
    const QStringList rows = MeasureRunOgr(arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(lines.size() / 2));
    for (size_t pair = 0; pair < lines.size() / 2; ++pair) {
        const std::vector<double> ogr = MeasureNumbers(rows[static_cast<qsizetype>(pair)]);
        std::vector<KxPoint> expected;
        for (size_t i = 0; i + 1 < ogr.size(); i += 2)
            expected.emplace_back(ogr[i], ogr[i + 1]);
        const MeasureResult r = MeasureCross(MeasureValues(lines[2 * pair]), MeasureValues(lines[2 * pair + 1]));
        ASSERT_EQ(r.points.size(), expected.size()) << pair;
        ASSERT_GT(expected.size(), 0u) << pair;
        // OGR orders its points its own way: match each of ours to the nearest of OGR's.
        for (const KxPoint& p : r.points) {
            double nearest = HUGE_VAL;
            for (const KxPoint& q : expected)
                nearest = std::min(nearest, p.DistTo(q));
            EXPECT_LT(nearest, 1e-6 * std::max(1.0, std::fabs(p.y))) << pair;
        }
    }
}

TEST(KxDrawBaseMeasure, measureIntersectionsOnArcsAgreeWithCircleFormulas)
{
    // Half circle of radius 10 about (0, 0) from (10, 0) counter-clockwise to (-10, 0), stored with arc points.
    const auto ccw = MeasureWithArcPoints({{10, 0, 1.0}, {-10, 0}});
    // The same half circle run clockwise from (-10, 0).
    const auto cw = MeasureWithArcPoints({{-10, 0, -1.0}, {10, 0}});
    // Upper half of the circle of radius 10 about (12, 0), run counter-clockwise from (22, 0) to (2, 0).
    const auto other = MeasureWithArcPoints({{22, 0, 1.0}, {2, 0}});
    const auto vertical = MeasureValues({{3, -20}, {3, 20}});
    const double y3 = std::sqrt(91.0);
    struct ArcCrossCase
    {
        const char* name;
        const std::vector<tagPOLYVERTEX>* line1;
        const std::vector<tagPOLYVERTEX>* line2;
        double x, y, station1, station2;
    };
    const ArcCrossCase cases[] = {
        {"vertical line through a counter-clockwise arc", &ccw, &vertical, 3, y3, 10 * std::acos(0.3), 20 + y3},
        {"the same arc run clockwise", &cw, &vertical, 3, y3, 10 * std::acos(-0.3), 20 + y3},
        {"arc against arc", &ccw, &other, 6, 8, 10 * std::atan2(8.0, 6.0), 10 * std::atan2(8.0, -6.0)},
    };
    for (const ArcCrossCase& c : cases) {
        ASSERT_GT(c.line1->size(), 10u) << c.name;
        const MeasureResult r = MeasureCross(*c.line1, *c.line2);
        ASSERT_EQ(r.count, 1) << c.name;
        // Refined to a tenth of the position tolerance (5e-6) from the chord crossing, about 1e-3 off.
        EXPECT_NEAR(r.points[0].x, c.x, 1e-5) << c.name;
        EXPECT_NEAR(r.points[0].y, c.y, 1e-5) << c.name;
        EXPECT_NEAR(r.stations1[0], c.station1, 1e-5) << c.name;
        EXPECT_NEAR(r.stations2[0], c.station2, 1e-5) << c.name;
        EXPECT_EQ(r.segments1[0], 0) << c.name; // the arc's real start vertex
        EXPECT_EQ(r.segments2[0], 0) << c.name;
    }
}

/// The plain double loop over all pairs of chords: bounded crossings, 1e-5 duplicates dropped.
std::vector<std::vector<double>> MeasureBruteForce(const std::vector<tagPOLYVERTEX>& a,
                                                   const std::vector<tagPOLYVERTEX>& b)
{
    std::vector<std::vector<double>> found;
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            const KxLine first(a[i].x, a[i].y, a[i + 1].x, a[i + 1].y);
            const KxPoint p = first.Intersect(KxLine(b[j].x, b[j].y, b[j + 1].x, b[j + 1].y), 0, 0.0);
            if (!p.Valid()) continue;
            const bool seen = std::any_of(found.begin(), found.end(),
                                          [&p](const std::vector<double>& q) { return p.DistTo(q[0], q[1]) < 1e-5; });
            if (!seen) found.push_back({p.x, p.y, static_cast<double>(i), static_cast<double>(j)});
        }
    return found;
}

TEST(KxDrawBaseMeasure, measureGridPrefilterFindsWhatTheDoubleLoopFinds)
{
    struct WalkCase
    {
        const char* name;
        std::uint32_t seed1, seed2;
        int count;
        double step;
        bool lattice;
        double shift; ///< of line 2 in x
    };
    // Lattice walks overlap collinearly and share vertices: the touch rules and the duplicates matter.
    const WalkCase cases[] = {
        {"random walks", 1, 2, 3000, 1.0, false, 0.0},
        {"lattice walks", 3, 4, 2500, 1.0, true, 0.0},
        {"a walk against itself moved", 5, 5, 1500, 2.0, false, 1.0},
    };
    for (const WalkCase& c : cases) {
        const auto a = MeasureValues(MeasureWalk(c.seed1, c.count, c.step, c.lattice));
        auto b = MeasureValues(MeasureWalk(c.seed2, c.count, c.step, c.lattice));
        for (tagPOLYVERTEX& v : b)
            v.x += c.shift;
        const auto expected = MeasureBruteForce(a, b);
        const MeasureResult r = MeasureCross(a, b);
        ASSERT_GT(expected.size(), 20u) << c.name;
        ASSERT_EQ(r.points.size(), expected.size()) << c.name;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(r.points[i].x, expected[i][0]) << c.name << " " << i;
            EXPECT_EQ(r.points[i].y, expected[i][1]) << c.name << " " << i;
            EXPECT_EQ(r.segments1[i], static_cast<std::int64_t>(expected[i][2])) << c.name << " " << i;
            EXPECT_EQ(r.segments2[i], static_cast<std::int64_t>(expected[i][3])) << c.name << " " << i;
        }
    }
}

// ---- UTM ---------------------------------------------------------------------------------------------------

class MeasureDrawing : public KxDrawBase
{
public:
    void Start() { m_bStarted = 1; }
};

struct MeasureRecordFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};

tagDRAWDESC* MeasureMakeLine(unsigned type, const std::vector<MeasureTestXY>& points)
{
    const auto v = static_cast<std::int64_t>(points.size());
    tagDRAWDESC* e = KxDrawBase::AllocElement(type, v, 0, 0);
    KxDrawBase::SetVertexCount(e, static_cast<int>(v));
    double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0; i < v; ++i) {
        d[4 * i] = points[static_cast<size_t>(i)].x;
        d[4 * i + 1] = points[static_cast<size_t>(i)].y;
    }
    return e;
}

TEST(KxDrawBaseMeasure, measureUtmAreaConvertsEveryVertex)
{
    MeasureDrawing drawing;
    // 100 plan units per UTM unit on the x axis, 200 on the y axis, origin at (1000, 2000).
    const double params[6] = {1000.0, 2000.0, 100.0, 0.0, 0.0, 200.0};
    drawing.SetTransParams(params);
    std::unique_ptr<tagDRAWDESC, MeasureRecordFree> open(
        MeasureMakeLine(kDrawPolyline, {{0, 0}, {300, 0}, {300, 400}, {0, 400}}));
    std::unique_ptr<tagDRAWDESC, MeasureRecordFree> closed(
        MeasureMakeLine(kDrawArea, {{0, 0}, {300, 0}, {300, 400}, {0, 400}, {0, 0}}));
    KxPoint centroid(-1.0, -1.0);
    EXPECT_EQ(drawing.ApproxUtmArea(open.get(), &centroid), 0.0) << "a drawing that cannot convert";
    EXPECT_EQ(centroid.x, -1.0);
    drawing.Start();
    // The plan rectangle is a parallelogram in UTM; its area from two converted sides.
    const KxPoint origin = drawing.PlanToUtm(0.0, 0.0);
    const KxPoint side1 = drawing.PlanToUtm(300.0, 0.0);
    const KxPoint side2 = drawing.PlanToUtm(0.0, 400.0);
    const double expected =
        std::fabs((side1.x - origin.x) * (side2.y - origin.y) - (side1.y - origin.y) * (side2.x - origin.x));
    ASSERT_GT(expected, 1e-3);
    const KxPoint middle = drawing.PlanToUtm(150.0, 200.0);
    for (const tagDRAWDESC* e : {open.get(), closed.get()}) {
        EXPECT_NEAR(drawing.ApproxUtmArea(e, &centroid), expected, 1e-9 * expected);
        EXPECT_NEAR(centroid.x, middle.x, 1e-9);
        EXPECT_NEAR(centroid.y, middle.y, 1e-9);
    }
    // Below 1e-4 the centroid stays.
    std::unique_ptr<tagDRAWDESC, MeasureRecordFree> sliver(
        MeasureMakeLine(kDrawPolyline, {{0, 0}, {300e-4, 0}, {300e-4, 400e-4}}));
    centroid = KxPoint(-1.0, -1.0);
    EXPECT_NEAR(drawing.ApproxUtmArea(sliver.get(), &centroid), expected * 0.5e-8, 1e-9 * expected * 1e-8);
    EXPECT_EQ(centroid.x, -1.0);
    std::unique_ptr<tagDRAWDESC, MeasureRecordFree> text(KxDrawBase::AllocElement(kDrawText, 3));
    EXPECT_EQ(drawing.ApproxUtmArea(text.get(), &centroid), 0.0);
}

TEST(KxDrawBaseMeasure, measureUtmLengthOfArcsAndSegments)
{
    MeasureDrawing drawing;
    const double params[6] = {500.0, 700.0, 100.0, 0.0, 0.0, 100.0};
    drawing.SetTransParams(params);
    drawing.Start();
    // A half circle of 2000 plan units' chord; its chord points fall short of pi r by far less than 1e-3 r.
    const double radius = drawing.PlanToUtm(0.0, 0.0).DistTo(drawing.PlanToUtm(2000.0, 0.0)) / 2.0;
    ASSERT_GT(radius, 1e-3);
    const double half = drawing.ApproxUtmLength(0.0, 0.0, 2000.0, 0.0, 1.0);
    EXPECT_NEAR(half, kPi * radius, 1e-3 * radius);
    EXPECT_LT(half, kPi * radius);
    const double straight = drawing.PlanToUtm(0.0, 0.0).DistTo(drawing.PlanToUtm(300.0, 400.0));
    EXPECT_NEAR(drawing.ApproxUtmLength(0.0, 0.0, 300.0, 400.0, 0.0), straight, 1e-12 * straight);
    EXPECT_EQ(drawing.ApproxUtmLength(0.0, 0.0, 1e-12, 0.0, 0.5), 0.0) << "an arc without chord points";
}
} // namespace
