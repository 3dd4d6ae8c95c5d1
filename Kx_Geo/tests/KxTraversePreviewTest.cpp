// The geometry of the traverse preview, checked by hand: legs from the start orientation with their angle arcs
// (clockwise from the direction back, or the orientation, to the next leg), the walk ending at a leg too short to
// draw, the arc radius limits (5 and 15 pixels) and the arc's steps (8, then 4 more until a step is 4 pixels).

#include "traverse/KxTraversePreview.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
void ExpectNear(QPointF actual, QPointF expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << what;
}
} // namespace

TEST(KxTraversePreview, LegsAndArcsFollowTheAngles)
{
    // Oriented to north; reading 100 gon: due east 100 m; at point 1 the angle 300 gon from the back direction
    // (west, 300) turns south; the closing angle 50 gon at point 2 from its back direction (north, 0).
    const auto legs = KxTraversePreview::Walk(QPointF(10, 20), 0, {100, 300, 50}, {100, 50, 0}, 0.01, true);
    ASSERT_EQ(legs.size(), 3);
    ExpectNear(legs[0].to, QPointF(110, 20), "east");
    EXPECT_NEAR(legs[0].arcFrom, 0, 1e-9);
    EXPECT_NEAR(legs[0].arcTo, 100, 1e-9);
    ExpectNear(legs[1].to, QPointF(110, -30), "south");
    EXPECT_NEAR(legs[1].arcFrom, -100, 1e-9);
    EXPECT_NEAR(legs[1].arcTo, 200, 1e-9);
    EXPECT_EQ(legs[2].index, 2);
    EXPECT_EQ(legs[2].from, legs[2].to) << "the closing arc only";
    EXPECT_NEAR(legs[2].arcFrom, 0, 1e-9);
    EXPECT_NEAR(legs[2].arcTo, 50, 1e-9);

    // A leg below the least distance ends the preview, and without all legs there is no closing arc.
    EXPECT_EQ(KxTraversePreview::Walk(QPointF(0, 0), 0, {100, 300, 50}, {100, 0.005, 0}, 0.01, true).size(), 1);
    // An angle that does not turn past the reference goes round once more.
    const auto round = KxTraversePreview::Walk(QPointF(0, 0), 50, {0, 0}, {10, 0}, 0.01, false);
    ASSERT_EQ(round.size(), 1);
    EXPECT_NEAR(round[0].arcTo, 450, 1e-9);
}

TEST(KxTraversePreview, ArcRadiusLimits)
{
    EXPECT_NEAR(KxTraversePreview::ArcRadius(100, 0.3), 30, 1e-9);  // 9 pixels
    EXPECT_NEAR(KxTraversePreview::ArcRadius(100, 0.1), 45, 1e-9);  // 3 pixels: 0.45
    EXPECT_NEAR(KxTraversePreview::ArcRadius(100, 1.0), 15, 1e-9);  // 30 pixels: 15 pixels
}

TEST(KxTraversePreview, ArcStepsAtMostFourPixels)
{
    // A quarter circle of 10 px radius is 15.7 px: 8 steps; a full circle of 100 px is 628 px: 160 steps.
    const auto quarter = KxTraversePreview::Arc(QPointF(0, 0), 10, 0, 100, 1);
    ASSERT_EQ(quarter.size(), 9);
    ExpectNear(quarter.first(), QPointF(0, 10), "north");
    ExpectNear(quarter.last(), QPointF(10, 0), "east");
    EXPECT_EQ(KxTraversePreview::Arc(QPointF(0, 0), 100, 0, 400, 1).size(), 161);
    EXPECT_EQ(KxTraversePreview::Arc(QPointF(0, 0), 1e6, 0, 400, 1).size(), 401) << "at most 400 steps";
}

TEST(KxTraversePreview, RightAngleLaysOutTheRowsAsEntered)
{
    // Leaving east: 10 m straight on, 20 m left (north), 5 m right (east again).
    const auto points = KxTraversePreview::RightAngle(QPointF(0, 0), 100, {{10, 0}, {20, -100}, {5, 100}});
    ASSERT_EQ(points.size(), 3);
    ExpectNear(points[0], QPointF(10, 0), "straight on");
    ExpectNear(points[1], QPointF(10, 20), "left");
    ExpectNear(points[2], QPointF(15, 20), "right");
}
