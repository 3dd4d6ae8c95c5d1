// Tests of the weighted best fits: exact points give back the generating element; noisy points (sigma 5 mm, fixed
// seed) agree with numpy's SVD (lines, plane) and scipy's least_squares (circle, sphere, cylinder), both from
// tests/data/geometry/fits-oracle.py run with python3; degenerate input returns 0 and leaves the outputs alone.

#include "geometry/KxGeometryFits.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
// Builds points on known lines, circles, planes, spheres and cylinders, or reads noisy ones from a
// python script, and hands them as parallel arrays to the static fits of KxGeometryFits. Each test
// then checks the return value, 1 for a fit and 0 for a refusal, before or beside the values
// written. Angles are in gon, 400 to the full circle, and dividing by kGftRho turns them into
// radians: 100 gon / 63.66 = 1.5708, a right angle. Fitted directions go back through
// GftDirection, so that most geometric checks compare distances rather than raw angles.
constexpr double kGftRho = 200.0 / 3.14159265358979323846;
constexpr double kGftUnset = -777.0; // sentinel of outputs that a failing fit must leave alone

// Points as four parallel arrays, because the fits take one pointer per coordinate and one for the
// weights; entry i of each array belongs to point i.
struct GftPoints
{
    std::vector<double> x, y, z, w;

    // Grows all four arrays together. Filling one of them alone would break the common length that
    // Count() and the fits rely on.
    void Add(double px, double py, double pz, double weight = 1.0)
    {
        x.push_back(px);
        y.push_back(py);
        z.push_back(pz);
        w.push_back(weight);
    }
    // Reads the length of x only, which stands for the other three as long as points are added
    // through Add.
    std::int64_t Count() const { return static_cast<std::int64_t>(x.size()); }
};

struct GftVec
{
    double x, y, z;
};

// Unit vector of a bearing counted clockwise from +y (north) and a zenith angle counted from +z
// (up). Bearing 100 with zenith 100 gives (1, 0, 0), east; bearing 0 with zenith 50 gives (0,
// 0.707, 0.707), north and rising. Adding 200 to the bearing and taking 200 minus the zenith angle
// gives the opposite vector.
GftVec GftDirection(double bearing, double zenith)
{
    const double a = bearing / kGftRho, b = zenith / kGftRho;
    return {std::sin(b) * std::sin(a), std::sin(b) * std::cos(a), std::cos(b)};
}

// Right-handed cross product, so the order of the arguments decides the sign. The length is 1 only
// if both vectors are unit vectors at right angles.
GftVec GftCross(const GftVec& a, const GftVec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Scales v to length 1. The vector must not be zero: the division by l = 0 would give values that
// are not finite, so callers pass crossed vectors that are not parallel.
GftVec GftUnit(const GftVec& v)
{
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

// Distance of p from the line through a with unit direction u.
double GftDistanceFromAxis(const GftVec& p, const GftVec& a, const GftVec& u)
{
    const GftVec d{p.x - a.x, p.y - a.y, p.z - a.z};
    // The length of d × u is |d| times the sine of the angle between them, which is the distance
    // only while u has length 1. For d = (3, 4, 0) and u = (0, 0, 1), c is (4, -3, 0) and the
    // distance 5. Where a lies along the line makes no difference, so a fit may return any point
    // of its axis.
    const GftVec c = GftCross(d, u);
    return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
}

// Points on a cylinder of `radius` around the axis through `centre` with the given bearing and zenith angle.
GftPoints GftCylinderPoints(const GftVec& centre, double bearing, double zenith, double radius)
{
    const GftVec u = GftDirection(bearing, zenith);
    // The helper axis must not be nearly parallel to u, or the cross product would shrink towards
    // zero and lose its direction. From |u.z| = 0.9 on, the x axis replaces the z axis: for a
    // vertical u = (0, 0, 1), e1 becomes (0, 1, 0).
    const GftVec e1 = GftUnit(GftCross(u, std::fabs(u.z) < 0.9 ? GftVec{0, 0, 1} : GftVec{1, 0, 0}));
    // Needs no scaling, since u and e1 are already unit vectors at right angles.
    const GftVec e2 = GftCross(u, e1);
    GftPoints points;
    // The points wind round the axis like a screw: each step moves 0.37 along it and turns 0.9
    // rad. The stations run from -3.0 to -3.0 + 23 · 0.37 = 5.51, a spread of 8.51, and the turns
    // add up to more than three circles, so both the axis and the radius are well determined.
    for (int i = 0; i < 24; ++i) {
        const double s = -3.0 + 0.37 * i, phi = 0.9 * i;
        const double c = radius * std::cos(phi), t = radius * std::sin(phi);
        points.Add(centre.x + s * u.x + c * e1.x + t * e2.x, centre.y + s * u.y + c * e1.y + t * e2.y,
                   centre.z + s * u.z + c * e1.z + t * e2.z);
    }
    return points;
}

// The case of the python oracle: the expected values and the noisy weighted points.
struct GftOracleCase
{
    // The meaning and the number of the values depend on the case: the bearing alone is read for
    // the plane line, six values for the cylinder.
    std::vector<double> expected;
    GftPoints points;
};

// Runs the script for one case and sorts its output lines into expected values and points. True
// needs all three: some output, a line of expected values and at least one point. The texts in
// missing and error come from RunPythonOracle, and the caller must look at missing first.
bool GftRunOracle(const char* name, GftOracleCase& oracle, QString& missing, QString& error)
{
    const QStringList lines = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("geometry/fits-oracle.py")),
                                                      {QString::fromLatin1(name)}, missing, error);
    for (const QString& line : lines) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // A blank line has no first field, so reading fields[0] below would run out of range.
        if (fields.isEmpty()) continue;
        std::vector<double> values;
        // Starts at 1 because field 0 is the tag of the line and not a number.
        for (qsizetype i = 1; i < fields.size(); ++i)
            values.push_back(fields[i].toDouble());
        // A line tagged E replaces the expected values. Another line counts as a point only with
        // exactly four numbers, x, y, z and weight; lines of another length are passed over.
        if (fields[0] == QStringLiteral("E"))
            oracle.expected = values;
        else if (values.size() == 4)
            oracle.points.Add(values[0], values[1], values[2], values[3]);
    }
    return !lines.isEmpty() && !oracle.expected.empty() && oracle.points.Count() > 0;
}

// A macro and not a function, because GTEST_SKIP and ASSERT_TRUE return from the function they
// stand in: inside a helper they would end the helper and let the test run on with an empty case.
// The oracle is declared before the inner block so that it outlives it, while missing and error
// stay local. The test for missing comes first, so that this condition skips the test instead of
// failing it.
#define GFT_ORACLE(name, oracle)                                                                                       \
    GftOracleCase oracle;                                                                                              \
    {                                                                                                                  \
        QString missing, error;                                                                                        \
        const bool ran = GftRunOracle(name, oracle, missing, error);                                                   \
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();                                                 \
        ASSERT_TRUE(ran) << error.toStdString();                                                                       \
    }

// Smallest signed difference of two angles, at most half a period either way. Across the zero
// bearing 399.9 and 0.1 differ by 399.8, which remainder() brings to -0.2; a plain subtraction
// would report almost a full circle.
double GftAngleDifference(double a, double b, double period = 400.0)
{
    return std::remainder(a - b, period);
}
} // namespace

// ---- Exact points -----------------------------------------------------------------------------------------------

TEST(KxGeometryFitsTest, Line2DReproducesTheGeneratingSegment)
{
    const double bearing = 63.2;
    const double sx = std::sin(bearing / kGftRho), cy = std::cos(bearing / kGftRho);
    GftPoints points;
    // The points run in the order of the bearing with unequal steps and weights from 0.7 to 1.4.
    // Exact points must give the same line whatever their weights.
    for (double s : {-30.0, -12.5, 0.3, 7.0, 22.1, 40.0})
        points.Add(1000.0 + s * sx, 2000.0 + s * cy, 0.0, 1.0 + s / 100.0);
    // As the checks below use it: a point of the line in 0 and 1, the stations of the two ends in
    // 2 and 3, the bearing in 4.
    double result[5];
    double rms = kGftUnset;
    ASSERT_EQ(KxGeometryFits::BestFitLine2D(points.x.data(), points.y.data(), points.w.data(), points.Count(), result,
                                            &rms, 0.0),
              1);
    EXPECT_NEAR(result[4], bearing, 1e-8);
    EXPECT_NEAR(rms, 0.0, 1e-9);
    const double dx = std::sin(result[4] / kGftRho), dy = std::cos(result[4] / kGftRho);
    // Walking from the returned point along the bearing by the two stations must lead to the first
    // and last input point. This ties point, stations and bearing together, so an error in the
    // sign of a station shows even when the bearing is right.
    EXPECT_NEAR(result[0] + result[2] * dx, points.x.front(), 1e-6);
    EXPECT_NEAR(result[1] + result[2] * dy, points.y.front(), 1e-6);
    EXPECT_NEAR(result[0] + result[3] * dx, points.x.back(), 1e-6);
    EXPECT_NEAR(result[1] + result[3] * dy, points.y.back(), 1e-6);
}

TEST(KxGeometryFitsTest, Line2DBearingPointsFromFirstToLastEntry)
{
    struct Case
    {
        std::vector<std::array<double, 2>> points;
        double bearing;
    };
    // The middle point lies 1 mm off the line, so the points are not exactly collinear and the
    // bearing has to come out of a real adjustment. The four directions sit where a quadrant or
    // sign error would show.
    const std::vector<Case> cases = {
        {{{0, 10}, {0.001, 5}, {0, 0}}, 200.0},  // running south
        {{{0, 0}, {-0.001, 5}, {0, 10}}, 400.0}, // running north: 0 or 400
        {{{10, 0}, {5, 0.001}, {0, 0}}, 300.0},  // running west
        {{{0, 0}, {5, -0.001}, {10, 0}}, 100.0}, // running east
    };
    for (const Case& c : cases) {
        std::vector<double> x, y, w;
        for (const auto& p : c.points) {
            x.push_back(p[0]);
            y.push_back(p[1]);
            w.push_back(1.0);
        }
        double result[5];
        ASSERT_EQ(KxGeometryFits::BestFitLine2D(x.data(), y.data(), w.data(), 3, result, nullptr, 0.0), 1);
        // Compared round the circle, since the northern case may come out just above 0 or just
        // below 400. The two checks after it hold the raw value to the range from 0 up to, but not
        // including, 400.
        EXPECT_NEAR(GftAngleDifference(result[4], c.bearing), 0.0, 0.02) << c.bearing;
        EXPECT_GE(result[4], 0.0);
        EXPECT_LT(result[4], 400.0);
        // Exchanging the ends keeps the same set of points, so the line stays and only its sense
        // may change: the bearing must turn by 200 gon, for example from 100 to 300.
        std::swap(x.front(), x.back());
        std::swap(y.front(), y.back());
        double swapped[5];
        ASSERT_EQ(KxGeometryFits::BestFitLine2D(x.data(), y.data(), w.data(), 3, swapped, nullptr, 0.0), 1);
        EXPECT_NEAR(GftAngleDifference(swapped[4], result[4] + 200.0), 0.0, 1e-9) << c.bearing;
    }
}

TEST(KxGeometryFitsTest, Line2DTwoPointsHaveNoResidual)
{
    double x[] = {3.0, 7.0}, y[] = {1.0, 4.0}, w[] = {1.0, 2.0};
    double result[5];
    double rms = kGftUnset;
    ASSERT_EQ(KxGeometryFits::BestFitLine2D(x, y, w, 2, result, &rms, 0.0), 1);
    // Compared exactly: two points fix a line and leave no redundancy, so the rms has to be
    // written as a plain 0 and not as a rounding remainder.
    EXPECT_EQ(rms, 0.0);
    // The points are 4 apart in x and 3 in y, hence a length of 5. The unequal weights must not
    // change it.
    EXPECT_NEAR(result[3] - result[2], 5.0, 1e-12);
}

TEST(KxGeometryFitsTest, Line2DToleranceRemovesTheOutlier)
{
    std::vector<double> x = {0, 1, 2, 3, 4, 5}, y = {0, 1, 2.5, 3, 4, 5}, w(6, 1.0);
    double result[5];
    double rms = kGftUnset;
    // The tolerance of 0.01 makes the fit drop points, and it reports them by setting their weight
    // to 0 in the caller's array. The point (2, 2.5) lies 0.35 off the line y = x. It also pulls a
    // line through all six points more than 0.01 away from each good point, so removing everything
    // beyond the tolerance after the first fit would leave no points.
    ASSERT_EQ(KxGeometryFits::BestFitLine2D(x.data(), y.data(), w.data(), 6, result, &rms, 0.01), 1);
    EXPECT_EQ(w, (std::vector<double>{1, 1, 0, 1, 1, 1}));
    EXPECT_NEAR(result[4], 50.0, 1e-7);
    EXPECT_NEAR(rms, 0.0, 1e-9);
}

TEST(KxGeometryFitsTest, CircleReproducesTheGeneratingCircle)
{
    GftPoints points;
    for (int i = 0; i < 8; ++i)
        points.Add(30.0 + 12.5 * std::cos(0.7 * i), -40.0 + 12.5 * std::sin(0.7 * i), 0.0, 0.5 + 0.25 * i);
    // A fixed radius of 0.0 asks the fit to find the radius, a positive one is taken as given.
    // Exact points must lead to the same circle both ways.
    for (double fixedRadius : {0.0, 12.5}) {
        double result[3];
        double statistics[4];
        ASSERT_EQ(KxGeometryFits::BestFitCircle(points.x.data(), points.y.data(), points.w.data(), points.Count(),
                                                result, statistics, fixedRadius),
                  1);
        EXPECT_NEAR(result[0], 30.0, 1e-6);
        EXPECT_NEAR(result[1], -40.0, 1e-6);
        EXPECT_NEAR(result[2], 12.5, 1e-6);
        EXPECT_NEAR(statistics[0], 0.0, 1e-6);
    }
}

TEST(KxGeometryFitsTest, CircleThroughThreePointsHasNoDeviations)
{
    // Three points on the upper half of a circle of radius 10 around the origin: as many points as
    // unknowns, so nothing is left to estimate deviations from.
    double x[] = {10.0, 0.0, -10.0}, y[] = {0.0, 10.0, 0.0}, w[] = {1.0, 1.0, 1.0};
    double result[3];
    double statistics[4] = {kGftUnset, kGftUnset, kGftUnset, kGftUnset};
    ASSERT_EQ(KxGeometryFits::BestFitCircle(x, y, w, 3, result, statistics, 0.0), 1);
    EXPECT_NEAR(result[0], 0.0, 1e-9);
    EXPECT_NEAR(result[1], 0.0, 1e-9);
    EXPECT_NEAR(result[2], 10.0, 1e-9);
    EXPECT_NEAR(statistics[0], 0.0, 1e-9);
    // Exact zeros that must really be written: the array starts with the sentinel, so an entry
    // left alone would fail here.
    EXPECT_EQ(statistics[1], 0.0);
    EXPECT_EQ(statistics[2], 0.0);
    EXPECT_EQ(statistics[3], 0.0);
}

TEST(KxGeometryFitsTest, CircleWithFixedRadiusKeepsIt)
{
    // Points of a circle of radius 5 fitted with radius 5.2: the radius stays, the centre moves to the best place.
    GftPoints points;
    for (int i = 0; i < 10; ++i)
        points.Add(2.0 + 5.0 * std::cos(0.6 * i), 3.0 + 5.0 * std::sin(0.6 * i), 0.0);
    double result[3];
    ASSERT_EQ(KxGeometryFits::BestFitCircle(points.x.data(), points.y.data(), points.w.data(), points.Count(), result,
                                            nullptr, 5.2),
              1);
    // Exact comparison, because the given radius has to be handed back as it is and not computed
    // again from the points.
    EXPECT_EQ(result[2], 5.2);
}

TEST(KxGeometryFitsTest, Line3DReproducesTheGeneratingLine)
{
    struct Case
    {
        double bearing, zenith;
    };
    // A general direction, one at the zero bearing, where the result may fall on either side of
    // 400, and a horizontal one, where the zenith angle is 100.
    for (const Case& c : {Case{312.4, 71.9}, Case{0.0, 50.0}, Case{137.0, 100.0}}) {
        const GftVec u = GftDirection(c.bearing, c.zenith);
        GftPoints points;
        for (double s : {-20.0, -7.0, 1.0, 4.5, 18.0, 30.0})
            points.Add(500.0 + s * u.x, 800.0 + s * u.y, 120.0 + s * u.z, 1.0 + s / 50.0);
        double result[7];
        double statistics[6];
        ASSERT_EQ(KxGeometryFits::BestFitLine3D(points.x.data(), points.y.data(), points.z.data(), points.w.data(),
                                                points.Count(), result, statistics),
                  1)
            << c.bearing;
        const GftVec fitted = GftDirection(result[3], result[4]);
        const GftVec axisPoint{result[0], result[1], result[2]};
        // The returned point may lie anywhere on the line, so the input points are measured from
        // the fitted axis instead of comparing coordinates.
        for (std::size_t i = 0; i < points.x.size(); ++i)
            EXPECT_NEAR(GftDistanceFromAxis({points.x[i], points.y[i], points.z[i]}, axisPoint, fitted), 0.0, 1e-6)
                << c.bearing;
        // The absolute value accepts a fitted direction opposite to the generating one, as both
        // describe the same line.
        EXPECT_NEAR(std::fabs(fitted.x * u.x + fitted.y * u.y + fitted.z * u.z), 1.0, 1e-12) << c.bearing;
        // The stations run from -20 to 30, a span of 50 whichever point they are counted from.
        EXPECT_NEAR(result[6] - result[5], 50.0, 1e-6) << c.bearing;
        EXPECT_NEAR(statistics[0], 0.0, 1e-6);
        EXPECT_GE(result[4], 0.0);
        EXPECT_LE(result[4], 200.0);
    }
}

TEST(KxGeometryFitsTest, Line3DRisingNorthAtHalfRightAngle)
{
    // The line lies in the plane x = 2 with z = y, so it climbs at 50 gon to the north. The
    // opposite sense would be bearing 200 with zenith 150, so this test also fixes which of the
    // two directions is returned.
    double x[] = {2.0, 2.0, 2.0, 2.0}, y[] = {0.0, 1.0, 3.0, 6.0}, z[] = {0.0, 1.0, 3.0, 6.0}, w[] = {1, 1, 2, 1};
    double result[7];
    ASSERT_EQ(KxGeometryFits::BestFitLine3D(x, y, z, w, 4, result, nullptr), 1);
    EXPECT_NEAR(GftAngleDifference(result[3], 0.0), 0.0, 1e-6);
    EXPECT_NEAR(result[4], 50.0, 1e-6);
}

TEST(KxGeometryFitsTest, Line3DVerticalLineEndsWithZenithNearZero)
{
    double x[] = {5.0, 5.0, 5.0, 5.0}, y[] = {7.0, 7.0, 7.0, 7.0}, z[] = {1.0, 2.0, 4.0, 9.0}, w[] = {1, 1, 1, 1};
    double result[7];
    ASSERT_EQ(KxGeometryFits::BestFitLine3D(x, y, z, w, 4, result, nullptr), 1);
    // A vertical line has no bearing, so result[3] is not checked. The zenith angle must be near 0
    // and not near 200: the direction points up.
    EXPECT_NEAR(result[4], 0.0, 1e-6);
    EXPECT_NEAR(result[0], 5.0, 1e-6);
    EXPECT_NEAR(result[1], 7.0, 1e-6);
    // The heights run from 1 to 9, which gives the span of 8.
    EXPECT_NEAR(result[6] - result[5], 8.0, 1e-6);
}

TEST(KxGeometryFitsTest, PlaneRisingNorthLooksSouthDownhill)
{
    // z = 0.5·y: the downhill direction is south (200 gon), the inclination atan(0.5) = 29.51672353 gon.
    GftPoints points;
    for (int i = 0; i < 12; ++i) {
        // Different angular steps in x and y scatter the points over the plane. On one line they
        // would not fix its tilt.
        const double px = 3.0 * std::cos(1.3 * i) + 0.2 * i, py = 4.0 * std::sin(0.8 * i);
        points.Add(px, py, 10.0 + 0.5 * py, 0.5 + 0.1 * i);
    }
    double result[5];
    double statistics[3];
    ASSERT_EQ(KxGeometryFits::BestFitPlane(points.x.data(), points.y.data(), points.z.data(), points.w.data(),
                                           points.Count(), result, statistics),
              1);
    EXPECT_NEAR(result[3], 200.0, 1e-6);
    EXPECT_NEAR(result[4], 29.51672353, 1e-6);
    EXPECT_NEAR(statistics[0], 0.0, 1e-6);
    // The downhill bearing and the inclination are at the same time the bearing and zenith angle
    // of the upward normal. Here the normal is parallel to (0, -0.5, 1), which looks south and
    // leans atan(0.5) from the vertical.
    const GftVec normal = GftDirection(result[3], result[4]);
    for (std::size_t i = 0; i < points.x.size(); ++i) {
        const double e = (points.x[i] - result[0]) * normal.x + (points.y[i] - result[1]) * normal.y +
                         (points.z[i] - result[2]) * normal.z;
        EXPECT_NEAR(e, 0.0, 1e-6) << i;
    }
}

TEST(KxGeometryFitsTest, SphereReproducesTheGeneratingSphere)
{
    GftPoints points;
    // The zenith angles go from 12 to 155 gon while the bearing keeps turning, so the points lie
    // in no common plane and fix the centre in all three directions.
    for (int i = 0; i < 14; ++i) {
        const GftVec u = GftDirection(37.0 * i, 12.0 + 11.0 * i);
        points.Add(10.0 + 3.2 * u.x, 20.0 + 3.2 * u.y, 5.0 + 3.2 * u.z, 1.0 + 0.1 * i);
    }
    for (double fixedRadius : {0.0, 3.2}) {
        double result[4];
        double statistics[5];
        // The sphere fit is given its count as a 32-bit number, unlike the other fits called here,
        // hence the cast.
        ASSERT_EQ(KxGeometryFits::BestFitSphere(points.x.data(), points.y.data(), points.z.data(), points.w.data(),
                                                static_cast<std::int32_t>(points.Count()), result, statistics,
                                                fixedRadius),
                  1)
            << fixedRadius;
        EXPECT_NEAR(result[0], 10.0, 1e-6);
        EXPECT_NEAR(result[1], 20.0, 1e-6);
        EXPECT_NEAR(result[2], 5.0, 1e-6);
        EXPECT_NEAR(result[3], 3.2, 1e-6);
        EXPECT_NEAR(statistics[0], 0.0, 1e-6);
        if (fixedRadius > 0.0) {
            // Must be exactly zero with a given radius, since the radius is then no unknown of the
            // fit.
            EXPECT_EQ(statistics[4], 0.0);
        }
    }
}

TEST(KxGeometryFitsTest, CylinderReproducesTheGeneratingCylinder)
{
    struct Case
    {
        double bearing, zenith;
        double startBearing, startZenith;
    };
    // A tilted axis, and vertical axes (start within 5 gon of up or down) that go through the exchanged frame.
    const std::vector<Case> cases = {{48.0, 62.0, 47.0, 63.0}, {0.0, 0.0, 30.0, 2.0}, {0.0, 200.0, 170.0, 197.0}};
    const GftVec centre{100.0, 200.0, 30.0};
    for (const Case& c : cases) {
        const GftPoints points = GftCylinderPoints(centre, c.bearing, c.zenith, 0.8);
        // Input and output in one array: the axis point, bearing, zenith angle and radius are
        // start values that the fit improves, and entries 5 and 6 receive the stations of the
        // ends. The start is off by a few centimetres in position and radius.
        double parameters[8] = {centre.x + 0.03, centre.y - 0.02, centre.z, c.startBearing, c.startZenith, 0, 0, 0.75};
        double statistics[7];
        ASSERT_EQ(KxGeometryFits::BestFitCylinder(points.x.data(), points.y.data(), points.z.data(), points.w.data(),
                                                  points.Count(), parameters, statistics),
                  1)
            << c.zenith;
        EXPECT_NEAR(parameters[7], 0.8, 1e-6) << c.zenith;
        EXPECT_NEAR(statistics[0], 0.0, 1e-6) << c.zenith;
        const GftVec axisPoint{parameters[0], parameters[1], parameters[2]};
        const GftVec u = GftDirection(parameters[3], parameters[4]);
        // The fitted axis point may have slid along the axis, so only its distance from the true
        // axis is checked.
        EXPECT_NEAR(GftDistanceFromAxis(axisPoint, centre, GftDirection(c.bearing, c.zenith)), 0.0, 1e-6);
        for (std::size_t i = 0; i < points.x.size(); ++i)
            EXPECT_NEAR(GftDistanceFromAxis({points.x[i], points.y[i], points.z[i]}, axisPoint, u), 0.8, 1e-6) << i;
        if (c.zenith == 0.0 || c.zenith == 200.0) {
            // For a vertical axis up and down are equally right, so the zenith angle may be near 0
            // or near 200. The bearing has no meaning there and is not compared.
            EXPECT_NEAR(std::min(parameters[4], 200.0 - parameters[4]), 0.0, 1e-6) << c.zenith;
        }
        // The 24 points make 23 steps of 0.37, or 8.51. The sign also shows that the lower station
        // comes first.
        EXPECT_NEAR(parameters[6] - parameters[5], 23 * 0.37, 1e-6) << c.zenith;
    }
}

// ---- Noisy points against the oracle ------------------------------------------------------------------------------

TEST(KxGeometryFitsTest, NoisyLine2DAgreesWithSvd)
{
    GFT_ORACLE("line2d", oracle);
    GftPoints& p = oracle.points;
    double result[5];
    ASSERT_EQ(KxGeometryFits::BestFitLine2D(p.x.data(), p.y.data(), p.w.data(), p.Count(), result, nullptr, 0.0), 1);
    // The full period of 400 is used, so the sense of the line has to match the oracle's as well
    // as its position.
    EXPECT_NEAR(GftAngleDifference(result[4], oracle.expected[0]), 0.0, 1e-4);
}

TEST(KxGeometryFitsTest, NoisyLine3DAgreesWithSvd)
{
    GFT_ORACLE("line3d", oracle);
    GftPoints& p = oracle.points;
    double result[7];
    ASSERT_EQ(KxGeometryFits::BestFitLine3D(p.x.data(), p.y.data(), p.z.data(), p.w.data(), p.Count(), result, nullptr),
              1);
    // A line has two directions: compare in the oracle's (zenith angle up to 100).
    double bearing = result[3], zenith = result[4];
    // Turning the direction round: bearing 300 with zenith 120 becomes bearing 500 with zenith 80.
    // The 500 needs no reduction, because the comparison below treats it like 100.
    if (zenith > 100.0) {
        bearing += 200.0;
        zenith = 200.0 - zenith;
    }
    EXPECT_NEAR(GftAngleDifference(bearing, oracle.expected[0]), 0.0, 1e-4);
    EXPECT_NEAR(zenith, oracle.expected[1], 1e-4);
}

TEST(KxGeometryFitsTest, NoisyPlaneAgreesWithSvd)
{
    GFT_ORACLE("plane", oracle);
    GftPoints& p = oracle.points;
    double result[5];
    double statistics[3];
    ASSERT_EQ(
        KxGeometryFits::BestFitPlane(p.x.data(), p.y.data(), p.z.data(), p.w.data(), p.Count(), result, statistics), 1);
    EXPECT_NEAR(GftAngleDifference(result[3], oracle.expected[0]), 0.0, 1e-4);
    EXPECT_NEAR(result[4], oracle.expected[1], 1e-4);
    // Shows that the first statistic is in the unit of the coordinates. The margin of 0.002 is
    // wide because a finite sample meets its sigma only roughly.
    EXPECT_NEAR(statistics[0], 0.005, 0.002); // the noise the points were made with
}

TEST(KxGeometryFitsTest, NoisyCircleAgreesWithLeastSquares)
{
    GFT_ORACLE("circle", oracle);
    GftPoints& p = oracle.points;
    double result[3];
    double statistics[4];
    ASSERT_EQ(KxGeometryFits::BestFitCircle(p.x.data(), p.y.data(), p.w.data(), p.Count(), result, statistics, 0.0), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(result[i], oracle.expected[static_cast<std::size_t>(i)], 1e-3) << i;
    // With more points than unknowns and noise in them this value must be positive, while the
    // three-point circle requires exactly 0 for it.
    EXPECT_GT(statistics[3], 0.0);
}

TEST(KxGeometryFitsTest, NoisySphereAgreesWithLeastSquares)
{
    GFT_ORACLE("sphere", oracle);
    GftPoints& p = oracle.points;
    double result[4];
    ASSERT_EQ(KxGeometryFits::BestFitSphere(p.x.data(), p.y.data(), p.z.data(), p.w.data(),
                                            static_cast<std::int32_t>(p.Count()), result, nullptr, 0.0),
              1);
    // The tolerance is far below the noise of 0.005: both programs must find the same minimum for
    // the same points, which need not be the sphere the points were made from.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(result[i], oracle.expected[static_cast<std::size_t>(i)], 1e-5) << i;
}

TEST(KxGeometryFitsTest, NoisyCylinderAgreesWithLeastSquares)
{
    GFT_ORACLE("cylinder", oracle);
    GftPoints& p = oracle.points;
    const std::vector<double>& e = oracle.expected; // x, y, z of the axis point, bearing, zenith angle, radius
    // The start values only have to be near the solution. Entries 5 and 6 are outputs, so their
    // zeros play no part as a start.
    double parameters[8] = {100.05, 199.95, 30.0, 47.0, 63.0, 0, 0, 0.75};
    double statistics[7];
    ASSERT_EQ(KxGeometryFits::BestFitCylinder(p.x.data(), p.y.data(), p.z.data(), p.w.data(), p.Count(), parameters,
                                              statistics),
              1);
    // The angles are not compared directly. Distances at the axis point and at both ends hold
    // position and tilt to 1 mm, and they work as well if the fitted axis runs the other way.
    const GftVec fitted = GftDirection(parameters[3], parameters[4]);
    const GftVec expected = GftDirection(e[3], e[4]);
    EXPECT_NEAR(GftDistanceFromAxis({parameters[0], parameters[1], parameters[2]}, {e[0], e[1], e[2]}, expected), 0.0,
                1e-3);
    // The far ends of the stations, 6 m from the axis point, lie within 1 mm of the oracle's axis.
    for (double s : {parameters[5], parameters[6]})
        EXPECT_NEAR(GftDistanceFromAxis(
                        {parameters[0] + s * fitted.x, parameters[1] + s * fitted.y, parameters[2] + s * fitted.z},
                        {e[0], e[1], e[2]}, expected),
                    0.0, 1e-3);
    EXPECT_NEAR(parameters[7], e[5], 1e-3);
    EXPECT_NEAR(statistics[0], 0.005, 0.002);
}

// ---- Degenerate input ------------------------------------------------------------------------------------------

TEST(KxGeometryFitsTest, CollinearPointsGiveNoCircle)
{
    double x[] = {0.0, 1.0, 2.0, 3.0}, y[] = {0.0, 2.0, 4.0, 6.0}, w[] = {1, 1, 1, 1};
    double result[3] = {kGftUnset, kGftUnset, kGftUnset};
    double statistics[4] = {kGftUnset, kGftUnset, kGftUnset, kGftUnset};
    // EXPECT and not ASSERT, so that the sentinels are still checked if the return value is wrong.
    // The points lie on y = 2x, and no circle of finite radius passes through them.
    EXPECT_EQ(KxGeometryFits::BestFitCircle(x, y, w, 4, result, statistics, 0.0), 0);
    for (double v : result)
        EXPECT_EQ(v, kGftUnset);
    for (double v : statistics)
        EXPECT_EQ(v, kGftUnset);
}

TEST(KxGeometryFitsTest, CoplanarPointsGiveNoSphere)
{
    // All points on one great circle of the sphere.
    GftPoints points;
    // A circle of radius 4 at height 2 lies on endlessly many spheres, whose centres are all on
    // the vertical line through its middle, so a free radius has no single answer.
    for (int i = 0; i < 10; ++i)
        points.Add(4.0 * std::cos(0.6 * i), 4.0 * std::sin(0.6 * i), 2.0);
    double result[4] = {kGftUnset, kGftUnset, kGftUnset, kGftUnset};
    double statistics[5] = {kGftUnset, kGftUnset, kGftUnset, kGftUnset, kGftUnset};
    EXPECT_EQ(KxGeometryFits::BestFitSphere(points.x.data(), points.y.data(), points.z.data(), points.w.data(), 10,
                                            result, statistics, 0.0),
              0);
    for (double v : result)
        EXPECT_EQ(v, kGftUnset);
    for (double v : statistics)
        EXPECT_EQ(v, kGftUnset);
}

TEST(KxGeometryFitsTest, ManyCoplanarPointsAreRefused)
{
    // 600 points of a tilted great circle: refused by their common plane (a search over all quadruples would keep
    // the test program busy for minutes).
    const GftVec u = GftUnit({0.3, -0.2, 0.9});
    // e1 and e2 span the plane at right angles to u. Its tilt makes x, y and z all vary, so the
    // common plane cannot be seen from one constant coordinate and holds only to rounding.
    const GftVec e1 = GftUnit(GftCross(u, {1, 0, 0}));
    const GftVec e2 = GftCross(u, e1);
    GftPoints points;
    // 600 points have about 5.3 thousand million quadruples, which is why the refusal has to come
    // from a cheaper test.
    for (int i = 0; i < 600; ++i) {
        const double c = 4.0 * std::cos(0.01 * i), t = 4.0 * std::sin(0.01 * i);
        points.Add(7.0 + c * e1.x + t * e2.x, 8.0 + c * e1.y + t * e2.y, 9.0 + c * e1.z + t * e2.z);
    }
    double result[4] = {kGftUnset, kGftUnset, kGftUnset, kGftUnset};
    EXPECT_EQ(KxGeometryFits::BestFitSphere(points.x.data(), points.y.data(), points.z.data(), points.w.data(), 600,
                                            result, nullptr, 0.0),
              0);
    EXPECT_EQ(result[0], kGftUnset);
}

TEST(KxGeometryFitsTest, ASphereWhoseFirstPointsLieInOnePlaneIsStillFitted)
{
    // Thousands of points of one great circle come first, the rest of the sphere after them: a search for four
    // points spanning a volume that stops early finds none among the first, yet the points span the sphere; with a
    // free and with a fixed radius.
    const GftVec u = GftUnit({0.2, 0.7, -0.3});
    const GftVec e1 = GftUnit(GftCross(u, {0, 0, 1}));
    const GftVec e2 = GftCross(u, e1);
    const GftVec centre{512.25, 1024.5, 33.75};
    const double radius = 4.0;
    GftPoints points;
    // The circle outnumbers the other points by 12000 to 40, so the first point off its plane
    // comes only after 12000 entries.
    constexpr int kOnCircle = 12000;
    for (int i = 0; i < kOnCircle; ++i) {
        const double a = 6.2 * i / kOnCircle, c = radius * std::cos(a), t = radius * std::sin(a);
        points.Add(centre.x + c * e1.x + t * e2.x, centre.y + c * e1.y + t * e2.y, centre.z + c * e1.z + t * e2.z);
    }
    // Only these 40 points fix the centre along u. Even with the radius given, moving the centre
    // by h along u changes the distance to the circle's points by only about h²/8, or 0.000000125
    // for 1 mm.
    for (int i = 0; i < 40; ++i) {
        const GftVec d = GftDirection(23.0 * i, 15.0 + 4.0 * i);
        points.Add(centre.x + radius * d.x, centre.y + radius * d.y, centre.z + radius * d.z);
    }
    for (double fixedRadius : {0.0, radius}) {
        double result[4] = {kGftUnset, kGftUnset, kGftUnset, kGftUnset};
        ASSERT_EQ(KxGeometryFits::BestFitSphere(points.x.data(), points.y.data(), points.z.data(), points.w.data(),
                                                static_cast<std::int32_t>(points.Count()), result, nullptr,
                                                fixedRadius),
                  1)
            << fixedRadius;
        EXPECT_NEAR(result[0], centre.x, 1e-6);
        EXPECT_NEAR(result[1], centre.y, 1e-6);
        EXPECT_NEAR(result[2], centre.z, 1e-6);
        EXPECT_NEAR(result[3], radius, 1e-6);
    }
}

TEST(KxGeometryFitsTest, UnusableWeightsWriteNothing)
{
    GftPoints points = GftCylinderPoints({1.0, 2.0, 3.0}, 48.0, 62.0, 0.8);
    // The plane fits take 1e-6 and more; the line, circle and sphere fits only weights above 1e-6.
    for (double weight : {1e-6, 1e-7}) {
        std::vector<double> w(points.x.size(), weight);
        // Eight and seven entries are what the cylinder needs, the largest of the fits here, so
        // one pair of buffers serves them all and entries a smaller fit does not use are checked
        // too.
        std::array<double, 8> out;
        std::array<double, 7> statistics;
        // Checks each entry of both buffers and names the fit. The buffers are not filled again
        // between the calls, so the first name that appears in a failure is the fit that wrote.
        const auto unchanged = [&](const char* fit) {
            for (double v : out)
                EXPECT_EQ(v, kGftUnset) << fit << " " << weight;
            for (double v : statistics)
                EXPECT_EQ(v, kGftUnset) << fit << " " << weight;
        };
        const auto reset = [&] {
            out.fill(kGftUnset);
            statistics.fill(kGftUnset);
        };
        const std::int64_t n = points.Count();
        reset();
        double rms = kGftUnset;
        EXPECT_EQ(KxGeometryFits::BestFitLine2D(points.x.data(), points.y.data(), w.data(), n, out.data(), &rms, 0.0),
                  0);
        EXPECT_EQ(rms, kGftUnset);
        unchanged("line2d");
        EXPECT_EQ(KxGeometryFits::BestFitCircle(points.x.data(), points.y.data(), w.data(), n, out.data(),
                                                statistics.data(), 0.0),
                  0);
        unchanged("circle");
        EXPECT_EQ(KxGeometryFits::BestFitSphere(points.x.data(), points.y.data(), points.z.data(), w.data(),
                                                static_cast<std::int32_t>(n), out.data(), statistics.data(), 0.0),
                  0);
        unchanged("sphere");
        // At 1e-6 the remaining three fits would accept the points, so they run only in the second
        // round.
        if (weight >= 1e-6) continue;
        EXPECT_EQ(KxGeometryFits::BestFitLine3D(points.x.data(), points.y.data(), points.z.data(), w.data(), n,
                                                out.data(), statistics.data()),
                  0);
        unchanged("line3d");
        EXPECT_EQ(KxGeometryFits::BestFitPlane(points.x.data(), points.y.data(), points.z.data(), w.data(), n,
                                               out.data(), statistics.data()),
                  0);
        unchanged("plane");
        // The cylinder fit also refuses a start radius of zero, so a positive one is given to keep
        // the radius from being the reason. The sentinel goes back in afterwards, because the test
        // itself changed the entry that unchanged() looks at.
        out[7] = 0.75;
        EXPECT_EQ(KxGeometryFits::BestFitCylinder(points.x.data(), points.y.data(), points.z.data(), w.data(), n,
                                                  out.data(), statistics.data()),
                  0);
        out[7] = kGftUnset;
        unchanged("cylinder");
    }
}

TEST(KxGeometryFitsTest, WeightOfOneMillionthCountsForTheSpaceLine)
{
    // Three points on the horizontal diagonal x = y, each with the smallest weight that still
    // counts. The bearing of 50 shows that the line was really computed from them.
    double x[] = {0.0, 1.0, 2.0}, y[] = {0.0, 1.0, 2.0}, z[] = {0.0, 0.0, 0.0}, w[] = {1e-6, 1e-6, 1e-6};
    double result[7];
    EXPECT_EQ(KxGeometryFits::BestFitLine3D(x, y, z, w, 3, result, nullptr), 1);
    EXPECT_NEAR(result[3], 50.0, 1e-6);
}

TEST(KxGeometryFitsTest, Line3DWithStationsWithinOneMillimetreWritesNothing)
{
    // The points are distinct and collinear, so the direction would exist; the refusal comes from
    // their span of 0.0008, which is less than 0.001.
    double x[] = {0.0, 0.0004, 0.0008}, y[] = {0.0, 0.0, 0.0}, z[] = {0.0, 0.0, 0.0}, w[] = {1, 1, 1};
    double result[7] = {kGftUnset, kGftUnset, kGftUnset, kGftUnset, kGftUnset, kGftUnset, kGftUnset};
    EXPECT_EQ(KxGeometryFits::BestFitLine3D(x, y, z, w, 3, result, nullptr), 0);
    for (double v : result)
        EXPECT_EQ(v, kGftUnset);
}

TEST(KxGeometryFitsTest, CylinderFailingInTheExchangedFrameKeepsTheStartValues)
{
    // Points of one horizontal ring around a vertical axis: their stations along the axis do not spread.
    GftPoints points;
    for (int i = 0; i < 8; ++i)
        points.Add(5.0 + 2.0 * std::cos(0.8 * i), 6.0 + 2.0 * std::sin(0.8 * i), 3.0);
    // A start zenith of 1.5 is within 5 gon of vertical and so selects the exchanged frame. All
    // points have height 3.0, so the stations have no spread and the fit fails there.
    const double start[8] = {5.1, 6.1, 3.0, 12.0, 1.5, kGftUnset, kGftUnset, 1.9};
    double parameters[8];
    std::copy(start, start + 8, parameters);
    EXPECT_EQ(KxGeometryFits::BestFitCylinder(points.x.data(), points.y.data(), points.z.data(), points.w.data(),
                                              points.Count(), parameters, nullptr),
              0);
    // Exact comparison of all eight entries: neither exchanged coordinates nor angles converted to
    // the other frame and back may reach the caller when the fit fails.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(parameters[i], start[i]) << i;
}

TEST(KxGeometryFitsTest, CylinderWithoutStartRadiusWritesNothing)
{
    const GftPoints points = GftCylinderPoints({1.0, 2.0, 3.0}, 48.0, 62.0, 0.8);
    // The axis values are those the points were made with, so the start radius of 0.0 is the only
    // thing that can cause the refusal.
    double parameters[8] = {1.0, 2.0, 3.0, 48.0, 62.0, kGftUnset, kGftUnset, 0.0};
    EXPECT_EQ(KxGeometryFits::BestFitCylinder(points.x.data(), points.y.data(), points.z.data(), points.w.data(),
                                              points.Count(), parameters, nullptr),
              0);
    EXPECT_EQ(parameters[3], 48.0);
    EXPECT_EQ(parameters[5], kGftUnset);
}

TEST(KxGeometryFitsTest, ArcFitAnswersZero)
{
    double values[3] = {1.0, 2.0, 3.0};
    double result[3] = {kGftUnset, kGftUnset, kGftUnset};
    // One array serves for all array arguments except the result, since only the answer 0 and the
    // untouched first entry of result are checked.
    EXPECT_EQ(KxGeometryFits::BestFitArc2D(values, values, values, values, result, 3, 0.0, values, values, 0.0), 0);
    EXPECT_EQ(result[0], kGftUnset);
}

#undef GFT_ORACLE
