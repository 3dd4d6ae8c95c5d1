// KxO3DEntry: the direction and length of an axis from its end points, and the angles of the axis turned end for
// end. Expected values from data/objects3d/o3d_entry_reference.py (numpy atan2 and norms).

#include "objects3d/KxO3DEntry.h"

#include <gtest/gtest.h>

namespace kxo3dentrytest
{
struct DirectionCase
{
    double from[3];
    double to[3];
    double bearing, zenith, length;
};

// o3d_entry_reference.py, the "direction" lines.
const DirectionCase kDirections[] = {
    {{1000.0, 2000.0, 100.0}, {1030.0, 2040.0, 110.0}, 40.966552939827, 87.433408362200, 50.990195135928},
    {{1000.0, 2000.0, 100.0}, {970.0, 1960.0, 90.0}, 240.966552939827, 112.566591637800, 50.990195135928},
    {{500.0, 500.0, 50.0}, {500.0, 500.0, 80.0}, 0.0, 0.0, 30.0},
    {{500.0, 500.0, 50.0}, {500.0, 500.0, 20.0}, 0.0, 200.0, 30.0},
    {{0.0, 0.0, 0.0}, {-12.5, 0.0, 0.0}, 300.0, 100.0, 12.5},
    {{-3.25, 7.5, 1.0}, {4.0, -2.0, 6.5}, 158.500723283733, 72.540512205327, 13.155322116923},
};

TEST(KxO3DEntryTest, TwoPointsGiveTheBearingZenithAndLengthOfNumpy)
{
    for (const DirectionCase& c : kDirections) {
        const KxO3DDirection d = kxo3dentry::Direction(c.from[0], c.from[1], c.from[2], c.to[0], c.to[1], c.to[2]);
        EXPECT_NEAR(d.bearing, c.bearing, 1e-9) << c.to[0];
        EXPECT_NEAR(d.zenith, c.zenith, 1e-9) << c.to[0];
        EXPECT_NEAR(d.length, c.length, 1e-9) << c.to[0];
    }
}

TEST(KxO3DEntryTest, CoincidentPointsGiveNoLengthAndNoAngle)
{
    const KxO3DDirection d = kxo3dentry::Direction(1.0, 2.0, 3.0, 1.0, 2.0, 3.0);
    EXPECT_EQ(d.length, 0.0);
    EXPECT_EQ(d.bearing, 0.0);
    EXPECT_EQ(d.zenith, 0.0);
}

struct SwapCase
{
    double bearing, zenith;
    double swappedBearing, swappedZenith;
};

// The same axis run the other way (hand calculation): a vertical line turns down and its bearing by 200 gon; a
// negative zenith already leans over to the other side, so its bearing stays.
const SwapCase kSwaps[] = {
    {50.0, 0.0, 250.0, 200.0},  {30.0, -20.0, 30.0, 180.0},   {350.0, 80.0, 150.0, 120.0},
    {120.0, 200.0, 320.0, 0.0}, {399.0, 100.0, 199.0, 100.0},
};

TEST(KxO3DEntryTest, SwappingTurnsTheAxisEndForEnd)
{
    for (const SwapCase& c : kSwaps) {
        double bearing = c.bearing, zenith = c.zenith;
        kxo3dentry::Swap(&bearing, &zenith);
        EXPECT_NEAR(bearing, c.swappedBearing, 1e-12) << c.bearing << " " << c.zenith;
        EXPECT_NEAR(zenith, c.swappedZenith, 1e-12) << c.bearing << " " << c.zenith;
    }
}
} // namespace kxo3dentrytest
