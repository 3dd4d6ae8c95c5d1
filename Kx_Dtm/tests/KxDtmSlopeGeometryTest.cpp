// Tests of KxDtmSlopeGeometry against slope planes worked by hand (values in the comments of each case).

#include "model/KxDtmSlopeGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using GeometryPoint = KxDtmSlopeGeometry::Point3;
}

// The level direction: flat segments keep their own direction; the segment (0,0,0) -> (10,0,4) at gradient 0.5 needs
// the run 4 / 0.5 = 8 across over the plan length 10, so c = sqrt(100 - 64) = 6 and d = (6 * 10, 8 * 10) / 100.
// A segment climbing 7 m over 1 m is steeper than 1; gradient 0 and a 0.5 mm segment have no plane.
TEST(KxDtmSlopeGeometryTest, SlopeDirectionOfSegments)
{
    struct Case
    {
        GeometryPoint p1, p2;
        double g;
        bool ok;
        double dx, dy;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {10, 0, 0}, 1.0, true, 1.0, 0.0},
        {{0, 0, 0}, {0, -5, 0}, -0.5, true, 0.0, -1.0},
        {{0, 0, 0}, {10, 0, 4}, 0.5, true, 0.6, 0.8},
        {{0, 0, 0}, {10, 0, 4}, -0.5, true, 0.6, -0.8},
        {{0, 0, 0}, {1, 0, 7}, 1.0, false, 0, 0},
        {{0, 0, 0}, {10, 0, 0}, 0.0, false, 0, 0},
        {{0, 0, 0}, {0.0005, 0, 0}, 1.0, false, 0, 0},
    };
    for (const Case& c : cases) {
        double dx = 0.0, dy = 0.0;
        ASSERT_EQ(KxDtmSlopeGeometry::GetSlopeDirection(c.p1, c.p2, c.g, &dx, &dy), c.ok) << c.p2.x << " " << c.g;
        if (!c.ok)
            continue;
        EXPECT_NEAR(dx, c.dx, 1e-12);
        EXPECT_NEAR(dy, c.dy, 1e-12);
        // The plane holds the whole segment.
        EXPECT_NEAR(KxDtmSlopeGeometry::GetPlaneHeight(c.p1, dx, dy, c.g, c.p2.x, c.p2.y), c.p2.z, 1e-12);
    }
}

// On the plane z = -y (P1 at the origin, level direction east, gradient 1) the point (3, -2, 2) starts its fall
// line at station 3; a point 3 m above the plane is not on it.
TEST(KxDtmSlopeGeometryTest, StationOfPointsOnAndOffThePlane)
{
    const GeometryPoint origin{0, 0, 0};
    EXPECT_NEAR(KxDtmSlopeGeometry::GetSlopeStation(origin, 1.0, 0.0, 1.0, {3, -2, 2}), 3.0, 1e-12);
    EXPECT_NEAR(KxDtmSlopeGeometry::GetSlopeStation(origin, 0.0, -1.0, 1.0, {-1, -4, 1}), 4.0, 1e-12);
    EXPECT_EQ(KxDtmSlopeGeometry::GetSlopeStation(origin, 1.0, 0.0, 1.0, {3, -2, 5}), 1e100);
}

// The segment (0,0,0) -> (10,0,4) at gradient 0.5 (level direction (0.6, 0.8)): the fall line from station s starts
// at (0.6 s, 0.8 s) and runs along (0.8, -0.6) to the segment point (10 t, 0) with t = s / 6, whose height is
// 4 t = 2 s / 3. A flat segment is at its own height everywhere.
TEST(KxDtmSlopeGeometryTest, BaseHeightAtStation)
{
    const GeometryPoint p1{0, 0, 0};
    for (const double s : {0.0, 1.5, 6.0}) {
        EXPECT_NEAR(KxDtmSlopeGeometry::GetSlopeHeight(p1, {10, 0, 4}, 0.6, 0.8, 0.5, s), 2.0 * s / 3.0, 1e-12);
        EXPECT_NEAR(KxDtmSlopeGeometry::GetSlopeHeight({0, 0, -2}, {10, 0, -2}, 1.0, 0.0, 1.0, s), -2.0, 1e-12);
    }
}

// The plane z = -y against lines at height 0: the line from (5, 1) to (5, -3) meets it at y = 0 (t = 1/4); a line
// wholly on one side does not, nor one outside the rectangle's y range.
TEST(KxDtmSlopeGeometryTest, ModelLineAgainstSlopePlane)
{
    const GeometryPoint origin{0, 0, 0};
    double t = -1.0;
    EXPECT_TRUE(KxDtmSlopeGeometry::IntersectLineWithSlope(origin, 1, 0, 1, {5, 1, 0}, {5, -3, 0}, -10, 10, &t));
    EXPECT_NEAR(t, 0.25, 1e-12);
    EXPECT_FALSE(KxDtmSlopeGeometry::IntersectLineWithSlope(origin, 1, 0, 1, {5, -1, 0}, {5, -3, 0}, -10, 10, &t));
    EXPECT_FALSE(KxDtmSlopeGeometry::IntersectLineWithSlope(origin, 1, 0, 1, {5, 1, 0}, {5, -3, 0}, 2, 10, &t));
    EXPECT_FALSE(KxDtmSlopeGeometry::IntersectLineWithSlope(origin, 1, 0, 1, {5, 1, 0}, {5, -3, 0}, -10, -4, &t));
}

// Self-crossings: the fifth point turns back across the first segment at (2, 0) - crossing, the list position
// behind the first segment's end (2) is given; ending on the first segment or a loop without crossing is sound.
TEST(KxDtmSlopeGeometryTest, PolylineCrossing)
{
    struct Case
    {
        std::vector<double> xs, ys;
        int result;
        std::vector<int> failing;
    };
    const std::vector<Case> cases = {
        {{0, 4, 4, 2, 2}, {0, 0, 2, 2, -1}, 0, {2}},
        {{0, 4, 4, 2, 2}, {0, 0, 2, 2, 0}, 1, {}},
        {{0, 4, 4, 0, 0}, {0, 0, 4, 4, 0}, 1, {}},
        {{0, 4, 0, 4}, {0, 4, 4, 0}, 1, {}},
        {{0, 4, 4, 0, 0, 6}, {0, 0, 4, 4, 2, 2}, 0, {3}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned> indices;
        for (unsigned i = 0; i < c.xs.size(); ++i)
            indices.push_back(i);
        std::vector<int> failing;
        EXPECT_EQ(KxDtmSlopeGeometry::CheckPolylineCrossing(indices, c.xs, c.ys, &failing), c.result);
        EXPECT_EQ(failing, c.failing);
    }
}
