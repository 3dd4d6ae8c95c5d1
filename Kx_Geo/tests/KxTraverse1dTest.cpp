// The height and spatial traverses on hand cases: the textbook distribution of a 10 mm misclosure over legs of 100 m
// and 300 m (linear +2.5/+7.5 mm, by squares +1.0/+9.0 mm), a traverse hanging from its end, the refused cases, and
// the spatial traverse's verdict and its skipped height part.

#include "traverse/KxTraverse1d.h"
#include "traverse/KxTraverse2d.h"

#include <gtest/gtest.h>

namespace
{
/// A -> B -> C with legs of 100 m and 300 m due east, rising 0.4 m and 0.6 m; A at height 100.000, C at 101.010.
struct HeightFixture
{
    KxTraversePoints points = KxTraversePoints::Named({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    KxTraverseObs obs = KxTraverseObs::Empty(3);

    HeightFixture()
    {
        points.height = {100.0, 0, 101.010};
        points.given = {kTravGivenHeight, 0, kTravGivenHeight};
        obs.distances = {100, 300, 0};
        obs.heightDiffs = {0.4, 0.6, -9999.9};
        obs.flags = {kTravHasHeightDiff | kTravHasDistance, kTravHasHeightDiff | kTravHasDistance, 0};
    }
};
} // namespace

TEST(KxTraverse1d, MisclosureByLengthOrBySquares)
{
    struct Case
    {
        int method;
        double middle; // height of B
        int result;    // the levelling rule allows 6.1 mm here, the trigonometric one 0.31 m
    } const cases[] = {{kTravHeightLinear, 100.4025, 1}, {kTravHeightQuadratic, 100.401, 0}};
    for (const Case& c : cases) {
        HeightFixture t;
        KxHeightClosure closure;
        EXPECT_EQ(CalcTraverse1d(t.points, t.obs, c.method, &closure), c.result) << c.method;
        EXPECT_NEAR(closure.misclosure, 0.010, 1e-12);
        EXPECT_NEAR(t.points.height[1], c.middle, 1e-9) << c.method;
        EXPECT_NEAR(t.points.height[2], 101.010, 1e-9);
        EXPECT_EQ(t.points.given, (QList<int>{kTravGivenHeight, kTravGivenHeight, kTravGivenHeight}));
    }
    HeightFixture t;
    KxHeightClosure closure;
    CalcTraverse1d(t.points, t.obs, kTravHeightLinear, &closure);
    EXPECT_NEAR(closure.tolerance, 0.006 + 0.0002 * std::sqrt(0.4), 1e-12);
}

TEST(KxTraverse1d, HangingFromTheEnd)
{
    HeightFixture t;
    t.points.given[0] = 0;
    t.points.height[0] = 55; // not read
    KxHeightClosure closure;
    EXPECT_EQ(CalcTraverse1d(t.points, t.obs, kTravHeightLinear, &closure), 0);
    EXPECT_EQ(closure.misclosure, 0);
    EXPECT_NEAR(t.points.height[0], 100.010, 1e-9);
    EXPECT_NEAR(t.points.height[1], 100.410, 1e-9);
    EXPECT_TRUE(t.points.given[0] & kTravGivenHeight);
}

TEST(KxTraverse1d, RefusedWithoutHeightOrHeightDifference)
{
    struct Case
    {
        const char* what;
        void (*spoil)(HeightFixture&);
    } const cases[] = {
        {"a leg without height difference", [](HeightFixture& t) { t.obs.flags[1] &= ~kTravHasHeightDiff; }},
        {"no end with a height", [](HeightFixture& t) { t.points.given = {kTravGivenPlane, 0, kTravGivenPlane}; }},
    };
    for (const Case& c : cases) {
        HeightFixture t;
        c.spoil(t);
        const KxTraversePoints before = t.points;
        EXPECT_EQ(CalcTraverse1d(t.points, t.obs, kTravHeightLinear, nullptr), -1) << c.what;
        EXPECT_EQ(t.points.height, before.height) << c.what;
        EXPECT_EQ(t.points.given, before.given) << c.what;
    }
}

TEST(KxTraverse3d, PlaneVerdictAndSkippedHeights)
{
    HeightFixture t;
    t.points.east = {0, 0, 400};
    t.points.north = {0, 0, 0};
    t.points.given = {kTravGivenPlane | kTravGivenHeight, 0, kTravGivenPlane | kTravGivenHeight};
    for (unsigned& f : t.obs.flags)
        f |= kTravHasAngle;
    t.obs.angles = {100, 200, 100}; // the circles of both ends oriented to north, the legs due east
    double orientations[2] = {0, 0};
    double misclosures[7] = {};
    t.points.height[2] = 101.5; // 0.5 m: beyond both height rules, the plane part closes exactly
    EXPECT_EQ(CalcTraverse3d(t.points, t.obs, orientations, 0, kTravHeightLinear, misclosures), kTravWithinTolerance);
    EXPECT_NEAR(misclosures[kTravHeight], 0.5, 1e-12);
    EXPECT_NEAR(t.points.east[1], 100, 1e-9);
    EXPECT_NEAR(t.points.height[1], 100.4 + 0.125, 1e-9);

    HeightFixture failing;
    failing.points.given = {kTravGivenHeight, 0, kTravGivenHeight}; // no position anywhere
    double none[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(CalcTraverse3d(failing.points, failing.obs, orientations, 0, kTravHeightLinear, none), -1);
    EXPECT_EQ(failing.points.height[1], 0);
    EXPECT_EQ(none[kTravHeight], 7);
}
