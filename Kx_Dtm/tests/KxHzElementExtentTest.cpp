// KxHzElement: extent, drawing, polylines and draw stations, perpendicular feet, intersections and area shares.
// Expected values are hand geometry: circles about known centres (a point at angle θ of a circle of radius r about
// (cx, cy) is (cx + r·sin θ, cy + r·cos θ) in bearings), straights along the axes, and the areas π·r² of circles.

#include "axis/KxHzElement.h"

#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingDC.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace kxhzelementextenttest
{
constexpr double kPi = 3.14159265358979323846;

KxHzElement Element(double x1, double y1, double phi1, double s1, double s2, double k1, double k2, int type)
{
    KxHzElement element;
    EXPECT_EQ(element.SetParams(x1, y1, phi1, s1, s2, k1, k2, type), 1);
    return element;
}

/// A full circle of radius 10 about (10, 0), starting at its south point heading west, turning right.
KxHzElement Circle()
{
    return Element(10, -10, 300, 0, 2 * kPi * 10, 0.1, 0.1, kHzLinear);
}

TEST(KxHzElementExtentTest, FootOfAnOffsetPointGivesItsStationAndOffset)
{
    const KxHzElement elements[] = {
        Element(0, 0, 100, 0, 100, 0, 0, kHzLinear),
        Element(0, 0, 0, 0, 157.0796327, 0.01, 0.01, kHzLinear),
        Element(100, 200, 30, 500, 620, 0.0, 1.0 / 300.0, kHzLinear),
        Element(10, 20, 80, 100, 190, -0.01, 0.02, kHzSShape),
        Element(0, 0, 120, 0, 100, 0.0, 0.008, kHzSFirstHalf),
        Element(0, 0, 120, 0, 100, 0.001, -0.006, kHzSSecondHalf),
        Element(50, 60, 10, 0, 100, 0.0, 0.005, kHzBloss),
        Element(0, 0, 100, 0, 100, 0.0, 0.005, kHzCubicArc),
        Element(20, 30, 50, 0, 100, 0.004, 0.0, kHzCubicAbscissa),
    };
    for (const KxHzElement& element : elements) {
        SCOPED_TRACE(element.GetType() * 1000 + element.GetKind());
        const double s1 = element.GetStartStation(), length = element.GetLength();
        for (const double fraction : {0.0, 0.1, 0.37, 0.5, 0.93, 1.0}) {
            for (const double offset : {-8.0, -0.5, 0.0, 3.0, 7.5}) {
                const double station = s1 + fraction * length;
                KxPoint point, tangent;
                ASSERT_EQ(element.GetPosition(station, offset, point, tangent), kHzOnElement);
                KxHzFoot foot;
                ASSERT_EQ(element.GetStationOfPoint(point.x, point.y, s1 - 1, s1 + length + 1, -50, 50, foot), 1)
                    << station << " " << offset;
                EXPECT_NEAR(foot.station, station, 1e-5) << offset;
                EXPECT_NEAR(foot.offset, offset, 1e-5) << station;
            }
        }
    }
}

TEST(KxHzElementExtentTest, FootFarInsideACurveIsExactInStation)
{
    // 45 m inside a radius of 500 m the along distance changes by only 0.91 m per metre of station: a foot
    // accepted at an along distance below 1e-5 m alone could be 1.1e-5 m off in station.
    const KxHzElement elements[] = {Element(0, 0, 0, 0, 100, 0.002, 0.002, kHzLinear),
                                    Element(0, 0, 0, 0, 100, 0.0, 0.002, kHzLinear)};
    for (const KxHzElement& element : elements) {
        for (double station = 0.5; station < 100.0; station += 3.7) {
            for (const double offset : {45.0, -45.0}) {
                KxPoint point, tangent;
                element.GetPosition(station, offset, point, tangent);
                KxHzFoot foot;
                ASSERT_EQ(element.GetStationOfPoint(point.x, point.y, -1, 101, -50, 50, foot), 1);
                EXPECT_NEAR(foot.station, station, 1e-7) << offset;
                EXPECT_NEAR(foot.offset, offset, 1e-6) << station;
            }
        }
    }
}

TEST(KxHzElementExtentTest, FootNearTheStartOfAWildlyWindingBlossCurve)
{
    // Curvatures of 100 to 200 over 1091 m, as a damaged database may hold: the search brackets the whole element
    // in 1024 intervals, nearly all of them far out where its points lie millions of kilometres away. Within 5 mm
    // of its start it is the circle of radius 1 cm about (100.01, 0) to within 1e-11 m: its point at heading θ
    // is (100.01 − 0.01·cos θ, 0.01·sin θ), and at an offset d to the right 0.01 − d from the centre.
    const KxHzElement element = Element(100, 0, 0, 100, 1191, 100, 200, kHzBloss);
    constexpr double kRadius = 0.01;
    for (const double along : {0.0005, 0.002, 0.0045}) {
        for (const double offset : {-0.05, -0.003, 0.004}) {
            const double theta = along / kRadius;
            const double reach = kRadius - offset;
            const double x = 100.0 + kRadius - reach * std::cos(theta), y = reach * std::sin(theta);
            KxHzFoot foot;
            ASSERT_EQ(element.GetStationOfPoint(x, y, 99, 1192, -0.1, 0.1, foot), 1) << along << " " << offset;
            EXPECT_NEAR(foot.station, 100.0 + along, 1e-7) << offset;
            EXPECT_NEAR(foot.offset, offset, 1e-7) << along;
        }
    }
    // Beyond the offset window no foot is found, near the start or far out.
    KxHzFoot foot;
    EXPECT_EQ(element.GetStationOfPoint(100.0 + kRadius - 0.2, 0.0, 99, 1192, -0.1, 0.1, foot), 0);
    EXPECT_EQ(element.GetStationOfPoint(5000.0, -3000.0, 99, 1192, -0.1, 0.1, foot), 0);
}

TEST(KxHzElementExtentTest, FootOnTheExtendedTangents)
{
    // The quarter arc from (0, 0) north to (100, 100) east; (150, 103) lies 50 m past its end, 3 m to the left.
    const KxHzElement arc = Element(0, 0, 0, 0, 157.0796327, 0.01, 0.01, kHzLinear);
    KxHzFoot foot;
    EXPECT_EQ(arc.GetStationOfPoint(150, 103, 0, 157.0796327, -10, 10, foot), 0);
    EXPECT_EQ(arc.GetStationOfPoint(150, 103, 0, 157.0797, -10, 10, foot), 0);
    EXPECT_EQ(arc.GetStationOfPoint(150, 103, 0, 300, -10, 10, foot), -1);
    EXPECT_NEAR(foot.station, 207.0796327, 1e-5);
    EXPECT_NEAR(foot.offset, -3.0, 1e-5);
    EXPECT_EQ(arc.GetStationOfPoint(150, 103, 0, 300, -2, 10, foot), 0);
    // Before the start: (2, -20) lies 20 m before it, 2 m to the right.
    EXPECT_EQ(arc.GetStationOfPoint(2, -20, -50, 300, -10, 10, foot), -1);
    EXPECT_NEAR(foot.station, -20.0, 1e-9);
    EXPECT_NEAR(foot.offset, 2.0, 1e-9);

    // A straight answers its extensions whenever station and offset lie within the windows.
    const KxHzElement straight = Element(0, 0, 100, 0, 100, 0, 0, kHzLinear);
    EXPECT_EQ(straight.GetStationOfPoint(150, 3, 0, 200, -10, 10, foot), -1);
    EXPECT_NEAR(foot.station, 150.0, 1e-7);
    EXPECT_NEAR(foot.offset, -3.0, 1e-7);
    EXPECT_EQ(straight.GetStationOfPoint(150, 3, 0, 120, -10, 10, foot), 0);
    EXPECT_EQ(straight.GetStationOfPoint(50, 3, 0, 120, -10, 10, foot), 1);
    EXPECT_EQ(straight.GetStationOfPoint(50, 3, 0, 120, 0, 10, foot), 0);
}

TEST(KxHzElementExtentTest, AlongDistanceAndItsSignedDistance)
{
    const KxHzElement straight = Element(0, 0, 100, 0, 100, 0, 0, kHzLinear);
    double distance = 0.0;
    EXPECT_NEAR(straight.GetAlongDistance(40, 43, 4, &distance), 3.0, 1e-7);
    EXPECT_NEAR(distance, -5.0, 1e-7);
    EXPECT_NEAR(straight.GetAlongDistance(40, 37, -4, &distance), -3.0, 1e-7);
    EXPECT_NEAR(distance, 5.0, 1e-7);
}

TEST(KxHzElementExtentTest, ExtentIsCachedPerOffsetAndHoldsTheCurve)
{
    const KxHzElement straight = Element(0, 0, 100, 0, 100, 0, 0, kHzLinear);
    KxRect atZero, nearZero, atTwoMm;
    straight.GetExtent(atZero, 0.001, 0.0);
    straight.GetExtent(nearZero, 0.001, 0.0005);
    straight.GetExtent(atTwoMm, 0.001, 0.002);
    EXPECT_NEAR(atZero.bottom, -0.001, 1e-7);
    EXPECT_NEAR(atZero.right, 100.001, 1e-7);
    // 0.5 mm off the cached offset: the same rectangle; 2 mm: computed anew, 2 mm to the right (south).
    EXPECT_EQ(nearZero.IsEqual(atZero), 1);
    EXPECT_NEAR(atTwoMm.bottom, -0.003, 1e-7);

    // A half circle of radius 100 about (100, 0) from (0, 0) heading north: its top at (100, 100), and at the
    // offsets the tops of the circles of radius 95 and 105.
    const KxHzElement half = Element(0, 0, 0, 0, 100 * kPi, 0.01, 0.01, kHzLinear);
    for (const double offset : {0.0, 5.0, -5.0}) {
        SCOPED_TRACE(offset);
        KxRect extent;
        half.GetExtent(extent, 0.001, offset);
        EXPECT_NEAR(extent.top, 100.0 - offset, 0.0015);
        EXPECT_NEAR(extent.left, offset - 0.001, 1e-4);
        EXPECT_NEAR(extent.right, 200.0 - offset + 0.001, 1e-4);
        for (double s = 0.0; s <= 100 * kPi; s += 0.7) {
            KxPoint point, tangent;
            half.GetPosition(s, offset, point, tangent);
            EXPECT_EQ(extent.PtInRect(point), 1) << s;
        }
    }
}

TEST(KxHzElementExtentTest, ExtentOfAnArcAtAStationOf5e16MetresEnds)
{
    // At 5.6e16 m neighbouring stations are 8 m apart: halving the 50 m of the arc comes to two stations
    // whose middle is one of them, which the refinement halved again for ever.
    const double s1 = 56000000000000000.0;
    const KxHzElement arc = Element(0, 0, 0, s1, s1 + 50, 0.005, 0.005, kHzLinear);
    KxRect extent;
    arc.GetExtent(extent, 0.001, 0.0);
    KxPoint start, end;
    arc.GetStart(&start, nullptr, nullptr);
    arc.GetEnd(&end, nullptr, nullptr);
    EXPECT_EQ(extent.PtInRect(start), 1);
    EXPECT_EQ(extent.PtInRect(end), 1);
}

// An element thousands of kilometres long that winds round its circle a few times (as a damaged file may hold) was
// halved down to its sagitta bound over its whole length: millions of positions, seconds for one extent. Its
// extent still holds the whole curve, the circle it winds round.
TEST(KxHzElementExtentTest, ExtentOfAnElementWindingRoundThousandsOfKilometresEndsAndHoldsTheCurve)
{
    const struct
    {
        double length;
        double curvature;
        double tolerance;
    } cases[] = {
        {3e10, 1e-9, 0.01},
        {3e9, 1e-8, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Starting at (0, 0) heading north and turning right: the circle about (r, 0).
        const double r = 1.0 / c.curvature;
        const KxHzElement arc = Element(0, 0, 0, 0, c.length, c.curvature, c.curvature, kHzLinear);
        const auto started = std::chrono::steady_clock::now();
        KxRect extent;
        arc.GetExtent(extent, c.tolerance, 0.0);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0);
        EXPECT_LE(extent.left, 0.0);
        EXPECT_GE(extent.right, 2 * r);
        EXPECT_LE(extent.bottom, -r);
        EXPECT_GE(extent.top, r);
        for (double s = 0.0; s <= c.length; s += c.length / 997.0) {
            KxPoint point, tangent;
            arc.GetPosition(s, 0.0, point, tangent);
            EXPECT_EQ(extent.PtInRect(point), 1) << s;
        }
    }
}

TEST(KxHzElementExtentTest, TwoStraightsCrossOnce)
{
    const KxHzElement east = Element(0, 0, 100, 0, 100, 0, 0, kHzLinear);
    const KxHzElement north = Element(30, -50, 0, 10, 110, 0, 0, kHzLinear);
    std::vector<double> stations, otherStations;
    EXPECT_EQ(east.Intersect(north, 0, 0, 0, 0, 0, 0, stations, otherStations), 1);
    ASSERT_EQ(otherStations.size(), 1u);
    EXPECT_NEAR(stations[0], 30.0, 1e-7);
    EXPECT_NEAR(otherStations[0], 60.0, 1e-7);

    // A straight that stops short reaches the other only when extended past its end.
    const KxHzElement shortNorth = Element(30, -50, 0, 10, 40, 0, 0, kHzLinear);
    stations.clear();
    otherStations.clear();
    EXPECT_EQ(east.Intersect(shortNorth, 0, 0, 0, 0, 0, 0, stations, otherStations), 0);
    EXPECT_EQ(east.Intersect(shortNorth, 0, 0, 0, 0, 0, 50, stations, otherStations), 1);
    EXPECT_NEAR(otherStations.at(0), 60.0, 1e-7);
    // At offsets: 2 m right of the east straight is y = -2, 1 m left of the north one x = 29.
    stations.clear();
    otherStations.clear();
    EXPECT_EQ(east.Intersect(north, 2, 0, 0, -1, 0, 0, stations, otherStations), 1);
    EXPECT_NEAR(stations.at(0), 29.0, 1e-7);
    EXPECT_NEAR(otherStations.at(0), 58.0, 1e-7);
}

TEST(KxHzElementExtentTest, CircleAndStraightThroughItsCentre)
{
    const KxHzElement circle = Circle();
    const KxHzElement straight = Element(-10, 0, 100, 0, 40, 0, 0, kHzLinear);
    std::vector<double> stations, otherStations;
    EXPECT_EQ(circle.Intersect(straight, 0, 0, 0, 0, 0, 0, stations, otherStations), 2);
    ASSERT_EQ(otherStations.size(), 2u);
    EXPECT_NEAR(std::fabs(otherStations[1] - otherStations[0]), 20.0, 1e-6);
    // (0, 0) a quarter, (20, 0) three quarters round the circle.
    EXPECT_NEAR(std::min(stations[0], stations[1]), 5 * kPi, 1e-6);
    EXPECT_NEAR(std::max(stations[0], stations[1]), 15 * kPi, 1e-6);
}

TEST(KxHzElementExtentTest, IntersectionAtAnOffsetOfAnArcIsTheExactPoint)
{
    // Arc of radius 100 about (100, 0) from (0, 0) heading north; 5 m to its right runs the circle of radius 95.
    // It meets y = 50 at the angle asin(50/95) from the start, i.e. at station 100·asin(50/95) of the arc.
    const KxHzElement arc = Element(0, 0, 0, 0, 150, 0.01, 0.01, kHzLinear);
    const KxHzElement straight = Element(-10, 50, 100, 0, 200, 0, 0, kHzLinear);
    for (const double offset : {5.0, -7.0}) {
        SCOPED_TRACE(offset);
        const double radius = 100.0 - offset;
        std::vector<double> stations, otherStations;
        ASSERT_EQ(arc.Intersect(straight, offset, 0, 0, 0, 0, 0, stations, otherStations), 1);
        EXPECT_NEAR(stations[0], 100.0 * std::asin(50.0 / radius), 1e-7);
        EXPECT_NEAR(otherStations[0], 100.0 - std::sqrt(radius * radius - 50.0 * 50.0) + 10.0, 1e-7);
    }
}

TEST(KxHzElementExtentTest, TwoArcsCrossAtTheirOffsets)
{
    // The circle of radius 10 about (10, 0) and the upper half circle of radius 10 about (20, 0) from (10, 0);
    // 1 m right of the first runs the circle of radius 9. Stations from the angles about the centres.
    const KxHzElement circle = Circle();
    const KxHzElement half = Element(10, 0, 0, 0, 10 * kPi, 0.1, 0.1, kHzLinear);
    struct Case
    {
        double offset;
        double radius;
    } cases[] = {{0.0, 10.0}, {1.0, 9.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const double x = (c.radius * c.radius - 100.0 + 300.0) / 20.0;
        const double y = std::sqrt(c.radius * c.radius - (x - 10.0) * (x - 10.0));
        std::vector<double> stations, otherStations;
        ASSERT_EQ(circle.Intersect(half, c.offset, 0, 0, 0, 0, 0, stations, otherStations), 1);
        EXPECT_NEAR(stations[0], 10.0 * (kPi + std::asin((x - 10.0) / c.radius)), 1e-7);
        EXPECT_NEAR(otherStations[0], 10.0 * std::atan2(y, 20.0 - x), 1e-7);
    }
}

TEST(KxHzElementExtentTest, DrawStationsOfAStraight)
{
    const KxHzElement straight = Element(0, 0, 100, 0, 100, 0, 0, kHzLinear);
    std::vector<double> stations;
    EXPECT_EQ(straight.AddDrawStations(stations, 20, 30, 0.01), 1);
    EXPECT_EQ(stations, (std::vector<double>{20.0, 30.0}));
    // Nothing twice within 1 mm, nothing outside the element.
    std::vector<double> near = {20.0005};
    straight.AddDrawStations(near, 20, 30, 0.01);
    EXPECT_EQ(near, (std::vector<double>{20.0005, 30.0}));
    std::vector<double> none;
    straight.AddDrawStations(none, 120, 130, 0.01);
    EXPECT_TRUE(none.empty());
    // On an arc the stations lie sqrt(8·tolerance/k) apart.
    const KxHzElement arc = Element(0, 0, 0, 0, 150, 0.01, 0.01, kHzLinear);
    std::vector<double> onArc;
    arc.AddDrawStations(onArc, 0, 150, 0.02);
    ASSERT_EQ(onArc.size(), 39u);
    EXPECT_NEAR(onArc[1] - onArc[0], 4.0, 1e-12);
    EXPECT_EQ(onArc.back(), 150.0);
}

TEST(KxHzElementExtentTest, DrawMapsToPixelsAndMarksBothEnds)
{
    const KxHzElement straight = Element(0, 0, 100, 0, 100, 0, 0, kHzLinear);
    struct Case
    {
        double markerSize;
        int pixels;
    } cases[] = {{0.5, 0}, {1.2, 0}, {2.0, 4}, {15.0, 20}};
    for (const Case& c : cases) {
        kxw::RecordingDC dc;
        straight.Draw(dc, 2.0, -10.0, 2.0, 10.0, 0.0, 100.0, c.markerSize, 0.5, 0.0);
        const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
        ASSERT_EQ(lines.size(), 1) << c.markerSize;
        EXPECT_EQ(lines[0].from, QPoint(20, 20));
        EXPECT_EQ(lines[0].to, QPoint(220, 20));
        const auto marks = dc.OpsOf(kxw::RecordingDC::Op::Ellipse);
        if (c.pixels == 0) {
            EXPECT_TRUE(marks.isEmpty()) << c.markerSize;
            continue;
        }
        ASSERT_EQ(marks.size(), 2);
        EXPECT_EQ(marks[0].rect, QRect(20 - c.pixels / 2, 20 - c.pixels / 2, c.pixels, c.pixels));
        EXPECT_EQ(marks[1].rect, QRect(220 - c.pixels / 2, 20 - c.pixels / 2, c.pixels, c.pixels));
    }

    // An arc: every drawn vertex lies on the circle (within half a pixel) and its chords within the tolerance.
    const KxHzElement arc = Element(0, 0, 0, 0, 150, 0.01, 0.01, kHzLinear);
    kxw::RecordingDC dc;
    arc.Draw(dc, 4.0, -10.0, 4.0, 200.0, 0.0, 150.0, 0.0, 0.25, 0.0);
    const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_GT(lines.size(), 10);
    for (const auto& line : lines) {
        const double x = line.to.x() / 4.0 - 10.0, y = 200.0 - line.to.y() / 4.0;
        EXPECT_NEAR(std::hypot(x - 100.0, y), 100.0, 0.2);
    }
}

TEST(KxHzElementExtentTest, PolylineWithinTheChordTolerance)
{
    KxHzElement arc = Element(0, 0, 0, 0, 150, 0.01, 0.01, kHzLinear);
    std::vector<KxPoint> points;
    const std::int64_t count = arc.GetPolyline(points, 1.0, 0.01, 0.0);
    ASSERT_EQ(count, static_cast<std::int64_t>(points.size()));
    ASSERT_GT(count, 10);
    EXPECT_NEAR(points.front().DistTo(0, 0), 0.0, 1e-12);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double mx = (points[i - 1].x + points[i].x) / 2, my = (points[i - 1].y + points[i].y) / 2;
        EXPECT_LE(100.0 - std::hypot(mx - 100.0, my), 0.0101);
    }
    // A later element of its alignment leaves its start to the one before.
    arc.SetIndex(1);
    std::vector<KxPoint> later;
    EXPECT_EQ(arc.GetPolyline(later, 1.0, 0.01, 0.0), count - 1);
    EXPECT_NEAR(later.back().DistTo(points.back()), 0.0, 1e-12);
}

TEST(KxHzElementExtentTest, AreaOfACircleAndOfItsOffsetCircle)
{
    const KxHzElement circle = Circle();
    for (const double offset : {0.0, 2.0, -3.0}) {
        SCOPED_TRACE(offset);
        const double radius = 10.0 - offset;
        KxPoint last(10.0, -radius);
        KxHzAreaSums sums;
        const double area = circle.AddAreaPart(KxPoint(10, 0), offset, last, sums, nullptr);
        EXPECT_NEAR(area, kPi * radius * radius, 1e-4);
        // The moments take each segment's area at its triangle's centroid: good to 1e-4 m here.
        EXPECT_NEAR(sums.momentX / area, 10.0, 1e-4);
        EXPECT_NEAR(sums.momentY / area, 0.0, 1e-4);
        EXPECT_NEAR(sums.length, 2 * kPi * radius, 1e-6);
        EXPECT_NEAR(last.DistTo(10.0, -radius), 0.0, 1e-6);
    }
    // The gap from the previous element's end closes with a triangle; the list fields describe the element.
    const KxHzElement straight = Element(0, 0, 0, 0, 10, 0, 0, kHzLinear);
    KxPoint last(10, -10);
    KxHzAreaSums sums;
    KxRecordingReports reports;
    const double share = straight.AddAreaPart(KxPoint(10, 0), 0.0, last, sums, &reports);
    // Triangle (10,0) (10,-10) (0,0) plus (10,0) (0,0) (0,10), both clockwise: 50 + 50.
    EXPECT_NEAR(share, 100.0, 1e-9);
    EXPECT_NEAR(sums.length, std::hypot(10, 10) + 10, 1e-9);
    EXPECT_TRUE(reports.log.contains(QStringLiteral("STATION=0")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("DISTANCE=10")));
    EXPECT_EQ(reports.log.size(), 5);
}
} // namespace kxhzelementextenttest
