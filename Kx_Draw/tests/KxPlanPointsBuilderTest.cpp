// The points kind of a site plan on the small plan project at 1 : 500: the three labels beside a 3 mm symbol, a
// height alone centred on its point, the name's last characters, the height's sign, a symbol sized by attribute,
// the three selections with their counts, masked layers, and labels refused by a full density map drawn on
// "UNSICHTBAR" instead of being dropped.

#include "KxPlanTestSupport.h"

#include "plangen/KxPlanPointsBuilder.h"
#include "sheet/KxDensityMap.h"

using kxplantest::ElementRows;
using kxplantest::kTypeA;
using kxplantest::kTypeC;
using kxplantest::KxPlanFixture;

namespace
{
class KxPlanPointsBuilderTest : public KxPlanFixture
{
protected:
    void SetUp() override
    {
        KxPlanFixture::SetUp();
        KxPlanTypeTables::CalcPointTypes(pointRows, project, 0, 3.0, 1, 1);
        for (PlanPointType& row : pointRows)
            row.nameSize = row.heightSize = row.codeSize = 2.0;
        settings.distinguish[KxPlanSettings::Points] = 1;
        params.drawHeight = 1;
        params.drawCode = 1;
    }
    QStringList Run(KxDensityMap* density = nullptr)
    {
        KxPlanBuild build = Build(settings);
        KxPlanPointsBuilder builder(build, params);
        EXPECT_EQ(builder.Draw(10.0, 50.0, density), 1);
        return ElementRows(*sheet);
    }
    KxPlanSettings settings;
    KxPlanPointsParams params;
};
} // namespace

TEST_F(KxPlanPointsBuilderTest, NameHeightAndCodeStandBesideTheSymbol)
{
    params.selection = 2; // points 3 and 4
    const QStringList rows = Run();
    const QString c = QStringLiteral("PLG_") + kTypeC;
    const QString a = QStringLiteral("PLG_") + kTypeA;
    // Point 3 at plan (6, 4): n = h = c = 0.2 cm beside s = 0.3 cm: 0.25 to the right; 0.2 above, 0.1 and 0.4 below.
    // Point 4 at (3, 3) has no height: name and code only, (0.2 + 0.3 + 0) / 2 - 0.2 = 0.05 and 0.05 - 0.3.
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("symbol 6.0000 4.0000 0.3000 ") + c,
                        QStringLiteral("text 6.2500 4.2000 0.2000 '3' ") + c,
                        QStringLiteral("text 6.2500 3.9000 0.2000 '0.000' ") + c,
                        QStringLiteral("text 6.2500 3.6000 0.2000 '") + kTypeC + QStringLiteral("' ") + c,
                        QStringLiteral("symbol 3.0000 3.0000 0.3000 ") + a,
                        QStringLiteral("text 3.2500 3.0500 0.2000 '4' ") + a,
                        QStringLiteral("text 3.2500 2.7500 0.2000 '") + kTypeA + QStringLiteral("' ") + a,
                    }));
    // Progress once per drawn point over the points of the project, then the end of the share.
    EXPECT_EQ(feedback.Percents(), (QList<double>{10.0 + 50.0 * 1 / 5, 10.0 + 50.0 * 2 / 5, 60.0}));
}

TEST_F(KxPlanPointsBuilderTest, TextsOfNamesAndHeights)
{
    EXPECT_EQ(KxPlanPointsBuilder::NameText(QStringLiteral("          P10045"), 3), QStringLiteral("045"));
    EXPECT_EQ(KxPlanPointsBuilder::NameText(QStringLiteral("          P10045"), 8), QStringLiteral("P10045"));
    EXPECT_EQ(KxPlanPointsBuilder::NameText(QStringLiteral("     AB  1"), 3), QStringLiteral("1"));
    EXPECT_EQ(KxPlanPointsBuilder::HeightText(0.0, 3, 1), QStringLiteral("+0.000"));
    EXPECT_EQ(KxPlanPointsBuilder::HeightText(-1.5, 3, 1), QStringLiteral("-1.500"));
    EXPECT_EQ(KxPlanPointsBuilder::HeightText(12.345, 1, 0), QStringLiteral("12.3"));
}

TEST_F(KxPlanPointsBuilderTest, OnlyHeightsAreCentredOnThePoint)
{
    params.selection = 2;
    params.drawSymbol = 0;
    params.drawName = 0;
    params.drawCode = 0;
    params.heightSign = 1;
    EXPECT_EQ(Run(), (QStringList{QStringLiteral("text 6.1000 3.9000 0.2000 '+0.000' PLG_") + kTypeC}));
    const auto only = KxPlanPointsBuilder::LabelOffsets(0.0, 0.0, 0.2, 0.0);
    EXPECT_NEAR(only.height, -0.1, 1e-12);
    const auto name = KxPlanPointsBuilder::LabelOffsets(0.3, 0.2, 0.0, 0.0);
    EXPECT_NEAR(name.name, -0.1, 1e-12);
    EXPECT_NEAR(name.dx, 0.25, 1e-12);
}

TEST_F(KxPlanPointsBuilderTest, SelectionsDrawAllVisibleOrSelectedPointsInsideThePlan)
{
    EXPECT_EQ(KxPlanPointsBuilder::CountPoints(project, 0), 5);
    EXPECT_EQ(KxPlanPointsBuilder::CountPoints(project, 1), 4);
    EXPECT_EQ(KxPlanPointsBuilder::CountPoints(project, 2), 2);
    const struct
    {
        int selection;
        int symbols;
    } cases[] = {{0, 4}, {1, 3}, {2, 2}}; // "OUT" lies outside the plan
    for (const auto& c : cases) {
        sheet->Clear(1);
        params.selection = c.selection;
        EXPECT_EQ(Run().filter(QStringLiteral("symbol")).size(), c.symbols) << c.selection;
    }
}

TEST_F(KxPlanPointsBuilderTest, ASymbolByAttributeIsSizedInTheTerrain)
{
    pointRows[static_cast<std::size_t>(Row(kTypeC))].symbolKind = 1;
    params.selection = 2;
    params.drawName = params.drawHeight = params.drawCode = 0;
    // 1.5 m at 1 : 500 is 3 mm; the other point has no such attribute and keeps the row's 3 mm.
    EXPECT_EQ(Run(), (QStringList{QStringLiteral("symbol 6.0000 4.0000 0.3000 PLG_") + kTypeC,
                                  QStringLiteral("symbol 3.0000 3.0000 0.3000 PLG_") + kTypeA}));
}

TEST_F(KxPlanPointsBuilderTest, MasksAndTheOneLayerOfAllPoints)
{
    params.selection = 2;
    params.drawHeight = params.drawCode = 0;
    settings.useMask[KxPlanSettings::Points] = 1;
    const QString c = QStringLiteral("PLG_") + kTypeC;
    EXPECT_EQ(Run().mid(0, 2), (QStringList{QStringLiteral("symbol 6.0000 4.0000 0.3000 S_") + c,
                                            QStringLiteral("text 6.2500 3.9000 0.2000 '3' P_") + c}));
    sheet->Clear(1);
    settings.distinguish[KxPlanSettings::Points] = 0;
    settings.useMask[KxPlanSettings::Points] = 0;
    params.layer = QStringLiteral("PLGPUNKTE");
    params.nameSize = 2.0;
    for (const QString& row : Run())
        EXPECT_TRUE(row.endsWith(QStringLiteral(" PLGPUNKTE"))) << row.toStdString();
}

TEST_F(KxPlanPointsBuilderTest, RefusedLabelsLandOnTheHiddenLayer)
{
    KxDensityMap full;
    ASSERT_EQ(full.Init(KxRect(0.0, 0.0, 10.0, 8.0), 0.0), 1);
    for (int row = -1; row < 170; ++row) // labels over the whole plan, overlapping
        for (int column = -1; column < 20; ++column)
            full.Occupy(column * 0.5, row * 0.05, 0.1, 15, 0.0, 11);
    const QStringList rows = Run(&full);
    const QStringList texts = rows.filter(QStringLiteral("text"));
    EXPECT_EQ(texts.size(), 11); // four points inside, none dropped
    for (const QString& row : texts)
        EXPECT_TRUE(row.endsWith(QStringLiteral(" UNSICHTBAR"))) << row.toStdString();
    EXPECT_EQ(rows.filter(QStringLiteral("UNSICHTBAR")).size(), 11); // symbols keep their layers
}

TEST_F(KxPlanPointsBuilderTest, AStopEndsTheBuilderAndKeepsWhatWasDrawn)
{
    feedback.StopAtProgress(1);
    KxPlanBuild build = Build(settings);
    KxPlanPointsBuilder builder(build, params);
    EXPECT_EQ(builder.Draw(0.0, 100.0, nullptr), 0);
    EXPECT_EQ(ElementRows(*sheet).filter(QStringLiteral("symbol")).size(), 1);
}

TEST_F(KxPlanPointsBuilderTest, ALevelledPointWithAHeightOnlyIsNotDrawn)
{
    // N1 holds a height and, from its levelling file, east and north inside the plan that are no position.
    kxcoortest::AddPoints(project, {{QStringLiteral("N1"), 1005.0, 2010.0, 7.25, 4, kTypeA, {}}});
    const QStringList rows = Run();
    EXPECT_TRUE(rows.filter(QStringLiteral("N1")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.filter(QStringLiteral("7.25")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_FALSE(rows.filter(QStringLiteral("P10045")).isEmpty()) << "the points with a position stay";
}
