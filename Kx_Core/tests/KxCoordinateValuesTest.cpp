// Coordinate values: bearings and directions in gon, polar points, the unset value, equality
// tolerances and the rectangle operations. Expected numbers are hand calculations.

#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "geometry/KxRect.h"
#include "utilities/KxNumbers.h"

#include <gtest/gtest.h>

namespace
{
// The suite's truncated angle constants leave about 2e-9 m at 10 m.
constexpr double kTol = 1e-8;

struct BearingCase
{
    double x, y;
    int normalise;
    double expected;
};
} // namespace

TEST(KxPointTest, BearingInGonFollowsTheNorthClockwiseConvention)
{
    const BearingCase cases[] = {
        {1, 0, 0, 100}, {0, -1, 0, 200}, {-1, 0, 0, -100}, {-1, 0, 1, 300}, {0, 1, 1, 0}, {0, 0, 0, kxUnset}};
    for (const BearingCase& c : cases)
        EXPECT_NEAR(KxPoint(c.x, c.y).Bearing(KxAngleGon, c.normalise), c.expected, 1e-7) << c.x << "," << c.y;
    EXPECT_EQ(KxPoint(5e-8, 0).Direction(KxAngleGon, 1), kxUnset) << "shorter than 1e-7 has no direction";
}

TEST(KxPointTest, PolarPointsByBearingAndByDirection)
{
    const KxPoint byBearing(10.0, 100.0, KxAngleGon);
    EXPECT_NEAR(byBearing.x, 10.0, kTol);
    EXPECT_NEAR(byBearing.y, 0.0, kTol);
    const KxPoint byDirection(KxAngleGon, 10.0, 100.0);
    EXPECT_NEAR(byDirection.x, 0.0, kTol);
    EXPECT_NEAR(byDirection.y, 10.0, kTol);
    EXPECT_FALSE(KxPoint(kxUnset, 100.0, KxAngleGon).Valid());
    EXPECT_FALSE(KxPoint(KxAngleGon, 10.0, kxUnset).Valid());
}

TEST(KxPointTest, EqualityToleranceAndUnsetPoints)
{
    EXPECT_TRUE(KxPoint(kxUnset, 5.0) == KxPoint()) << "an unset x makes the point unset";
    EXPECT_TRUE(KxPoint(1.0, 1.0) == KxPoint(1.0 + 5e-8, 1.0));
    EXPECT_FALSE(KxPoint(1.0, 1.0) == KxPoint(1.0 + 2e-7, 1.0));
    EXPECT_TRUE(KxPoint(1.0, 1.0) != KxPoint());
}

TEST(KxPointTest, RotateTurnsClockwiseAndNormalIsToTheRight)
{
    KxPoint p(0.0, 10.0);
    p.Rotate(100.0, KxAngleGon);
    EXPECT_NEAR(p.x, 10.0, 1e-7);
    EXPECT_NEAR(p.y, 0.0, 1e-7);
    const KxPoint normal = KxPoint(0, 0).CalcNormal(KxPoint(0, 5));
    EXPECT_NEAR(normal.x, 1.0, kTol);
    EXPECT_NEAR(normal.y, 0.0, kTol);
    EXPECT_FALSE(KxPoint(0, 0).CalcNormal(KxPoint()).Valid());
    const KxPoint same = KxPoint(3, 4).CalcPolar(5e-8, 50.0, KxAngleGon);
    EXPECT_EQ(same.x, 3.0);
}

TEST(KxPoint3DTest, HeightIsJudgedApartFromThePlanPart)
{
    EXPECT_TRUE(KxPoint3D(1, 2, 3) == KxPoint3D(1, 2, kxUnset)) << "heights are ignored when one is missing";
    EXPECT_FALSE(KxPoint3D(1, 2, 3) == KxPoint3D(1, 2, 3.1));
    const KxPoint3D sum = KxPoint3D(1, 2, kxUnset) + KxPoint3D(1, 1, 5);
    EXPECT_EQ(sum.x, 2.0);
    EXPECT_EQ(sum.y, 3.0);
    EXPECT_EQ(sum.z, kxUnset);
    double x = -1, y = -1, z = -1;
    KxPoint3D(kxUnset, 2, 7).GetCoords(&x, &y, &z);
    EXPECT_EQ(x, -1.0) << "an invalid plan part writes nothing";
    EXPECT_EQ(z, 7.0);
}

TEST(KxPoint3DTest, ZenithAndElevationAngles)
{
    EXPECT_NEAR(KxPoint3D(3, 4, 0).ZenithAngle(KxAngleGon), 100.0, kTol);
    EXPECT_NEAR(KxPoint3D(0, 0, 5).ZenithAngle(KxAngleGon), 0.0, kTol);
    EXPECT_NEAR(KxPoint3D(3, 4, 0).ElevAngle(KxAngleGon), 0.0, kTol);
    EXPECT_NEAR(KxPoint3D(0, 0, 5).ElevAngle(KxAngleGon), 100.0, kTol);
    const KxPoint3D slope(10.0, 0.0, 100.0, KxAngleGon);
    EXPECT_NEAR(slope.y, 10.0, kTol);
    EXPECT_NEAR(slope.z, 0.0, kTol);
    EXPECT_FALSE(KxPoint3D(1, 1, 1).CrossProduct(KxPoint3D(1, 1, 1 + 1e-8)).ValidXY());
}

TEST(KxRectTest, AddPointAndDistances)
{
    KxRect r;
    EXPECT_TRUE(r.IsRectEmpty());
    r.AddPoint(5, 7, 1);
    EXPECT_TRUE(r.IsEqual(KxRect(5, 7, 5, 7)));
    EXPECT_EQ(r.Width(), 0.0);

    KxRect lazy;
    lazy.AddPoint(5, 7, 0);
    EXPECT_EQ(lazy.left, 5.0);
    EXPECT_EQ(lazy.right, kxUnset) << "without init only the lower edges take the point";

    const KxRect square(0, 0, 10, 10);
    EXPECT_NEAR(square.DistTo(5, 5), 5.0, kTol) << "inside: distance to the nearest edge";
    EXPECT_NEAR(square.DistTo(13, 14), 5.0, kTol) << "corner distance";
    EXPECT_NEAR(square.DistTo(5, -2), 2.0, kTol);
}

TEST(KxRectTest, IntersectionUnionAndOverlap)
{
    const KxRect a(0, 0, 1, 1), touching(1, 0, 2, 1), apart(2, 0, 3, 1);
    KxRect result;
    EXPECT_EQ(result.IntersectRect(&a, &touching), 1);
    EXPECT_EQ(result.Width(), 0.0);
    EXPECT_EQ(result.IntersectRect(&a, &apart), 0);

    const KxRect square(0, 0, 10, 10);
    EXPECT_EQ(square.IsOverlappedBy(KxPoint(8, 20), KxPoint(20, 8)), 1) << "a bounding-box test only";
    EXPECT_EQ(square.IsOverlappedBy(KxPoint(-5, 0), KxPoint(-1, 5)), 0);
    // A line takes the same test from its start to its end point; only both ends beyond one edge keep it out.
    struct LineCase
    {
        KxLine line;
        int overlapped;
    };
    const LineCase lines[] = {
        {KxLine(8, 20, 20, 8), 1},   {KxLine(-5, 0, -1, 5), 0},  {KxLine(11, -3, 12, 13), 0},
        {KxLine(2, -1, 3, -4), 0},   {KxLine(2, 11, 3, 14), 0},  {KxLine(-5, 5, 15, 5), 1},
        {KxLine(10, 12, 10, 20), 0}, {KxLine(10, 10, 12, 12), 1}, {KxLine(5, 5, 5, 5), 1},
    };
    for (const LineCase& c : lines)
        EXPECT_EQ(square.IsOverlappedBy(c.line), c.overlapped)
            << c.line.Start().x << "," << c.line.Start().y << " -> " << c.line.End().x << "," << c.line.End().y;

    KxRect empty, united;
    EXPECT_EQ(united.UnionRect(&empty, &empty), 0);
    EXPECT_EQ(united.UnionRect(&empty, &a), 1);
    EXPECT_TRUE(united.IsEqual(a));
    EXPECT_EQ(united.UnionRect(&a, &apart), 1);
    EXPECT_TRUE(united.IsEqual(KxRect(0, 0, 3, 1)));

    KxRect grown(0, 0, 10, 4);
    grown.InflateRect(2.0);
    EXPECT_TRUE(grown.IsEqual(KxRect(-5, -2, 15, 6)));
}
