// The arc constructions of the polyline entry dialog: the arc of a dragged segment, the circle through three points
// against numpy's circumcentre, and the tangential continuation of a segment.

#include "api/KxPolyArcs.h"
#include "polytasks/KxPolyRowText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct DragCase
{
    double halfChord;
    double offset;
    double radius;
    bool longArc;
};
} // namespace

TEST(KxPolyArcsTest, ArcFromDragFollowsTheOffsetAtMidChord)
{
    // Tolerance 0.5 m: offsets up to 0.05 m keep the segment straight.
    const DragCase cases[] = {
        {5.0, 5.0, -(5.0 + 5e-7), true},   // half a circle to the right: at least h + 5e-7, the long arc
        {5.0, -5.0, 5.0 + 5e-7, true},     // to the left: clockwise
        {5.0, 2.5, -6.25, false},          // -(25 + 6.25) / 5
        {5.0, 0.05, 0.0, false},           // within a tenth of the tolerance: straight
        {5.0, 8.0, -(25.0 + 64.0) / 16.0, true},
    };
    for (const DragCase& c : cases) {
        const KxPolyArcs::Arc arc = KxPolyArcs::ArcFromDrag(c.halfChord, c.offset, 0.5);
        EXPECT_NEAR(arc.radius, c.radius, 1e-12) << "offset " << c.offset;
        EXPECT_EQ(arc.longArc, c.longArc) << "offset " << c.offset;
    }
}

TEST(KxPolyArcsTest, CircleThroughThreePointsEqualsNumpysCircumcentre)
{
    // numpy 1.24 (/usr/bin/python3): the centre x solving 2 (b - a) . x = |b|^2 - |a|^2, 2 (c - a) . x = |c|^2 - |a|^2
    // with np.linalg.solve, the radius np.linalg.norm(a - x), for a = (2.5, 1.25), b = (12.75, 3.5),
    // c = (10.95, 11.7): x = (6.7250000000000005, 6.475), r = 6.719467984892852.
    KxPoint centre;
    double radius = 0.0;
    ASSERT_EQ(KxPolyArcs::CircleThroughPoints({2.5, 1.25}, {12.75, 3.5}, {10.95, 11.7}, &centre, &radius),
              KxPolyArcs::kCircleOk);
    EXPECT_NEAR(centre.x, 6.7250000000000005, 1e-9);
    EXPECT_NEAR(centre.y, 6.475, 1e-9);
    EXPECT_NEAR(radius, -6.719467984892852, 1e-9) << "the points turn counter-clockwise";
    EXPECT_EQ(KxPolyArcs::TurnsAtLeastQuarter({2.5, 1.25}, {12.75, 3.5}, {10.95, 11.7}), 1) << "a right angle";

    ASSERT_EQ(KxPolyArcs::CircleThroughPoints({10.95, 11.7}, {12.75, 3.5}, {2.5, 1.25}, nullptr, &radius),
              KxPolyArcs::kCircleOk);
    EXPECT_NEAR(radius, 6.719467984892852, 1e-9) << "the other way round: clockwise";
}

TEST(KxPolyArcsTest, CircleFaultsAreTold)
{
    EXPECT_EQ(KxPolyArcs::CircleThroughPoints({0, 0}, {5, 5}, {10, 10}, nullptr, nullptr), KxPolyArcs::kNoCircle)
        << "collinear";
    EXPECT_EQ(KxPolyArcs::CircleThroughPoints({0, 0}, {0.001, 0}, {10, 10}, nullptr, nullptr), KxPolyArcs::kNoCircle)
        << "a half chord below a millimetre";
    // A turn of more than 100 gon whose centre lies behind the first chord.
    EXPECT_EQ(KxPolyArcs::CircleThroughPoints({0, 0}, {10, 0}, {-5, 1}, nullptr, nullptr),
              KxPolyArcs::kCentreOutside);
    EXPECT_EQ(KxPolyArcs::CircleThroughPoints({0, 0}, {10, 0}, {15, 5}, nullptr, nullptr), KxPolyArcs::kCircleOk)
        << "a turn below 100 gon is taken as it is";
}

TEST(KxPolyArcsTest, TangentialArcContinuesTheSegment)
{
    // Heading north along x = 0, then to (10, 0): a right turn by a half circle of radius 5 around (5, 0).
    KxPolyArcs::Arc arc;
    KxPoint centre;
    ASSERT_EQ(KxPolyArcs::TangentialArc({0, -10}, {}, {0, 0}, {10, 0}, &arc, &centre), 1);
    EXPECT_NEAR(arc.radius, 5.0, 1e-12);
    EXPECT_FALSE(arc.longArc);
    EXPECT_NEAR(centre.x, 5.0, 1e-12);
    EXPECT_NEAR(centre.y, 0.0, 1e-12);
    // To a point behind and to the left: the long arc, counter-clockwise.
    ASSERT_EQ(KxPolyArcs::TangentialArc({0, -10}, {}, {0, 0}, {-4, -2}, &arc, nullptr), 1);
    EXPECT_TRUE(arc.longArc);
    // The circle (x + R)^2 + y^2 = R^2 through (-4, -2): R = 2.5.
    EXPECT_NEAR(arc.radius, -2.5, 1e-12);
    EXPECT_EQ(KxPolyArcs::TangentialArc({0, -10}, {}, {0, 0}, {0, 7}, &arc, nullptr), 0) << "straight ahead";
    EXPECT_EQ(KxPolyArcs::TangentialArc({40, 0}, {}, {20, 0}, {30, 0}, &arc, nullptr), 0) << "straight behind";
}

TEST(KxPolyArcsTest, ArcTypeTextsOfTheList)
{
    EXPECT_EQ(KxPolyRowText::NormalType(QStringLiteral("y")), QStringLiteral("x"));
    EXPECT_EQ(KxPolyRowText::NormalType(QStringLiteral("X")), QStringLiteral("X")) << "a capital X stays as typed";
    EXPECT_EQ(KxPolyRowText::NormalType(QStringLiteral("   ")), QString()) << "blanks: the shorter arc";
    EXPECT_EQ(KxPolyRowText::IsLongArc(QStringLiteral("X")), 1);
    EXPECT_EQ(KxPolyRowText::IsArc(1e-4), 0);
    EXPECT_EQ(KxPolyRowText::IsArc(-1.1e-4), 1);
    EXPECT_DOUBLE_EQ(KxPolyRowText::ReadRadius(QStringLiteral("-12,5")), -12.5);
}
