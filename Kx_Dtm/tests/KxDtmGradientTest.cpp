// The colour gradient: the colour rules, the thinning of a dense ramp, and the class areas of the bands against an
// independent numpy clipping of each triangle at the class levels (tests/data/gradient/make-class-areas.py).

#include "display/KxDtmGradient.h"
#include "display/KxDtmViewSettings.h"

#include "KxDtmDisplayFixture.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using dtmdisplay::Model;

/// Four points from the lowest to the highest height.
Model RangeModelOfGradient(double low, double high)
{
    // Heights rise evenly with x + y: low at the origin, the mean of low and high at the two
    // middle corners, high at (10, 10). For 0 and 1000 that is 0, 500, 500, 1000, so the model's
    // height limits are exactly the two arguments.
    return Model({{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}},
                 [=](double x, double y) { return low + (high - low) * (x + y) / 20.0; });
}

TEST(KxDtmGradient, RampRunsFromTheComplementToTheBase)
{
    EXPECT_EQ(KxDtmGradient::GetRampColor(0x00FFFF, 10.0, 20.0, 10.0, false), 0xFF0000u);
    // At half way the share is 127.5, cut to 127. The two channels that rise from 0 therefore
    // reach 0x7F, while the one that falls from 255 stops at 0x80; rounding instead of cutting
    // would swap these values.
    EXPECT_EQ(KxDtmGradient::GetRampColor(0x00FFFF, 10.0, 20.0, 20.0, false), 0x00FFFFu);
    // Each channel moves by the truncated share: blue 255 - 127 = 128.
    EXPECT_EQ(KxDtmGradient::GetRampColor(0x00FFFF, 10.0, 20.0, 15.0, false), 0x807F7Fu);
    // Signed: white at 0, the base at the highest, the complement at the lowest.
    EXPECT_EQ(KxDtmGradient::GetRampColor(0x0000FF, -2.0, 3.0, 3.0, true), 0x0000FFu);
    // The value is a hair above 0 instead of 0 itself: its share of the way to 3.0 is cut to 0 in
    // every channel, so the colour is still pure white.
    EXPECT_EQ(KxDtmGradient::GetRampColor(0x0000FF, -2.0, 3.0, 1e-12, true), 0xFFFFFFu);
    EXPECT_EQ(KxDtmGradient::GetRampColor(0x0000FF, -2.0, 3.0, -2.0, true), 0xFFFF00u);
    // Beyond the limits every channel is clamped.
    EXPECT_EQ(KxDtmGradient::BlendColor(0x000000, 0xFFFFFF, 0.0, 1.0, 2.0), 0xFFFFFFu);
}

TEST(KxDtmGradient, LevelColourTakesTheFirstLevelNotBelow)
{
    // colors[k] belongs to levels[k] and covers the heights from the level before it up to and
    // including its own. So 10.0 still takes 0xAA and 10.5 already 0xBB.
    const std::vector<double> levels = {0.0, 10.0, 20.0};
    const std::vector<std::int32_t> colors = {-1, 0xAA, 0xBB};
    EXPECT_EQ(KxDtmGradient::GetLevelColor(colors, levels, 5.0), 0xAA);
    EXPECT_EQ(KxDtmGradient::GetLevelColor(colors, levels, 10.0), 0xAA);
    EXPECT_EQ(KxDtmGradient::GetLevelColor(colors, levels, 10.5), 0xBB);
    // The two -1 results have different causes: 25.0 lies above the last level and finds no entry,
    // while -1.0 finds level 0.0, whose own colour is -1.
    EXPECT_EQ(KxDtmGradient::GetLevelColor(colors, levels, 25.0), -1);
    EXPECT_EQ(KxDtmGradient::GetLevelColor(colors, levels, -1.0), -1);
}

TEST(KxDtmGradient, DenseRampHalvesItsDensityFactor)
{
    // With a step and a factor of 1 the limit lies between 1500 and 1600 steps: 1500 keep the
    // factor, 1600 already come down to a quarter. The last case starts from 4.0 and ends at 0.5,
    // which is three halvings.
    EXPECT_DOUBLE_EQ(KxDtmGradient::ThinnedDensity(0.0, 2000.0, 1.0, 1.0), 0.25);
    EXPECT_DOUBLE_EQ(KxDtmGradient::ThinnedDensity(0.0, 1600.0, 1.0, 1.0), 0.25);
    EXPECT_DOUBLE_EQ(KxDtmGradient::ThinnedDensity(0.0, 1500.0, 1.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(KxDtmGradient::ThinnedDensity(0.0, 20000.0, 1.0, 4.0), 0.5);
    // A ramp that would not fit into memory is not drawn at all.
    Model m = RangeModelOfGradient(0.0, 1000.0);
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    // A range of 1000 m at this step would need 10^8 bands. The constructor still returns an
    // object, so a caller has to ask IsUsable before drawing; the same model with a step of 1.0 is
    // usable again.
    settings.gradientStep = 0.00001;
    EXPECT_FALSE(KxDtmGradient(m.model, settings, 1.0).IsUsable());
    settings.gradientStep = 1.0;
    EXPECT_TRUE(KxDtmGradient(m.model, settings, 1.0).IsUsable());
}

TEST(KxDtmGradient, ClassAreasEqualNumpyClippingAndSumToTheModel)
{
    Model m(QStringLiteral("contours/paraboloid.G"));
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    // The expected areas depend on this step and on the model, so changing either means making
    // paraboloid-classes.txt anew.
    settings.gradientStep = 2.3;
    const KxDtmGradient gradient(m.model, settings, 1.0);
    ASSERT_TRUE(gradient.IsUsable());
    const auto areas = gradient.ClassAreas(m.model);
    QFile file(kxtest::DataFolder() + QStringLiteral("/gradient/paraboloid-classes.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<std::pair<double, double>> expected;
    double totalPlan = 0.0;
    double totalSurface = 0.0;
    while (!file.atEnd()) {
        const QStringList f = QString::fromLatin1(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(f.size(), 3);
        if (f[0] == QStringLiteral("total")) {
            totalPlan = f[1].toDouble();
            totalSurface = f[2].toDouble();
        } else {
            // The first field is not compared: the classes are matched by their order in the file
            // alone.
            expected.emplace_back(f[1].toDouble(), f[2].toDouble());
        }
    }
    // Must stop the test here, since the loop below indexes expected by the positions of areas.
    ASSERT_EQ(areas.size(), expected.size());
    double plan = 0.0;
    double surface = 0.0;
    for (std::size_t k = 0; k < areas.size(); ++k) {
        // The tolerance is a share of the whole area and not of the class, so a very small class
        // is not held to more digits than the clipping can give.
        EXPECT_NEAR(areas[k].plan, expected[k].first, 1e-9 * totalPlan) << k;
        EXPECT_NEAR(areas[k].surface, expected[k].second, 1e-9 * totalSurface) << k;
        plan += areas[k].plan;
        surface += areas[k].surface;
    }
    // The plan area is also checked against a fixed 10000, independent of the data file. A strip
    // lost or counted twice between neighbouring classes would show up here.
    EXPECT_NEAR(plan, 10000.0, 1e-9 * 10000.0);
    EXPECT_NEAR(plan, totalPlan, 1e-9 * totalPlan);
    EXPECT_NEAR(surface, totalSurface, 1e-9 * totalSurface);
}

TEST(KxDtmGradient, TableLeavesTrianglesOutsideItsLevelsUnfilled)
{
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double x, double) { return x; }); // 0 .. 20 m
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    settings.gradientStep = 1.0;
    settings.gradientTableMode = 1;
    settings.gradientLevels = {10.0, 15.0};
    settings.gradientColors = {-1, 0x0000FF};
    const KxDtmGradient gradient(m.model, settings, 1.0);
    const auto areas = gradient.ClassAreas(m.model);
    double filled = 0.0;
    // This triangle has heights from 0 to 10 and touches level 10 only with one corner, so it is
    // not cut and lies wholly in the class coloured -1, which means no fill.
    const double x[3] = {0.0, 10.0, 0.0};
    const double y[3] = {0.0, 0.0, 10.0};
    const double z[3] = {0.0, 10.0, 0.0};
    int bands = 0;
    gradient.TriangleBands(x, y, z, [&](const auto&, const auto&, const auto&, int, std::int64_t color) {
        ++bands;
        EXPECT_EQ(color, -1);
    });
    // Without this count the colour check inside the callback would pass unnoticed if the callback
    // never ran.
    EXPECT_EQ(bands, 1);
    // Two levels make three classes: up to 10, from 10 to 15, and above 15. On this 20 m square
    // with z = x they take 200, 100 and 100 m².
    ASSERT_EQ(areas.size(), 3u);
    filled = areas[1].plan;
    // The strip 10 < x <= 15; corners lying on a level are moved up by 5e-8 m first.
    EXPECT_NEAR(filled, 5.0 * 20.0, 1e-6);
    // Moving corners only shifts the borders between classes, so the sum keeps the tight
    // tolerance, while the filled strip alone is allowed 1e-6: lifting the corners at 10 widens it
    // by about 2.5e-8 m over 20 m, or 5e-7 m².
    EXPECT_NEAR(areas[0].plan + areas[1].plan + areas[2].plan, 400.0, 1e-9);
}
} // namespace

namespace
{
TEST(KxDtmGradient, DifferenceModelAcrossZeroGetsASignedTable)
{
    Model across = RangeModelOfGradient(-2.0, 3.0);
    ASSERT_TRUE(across.built);
    KxDtmViewSettings settings;
    settings.gradientColor = 0x0000FF;
    KxDtmGradient::SetSignedTable(across.model, settings);
    EXPECT_EQ(settings.gradientTableMode, 1);
    ASSERT_GE(settings.gradientLevels.size(), 3u);
    // The first level is the lowest height itself, so its entry covers nothing of the model and
    // carries no colour.
    EXPECT_EQ(settings.gradientColors.front(), -1);
    EXPECT_NEAR(settings.gradientLevels.front(), -2.0, 1e-9);
    EXPECT_NEAR(settings.gradientLevels.back(), 3.0, 1e-9);
    EXPECT_EQ(settings.gradientColors.back(), 0x0000FF);
    EXPECT_TRUE(std::is_sorted(settings.gradientLevels.begin(), settings.gradientLevels.end()));
    Model above = RangeModelOfGradient(0.5, 3.0);
    ASSERT_TRUE(above.built);
    // The settings still hold the signed table from the first call. A model wholly above zero has
    // to clear it and go back to the plain ramp, or the old levels would colour the new model.
    KxDtmGradient::SetSignedTable(above.model, settings);
    EXPECT_EQ(settings.gradientTableMode, 0);
    EXPECT_TRUE(settings.gradientLevels.empty());
    EXPECT_NEAR(settings.gradientStep, 0.2, 1e-12); // the automatic step of a 2.5 m range
}
} // namespace

namespace
{
TEST(KxDtmGradient, SteppedTableForVisAllHasTwoEntriesPerBorder)
{
    Model m = RangeModelOfGradient(100.0, 110.0);
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    settings.gradientStep = 2.0;
    std::vector<double> levels;
    std::vector<std::int64_t> colors;
    KxDtmGradient::GetGradientData(m.model, settings, 1.0, levels, colors);
    // The borders 100, 102, 104, 106 and 108 give two entries each, the second 0.004 higher, and
    // one entry closes the top just above 110: 2 * 5 + 1 = 11.
    ASSERT_EQ(levels.size(), 11u);
    EXPECT_DOUBLE_EQ(levels[0], 100.0);
    EXPECT_DOUBLE_EQ(levels[1], 100.004);
    EXPECT_DOUBLE_EQ(levels[8], 108.0);
    EXPECT_DOUBLE_EQ(levels[10], 110.005);
    // A class takes the ramp colour of its middle: 99 for the class below 100, 101 for the one
    // from 100 to 102. Both ends of a class carry the same colour, so a viewer that blends between
    // entries shows steps. The top entry has the full base colour and not that of 109.
    EXPECT_EQ(colors[0], KxDtmGradient::GetRampColor(0x00FFFF, 100.0, 110.0, 99.0, false));
    EXPECT_EQ(colors[1], KxDtmGradient::GetRampColor(0x00FFFF, 100.0, 110.0, 101.0, false));
    EXPECT_EQ(colors[2], colors[1]);
    EXPECT_EQ(colors[10], 0x00FFFF);
    // In the list each colour stands before its level: -1 with 100, 65280 with 105, 16711680 with
    // 110. The 255 in the second field returns as the colour of the closing entry.
    settings.SetGradientViewParams(QStringLiteral("1.000|255|1|-1|100.000|65280|105.000|16711680|110.000|"));
    KxDtmGradient::GetGradientData(m.model, settings, 1.0, levels, colors);
    EXPECT_EQ(levels, (std::vector<double>{100.0, 105.0, 105.0 + 10.0 / 3.0 * 0.002, 110.005}));
    EXPECT_EQ(colors, (std::vector<std::int64_t>{-1, 65280, 16711680, 255}));
    settings.gradientTableMode = 0;
    settings.gradientStep = 0.000001;
    // A step of 1e-6 over 10 m would give 10^7 borders. The call then returns without touching its
    // output, so both vectors still hold the four entries of the table before.
    KxDtmGradient::GetGradientData(m.model, settings, 1.0, levels, colors);
    EXPECT_EQ(levels.size(), 4u); // left as it was
}
} // namespace
