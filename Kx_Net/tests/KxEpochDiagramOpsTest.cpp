// The operations every comparison diagram shares, against values worked by hand from their rules: tick steps by
// scale and unit (and beyond the table), year and month labels at the widths where they change, scale-bar steps
// (never in centimetres), plan lengths by unit, and the epochs' layer names and date texts.

#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "KxDeformationFixture.h"
#include "deformation/KxEpochDiagramOps.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "utilities/KxTime.h"

#include <gtest/gtest.h>
#include <memory>

namespace kxepochdiagramopstest
{
using Ops = KxEpochDiagramOps;

TEST(KxEpochDiagramOps, TickStepsByScaleAndUnit)
{
    struct Case
    {
        double scale;
        int unit;
        double step;
        int decimals;
    } const cases[] = {
        {10, 0, 50, 0},       // 4 mm of plan show 40 mm
        {1000, 3, 5, 0},      // 4 m
        {1, 1, 0.5, 1},       // 0.4 cm
        {0.1, 1, 0.05, 2},    // 0.04 cm
        {62.5, 1, 25, 0},     // exactly 25 cm
        {5.5, 2, 0.25, 2},    // 0.22 dm
        {7, 2, 0.5, 1},       // 0.28 dm
        {0.001, 3, 0.01, 2},  // below the table's first step
        {250, 0, 1000, 0},    // exactly the last step
        {1000, 0, 5000, 0},   // 4000 mm: beyond the table the series goes on
        {30000, 0, 2e5, 0},   // 1.2e5
        {5.5e6, 0, 2.5e7, 0}, // 2.2e7
    };
    for (const Case& c : cases) {
        int decimals = -1;
        EXPECT_DOUBLE_EQ(Ops::GetTickStep(c.scale, c.unit, &decimals), c.step) << c.scale << " " << c.unit;
        EXPECT_EQ(decimals, c.decimals) << c.scale << " " << c.unit;
    }
}

TEST(KxEpochDiagramOps, YearAndMonthLabelsChangeWhereTheWidthEndsThem)
{
    // One character is 0.7 × 0.18 = 0.126 cm wide.
    EXPECT_EQ(Ops::FormatYearLabel(2024, 0.504, 0.18), QStringLiteral("2024"));
    EXPECT_EQ(Ops::FormatYearLabel(2024, 0.503, 0.18), QStringLiteral("24"));
    EXPECT_EQ(Ops::FormatYearLabel(2024, 0.252, 0.18), QStringLiteral("24"));
    EXPECT_EQ(Ops::FormatYearLabel(2005, 0.3, 0.18), QStringLiteral("05"));
    EXPECT_EQ(Ops::FormatYearLabel(2024, 0.251, 0.18), QString());
    KxTime september;
    september.SetTime(1985, 9, 1, 0, 0, 0);
    const QString full = september.Format(QStringLiteral("%B"));
    const QString shortName = september.Format(QStringLiteral("%3B")).toUpper();
    ASSERT_EQ(shortName.size(), 3);
    struct Case
    {
        double width, days;
        QString label;
    } const cases[] = {
        {1.134, 30, full},        {1.133, 30, shortName}, {0.378, 30, shortName},  {0.377, 30, "09"},
        {0.252, 30, "09"},        {0.251, 30, QString()}, {1.134 * 31 / 30, 31, full},
        {1.133 * 31 / 30, 31, shortName},                 {1.134, 10, full}, // short intervals keep the width
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ops::FormatMonthLabel(9, c.width, c.days, 0.18), c.label) << c.width << " " << c.days;
}

TEST(KxEpochDiagramOps, ScaleBarStepsAreNeverInCentimetres)
{
    struct Case
    {
        double reduced, plan, label;
        int unit;
    } const cases[] = {
        {1, 1, 10, 3},          // 1 cm of plan is 10 mm
        {1000, 1, 10, 0},       // 10 m
        {0.1, 1, 1, 3},         // 1 mm
        {30, 2.0 / 3.0, 2, 1},  // 0.2 m is the first step over 0.5 cm: 2 dm
        {0.3, 2.0 / 3.0, 2, 3}, // 0.002 m (0.667 cm; 0.001 m gives only 0.333 cm): 2 mm
    };
    for (const Case& c : cases) {
        double plan = 0;
        double label = 0;
        EXPECT_EQ(Ops::GetScaleBarStep(c.reduced, &plan, &label), c.unit) << c.reduced;
        EXPECT_NEAR(plan, c.plan, 1e-12) << c.reduced;
        EXPECT_NEAR(label, c.label, 1e-9) << c.reduced;
    }
    for (double reduced = 1e-3; reduced < 1e7; reduced *= 1.7)
        EXPECT_NE(Ops::GetScaleBarStep(reduced, nullptr, nullptr), 2) << reduced;
}

TEST(KxEpochDiagramOps, PlanLengthsByUnit)
{
    // 25 units at 1:500: mm 0.005 cm, cm 0.05, dm 0.5, m 5, km 5000; an unknown unit as centimetres.
    const double expected[] = {0.005, 0.05, 0.5, 5, 5000, 0.05};
    const int units[] = {0, 1, 2, 3, 4, 9};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(Ops::ToPlanLength(25, units[k], 500), expected[k], 1e-12) << units[k];
    EXPECT_DOUBLE_EQ(Ops::ReduceScale(2e6, 4), 2);
}

TEST(KxEpochDiagramOps, EpochLayerNamesAndDates)
{
    KxTime t;
    t.SetTime(2024, 9, 5, 14, 30, 15);
    const double time = t.GetTime(0);
    EXPECT_EQ(Ops::GetEpochLayerName(time, false), QStringLiteral("2024_09_05"));
    EXPECT_EQ(Ops::GetEpochLayerName(time, true), QStringLiteral("2024_09_05_14_30_15"));
    EXPECT_EQ(Ops::FormatEpochDate(time, false), t.FormatDate());
    EXPECT_EQ(Ops::FormatEpochDate(time, true), t.FormatDate() + u' ' + t.FormatTime());
}
TEST(KxEpochDiagramOps, EpochLayersTakeTheCyclesOfLineTypesAndColours)
{
    KxLayers layers{0};
    KxLineTypes lineTypes{0};
    for (int number = 1; number <= 6; ++number)
        ASSERT_NE(lineTypes.GetLineType(number, 1), nullptr) << number;
    QStringList names;
    for (int i = 0; i < 16; ++i) {
        names << QStringLiteral("2020_01_%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        auto layer = std::make_unique<KxLayer>(names.back(), 0);
        if (i == 2) layer->SetColor(0x123456);
        layers.AddLayer(std::move(layer), -1);
    }
    const auto layer = [&](int i) { return layers.GetLayer(names[i], 0); };
    ASSERT_NE(layer(6), nullptr);
    const KxLineType* kept = layer(2)->GetStyle();
    KxEpochDiagramOps::SetEpochLayerStyles(layers, lineTypes, names);
    const auto type = [&](int number) { return lineTypes.GetLineType(number, 0); };
    EXPECT_EQ(layer(0)->GetColor(), 0x0000FFu);
    EXPECT_EQ(layer(0)->GetStyle(), type(2));
    EXPECT_EQ(layer(1)->GetStyle(), type(1));
    EXPECT_EQ(layer(2)->GetColor(), 0x123456u) << "a layer with a colour keeps its style";
    EXPECT_EQ(layer(2)->GetStyle(), kept);
    EXPECT_EQ(layer(3)->GetColor(), 0x0080FFu) << "the cycles go on past a kept layer";
    EXPECT_EQ(layer(3)->GetStyle(), type(4));
    EXPECT_EQ(layer(6)->GetStyle(), type(2)) << "the seventh: the cycle of six again";
    EXPECT_EQ(layer(6)->GetColor(), 0x00C0FFu);
    EXPECT_EQ(layer(15)->GetColor(), 0x0000FFu) << "the sixteenth: the cycle of fifteen again";
}
TEST(KxEpochDiagramOps, ScaleBarsAndTicksLabelTheirSteps)
{
    KxNetRegisterResources();
    kxnettest::SheetRecorder sheets;
    const double params[8] = {0, 0, 1, 0, 0, 1, 0, 0};
    KxDrawBase& sheet = *sheets.StartSheet(params, 0, 0, QString());
    // 1:1 in millimetres: a step of 1 cm is 10 mm; ticks at 2, 3, ..., 7 before 7.5.
    KxEpochDiagramOps::DrawScaleBar(sheet, {}, 2, 7.5, 1, 1, 0, nullptr);
    EXPECT_EQ(kxnettest::Texts(sheet), (std::vector<QString>{"0 mm", "10", "20", "30", "40", "50"}));
    kxnettest::SheetRecorder other;
    KxDrawBase& second = *other.StartSheet(params, 0, 0, QString());
    // 1:3000 in metres reduced to 3: 0.02 m is the first step over 0.5 cm (0.667 cm), labelled 20 (mm), ticks at 0
    // and 0.667 before 1.
    const QString unit = QStringLiteral("Meter");
    KxEpochDiagramOps::DrawScaleBar(second, {}, 0, 1, 0, 3000, 3, &unit);
    EXPECT_EQ(kxnettest::Texts(second), (std::vector<QString>{"0 Meter", "20"})) << "the given unit text";
    KxEpochDiagramOps::DrawAxisTick(second, {}, 0, 0, 1, 12.5, 1);
    KxEpochDiagramOps::DrawAxisTick(second, {}, 0, 0, 4, 3, 0);
    const std::vector<QString> all = kxnettest::Texts(second);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], QStringLiteral("12.5"));
    EXPECT_EQ(all.back(), QStringLiteral("3"));
}
} // namespace kxepochdiagramopstest

namespace kxepochdiagramopstest
{
using kxdeformationtest::SetProject;

TEST(KxEpochDiagramOps, TicksAndLegendRowsLieOnTheSheetOfTheirPlacement)
{
    KxNetRegisterResources();
    kxnettest::SheetRecorder sheets;
    // 1 : 500 with the sheet origin at (100, 200): one sheet centimetre is 5 m of the world.
    const double params[8] = {100, 200, 0.2, 0, 0, 0.2, 21, 29.7};
    KxDrawBase& sheet = *sheets.StartSheet(params, 0, 0, QString());
    const Ops::Paper paper = Ops::Paper::Of(params);
    Ops::DrawAxisTick(sheet, paper, 150, 2, 1, 7, 0); // at x 150 and 2 cm above the world's zero line, to the left
    SetProject project(QStringLiteral("Epoche1"));
    const double columns[3] = {1.5, 3.5, 5.5};
    double y = 4;
    KxTime t;
    t.SetTime(2024, 9, 5, 0, 0, 0);
    Ops::DrawLegendRow(sheet, paper, 1, t.GetTime(0), false, project, columns, y, 2, 0.2);
    sheet.Close();
    EXPECT_DOUBLE_EQ(y, 3.5);
    std::vector<std::array<double, 4>> lines;
    std::vector<std::array<double, 3>> symbols;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        const double* d = KxDrawDesc::Slots(e);
        if (e->nType == kDrawPolyline) lines.push_back({d[0], d[1], d[4], d[5]});
        if (e->nType == kDrawSymbol) symbols.push_back({d[0], d[1], d[3]});
    }
    ASSERT_EQ(lines.size(), 2u);
    // The elements lie in sheet centimetres: the tick from (10, -38) to (9.7, -38), the world's zero line at
    // (0 - 200) x 0.2 = -40 cm and 2 cm above it.
    EXPECT_NEAR(lines[0][0], 10, 1e-9);
    EXPECT_NEAR(lines[0][1], -38, 1e-9);
    EXPECT_NEAR(lines[0][2], 9.7, 1e-9);
    // The legend sample from 1.5 + 0.1 + 0.5 to 3.5 - 0.5 cm at 4 cm.
    EXPECT_NEAR(lines[1][0], 2.1, 1e-9);
    EXPECT_NEAR(lines[1][2], 3.0, 1e-9);
    EXPECT_NEAR(lines[1][1], 4, 1e-9);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_NEAR(symbols[0][0], 1.6, 1e-9);
    EXPECT_NEAR(symbols[0][2], 0.2, 1e-12) << "the symbol's size in centimetres";
    EXPECT_EQ(Ops::EpochSymbol(2), 35);
    EXPECT_EQ(Ops::EpochSymbol(11), 1) << "the cycle of eleven";
    EXPECT_EQ(kxnettest::Texts(sheet), (std::vector<QString>{"7", t.FormatDate(), "Epoche1"}));
}

TEST(KxEpochDiagramOps, PlanPointsOnALogarithmicAxis)
{
    const Ops::Paper paper{10, 0, 2, 0.5};
    double x = 0, y = 0;
    Ops::ToPlanPoint(paper, 13, 4, false, 0, 0, &x, &y);
    EXPECT_DOUBLE_EQ(x, 6);
    EXPECT_DOUBLE_EQ(y, 2);
    Ops::ToPlanPoint(paper, 100, 4, true, 3, 1.5, &x, &y);
    EXPECT_DOUBLE_EQ(x, 7.5) << "log10(100) x 3 + 1.5";
    for (double days : {0.0, -2.0}) {
        Ops::ToPlanPoint(paper, days, 4, true, 3, 1.5, &x, &y);
        EXPECT_DOUBLE_EQ(x, 1.5) << "at the offset for " << days;
    }
}
} // namespace kxepochdiagramopstest
