// KxFacadePlan and KxFacadePlanDrawing: the layout of the facade elevation control plan (height band, base band
// reference, ticks, grid) and its elements on a sheet; an alignment facade (a straight standing in for the alignment
// model) gets its ticks at its element starts and end and a mark at the lowest elevation of its gradient.

#include "linecons/KxFacadePlan.h"
#include "linecons/KxFacadeAxes.h"
#include "linecons/KxFacadePlanDrawing.h"
#include "linecons/ui/KxFacadePlanSheet.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"

#include <QString>
#include <QStringList>

#include "KxFacadeFakeAxes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxfacadeplantest
{
KxLineDefLine Facade(const std::vector<std::pair<double, double>>& points)
{
    std::vector<KxLineDefLine::Vertex> vertices;
    for (const auto& [x, y] : points) {
        KxLineDefLine::Vertex v;
        v.x = x, v.y = y;
        vertices.push_back(v);
    }
    return *KxLineDefLine::FromVertices(std::move(vertices), false, KxLineDefLine::Kind::Polyline, "Haus");
}

TEST(KxFacadePlan, NarrowBandIsWidenedToTenMetresAndItsReferenceIsEven)
{
    // Vertices 0, 12.5 and 30.0 m apart (the second leg at right angles).
    const KxLineDefLine facade = Facade({{100.0, 200.0}, {112.5, 200.0}, {112.5, 230.0}});
    const std::vector<double> ticks = KxFacadePlan::PolylineTicks(facade);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_DOUBLE_EQ(ticks[0], 0.0);
    EXPECT_DOUBLE_EQ(ticks[1], 12.5);
    EXPECT_DOUBLE_EQ(ticks[2], 42.5);

    const auto layout = KxFacadePlan::Lay({{3.0, 101.2}, {20.0, 104.0}, {35.0, 102.0}}, 0.0, 42.5, ticks);
    ASSERT_TRUE(layout);
    EXPECT_NEAR(layout->widenedBottom, 98.175, 1e-9);
    EXPECT_NEAR(layout->top, 108.175, 1e-9);
    EXPECT_DOUBLE_EQ(layout->bottom, 96.0);
    EXPECT_DOUBLE_EQ(layout->left, 0.0);
    EXPECT_DOUBLE_EQ(layout->right, 42.5);
    EXPECT_NEAR(layout->width, 51.5, 1e-9);
    EXPECT_NEAR(layout->height, 108.175 - 96.0 + 4.0, 1e-9);
    EXPECT_DOUBLE_EQ(layout->x0, -7.5);
    EXPECT_DOUBLE_EQ(layout->y0, 93.0);
    EXPECT_EQ(layout->gridStations, (std::vector<double>{5, 10, 15, 20, 25, 30, 35, 40}));
    EXPECT_EQ(layout->gridHeights, (std::vector<double>{100, 105}));
}

TEST(KxFacadePlan, BandBottomRoundsHalvesAwayAndLowersPositiveOddOnly)
{
    const std::pair<double, double> cases[] = {
        {98.175, 96.0}, {98.4, 96.0}, {100.0, 98.0}, {99.9, 98.0}, {-1.6, -3.0}, {-1.0, -3.0}, {1.0, -1.0},
    };
    for (const auto& [bottom, reference] : cases) {
        SCOPED_TRACE(bottom);
        EXPECT_DOUBLE_EQ(KxFacadePlan::BandBottom(bottom), reference);
    }
}

TEST(KxFacadePlan, PointsBeyondTheFacadeWidenTheStationRange)
{
    const auto layout = KxFacadePlan::Lay({{-4.0, 10.0}, {50.0, 30.0}}, 0.0, 42.5, {0.0, 42.5});
    ASSERT_TRUE(layout);
    EXPECT_DOUBLE_EQ(layout->left, -4.0);
    EXPECT_DOUBLE_EQ(layout->right, 50.0);
    EXPECT_NEAR(layout->top, 31.15, 1e-9);
    EXPECT_FALSE(KxFacadePlan::Lay({}, 0.0, 42.5, {0.0, 42.5}));
}

struct PlanElements
{
    int polylines = 0, symbols = 0;
    QStringList texts;
    QStringList textPlaces; ///< "text@x,y" in sheet coordinates
};

PlanElements Collect(const KxDrawBase& sheet, const double params[8])
{
    PlanElements found;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        double* d = nullptr;
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, &d);
        if (e->nType == kDrawPolyline) ++found.polylines;
        if (e->nType == kDrawSymbol) ++found.symbols;
        if (e->nType != kDrawText) continue;
        const QString t = QString::fromUtf16(text);
        found.texts << t;
        found.textPlaces << QString::asprintf("%s@%.3f,%.3f", qPrintable(t), d[0] - params[0], d[1] - params[1]);
    }
    return found;
}

TEST(KxFacadePlanDrawing, FrameTicksPointsAndGridStandOnTheSheet)
{
    const std::vector<double> ticks{0.0, 12.5, 42.5};
    const auto layout = KxFacadePlan::Lay({{3.0, 101.2}, {20.0, 104.0}}, 0.0, 42.5, ticks);
    ASSERT_TRUE(layout);
    const KxFacadePlanDrawing plan(
        *layout,
        {{QStringLiteral("F1 "), QString(), 3.0, 101.2, -0.012}, {QStringLiteral("F2"), QString(), 20.0, 104.0, 0.25}},
        QStringLiteral("  Nordfassade"));
    double params[8];
    plan.GetSheetParams(params);
    EXPECT_DOUBLE_EQ(params[0], -7.5);
    EXPECT_DOUBLE_EQ(params[1], 93.0);
    EXPECT_DOUBLE_EQ(params[2] * params[5] - params[3] * params[4], 1.0);
    EXPECT_NEAR(params[6], 51.5, 1e-9);

    KxLayers layers(1);
    KxLineTypes lineTypes(0);
    lineTypes.LoadLineTypeData();
    KxDrawBase sheet;
    sheet.SetLayers(&layers);
    sheet.SetLineTypes(&lineTypes);
    ASSERT_TRUE(plan.Draw(sheet));

    const PlanElements found = Collect(sheet, params);
    // Title block, base band, 3 tick lines, the top line, 8 x 2 grid crosses of two lines.
    EXPECT_EQ(found.polylines, 2 + 3 + 1 + 32);
    EXPECT_EQ(found.symbols, 1 + 2); // the height mark and the points
    EXPECT_TRUE(found.textPlaces.contains(QStringLiteral("96.000@1.500,3.200")))
        << found.textPlaces.join(' ').toStdString();
    EXPECT_TRUE(found.textPlaces.contains(QStringLiteral("Nordfassade@4.000,%1").arg(layout->height - 3, 0, 'f', 3)));
    for (const char* text :
         {"Fassadenansicht", "Maßstab 1:100", "Fassade", "0.000", "12.500", "42.500", "F1", "F2", "-0.012", "0.250"})
        EXPECT_TRUE(found.texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(found.textPlaces.contains(QStringLiteral("42.500@50.000,2.000")));
}

TEST(KxFacadePlanDrawing, AnAlignmentWithAGradientMarksItsLowestElevation)
{
    // A straight alignment of 42.5 m falling from 104.5 to 101.25 m: ticks at its start and end.
    const kxfacadefakeaxes::StraightAxis axis({QStringLiteral("Achse"), 0.0, 0.0, 42.5, 0.0, 104.5, 101.25});
    const std::vector<double> ticks = KxFacadeAxes::Ticks(axis);
    ASSERT_EQ(ticks, (std::vector<double>{0.0, 42.5}));
    const auto layout = KxFacadePlan::Lay({{3.0, 101.2}, {20.0, 104.0}}, 0.0, 42.5, ticks);
    ASSERT_TRUE(layout);
    const KxFacadePlanDrawing plan(*layout, {{QStringLiteral("F1"), QString(), 3.0, 101.2, 0.0}},
                                   QStringLiteral("Achse"), KxFacadeAxes::Lowest(axis));
    double params[8];
    plan.GetSheetParams(params);
    KxLayers layers(1);
    KxLineTypes lineTypes(0);
    lineTypes.LoadLineTypeData();
    KxDrawBase sheet;
    sheet.SetLayers(&layers);
    sheet.SetLineTypes(&lineTypes);
    ASSERT_TRUE(plan.Draw(sheet));
    const PlanElements found = Collect(sheet, params);
    // Title block, base band, 2 tick lines, the top line, the lowest elevation's line, 8 x 2 grid crosses.
    EXPECT_EQ(found.polylines, 2 + 2 + 1 + 1 + 32);
    EXPECT_EQ(found.symbols, 1 + 1 + 1); // the two height marks and the point
    // G = 101.25 m on the sheet whose origin is 93 m: its mark at 8.25 + 0.2
    EXPECT_TRUE(found.textPlaces.contains(QStringLiteral("101.250@1.500,8.450")))
        << found.textPlaces.join(' ').toStdString();
}

TEST(KxFacadePlanDrawing, DiscardedSheetKeepsNoElement)
{
    const auto layout = KxFacadePlan::Lay({{3.0, 101.2}}, 0.0, 42.5, {0.0, 42.5});
    ASSERT_TRUE(layout);
    const KxFacadePlanDrawing plan(*layout, {{QStringLiteral("F1"), QString(), 3.0, 101.2, 0.0}},
                                   QStringLiteral("Haus"));
    KxLayers layers(1);
    KxLineTypes lineTypes(0);
    lineTypes.LoadLineTypeData();
    KxDrawBase sheet;
    sheet.SetLayers(&layers);
    sheet.SetLineTypes(&lineTypes);
    ASSERT_TRUE(plan.Draw(sheet));
    ASSERT_NE(sheet.GetElements(), nullptr);
    KxFacadePlanSheet::Discard(sheet);
    EXPECT_EQ(sheet.GetElements(), nullptr);
    EXPECT_EQ(sheet.GetLastElement(), nullptr);
}
} // namespace kxfacadeplantest
