// KxAxis intersections, areas, copies and parallels. The crossings and areas come from the scipy/shapely reference
// of tests/data/axis/intersect_reference.py (its output: intersect_values.txt): alignment A (a straight, a clothoid
// to radius 200 and an arc, from (1000, 2000) at 50 gon), B (a straight north and an arc of radius 150 to the left,
// from (1150, 1950), stationed from 500) and C (straight, clothoid, arc of radius 40, clothoid, straight, from
// (500, 500) east). Other expected values by hand from straights and circles.

#include "axis/KxAxisIntersections.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisCopies.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "utilities/KxArrays.h"

#include "KxDtmListFileFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace kxaxisintersectionstest
{
struct Part
{
    double length, k1, k2;
    int type = kHzLinear;
};

/// The alignment of the parts laid one after the other from the point and bearing (gon).
std::unique_ptr<KxAxis> Chain(const QString& name, double x, double y, double bearing, double station,
                              const std::vector<Part>& parts)
{
    auto axis = std::make_unique<KxAxis>(name);
    for (const Part& part : parts) {
        EXPECT_EQ(axis->AddHzElement(x, y, bearing, station, station + part.length, part.k1, part.k2, part.type), 1);
        KxPoint end;
        bearing = axis->GetElementEnd(axis->GetHzElementCount() - 1, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += part.length;
    }
    return axis;
}

std::unique_ptr<KxAxis> AxisA()
{
    return Chain(QStringLiteral("A"), 1000.0, 2000.0, 50.0, 0.0,
                 {{100.0, 0.0, 0.0}, {60.0, 0.0, 1 / 200.0}, {100.0, 1 / 200.0, 1 / 200.0}});
}

std::unique_ptr<KxAxis> AxisB()
{
    return Chain(QStringLiteral("B"), 1150.0, 1950.0, 0.0, 500.0, {{150.0, 0.0, 0.0}, {150.0, -1 / 150.0, -1 / 150.0}});
}

std::unique_ptr<KxAxis> AxisC()
{
    return Chain(
        QStringLiteral("C"), 500.0, 500.0, 100.0, 0.0,
        {{80.0, 0.0, 0.0}, {30.0, 0.0, 1 / 40.0}, {60.0, 1 / 40.0, 1 / 40.0}, {30.0, 1 / 40.0, 0.0}, {50.0, 0.0, 0.0}});
}

KxPoint PointAt(const KxAxis& axis, double station, double offset)
{
    double point[2], direction[4];
    axis.GetPosition(station, offset, point, direction, 1);
    return KxPoint(point[0], point[1]);
}

/// Every element of both alignments equal within the tolerance (m).
void ExpectSameElements(const KxAxis& a, const KxAxis& b, double tolerance)
{
    ASSERT_EQ(a.GetHzElementCount(), b.GetHzElementCount());
    for (std::int64_t i = 0; i < a.GetHzElementCount(); ++i) {
        const KxHzElement& x = *a.GetHzElement(i);
        const KxHzElement& y = *b.GetHzElement(i);
        KxPoint p, q, pe, qe;
        x.GetStart(&p);
        y.GetStart(&q);
        x.GetEnd(&pe);
        y.GetEnd(&qe);
        EXPECT_NEAR(p.DistTo(q), 0.0, tolerance) << i;
        EXPECT_NEAR(pe.DistTo(qe), 0.0, tolerance) << i;
        EXPECT_NEAR(x.GetStartStation(), y.GetStartStation(), tolerance) << i;
        EXPECT_NEAR(x.GetEndStation(), y.GetEndStation(), tolerance) << i;
        EXPECT_NEAR(x.GetStartCurvature(), y.GetStartCurvature(), 1e-12) << i;
        EXPECT_NEAR(x.GetEndCurvature(), y.GetEndCurvature(), 1e-12) << i;
        EXPECT_NEAR(std::remainder(x.GetDirection(x.GetStartStation()) - y.GetDirection(y.GetStartStation()), 400.0),
                    0.0, 1e-6)
            << i;
        EXPECT_EQ(x.GetType(), y.GetType()) << i;
    }
}

TEST(KxAxisIntersections, TwoAlignmentsCrossWhereTheRootSearchFindsThem)
{
    struct Case
    {
        double offset, otherOffset, station, otherStation;
    };
    // intersect_values.txt, "A x B".
    const Case cases[] = {{0.0, 0.0, 197.174451595, 680.292859465}, {4.0, -3.0, 192.885533867, 675.239208985}};
    const auto a = AxisA();
    const auto b = AxisB();
    for (const Case& c : cases) {
        KxDoubleArray stations, otherStations;
        ASSERT_EQ(a->IntersectAxis(*b, stations, otherStations, c.offset, c.otherOffset, 0, 0), 1) << c.offset;
        ASSERT_EQ(otherStations.GetSize(), 1);
        EXPECT_NEAR(stations[0], c.station, 1e-5) << c.offset;
        EXPECT_NEAR(otherStations[0], c.otherStation, 1e-5) << c.offset;
        // The other way round the roles swap.
        KxDoubleArray back, backOther;
        ASSERT_EQ(b->IntersectAxis(*a, back, backOther, c.otherOffset, c.offset, 0, 0), 1);
        EXPECT_NEAR(back[0], c.otherStation, 1e-5);
        EXPECT_NEAR(backOther[0], c.station, 1e-5);
    }
}

TEST(KxAxisIntersections, ExtensionsLengthenTheAlignmentsAlongTheirEndTangents)
{
    // A runs east from (0, 0) to (100, 0); B north along x = 150 from y = 10 to 60: they meet only when A is
    // lengthened after its end and B before its start (by 1000 m: both are short).
    const auto a = Chain(QStringLiteral("A"), 0.0, 0.0, 100.0, 0.0, {{100.0, 0.0, 0.0}});
    const auto b = Chain(QStringLiteral("B"), 150.0, 10.0, 0.0, 0.0, {{50.0, 0.0, 0.0}});
    struct Case
    {
        int extend, otherExtend, count;
    };
    const Case cases[] = {{0, 0, 0},
                          {KxAxisIntersections::kExtendEnd, 0, 0},
                          {0, KxAxisIntersections::kExtendStart, 0},
                          {KxAxisIntersections::kExtendStart, KxAxisIntersections::kExtendStart, 0},
                          {KxAxisIntersections::kExtendEnd, KxAxisIntersections::kExtendStart, 1},
                          {3, 3, 1}};
    for (const Case& c : cases) {
        KxDoubleArray stations, otherStations;
        ASSERT_EQ(a->IntersectAxis(*b, stations, otherStations, 0.0, 0.0, c.extend, c.otherExtend), c.count)
            << c.extend << " " << c.otherExtend;
        if (c.count == 0) continue;
        EXPECT_NEAR(stations[0], 150.0, 1e-6);
        EXPECT_NEAR(otherStations[0], -10.0, 1e-6);
    }
}

TEST(KxAxisIntersections, AnAlignmentAndItsCopyShareNoCrossingOfEqualElements)
{
    const auto a = AxisA();
    const auto copy = KxAxis::CopyAxis(*a, 0, 0.0);
    ASSERT_TRUE(copy);
    KxDoubleArray stations, otherStations;
    const int count = a->IntersectAxis(*copy, stations, otherStations, 0.0, 0.0, 0, 0);
    // Only the joints, where an element meets its neighbour's copy, may be found; nothing inside an element.
    for (std::int64_t k = 0; k < count; ++k) {
        const double s = stations[k];
        EXPECT_TRUE(std::fabs(s - 100.0) < 1e-4 || std::fabs(s - 160.0) < 1e-4) << s;
    }
}

TEST(KxAxisIntersections, ALineCrossesWhereTheRootSearchFindsIt)
{
    struct Case
    {
        double offset, station, distance;
    };
    // intersect_values.txt, "A x line" from (1000, 2100) to (1300, 2050): the crossing lies on the clothoid.
    const Case cases[] = {{0.0, 121.315140341, 87.061894613}, {-2.5, 119.467011471, 83.950645960}};
    const auto a = AxisA();
    for (const Case& c : cases) {
        KxDoubleArray stations, distances;
        ASSERT_EQ(a->IntersectLine(1000.0, 2100.0, 1300.0, 2050.0, stations, &distances, c.offset, 1e100, 1e100), 1);
        EXPECT_NEAR(stations[0], c.station, 1e-5) << c.offset;
        EXPECT_NEAR(distances[0], c.distance, 1e-5) << c.offset;
        KxDoubleArray alone;
        EXPECT_EQ(a->IntersectLine(1000.0, 2100.0, 1300.0, 2050.0, alone, nullptr, c.offset, 1e100, 1e100), 1);
    }
}

TEST(KxAxisIntersections, LineEdgeCases)
{
    const auto a = Chain(QStringLiteral("A"), 0.0, 0.0, 100.0, 100.0, {{100.0, 0.0, 0.0}});
    KxDoubleArray stations, distances;
    // Two equal points are no line.
    EXPECT_EQ(a->IntersectLine(50.0, -5.0, 50.0, -5.0, stations, &distances, 0.0, 1e100, 1e100), 0);
    // Beyond the end only when the last element is lengthened to the station given.
    EXPECT_EQ(a->IntersectLine(250.0, -5.0, 250.0, 5.0, stations, &distances, 0.0, 1e100, 1e100), 0);
    EXPECT_EQ(a->IntersectLine(250.0, -5.0, 250.0, 5.0, stations, &distances, 0.0, 1e100, 360.0), 1);
    EXPECT_NEAR(stations[0], 350.0, 1e-6);
    EXPECT_NEAR(distances[0], 5.0, 1e-6);
    // Before the start in the same way; the arrays keep what they held.
    EXPECT_EQ(a->IntersectLine(-30.0, 5.0, -30.0, -5.0, stations, &distances, 0.0, 60.0, 1e100), 2);
    EXPECT_NEAR(stations[1], 70.0, 1e-6);
    // A full array refuses the value: -1.
    KxDoubleArray full(1, 0);
    full.Add(1.0);
    EXPECT_EQ(a->IntersectLine(50.0, -5.0, 50.0, 5.0, full, nullptr, 0.0, 1e100, 1e100), -1);
}

TEST(KxAxisIntersections, PerpendicularsReachTheOtherAlignmentUpTo1000mBeyondItsEnds)
{
    // A runs east from (0, 0); the perpendicular at station 50 is the line x = 50. B runs east along y = 30 from
    // x = 50 + gap: its start lengthened by 1000 m reaches the perpendicular only for gaps up to 1000 m.
    const auto a = Chain(QStringLiteral("A"), 0.0, 0.0, 100.0, 0.0, {{100.0, 0.0, 0.0}});
    struct Case
    {
        double gap;
        int count;
    };
    for (const Case& c : {Case{0.0 - 20.0, 1}, Case{999.0, 1}, Case{1001.0, 0}}) {
        const auto b = Chain(QStringLiteral("B"), 50.0 + c.gap, 30.0, 100.0, 0.0, {{100.0, 0.0, 0.0}});
        KxDoubleArray found;
        KxPoint point, tangent;
        ASSERT_EQ(a->IntersectOrthoSingle(*b, 50.0, -100.0, 100.0, found, &point, &tangent, 0.0), c.count) << c.gap;
        EXPECT_NEAR(point.x, 50.0, 1e-9);
        EXPECT_NEAR(tangent.x, 1.0, 1e-12);
        if (c.count) {
            EXPECT_NEAR(found[0], -c.gap, 1e-6) << c.gap;
        }
        // At the other's offset 5 (right of B, to the south) the crossing moves along B's line alone.
        if (c.count) {
            ASSERT_EQ(a->IntersectOrthoSingle(*b, 50.0, -100.0, 100.0, found, nullptr, nullptr, 5.0), 1);
            EXPECT_NEAR(found[0], -c.gap, 1e-6);
        }
    }
}

class KxAxisIntersectionsList : public dtmlistfile::Fixture
{
};

TEST_F(KxAxisIntersectionsList, PerpendicularPointsKeepTheWindowsAndAreListed)
{
    // A east from (0, 0), stations 0..100; B east along y = -20 from x = 40 to 90 with a gradient 100 -> 105.
    const auto a = Chain(QStringLiteral("A"), 0.0, 0.0, 100.0, 0.0, {{100.0, 0.0, 0.0}});
    auto b = Chain(QStringLiteral("B"), 40.0, -20.0, 100.0, 0.0, {{50.0, 0.0, 0.0}});
    b->SetDescription(QStringLiteral("Rand"));
    ASSERT_EQ(b->AddVtElement(100.0, 105.0, 0.0, 50.0, 0.0, 0.0), 1);
    a->SetReports(app.GetReports(1));
    KxDoubleArray stations;
    for (const double s : {-1.0, 20.0, 60.0, 100.0005, 101.0})
        stations.Add(s);
    std::vector<KxAxisCrossPoint> points, otherPoints;
    KxDoubleArray pointStations;
    // Stations outside A's range ±1 mm are dropped; those at 20 and 100.0005 meet B's line before its start and
    // beyond its end, where B has no element: a point on A but none on B.
    ASSERT_EQ(a->IntersectOrtho(*b, stations, -50.0, 50.0, points, otherPoints, pointStations, 1, 1.0, -2.0), 1);
    ASSERT_EQ(points.size(), 3u);
    ASSERT_EQ(pointStations.GetSize(), 3);
    EXPECT_EQ(pointStations[0], 20.0);
    EXPECT_EQ(pointStations[1], 60.0);
    EXPECT_EQ(pointStations[2], 100.0005);
    EXPECT_NEAR(points[1].east, 60.0, 1e-9);
    EXPECT_NEAR(points[1].north, -1.0, 1e-7);
    EXPECT_NEAR(otherPoints[0].east, 60.0, 1e-6);
    EXPECT_NEAR(otherPoints[0].north, -18.0, 1e-6);
    EXPECT_NEAR(otherPoints[0].height, 102.0, 1e-9);
    const QString list = Written(QStringLiteral("axis-intersect-ortho.lst"));
    EXPECT_TRUE(list.contains(QStringLiteral("Rand"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("102.00000"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("60.000"))) << list.toStdString();
}

TEST_F(KxAxisIntersectionsList, AreaEqualsTheShapelyAreaOfTheDensifiedOutline)
{
    struct Case
    {
        double offset, area, east, north, perimeter;
    };
    // intersect_values.txt, "C closed by its chord".
    const Case cases[] = {{0.0, 8873.178669, 578.228758, 456.783623, 395.335424},
                          {2.5, 8406.700408, 576.664052, 455.974948, 385.280525}};
    auto c = AxisC();
    c->SetReports(app.GetReports(1));
    for (const Case& k : cases) {
        double east = -1.0, north = -1.0, perimeter = -1.0;
        const QString title = QStringLiteral("Parkplatz");
        EXPECT_NEAR(c->CalculateArea(&east, &north, &perimeter, k.offset, &title, 1), k.area, 1e-4) << k.offset;
        EXPECT_NEAR(east, k.east, 1e-5) << k.offset;
        EXPECT_NEAR(north, k.north, 1e-5) << k.offset;
        EXPECT_NEAR(perimeter, k.perimeter, 1e-5) << k.offset;
    }
    const QString list = Written(QStringLiteral("axis-area.lst"));
    EXPECT_TRUE(list.contains(QStringLiteral("Parkplatz"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("8873.1787"))) << list.toStdString();
}

TEST(KxAxisIntersections, AreaOfNothingIsZero)
{
    const KxAxis empty(QStringLiteral("E"));
    double east = 5.0, north = 5.0, perimeter = 5.0;
    EXPECT_EQ(empty.CalculateArea(&east, &north, &perimeter, 0.0, nullptr, 0), 0.0);
    EXPECT_EQ(east, 0.0);
    EXPECT_EQ(perimeter, 0.0);
    // A straight encloses nothing with its chord.
    const auto line = Chain(QStringLiteral("L"), 0.0, 0.0, 100.0, 0.0, {{100.0, 0.0, 0.0}});
    EXPECT_EQ(line->CalculateArea(&east, &north, &perimeter, 3.0, nullptr, 0), 0.0);
    EXPECT_EQ(north, 0.0);
}

TEST(KxAxisCopies, CopyWithExtensionKeepsTheStationsOfTheCopiedPart)
{
    auto a = Chain(QStringLiteral("A"), 0.0, 0.0, 100.0, 100.0, {{80.0, 0.0, 0.0}, {120.0, 0.01, 0.01}});
    a->SetDescription(QStringLiteral("Hauptachse"));
    ASSERT_EQ(a->AddVtElement(10.0, 12.0, 100.0, 300.0, 0.0, 0.0), 1);
    const auto copy = KxAxis::CopyAxis(*a, 1, 10.0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetName(), QStringLiteral("A"));
    EXPECT_EQ(copy->GetDescription(), QStringLiteral("Hauptachse"));
    double first = 0.0, last = 0.0;
    copy->GetMinMaxStation(&first, &last, 1);
    EXPECT_NEAR(first, 90.0, 1e-9);
    EXPECT_NEAR(last, 310.0, 1e-9);
    ASSERT_EQ(copy->GetHzElementCount(), 4);
    for (const double s : {100.0, 150.0, 230.0, 300.0})
        EXPECT_NEAR(PointAt(*copy, s, 2.0).DistTo(PointAt(*a, s, 2.0)), 0.0, 1e-7) << s;
    // The straights continue the end tangents.
    EXPECT_NEAR(PointAt(*copy, 90.0, 0.0).DistTo(KxPoint(-10.0, 0.0)), 0.0, 1e-7);
    EXPECT_NEAR(PointAt(*copy, 310.0, 0.0).DistTo(PointAt(*a, 310.0, 0.0)), 0.0, 1e-7);
    EXPECT_EQ(copy->GetVtElementCount(), 1);
    // Without extension the copy equals the source.
    const auto plain = KxAxis::CopyAxis(*a, 1, 0.001);
    EXPECT_TRUE(plain->IsEqual(*a, 1, 1e-9, 1e-9, 1e-9));
}

TEST(KxAxisCopies, ParallelFollowsTheSourceAtTheDistance)
{
    // A straight, a right arc of radius 100 and a straight, with a gradient; parallels left and right.
    auto a =
        Chain(QStringLiteral("P"), 0.0, 0.0, 0.0, 1000.0, {{50.0, 0.0, 0.0}, {120.0, 0.01, 0.01}, {40.0, 0.0, 0.0}});
    ASSERT_EQ(a->AddVtElement(100.0, 104.0, 1000.0, 1100.0, 0.0, 0.0), 1);
    ASSERT_EQ(a->AddVtElement(104.0, 101.0, 1100.0, 1210.0, 0.001, 0.0), 1);
    for (const double d : {-7.5, 20.0}) {
        std::int64_t error = -1;
        const auto p = KxAxis::CreateParallel(*a, d, 0, 1, &error);
        ASSERT_TRUE(p) << d;
        EXPECT_EQ(error, 0);
        ASSERT_EQ(p->GetHzElementCount(), 3);
        // Arc of radius 100 - d; stations continue from the source's first one.
        EXPECT_NEAR(p->GetHzElement(1)->GetStartCurvature(), 1.0 / (100.0 - d), 1e-12);
        double first = 0.0, last = 0.0;
        p->GetMinMaxStation(&first, &last, 1);
        EXPECT_NEAR(first, 1000.0, 1e-12);
        EXPECT_NEAR(last, 1000.0 + 90.0 + 120.0 * (100.0 - d) / 100.0, 1e-6);
        // Every point of the parallel lies at the distance from the source.
        for (double s = first; s <= last; s += 7.0) {
            double point[2], direction[4], result[2];
            p->GetPosition(s, 0.0, point, direction, 1);
            ASSERT_NE(a->GetStation(point[0], point[1], 900.0, 1300.0, -50.0, 50.0, result, nullptr), 0);
            EXPECT_NEAR(result[0], d, 1e-6) << s;
        }
        // The gradient's vertices sit at the mapped stations.
        ASSERT_EQ(p->GetVtElementCount(), 2);
        double s1 = 0.0, s2 = 0.0;
        p->GetVtElementMinMaxStation(1, &s1, &s2);
        EXPECT_NEAR(s1, 1050.0 + 50.0 * (100.0 - d) / 100.0, 1e-5);
        EXPECT_NEAR(p->GetVtElement(std::int64_t{1})->GetStartCurvature(), 0.001, 1e-12);
    }
}

TEST(KxAxisCopies, ParallelBeyondTheCentreFailsNamingTheElement)
{
    const auto a = Chain(QStringLiteral("R"), 0.0, 0.0, 100.0, 0.0, {{30.0, 0.0, 0.0}, {60.0, 0.02, 0.02}});
    struct Case
    {
        double distance;
        bool made;
        std::int64_t error;
    };
    // Radius 50 turning right: 60 m to the right passes the centre, 50 m shrinks it to a point, 60 m left is fine.
    const Case cases[] = {{60.0, false, 2}, {50.0, false, 2}, {-60.0, true, 0}, {49.0, true, 0}};
    for (const Case& c : cases) {
        std::int64_t error = -1;
        const auto p = KxAxis::CreateParallel(*a, c.distance, 0, 0, &error);
        EXPECT_EQ(p != nullptr, c.made) << c.distance;
        EXPECT_EQ(error, c.error) << c.distance;
    }
    // A distance below 0.5 mm is a plain copy.
    const auto copy = KxAxis::CreateParallel(*a, 0.0004, 0, 0, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsEqual(*a, 1, 1e-12, 1e-12, 1e-12));
}

TEST(KxAxisCopies, ParallelOfAClothoidWithApproximateTransitions)
{
    const auto a = Chain(QStringLiteral("K"), 0.0, 0.0, 0.0, 0.0, {{40.0, 0.0, 0.0}, {80.0, 0.0, 1 / 150.0}});
    for (const int approximate : {0, 1}) {
        const auto p = KxAxis::CreateParallel(*a, 6.0, approximate, 0, nullptr);
        ASSERT_TRUE(p) << approximate;
        if (approximate) {
            EXPECT_GT(p->GetHzElementCount(), 2);
        }
        double first = 0.0, last = 0.0, result[2];
        p->GetMinMaxStation(&first, &last, 1);
        KxPoint end;
        p->GetElementEnd(p->GetHzElementCount() - 1, &end, nullptr, nullptr);
        EXPECT_NEAR(end.DistTo(PointAt(*a, 120.0, 6.0)), 0.0, 1e-5) << approximate;
        for (double s = first; s <= last; s += 5.0) {
            const KxPoint q = PointAt(*p, s, 0.0);
            ASSERT_NE(a->GetStation(q.x, q.y, -10.0, 130.0, -20.0, 20.0, result, nullptr), 0);
            EXPECT_NEAR(result[0], 6.0, approximate ? 2e-3 : 2e-2) << s << " " << approximate;
        }
    }
}

TEST(KxAxisCopies, ReversingTwiceRestoresEveryElement)
{
    auto a = Chain(QStringLiteral("W"), 100.0, 200.0, 30.0, 100.0,
                   {{50.0, 0.0, 0.0},
                    {40.0, 0.0, 1 / 80.0},
                    {30.0, 1 / 80.0, 1 / 80.0},
                    {40.0, 1 / 80.0, -1 / 120.0},
                    {35.0, -1 / 120.0, 0.0, kHzSFirstHalf},
                    {25.0, 0.0, 0.0}});
    ASSERT_EQ(a->AddVtElement(10.0, 12.0, 100.0, 200.0, 0.0, 0.002), 1);
    ASSERT_EQ(a->AddVtElement(12.0, 11.0, 200.0, 320.0, 0.002, 0.0), 1);
    const auto original = KxAxis::CopyAxis(*a, 1, 0.0);
    a->Reverse(1);
    double first = 0.0, last = 0.0;
    a->GetMinMaxStation(&first, &last, 1);
    EXPECT_NEAR(first, 100.0, 1e-9);
    EXPECT_NEAR(last, 320.0, 1e-9);
    // The reversed alignment runs along the same line: the point at S1 - (s - S0) is the old one at s, offsets
    // changing side.
    for (double s = 100.0; s <= 320.0; s += 11.0)
        EXPECT_NEAR(PointAt(*a, 420.0 - s, -3.0).DistTo(PointAt(*original, s, 3.0)), 0.0, 1e-6) << s;
    // The gradient elements swap their elevations and rounding curvatures.
    ASSERT_EQ(a->GetVtElementCount(), 2);
    EXPECT_EQ(a->GetVtElement(std::int64_t{0})->GetStartElevation(), 11.0);
    EXPECT_EQ(a->GetVtElement(std::int64_t{1})->GetEndElevation(), 10.0);
    double s1 = 0.0, s2 = 0.0;
    a->GetVtElementMinMaxStation(1, &s1, &s2);
    EXPECT_NEAR(s1, 220.0, 1e-9);
    EXPECT_NEAR(s2, 320.0, 1e-9);
    a->Reverse(1);
    ExpectSameElements(*a, *original, 1e-7);
    ASSERT_EQ(a->GetVtElementCount(), 2);
    for (std::int64_t i = 0; i < 2; ++i)
        EXPECT_TRUE(a->GetVtElement(i)->IsEqual(*original->GetVtElement(i))) << i;
    // Without the flag the gradient stays.
    a->Reverse(0);
    EXPECT_EQ(a->GetVtElement(std::int64_t{0})->GetStartElevation(), 10.0);
}

TEST(KxAxisCopies, ReversingAGradientOfOneElementSwapsItsElevations)
{
    auto a = Chain(QStringLiteral("G"), 0.0, 0.0, 0.0, 0.0, {{100.0, 0.0, 0.0}});
    ASSERT_EQ(a->AddVtElement(10.0, 12.0, 0.0, 100.0, 0.0, 0.0), 1);
    a->Reverse(1);
    EXPECT_EQ(a->GetVtElement(std::int64_t{0})->GetStartElevation(), 12.0);
    EXPECT_EQ(a->GetVtElement(std::int64_t{0})->GetEndElevation(), 10.0);
    double s1 = 0.0, s2 = 0.0;
    a->GetVtElementMinMaxStation(0, &s1, &s2);
    EXPECT_EQ(s1, 0.0);
    EXPECT_EQ(s2, 100.0);
}

TEST(KxAxisCopies, TransformMovesRotatesAndRestationsTheElementsOnly)
{
    auto a = Chain(QStringLiteral("T"), 10.0, 20.0, 0.0, 0.0, {{50.0, 0.0, 0.0}, {40.0, 0.01, 0.01}});
    ASSERT_EQ(a->AddVtElement(1.0, 2.0, 0.0, 90.0, 0.0, 0.0), 1);
    const auto original = KxAxis::CopyAxis(*a, 0, 0.0);
    // 100 gon clockwise about (10, 20), then (10, 20) onto (500, 600); stations + 1000.
    a->Transform(10.0, 20.0, 500.0, 600.0, 100.0, 1000.0, 0);
    KxPoint start, second;
    EXPECT_NEAR(a->GetElementStart(0, &start, nullptr, nullptr), 100.0, 1e-9);
    EXPECT_NEAR(start.DistTo(KxPoint(500.0, 600.0)), 0.0, 1e-9);
    a->GetElementStart(1, &second, nullptr, nullptr);
    EXPECT_NEAR(second.DistTo(KxPoint(550.0, 600.0)), 0.0, 1e-7);
    EXPECT_NEAR(a->GetHzElement(1)->GetStartStation(), 1050.0, 1e-12);
    EXPECT_EQ(a->GetHzElement(1)->GetStartCurvature(), 0.01);
    double s1 = 0.0, s2 = 0.0;
    a->GetVtElementMinMaxStation(0, &s1, &s2);
    EXPECT_EQ(s1, 0.0);
    // From element 1 on only: the first stays.
    auto b = KxAxis::CopyAxis(*original, 0, 0.0);
    b->Transform(10.0, 70.0, 10.0, 70.0, 50.0, 0.0, 1);
    ExpectSameElements(*KxAxis::CopyAxis(*b, 0, 0.0), *b, 0.0);
    KxPoint firstStart;
    b->GetElementStart(0, &firstStart, nullptr, nullptr);
    EXPECT_NEAR(firstStart.DistTo(KxPoint(10.0, 20.0)), 0.0, 1e-12);
    EXPECT_NEAR(b->GetElementStart(1, nullptr, nullptr, nullptr), 50.0, 1e-9);
}

TEST(KxAxisCopies, ShiftLevelRaisesTheGradientByMicrometres)
{
    auto a = Chain(QStringLiteral("H"), 0.0, 0.0, 0.0, 0.0, {{100.0, 0.0, 0.0}});
    ASSERT_EQ(a->AddVtElement(10.0, 12.0, 0.0, 100.0, 0.0, 0.0), 1);
    a->ShiftLevel(-1500);
    EXPECT_NEAR(a->GetVtElement(std::int64_t{0})->GetStartElevation(), 9.9985, 1e-12);
    EXPECT_NEAR(a->GetVtElement(std::int64_t{0})->GetEndElevation(), 11.9985, 1e-12);
}

TEST(KxAxisCopies, DxfSegmentsJoinTangentially)
{
    // A straight east of 10 m, a half circle to the left (bulge 1) of radius 5 and a quarter circle to the right
    // (bulge -tan(pi/8)) of radius 10 over the chord of 10·sqrt(2) m: every element ends in its next vertex, in the
    // direction the next one starts.
    KxAxis axis(QStringLiteral("D"));
    struct Vertex
    {
        double x, y, bulge;
    };
    const Vertex vertices[] = {
        {0.0, 0.0, 0.0}, {10.0, 0.0, 1.0}, {10.0, 10.0, -std::tan(std::numbers::pi / 8.0)}, {0.0, 20.0, 0.0}};
    double direction = 0.0, station = 100.0;
    for (int i = 0; i + 1 < 4; ++i) {
        const Vertex& v = vertices[i];
        const Vertex& w = vertices[i + 1];
        ASSERT_EQ(KxAxis::AddDxfElement(v.x, v.y, v.bulge, w.x, w.y, w.bulge, direction, station, axis), 1) << i;
        KxPoint end;
        const double endDirection = axis.GetElementEnd(i, &end, nullptr, nullptr);
        EXPECT_NEAR(end.DistTo(KxPoint(w.x, w.y)), 0.0, 1e-6) << i;
        EXPECT_NEAR(std::remainder(endDirection - direction, 400.0), 0.0, 1e-6) << i;
    }
    EXPECT_NEAR(station, 110.0 + 10.0 * std::numbers::pi, 1e-6);
    EXPECT_NEAR(axis.GetHzElement(1)->GetStartCurvature(), -0.2, 1e-12);
    EXPECT_GT(axis.GetHzElement(2)->GetStartCurvature(), 0.0);
    EXPECT_LT(axis.GetMaxInflectionAngle(), 1e-6);
    // Coinciding vertices give no element.
    EXPECT_EQ(KxAxis::AddDxfElement(5.0, 5.0, 0.5, 5.0, 5.0, 0.0, direction, station, axis), 0);
    EXPECT_EQ(direction, 0.0);
    EXPECT_EQ(station, 0.0);
}
} // namespace kxaxisintersectionstest
