// The spot-heights kind of a site plan: class layers against the python reference of the class rule
// (tests/data/plangen/cote_classes.py), the texts of heights and depths, the texts at their points on the one
// layer, the dot symbol without decimals, and the preference of higher points for contested places.

#include "KxPlanTestSupport.h"

#include "plangen/KxPlanCotesBuilder.h"
#include "sheet/KxDensityMap.h"

using kxplantest::ElementRows;
using kxplantest::kTypeA;
using kxplantest::KxPlanFixture;

namespace
{
class KxPlanCotesBuilderTest : public KxPlanFixture
{
protected:
    QStringList Run(KxDensityMap* density = nullptr)
    {
        KxPlanBuild build = Build(settings);
        KxPlanCotesBuilder builder(build, params);
        EXPECT_EQ(builder.Draw(0.0, 100.0, density), 1);
        return ElementRows(*sheet);
    }
    KxPlanSettings settings;
    KxPlanCotesParams params;
};
} // namespace

TEST(KxPlanCotesClassesTest, ClassLayersEqualTheReference)
{
    struct Case
    {
        double height;
        double lowest;
        const char* step;
        const char* expected;
    };
    // Output of cote_classes.py.
    const Case cases[] = {
        {12.40, 10.2, "1.0", "H_002_12000_13000"},
        {13.00, 10.2, "1.0", "H_003_13000_14000"},
        {-2.0, 10.2, "1.0", "H_-12_-2000_-1000"},
        {10.2, 10.2, "1.0", "H_000_10000_11000"},
        {12.40, 10.2, "0.5", "H_004_12000_12500"},
        {101.25, 98.7, "2.5", "H_001_100000_102500"},
        {0.0, -3.4, "0.25", "H_014_0_250"},
        {25.0, 0.0, "10/20/30", "H_029_20000_30000"},
        {35.0, 0.0, "10/20/30", ""},
        {20.0, 0.0, "10/20/30", "H_029_20000_30000"},
        {15.0, 0.0, "30/20/10", "H_019_10000_20000"},
        {15.0, 0.0, "10", "H_001_10000_20000"},
        {15.0, 0.0, "10/", ""},
    };
    for (const Case& c : cases) {
        const auto classes = KxPlanCotesBuilder::ReadClasses(0, QString::fromLatin1(c.step));
        EXPECT_EQ(KxPlanCotesBuilder::ClassLayer(classes, c.height, c.lowest), QString::fromLatin1(c.expected))
            << c.height << " " << c.step;
    }
    // Height-independent layers: no class at all.
    const auto none = KxPlanCotesBuilder::ReadClasses(1, QStringLiteral("1.0"));
    EXPECT_EQ(none.height, 0.0);
    EXPECT_TRUE(KxPlanCotesBuilder::ClassLayer(none, 12.4, 10.2).isEmpty());
}

TEST(KxPlanCotesClassesTest, HeightAndDepthTexts)
{
    const struct
    {
        double height;
        int decimals;
        int depth;
        const char* expected;
    } cases[] = {
        {-3.456, 3, 1, "3.456"}, {0.5, 3, 1, "+0.500"},  {0.0, 3, 1, "0.000"},          {-2.0, 3, 0, "-2.000"},
        {12.345, 0, 0, "12"},    {12.345, 1, 0, "12.3"}, {-1234.5678, 2, 1, "1234.57"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxPlanCotesBuilder::HeightText(c.height, c.decimals, c.depth), QString::fromLatin1(c.expected))
            << c.height;
}

TEST_F(KxPlanCotesBuilderTest, HeightsStandAtTheirPointsOnTheOneLayer)
{
    params.layer = QStringLiteral("PLGKOTEN");
    // Points with a height inside the plan: P10045 (2, 2), 2 (4, 2), 3 (6, 4); 4 has none and OUT lies outside.
    EXPECT_EQ(Run(), (QStringList{QStringLiteral("text 2.0000 2.0000 0.1600 '12.345' PLGKOTEN"),
                                  QStringLiteral("text 4.0000 2.0000 0.1600 '-1.500' PLGKOTEN"),
                                  QStringLiteral("text 6.0000 4.0000 0.1600 '0.000' PLGKOTEN")}));
    EXPECT_EQ(sheet->GetElements()->nInfo & 0xFFu, 10u);
    EXPECT_EQ(feedback.Percents().size(), 6); // one report per point, then the end
    EXPECT_DOUBLE_EQ(feedback.Percents().back(), 100.0);
}

TEST_F(KxPlanCotesBuilderTest, NoDecimalsAddTheDotSymbolAndClassesChooseTheLayers)
{
    params.decimals = 0;
    params.steps = 0;
    params.step = QStringLiteral("10/20");
    // Only P10045 (12.345) lies in [10, 20); lowest height -1.5: class 20 - IntOfDouble(-1.5 + 0.5) = 21.
    EXPECT_EQ(Run(), (QStringList{QStringLiteral("symbol 2.0000 2.0000 0.1000 H_021_10000_20000"),
                                  QStringLiteral("text 1.9520 2.0000 0.1600 '12' H_021_10000_20000")}));
}

TEST_F(KxPlanCotesBuilderTest, HigherPointsWinContestedPlacesWithThePreference)
{
    kxcoortest::AddPoints(project, {{QStringLiteral("5"), 1000.5, 2000.0, 20.0, 7, kTypeA, {}}});
    params.layer = QStringLiteral("PLGKOTEN");
    for (int prior : {0, 1}) {
        sheet->Clear(1);
        params.prior = prior;
        KxDensityMap density;
        ASSERT_EQ(density.Init(geometry.PlanRect(), 0.0), 1);
        const QStringList rows = Run(&density);
        // Without the preference the first point in the store keeps its place, with it the higher one.
        const QString winner = prior ? QStringLiteral("'20.000' PLGKOTEN") : QStringLiteral("'12.345' PLGKOTEN");
        const QString loser = prior ? QStringLiteral("'12.345' UNSICHTBAR") : QStringLiteral("'20.000' UNSICHTBAR");
        EXPECT_EQ(rows.filter(winner).size(), 1) << prior;
        EXPECT_EQ(rows.filter(loser).size(), 1) << prior;
    }
}

TEST_F(KxPlanCotesBuilderTest, ALevelledPointWithAHeightOnlyGetsNoSpotHeight)
{
    params.layer = QStringLiteral("PLGKOTEN");
    // N1 holds a height and, from its levelling file, east and north inside the plan that are no position.
    kxcoortest::AddPoints(project, {{QStringLiteral("N1"), 1005.0, 2010.0, 7.25, 4, kTypeA, {}}});
    EXPECT_EQ(Run(), (QStringList{QStringLiteral("text 2.0000 2.0000 0.1600 '12.345' PLGKOTEN"),
                                  QStringLiteral("text 4.0000 2.0000 0.1600 '-1.500' PLGKOTEN"),
                                  QStringLiteral("text 6.0000 4.0000 0.1600 '0.000' PLGKOTEN")}));
}
