// A sheet polyline as an alignment: feet, stations and signed offsets of points against a three-leg line equal
// shapely's `project` and distance on the line prolonged along its end segments (tests/data/measure/
// orthogonal_oracle.py, whose printed rows are the table below); arcs against a hand calculation; one side, the
// reversal, a closed line without prolongations, the gradient and the reduced station.

#include "measure/KxSheetAxis.h"

#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxsheetaxistest
{
using V = KxSheetAxis::Vertex;

const std::vector<V> kLine = {{0, 0, 0, 0}, {40, 0, 0, 0}, {60, 30, 0, 0}, {100, 30, 0, 0}};
constexpr double kLength = 116.05551275463989;

bool Foot(const KxSheetAxis& axis, double x, double y, KxSheetAxis::Foot* foot)
{
    return axis.FindFoot(x, y, axis.FirstStation() - 1500.0, axis.LastStation() + 1500.0, -1500.0, 1500.0, foot);
}
} // namespace kxsheetaxistest

TEST(KxSheetAxis, FeetEqualShapelyProjectAndSignedDistanceOnTheProlongedLine)
{
    using namespace kxsheetaxistest;
    struct Case
    {
        double x, y, station, offset, footX, footY;
    };
    // orthogonal_oracle.py: point, station, offset (right positive), foot.
    const Case cases[] = {
        {20, -10, 20, 10, 20, 0},
        {50, 30, 70.5085107923876, -8.32050294337844, 56.9230769230769, 25.3846153846154},
        {-15, 5, -15, -5, -15, 0},
        {120, 25, 136.05551275464, 5, 120, 30},
        {40, 10, 48.3205029433784, -5.54700196225229, 44.6153846153846, 6.92307692307691},
        {70, 40, 86.0555127546399, -10, 70, 30},
        {80, 30, 96.0555127546399, 0, 80, 30},
        {45, -3, 40.2773500981127, 5.82435206036491, 40.1538461538462, 0.230769230769318},
        {30, 12, 30, -12, 30, 0},
    };
    const KxSheetAxis axis(kLine);
    ASSERT_EQ(axis.ElementCount(), 3);
    EXPECT_NEAR(axis.Length(), kLength, 1e-12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.x << ", " << c.y);
        KxSheetAxis::Foot foot;
        ASSERT_TRUE(Foot(axis, c.x, c.y, &foot));
        EXPECT_NEAR(foot.station, c.station, 1e-9);
        EXPECT_NEAR(foot.offset, c.offset, 1e-9);
        EXPECT_NEAR(foot.x, c.footX, 1e-9);
        EXPECT_NEAR(foot.y, c.footY, 1e-9);
        const KxSheetAxis::Place at = axis.At(foot.station);
        EXPECT_NEAR(at.x, c.footX, 1e-9) << "the place of the station is the foot";
        EXPECT_NEAR(at.y, c.footY, 1e-9);
    }
}

TEST(KxSheetAxis, WindowsLimitTheFeet)
{
    const KxSheetAxis axis(kxsheetaxistest::kLine);
    KxSheetAxis::Foot foot;
    ASSERT_TRUE(axis.FindFoot(-15, 5, 0.0, kxsheetaxistest::kLength, -100, 100, &foot));
    EXPECT_EQ(foot.station, 0.0) << "without the prolongation the start vertex is the foot";
    EXPECT_NEAR(std::fabs(foot.offset), std::hypot(15.0, 5.0), 1e-12);
    EXPECT_FALSE(axis.FindFoot(20, -10, -1500, 1500, -5, 5, &foot)) << "10 to the right is outside +-5";
    ASSERT_TRUE(axis.FindFoot(20, -10, -1500, 1500, 0, 20, &foot));
    EXPECT_NEAR(foot.offset, 10.0, 1e-12);
}

// A half circle of radius 10 from (0, 0) to (20, 0), counter-clockwise (bulge 1), runs below its chord through
// (10, -10); its length is 10 pi. A point 15 from the centre straight below lies 5 outside, on the right.
TEST(KxSheetAxis, ArcsAreMeasuredOnTheCircleNotOnChords)
{
    const KxSheetAxis axis(std::vector<KxSheetAxis::Vertex>{{0, 0, 0, 1.0}, {20, 0, 0, 0}, {40, 0, 0, 0}});
    EXPECT_NEAR(axis.Length(), 10.0 * M_PI + 20.0, 1e-12);
    KxSheetAxis::Foot foot;
    ASSERT_TRUE(kxsheetaxistest::Foot(axis, 10, -15, &foot));
    EXPECT_NEAR(foot.station, 5.0 * M_PI, 1e-12);
    EXPECT_NEAR(foot.offset, 5.0, 1e-12);
    EXPECT_NEAR(foot.x, 10.0, 1e-12);
    EXPECT_NEAR(foot.y, -10.0, 1e-12);
    // Inside the circle, at 45 degrees below the chord's left end: 10 - 6 = 4 inside, on the left.
    const double c = std::sqrt(0.5);
    ASSERT_TRUE(kxsheetaxistest::Foot(axis, 10 - 6 * c, -6 * c, &foot));
    EXPECT_NEAR(foot.station, 10.0 * M_PI / 4.0, 1e-12);
    EXPECT_NEAR(foot.offset, -4.0, 1e-12);
    const KxSheetAxis::Place bottom = axis.At(5.0 * M_PI);
    EXPECT_NEAR(std::remainder(bottom.direction, 360.0), 0.0, 1e-12) << "heading east at the bottom of the arc";
    const KxSheetAxis::Place leg = axis.At(10.0 * M_PI + 5.0);
    EXPECT_NEAR(leg.x, 25.0, 1e-12);
    EXPECT_NEAR(leg.y, 0.0, 1e-12);
}

TEST(KxSheetAxis, OneSideStandsAloneFromStationZero)
{
    KxSheetAxis axis(kxsheetaxistest::kLine);
    axis.KeepSide(2);
    ASSERT_EQ(axis.ElementCount(), 1);
    EXPECT_EQ(axis.FirstStation(), 0.0);
    EXPECT_NEAR(axis.LastStation(), std::hypot(20.0, 30.0), 1e-12);
    KxSheetAxis::Foot foot;
    ASSERT_TRUE(kxsheetaxistest::Foot(axis, 20, -10, &foot));
    EXPECT_LT(foot.station, 0.0) << "the first leg's point lies before the second leg's start";
    KxSheetAxis beyond(kxsheetaxistest::kLine);
    beyond.KeepSide(7);
    EXPECT_NEAR(beyond.Length(), 40.0, 1e-12) << "a number above the count takes the last leg";
    EXPECT_NEAR(beyond.At(0.0).x, 60.0, 1e-12);
}

TEST(KxSheetAxis, ReversedLineRunsBackwardsWithTheOffsetsTurned)
{
    KxSheetAxis axis(std::vector<KxSheetAxis::Vertex>{{0, 0, 0, 1.0}, {20, 0, 0, 0}, {40, 0, 0, 0}});
    axis.Reverse();
    KxSheetAxis::Foot foot;
    ASSERT_TRUE(kxsheetaxistest::Foot(axis, 10, -15, &foot));
    EXPECT_NEAR(foot.station, 20.0 + 5.0 * M_PI, 1e-12);
    EXPECT_NEAR(foot.offset, -5.0, 1e-12);
    EXPECT_NEAR(axis.At(0.0).x, 40.0, 1e-12);
    EXPECT_NEAR(std::remainder(axis.At(0.0).direction - 180.0, 360.0), 0.0, 1e-12);
}

TEST(KxSheetAxis, AClosedLineHasNoProlongations)
{
    const KxSheetAxis axis(std::vector<KxSheetAxis::Vertex>{{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 0, 0, 0}});
    ASSERT_TRUE(axis.IsClosed());
    KxSheetAxis::Foot foot;
    ASSERT_TRUE(kxsheetaxistest::Foot(axis, -3, -4, &foot));
    EXPECT_NEAR(foot.station, 0.0, 1e-12) << "the corner at the start, not a prolongation";
    EXPECT_NEAR(std::fabs(foot.offset), 5.0, 1e-12);
}

TEST(KxSheetAxis, GradientRunsLinearlyBetweenTheVertexHeights)
{
    const KxSheetAxis flat(kxsheetaxistest::kLine);
    double h = -1.0;
    EXPECT_FALSE(flat.Elevation(10.0, &h)) << "no vertex height: no gradient";
    const KxSheetAxis axis(std::vector<KxSheetAxis::Vertex>{{0, 0, 100, 0}, {40, 0, 104, 0}, {40, 30, 110, 0}});
    ASSERT_TRUE(axis.Elevation(10.0, &h));
    EXPECT_NEAR(h, 101.0, 1e-12);
    ASSERT_TRUE(axis.Elevation(55.0, &h));
    EXPECT_NEAR(h, 107.0, 1e-12);
    EXPECT_FALSE(axis.Elevation(-1.0, &h));
    EXPECT_FALSE(axis.Elevation(71.0, &h));
}

// On UTM zone 32 at the central meridian and height 0 the grid scale is k0 = 0.9996, so a natural station is the
// grid station / 0.9996 (to a few 1e-8 relative over 100 m; the height correction vanishes at height 0).
TEST(KxSheetAxis, ReducedStationsTurnGridIntoNaturalLengths)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    utm.SetSiteLevel(0.0);
    const double e = 32500000.0, n = 5500000.0;
    const KxSheetAxis axis(std::vector<KxSheetAxis::Vertex>{{e, n, 0, 0}, {e + 60, n, 0, 0}, {e + 60, n + 40, 0, 0}});
    for (double s : {30.0, 60.0, 90.0, 130.0, -20.0}) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(axis.ReducedStation(s, utm), s / 0.9996, std::fabs(s) * 1e-6);
    }
    EXPECT_GT(axis.ReducedStation(100.0, utm), 100.0);
}
