// The right-angle traverse on hand cases: the rectangle whose longitudinal misclosure goes to the legs along the main
// direction and whose lateral one to the legs across it, an oblique leg left alone, the refused close ends, and the
// bearing classification.

#include "traverse/KxRightAngleTraverse.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
/// The truncated ρ bends right angles by 1e-10: a few nanometres over these legs.
constexpr double kRatTol = 1e-7;

/// From A at (0, 0), the main direction east (the back point lies west: orientation 300): legs along E, left, left,
/// left of the given lengths; the ring ends on A.
struct Rectangle
{
    KxTraversePoints points = KxTraversePoints::Named(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("A")});
    KxTraverseObs obs = KxTraverseObs::Empty(5);
    double orientations[2] = {300, kTravNoOrientation};

    explicit Rectangle(const QList<double>& legs)
    {
        points.given = {kTravGivenPlane, 0, 0, 0, kTravGivenPlane};
        obs.angles = {200, 100, 100, 100, 0};
        obs.distances = legs;
        obs.distances.append(0);
        obs.flags = {3, 3, 3, 3, 0};
    }
};
} // namespace

TEST(KxRightAngleTraverse, RectangleSplitsTheMisclosure)
{
    Rectangle r({10.02, 20, 10, 20.04}); // ends at (0.02, -0.04)
    double misclosures[7] = {0, 0, 0, 0, 0, 6, 7};
    ASSERT_EQ(CalcRightAngleTraverse(r.points, r.obs, r.orientations, misclosures), 0);
    EXPECT_NEAR(misclosures[kRatEast], -0.02, kRatTol);
    EXPECT_NEAR(misclosures[kRatNorth], 0.04, kRatTol);
    EXPECT_NEAR(misclosures[kRatLongitudinal], -0.02, kRatTol);
    EXPECT_NEAR(misclosures[kRatLateral], 0.04, kRatTol); // positive: to the left of the main direction
    EXPECT_EQ(misclosures[5], 6);
    const double along = 0.02 / 20.02, across = 0.04 / 40.04; // shares per metre of leg
    const double expected[5][2] = {
        {0, 0},
        {10.02 - 10.02 * along, 0},
        {10.02 - 10.02 * along, 20 + 20 * across},
        {0.02 - 20.02 * along, 20 + 20 * across},
        {0, 0},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(r.points.east[i], expected[i][0], kRatTol) << i;
        EXPECT_NEAR(r.points.north[i], expected[i][1], kRatTol) << i;
    }
    EXPECT_NEAR(std::fmod(r.orientations[0] + 400, 400), 300, 1e-12);
}

TEST(KxRightAngleTraverse, ObliqueLegGetsNoCorrection)
{
    // Without orientation the main direction is turned onto the given end (due north of the start); the middle leg
    // runs 50 gon off the main direction and is neither along nor across it.
    KxTraversePoints points =
        KxTraversePoints::Named({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    KxTraverseObs obs = KxTraverseObs::Empty(4);
    obs.angles = {200, 150, 250, 0};
    obs.distances = {10, 10, 10, 0};
    obs.flags = {1, 3, 3, 0};
    points.given = {kTravGivenPlane, 0, 0, kTravGivenPlane};
    const double s = 10 / std::sqrt(2.0);
    const double computed = std::hypot(20 + s, s), given = computed + 0.05;
    points.north[3] = given;
    double orientations[2] = {kTravNoOrientation, kTravNoOrientation};
    double misclosures[7] = {};
    ASSERT_EQ(CalcRightAngleTraverse(points, obs, orientations, misclosures), 0);
    const double rho = 63.66197723, mainDirection = orientations[0] + 200;
    const double fL = 0.05 * std::cos(mainDirection / rho);
    EXPECT_NEAR(misclosures[kRatNorth], 0.05, 1e-9);
    EXPECT_NEAR(misclosures[kRatLongitudinal], fL, 1e-9);
    EXPECT_NEAR(misclosures[kRatLateral], 0.05 * std::sin(mainDirection / rho), 1e-9);
    auto legLength = [&](int i) {
        return std::hypot(points.east[i + 1] - points.east[i], points.north[i + 1] - points.north[i]);
    };
    EXPECT_NEAR(legLength(0), 10 + fL / 2, 1e-9);
    EXPECT_NEAR(legLength(1), 10, 1e-9);
    EXPECT_NEAR(legLength(2), 10 + fL / 2, 1e-9);
    // The first leg leaves in the main direction.
    EXPECT_NEAR(std::atan2(points.east[1], points.north[1]) * rho, mainDirection - 400 * std::round(mainDirection / 400),
                1e-6);
}

TEST(KxRightAngleTraverse, RefusedCases)
{
    struct Case
    {
        const char* what;
        double endNorth;
        double orientation;
        int result;
    } const cases[] = {
        {"no orientation, ends 0.3 m apart", 0.3, kTravNoOrientation, -1},
        {"no orientation, ends 0.6 m apart", 0.6, kTravNoOrientation, 0},
        {"an orientation, ends 0.3 m apart", 0.3, 300, 0},
    };
    for (const Case& c : cases) {
        KxTraversePoints points =
            KxTraversePoints::Named({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        KxTraverseObs obs = KxTraverseObs::Empty(3);
        obs.angles = {200, 100, 0};
        obs.distances = {0.2, 0.2, 0};
        obs.flags = {3, 3, 0};
        points.given = {kTravGivenPlane, 0, kTravGivenPlane};
        points.north[2] = c.endNorth;
        double orientations[2] = {c.orientation, kTravNoOrientation};
        double misclosures[7] = {};
        EXPECT_EQ(CalcRightAngleTraverse(points, obs, orientations, misclosures), c.result) << c.what;
    }
}

TEST(KxRightAngleTraverse, BearingClasses)
{
    struct Case
    {
        double a, b;
        int parallel, parallelOpposed, perpendicular, perpendicularOpposed;
    } const cases[] = {
        {399.8, 0.1, 1, 0, 0, 0}, {100, 300.2, 1, 1, 0, 0}, {100, 100.6, 0, 0, 0, 0},
        {200, 100, 0, 0, 1, 0},   {0, 100, 0, 0, 1, 1},     {-50, 350, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int opposed = 7;
        EXPECT_EQ(IsParallelBearing(c.a, c.b, &opposed), c.parallel) << c.a << " " << c.b;
        EXPECT_EQ(opposed, c.parallelOpposed) << c.a << " " << c.b;
        EXPECT_EQ(IsPerpendicularBearing(c.a, c.b, &opposed), c.perpendicular) << c.a << " " << c.b;
        EXPECT_EQ(opposed, c.perpendicularOpposed) << c.a << " " << c.b;
    }
}
