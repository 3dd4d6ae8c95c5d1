// The frames of objects in space: unit axes at right angles, u horizontal, v never pointing down, the third axis by
// the object's kind, and the azimuth brought into one turn.

#include "geometry/KxSpaceFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kRad = 3.14159265358979323846 / 200.0;
// The frames turn gon into radians by the suite's ten-digit factor: directions agree to about 1e-10.
constexpr double kAngleTol = 1e-9;

double Dot(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void ExpectCross(const double a[3], const double b[3], const double c[3], const char* what)
{
    EXPECT_NEAR(a[1] * b[2] - a[2] * b[1], c[0], 1e-12) << what;
    EXPECT_NEAR(a[2] * b[0] - a[0] * b[2], c[1], 1e-12) << what;
    EXPECT_NEAR(a[0] * b[1] - a[1] * b[0], c[2], 1e-12) << what;
}

struct FrameCase
{
    double azimuth, zenith;
    const char* what;
};

const FrameCase kFrameCases[] = {
    {0, 100, "horizontal to the north"},
    {100, 100, "horizontal to the east"},
    {250, 60, "rising to the south-west"},
    {330, 140, "falling to the north-west"},
    {50, 0, "straight up"},
    {150, 200, "straight down"},
    {80, 199.99999999, "nearly straight down"},
    {0, 300, "beyond the nadir"},
};
} // namespace

TEST(KxSpaceFrame, AxesAreUnitAndAtRightAnglesWithUHorizontalAndVNotDown)
{
    for (const FrameCase& c : kFrameCases)
        for (const bool normal : {false, true}) {
            const KxSpaceFrame f = KxSpaceFrame::Of(c.azimuth, c.zenith, normal);
            EXPECT_NEAR(Dot(f.u, f.u), 1.0, 1e-12) << c.what;
            EXPECT_NEAR(Dot(f.v, f.v), 1.0, 1e-12) << c.what;
            EXPECT_NEAR(Dot(f.w, f.w), 1.0, 1e-12) << c.what;
            EXPECT_NEAR(Dot(f.u, f.w), 0.0, 1e-12) << c.what;
            EXPECT_NEAR(Dot(f.u, f.v), 0.0, 1e-12) << c.what;
            EXPECT_EQ(f.u[2], 0.0) << c.what;
            EXPECT_GE(f.v[2], -1e-8) << c.what;
            // w is the direction of the angles: azimuth clockwise from north, zenith from straight up
            const double a = c.azimuth * kRad, z = c.zenith * kRad;
            EXPECT_NEAR(f.w[0], std::sin(z) * std::sin(a), kAngleTol) << c.what;
            EXPECT_NEAR(f.w[1], std::sin(z) * std::cos(a), kAngleTol) << c.what;
            EXPECT_NEAR(f.w[2], std::cos(z), kAngleTol) << c.what;
        }
}

TEST(KxSpaceFrame, ThirdAxisFollowsTheKindOfObject)
{
    // along an object (lines, cylinders) v = u x w, across one (planes, circles, spheres) v = w x u; the frame
    // turns u with v so that v does not point down, so u changes side between the two kinds
    for (const FrameCase& c : kFrameCases) {
        const KxSpaceFrame along = KxSpaceFrame::Of(c.azimuth, c.zenith, false);
        const KxSpaceFrame normal = KxSpaceFrame::Of(c.azimuth, c.zenith, true);
        ExpectCross(along.u, along.w, along.v, c.what);
        ExpectCross(normal.w, normal.u, normal.v, c.what);
    }
}

TEST(KxSpaceFrame, UStandsARightAngleToTheRightOfTheAzimuth)
{
    // a rising line: u = (cos a, -sin a, 0), 100 gon clockwise from the azimuth, and v = u x w points up
    const KxSpaceFrame rising = KxSpaceFrame::Of(50, 80, false);
    EXPECT_NEAR(rising.u[0], std::cos(50 * kRad), kAngleTol);
    EXPECT_NEAR(rising.u[1], -std::sin(50 * kRad), kAngleTol);
    EXPECT_GT(rising.v[2], 0.0);
    // straight up the plan direction is lost: u comes from the azimuth alone, (-cos a, sin a, 0), and then turns
    // so that v does not point down
    const KxSpaceFrame up = KxSpaceFrame::Of(50, 0, true);
    EXPECT_NEAR(std::abs(up.u[0]), std::cos(50 * kRad), kAngleTol);
    EXPECT_NEAR(std::abs(up.u[1]), std::sin(50 * kRad), kAngleTol);
    EXPECT_LT(up.u[0] * up.u[1], 0.0);
}

TEST(KxSpaceFrame, NormalAzimuthBringsTheBearingIntoOneTurn)
{
    const struct
    {
        double in, out;
    } cases[] = {{0.5, 0.5}, {150, 150}, {399.5, 399.5}, {-50, 350}, {450, 50}, {-450, 350}, {1000, 200}};
    for (const auto& c : cases)
        EXPECT_NEAR(KxSpaceFrame::NormalAzimuth(c.in), c.out, 1e-9) << c.in;
}
