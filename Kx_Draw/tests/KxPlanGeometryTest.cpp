// The plan geometry against numpy (tests/data/plangen/plan_geometry.py, run with /usr/bin/python3): world from
// plan, plan from world, the four corners and the eight sheet parameters for a table of rotations, scales and
// extents, and their read-back from a sheet's parameters; the scale proposal, the scale text and the name.

#include "plangen/KxPlanGeometry.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// One table of reference values drives the first two tests: the first goes from a geometry to
// points, corners and sheet parameters, the second feeds the stored parameters back and expects
// the geometry they came from. The last two tests build geometries of their own, for a quarter
// turn and for the proposed scale with its texts. World lengths are in metres, plan lengths in
// centimetres and angles in gon, so a change of unit in any conversion shows up here.
struct GeometryCase
{
    // In order: origin x and y, width and height in metres, rotation in gon, scale as a fraction.
    KxPlanGeometry geometry;
    // In centimetres on the plan; it may lie outside the sheet, as -3.25 does in the first row.
    KxPoint planPoint;
    KxPoint worldPoint;
    KxPoint world; ///< world of planPoint
    KxPoint plan;  ///< plan of worldPoint
    // Order: origin, end of the height side, opposite corner, end of the width side.
    std::array<KxPoint, 4> corners;
    // Origin x and y, then a, b, -b, a with a = 100 * scale * cos and b = 100 * scale * sin, then
    // width and height in centimetres. At 1 : 250 unturned, a is 0.4 and 500 m become 200.
    std::array<double, 8> params;
};

// Output of plan_geometry.py.
const GeometryCase kCases[] = {
    {{1000.0, 2000.0, 500.0, 300.0, 0.0, 1.0 / 250},
     {12.5, -3.25},
     {1100.0, 2050.0},
     {1031.25, 1991.875},
     {40.0, 20.0},
     {{{1000.0, 2000.0}, {1000.0, 2300.0}, {1500.0, 2300.0}, {1500.0, 2000.0}}},
     {1000, 2000, 0.4, 0, -0, 0.4, 200, 120}},
    {{4512345.678, 5432100.123, 120.0, 80.0, 50.0, 1.0 / 500},
     {30.0, 7.5},
     {4512400.0, 5432150.0},
     {4512425.227512872778, 5432232.705521478318},
     {14.735963898522, -0.628617929614},
     {{{4512345.678000000305, 5432100.122999999672},
       {4512289.109457500279, 5432156.691542489454},
       {4512373.962271235883, 5432241.544356239028},
       {4512430.530813735910, 5432184.975813749246}}},
     {4512345.678, 5432100.123, 0.141421356225518, 0.141421356249101, -0.141421356249101, 0.141421356225518, 24, 16}},
    {{-250.0, 80.0, 60.0, 40.0, 100.0, 1.0 / 1000},
     {3.0, 2.0},
     {-260.0, 100.0},
     {-270.000000005003, 109.999999996665},
     {2.000000000167, 0.999999999666},
     {{{-250.0, 80.0}, {-290.0, 79.999999993330}, {-290.000000010005, 139.999999993330}, {-250.000000010005, 140.0}}},
     {-250, 80, -1.66750330040445e-11, 0.1, -0.1, -1.66750330040445e-11, 6, 4}},
    {{0.0, 0.0, 1000.0, 750.0, 250.0, 1.0 / 2500},
     {-4.0, 11.0},
     {-300.0, -120.0},
     {265.165042996541, -123.743686597105},
     {11.879393921812, -5.091168829495},
     {{{0.0, 0.0},
       {530.330086110992, -530.330085668829},
       {-176.776694780780, -1237.436867150152},
       {-707.106780891772, -707.106781481323}}},
     {0, 0, -0.0282842712356709, -0.0282842712592529, 0.0282842712592529, -0.0282842712356709, 40, 30}},
    {{322000.5, 5800000.25, 2000.0, 1500.0, 399.0, 1.0 / 5000},
     {17.0, 23.0},
     {322500.0, 5800700.0},
     {322868.458551761869, 5801136.756908216514},
     {9.768943662127, 14.150189565026},
     {{{322000.5, 5800000.25},
       {322024.060974969878, 5801500.064948738553},
       {324023.814239954110, 5801468.650315445848},
       {324000.253264984232, 5799968.835366707295}}},
     {322000.5, 5800000.25, 0.0199975326498422, -0.000314146332931387, 0.000314146332931387, 0.0199975326498422, 40,
      30}},
};

// Python prints 12 decimals (1e-12 m) and 15 significant digits for the parameters.
constexpr double kMetres = 1e-9;
// Applies to plan coordinates, so the same number is a hundred times tighter as a length.
constexpr double kCentimetres = 1e-9;
} // namespace

TEST(KxPlanGeometryTest, TransformationsCornersAndSheetParametersEqualTheReference)
{
    for (const GeometryCase& c : kCases) {
        // Each rotation occurs once in the table, so it identifies the failing row.
        SCOPED_TRACE(c.geometry.rotation);
        const KxPoint world = c.geometry.WorldFromPlan(c.planPoint.x, c.planPoint.y);
        EXPECT_NEAR(world.x, c.world.x, kMetres);
        EXPECT_NEAR(world.y, c.world.y, kMetres);
        // Uses a separate point, so the inverse is held against the reference and not just against
        // WorldFromPlan.
        const KxPoint plan = c.geometry.PlanFromWorld(c.worldPoint.x, c.worldPoint.y);
        EXPECT_NEAR(plan.x, c.plan.x, kCentimetres);
        EXPECT_NEAR(plan.y, c.plan.y, kCentimetres);
        const auto corners = c.geometry.Corners();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, c.corners[i].x, kMetres) << "corner " << i;
            EXPECT_NEAR(corners[i].y, c.corners[i].y, kMetres) << "corner " << i;
        }
        const auto params = c.geometry.SheetParams();
        // The relative part of the tolerance leaves room for the origins, about 5.8e-8 at
        // 5800000.25, while the near-zero matrix terms are still held to about 1e-12.
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(params[i], c.params[i], 1e-12 + 1e-14 * std::fabs(c.params[i])) << "parameter " << i;
        // There and back: plan from world undoes world from plan.
        const KxPoint back = c.geometry.PlanFromWorld(world.x, world.y);
        // A world coordinate near 5.4 million has steps of about 9.3e-10 m; at 1 : 500 that is
        // about 2e-10 cm, within the tolerance.
        EXPECT_NEAR(back.x, c.planPoint.x, kCentimetres);
        EXPECT_NEAR(back.y, c.planPoint.y, kCentimetres);
    }
}

TEST(KxPlanGeometryTest, ReadBackFromTheSheetParametersGivesTheGeometryAgain)
{
    for (const GeometryCase& c : kCases) {
        SCOPED_TRACE(c.geometry.rotation);
        const KxPlanGeometry back = KxPlanGeometry::FromSheetParams(c.params.data());
        EXPECT_NEAR(back.x0, c.geometry.x0, kMetres);
        EXPECT_NEAR(back.y0, c.geometry.y0, kMetres);
        // The size depends on the scale read back: 200 cm / 0.4 gives 500 m.
        EXPECT_NEAR(back.width, c.geometry.width, kMetres);
        EXPECT_NEAR(back.height, c.geometry.height, kMetres);
        // The signs of both matrix terms matter: at 250 gon both are negative, and their ratio
        // alone would give 50. The result must also lie in the positive turn, as -1 instead of 399
        // would fail.
        EXPECT_NEAR(back.rotation, c.geometry.rotation, 1e-9);
        EXPECT_NEAR(back.scale, c.geometry.scale, 1e-15);
    }
    // A sheet made at 1 : 500 turned by 50 gon reads back 0.002 and 50 gon.
    const KxPlanGeometry made{10.0, 20.0, 100.0, 50.0, 50.0, 0.002};
    const KxPlanGeometry read = KxPlanGeometry::FromSheetParams(made.SheetParams().data());
    EXPECT_NEAR(read.scale, 0.002, 1e-15);
    EXPECT_NEAR(read.rotation, 50.0, 1e-9);
}

TEST(KxPlanGeometryTest, ARotationOf100GonTurnsTheCornersAQuarter)
{
    // The gon constant is the truncated 63.66197723, so the quarter turn is off by about 7e-9 m per 40 m.
    const KxPlanGeometry g{-250.0, 80.0, 60.0, 40.0, 100.0, 0.001};
    const auto corners = g.Corners();
    // Corner 3 ends the 60 m width side, which now points along +y.
    EXPECT_NEAR(corners[3].x, -250.0, 1e-7);
    EXPECT_NEAR(corners[3].y, 80.0 + 60.0, 1e-7);
    // Corner 1 ends the 40 m height side, which now points along -x.
    EXPECT_NEAR(corners[1].x, -250.0 - 40.0, 1e-7);
    EXPECT_NEAR(corners[1].y, 80.0, 1e-7);
    const KxRect area = g.PlanArea();
    // The area encloses the turned corners in world metres; top is the larger y.
    EXPECT_NEAR(area.left, -290.0, 1e-7);
    EXPECT_NEAR(area.top, 140.0, 1e-7);
    const KxRect rect = g.PlanRect();
    EXPECT_NEAR(rect.left, 0.0, 1e-9);
    // The plan rectangle ignores the rotation: 60 m at 1 : 1000 are 6 cm.
    EXPECT_NEAR(rect.right, 6.0, 1e-9);
    EXPECT_NEAR(rect.top, 4.0, 1e-9);
}

TEST(KxPlanGeometryTest, ScaleProposalTextAndName)
{
    struct Case
    {
        double width;
        double height;
        double number;
    };
    // sqrt(2 w h) rounded up to 1, 2, 2.5, 5, 7.5 or 10 of its decade: 547.7 -> 750.
    const Case cases[] = {{500.0, 300.0, 750.0}, {100.0, 50.0, 100.0}, {120.0, 80.0, 200.0}, {3000.0, 2500.0, 5000.0}};
    // ProposeScale returns the fraction, hence the reciprocal. 100 x 50 gives exactly 100 and must
    // not move up a step; 120 x 80 gives 138.6 and becomes 200.
    for (const Case& c : cases)
        EXPECT_NEAR(1.0 / KxPlanGeometry::ProposeScale(c.width, c.height), c.number, 1e-9) << c.width;
    KxPlanGeometry g{0.0, 0.0, 500.0, 300.0, 0.0, KxPlanGeometry::ProposeScale(500.0, 300.0)};
    // 500 m / 750 are 66.67 cm on paper, 300 m / 750 are 40.00 cm.
    EXPECT_EQ(g.ScaleText(), QStringLiteral("1 : 750, B x H = 66.67 x 40.00 cm"));
    EXPECT_EQ(g.NameProposal(), QStringLiteral("Plan (1 : 750)"));
}
