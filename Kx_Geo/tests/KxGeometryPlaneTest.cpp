// Tests of the plane routines of KxGeometry: the rectangle from three corners, circle intersections, the
// position towards a ring and the tangents. Reference values come from geometry_oracle.py (numpy, scipy,
// OGR) in the fixture folder, run for the same inputs; the tangent cases are worked by hand in the tests.

#include "api/KxGeometry.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxgeomplanetest
{
/// The oracle's output for the arguments; skips the test when python or a module is missing.
QStringList PlaneOracle(const QStringList& arguments, bool& skip)
{
    QString missing, error;
    const QStringList lines = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("geometry/geometry_oracle.py")),
                                                      arguments, missing, error);
    skip = !missing.isEmpty();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return lines;
}

std::vector<double> PlaneNumbers(const QString& line)
{
    std::vector<double> values;
    for (const QString& field : line.split(u' ', Qt::SkipEmptyParts))
        values.push_back(field.toDouble());
    return values;
}

QStringList PointArguments(const std::vector<KxPoint>& points)
{
    QStringList arguments;
    for (const KxPoint& p : points)
        arguments << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
    return arguments;
}

struct RectCase
{
    const char* what;
    KxPoint p1, p2, p3;
};

// Rough rectangles as measured: far point right and left of the long side, the points in several orders,
// the corner first, in the middle and last.
const RectCase kRectCases[] = {
    {"far point right", {1034.6, 2020.0}, {1000.0, 2000.0}, {987.5, 2021.65}},
    {"far point left", {1000.0, 2000.0}, {1034.6, 2020.0}, {1022.04, 2041.7}},
    {"corner last", {5.02, 80.0}, {65.0, 0.03}, {0.0, 0.0}},
    {"large coordinates", {4512345.678, 5612345.678}, {4512375.011, 5612385.69}, {4512305.7, 5612375.3}},
};

TEST(KxGeometryPlane, Rect3PSolutionsMatchTheStationOffsetConstructionAndTheLeastSquaresFit)
{
    for (const RectCase& c : kRectCases) {
        bool skip = false;
        const QStringList lines =
            PlaneOracle(QStringList{QStringLiteral("rect")} + PointArguments({c.p1, c.p2, c.p3}), skip);
        if (skip)
            GTEST_SKIP() << "the python oracle cannot run";
        ASSERT_EQ(lines.size(), 7) << c.what;
        for (int solution = 0; solution <= 6; ++solution) {
            KxPoint corners[4];
            KxLine shifts[3];
            ASSERT_EQ(KxGeometry::GetRect3P(solution, c.p1, c.p2, c.p3, corners[0], corners[1], corners[2], corners[3],
                                            shifts, KxFeedback::Silent()),
                      1)
                << c.what << " solution " << solution;
            const std::vector<double> expected = PlaneNumbers(lines[solution]);
            const double tolerance = solution == 6 ? 1e-4 : 1e-9;
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(corners[i].x, expected[2 * i], tolerance)
                    << c.what << " solution " << solution << " c" << i + 1;
                EXPECT_NEAR(corners[i].y, expected[2 * i + 1], tolerance)
                    << c.what << " solution " << solution << " c" << i + 1;
            }
        }
    }
}

TEST(KxGeometryPlane, Rect3PShiftsRunFromTheMeasuredPointsToTheirCorners)
{
    const RectCase& c = kRectCases[0];
    // the corner is p2, the long side runs to p1, the far point is p3
    KxPoint k[4];
    KxLine s[3];
    ASSERT_EQ(KxGeometry::GetRect3P(0, c.p1, c.p2, c.p3, k[0], k[1], k[2], k[3], s, KxFeedback::Silent()), 1);
    EXPECT_TRUE(s[0] == KxLine(c.p3, k[3]));
    EXPECT_FALSE(s[1].Valid());
    EXPECT_FALSE(s[2].Valid());
    ASSERT_EQ(KxGeometry::GetRect3P(1, c.p1, c.p2, c.p3, k[0], k[1], k[2], k[3], s, KxFeedback::Silent()), 1);
    EXPECT_TRUE(s[0] == KxLine(c.p2, k[0]));
    EXPECT_TRUE(s[1] == KxLine(c.p3, k[3]));
    EXPECT_FALSE(s[2].Valid());
    ASSERT_EQ(KxGeometry::GetRect3P(5, c.p1, c.p2, c.p3, k[0], k[1], k[2], k[3], s, KxFeedback::Silent()), 1);
    EXPECT_TRUE(s[0] == KxLine(c.p2, k[0]));
    EXPECT_TRUE(k[3] == c.p1) << "the far point of the short side stays";
    EXPECT_FALSE(s[1].Valid());
    ASSERT_EQ(KxGeometry::GetRect3P(6, c.p1, c.p2, c.p3, k[0], k[1], k[2], k[3], s, KxFeedback::Silent()), 1);
    EXPECT_TRUE(s[0] == KxLine(c.p3, k[0]));
    EXPECT_TRUE(s[1] == KxLine(c.p2, k[1]));
    EXPECT_TRUE(s[2] == KxLine(c.p1, k[2]));
}

TEST(KxGeometryPlane, ExactRightAngleGivesTheSameCornersAndZeroShiftsInEverySolution)
{
    // a 30 m x 20 m rectangle turned by about 37 degrees; corner at p3
    const KxPoint corner(500.0, 700.0), along(0.8, 0.6), right(0.6, -0.8);
    const KxPoint end = corner + along * 30.0, far = corner + right * 20.0;
    for (int solution = 0; solution <= 6; ++solution) {
        KxPoint k[4];
        KxLine s[3];
        ASSERT_EQ(KxGeometry::GetRect3P(solution, end, far, corner, k[0], k[1], k[2], k[3], s, KxFeedback::Silent()),
                  1);
        const std::vector<KxPoint> rectangle = solution < 3 || solution == 6
                                                   ? std::vector<KxPoint>{corner, end, end + right * 20.0, far}
                                                   : std::vector<KxPoint>{corner, far, far + along * 30.0, end};
        const KxPoint expected[4] = {rectangle[solution == 6 ? 3 : 0], rectangle[solution == 6 ? 0 : 1],
                                     rectangle[solution == 6 ? 1 : 2], rectangle[solution == 6 ? 2 : 3]};
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(k[i].DistTo(expected[i]), 1e-7) << "solution " << solution << " c" << i + 1;
        for (const KxLine& shift : s)
            EXPECT_TRUE(!shift.Valid() || shift.Length() < 1e-7) << "solution " << solution;
    }
}

TEST(KxGeometryPlane, Rect3PRefusesBadInputAndLeavesTheOutputsUntouched)
{
    const KxPoint a(0, 0), b(40, 0), c(0.1, 25), unset;
    struct
    {
        const char* what;
        int solution;
        KxPoint p1, p2, p3;
    } const cases[] = {
        {"solution 7", 7, a, b, c},
        {"solution -1", -1, a, b, c},
        {"two equal points", 1, a, b, KxPoint(40.00000005, 0)},
        {"unset point", 6, a, unset, c},
    };
    for (const auto& t : cases) {
        const KxPoint mark(1.5, 2.5);
        KxPoint k[4] = {mark, mark, mark, mark};
        const KxLine markLine(1, 2, 3, 4);
        KxLine s[3] = {markLine, markLine, markLine};
        EXPECT_EQ(KxGeometry::GetRect3P(t.solution, t.p1, t.p2, t.p3, k[0], k[1], k[2], k[3], s, KxFeedback::Silent()),
                  0)
            << t.what;
        for (const KxPoint& p : k)
            EXPECT_TRUE(p == mark) << t.what;
        for (const KxLine& l : s)
            EXPECT_TRUE(l == markLine) << t.what;
    }
}

TEST(KxGeometryPlane, BestFitRectangleStopsAtItsPassLimitAndSaysSo)
{
    // a flat triangle (the corner 0.1 m off the line of the other two) has no rectangle to settle on
    const KxPoint mark(1.5, 2.5);
    KxPoint k[4] = {mark, mark, mark, mark};
    KxLine s[3];
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxGeometry::GetRect3P(6, {0, 0}, {20, 0}, {10, 0.1}, k[0], k[1], k[2], k[3], s, feedback), 0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(
        QStringLiteral("Das ausgleichende Rechteck hat sich nach 100 Durchläufen nicht eingestellt.")))
        << feedback.Notes()[0].toStdString();
    for (const KxPoint& p : k)
        EXPECT_TRUE(p == mark);
    EXPECT_FALSE(s[0].Valid());

    KxRecordingFeedback quiet;
    const RectCase& c = kRectCases[0];
    EXPECT_EQ(KxGeometry::GetRect3P(6, c.p1, c.p2, c.p3, k[0], k[1], k[2], k[3], s, quiet), 1);
    EXPECT_TRUE(quiet.Notes().isEmpty());
}

TEST(KxGeometryPlane, DetectRectSidesAcceptsEqualPointsButNotUnsetOnes)
{
    KxLine side1, side2;
    KxPoint far1, far2;
    EXPECT_EQ(KxGeometry::DetectRectSides({0, 0}, {0, 0}, {10, 0}, side1, far1, side2, far2), 1);
    const KxLine mark(1, 2, 3, 4);
    side1 = mark;
    EXPECT_EQ(KxGeometry::DetectRectSides({0, 0}, KxPoint(), {10, 0}, side1, far1, side2, far2), 0);
    EXPECT_TRUE(side1 == mark);
}

TEST(KxGeometryPlane, DetectRectSidesTakesP2P3FirstOnEqualSidesAndStartsAtTheCorner)
{
    // isosceles right angle at p2: p2 -> p3 and p1 -> p2 have the same length
    KxLine side1, side2;
    KxPoint far1, far2;
    ASSERT_EQ(KxGeometry::DetectRectSides({0, 10}, {0, 0}, {10, 0}, side1, far1, side2, far2), 1);
    EXPECT_TRUE(side1 == KxLine(0, 0, 10, 0));
    EXPECT_TRUE(far1 == KxPoint(0, 10));
    EXPECT_TRUE(side2 == KxLine(0, 0, 0, 10));
    EXPECT_TRUE(far2 == KxPoint(10, 0));
}

TEST(KxGeometryPlane, IntersectCirclesMatchesNumpyAndKeepsWhatTheArraysHeld)
{
    struct
    {
        const char* what;
        KxPoint c1;
        double r1;
        KxPoint c2;
        double r2;
        int count;
    } const cases[] = {
        {"radii 6 and 8 at 10 m", {100, 200}, 6, {108, 206}, 8, 2},
        {"negative radii count as their size", {100, 200}, -6, {108, 206}, -8, 2},
        {"touching from outside", {-3, 4}, 5, {7, 4}, 5, 1},
        {"too far apart", {0, 0}, 2, {20, 0}, 12, 0},
        {"one inside the other", {0, 0}, 2, {1, 0}, 12, 0},
        {"concentric", {5, 5}, 3, {5, 5}, 3, 0},
    };
    for (const auto& t : cases) {
        KxDoubleArray arcs1, arcs2, xs, ys;
        for (KxDoubleArray* a : {&arcs1, &arcs2, &xs, &ys})
            a->Add(-7.0);
        ASSERT_EQ(KxGeometry::IntersectCircles(t.c1, t.r1, t.c2, t.r2, arcs1, arcs2, xs, ys), t.count) << t.what;
        for (KxDoubleArray* a : {&arcs1, &arcs2, &xs, &ys}) {
            ASSERT_EQ(a->GetCount(), 1 + t.count) << t.what;
            EXPECT_EQ((*a)[0], -7.0) << t.what;
        }
        if (t.count == 0)
            continue;
        bool skip = false;
        const QStringList lines = PlaneOracle(QStringList{QStringLiteral("circles")} + PointArguments({t.c1})
                                                  << QString::number(std::abs(t.r1)) << QString::number(t.c2.x)
                                                  << QString::number(t.c2.y) << QString::number(std::abs(t.r2)),
                                              skip);
        if (skip)
            GTEST_SKIP() << "the python oracle cannot run";
        ASSERT_EQ(lines.size(), t.count) << t.what;
        for (int i = 0; i < t.count; ++i) {
            const std::vector<double> e = PlaneNumbers(lines[i]);
            EXPECT_NEAR(xs[1 + i], e[0], 1e-9) << t.what;
            EXPECT_NEAR(ys[1 + i], e[1], 1e-9) << t.what;
            EXPECT_NEAR(arcs1[1 + i], e[2], 1e-6) << t.what;
            EXPECT_NEAR(arcs2[1 + i], e[3], 1e-6) << t.what;
        }
    }
}

TEST(KxGeometryPlane, IntersectCirclesPutsTheFirstPointRightOfTheBaseLine)
{
    KxDoubleArray arcs1, arcs2, xs, ys;
    ASSERT_EQ(KxGeometry::IntersectCircles({0, 0}, 6, {10, 0}, 8, arcs1, arcs2, xs, ys), 2);
    // 6-8-10: the points are (3.6, -4.8) right of east and (3.6, 4.8)
    EXPECT_NEAR(xs[0], 3.6, 1e-12);
    EXPECT_NEAR(ys[0], -4.8, 1e-12);
    EXPECT_NEAR(ys[1], 4.8, 1e-12);
    EXPECT_GT(arcs1[0], 0);
    EXPECT_LT(arcs2[0], 0);
    EXPECT_NEAR(arcs1[1], -arcs1[0], 1e-12);
}

KxDoubleArray RingValues(const std::vector<KxPoint>& ring, bool x, bool repeatFirst)
{
    KxDoubleArray values;
    for (const KxPoint& p : ring)
        values.Add(x ? p.x : p.y);
    if (repeatFirst)
        values.Add(x ? ring.front().x : ring.front().y);
    return values;
}

TEST(KxGeometryPlane, GetPosToRingAgreesWithOgrForConvexAndConcaveRings)
{
    const std::vector<std::vector<KxPoint>> rings = {
        {{0, 0}, {6, -2}, {11, 1}, {12, 7}, {5, 11}, {-1, 6}},                  // convex
        {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}}, // U with vertical edges
        {{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}},                           // notch from above
        {{2, 0}, {4, 6}, {6, 0}, {8, 6}, {10, 0}, {10, 9}, {0, 9}, {0, 0}},     // saw teeth, equal x below
    };
    const double tolerance = 0.001;
    int checked = 0;
    for (size_t r = 0; r < rings.size(); ++r) {
        QStringList arguments{QStringLiteral("ring"), QString::number(tolerance), QString::number(11 + r),
                              QStringLiteral("400")};
        for (const KxPoint& p : rings[r])
            arguments << QStringLiteral("%1,%2").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17);
        bool skip = false;
        const QStringList lines = PlaneOracle(arguments, skip);
        if (skip)
            GTEST_SKIP() << "the python oracle cannot run";
        ASSERT_GT(lines.size(), 300);
        for (const bool repeat : {false, true}) {
            const KxDoubleArray xs = RingValues(rings[r], true, repeat), ys = RingValues(rings[r], false, repeat);
            for (const QString& line : lines) {
                const std::vector<double> e = PlaneNumbers(line);
                EXPECT_EQ(KxGeometry::GetPosToRing(e[0], e[1], xs, ys, tolerance), static_cast<int>(e[2]))
                    << "ring " << r << (repeat ? " closed" : " open") << " at " << e[0] << " " << e[1];
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 2000);
}

TEST(KxGeometryPlane, GetPosToRingOnTheSquareBoundary)
{
    const std::vector<KxPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const bool repeat : {false, true}) {
        const KxDoubleArray xs = RingValues(square, true, repeat), ys = RingValues(square, false, repeat);
        for (const double along : {0.0, 0.0004, 3.3, 9.9995, 10.0}) {
            EXPECT_EQ(KxGeometry::GetPosToRing(along, 0.0004, xs, ys, 0.001), 0) << along;
            EXPECT_EQ(KxGeometry::GetPosToRing(10.0 - 0.0005, along, xs, ys, 0.001), 0) << along;
            EXPECT_EQ(KxGeometry::GetPosToRing(along, 10.0 - 0.0003, xs, ys, 0.001), 0) << along;
        }
        EXPECT_EQ(KxGeometry::GetPosToRing(5, -0.002, xs, ys, 0.001), 1);
        EXPECT_EQ(KxGeometry::GetPosToRing(-0.002, 5, xs, ys, 0.001), 1);
        EXPECT_EQ(KxGeometry::GetPosToRing(5, 5, xs, ys, 0.001), 2);
        // straight below and above a vertex
        EXPECT_EQ(KxGeometry::GetPosToRing(10, -3, xs, ys, 0.001), 1);
        EXPECT_EQ(KxGeometry::GetPosToRing(0, 13, xs, ys, 0.001), 1);
    }
    KxDoubleArray one, oneY;
    one.Add(5.0);
    oneY.Add(5.0);
    EXPECT_EQ(KxGeometry::GetPosToRing(5, 5, one, oneY, 0.001), 1);
}

TEST(KxGeometryPlane, GetPosToRingAgreesWithOgrOnStarsOfManyVertices)
{
    // The sides of the vertices are taken 64 at a time, two a step, and the vertices near the point eight at a
    // time: 37 vertices leave odd tails, the larger rings carry the side of the last vertex of a block into the
    // next; the oracle's points straight below and above each vertex reach every part.
    std::uint64_t state = 211;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (const int count : {37, 150, 200, 333}) {
        // radii drawn between 20 and 100 m, so that the vertices at the ends of the blocks lie anywhere
        std::vector<KxPoint> star;
        for (int i = 0; i < count; ++i) {
            const double angle = 2 * M_PI * i / count, radius = 20.0 + 80.0 * next();
            star.push_back({385000.0 + radius * std::cos(angle), 5712000.0 + radius * std::sin(angle)});
        }
        const double tolerance = 0.001;
        QStringList arguments{QStringLiteral("ring"), QString::number(tolerance), QString::number(count),
                              QStringLiteral("6000")};
        for (const KxPoint& p : star)
            arguments << QStringLiteral("%1,%2").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17);
        bool skip = false;
        const QStringList lines = PlaneOracle(arguments, skip);
        if (skip)
            GTEST_SKIP() << "the python oracle cannot run";
        ASSERT_GT(lines.size(), 5800);
        const KxDoubleArray xs = RingValues(star, true, false), ys = RingValues(star, false, false);
        for (const QString& line : lines) {
            const std::vector<double> e = PlaneNumbers(line);
            EXPECT_EQ(KxGeometry::GetPosToRing(e[0], e[1], xs, ys, tolerance), static_cast<int>(e[2]))
                << count << " vertices, at " << e[0] << " " << e[1];
        }
    }
}

TEST(KxGeometryPlane, GetPosToRingFindsTheBoundaryOfSteepAndFlatEdgesAwayFromVertices)
{
    // A counter-clockwise triangle with a steep, a flat and a slanted edge; from the middle of each edge the
    // point moves along the outward normal. Within the tolerance it lies on the ring, however far it stands off
    // the edge straight up or down (0.09 m at the steep edge); beyond it, it lies on its side.
    const std::vector<KxPoint> triangle = {{0, 0}, {1, 100}, {-50, 50.5}};
    const KxDoubleArray xs = RingValues(triangle, true, false), ys = RingValues(triangle, false, false);
    const double tolerance = 0.001;
    struct
    {
        double offset;
        int expected;
    } const cases[] = {{0.0, 0}, {0.0009, 0}, {-0.0009, 0}, {0.0011, 1}, {-0.0011, 2}, {0.01, 1}, {-0.01, 2}};
    for (std::size_t e = 0; e < triangle.size(); ++e) {
        const KxPoint& a = triangle[e];
        const KxPoint& b = triangle[(e + 1) % triangle.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double nx = (b.y - a.y) / length, ny = -(b.x - a.x) / length;
        for (const auto& c : cases) {
            const double x = (a.x + b.x) / 2 + c.offset * nx, y = (a.y + b.y) / 2 + c.offset * ny;
            EXPECT_EQ(KxGeometry::GetPosToRing(x, y, xs, ys, tolerance), c.expected)
                << "edge " << e << " offset " << c.offset;
        }
    }
}

TEST(KxGeometryPlane, BearingOfTangentCases)
{
    const KxPoint start(0, 0), end(0, 10);
    struct
    {
        double radius;
        const char* side;
        unsigned unit;
        double expected;
    } const cases[] = {
        {0, "", 2, 0.0},
        {5, "", 2, 100.0},
        {-5, "", 2, -100.0},
        {5, "", 1, 90.0},
        {5, "", 0, 1.5707963265},
        // radius 10: centres (±8.660254, 5); the clockwise short arc ends heading 30 degrees, the clockwise
        // long arc about the left centre heading 150 degrees (tangent = radius vector turned clockwise)
        {10, "", 2, 400.0 + 100.0 / 3.0},
        {10, "X", 2, 500.0 / 3.0},
        // counter-clockwise short arc about the left centre ends heading -30 degrees
        {-10, "", 2, -100.0 / 3.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(KxGeometry::GetBearingOfTangent(start, c.radius, QString::fromLatin1(c.side), end, c.unit),
                    c.expected, 1e-7)
            << c.radius << " " << c.side << " unit " << c.unit;
    EXPECT_EQ(KxGeometry::GetBearingOfTangent(start, 4, QString(), end, 2), 1e100) << "more than two radii apart";
    EXPECT_EQ(KxGeometry::GetBearingOfTangent(KxPoint(), 0, QString(), end, 2), 1e100);
}

TEST(KxGeometryPlane, TangentialArcContinuesAStraightLine)
{
    // incoming straight line heading north to (0, 0); the arc's centre lies on the x axis at distance r
    // with (x - r)² + y² = r² through the end point
    struct
    {
        KxPoint end;
        double radius;
        const char* side;
        KxPoint centre;
    } const cases[] = {
        {{10, 10}, 10, "k", {10, 0}},
        {{-10, 10}, -10, "k", {-10, 0}},
        {{10, -5}, 6.25, "x", {6.25, 0}},
    };
    for (const auto& c : cases) {
        double radius = 0;
        QString side = QStringLiteral("k");
        KxPoint centre;
        ASSERT_EQ(KxGeometry::GetTangentialArc({0, -10}, 0, QString(), {0, 0}, c.end, radius, side, &centre), 1);
        // the turns by 90 degrees go through the library's rounded angle constants: 1e-8 m at 10 m
        EXPECT_NEAR(radius, c.radius, 1e-7);
        EXPECT_EQ(side, QString::fromLatin1(c.side));
        EXPECT_LT(centre.DistTo(c.centre), 1e-7);
    }
    double radius = 7;
    QString side;
    EXPECT_EQ(KxGeometry::GetTangentialArc({0, -10}, 0, QString(), {0, 0}, {0, 10}, radius, side, nullptr), 0)
        << "straight ahead: no centre";
    EXPECT_EQ(KxGeometry::GetTangentialArc({0, -10}, 0, QString(), KxPoint(), {0, 10}, radius, side, nullptr), 0);
    EXPECT_EQ(radius, 7);
}
TEST(KxGeometryPlane, TangentialArcToAPointStraightAheadOnASlantTangentIsNone)
{
    // The end lies on the tangent: the perpendicular bisector of the chord and the normal at the tangent
    // point are parallel up to the rounding of their turns by 90 degrees, which gave centres 1e11 m away.
    struct
    {
        KxPoint previous, tangentPoint, end;
    } const straight[] = {
        {{0, 0}, {3, 4}, {30, 40}},
        {{100, 200}, {103, 204}, {130, 240}},
        {{3512345.678, 5612345.678}, {3512445.678, 5612445.678}, {3512545.678, 5612545.678}},
    };
    for (const auto& c : straight) {
        double radius = 7;
        QString side;
        EXPECT_EQ(KxGeometry::GetTangentialArc(c.previous, 0, QString(), c.tangentPoint, c.end, radius, side, nullptr),
                  0)
            << c.end.x << " " << c.end.y;
        EXPECT_EQ(radius, 7);
    }
    // One metre right of the same tangent 45 m ahead the arc is there: by hand, r = chord² / (2 × offset)
    // = (45² + 1²) / 2 = 1013 m.
    double radius = 0;
    QString side;
    ASSERT_EQ(KxGeometry::GetTangentialArc({0, 0}, 0, QString(), {3, 4}, {30.8, 39.4}, radius, side, nullptr), 1);
    EXPECT_NEAR(radius, 1013, 1e-3);
}
} // namespace kxgeomplanetest
