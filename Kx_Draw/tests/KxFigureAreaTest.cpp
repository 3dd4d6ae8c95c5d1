// KxFigureArea: areas of closed and open figures, of a circle made of two half-circle arcs and of figures on a sheet
// with unequal x and y scales against shapely (tests/data/measure/figure_area_oracle.py), and the labels in the
// area units.

#include "measure/KxFigureArea.h"

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace kxfigureareatest
{
class KxFigureAreaTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDrawRegisterResources(); }

    /// A site plan at 1 : 500 across and 1 : `upScale` up.
    KxDrawSheet* Sheet(double upScale)
    {
        const double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / upScale, 100.0, 50.0};
        KxDrawSheet* sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("A"), -1);
        sheet->AddToLine(0.1, 0.1, 0);
        sheet->AddToLine(0.2, 0.1, 1);
        doc.EndSheet();
        return sheet;
    }
    /// A polyline of the points (x, y, bulge) in the sheet.
    static tagDRAWDESC* Figure(KxDrawSheet* sheet, std::initializer_list<std::array<double, 3>> points)
    {
        std::vector<tagPOLYVERTEX> list;
        for (const auto& p : points) {
            tagPOLYVERTEX v;
            v.x = p[0], v.y = p[1], v.bulge = p[2];
            list.push_back(v);
        }
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
        sheet->AddElement(e, 0);
        return e;
    }

    KxDrawDoc doc{KxCoreServices::Get()};
};

TEST_F(KxFigureAreaTest, AreasEqualShapely)
{
    KxDrawSheet* sheet = Sheet(500);
    struct Case
    {
        const char* what;
        tagDRAWDESC* figure;
        double area;
        double relative;
    };
    const Case cases[] = {
        {"10 m square", Figure(sheet, {{{0, 0, 0}}, {{2, 0, 0}}, {{2, 2, 0}}, {{0, 2, 0}}, {{0, 0, 0}}}), 100.0, 1e-12},
        {"three sides of a rectangle", Figure(sheet, {{{0, 0, 0}}, {{4, 0, 0}}, {{4, 2, 0}}, {{0, 2, 0}}}), 200.0,
         1e-12},
        {"two half circles", Figure(sheet, {{{0, 0, 1}}, {{4, 0, 1}}, {{0, 0, 0}}}), std::numbers::pi * 100.0, 1e-9},
    };
    for (const Case& c : cases) {
        const KxFigureArea::Result r = KxFigureArea::Of(*sheet, c.figure, nullptr);
        EXPECT_NEAR(r.area, c.area, c.area * c.relative) << c.what;
        EXPECT_FALSE(r.corrected);
    }
    const KxFigureArea::Result square = KxFigureArea::Of(*sheet, cases[0].figure, nullptr);
    EXPECT_NEAR(square.labelPoint.x, 1.0, 1e-12);
    EXPECT_NEAR(square.labelPoint.y, 1.0, 1e-12);
}

TEST_F(KxFigureAreaTest, UnequalScalesTakeTheWorldOutline)
{
    KxDrawSheet* sheet = Sheet(1000);
    // shapely: the rectangle is 20 m x 20 m; the circle of plan radius 2 cm an ellipse of 10 m x 20 m, pi a b.
    tagDRAWDESC* rectangle = Figure(sheet, {{{0, 0, 0}}, {{4, 0, 0}}, {{4, 2, 0}}, {{0, 2, 0}}, {{0, 0, 0}}});
    EXPECT_NEAR(KxFigureArea::Of(*sheet, rectangle, nullptr).area, 400.0, 1e-9);
    tagDRAWDESC* circle = Figure(sheet, {{{0, 0, 1}}, {{4, 0, 1}}, {{0, 0, 0}}});
    const double ellipse = std::numbers::pi * 200.0;
    EXPECT_NEAR(KxFigureArea::Of(*sheet, circle, nullptr).area, ellipse, ellipse * 1e-2)
        << "the chord outline of the arcs in world coordinates";
}

TEST_F(KxFigureAreaTest, LabelsInTheAreaUnits)
{
    struct Case
    {
        double area;
        int decimals, unit;
        bool corrected;
        const char* expected;
    };
    const Case cases[] = {
        {100.0, 2, 0, false, "100.00"},      {100.0, 2, 1, false, "100.00 m²"},
        {100.0, 2, 5, false, "1.00 ar"},     {100.0, 2, 6, false, "0.01 ha"},
        {100.0, 2, 3, false, "0.00 km²"},    {100.0, 1, 7, false, "1076.4 sq.ft."},
        {1234.6, 0, 2, true, "1235 qm (k)"}, {100.0, 12, 9, false, "0.0247105383 acres"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxFigureArea::Label(c.area, c.decimals, c.unit, c.corrected), QString::fromUtf8(c.expected))
            << c.area << " unit " << c.unit;
}
} // namespace kxfigureareatest
