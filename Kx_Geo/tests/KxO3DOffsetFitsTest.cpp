// The fits of planes, spheres and spatial circles through points measured off the surface, against scipy's
// least_squares on the seeded fixtures of tests/data/objects3d/offset_fits_reference.py (each with a point of
// weight 0 and a wild offset that must not move the result).

#include "KxO3DOracle.h"
#include "objects3d/KxO3DOffsetFits.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
const QString kOffsetFitsFile = QStringLiteral("objects3d/offset_fits_reference.txt");

/// The values after the occurrence (from 0) of the label in the file.
std::vector<double> Expected(const QString& label, int occurrence = 0)
{
    return kxo3dtest::Oracle(label, occurrence, kOffsetFitsFile);
}

/// The fixture's columns and the arrays the fits take.
struct OffsetFixture
{
    std::vector<double> x, y, z, offsets, weights;
    KxO3DFitPoints Points() const
    {
        return {x.data(), y.data(), z.data(), offsets.data(), weights.data(), static_cast<std::int64_t>(x.size())};
    }
};

OffsetFixture FixtureOf(const QString& label)
{
    const std::vector<double> flat = Expected(label + QStringLiteral(" points"));
    OffsetFixture fixture;
    for (std::size_t i = 0; i + 4 < flat.size(); i += 5) {
        fixture.x.push_back(flat[i]);
        fixture.y.push_back(flat[i + 1]);
        fixture.z.push_back(flat[i + 2]);
        fixture.offsets.push_back(flat[i + 3]);
        fixture.weights.push_back(flat[i + 4]);
    }
    return fixture;
}

void ExpectNear3(const double* actual, const std::vector<double>& expected, double tolerance)
{
    ASSERT_EQ(expected.size(), 3u);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << "coordinate " << c;
}
} // namespace

TEST(KxO3DOffsetFitsTest, ThePlaneLiesEachPointsOffsetBelowItAsLeastSquaresPutsIt)
{
    const OffsetFixture fixture = FixtureOf(QStringLiteral("plane"));
    ASSERT_EQ(fixture.x.size(), 26u);
    const auto plane = kxo3doffsetfits::FitPlane(fixture.Points(), 1e-9);
    ASSERT_TRUE(plane);
    double normal[3];
    plane->GetMainVector(normal);
    ExpectNear3(normal, Expected(QStringLiteral("plane normal")), 1e-8);
    double params[5];
    plane->GetBaseParameters(params);
    EXPECT_NEAR(params[4], Expected(QStringLiteral("zenith"))[0], 1e-6);
    const std::vector<double> residuals = Expected(QStringLiteral("plane residuals"));
    ASSERT_EQ(residuals.size(), fixture.x.size());
    for (std::size_t i = 0; i < residuals.size(); ++i) {
        double u, v, w;
        plane->GlobalToLocal(fixture.x[i], fixture.y[i], fixture.z[i], &u, &v, &w);
        EXPECT_NEAR(w - fixture.offsets[i], residuals[i], 1e-6) << "point " << i;
    }
}

TEST(KxO3DOffsetFitsTest, ThePlaneOfMeasuredPointsTurnsItsNormalUpwardsWhateverTheStartCandidate)
{
    OffsetFixture fixture = FixtureOf(QStringLiteral("plane"));
    // The same surface seen from below: the points mirrored through the horizontal plane of the first one keep a
    // normal that the fit still turns upwards.
    for (double& z : fixture.z) z = 2.0 * fixture.z[0] - z;
    const auto plane = kxo3doffsetfits::FitPlane(fixture.Points(), 1e-9);
    ASSERT_TRUE(plane);
    double normal[3];
    plane->GetMainVector(normal);
    EXPECT_GT(normal[2], 0.0);
}

TEST(KxO3DOffsetFitsTest, AWallAndASteepFaceOfOffsetPointsGetLeastSquaresUpwardNormals)
{
    for (const char* label : {"startwall", "startsteep"}) {
        SCOPED_TRACE(label);
        const QString name = QString::fromLatin1(label);
        const OffsetFixture fixture = FixtureOf(name);
        const auto plane = kxo3doffsetfits::FitPlane(fixture.Points(), 1e-9);
        ASSERT_TRUE(plane);
        double normal[3];
        plane->GetMainVector(normal);
        ExpectNear3(normal, Expected(name + QStringLiteral(" normal")), 1e-8);
    }
}

TEST(KxO3DOffsetFitsTest, TheSphereOfOffsetPointsIsTheLeastSquaresSphereOfTheirDistances)
{
    const OffsetFixture fixture = FixtureOf(QStringLiteral("sphere"));
    const auto sphere = kxo3doffsetfits::FitSphere(fixture.Points(), 0.0, 1e-10);
    ASSERT_TRUE(sphere);
    double centre[3];
    sphere->GetCenter(centre);
    ExpectNear3(centre, Expected(QStringLiteral("sphere centre")), 1e-6);
    EXPECT_NEAR(sphere->GetRadius(), Expected(QStringLiteral("radius"))[0], 1e-6);
    double accuracy[5];
    sphere->GetAccuracy(accuracy);
    EXPECT_GT(accuracy[0], 0.0);
    EXPECT_LT(accuracy[0], 0.01);
}

TEST(KxO3DOffsetFitsTest, ManyPointsOfACapInScanOrderFindTheirSphere)
{
    // Tens of thousands of points on the upper cap of a small sphere, each lying 5 to 10 cm outside (half its
    // radius), in order of their bearing as a scanner delivers them, every third of them unticked and 40 m away:
    // the start search over so many points must still lead to the sphere they lie on, free and with a fixed radius.
    const double centre[3] = {1000.0, 2000.0, 30.0}, radius = 0.1;
    constexpr int kCount = 30000;
    OffsetFixture cap;
    for (int i = 0; i < kCount; ++i) {
        const double bearing = 6.2 * i / kCount, zenith = 0.9 * ((std::int64_t{i} * 7919) % 1000) / 1000.0;
        const double offset = 0.05 + 0.05 * ((std::int64_t{i} * 104729) % 997) / 997.0;
        const bool ticked = i % 3 != 1;
        const double distance = ticked ? radius + offset : 40.0;
        cap.x.push_back(centre[0] + distance * std::sin(zenith) * std::sin(bearing));
        cap.y.push_back(centre[1] + distance * std::sin(zenith) * std::cos(bearing));
        cap.z.push_back(centre[2] + distance * std::cos(zenith));
        cap.offsets.push_back(ticked ? offset : 3.0);
        cap.weights.push_back(ticked ? 1.0 : 0.0);
    }
    for (double fixed : {0.0, radius}) {
        SCOPED_TRACE(fixed);
        const auto sphere = kxo3doffsetfits::FitSphere(cap.Points(), fixed, 1e-10);
        ASSERT_TRUE(sphere);
        double found[3];
        sphere->GetCenter(found);
        ExpectNear3(found, {centre[0], centre[1], centre[2]}, 1e-6);
        EXPECT_NEAR(sphere->GetRadius(), radius, 1e-6);
    }
}

TEST(KxO3DOffsetFitsTest, AFixedSphereRadiusStaysAndOnlyTheCentreIsFitted)
{
    const OffsetFixture fixture = FixtureOf(QStringLiteral("sphere"));
    const double fixed = Expected(QStringLiteral("spherefixed radius"))[0];
    const auto sphere = kxo3doffsetfits::FitSphere(fixture.Points(), fixed, 1e-10);
    ASSERT_TRUE(sphere);
    double centre[3];
    sphere->GetCenter(centre);
    ExpectNear3(centre, Expected(QStringLiteral("spherefixed centre")), 1e-6);
    EXPECT_DOUBLE_EQ(sphere->GetRadius(), fixed);
}

TEST(KxO3DOffsetFitsTest, ASphereSeenOverPartOfItsSurfaceIsFoundFromAnyStartCandidate)
{
    // Caps and sides of spheres whose points lie far off the surface for their radius, with a free and a fixed
    // radius, and the least number of points: the start search must lead the iteration to scipy's sphere.
    for (const char* label : {"startcap", "startcapfixed", "startside", "startfew"}) {
        SCOPED_TRACE(label);
        const QString name = QString::fromLatin1(label);
        const OffsetFixture fixture = FixtureOf(name);
        const double fixed = Expected(name + QStringLiteral(" fixed"))[0];
        const auto sphere = kxo3doffsetfits::FitSphere(fixture.Points(), fixed, 1e-10);
        ASSERT_TRUE(sphere);
        double centre[3];
        sphere->GetCenter(centre);
        ExpectNear3(centre, Expected(name + QStringLiteral(" centre")), 1e-6);
        EXPECT_NEAR(sphere->GetRadius(), Expected(name + QStringLiteral(" r"))[0], 1e-6);
    }
}

TEST(KxO3DOffsetFitsTest, ACircleMeasuredWithASphereTargetStoresTheTargetCentresRadiusPlusTheTargets)
{
    const OffsetFixture fixture = FixtureOf(QStringLiteral("circle"));
    const double target = 0.05;
    const KxO3DCircleFit fit = kxo3doffsetfits::FitSpatialCircle(fixture.Points(), target, 0.0, 1e-10);
    ASSERT_TRUE(fit.plane);
    ASSERT_TRUE(fit.circle);
    const double radius = Expected(QStringLiteral("radius"), 2)[0];
    EXPECT_NEAR(fit.circle->GetRadius(), radius + target, 1e-6);
    double params[5];
    fit.circle->GetBaseParameters(params);
    ExpectNear3(params, Expected(QStringLiteral("circle centre")), 1e-6);
    double normal[3];
    fit.circle->GetMainVector(normal);
    const std::vector<double> expectedNormal = Expected(QStringLiteral("normal"), 1);
    const double sign = normal[2] * expectedNormal[2] > 0.0 ? 1.0 : -1.0;
    for (double& n : normal) n *= sign;
    ExpectNear3(normal, expectedNormal, 1e-8);
    // The plane now stands at the circle's centre, its outline the square of 2.4 target-centre radii.
    double planeParams[5];
    fit.plane->GetBaseParameters(planeParams);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(planeParams[c], params[c], 1e-9);
    double corners[9];
    fit.plane->GetCorners(corners);
    const double half = 1.2 * fit.circle->GetRadius() - 1.2 * target;
    const double square[8] = {-half, -half, half, -half, half, half, -half, half};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners[i], square[i], 1e-6) << "corner value " << i;
}

TEST(KxO3DOffsetFitsTest, ACircleOfOffsetPointsIsTheLeastSquaresCircleInThePlaneOfThePoints)
{
    const OffsetFixture fixture = FixtureOf(QStringLiteral("circleoffsets"));
    const KxO3DCircleFit fit = kxo3doffsetfits::FitSpatialCircle(fixture.Points(), 0.0, 0.0, 1e-10);
    ASSERT_TRUE(fit.circle);
    double params[5];
    fit.circle->GetBaseParameters(params);
    ExpectNear3(params, Expected(QStringLiteral("circleoffsets centre")), 1e-6);
    EXPECT_NEAR(fit.circle->GetRadius(), Expected(QStringLiteral("radius"), 3)[0], 1e-6);
}

TEST(KxO3DOffsetFitsTest, PointsThatSpanNoSurfaceGiveNoResult)
{
    // Points on one line (with offsets, so that the iterations run) span no plane, no sphere and no circle.
    OffsetFixture line;
    for (int i = 0; i < 8; ++i) {
        line.x.push_back(100.0 + i);
        line.y.push_back(200.0 + 2.0 * i);
        line.z.push_back(30.0 + 0.5 * i);
        line.offsets.push_back(0.01);
        line.weights.push_back(1.0);
    }
    EXPECT_FALSE(kxo3doffsetfits::FitPlane(line.Points(), 1e-9));
    EXPECT_FALSE(kxo3doffsetfits::FitSphere(line.Points(), 0.0, 1e-10));
    const KxO3DCircleFit circle = kxo3doffsetfits::FitSpatialCircle(line.Points(), 0.0, 0.0, 1e-10);
    EXPECT_FALSE(circle.plane);
    EXPECT_FALSE(circle.circle);
    // Three points make a plane but no sphere.
    OffsetFixture three = FixtureOf(QStringLiteral("sphere"));
    for (std::size_t i = 3; i < three.weights.size(); ++i) three.weights[i] = 0.0;
    EXPECT_FALSE(kxo3doffsetfits::FitSphere(three.Points(), 0.0, 1e-10));
}
