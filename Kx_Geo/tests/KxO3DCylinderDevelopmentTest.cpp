// The development of a cylinder mantle against numpy (data/objects3d/cylinder_development_reference.py): east the
// arc length from the cut, north the axis position, height the distance from the mantle, for a tilted cylinder cut
// at the top, at the bottom counter-clockwise with inside positive and at an angle, and for an upright one of radius
// 1 with an overlap of 10 gon, where a point on the cut lands at 0 (at C counter-clockwise) and the points within
// 0.157 m of an edge are repeated on the other side; the plane of the developed mantle.

#include "objects3d/KxO3DCylinderDevelopment.h"

#include "KxO3DOracle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxo3dcylinderdevelopmenttest
{
const QString kOracle = QStringLiteral("objects3d/cylinder_development.out");
constexpr double kTight = 1e-9;

std::vector<double> Expected(const QString& label)
{
    return kxo3dtest::Oracle(label, 0, kOracle);
}

const char* const kCylinders[2] = {"4|Rohr|100|200|50|30|70|0|1.5|20|", "4|Walze|10|20|5|0|0|0|1|3|"};

TEST(KxO3DCylinderDevelopment, EveryCaseMapsThePointsAsNumpyDoesAndRepeatsThoseInTheOverlapBands)
{
    const struct
    {
        int cylinder;
        KxO3DDevelopmentSettings settings;
    } cases[] = {{0, {0.0, 0.0, 0, 0}},
                 {0, {200.0, 0.0, 1, 1}},
                 {0, {137.25, 0.0, 0, 0}},
                 {1, {0.0, 10.0, 0, 0}},
                 {1, {0.0, 10.0, 1, 0}}};
    for (int n = 0; n < 5; ++n) {
        const auto& c = cases[n];
        const KxO3Dcylinder cylinder(QString::fromLatin1(kCylinders[c.cylinder]), nullptr);
        std::vector<double> x, y, z;
        for (int k = 0;; ++k) {
            const std::vector<double> p = Expected(QStringLiteral("X%1_%2").arg(c.cylinder).arg(k));
            if (p.size() != 3) break;
            x.push_back(p[0]);
            y.push_back(p[1]);
            z.push_back(p[2]);
        }
        ASSERT_EQ(x.size(), c.cylinder == 0 ? 5u : 6u);
        EXPECT_NEAR(KxO3DCylinderDevelopment::Circumference(cylinder),
                    Expected(QStringLiteral("CIRC%1").arg(c.cylinder)).at(0), kTight);
        const std::vector<KxO3DDevelopedPoint> developed = KxO3DCylinderDevelopment::Develop(
            cylinder, c.settings, x.data(), y.data(), z.data(), std::int64_t(x.size()));
        ASSERT_EQ(std::int64_t(developed.size()), std::int64_t(Expected(QStringLiteral("D%1_COUNT").arg(n)).at(0)))
            << n;
        for (std::size_t k = 0; k < developed.size(); ++k) {
            const std::vector<double> e = Expected(QStringLiteral("D%1_%2").arg(n).arg(k));
            ASSERT_EQ(e.size(), 4u);
            EXPECT_NEAR(developed[k].east, e[0], kTight) << n << " " << k;
            EXPECT_NEAR(developed[k].north, e[1], kTight) << n << " " << k;
            EXPECT_NEAR(developed[k].height, e[2], kTight) << n << " " << k;
            EXPECT_EQ(developed[k].source, std::int64_t(e[3])) << n << " " << k;
        }
    }
}

TEST(KxO3DCylinderDevelopment, ThePlaneOfTheDevelopmentIsTheHorizontalRectangleOfCircumferenceAndLength)
{
    const KxO3Dcylinder cylinder(QString::fromLatin1(kCylinders[1]), nullptr);
    const QString text = KxO3DCylinderDevelopment::PlaneDefinition(cylinder, 3);
    EXPECT_EQ(text, QStringLiteral("2|Walze|0.0|0.0|0.0|200.0|0.0|1|0.000|0.000|6.283|0.000|6.283|3.000|0.000|3.000|0|0.0|"));
    const KxO3Dplane plane(text, nullptr);
    ASSERT_TRUE(plane.IsValid());
    double corners[9];
    plane.GetCorners(corners);
    EXPECT_NEAR(corners[4], 6.283, 1e-12);
    EXPECT_NEAR(corners[5], 3.0, 1e-12);
}
} // namespace kxo3dcylinderdevelopmenttest
