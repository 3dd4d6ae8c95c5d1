// The settings of the single-pipe diagrams: their defaults, the order of the moving average, the fixed scale numbers
// (the displacement scale in display units per metre), the scale choice of each plan kind with the extent of its
// texts (commas as decimal points), and the frame file beside the standard one.

#include "pipecomp/KxPipeDiagramSettings.h"

#include <gtest/gtest.h>

TEST(KxPipeDiagramSettings, DefaultsAndTheValuesARunDerives)
{
    KxPipeDiagramSettings s;
    EXPECT_EQ(s.GetOrder(), 1) << "no smoothing";
    EXPECT_EQ(s.scaleType, 0) << "free scale";
    EXPECT_EQ(s.rateTimeUnit, 5) << "per month";
    EXPECT_DOUBLE_EQ(s.GetLengthScale(), 250);
    EXPECT_DOUBLE_EQ(s.GetDisplacementScale(), 100) << "0.1 of a metre is 100 mm";
    s.averageOrder = 9;
    EXPECT_EQ(s.GetOrder(), 19);
    s.unit = 1;
    s.shiftScale = QStringLiteral("0,5");
    s.lengthScale = QStringLiteral("1.000,5");
    EXPECT_DOUBLE_EQ(s.GetDisplacementScale(), 50) << "0.5 m in cm";
    EXPECT_DOUBLE_EQ(s.GetLengthScale(), 1000.5);
}

TEST(KxPipeDiagramSettings, ScaleChoiceOfEachPlanKindTakesItsExtentTexts)
{
    KxPipeDiagramSettings s;
    s.scaleType = 2;
    s.extents = {QStringLiteral("1"),  QStringLiteral("60,5"), QStringLiteral("-2"), QStringLiteral("2"),
                 QStringLiteral("-3"), QStringLiteral("3"),    QStringLiteral("-4"), QStringLiteral("4"),
                 QStringLiteral("-5"), QStringLiteral("5")};
    const std::pair<int, double> kinds[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    for (const auto& [kind, half] : kinds) {
        const KxPipePlanLayout::ScaleChoice c = s.GetScaleChoice(kind);
        EXPECT_EQ(c.type, 2);
        EXPECT_DOUBLE_EQ(c.fixedExtent.xMin, -half) << kind;
        EXPECT_DOUBLE_EQ(c.fixedExtent.xMax, half) << kind;
        EXPECT_DOUBLE_EQ(c.fixedExtent.lengthMin, 1) << kind;
        EXPECT_DOUBLE_EQ(c.fixedExtent.lengthMax, 60.5) << kind;
    }
}

TEST(KxPipeDiagramSettings, TheFrameFileLiesBesideTheStandardOne)
{
    EXPECT_EQ(KxPipeDiagramSettings::DefaultFrameName(QStringLiteral("/daten/RAHMEN.DAT")), QStringLiteral("/daten/PIPE.DAT"));
    EXPECT_EQ(KxPipeDiagramSettings::DefaultFrameName(QStringLiteral("STANDARD.FRM")), QStringLiteral("PIPE.FRM"));
    EXPECT_EQ(KxPipeDiagramSettings::DefaultFrameName(QStringLiteral("/daten/RAHMEN")), QStringLiteral("/daten/PIPE"));
}
