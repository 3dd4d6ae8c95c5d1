// Detail points along spatial lines and on planes and cylinders against numpy
// (tests/data/objects3d/detail_points_reference.py): the line's frame, the points of a table of entries (vertical
// ones raised in height only), their feet, the horizontal length that a vertical line refuses; plane (u, v, w) and
// cylinder (lambda, angle, distance) entries to global coordinates and back.

#include "KxO3DOracle.h"
#include "objects3d/KxO3DLineFrame.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const QString kDetailFile = QStringLiteral("objects3d/detail_points_reference.txt");

std::vector<double> Detail(const QString& label)
{
    return kxo3dtest::Oracle(label, 0, kDetailFile);
}

// The entries of the script: lambda, mu, nu, vertical.
const double kLineEntries[4][4] = {{0.0, 0.0, 0.0, 0}, {12.5, 1.25, -0.5, 0}, {7.0, -2.0, 1.5, 1}, {-3.0, 0.4, 2.0, 0}};
} // namespace

TEST(KxO3DLineFrameTest, EntriesAlongALineLandWhereNumpysFramePutsThem)
{
    for (int line = 0; line < 3; ++line) {
        const QString prefix = QStringLiteral("line%1 ").arg(line);
        const std::vector<double> ends = Detail(prefix + QStringLiteral("ends"));
        const std::vector<double> frame = Detail(prefix + QStringLiteral("frame"));
        const std::vector<double> points = Detail(prefix + QStringLiteral("points"));
        const std::vector<double> feet = Detail(prefix + QStringLiteral("feet"));
        ASSERT_EQ(ends.size(), 6u);
        ASSERT_EQ(points.size(), 12u);
        const KxO3DLineFrame f(&ends[0], &ends[3]);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(f.l[c], frame[c], 1e-12) << line;
            EXPECT_NEAR(f.m[c], frame[3 + c], 1e-12) << line;
            EXPECT_NEAR(f.n[c], frame[6 + c], 1e-12) << line;
        }
        for (int e = 0; e < 4; ++e) {
            double p[3], foot[3];
            f.Point(kLineEntries[e][0], kLineEntries[e][1], kLineEntries[e][2], kLineEntries[e][3] != 0, p);
            f.Foot(p, foot);
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(p[c], points[3 * e + c], 1e-9) << line << " entry " << e;
                EXPECT_NEAR(foot[c], feet[3 * e + c], 1e-9) << line << " entry " << e;
            }
        }
    }
}

TEST(KxO3DLineFrameTest, AVerticalLineHasNoHorizontalLengthAndRefusesAHorizontalDistance)
{
    const std::vector<double> ends = Detail(QStringLiteral("line2 ends"));
    const KxO3DLineFrame vertical(&ends[0], &ends[3]);
    EXPECT_DOUBLE_EQ(vertical.Horizontal(7.5), 0.0);
    double distance = 3.25;
    EXPECT_FALSE(vertical.Distance(2.0, 5e-6, &distance));
    EXPECT_DOUBLE_EQ(distance, 3.25);
    // An inclined line turns a horizontal length into its distance along the line and back.
    const std::vector<double> inclined = Detail(QStringLiteral("line1 ends"));
    const KxO3DLineFrame line(&inclined[0], &inclined[3]);
    const double horizontal = std::hypot(inclined[3] - inclined[0], inclined[4] - inclined[1]);
    const double spatial = std::hypot(horizontal, inclined[5] - inclined[2]);
    ASSERT_TRUE(line.Distance(horizontal, 5e-6, &distance));
    EXPECT_NEAR(distance, spatial, 1e-9);
    EXPECT_NEAR(line.Horizontal(spatial), horizontal, 1e-9);
}

TEST(KxO3DLineFrameTest, PlaneAndCylinderEntriesMapToNumpysGlobalPointsAndBack)
{
    const KxO3Dplane plane(QStringLiteral("2|P|20|10|5|75|30|0|0|0|0|0|0|0|0|0|0|0|"), nullptr);
    const std::vector<double> planeEntries = Detail(QStringLiteral("plane entries"));
    const std::vector<double> planePoints = Detail(QStringLiteral("plane points"));
    ASSERT_EQ(planeEntries.size(), planePoints.size());
    for (std::size_t i = 0; i + 2 < planeEntries.size(); i += 3) {
        double p[3], back[3];
        plane.LocalToGlobal(planeEntries[i], planeEntries[i + 1], planeEntries[i + 2], &p[0], &p[1], &p[2]);
        plane.GlobalToLocal(p[0], p[1], p[2], &back[0], &back[1], &back[2]);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(p[c], planePoints[i + c], 1e-9) << "plane entry " << i / 3;
            EXPECT_NEAR(back[c], planeEntries[i + c], 1e-9) << "plane entry " << i / 3;
        }
    }
    const KxO3Dcylinder cylinder(QStringLiteral("4|Z|50|60|1|120|100|0|0.75|15|"), nullptr);
    const std::vector<double> cylinderEntries = Detail(QStringLiteral("cylinder entries"));
    const std::vector<double> cylinderPoints = Detail(QStringLiteral("cylinder points"));
    ASSERT_EQ(cylinderEntries.size(), cylinderPoints.size());
    for (std::size_t i = 0; i + 2 < cylinderEntries.size(); i += 3) {
        double p[3], t = 0.0;
        cylinder.GetPointOnSurface(cylinderEntries[i], cylinderEntries[i + 1], cylinderEntries[i + 2], &p[0], &p[1],
                                   &p[2]);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], cylinderPoints[i + c], 1e-9) << "cylinder entry " << i / 3;
        EXPECT_NEAR(cylinder.GetRadialDeviation(p[0], p[1], p[2], &t), cylinderEntries[i + 2], 1e-9);
        EXPECT_NEAR(t, cylinderEntries[i], 1e-9);
    }
}
