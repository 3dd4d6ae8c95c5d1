// The four view texts of a terrain model: the initial line view, round trips of every text, and the lenient
// reading of the gradient table and the slope classes.

#include "display/KxDtmViewSettings.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{
TEST(KxDtmViewSettings, InitialLineViewHasTheEighteenFields)
{
    // A text of this view is six groups of three fields: shown flag, colour number and a figure
    // that is 0.00 throughout. In the first group, 8388608 is 0x800000, which has only the highest
    // colour byte set.
    KxDtmViewSettings settings;
    settings.LoadLineView();
    EXPECT_EQ(
        settings.GetLineViewParams(),
        QStringLiteral("1|8388608|0.00|1|8388608|0.00|1|8388608|0.00|1|16776960|0.00|0|16776960|0.00|0|65280|0.00"));
    // Six groups of three make 18. The line text has no closing separator; with one, as the other
    // three texts have, split would count an empty nineteenth part.
    EXPECT_EQ(settings.GetLineViewParams().split(u'|').size(), 18);
}

TEST(KxDtmViewSettings, EveryTextRoundTrips)
{
    KxDtmViewSettings a;
    a.SetLineViewParams(QStringLiteral("0|255|0.00|1|65280|0.00|0|16711680|0.00|1|123|0.00|1|456|0.00|1|789|0.00"));
    a.SetContourViewParams(QStringLiteral("2.500|3|100|200|101.250|-7.125|"));
    a.SetGradientViewParams(QStringLiteral("0.500|65535|1|-1|10.000|255|20.000|65280|30.000|"));
    a.SetSlopeViewParams(QStringLiteral("255|1|1:10|flach|65280|30%|steil|255|"));
    KxDtmViewSettings b;
    b.SetLineViewParams(a.GetLineViewParams());
    b.SetContourViewParams(a.GetContourViewParams());
    b.SetGradientViewParams(a.GetGradientViewParams());
    b.SetSlopeViewParams(a.GetSlopeViewParams());
    // The line text is compared with what a returns, so an error made alike in both passes would
    // go unnoticed here. The single fields checked further down close that gap.
    EXPECT_EQ(b.GetLineViewParams(), a.GetLineViewParams());
    EXPECT_EQ(b.GetContourViewParams(), QStringLiteral("2.500|3|100|200|101.250|-7.125|"));
    EXPECT_EQ(b.GetGradientViewParams(), QStringLiteral("0.500|65535|1|-1|10.000|255|20.000|65280|30.000|"));
    EXPECT_EQ(b.GetSlopeViewParams(), QStringLiteral("255|1|1:10|flach|65280|30%|steil|255|"));
    EXPECT_EQ(b.lineShown[0], 0);
    EXPECT_EQ(b.lineColor[5], 789);
    EXPECT_EQ(b.lineViewLoaded, 1);
    EXPECT_EQ(b.contourFlags, 3);
    EXPECT_EQ(b.individualLevels, (std::vector<double>{101.25, -7.125}));
    ASSERT_EQ(b.slopeClasses.size(), 2u);
    // The inclination is worked out from the class text while reading: 1:10 gives 0.1 and 30%
    // gives 0.3.
    EXPECT_NEAR(b.slopeClasses[0].inclination, 0.1, 1e-12);
    EXPECT_NEAR(b.slopeClasses[1].inclination, 0.3, 1e-12);
    EXPECT_EQ(b.slopeClasses[1].description, QStringLiteral("steil"));
}

TEST(KxDtmViewSettings, GradientTableKeepsRisingLevelsAndColours)
{
    KxDtmViewSettings s;
    // After three leading fields come pairs of colour and level. -1 up to 10 stays; 255 up to 5
    // goes, as 5 does not rise above 10; 65280 up to 20 stays; the last pair goes, as -1 is kept
    // only in the first entry.
    s.SetGradientViewParams(QStringLiteral("1.000|65535|1|-1|10.000|255|5.000|65280|20.000|-1|30.000|"));
    EXPECT_EQ(s.gradientLevels, (std::vector<double>{10.0, 20.0}));
    EXPECT_EQ(s.gradientColors, (std::vector<std::int32_t>{-1, 65280}));
    double step = 0.0;
    EXPECT_EQ(s.GetGradientTable(&step), 2);
    EXPECT_EQ(step, 1.0);
    s.gradientTableMode = 0;
    EXPECT_EQ(s.GetGradientTable(nullptr), -1);
}

TEST(KxDtmViewSettings, MissingFieldsReadAsZero)
{
    KxDtmViewSettings s;
    // A text that breaks off after its first field is still taken, and the fields it lacks become
    // 0 or an empty list.
    s.SetContourViewParams(QStringLiteral("1.000"));
    EXPECT_EQ(s.contourFlags, 0);
    EXPECT_EQ(s.equidistantColor, 0);
    EXPECT_TRUE(s.individualLevels.empty());
    s.SetSlopeViewParams(QString());
    EXPECT_EQ(s.shadingMode, 0);
    EXPECT_TRUE(s.slopeClasses.empty());
}
} // namespace
