// Slope shading: the colour rule of the three modes, the slope and shade of triangles against numpy-style normals
// computed here from the cross product, and the plan and surface areas per slope class.

#include "display/KxDtmSlopeShading.h"
#include "display/KxDtmViewSettings.h"
#include "model/KxDtmBase.h"

#include "KxDtmDisplayFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using dtmdisplay::Model;

KxDtmViewSettings SlopeSettings(int mode, double exaggeration)
{
    KxDtmViewSettings settings;
    settings.shadingMode = mode;
    settings.slopeColor = 0xFFFFFF;
    settings.exaggeration = exaggeration;
    settings.SetSlopeViewParams(QStringLiteral("16777215|%1|0.1|flach|255|0.3|mittel|65280|").arg(mode));
    settings.exaggeration = exaggeration;
    return settings;
}

TEST(KxDtmSlopeShading, ColourRuleOfTheModes)
{
    const KxDtmSlopeShading automatic(SlopeSettings(0, 1.0));
    int klass = -1;
    EXPECT_EQ(automatic.GetSlopeColor(-1.0, nullptr, -1), 0xFFFFFFu);
    EXPECT_EQ(automatic.GetSlopeColor(0.0, &klass, -1), 0xFFFFFFu);
    EXPECT_EQ(klass, 0);
    EXPECT_EQ(automatic.GetSlopeColor(1.0, &klass, -1), 0x010101u);
    EXPECT_EQ(klass, 998);
    const KxDtmSlopeShading flat(SlopeSettings(0, 0.0));
    EXPECT_EQ(flat.GetSlopeColor(0.9, &klass, -1), 0xFFFFFFu);
    EXPECT_EQ(klass, 0);
    // By classes: the sine of an inclination of 5 %, 20 % and 50 %.
    const KxDtmSlopeShading classes(SlopeSettings(1, 1.0));
    const auto sine = [](double gradient) { return std::sin(std::atan(gradient)); };
    EXPECT_EQ(classes.GetSlopeColor(sine(0.05), &klass, -1), 255u);
    EXPECT_EQ(klass, 0);
    EXPECT_EQ(classes.GetSlopeColor(sine(0.2), &klass, -1), 65280u);
    EXPECT_EQ(klass, 1);
    EXPECT_EQ(classes.GetSlopeColor(sine(0.5), nullptr, -1), 0u);
}

TEST(KxDtmSlopeShading, SlopeAndShadeEqualTheNormalVector)
{
    struct Case
    {
        double z[3];
    };
    const Case cases[] = {{{0, 0, 0}}, {{0, 1, 0}}, {{0, 0, 3}}, {{2, -1, 0.5}}, {{0, 30, 10}}};
    const double x[3] = {0.0, 10.0, 0.0};
    const double y[3] = {0.0, 0.0, 10.0};
    for (const Case& c : cases) {
        const double u[3] = {x[1] - x[0], y[1] - y[0], c.z[1] - c.z[0]};
        const double v[3] = {x[2] - x[0], y[2] - y[0], c.z[2] - c.z[0]};
        double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (double& value : n)
            value /= length;
        const double slope = KxDtmBase::GetPlaneSlope(x[0], y[0], c.z[0], x[1], y[1], c.z[1], x[2], y[2], c.z[2],
                                                      nullptr, 0);
        const double shade = KxDtmBase::GetPlaneSlope(x[0], y[0], c.z[0], x[1], y[1], c.z[1], x[2], y[2], c.z[2],
                                                      nullptr, 2);
        EXPECT_NEAR(slope, std::hypot(n[0], n[1]), 1e-12);
        EXPECT_NEAR(shade, 0.5 - 0.5 * (-0.5 * n[0] + 0.5 * n[1] + 0.7071 * n[2]), 1e-12);
    }
    EXPECT_NEAR(KxDtmBase::GetPlaneSlope(0, 0, 5, 1, 0, 5, 0, 1, 5, nullptr, 2), 0.5 - 0.5 * 0.7071, 1e-15);
}

TEST(KxDtmSlopeShading, ClassAreasSplitTheModelBySlope)
{
    // Two halves: x < 20 rises by 5 %, x > 20 by 25 % (a ridge along x = 20).
    const auto ground = [](double x, double) { return x <= 20.0 ? 0.05 * x : 1.0 + 0.25 * (x - 20.0); };
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 5, 10.0), ground);
    ASSERT_TRUE(m.built);
    const auto areas = KxDtmSlopeShading::ClassAreas(m.model, {0.05, 0.2});
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_NEAR(areas[0].plan, 800.0, 1e-9); // the slope equal to a bound goes to that class
    EXPECT_NEAR(areas[1].plan, 0.0, 1e-9);
    EXPECT_NEAR(areas[2].plan, 800.0, 1e-9);
    EXPECT_NEAR(areas[0].surface, 800.0 * std::hypot(1.0, 0.05), 1e-9);
    EXPECT_NEAR(areas[2].surface, 800.0 * std::hypot(1.0, 0.25), 1e-9);
    EXPECT_EQ(areas[0].triangles + areas[2].triangles, 32);
}
} // namespace
