// The new point of the relative coordinates: polar and rectangular values in the grid and along the last segment,
// the tangent bearing at the end of straight and curved segments, the height modes and the reduction of typed
// lengths on an ETRS89/UTM 32 datum. Expected positions are hand calculations (given with each case); reduced
// lengths are what KxDatum::ReduceDist gives for the point and height the rule names.

#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "polytasks/KxRelativePoint.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxrelativepointtest
{
constexpr double kRelUnset = KxRelativePoint::kNotSet;

struct RelTangentCase
{
    const char* name;
    KxPoint start, end;
    double radius;
    const char* type;
    double bearing; ///< gon
};

KxRelativePoint RelBased(const KxPoint3D& base, const KxPoint3D& previous = KxPoint3D())
{
    KxRelativePoint point;
    point.SetBase(base, previous, 0.0, QString());
    return point;
}

KxDatum& RelUtm32()
{
    static KxDatum datum;
    static const int defined = datum.SetDefinition(kxdatumtest::Utm32Definition(), QString());
    EXPECT_EQ(defined, 1);
    return datum;
}

/// 100 km east of the central meridian of zone 32, where the grid scale is about 0.99972.
const KxPoint3D kRelUtmBase(32600000.0, 5500000.0, 100.0);
} // namespace kxrelativepointtest

using namespace kxrelativepointtest;

// The centre of a clockwise short arc lies right of the chord; the tangent at the end is the bearing from the
// centre to the end plus a quarter turn (minus one for counter-clockwise arcs).
TEST(KxRelativePointTest, TangentBearingAtTheEndOfStraightAndCurvedSegments)
{
    const RelTangentCase cases[] = {
        {"straight east", {0, 0}, {10, 0}, 0.0, "", 100.0},
        {"straight south-west", {0, 0}, {-5, -5}, 0.0, "", 250.0},
        {"radius of 1e-4 is straight", {0, 0}, {0, 10}, 1e-4, "", 0.0},
        // Centre (10, 0): the end (10, 10) lies north of it, the clockwise arc heads east there.
        {"clockwise quarter circle", {0, 0}, {10, 10}, 10.0, "", 100.0},
        // Centre (0, 10): the end lies east of it, counter-clockwise heads north.
        {"counter-clockwise quarter circle", {0, 0}, {10, 10}, -10.0, "", 0.0},
        // The long clockwise arc has its centre left of the chord, (0, 10): heading south at the end.
        {"long clockwise arc", {0, 0}, {10, 10}, 10.0, "x", 200.0},
        // Half circle: the centre is the chord's middle (5, 0); clockwise from (0, 0) to (10, 0) ends heading south.
        {"half circle", {0, 0}, {10, 0}, 5.0, "", 200.0},
    };
    for (const RelTangentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double bearing = KxRelativePoint::TangentBearing(c.start, c.radius, QString::fromLatin1(c.type), c.end);
        EXPECT_NEAR(std::remainder(bearing - c.bearing, 400.0), 0.0, 1e-9);
    }
    EXPECT_EQ(KxRelativePoint::TangentBearing({0, 0}, 4.0, QString(), {10, 0}), kRelUnset) << "radius below half the chord";
    EXPECT_EQ(KxRelativePoint::TangentBearing({3, 3}, 0.0, QString(), {3, 3}), kRelUnset) << "no direction";
    EXPECT_EQ(KxRelativePoint::TangentBearing(KxPoint(), 0.0, QString(), {3, 3}), kRelUnset);
}

TEST(KxRelativePointTest, PolarAndRectangularValuesInTheGrid)
{
    const KxRelativePoint point = RelBased(KxPoint3D(0.0, 0.0, kRelUnset));
    EXPECT_FALSE(point.HasTangent());
    const KxPoint polar = point.FromPolar(100.0, 10.0);
    EXPECT_NEAR(polar.x, 10.0, 1e-12);
    EXPECT_NEAR(polar.y, 0.0, 1e-12);
    const KxRelativePoint::Offsets offsets = point.OffsetsOf(polar);
    EXPECT_NEAR(offsets.first, 10.0, 1e-12);
    EXPECT_NEAR(offsets.second, 0.0, 1e-12);

    // 3-4-5: the bearing of (3, 4) is atan2(3, 4) = 40.9666 gon.
    const KxPoint rectangular = point.FromOffsets({3.0, 4.0});
    EXPECT_NEAR(rectangular.x, 3.0, 1e-12);
    EXPECT_NEAR(rectangular.y, 4.0, 1e-12);
    EXPECT_NEAR(point.AngleOf(rectangular), std::atan2(3.0, 4.0) * 200.0 / M_PI, 1e-9);
    EXPECT_NEAR(point.DistanceOf(rectangular), 5.0, 1e-12);
    EXPECT_EQ(point.AngleOf(KxPoint(0.000001, 0.0)), kRelUnset) << "within 1e-5 m of the base";
}

// After a segment heading east (bearing 100 gon) DL runs east and DQ to the right of it, that is south.
TEST(KxRelativePointTest, ValuesRelativeToTheLastSegment)
{
    KxRelativePoint point = RelBased(KxPoint3D(10.0, 0.0, kRelUnset), KxPoint3D(0.0, 0.0, kRelUnset));
    ASSERT_NEAR(point.TangentBearing(), 100.0, 1e-12);
    point.SetSegmentRelative(1);
    ASSERT_EQ(point.SegmentRelative(), 1);
    const KxPoint along = point.FromOffsets({5.0, 0.0});
    EXPECT_NEAR(along.x, 15.0, 1e-12);
    EXPECT_NEAR(along.y, 0.0, 1e-12);
    const KxPoint right = point.FromOffsets({5.0, 2.0});
    EXPECT_NEAR(right.x, 15.0, 1e-12);
    EXPECT_NEAR(right.y, -2.0, 1e-12);
    const KxRelativePoint::Offsets back = point.OffsetsOf(right);
    EXPECT_NEAR(back.first, 5.0, 1e-12);
    EXPECT_NEAR(back.second, 2.0, 1e-12);
    // Polar in segment mode: the angle counts from the segment's direction; 100 gon turns to the right (south).
    const KxPoint polar = point.FromPolar(100.0, 3.0);
    EXPECT_NEAR(polar.x, 10.0, 1e-12);
    EXPECT_NEAR(polar.y, -3.0, 1e-12);
    EXPECT_NEAR(point.AngleOf(polar), 100.0, 1e-9);

    // Without a previous vertex there is no segment to refer to.
    KxRelativePoint first = RelBased(KxPoint3D(10.0, 0.0, kRelUnset));
    first.SetSegmentRelative(1);
    EXPECT_EQ(first.SegmentRelative(), 0);
    point.SetBase(KxPoint3D(10.0, 0.0, kRelUnset), KxPoint3D(), 0.0, QString());
    EXPECT_EQ(point.SegmentRelative(), 0) << "re-based without a previous vertex";
}

TEST(KxRelativePointTest, HeightModes)
{
    // Base 10.0, previous 9.0 20 m before it: the gradient 1/20 continues to 10.5 at 10 m.
    KxRelativePoint point = RelBased(KxPoint3D(0.0, 0.0, 10.0), KxPoint3D(-20.0, 0.0, 9.0));
    point.SetHeightRule(KxRelativePoint::kGradient, 0.0, KxRelativePoint::kHeightValid);
    KxRelativePoint::Height h = point.HeightAt(10.0);
    EXPECT_NEAR(h.z, 10.5, 1e-12);
    EXPECT_EQ(h.validity, KxRelativePoint::kHeightValid);

    point.SetHeightRule(KxRelativePoint::kHeightDifference, -1.25, KxRelativePoint::kHeightValid);
    EXPECT_NEAR(point.HeightAt(10.0).z, 8.75, 1e-12);
    point.SetHeightRule(KxRelativePoint::kSlope, 2.0 / 3.0, KxRelativePoint::kHeightValid);
    EXPECT_NEAR(point.HeightAt(3.0).z, 12.0, 1e-12);
    point.SetHeightRule(KxRelativePoint::kSlope, 0.0, 0);
    EXPECT_EQ(point.HeightAt(3.0).validity, 0u) << "an empty slope text gives no height";
    point.SetHeightRule(KxRelativePoint::kHeight, 0.0, 0);
    h = point.HeightAt(3.0);
    EXPECT_EQ(h.validity, 0u) << "an empty Z text gives a point without height";
    EXPECT_EQ(h.z, kRelUnset);
    point.SetHeightRule(KxRelativePoint::kHeight, 123.4, KxRelativePoint::kHeightValid);
    EXPECT_EQ(point.HeightAt(3.0).z, 123.4);

    for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ(point.Offered(mode), 1) << mode;
    const KxRelativePoint flat = RelBased(KxPoint3D(0.0, 0.0, kRelUnset), KxPoint3D(-20.0, 0.0, 9.0));
    EXPECT_EQ(flat.Offered(KxRelativePoint::kHeight), 1);
    EXPECT_EQ(flat.Offered(KxRelativePoint::kHeightDifference), 0);
    EXPECT_EQ(flat.Offered(KxRelativePoint::kGradient), 0);
    EXPECT_EQ(flat.Offered(KxRelativePoint::kSlope), 0);
    const KxRelativePoint noPrevious = RelBased(KxPoint3D(0.0, 0.0, 10.0), KxPoint3D(-20.0, 0.0, kRelUnset));
    EXPECT_EQ(noPrevious.Offered(KxRelativePoint::kGradient), 0);
    EXPECT_EQ(noPrevious.Offered(KxRelativePoint::kSlope), 1);
}

// Typed lengths in the measurement horizon enter the grid as ReduceDist with direction 1 gives them, at the base
// position and the mean of the base height and the new point's height.
TEST(KxRelativePointTest, TypedLengthsEnterTheGridThroughTheDatum)
{
    KxDatum& utm = RelUtm32();
    KxRelativePoint point = RelBased(kRelUtmBase);
    point.SetReduction(&utm, 1);
    ASSERT_TRUE(point.Reduces());

    // Z empty: the reduction works at the base height 100 m.
    point.SetHeightRule(KxRelativePoint::kHeight, 0.0, 0);
    double at[3] = {kRelUtmBase.x, kRelUtmBase.y, 100.0};
    const double grid = utm.ReduceDist(at, 10.0, 100.0, 1);
    ASSERT_GT(std::abs(grid - 10.0), 1e-3) << "the fixture must reduce noticeably";
    KxPoint polar = point.FromPolar(100.0, 10.0);
    // Eastings of 32.6e6 m resolve to 4e-9 m.
    EXPECT_NEAR(polar.x - kRelUtmBase.x, grid, 1e-8);
    EXPECT_NEAR(polar.y - kRelUtmBase.y, 0.0, 1e-8);
    EXPECT_NEAR(point.DistanceOf(polar), 10.0, 1e-6) << "shown back in the measurement horizon";

    // DZ +40 m: the new point's height 140 m, reduced at the mean 120 m.
    point.SetHeightRule(KxRelativePoint::kHeightDifference, 40.0, KxRelativePoint::kHeightValid);
    at[2] = 120.0;
    polar = point.FromPolar(100.0, 10.0);
    EXPECT_NEAR(polar.x - kRelUtmBase.x, utm.ReduceDist(at, 10.0, 100.0, 1), 1e-8);

    // Offsets: each reduced on its own, with its sign.
    const KxPoint offsets = point.FromOffsets({-6.0, 8.0});
    EXPECT_NEAR(offsets.x - kRelUtmBase.x, -utm.ReduceDist(at, 6.0, 100.0, 1), 1e-8);
    EXPECT_NEAR(offsets.y - kRelUtmBase.y, utm.ReduceDist(at, 8.0, 0.0, 1), 1e-8);

    point.SetReduction(&utm, 0);
    EXPECT_NEAR(point.FromPolar(100.0, 10.0).x - kRelUtmBase.x, 10.0, 1e-9) << "reduction off";
}

// "Verl." and "Neig." make the height depend on the grid distance: the iteration settles the reduction height.
TEST(KxRelativePointTest, TheReductionIteratesWithADistanceDependentHeight)
{
    KxDatum& utm = RelUtm32();
    KxRelativePoint point = RelBased(kRelUtmBase);
    point.SetReduction(&utm, 1);
    point.SetHeightRule(KxRelativePoint::kSlope, 1.0, KxRelativePoint::kHeightValid);
    const KxPoint polar = point.FromPolar(0.0, 500.0);
    const double grid = polar.y - kRelUtmBase.y;
    // The point's height is base + grid distance; the reduction height the mean of both.
    const double at[3] = {kRelUtmBase.x, kRelUtmBase.y, 100.0 + grid / 2.0};
    EXPECT_NEAR(grid, utm.ReduceDist(at, 500.0, 0.0, 1), 1e-6);
}

TEST(KxRelativePointTest, SwitchingTheReductionOnAndOffTwiceKeepsTheOffsets)
{
    KxDatum& utm = RelUtm32();
    KxRelativePoint point = RelBased(kRelUtmBase, KxPoint3D(kRelUtmBase.x - 30.0, kRelUtmBase.y - 40.0, 98.0));
    point.SetSegmentRelative(1);
    point.SetHeightRule(KxRelativePoint::kGradient, 0.0, KxRelativePoint::kHeightValid);
    point.SetReduction(&utm, 0);
    const auto round4 = [](const KxRelativePoint::Offsets& o) {
        return KxRelativePoint::Offsets{std::round(o.first * 1e4) / 1e4, std::round(o.second * 1e4) / 1e4};
    };
    const KxRelativePoint::Offsets typed{12.345, -6.789};
    KxRelativePoint::Offsets shown = typed;
    for (int pass = 0; pass < 2; ++pass) {
        const KxRelativePoint::Offsets horizon = round4(point.ConvertOffsets(shown, 0));
        EXPECT_NE(horizon.first, shown.first) << "on: the values change into the measurement horizon";
        point.SetReduction(&utm, 1);
        shown = round4(point.ConvertOffsets(horizon, 1));
        point.SetReduction(&utm, 0);
    }
    EXPECT_EQ(shown.first, typed.first);
    EXPECT_EQ(shown.second, typed.second);
}
