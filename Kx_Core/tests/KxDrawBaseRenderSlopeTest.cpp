// KxDrawBase slope rendering on an offscreen image, with pixel probes: the border lines appear only when
// the border switch is exactly 1, the hatch strokes stand where the slope stores them and take the
// slope's line type and factor; with direction arrows shown, the border lines carry them and the strokes
// never do.
//
// The view {0, 120, 1, 1, 0} puts plan (x, y) at device (x, 120 - y).

#include "drawing/KxDrawBase.h"

#include "KxDataFoldersFixture.h"
#include "KxRecordingApp.h"
#include "app/KxCoreServices.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
struct SlopeTestFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using SlopeTestRecord = std::unique_ptr<tagDRAWDESC, SlopeTestFree>;

using SlopeTestStroke = std::array<double, 4>; // x1, y1, x2, y2

/// A slope with border line 1 along plan y 100 and border line 2 along y 20 (x 20 to 220) and the given
/// strokes (z 0), border switch and line factor.
SlopeTestRecord SlopeTestMake(const std::vector<SlopeTestStroke>& strokes, double borders, double factor)
{
    const auto count = static_cast<std::int64_t>(strokes.size());
    SlopeTestRecord e(KxDrawBase::AllocElement(kDrawSlope, 2, 0, 2, 0, count));
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = factor;
    d[3] = borders;
    const double line1[6] = {20, 100, 0, 220, 100, 0};
    const double line2[6] = {20, 20, 0, 220, 20, 0};
    std::copy(line1, line1 + 6, d + KxDrawDesc::kSlopeLine1);
    std::copy(line2, line2 + 6, d + static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]) + 1);
    double* h = d + static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]) + 1;
    for (const SlopeTestStroke& s : strokes) {
        const double stroke[6] = {s[0], s[1], 0, s[2], s[3], 0};
        h = std::copy(stroke, stroke + 6, h);
    }
    return e;
}

/// Draws the slope exactly on a white 240 x 120 image with a black one-pixel pen, the line-type table at
/// 100 pixels per centimetre.
QImage SlopeTestDraw(tagDRAWDESC* e, int lineType = 0, unsigned flags = 0)
{
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(Qt::black, 1));
    dc.SelectBrush(QBrush(Qt::black));
    KxLineTypes table(0);
    table.LoadLineTypeData();
    table.SetDC(&dc);
    table.GetLineTypeDC()->SetCmToPixel(100.0);
    table.GetLineTypeDC()->SelectPen(nullptr, 0x000000, 0, 0.0, 1);
    if (lineType) e->pResource = table.GetLineType(lineType, 0);
    const double view[5] = {0, 120, 1, 1, 0};
    KxDrawBase::DrawSlope(e, &table, view, 1, QPoint(), nullptr, 0, flags);
    e->pResource = nullptr; // the table goes with this image
    table.SetDC(nullptr);
    painter.end();
    return image;
}

bool SlopeTestInk(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 160;
}

/// A plan frame active, so that the layer table's line-direction setting applies.
class SlopeTestPlanApp : public KxRecordingApp
{
public:
    int GetActiveFrameType() override { return 2; }
};

using KxDrawBaseRenderSlopeArrows = KxDataFoldersFixtureOf<SlopeTestPlanApp>;
} // namespace

TEST(KxDrawBaseRenderSlope, BorderLinesOnlyWhenTheSwitchIsExactlyOne)
{
    struct Case
    {
        double borders;
        bool drawn;
    };
    const Case cases[] = {{1.0, true}, {0.0, false}, {0.999, false}, {2.0, false}, {-1.0, false}};
    for (const Case& c : cases) {
        auto e = SlopeTestMake({{120, 100, 120, 20}}, c.borders, 1.0);
        const QImage image = SlopeTestDraw(e.get());
        for (int x : {30, 70, 170, 210}) {
            EXPECT_EQ(SlopeTestInk(image, x, 20), c.drawn) << c.borders << " border 1 at x " << x;
            EXPECT_EQ(SlopeTestInk(image, x, 100), c.drawn) << c.borders << " border 2 at x " << x;
        }
        EXPECT_TRUE(SlopeTestInk(image, 120, 60)) << c.borders << ": the stroke is drawn either way";
    }
}

TEST(KxDrawBaseRenderSlope, StrokesStandWhereTheSlopeStoresThem)
{
    // Long strokes from border 1 to border 2 at x 40 and 120, a short one to plan y 60 at x 80, and a
    // slanted one from (160, 100) to (200, 20).
    auto e = SlopeTestMake({{40, 100, 40, 20}, {80, 100, 80, 60}, {120, 100, 120, 20}, {160, 100, 200, 20}}, 0.0, 1.0);
    const QImage image = SlopeTestDraw(e.get());
    for (int y : {25, 60, 95}) {
        EXPECT_TRUE(SlopeTestInk(image, 40, y)) << y;
        EXPECT_TRUE(SlopeTestInk(image, 120, y)) << y;
        EXPECT_FALSE(SlopeTestInk(image, 60, y)) << "between strokes at " << y;
        EXPECT_FALSE(SlopeTestInk(image, 100, y)) << "between strokes at " << y;
    }
    EXPECT_TRUE(SlopeTestInk(image, 80, 25));
    EXPECT_TRUE(SlopeTestInk(image, 80, 55));
    EXPECT_FALSE(SlopeTestInk(image, 80, 70)) << "the short stroke ends at device y 60";
    EXPECT_FALSE(SlopeTestInk(image, 80, 95));
    EXPECT_TRUE(SlopeTestInk(image, 180, 60)) << "middle of the slanted stroke";
    EXPECT_FALSE(SlopeTestInk(image, 160, 60));
    EXPECT_FALSE(SlopeTestInk(image, 200, 60));
}

TEST(KxDrawBaseRenderSlope, StrokesTakeTheSlopesLineTypeAndFactor)
{
    // Type 4 at factor 1: a dash of 16 pixels in a period of 36; factor 2 doubles both; factor 0 draws
    // like 1. The stroke runs down from device y 20, so offsets count from there.
    struct Case
    {
        double factor;
        bool inkAt24;
        bool inkAt40;
    };
    const Case cases[] = {{1.0, false, true}, {2.0, true, false}, {0.0, false, true}};
    for (const Case& c : cases) {
        auto e = SlopeTestMake({{120, 100, 120, 20}}, 0.0, c.factor);
        const QImage image = SlopeTestDraw(e.get(), 4);
        EXPECT_TRUE(SlopeTestInk(image, 120, 28)) << c.factor;
        EXPECT_EQ(SlopeTestInk(image, 120, 44), c.inkAt24) << c.factor;
        EXPECT_EQ(SlopeTestInk(image, 120, 60), c.inkAt40) << c.factor;
    }
}

TEST(KxDrawBaseRenderSlope, SlopeWithoutStrokesOrOfAnotherTypeDrawsNoStroke)
{
    auto slope = SlopeTestMake({}, 1.0, 1.0);
    const QImage borders = SlopeTestDraw(slope.get());
    EXPECT_TRUE(SlopeTestInk(borders, 120, 20));
    EXPECT_FALSE(SlopeTestInk(borders, 120, 60));

    SlopeTestRecord line(KxDrawBase::AllocElement(kDrawPolyline, 2));
    KxDrawBase::SetVertexCount(line.get(), 2);
    double* d = KxDrawDesc::Slots(line.get());
    d[0] = 20, d[1] = 60, d[4] = 220, d[5] = 60;
    d[KxDrawDesc::LineFactorSlot(2)] = 1.0;
    const QImage other = SlopeTestDraw(line.get());
    EXPECT_FALSE(SlopeTestInk(other, 120, 60)) << "only slopes are drawn as slopes";
}

TEST_F(KxDrawBaseRenderSlopeArrows, BorderLinesCarryArrowsAndStrokesNever)
{
    // Arrows of 16 pixels (12 points at 96 dpi) at the middle of each segment at least 32 long: the border
    // lines' at x 120 (tip at 128, base at 112, 4.8 to either side), the stroke's at device y 60 on x 60.
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    ASSERT_NE(layers, nullptr);
    layers->SetViewLineDirection(2);
    struct Case
    {
        unsigned flags;
        bool borderArrows;
    };
    const Case cases[] = {{0x01, true}, {0x11, true}, {0x00, false}};
    for (const Case& c : cases) {
        auto e = SlopeTestMake({{60, 100, 60, 20}}, 1.0, 1.0);
        const QImage image = SlopeTestDraw(e.get(), 0, c.flags);
        for (int y : {17, 23}) {
            EXPECT_EQ(SlopeTestInk(image, 114, y), c.borderArrows) << c.flags << " border 1, y " << y;
            EXPECT_EQ(SlopeTestInk(image, 114, y + 80), c.borderArrows) << c.flags << " border 2, y " << y + 80;
        }
        EXPECT_TRUE(SlopeTestInk(image, 60, 60)) << c.flags;
        for (int x : {57, 63})
            EXPECT_FALSE(SlopeTestInk(image, x, 55)) << c.flags << " beside the stroke at x " << x;
    }
    layers->SetViewLineDirection(0);
}
