// The best fits of the 3D objects against numpy's SVD (line, plane) and scipy's least_squares (circle, sphere,
// cylinder) on the seeded noisy point sets of tests/data/objects3d/oracle.py.

#include "KxO3DOracle.h"
#include "api/KxGeoO3Dline.h"
#include "objects3d/KxO3DCylinderStart.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct FitPoints
{
    std::vector<double> x, y, z, weights, offsets;
    std::int64_t Count() const { return static_cast<std::int64_t>(x.size()); }
};

FitPoints PointsOf(const QString& label)
{
    const std::vector<double> flat = kxo3dtest::Oracle(label);
    FitPoints points;
    for (std::size_t i = 0; i + 2 < flat.size(); i += 3) {
        points.x.push_back(flat[i]);
        points.y.push_back(flat[i + 1]);
        points.z.push_back(flat[i + 2]);
        points.weights.push_back(1.0);
        points.offsets.push_back(0.0);
    }
    return points;
}

/// The distance of the point from the line through the object's origin along its main vector.
double OffAxis(const KxObject3D& object, const double* point)
{
    double a, b, c;
    object.GlobalToLocal(point[0], point[1], point[2], &a, &b, &c);
    return std::hypot(a, b);
}

/// A recording feedback that confirms the cylinder's initial values as proposed, noting the proposal.
KxRecordingFeedback ConfirmingFeedback(double* zenith = nullptr)
{
    KxRecordingFeedback feedback;
    feedback.DecideWith([zenith](KxDecision& decision) {
        if (auto* start = dynamic_cast<KxO3DCylinderStart*>(&decision); start && zenith) *zenith = start->zenith;
        return true;
    });
    return feedback;
}
} // namespace

TEST(KxO3DFitsTest, TheLineFollowsTheFirstSingularVector)
{
    const FitPoints p = PointsOf(QStringLiteral("line points"));
    ASSERT_EQ(p.Count(), 15);
    const KxO3Dline line(p.x.data(), p.y.data(), p.z.data(), p.weights.data(), p.Count());
    ASSERT_TRUE(line.IsValid());
    EXPECT_EQ(line.GetName(), QStringLiteral("BestFit"));
    double params[5];
    line.GetBaseParameters(params);
    const std::vector<double> angles = kxo3dtest::Oracle(QStringLiteral("line-angles"));
    EXPECT_NEAR(params[3], angles[0], 1e-4);
    EXPECT_NEAR(params[4], angles[1], 1e-4);
    EXPECT_LT(OffAxis(line, kxo3dtest::Oracle(QStringLiteral("line-centroid")).data()), 1e-5);
    // The segment spans the stations of the points.
    double first[3] = {p.x[0], p.y[0], p.z[0]}, a, b, c;
    line.GlobalToLocal(first[0], first[1], first[2], &a, &b, &c);
    EXPECT_NEAR(c, 0.0, 0.01);
    EXPECT_NEAR(line.GetLength(), 20.0, 0.02);
}

TEST(KxO3DFitsTest, ThePlaneNormalIsTheLastSingularVectorAndTheOutlineIsCentred)
{
    const FitPoints p = PointsOf(QStringLiteral("plane points"));
    const KxO3Dplane plane(p.x.data(), p.y.data(), p.z.data(), p.weights.data(), p.Count());
    ASSERT_TRUE(plane.IsValid());
    double w[3];
    plane.GetMainVector(w);
    const std::vector<double> normal = kxo3dtest::Oracle(QStringLiteral("plane-normal"));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], normal[i], 1e-7);
    const std::vector<double> centroid = kxo3dtest::Oracle(QStringLiteral("plane-centroid"));
    double a, b, c;
    plane.GlobalToLocal(centroid[0], centroid[1], centroid[2], &a, &b, &c);
    EXPECT_NEAR(c, 0.0, 1e-5);
    double corners[9];
    EXPECT_EQ(plane.GetCorners(corners), 0);
    EXPECT_NEAR(corners[0], -corners[4], 1e-9);
    EXPECT_NEAR(corners[1], -corners[5], 1e-9);
    EXPECT_NEAR(corners[2], -corners[6], 1e-9);
    EXPECT_NEAR(corners[3], -corners[7], 1e-9);
    for (std::size_t i = 0; i < p.x.size(); ++i)
        EXPECT_NE(plane.GetPosToOutline(p.x[i], p.y[i], p.z[i], 1e-6), 1) << "point " << i << " outside";
}

TEST(KxO3DFitsTest, TheCircleMatchesLeastSquaresInItsPlane)
{
    const FitPoints p = PointsOf(QStringLiteral("circle points"));
    for (const double given : {0.0, 2.6}) {
        SCOPED_TRACE(given);
        const KxO3Dcircle circle(p.x.data(), p.y.data(), p.z.data(), p.weights.data(), p.Count(), given);
        ASSERT_TRUE(circle.IsValid());
        double params[5];
        circle.GetBaseParameters(params);
        const std::vector<double> centre = kxo3dtest::Oracle(
            given > 0.0 ? QStringLiteral("circle-centre-2.6") : QStringLiteral("circle-centre"));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(params[i], centre[i], 1e-5);
        double accuracy[4];
        circle.GetAccuracy(accuracy);
        if (given > 0.0) {
            EXPECT_EQ(circle.GetRadius(), 2.6);
            EXPECT_EQ(accuracy[3], 0.0);
        } else {
            EXPECT_NEAR(circle.GetRadius(), kxo3dtest::Oracle(QStringLiteral("circle-radius"))[0], 1e-5);
        }
        EXPECT_EQ(KxO3Dcircle(circle).GetName(), QStringLiteral("BestFit"));
    }
    FitPoints two = p;
    std::fill(two.weights.begin() + 2, two.weights.end(), 1e-7);
    EXPECT_FALSE(KxO3Dcircle(two.x.data(), two.y.data(), two.z.data(), two.weights.data(), two.Count(), 0.0).IsValid());
}

TEST(KxO3DFitsTest, TheSphereMatchesLeastSquares)
{
    const FitPoints p = PointsOf(QStringLiteral("sphere points"));
    const std::vector<double> free = kxo3dtest::Oracle(QStringLiteral("sphere-free"));
    const std::vector<double> fixed = kxo3dtest::Oracle(QStringLiteral("sphere-1.7"));
    for (const double given : {0.0, 1.7}) {
        const KxO3Dsphere sphere(p.x.data(), p.y.data(), p.z.data(), p.weights.data(), static_cast<int>(p.Count()),
                                 given);
        ASSERT_TRUE(sphere.IsValid());
        double centre[3], accuracy[5];
        sphere.GetCenter(centre);
        sphere.GetAccuracy(accuracy);
        const std::vector<double>& expected = given > 0.0 ? fixed : free;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(centre[i], expected[i], 1e-5);
        EXPECT_NEAR(sphere.GetRadius(), given > 0.0 ? 1.7 : free[3], 1e-5);
        if (given > 0.0) EXPECT_EQ(accuracy[4], 0.0);
        double params[5];
        sphere.GetBaseParameters(params);
        EXPECT_EQ(params[3], 0.0);
        EXPECT_EQ(params[4], 0.0);
    }
    EXPECT_FALSE(KxO3Dsphere(p.x.data(), p.y.data(), p.z.data(), p.weights.data(), 3, 0.0).IsValid());
}

TEST(KxO3DFitsTest, TheCylinderMatchesLeastSquaresAndItsOffsetsNarrowIt)
{
    FitPoints p = PointsOf(QStringLiteral("cylinder points"));
    KxRecordingFeedback feedback = ConfirmingFeedback();
    const KxO3Dcylinder cylinder(p.x.data(), p.y.data(), p.z.data(), p.offsets.data(), p.weights.data(), p.Count(),
                                 5e-5, feedback);
    ASSERT_TRUE(cylinder.IsValid());
    EXPECT_EQ(cylinder.GetFitCount(), 1);
    ASSERT_EQ(feedback.Decisions().size(), 1);
    EXPECT_TRUE(feedback.Decisions()[0].startsWith(QStringLiteral("24762")));
    const std::vector<double> axis = kxo3dtest::Oracle(QStringLiteral("cylinder-axis"));
    double w[3];
    cylinder.GetMainVector(w);
    const double cross[3] = {w[1] * axis[2] - w[2] * axis[1], w[2] * axis[0] - w[0] * axis[2],
                             w[0] * axis[1] - w[1] * axis[0]};
    // The kernel's cylinder fit (KxGeometry::BestFitCylinder) reaches scipy's minimum: its axis lies within 1e-6 gon
    // and 1e-6 m of scipy's, its radius within 1e-6 m.
    EXPECT_LT(std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]), 1e-6 / 63.66197723);
    // The oracle's axis point lies far along the axis: compare the point of its axis beside the start centre.
    const std::vector<double> onAxis = kxo3dtest::Oracle(QStringLiteral("cylinder-point"));
    double start[3];
    cylinder.GetStartingPoint(start);
    double along = 0.0;
    for (int i = 0; i < 3; ++i) along += (start[i] - onAxis[i]) * axis[i];
    const double beside[3] = {onAxis[0] + along * axis[0], onAxis[1] + along * axis[1], onAxis[2] + along * axis[2]};
    EXPECT_LT(OffAxis(cylinder, beside), 1e-6);
    const double radius = kxo3dtest::Oracle(QStringLiteral("cylinder-radius"))[0];
    EXPECT_NEAR(cylinder.GetRadius(), radius, 1e-6);
    double cost = 0.0;
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        double t;
        const double deviation = cylinder.GetRadialDeviation(p.x[i], p.y[i], p.z[i], &t);
        cost += deviation * deviation;
        EXPECT_GE(t, -1e-9);
        EXPECT_LE(t, cylinder.GetLength() + 1e-9);
    }
    const double minimum = kxo3dtest::Oracle(QStringLiteral("cylinder-cost"))[0];
    EXPECT_GE(cost, minimum * (1.0 - 1e-9));
    EXPECT_LT(cost, minimum * (1.0 + 1e-9));

    std::fill(p.offsets.begin(), p.offsets.end(), 0.05);
    KxRecordingFeedback again = ConfirmingFeedback();
    const KxO3Dcylinder inside(p.x.data(), p.y.data(), p.z.data(), p.offsets.data(), p.weights.data(), p.Count(),
                               5e-5, again);
    ASSERT_TRUE(inside.IsValid());
    EXPECT_GT(inside.GetFitCount(), 1);
    EXPECT_NEAR(inside.GetRadius(), cylinder.GetRadius() - 0.05, 3 * 5e-5);
}

TEST(KxO3DFitsTest, CylinderFitsNeedSixPointsAndAConfirmedStart)
{
    FitPoints p = PointsOf(QStringLiteral("cylinder points"));
    p.weights[5] = 1e-7;
    KxRecordingFeedback feedback = ConfirmingFeedback();
    EXPECT_FALSE(
        KxO3Dcylinder(p.x.data(), p.y.data(), p.z.data(), p.offsets.data(), p.weights.data(), 6, 5e-5, feedback)
            .IsValid());
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    KxRecordingFeedback cancelling;
    cancelling.DecideWith([](KxDecision& decision) {
        static_cast<KxO3DCylinderStart&>(decision).cancelled = true;
        return false;
    });
    EXPECT_FALSE(KxO3Dcylinder(p.x.data(), p.y.data(), p.z.data(), p.offsets.data(), p.weights.data(), p.Count(),
                               5e-5, cancelling)
                     .IsValid());
    // Offsets of equal weight that cancel are not applied: one fit.
    p.weights[5] = 1.0;
    p.offsets[0] = 0.05;
    p.offsets[1] = -0.05;
    KxRecordingFeedback once = ConfirmingFeedback();
    const KxO3Dcylinder balanced(p.x.data(), p.y.data(), p.z.data(), p.offsets.data(), p.weights.data(), p.Count(),
                                 5e-5, once);
    EXPECT_TRUE(balanced.IsValid());
    EXPECT_EQ(balanced.GetFitCount(), 1);
}

TEST(KxO3DFitsTest, AHorizontalCylinderAlongTheEastingWithOffsetsEndsAtTheReference)
{
    // Points on a cylinder of radius 1 about the line y = 5, z = 2 along the easting, measured on a target 0.02 m
    // outside the surface.
    FitPoints p;
    for (int i = 0; i < 24; ++i) {
        const double theta = 0.7 * i, x = 0.5 * i;
        p.x.push_back(x);
        p.y.push_back(5.0 + 1.02 * std::sin(theta));
        p.z.push_back(2.0 + 1.02 * std::cos(theta));
        p.weights.push_back(1.0);
        p.offsets.push_back(0.02);
    }
    double proposedZenith = 0.0;
    KxRecordingFeedback feedback = ConfirmingFeedback(&proposedZenith);
    const KxO3Dcylinder cylinder(p.x.data(), p.y.data(), p.z.data(), p.offsets.data(), p.weights.data(), p.Count(),
                                 5e-5, feedback);
    ASSERT_TRUE(cylinder.IsValid());
    EXPECT_NEAR(proposedZenith, 100.0, 5.0);
    EXPECT_NEAR(cylinder.GetRadius(), 1.0, 1e-4);
    double start[3];
    cylinder.GetStartingPoint(start);
    EXPECT_NEAR(start[1], 5.0, 1e-4);
    EXPECT_NEAR(start[2], 2.0, 1e-4);
}

TEST(KxO3DFitsTest, AVerticalCylinderIsProposedPointingDown)
{
    FitPoints p;
    for (int i = 0; i < 12; ++i) {
        p.x.push_back(3.0 + 0.5 * std::sin(1.1 * i));
        p.y.push_back(4.0 + 0.5 * std::cos(1.1 * i));
        p.z.push_back(0.4 * i);
        p.weights.push_back(1.0);
        p.offsets.push_back(0.0);
    }
    double proposedZenith = 0.0;
    KxRecordingFeedback feedback = ConfirmingFeedback(&proposedZenith);
    const KxO3Dcylinder cylinder(p.x.data(), p.y.data(), p.z.data(), p.offsets.data(), p.weights.data(), p.Count(),
                                 5e-5, feedback);
    EXPECT_NEAR(proposedZenith, 200.0, 1.0);
    ASSERT_TRUE(cylinder.IsValid());
    EXPECT_NEAR(cylinder.GetRadius(), 0.5, 1e-6);
}

TEST(KxO3DFitsTest, TooFewPointsLeaveLinesInvalid)
{
    const double x[] = {1.0, 2.0}, y[] = {1.0, 2.0}, z[] = {0.0, 0.0}, weights[] = {1.0, 1e-7};
    EXPECT_FALSE(KxO3Dline(x, y, z, weights, 2).IsValid());
    const double both[] = {1.0, 1.0};
    EXPECT_TRUE(KxO3Dline(x, y, z, both, 2).IsValid());
}
