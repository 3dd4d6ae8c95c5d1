// KxJoinArcSolver: the centre of the tangent arc near a rough position, the first guess from the crossing nearest to
// the end of line 1, a wanted radius, the arc's sense and length with "&Umkehren", and radii through a reduction,
// against the numpy closed forms of data/linecons/joinarc/joinarc_oracle.py (its output: joinarc_oracle.out).

#include "linecons/KxJoinArcSolver.h"

#include "linecons/KxLineDefReduction.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxjoinarcsolvertest
{
constexpr double kTangent = 1e-9;
constexpr double kNoHeight = 1e100;

struct V
{
    double x, y, z = kNoHeight;
};

KxLineDefLine Line(const std::vector<V>& points)
{
    std::vector<KxLineDefLine::Vertex> vertices;
    for (const V& p : points) {
        KxLineDefLine::Vertex v;
        v.x = p.x, v.y = p.y;
        v.hasHeight = p.z != kNoHeight;
        v.z = v.hasHeight ? p.z : 0.0;
        vertices.push_back(v);
    }
    return *KxLineDefLine::FromVertices(vertices, false, KxLineDefLine::Kind::Polyline, QStringLiteral("L"));
}

const std::vector<V> kEast = {{0, 0}, {100, 0}};
const std::vector<V> kNorth = {{150, -50}, {150, 100}};
const std::vector<V> kSouth = {{150, 100}, {150, -50}};
const std::vector<V> kSlant = {{120, -40}, {180, 60}};

/// The distance of the position from the unbounded line through the first segment.
double DistanceTo(const std::vector<V>& line, const KxPoint& p)
{
    const double dx = line[1].x - line[0].x, dy = line[1].y - line[0].y;
    return std::abs((p.x - line[0].x) * dy - (p.y - line[0].y) * dx) / std::hypot(dx, dy);
}

/// A reduction that halves every distance on the way to the horizon and doubles it back, recording the heights.
class HalvingReduction : public KxLineDefReduction
{
public:
    HalvingReduction() : KxLineDefReduction(nullptr) {}
    double ReduceDist(const double point[3], double distance, double, int direction) override
    {
        heights.push_back(point[2]);
        return direction == 0 ? distance / 2.0 : distance * 2.0;
    }
    std::vector<double> heights;
};

struct Expected
{
    const char* name;
    std::vector<V> line1, line2;
    double gx, gy; ///< the rough position
    double cx, cy, radius, sx, sy, ex, ey;
};

class KxJoinArcSolverTest : public ::testing::Test
{
protected:
    KxJoinArcSolver& Solver(const std::vector<V>& line1, const std::vector<V>& line2)
    {
        solver.SetLine1(Line(line1));
        solver.SetLine2(Line(line2));
        return solver;
    }
    /// The state against the oracle within `tolerance`, and tangent: the centre lies |r| (the solver's radius) from
    /// both lines within 1e-9 m, and the arc ends are its feet.
    void ExpectState(const Expected& e, const std::vector<V>& line1, const std::vector<V>& line2,
                     double tolerance = kTangent)
    {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(solver.Centre().x, e.cx, tolerance);
        EXPECT_NEAR(solver.Centre().y, e.cy, tolerance);
        EXPECT_NEAR(solver.CentreRadius(), e.radius, tolerance);
        EXPECT_NEAR(solver.ArcStart().x, e.sx, tolerance);
        EXPECT_NEAR(solver.ArcStart().y, e.sy, tolerance);
        EXPECT_NEAR(solver.ArcEnd().x, e.ex, tolerance);
        EXPECT_NEAR(solver.ArcEnd().y, e.ey, tolerance);
        const double r = std::abs(solver.CentreRadius());
        EXPECT_NEAR(DistanceTo(line1, solver.Centre()), r, kTangent);
        EXPECT_NEAR(DistanceTo(line2, solver.Centre()), r, kTangent);
        EXPECT_NEAR(solver.Centre().DistTo(solver.ArcStart()), r, kTangent);
        EXPECT_NEAR(solver.Centre().DistTo(solver.ArcEnd()), r, kTangent);
        EXPECT_NEAR(DistanceTo(line1, solver.ArcStart()), 0.0, kTangent);
        EXPECT_NEAR(DistanceTo(line2, solver.ArcEnd()), 0.0, kTangent);
    }
    KxRecordingFeedback feedback;
    KxJoinArcSolver solver{feedback};
};

TEST_F(KxJoinArcSolverTest, centreNearRoughPositionTouchesBothLines)
{
    // joinarc_oracle.out, cases near-*.
    const Expected cases[] = {
        {"left of both", kEast, kNorth, 95, 45, 100, 50, -50, 100, 0, 150, 50},
        {"right of both", kEast, kSouth, 95, -45, 100, -50, 50, 100, 0, 150, -50},
        {"on line 1: a parallel on its right", kEast, kNorth, 60, 0, 105, -45, 45, 105, 0, 150, -45},
        {"slant line 2", kEast, kSlant, 110, 30, 122.884033956580, 37.294816068526, -37.294816068526, 122.884033956580,
         0, 154.864074901091, 18.106791501819},
    };
    for (const Expected& e : cases) {
        Solver(e.line1, e.line2);
        ASSERT_EQ(solver.FindCentre(e.gx, e.gy), 1) << e.name;
        ExpectState(e, e.line1, e.line2);
    }
}

TEST_F(KxJoinArcSolverTest, roughPositionFarFromEveryCentreFindsNothing)
{
    Solver(kEast, kNorth);
    ASSERT_EQ(solver.FindCentre(95, 45), 1);
    // The equidistant point (-850.5, 1000.5) lies about 1413 m away from this position.
    EXPECT_EQ(solver.FindCentre(149, 2000), 0);
    EXPECT_DOUBLE_EQ(solver.Centre().x, 100.0);
    EXPECT_DOUBLE_EQ(solver.RadiusNear(149, 2000), 0.0);
    // Parallel lines have no equidistant crossing.
    Solver(kEast, {{0, 30}, {100, 30}});
    EXPECT_EQ(solver.FindCentre(50, 10), 0);
}

TEST_F(KxJoinArcSolverTest, firstGuessUsesCrossingNearestToEndOfLine1)
{
    // Line 2 meets the extension of line 1 beyond its end: the arc starts at line 1's end point (cases guess-*).
    const Expected cases[] = {
        {"perpendicular", kEast, kNorth, 0, 0, 100, 50, -50, 100, 0, 150, 50},
        {"slant", kEast, kSlant, 0, 0, 100, 77.712376674639, -77.712376674639, 100, 0, 166.637813238811,
         37.729688731352},
    };
    for (const Expected& e : cases) {
        Solver(e.line1, e.line2);
        // The guess is made with the suite's gon factor (63.66197723), hence a few 1e-8 m from the exact circle.
        EXPECT_NEAR(solver.GuessCentre(), e.radius, 1e-6) << e.name;
        ExpectState(e, e.line1, e.line2, 1e-6);
    }
    // Line 2 crosses line 1 at stations 20 and 80 of its 100 m: the crossing at 80 is taken, T = 10 m, so the arc
    // starts 10 m back from it (at 70) and the centre lies 10 m to the side where line 2 goes on.
    Solver(kEast, {{20, 20}, {20, -20}, {80, -20}, {80, 20}});
    ASSERT_GT(std::abs(solver.GuessCentre()), 0.0);
    const Expected crossing = {"two crossings", kEast, {}, 0, 0, 70, 10, -10, 70, 0, 80, 10};
    ExpectState(crossing, kEast, {{80, -20}, {80, 20}}, 1e-6);
}

TEST_F(KxJoinArcSolverTest, parallelLinesGiveNoGuessAndKeepTheCentre)
{
    Solver(kEast, {{0, 30}, {100, 30}});
    EXPECT_DOUBLE_EQ(solver.GuessCentre(), 0.0);
    EXPECT_FALSE(solver.HasCentre());
}

TEST_F(KxJoinArcSolverTest, wantedRadiusIsReachedWithinAMillimetre)
{
    // joinarc_oracle.out, cases radius-*: the centre of the wanted radius.
    const Expected cases[] = {
        {"perpendicular", kEast, kNorth, 95, 45, 110, 40, -40, 110, 0, 150, 40},
        {"slant", kEast, kSlant, 110, 30, 129.845240525774, 25, -25, 129.845240525774, 0, 151.282563668587,
         12.137606114312},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.name);
        Solver(e.line1, e.line2);
        ASSERT_EQ(solver.FindCentre(e.gx, e.gy), 1);
        solver.ShowRadius(0.0);
        ASSERT_EQ(solver.SetRadius(e.radius, true), 1);
        EXPECT_NEAR(solver.CentreRadius(), e.radius, 0.001);
        EXPECT_NEAR(solver.Centre().x, e.cx, 0.005);
        EXPECT_NEAR(solver.Centre().y, e.cy, 0.005);
        EXPECT_NEAR(DistanceTo(e.line1, solver.Centre()), DistanceTo(e.line2, solver.Centre()), kTangent);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxJoinArcSolverTest, currentRadiusIsKeptWithTheCentreInItsPlace)
{
    Solver(kEast, kNorth);
    ASSERT_EQ(solver.FindCentre(95, 45), 1);
    solver.ShowRadius(0.0);
    ASSERT_EQ(solver.RadiusText(), QStringLiteral("-50.000"));
    ASSERT_EQ(solver.SetRadius(-50.0, true), 1);
    EXPECT_NEAR(solver.Centre().x, 100.0, kTangent);
    EXPECT_NEAR(solver.Centre().y, 50.0, kTangent);
}

TEST_F(KxJoinArcSolverTest, arcEndsCloserThanAMillimetreStopWithTheMessageAndRestore)
{
    Solver(kEast, {{0, -50}, {0, 50}});
    // Close to the crossing at the origin: the feet lie 0.42 mm apart.
    ASSERT_EQ(solver.FindCentre(0.0003, 0.0003), 1);
    const KxPoint centre = solver.Centre(), start = solver.ArcStart(), end = solver.ArcEnd();
    ASSERT_LT(start.DistTo(end), 0.001);
    solver.SetRadiusText(QStringLiteral("-0.000"));
    EXPECT_EQ(solver.SetRadius(5.0, true), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxJoinArcSolver::kRadiusNotReached);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("LineDlg"));
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Der vorgegebene Radius konnte nicht")));
    EXPECT_TRUE(solver.Centre() == centre);
    EXPECT_TRUE(solver.ArcStart() == start);
    EXPECT_TRUE(solver.ArcEnd() == end);
    // Without the warn flag the failure is silent.
    EXPECT_EQ(solver.SetRadius(5.0, false), 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(KxJoinArcSolverTest, reverseTakesTheOtherArcWithTheRadiusFlipped)
{
    Solver(kEast, kNorth);
    ASSERT_EQ(solver.FindCentre(95, 45), 1);
    solver.ShowRadius(0.0);
    std::optional<KxJoinArcSolver::Arc> arc = solver.BuildArc();
    ASSERT_TRUE(arc);
    EXPECT_DOUBLE_EQ(arc->radius, -50.0);
    EXPECT_FALSE(arc->longArc);
    solver.SetReverse(true);
    arc = solver.BuildArc();
    ASSERT_TRUE(arc);
    EXPECT_DOUBLE_EQ(arc->radius, 50.0);
    EXPECT_TRUE(arc->longArc);
    // The reversed arc runs the other way about the same centre: three quarters of the circle.
    const std::vector<KxPoint> points = KxJoinArcSolver::ArcPoints(*arc, solver.Centre());
    for (const KxPoint& p : points)
        EXPECT_NEAR(p.DistTo(solver.Centre()), 50.0, 1e-9);
    double length = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += points[i].DistTo(points[i - 1]);
    EXPECT_NEAR(length, 0.75 * 2 * M_PI * 50.0, 0.1);
}

TEST_F(KxJoinArcSolverTest, arcTypeFollowsTheRadiusAndTheCentreSideOfTheChord)
{
    struct Case
    {
        const char* name;
        std::vector<V> line2;
        double gy;          ///< rough position (95, gy)
        const char* radius; ///< the radius text
        bool reverse;
        double rho;
        bool longArc;
    };
    const Case cases[] = {
        {"left turn, centre left of the chord", kNorth, 45, "-50.000", false, -50, false},
        {"left turn reversed", kNorth, 45, "-50.000", true, 50, true},
        {"right turn, centre right of the chord", kSouth, -45, "50.000", false, 50, false},
        {"right turn reversed", kSouth, -45, "50.000", true, -50, true},
        {"a radius against the centre's side takes the long arc", kNorth, 45, "50.000", false, 50, true},
    };
    for (const Case& c : cases) {
        Solver(kEast, c.line2);
        ASSERT_EQ(solver.FindCentre(95, c.gy), 1) << c.name;
        solver.SetRadiusText(QString::fromLatin1(c.radius));
        solver.SetReverse(c.reverse);
        const std::optional<KxJoinArcSolver::Arc> arc = solver.BuildArc();
        ASSERT_TRUE(arc) << c.name;
        EXPECT_DOUBLE_EQ(arc->radius, c.rho) << c.name;
        EXPECT_EQ(arc->longArc, c.longArc) << c.name;
    }
}

TEST_F(KxJoinArcSolverTest, radiiGoThroughTheReductionWithTheirSign)
{
    HalvingReduction reduction;
    Solver({{0, 0, 100}, {100, 0, 110}}, {{150, -50, 200}, {150, 100, 230}});
    solver.SetReduction(&reduction);
    solver.SetReduce(true);
    ASSERT_EQ(solver.FindCentre(95, 45), 1);
    // Shown in the horizon: half of the coordinates' radius, the sign kept.
    EXPECT_EQ(solver.ShowRadius(0.0), QStringLiteral("-25.000"));
    // The centre's feet lie at station 100 of line 1 (110 m) and at station 100 of line 2 (220 m).
    ASSERT_FALSE(reduction.heights.empty());
    EXPECT_NEAR(reduction.heights.back(), 165.0, 1e-9);
    const std::optional<KxJoinArcSolver::Arc> arc = solver.BuildArc();
    ASSERT_TRUE(arc);
    EXPECT_DOUBLE_EQ(arc->radius, -50.0);
    // A typed radius in the horizon is reached in the coordinates.
    ASSERT_EQ(solver.SetRadius(-20.0, true), 1);
    EXPECT_NEAR(solver.CentreRadius(), -40.0, 0.001);
    // Without heights on a line the site level of the reduction is used (0 without a reference system).
    Solver(kEast, kNorth);
    ASSERT_EQ(solver.FindCentre(95, 45), 1);
    EXPECT_DOUBLE_EQ(solver.ReduceRadius(-50.0, 0), -25.0);
    EXPECT_DOUBLE_EQ(reduction.heights.back(), 0.0);
}

// joinarc_arcleg_oracle.py: line 1 ends in a quarter circle counter-clockwise (radius -20 about (20, 20)); line 2 is
// the straight x = 50 northwards.
const std::vector<V> kArcEnd = {{0, 0}, {20, 0}, {40, 20}};
const std::vector<V> kNorth50 = {{50, -10}, {50, 60}};
const KxPoint kCentre1(20.0, 20.0);
constexpr double kRadius1 = 20.0;

TEST_F(KxJoinArcSolverTest, anArcLegIsTouchedAtTheCentresRadialFoot)
{
    Solver(kArcEnd, kNorth50);
    solver.SetArcs(1, {{}, {-20.0, false}});
    ASSERT_EQ(solver.FindCentre(44, 8), 1);
    // joinarc_arcleg_oracle.out, "near G (44, 8)".
    EXPECT_NEAR(solver.Centre().x, 43.583592135001, 1e-9);
    EXPECT_NEAR(solver.Centre().y, 8.098706519883, 1e-9);
    EXPECT_NEAR(solver.CentreRadius(), 6.416407864999, 1e-9);
    EXPECT_NEAR(solver.ArcStart().x, 37.855260454431, 1e-9);
    EXPECT_NEAR(solver.ArcStart().y, 10.989468711311, 1e-9);
    EXPECT_NEAR(solver.ArcEnd().x, 50.0, 1e-9);
    EXPECT_NEAR(solver.ArcEnd().y, 8.098706519883, 1e-9);
    // Tangent: the joining circle touches line 1's circle from outside at the arc start and line 2 at the arc end.
    const double r = solver.CentreRadius();
    EXPECT_NEAR(solver.Centre().DistTo(kCentre1), kRadius1 + r, kTangent);
    EXPECT_NEAR(solver.ArcStart().DistTo(kCentre1), kRadius1, kTangent);
    EXPECT_NEAR(solver.Centre().DistTo(solver.ArcStart()), r, kTangent);
    EXPECT_NEAR(solver.Centre().DistTo(solver.ArcEnd()), r, kTangent);
    // As a chord the leg would give another centre: the arc counts.
    solver.SetArcs(1, {});
    ASSERT_EQ(solver.FindCentre(44, 8), 1);
    EXPECT_GT(solver.Centre().DistTo(KxPoint(43.583592135001, 8.098706519883)), 0.1);
}

TEST_F(KxJoinArcSolverTest, aWantedRadiusAtAnArcLegMovesTheCentreAlongItsParallel)
{
    Solver(kArcEnd, kNorth50);
    solver.SetArcs(1, {{}, {-20.0, false}});
    ASSERT_EQ(solver.FindCentre(44, 8), 1);
    solver.ShowRadius(0.0);
    ASSERT_EQ(solver.SetRadius(8.0, true), 1);
    // joinarc_arcleg_oracle.out, "radius 8".
    EXPECT_NEAR(solver.CentreRadius(), 8.0, 0.001);
    EXPECT_NEAR(solver.Centre().x, 42.0, 0.005);
    EXPECT_NEAR(solver.Centre().y, 2.679491924311, 0.005);
    const double r = solver.CentreRadius();
    EXPECT_NEAR(solver.Centre().DistTo(kCentre1), kRadius1 + r, kTangent);
    EXPECT_NEAR(std::abs(solver.Centre().x - 50.0), r, kTangent);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace kxjoinarcsolvertest

namespace kxjoinarcsolvertest
{
TEST_F(KxJoinArcSolverTest, theFirstGuessAtAnArcLegTouchesTheArc)
{
    Solver(kArcEnd, kNorth50);
    solver.SetArcs(1, {{}, {-20.0, false}});
    const double r = solver.GuessCentre();
    ASSERT_NE(r, 0.0);
    ASSERT_TRUE(solver.HasCentre());
    EXPECT_NEAR(solver.CentreRadius(), r, kTangent);
    EXPECT_NEAR(solver.Centre().DistTo(kCentre1), kRadius1 + std::abs(r), kTangent);
    EXPECT_NEAR(std::abs(solver.Centre().x - 50.0), std::abs(r), kTangent);
    EXPECT_NEAR(solver.ArcStart().DistTo(kCentre1), kRadius1, kTangent);
}
} // namespace kxjoinarcsolvertest
