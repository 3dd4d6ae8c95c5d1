// The calibration diagram on a drawing sheet: the sheet transformation maps a distance and a deviation to the
// diagram's sheet position, and the drawn elements (frame and axes as lines, every text, a symbol per measurement)
// come out at the sheet positions of the figure.

#include "calib/KxCalibrationPlot.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"

#include <QString>
#include <gtest/gtest.h>

namespace
{
/// A sheet position (cm) from plan units through the sheet parameters.
QPointF CalibSheetPoint(const double params[8], double x, double y)
{
    return {(x - params[0]) * params[2] + (y - params[1]) * params[4],
            (x - params[0]) * params[3] + (y - params[1]) * params[5]};
}
} // namespace

TEST(KxCalibrationSheet, TheTransformationMapsTheDiagram)
{
    const KxCalibrationPlot plot(QStringLiteral("TS"), 0.8, 2.0, 0, {12.0, 130.5, 240.0}, {-2.4, 1.3, 0.4});
    double params[8];
    plot.GetSheetParams(params);
    EXPECT_DOUBLE_EQ(params[6], 19.5);
    EXPECT_DOUBLE_EQ(params[7], 27.5);
    EXPECT_DOUBLE_EQ(params[3], 0.0);
    EXPECT_DOUBLE_EQ(params[4], 0.0);
    struct Case
    {
        double distance, deviation, x, y;
    };
    // dlo -3, dhi 2, Dmax 240: x = 3.5 + 14 D / 240, y = 4.75 + 17 (d + 3) / 5.
    const Case cases[] = {{0, -3, 3.5, 4.75}, {240, 2, 17.5, 21.75}, {120, 0, 10.5, 4.75 + 17 * 3 / 5.0}};
    for (const Case& c : cases) {
        const QPointF at = CalibSheetPoint(params, c.distance, c.deviation);
        EXPECT_NEAR(at.x(), c.x, 1e-12) << c.distance;
        EXPECT_NEAR(at.y(), c.y, 1e-12) << c.deviation;
    }
}

TEST(KxCalibrationSheet, TheElementsLieWhereTheFigureHasThem)
{
    const KxCalibrationPlot plot(QStringLiteral("EDM3"), 0.8, 2.0, 27000, {12.0, 130.5, 240.0}, {-2.4, 1.3, 0.4});
    double params[8];
    plot.GetSheetParams(params);
    KxLayers layers(1);
    KxLineTypes lineTypes(0);
    lineTypes.LoadLineTypeData();
    KxDrawBase sheet;
    sheet.SetLayers(&layers);
    sheet.SetLineTypes(&lineTypes);
    ASSERT_TRUE(plot.Draw(sheet));

    std::size_t lines = 0, texts = 0, symbols = 0;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        double* d = nullptr;
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, &d);
        ASSERT_NE(d, nullptr);
        const QPointF at = CalibSheetPoint(params, d[0], d[1]);
        if (e->nType == kDrawPolyline) {
            const KxCalibrationPlot::Line& line = plot.GetLines().at(lines++);
            EXPECT_NEAR(at.x(), line.x1, 1e-9);
            EXPECT_NEAR(at.y(), line.y1, 1e-9);
        } else if (e->nType == kDrawText) {
            const KxCalibrationPlot::Text& expected = plot.GetTexts().at(texts++);
            EXPECT_EQ(QString::fromUtf16(text), expected.text);
            EXPECT_NEAR(at.x(), expected.x, 1e-9) << expected.text.toStdString();
            EXPECT_NEAR(at.y(), expected.y, 1e-9) << expected.text.toStdString();
        } else if (e->nType == kDrawSymbol) {
            const KxCalibrationPlot::Mark& mark = plot.GetMarks().at(symbols++);
            EXPECT_NEAR(at.x(), mark.x, 1e-9);
            EXPECT_NEAR(at.y(), mark.y, 1e-9);
            EXPECT_DOUBLE_EQ(d[4], 45.0) << "the marks are turned by 45 degrees";
        }
    }
    EXPECT_EQ(lines, plot.GetLines().size());
    EXPECT_EQ(texts, plot.GetTexts().size());
    EXPECT_EQ(symbols, plot.GetMarks().size());
}
