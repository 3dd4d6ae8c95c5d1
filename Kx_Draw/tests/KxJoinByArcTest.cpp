// The geometry of the arc that joins two lines: the first centre from the lines' crossing (tangent length 10 m
// for a corner inside both lines, the distance to the crossing for a line ending before it), the circle of a
// clicked point, a wanted radius, and the failures. Expected values: tests/data/measure/join_arc_oracle.py (numpy).

#include "measure/KxJoinByArc.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxjoinbyarctest
{
using J = KxJoinByArc;
constexpr double kOracle = 1e-9;

J::Line Line(std::initializer_list<std::pair<double, double>> points)
{
    J::Line line;
    for (const auto& p : points)
        line.push_back({p.first, p.second, 0.0});
    return line;
}

struct Circle
{
    double cx, cy, t1x, t1y, t2x, t2y, radius;
};

/// The circle within `near` of the oracle's, and tangent to both lines within 1e-9: the centre lies |r| from both
/// tangent points, which are its feet on the lines.
void ExpectCircle(const J& join, const Circle& want, const char* what, double near = kOracle)
{
    ASSERT_TRUE(join.IsValid()) << what;
    EXPECT_NEAR(join.GetCentre().x, want.cx, near) << what;
    EXPECT_NEAR(join.GetCentre().y, want.cy, near) << what;
    EXPECT_NEAR(join.GetTangent1().x, want.t1x, near) << what;
    EXPECT_NEAR(join.GetTangent1().y, want.t1y, near) << what;
    EXPECT_NEAR(join.GetTangent2().x, want.t2x, near) << what;
    EXPECT_NEAR(join.GetTangent2().y, want.t2y, near) << what;
    EXPECT_NEAR(join.SignedRadius(), want.radius, near) << what;
    const double r = std::fabs(join.SignedRadius());
    EXPECT_NEAR(join.GetCentre().DistTo(join.GetTangent1()), r, kOracle) << what;
    EXPECT_NEAR(join.GetCentre().DistTo(join.GetTangent2()), r, kOracle) << what;
    const J::Location on1 = J::Locate(join.GetCentre(), join.GetLine1());
    const J::Location on2 = J::Locate(join.GetCentre(), join.GetLine2());
    EXPECT_NEAR(on1.foot.DistTo(join.GetTangent1()), 0.0, kOracle) << what;
    EXPECT_NEAR(on2.foot.DistTo(join.GetTangent2()), 0.0, kOracle) << what;
    EXPECT_NEAR(std::fabs(on2.offset), r, kOracle) << what;
}

TEST(KxJoinByArcTest, TheFirstCentreLiesAtTheTangentLengthFromTheCrossing)
{
    const struct
    {
        const char* what;
        J::Line line1;
        J::Line line2;
        Circle want;
        double tangent;
    } cases[] = {
        {"corner inside both lines",
         Line({{0, 0}, {60, 0}}),
         Line({{50, -10}, {50, 50}}),
         {40, 10, 40, 0, 50, 10, -10},
         10.0},
        {"line 1 ends 20 m before the crossing",
         Line({{0, 0}, {30, 0}}),
         Line({{50, -10}, {50, 50}}),
         {30, 20, 30, 0, 50, 20, -20},
         20.0},
        {"a bend in line 1 before the corner",
         Line({{-20, 30}, {0, 0}, {60, 0}}),
         Line({{50, -10}, {50, 50}}),
         {40, 10, 40, 0, 50, 10, -10},
         10.0},
    };
    for (const auto& c : cases) {
        J join;
        join.SetLine1(c.line1);
        join.SetLine2(c.line2);
        KxPoint estimate;
        double tangent = 0.0;
        ASSERT_TRUE(join.EstimateCentre(&estimate, &tangent)) << c.what;
        EXPECT_NEAR(tangent, c.tangent, kOracle) << c.what;
        ASSERT_TRUE(join.InitialCentre(0.0)) << c.what;
        // The estimate decides the radius through the mean of its offsets: exact up to its rounding.
        ExpectCircle(join, c.want, c.what, 1e-7);
    }
}

TEST(KxJoinByArcTest, AClickGivesTheCircleOfTheMeanOffsetAndAWantedRadiusMovesIt)
{
    J join;
    join.SetLine1(Line({{0, 0}, {100, 20}}));
    join.SetLine2(Line({{130, -40}, {90, 60}}));
    ASSERT_TRUE(join.SolveAtCentre(KxPoint(70.0, 20.0)));
    // join_arc_oracle.py "oblique, click".
    ExpectCircle(join,
                 {78.531689788521, 35.749892710768, 82.386219548725, 16.477243909745, 96.780270070566, 43.049324823586,
                  -19.654322463007},
                 "click");
    ASSERT_TRUE(join.SolveRadius(-15.0));
    // join_arc_oracle.py "oblique, radius 15".
    ExpectCircle(
        join,
        {84.931187187301, 32.283295978239, 87.872929214374, 17.574585842875, 98.858337550580, 37.854156123550, -15.0},
        "radius 15");
    // A ground radius is turned into the map radius first.
    ASSERT_TRUE(join.SolveRadius(-15.0, [](double d) { return d * 2.0 / 3.0; }));
    EXPECT_NEAR(join.SignedRadius(), -10.0, 1e-6);
}

TEST(KxJoinByArcTest, FailuresLeaveTheCentreAsItWas)
{
    J join;
    join.SetLine1(Line({{0, 0}, {60, 0}}));
    join.SetLine2(Line({{0, 20}, {60, 20}}));
    EXPECT_FALSE(join.InitialCentre(0.0)) << "parallel lines do not cross";
    EXPECT_FALSE(join.IsValid());
    EXPECT_FALSE(join.SolveRadius(5.0)) << "no centre yet";

    join.SetLine2(Line({{50, -10}, {50, 50}}));
    ASSERT_TRUE(join.InitialCentre(0.0));
    const KxPoint centre = join.GetCentre();
    EXPECT_FALSE(join.SolveAtCentre(KxPoint(40.0, 3000.0))) << "out of reach of both lines";
    EXPECT_EQ(join.GetCentre(), centre);
    EXPECT_FALSE(join.SolveRadius(-5000.0)) << "a radius beyond the reach of the lines";
    EXPECT_EQ(join.GetCentre(), centre);
    EXPECT_NEAR(join.SignedRadius(), -10.0, kOracle);
}

TEST(KxJoinByArcTest, LocatingAPointOnALineGivesStationOffsetAndElement)
{
    const J::Line line = Line({{0, 0}, {10, 0}, {10, 10}});
    const struct
    {
        double x, y;
        int element;
        double station, offset;
    } cases[] = {
        {5, -2, 0, 5, 2},                    // right of the first element
        {8, 3, 1, 13, -2},                   // nearer the second element, on its left
        {-4, 1, 0, -4, -1},                  // before the start on the prolongation
        {10, 14, 1, 24, 0},                  // beyond the end on the prolongation
        {12, -2, 0, 10, 2 * std::sqrt(2.0)}, // behind the corner: the vertex is the foot
    };
    for (const auto& c : cases) {
        const J::Location at = J::Locate(KxPoint(c.x, c.y), line);
        EXPECT_EQ(at.element, c.element) << c.x << " " << c.y;
        EXPECT_NEAR(at.station, c.station, kOracle) << c.x << " " << c.y;
        EXPECT_NEAR(at.offset, c.offset, kOracle) << c.x << " " << c.y;
    }
    EXPECT_EQ(J::Locate(KxPoint(5.0, 2000.0), line).element, -1);
    EXPECT_NEAR(J::HeightAt(J::Line{{0, 0, 1}, {10, 0, 3}}, 2.5), 1.5, kOracle);
}
} // namespace kxjoinbyarctest
