// KxLine: the line frame, intersections (checked against exact integer arithmetic), parallels,
// the regression line and the polyline reductions. Expected numbers are hand calculations unless a
// case says otherwise.

#include "geometry/KxLine.h"
#include "utilities/KxNumbers.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace
{
// An absolute bound: the hand-calculated coordinates stay within a few tens, so 1e-9 absorbs the
// rounding of doubles but not a wrong formula.
constexpr double kTolLine = 1e-9;
// The suite's truncated angle constants leave about 1e-8 gon.
constexpr double kAngleTol = 1e-7;

void ExpectPoint(const KxPoint& actual, double x, double y, const char* what)
{
    EXPECT_NEAR(actual.x, x, kTolLine) << what;
    EXPECT_NEAR(actual.y, y, kTolLine) << what;
}

bool IsUnset(const KxPoint& p)
{
    // Exact comparison is right here, because kxUnset is a marker that is stored and not
    // calculated. A point with only one unset coordinate does not count as unset.
    return p.x == kxUnset && p.y == kxUnset;
}

// With found false the expected x and y are ignored, which is why such cases simply carry zeros.
void ExpectIntersection(const KxPoint& actual, bool found, double x, double y, const char* what)
{
    if (found)
        ExpectPoint(actual, x, y, what);
    else
        EXPECT_TRUE(IsUnset(actual)) << what;
}

std::vector<KxPoint> Line(std::initializer_list<std::pair<double, double>> xy)
{
    std::vector<KxPoint> pts;
    for (const auto& [x, y] : xy)
        pts.emplace_back(x, y);
    return pts;
}
} // namespace

TEST(KxLineTest, ValidityAndEquality)
{
    EXPECT_FALSE(KxLine().Valid());
    EXPECT_FALSE(KxLine(0, 0, kxUnset, 1).Valid());
    // Valid only asks whether the coordinates are set, so a line of length zero passes. IsValid
    // also asks for a usable length, and the geometry below refuses lines that fail it.
    EXPECT_TRUE(KxLine(1, 1, 1, 1).Valid());
    EXPECT_FALSE(KxLine(1, 1, 1 + 5e-8, 1).IsValid()) << "shorter than 1e-7 m is not usable";
    EXPECT_TRUE(KxLine(1, 1, 1 + 2e-7, 1).IsValid());
    // Equality has a tolerance: the start points differ by 5e-8 and still count as the same.
    // Results can therefore be compared with == after a calculation.
    EXPECT_TRUE(KxLine(0, 0, 3, 4) == KxLine(5e-8, 0, 3, 4));
    EXPECT_TRUE(KxLine(0, 0, 3, 4) != KxLine(3, 4, 0, 0)) << "direction counts";
    EXPECT_TRUE(KxLine() == KxLine(0, kxUnset, 1, 1)) << "two lines that are not valid are equal";
    EXPECT_TRUE(KxLine() != KxLine(0, 0, 1, 1));
}

TEST(KxLineTest, FrameRoundTripsAndSigns)
{
    // Line (10,20) -> (13,24): length 5, unit (0.6, 0.8), right-hand normal (0.8, -0.6).
    const KxLine line(10, 20, 13, 24);
    struct Case
    {
        double offset, station, x, y;
    };
    const Case cases[] = {
        {0, 0, 10, 20}, {0, 5, 13, 24}, {1, 0, 10.8, 19.4}, {-1, 0, 9.2, 20.6}, {2, 10, 17.6, 26.8}, {0, -5, 7, 16}};
    for (const Case& c : cases)
    {
        // Station runs along the unit vector, offset along the right-hand normal. Offset 2,
        // station 10 gives x = 10 + 10 * 0.6 + 2 * 0.8 = 17.6 and y = 20 + 10 * 0.8 - 2 * 0.6 =
        // 26.8.
        ExpectPoint(line.CalcPoint(c.offset, c.station), c.x, c.y, "CalcPoint");
        // The inverse returns the offset in x and the station in y. The last argument 1 lifts the
        // bounds, which the stations 10 and -5 need because the line is only 5 long.
        ExpectPoint(line.OffsetPoint(c.x, c.y, 1), c.offset, c.station, "OffsetPoint");
    }
    ExpectPoint(line.CalcPoint(KxPoint(1, 0)), 10.8, 19.4, "CalcPoint of a frame point");
}

TEST(KxLineTest, BoundedOffsetAcceptsBothEndsOnly)
{
    // Coordinates without an exact binary form, so the foot of the perpendicular at either end may
    // come out a rounding error outside the line. The bounded call has to accept that, yet refuse
    // a foot that is 1e-6 outside.
    const KxLine line(0.1, 0.7, 3.3, 4.9);
    const KxPoint normal = line.Start().CalcNormal(line.End());
    EXPECT_FALSE(IsUnset(line.OffsetPoint(line.Start() + normal * 2.5, 0))) << "foot at the start";
    EXPECT_FALSE(IsUnset(line.OffsetPoint(line.End() - normal * 1.5, 0))) << "foot at the end";
    EXPECT_TRUE(IsUnset(line.OffsetPoint(line.CalcPoint(1, -1e-6), 0))) << "before the start";
    EXPECT_TRUE(IsUnset(line.OffsetPoint(line.CalcPoint(1, line.Length() + 1e-6), 0))) << "beyond the end";
    EXPECT_TRUE(IsUnset(KxLine(1, 1, 1, 1).OffsetPoint(2, 2, 1))) << "line not usable";
    EXPECT_TRUE(IsUnset(KxLine(1, 1, 1, 1).CalcPoint(0, 0)));
    EXPECT_TRUE(IsUnset(line.OffsetPoint(KxPoint(), 1))) << "unset point";
}

TEST(KxLineTest, BearingRotateScaleMove)
{
    KxLine line(1, 1, 1, 3);
    // The line points along +y. Bearing is counted clockwise from the y axis and gives 0;
    // Direction is counted from the x axis and gives 100 gon for the same line.
    EXPECT_NEAR(line.Bearing(KxAngleGon, 1), 0.0, kAngleTol);
    EXPECT_NEAR(line.Direction(KxAngleGon, 1), 100.0, kAngleTol);
    EXPECT_EQ(KxLine(1, 1, 1, 1).Bearing(KxAngleGon, 1), kxUnset);
    // The steps from here on build on each other. The end goes from (1,3) to (3,1) by the
    // rotation, then to (4,1) as the length 2 becomes 3; the move then shifts both ends by (-1,2).
    line.Rotate(100, KxAngleGon);
    ExpectPoint(line.End(), 3, 1, "rotated clockwise by a quarter circle about the start");
    line.Scale(1.5);
    ExpectPoint(line.End(), 4, 1, "scaled from the start");
    line.Move(-1, 2);
    ExpectPoint(line.Start(), 0, 3, "moved start");
    ExpectPoint(line.End(), 3, 3, "moved end");
    ExpectPoint(line.CenterPoint(), 1.5, 3, "centre");
    ExpectPoint(line.CreateReverse().Start(), 3, 3, "reverse");
}

TEST(KxLineTest, ParallelsAndBisector)
{
    const KxLine line(0, 0, 0, 4);
    const KxLine right = line.CalcParallel(2.0);
    ExpectPoint(right.Start(), 2, 0, "parallel to the right");
    ExpectPoint(right.End(), 2, 4, "parallel to the right");
    // Only the sideways distance of the point counts. Its y of 17 lies far beyond the end of the
    // line at 4, and the parallel still keeps the stations 0 to 4.
    const KxLine left = line.CalcParallel(KxPoint(-3, 17));
    ExpectPoint(left.Start(), -3, 0, "parallel through a point on the left");
    // The bisector crosses the centre (0,2) at a right angle and is as long as the line itself: 4,
    // half of it on each side.
    const KxLine bisector = line.CreateBisector();
    ExpectPoint(bisector.Start(), -2, 2, "bisector from the left");
    ExpectPoint(bisector.End(), 2, 2, "bisector to the right");
    EXPECT_FALSE(KxLine(1, 1, 1, 1).CalcParallel(1.0).Valid());
    EXPECT_FALSE(KxLine(1, 1, 1, 1).CreateBisector().Valid());
}

TEST(KxLineTest, IntersectByParameters)
{
    struct Case
    {
        const char* what;
        KxLine a, b;
        int unbounded;
        double tol;
        bool found;
        double x, y;
    };
    // The tolerance is a length and not a share of the line. The end at 1.85 misses x = 2 by 0.15
    // and is refused at 0.1, although 0.15 / 1.85 is only 0.081. Within the tolerance the result
    // is the true crossing (2,0), not the clipped end. Parallel lines give a point only where the
    // end of one is the start of the other.
    const Case cases[] = {
        {"crossing", {0, 0, 4, 4}, {0, 4, 4, 0}, 0, 0, true, 2, 2},
        {"meeting at an end point", {0, 0, 2, 0}, {2, -1, 2, 1}, 0, 0, true, 2, 0},
        {"short of the other, no tolerance", {0, 0, 1.95, 0}, {2, -1, 2, 1}, 0, 0, false, 0, 0},
        {"short of the other within the tolerance", {0, 0, 1.95, 0}, {2, -1, 2, 1}, 0, 0.1, true, 2, 0},
        {"beyond the tolerance", {0, 0, 1.85, 0}, {2, -1, 2, 1}, 0, 0.1, false, 0, 0},
        {"unbounded", {0, 0, 1, 0}, {5, 3, 5, 4}, 1, 0, true, 5, 0},
        {"parallel, this end is the other's start", {0, 0, 1, 1}, {1, 1, 2, 2}, 0, 0, true, 1, 1},
        {"parallel, this start is the other's end", {1, 1, 2, 2}, {0, 0, 1, 1}, 1, 0, true, 1, 1},
        {"parallel, apart", {0, 0, 1, 0}, {0, 1, 1, 1}, 1, 0, false, 0, 0},
        {"collinear overlapping without a shared end", {0, 0, 2, 0}, {1, 0, 3, 0}, 0, 0, false, 0, 0},
        {"unset line", KxLine(), {0, 1, 1, 1}, 1, 0, false, 0, 0},
    };
    for (const Case& c : cases)
        ExpectIntersection(c.a.Intersect(c.b, c.unbounded, c.tol), c.found, c.x, c.y, c.what);
}

// Integer coordinates below 2^20 make every product of the parameter formula exact in doubles, so the
// bounded decision must agree with exact rational arithmetic also where a parameter is exactly 0 or 1.
TEST(KxLineTest, IntersectAgreesWithExactArithmetic)
{
    // The fixed seed gives the same sequence on each run with the same library, so a failing round
    // can be repeated. Differences reach 80 and the determinants 12800, far inside the exact range
    // of a double.
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> coordinate(-40, 40);
    int found = 0;
    int touching = 0;
    for (int round = 0; round < 20000; ++round)
    {
        const std::int64_t ax = coordinate(random), ay = coordinate(random), bx = coordinate(random),
                           by = coordinate(random), cx = coordinate(random), cy = coordinate(random),
                           dx = coordinate(random), dy = coordinate(random);
        const std::int64_t d1x = bx - ax, d1y = by - ay, d2x = dx - cx, d2y = dy - cy;
        // Determinant of the two directions. Zero means that the lines are parallel or that one
        // has no length; those follow the shared-end rule tested above and are skipped here.
        const std::int64_t a = d2x * d1y - d1x * d2y;
        if (a == 0)
            continue;
        const std::int64_t sx = cx - ax, sy = cy - ay;
        // Numerators of the parameters along the first and the second line, both over a. For
        // (0,0)-(4,4) and (0,4)-(4,0), a is 32 and both numerators are 16, so each parameter is
        // 1/2 and the crossing is (2,2).
        std::int64_t bNum = sy * d2x - sx * d2y;
        std::int64_t gNum = sy * d1x - sx * d1y;
        std::int64_t den = a;
        // A positive denominator allows the range check 0 <= numerator <= den without a division.
        // All three signs must change together, or the parameters would change their value.
        if (den < 0)
        {
            den = -den;
            bNum = -bNum;
            gNum = -gNum;
        }
        const bool inside = bNum >= 0 && bNum <= den && gNum >= 0 && gNum <= den;
        touching += inside && (bNum == 0 || bNum == den || gNum == 0 || gNum == den);
        const KxLine first(ax, ay, bx, by);
        const KxPoint p = first.Intersect(KxLine(cx, cy, dx, dy), 0, 0.0);
        ASSERT_EQ(!IsUnset(p), inside) << ax << ' ' << ay << ' ' << bx << ' ' << by << " / " << cx << ' ' << cy
                                       << ' ' << dx << ' ' << dy;
        // Without bounds a crossing must exist, as a is not zero here. Nearly parallel lines meet
        // far away, so the permitted error grows with the size of the coordinate.
        const KxPoint q = first.Intersect(KxLine(cx, cy, dx, dy), 1, 0.0);
        const double ex = ax + static_cast<double>(bNum) * d1x / den;
        const double ey = ay + static_cast<double>(bNum) * d1y / den;
        ASSERT_NEAR(q.x, ex, 1e-9 * (1 + std::fabs(ex)));
        ASSERT_NEAR(q.y, ey, 1e-9 * (1 + std::fabs(ey)));
        found += inside;
    }
    // Guards the test itself: if the random lines hardly met or hardly touched at their ends, the
    // agreement above would say little.
    EXPECT_GT(found, 1000);
    EXPECT_GT(touching, 20) << "the end cases must be exercised";
}

TEST(KxLineTest, IntersectByDistancesWithModes)
{
    struct Case
    {
        const char* what;
        KxLine a, b;
        // The unsigned type selects the Intersect overload with modes. The int and double of the
        // parameter cases select the one with a tolerance, so changing a type here would silently
        // test something else.
        unsigned modeA, modeB;
        bool found;
        double x, y;
    };
    // Mode 0 keeps the crossing on the segment, 1 opens the start, 2 opens the end and 3 opens
    // both, separately for each line. The last case shows a larger minimum length than IsValid
    // has: 5e-6 is refused even with both ends open.
    const Case cases[] = {
        {"on both segments", {0, 0, 4, 0}, {2, -1, 2, 1}, 0u, 0u, true, 2, 0},
        {"before this start, not allowed", {0, 0, 4, 0}, {-2, -1, -2, 1}, 0u, 0u, false, 0, 0},
        {"before this start, mode 1", {0, 0, 4, 0}, {-2, -1, -2, 1}, 1u, 0u, true, -2, 0},
        {"beyond this end, mode 1 refuses", {0, 0, 4, 0}, {6, -1, 6, 1}, 1u, 0u, false, 0, 0},
        {"beyond this end, mode 2", {0, 0, 4, 0}, {6, -1, 6, 1}, 2u, 0u, true, 6, 0},
        {"before the other start, mode 3", {0, 0, 4, 0}, {2, 1, 2, 3}, 0u, 3u, true, 2, 0},
        {"before the other start, mode 2 refuses", {0, 0, 4, 0}, {2, 1, 2, 3}, 0u, 2u, false, 0, 0},
        {"parallel", {0, 0, 4, 0}, {0, 1, 4, 1}, 3u, 3u, false, 0, 0},
        {"too short", {0, 0, 5e-6, 0}, {2, -1, 2, 1}, 3u, 3u, false, 0, 0},
    };
    for (const Case& c : cases)
        ExpectIntersection(c.a.Intersect(c.b, c.modeA, c.modeB), c.found, c.x, c.y, c.what);
}

TEST(KxLineTest, DefineByPointsFollowsTheLeadingRun)
{
    KxLine line;
    const KxPoint one[] = {{0, 0}};
    // The return value is the number of leading points that the line covers. One line object is
    // reused throughout, so each check of its coordinates also depends on the call just before it.
    EXPECT_EQ(line.DefineByPoints(one, 1, 0.01, 1), 1);
    EXPECT_FALSE(line.Valid()) << "fewer than two points leave the line";

    const KxPoint two[] = {{0, 1}, {10, 2}};
    EXPECT_EQ(line.DefineByPoints(two, 2, 0.01, 1), 2);
    EXPECT_TRUE(line == KxLine(0, 1, 10, 2));

    // Heights on y = 0.5 x + 1 within ±0.004 m.
    const KxPoint run[] = {{0, 1.002}, {10, 5.998}, {20, 11.003}, {30, 15.997}, {40, 21.0}};
    EXPECT_EQ(line.DefineByPoints(run, 5, 0.01, 1), 5);
    EXPECT_NEAR(line.x1, 0, kTolLine);
    EXPECT_NEAR(line.x2, 40, kTolLine);
    EXPECT_NEAR(line.y1, 1.0, 0.005);
    EXPECT_NEAR(line.y2, 21.0, 0.005);
    EXPECT_EQ(line.DefineByPoints(run, 5, 0.01, 2), 2) << "mode 2 stops after the first two points";
    EXPECT_TRUE(line == KxLine(0, 1.002, 10, 5.998));

    // A bend after the fourth point: the fit of points 0..3 stands, ending at x = 30.
    const KxPoint bend[] = {{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 6}, {50, 9}};
    // The first four points lie on y = 0.1 x. At x = 40 that line gives 4 while the point has 6,
    // far outside 0.01, so the run ends there and the sixth point does not matter.
    EXPECT_EQ(line.DefineByPoints(bend, 6, 0.01, 1), 4);
    EXPECT_TRUE(line == KxLine(0, 0, 30, 3));

    // The third point already misses: the line stays on the first two points.
    const KxPoint early[] = {{0, 0}, {10, 1}, {20, 5}};
    // The line through the first two points gives 2 at x = 20, but the point has 5.
    EXPECT_EQ(line.DefineByPoints(early, 3, 0.01, 1), 2);
    EXPECT_TRUE(line == KxLine(0, 0, 10, 1));

    const KxPoint sameX[] = {{5, 0}, {5, 1}, {5, 2}};
    EXPECT_EQ(line.DefineByPoints(sameX, 3, 0.01, 1), 2) << "equal stations: no fit";
    EXPECT_TRUE(line == KxLine(5, 0, 5, 1));
}

TEST(KxLineTest, DefineByPointsModeZeroStopsWhenTheResidualGrows)
{
    // Residuals grow quickly after the fourth point, though every point stays within the tolerance.
    const KxPoint pts[] = {{0, 0}, {10, 0.001}, {20, 0}, {30, 0.001}, {40, 0.05}};
    KxLine strict;
    KxLine loose;
    // Points and tolerance are the same for both objects, so only the mode explains the different
    // counts: mode 0 refuses the jump to 0.05 after residuals of about 0.001, mode 1 accepts it
    // because it is below 0.1.
    EXPECT_EQ(strict.DefineByPoints(pts, 5, 0.1, 0), 4);
    EXPECT_NEAR(strict.x2, 30, kTolLine);
    EXPECT_EQ(loose.DefineByPoints(pts, 5, 0.1, 1), 5);
}

TEST(KxLineTest, DouglasPeuckerToleranceIsStrict)
{
    struct Case
    {
        const char* what;
        double middleOffset;
        std::int64_t kept;
    };
    // The chord runs along the x axis, so the middle point's y is its deviation. 0.25 has an exact
    // binary form, so the equal case really compares equal values and shows that only a larger
    // deviation keeps a point.
    const Case cases[] = {{"collinear", 0.0, 2}, {"deviation equal to tol", 0.25, 2}, {"just above tol", 0.2501, 3}};
    for (const Case& c : cases)
    {
        std::vector<KxPoint> pts = Line({{0, 0}, {1, c.middleOffset}, {2, 0}});
        std::vector<KxPoint> out;
        EXPECT_EQ(KxLine::ReducePoints(pts, out, 0.25, 1), c.kept) << c.what;
        EXPECT_EQ(static_cast<std::int64_t>(out.size()), c.kept) << c.what;
        // This variant works in place and marks removed points as invalid without shrinking the
        // vector. It has to come after ReducePoints, which needs the points intact and writes the
        // kept ones to out.
        EXPECT_EQ(KxLine::ReducePointsDP(pts, 0, 2, 0.25), c.kept) << c.what;
        EXPECT_EQ(pts[1].Valid(), c.kept == 3 ? 1 : 0) << c.what;
    }
}

TEST(KxLineTest, DouglasPeuckerKeepsTheShape)
{
    const std::vector<KxPoint> pts =
        Line({{0, 0}, {1, 0.01}, {2, 0}, {3, 2}, {4, 4.02}, {5, 6}, {6, 6.01}, {7, 6}, {8, 6}});
    std::vector<KxPoint> out;
    ASSERT_EQ(KxLine::ReducePoints(pts, out, 0.05, 1), 4);
    ExpectPoint(out[0], 0, 0, "start");
    ExpectPoint(out[1], 2, 0, "first corner");
    ExpectPoint(out[2], 5, 6, "second corner");
    ExpectPoint(out[3], 8, 6, "end");
    // The vector starts with two entries that are already false and grows to nine. Point 0 is kept
    // by the reduction but its flag stays false, so a caller who wants a plain mask has to pass an
    // empty vector.
    std::vector<bool> keep(2, false);
    EXPECT_EQ(KxLine::ReducePoints(pts, keep, 0.05, 1), 4);
    const std::vector<bool> expected{false, false, true, false, false, true, false, false, true};
    EXPECT_EQ(keep, expected) << "old entries keep their value unless removed; new entries start true";
}

TEST(KxLineTest, DouglasPeuckerOnAClosedPolylineKeepsTheSecondPoint)
{
    // First and last point coincide, so the first chord has no length and gives no usable distance
    // for any interior point. The second point therefore stays, although it is only about 0.0014
    // from the start and the tolerance is 0.5.
    const std::vector<KxPoint> ring = Line({{0, 0}, {0.001, 0.001}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    std::vector<KxPoint> out;
    KxLine::ReducePoints(ring, out, 0.5, 1);
    ASSERT_GE(out.size(), 2u);
    ExpectPoint(out[1], 0.001, 0.001, "the split of a closed ring falls on the first interior point");
}

TEST(KxLineTest, ReductionsOfEmptyAndShortInput)
{
    // The stale point shows that the output vector is cleared even when there is no input.
    std::vector<KxPoint> out{KxPoint(1, 1)};
    EXPECT_EQ(KxLine::ReducePoints(std::vector<KxPoint>(), out, 1.0, 1), 0);
    EXPECT_TRUE(out.empty());
    std::vector<KxPoint> two = Line({{0, 0}, {1, 1}});
    EXPECT_EQ(KxLine::ReducePoints3Pt(two, 10.0), 2);
    EXPECT_EQ(KxLine::ReducePointsDP(two, 0, 5, 10.0), 2) << "a last index outside the vector removes nothing";
}

namespace
{
// The recursive formulation, as a reference for the work-stack version.
void RecursiveDP(std::vector<KxPoint>& pts, std::int64_t first, std::int64_t last, double tol)
{
    if (last - first < 2)
        return;
    const KxLine chord(pts[first], pts[last]);
    std::int64_t index = -1;
    double largest = 0.0;
    for (std::int64_t i = first + 1; i < last; ++i)
    {
        const double d = std::fabs(chord.OffsetPoint(pts[i], 1).x);
        // The index check takes the first interior point even when its distance is 0. The strict
        // comparison leaves the earliest of equal distances as the split, and the tested version
        // has to choose the same one for the results to match.
        if (index < 0 || d > largest)
        {
            index = i;
            largest = d;
        }
    }
    if (largest > tol)
    {
        // Both halves contain the split point as an end, and only interior points are invalidated
        // below, so a split point stays valid for good.
        RecursiveDP(pts, first, index, tol);
        RecursiveDP(pts, index, last, tol);
        return;
    }
    for (std::int64_t i = first + 1; i < last; ++i)
        pts[i].Invalidate();
}

// Carries input and result through the single void pointer of a thread function. The object lies
// on the stack of the test, so the thread must be joined before that function ends.
struct DeepRun
{
    std::vector<KxPoint> pts;
    std::int64_t result = 0;
};

void* RunDeepReduction(void* arg)
{
    auto* run = static_cast<DeepRun*>(arg);
    run->result = KxLine::ReducePointsDP(run->pts, 0, static_cast<std::int64_t>(run->pts.size()) - 1, 0.01);
    return nullptr;
}
} // namespace

TEST(KxLineTest, DouglasPeuckerMatchesTheRecursiveFormulation)
{
    std::mt19937_64 random(7);
    std::normal_distribution<double> step(0.0, 1.0);
    for (int round = 0; round < 50; ++round)
    {
        std::vector<KxPoint> pts;
        double x = 0, y = 0;
        for (int i = 0; i < 300; ++i)
        {
            // x grows by at least 1 per step, so no two points coincide and each chord is usable.
            // The coincident case has its own test below.
            x += 1.0 + std::fabs(step(random));
            y += step(random);
            pts.emplace_back(x, y);
        }
        std::vector<KxPoint> reference = pts;
        RecursiveDP(reference, 0, 299, 0.8);
        KxLine::ReducePointsDP(pts, 0, 299, 0.8);
        // Compares point by point, because equal counts could hide a different choice of points.
        // The generator runs on between rounds, so each round has a new polyline.
        for (size_t i = 0; i < pts.size(); ++i)
            ASSERT_EQ(pts[i].Valid(), reference[i].Valid()) << "round " << round << " point " << i;
    }
}

// Coincident points make every chord unusable, so each split peels one point: a depth equal to the
// point count. The reduction runs on a thread with a 256 KiB stack, which recursion would overflow.
TEST(KxLineTest, DouglasPeuckerDepthDoesNotUseTheStack)
{
    DeepRun run;
    run.pts.assign(12000, KxPoint(5, 5));
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // The size must be set before the thread is created. 262144 bytes for 12000 nested calls would
    // leave about 21 bytes per call, less than a stack frame needs.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, &RunDeepReduction, &run), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    // Nothing is removed although all the points are equal: a distance to an unusable chord counts
    // as larger than the tolerance. The result may be read only after the join above.
    EXPECT_EQ(run.result, 12000);
}

TEST(KxLineTest, ThreePointWalk)
{
    struct Case
    {
        const char* what;
        std::vector<KxPoint> pts;
        double tol;
        std::vector<int> valid;
    };
    // In the corner case (1,0) lies on the line to (2,0) and goes. (2,0) misses the line from
    // (0,0) to (2,1) by about 0.89, so it stays and becomes the new anchor, from which (2,1) goes.
    // Unlike Douglas-Peucker, this walk keeps a point whose offset equals the tolerance.
    const Case cases[] = {
        {"straight run", Line({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}), 0.1, {1, 0, 0, 0, 1}},
        {"offset equal to tol stays", Line({{0, 0}, {1, 0.1}, {2, 0}}), 0.1, {1, 1, 1}},
        {"corner", Line({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}), 0.1, {1, 0, 1, 0, 1}},
        // Only the point just before j is tested: (1, 0.09) would miss the line to (3, -0.09) by 0.12.
        {"earlier points are not tested again", Line({{0, 0}, {1, 0.09}, {2, 0}, {3, -0.09}}), 0.1, {1, 0, 0, 1}},
        {"line to a coincident point ends the anchor", Line({{0, 0}, {0.5, 0}, {0, 0}}), 0.1, {1, 1, 1}},
        {"two points", Line({{0, 0}, {1, 0}}), 0.1, {1, 1}},
    };
    for (const Case& c : cases)
    {
        std::vector<KxPoint> pts = c.pts;
        std::int64_t expectedCount = 0;
        for (int v : c.valid)
            expectedCount += v;
        EXPECT_EQ(KxLine::ReducePoints3Pt(pts, c.tol), expectedCount) << c.what;
        for (size_t i = 0; i < pts.size(); ++i)
            EXPECT_EQ(pts[i].Valid(), c.valid[i]) << c.what << " point " << i;
        std::vector<KxPoint> out;
        // Method 0 is the same walk with a separate output. It reads c.pts, since the in-place
        // call above has already invalidated points in the copy.
        EXPECT_EQ(KxLine::ReducePoints(c.pts, out, c.tol, 0), expectedCount) << c.what;
    }
}

TEST(KxLineTest, ReductionsIn3DKeepEveryPointWithAHeight)
{
    const double u = kxUnset;
    // All points lie on one line, so by shape only the two ends would stay. The heights at index 2
    // and 5 raise the count to 4.
    const std::vector<KxPoint3D> pts{{0, 0, u}, {1, 0, u}, {2, 0, 7.5}, {3, 0, u}, {4, 0, u}, {5, 0, 8.0}, {6, 0, u}};
    for (unsigned method : {0u, 1u})
    {
        std::vector<KxPoint3D> out;
        EXPECT_EQ(KxLine::ReducePoints(pts, out, 0.1, method), 4) << "method " << method;
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[1].z, 7.5);
        EXPECT_EQ(out[2].z, 8.0);
        std::vector<bool> keep;
        // With a tolerance of 0 the collinear points without a height still go, because their
        // deviation of 0 is not larger than 0.
        EXPECT_EQ(KxLine::ReducePoints(pts, keep, method ? 0.0 : 0.1, method), 4)
            << "Douglas-Peucker with a tolerance of 0 keeps heights as well";
        EXPECT_EQ(keep, (std::vector<bool>{true, false, true, false, false, true, true})) << "method " << method;
    }
    std::vector<KxPoint3D> inPlace = pts;
    EXPECT_EQ(KxLine::ReducePointsDP(inPlace, 0, 6, 0.1), 4);
    // The height of this point was unset from the beginning, so only x and y can show that the
    // point was removed.
    EXPECT_FALSE(inPlace[1].ValidXY());
    const std::vector<KxPoint3D> withHeights{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}};
    std::vector<KxPoint3D> dp = withHeights;
    EXPECT_EQ(KxLine::ReducePointsDP(dp, 0, 2, 0.1), 3);
    std::vector<KxPoint3D> walk = withHeights;
    EXPECT_EQ(KxLine::ReducePoints3Pt(walk, 0.1), 3);
}
