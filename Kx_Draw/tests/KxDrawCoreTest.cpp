// KxDrawCore without a window: the fit of a sheet, the pick tolerance, a five-element sheet drawn onto an image
// (screen with the selection pass, printing with and without BLACKONLY), the text pre-pass, the axes icon, the
// redraw requests and the mapping of printed pages to sheets and page positions.
//
// The sheet is 60 x 40 cm at 10 pixels per cm with the plan origin (0, 40): plan (x, y) is device (10 x, 400 - 10 y).

#include "engine/ui/KxDrawCore.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "platform/KxDC.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using kxseltest::LayerTable;
using kxseltest::Line;
using kxseltest::Put;

namespace
{
/// COLORREF colours of the test layers.
constexpr std::uint32_t kCoreBlue = 0xFF0000;
constexpr std::uint32_t kCoreRed = 0x0000FF;
constexpr std::uint32_t kCoreGreen = 0x00FF00;
constexpr std::uint32_t kCoreWhite = 0xFFFFFF;

QColor CoreColour(std::uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

/// The engine with its invalidations recorded instead of a window.
class KxRecordingDrawCore : public KxDrawCore
{
public:
    struct Invalidation
    {
        bool whole;
        QRect rect;
        int updateNow;
    };
    void InvalidateClient(const QRect* rect, int updateNow) override
    {
        invalidations.push_back({rect == nullptr, rect ? *rect : QRect(), updateNow});
    }
    std::vector<Invalidation> invalidations;
};

/// A task dialog whose preview is a filled square and that may ask for a plan point to be shown.
class KxFakeDrawTask : public KxDrawDialogLink
{
public:
    unsigned GetTaskID() const override { return 33124; }
    int IsTaskVisible() const override { return 1; }
    int GetMinMaxBox(KxRect*) override { return 0; }
    void Draw(kxw::DC* dc, const double[5], const QPoint&, std::uint32_t colour, const QRegion*) override
    {
        ++draws;
        dc->FillSolidRect(QRect(0, 0, 10, 10), CoreColour(colour));
    }
    int GetHotPlace(double* x, double* y) override
    {
        *x = hotX;
        *y = hotY;
        return hot;
    }
    void ChangeSheet(KxDrawSheet*) override {}
    int draws = 0;
    int hot = 0;
    double hotX = 0.0;
    double hotY = 0.0;
};

/// An image with a painter and a device context on it.
struct CoreCanvas
{
    CoreCanvas() : image(600, 400, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        dc = std::make_unique<kxw::DC>(painter.get());
    }
    QImage Finish()
    {
        dc.reset();
        painter->end();
        return image;
    }
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<kxw::DC> dc;
};

class KxDrawCoreTest : public ::testing::Test
{
protected:
    KxDrawCoreTest()
    {
        lineTypes.LoadLineTypeData();
        data.LoadSettings();
        sheet.SetLayers(layers.Get());
        sheet.SetLineTypes(&lineTypes);
        layers.Get()->SetSelColor(kCoreRed);
        core.m_pSheet = &sheet;
        core.m_pDrawData = &data;
        core.m_crBackground = kCoreWhite;
        core.m_xCmToPixelFact = 10.0;
        core.m_yCmToPixelFact = 10.0;
        core.m_dPlanLeft = 0.0;
        core.m_dPlanTop = 40.0;
    }

    KxLayer* AddLayer(const QString& name, std::uint32_t colour)
    {
        KxLayer* layer = layers.Add(name, 1, 0);
        layer->SetColor(colour);
        return layer;
    }

    /// A horizontal line across the sheet at plan y (device row 400 - 10 y).
    tagDRAWDESC* AddLine(double y, KxLayer* layer)
    {
        tagDRAWDESC* e = Put(sheet, Line({{5.0, y}, {55.0, y}}), layer);
        e->pResource = lineTypes.GetLineType(1, 0);
        return e;
    }

    /// Blue line (row 50), red and green lines selected (rows 100, 150), a white line (row 200) and a blue solid
    /// square from device (100, 250) to (200, 350).
    void FillFiveElements()
    {
        KxLayer* blue = AddLayer(QStringLiteral("Blau"), kCoreBlue);
        KxLayer* red = AddLayer(QStringLiteral("Rot"), kCoreRed);
        KxLayer* green = AddLayer(QStringLiteral("Gruen"), kCoreGreen);
        KxLayer* white = AddLayer(QStringLiteral("Weiss"), kCoreWhite);
        AddLine(35.0, blue);
        sheet.SelectElement(AddLine(30.0, red));
        sheet.SelectElement(AddLine(25.0, green));
        AddLine(20.0, white);
        tagDRAWDESC* square =
            Put(sheet, Line({{10.0, 5.0}, {20.0, 5.0}, {20.0, 15.0}, {10.0, 15.0}, {10.0, 5.0}}, kDrawArea), blue);
        square->pResource = lineTypes.GetLineType(1, 0);
        KxDrawBase::SetAreaPattern(square, &solid, 1);
    }

    QImage Render()
    {
        CoreCanvas canvas;
        EXPECT_EQ(core.DrawSheet(canvas.dc.get(), &sheet, nullptr, nullptr), 1);
        return canvas.Finish();
    }

    LayerTable layers;
    KxLineTypes lineTypes{0};
    KxDrawData data{KxCoreServices::Get()};
    KxPattern solid{QStringLiteral("SOLID")};
    KxDrawSheet sheet{60.0, 40.0, &data, kSheetDrawing, QStringLiteral("Blatt")};
    KxRecordingDrawCore core;
};
} // namespace

// ---- State and view mapping ---------------------------------------------------------------------------------

TEST_F(KxDrawCoreTest, FitOfAHundredByFiftySheetIntoEightHundredByFourHundredPixels)
{
    KxDrawSheet plan(100.0, 50.0, &data, kSheetDrawing, QStringLiteral("Plan"));
    core.m_pSheet = &plan;
    core.m_dPixelPerCm = 40.0;
    core.m_rcClient = QRect(QPoint(0, 0), QPoint(800, 400));
    core.CalcZoomFactors();
    const double zoom = 400.0 / 40.0 / 67.0;
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom);
    EXPECT_DOUBLE_EQ(core.m_yZoom, zoom);
    EXPECT_DOUBLE_EQ(core.m_xCmToPixelFact, 40.0 * zoom);
    EXPECT_DOUBLE_EQ(core.m_yCmToPixelFact, 40.0 * zoom);
    EXPECT_DOUBLE_EQ(core.m_dPlanLeft, -8.5);
    EXPECT_DOUBLE_EQ(core.m_dPlanTop, 58.5);
    EXPECT_DOUBLE_EQ(core.m_dPlanW, 100.0);
    double y = 0.0;
    EXPECT_DOUBLE_EQ(plan.GetFactors(&y), zoom);

    // A stored valid view wins over the fit; the overview fits without storing anything.
    plan.SetFactors(0.5, 0.5);
    plan.SetValidView(1);
    core.CalcZoomFactors();
    EXPECT_DOUBLE_EQ(core.m_xZoom, 0.5);
    core.m_bOverview = 1;
    core.CalcZoomFactors();
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom);
    EXPECT_DOUBLE_EQ(plan.GetFactors(&y), 0.5);
}

TEST_F(KxDrawCoreTest, PickToleranceIsFifteenPointsInPlanUnits)
{
    core.m_nTolPixels = 20;
    EXPECT_DOUBLE_EQ(core.GetPlanTolerance(QPoint(100, 100), 0), 2.0);
}

TEST_F(KxDrawCoreTest, ScrollBarPositionIsTheBarsValueTimesTheBarScale)
{
    core.m_ptTrack = QPoint(12, 34);
    EXPECT_EQ(core.GetScrollBarPosition(), QPoint(12, 34));
    QScrollBar horizontal(Qt::Horizontal);
    QScrollBar vertical(Qt::Vertical);
    horizontal.setRange(0, 1000);
    vertical.setRange(0, 1000);
    horizontal.setValue(250);
    vertical.setValue(7);
    core.SetScrollBarCtrls(&horizontal, &vertical);
    core.m_BarScale = 4;
    EXPECT_EQ(core.GetScrollBarPosition(), QPoint(1000, 28));
    core.SetScrollBarCtrls(nullptr, nullptr);
}

TEST_F(KxDrawCoreTest, SheetExtentsWithoutASheetAreTheLastSize)
{
    core.m_dPlanW = 30.0;
    core.m_dPlanH = 20.0;
    KxRect box;
    EXPECT_EQ(core.GetSheetExtents(nullptr, &box, 1), 0);
    EXPECT_DOUBLE_EQ(box.right, 30.0);
    EXPECT_DOUBLE_EQ(box.top, 20.0);
    double left = 7.0;
    double top = 9.0;
    core.m_pSheet = nullptr;
    EXPECT_EQ(core.GetPlanOrigin(&left, &top), 0);
    EXPECT_DOUBLE_EQ(left, 7.0);
    EXPECT_DOUBLE_EQ(top, 9.0);
}

TEST_F(KxDrawCoreTest, FocusRotationAloneChangesNothingAndEndingNoFocusDoesNothing)
{
    EXPECT_EQ(core.SetFocusTransform(0.0, 0.0, 1.0, 1.0, 30.0), 0);
    EXPECT_DOUBLE_EQ(core.m_dFocusRotation, 0.0);
    core.EndPeepholeFocus();
    EXPECT_EQ(core.m_pSheet, &sheet);
    EXPECT_EQ(core.SetFocusTransform(2.0, 0.0, 1.0, 1.0, 30.0), 1);
    EXPECT_DOUBLE_EQ(core.m_dFocusRotation, 30.0);
}

// ---- Rendering ----------------------------------------------------------------------------------------------

TEST_F(KxDrawCoreTest, ScreenDrawsLayersThenTheSelectionWithComplementForNearColours)
{
    FillFiveElements();
    const QImage image = Render();
    // The red line on the red selection colour shows in its complement, the green one in the selection colour.
    EXPECT_EQ(image.pixelColor(300, 50), CoreColour(kCoreBlue));
    EXPECT_EQ(image.pixelColor(300, 100), QColor(0, 255, 255));
    EXPECT_EQ(image.pixelColor(300, 150), CoreColour(kCoreRed));
    // White on the white background is drawn in contrast.
    EXPECT_LT(qGray(image.pixel(300, 200)), 100);
    EXPECT_EQ(image.pixelColor(150, 300), CoreColour(kCoreBlue));
    EXPECT_EQ(image.pixelColor(300, 300), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 50), QColor(Qt::white));
}

TEST_F(KxDrawCoreTest, PrintingSkipsTheSelectionPassAndBlackOnlyPrintsEverythingBlack)
{
    struct Case
    {
        int blackOnly;
        QColor blue, red, green, white, fill;
    };
    const QColor black(Qt::black);
    const Case cases[] = {
        {0, CoreColour(kCoreBlue), CoreColour(kCoreRed), CoreColour(kCoreGreen), QColor(Qt::white),
         CoreColour(kCoreBlue)},
        {1, black, black, black, black, black},
    };
    FillFiveElements();
    core.m_bPrinting = 1;
    for (const Case& c : cases) {
        data.SetBlackOnly(c.blackOnly);
        const QImage image = Render();
        EXPECT_EQ(image.pixelColor(300, 50), c.blue) << c.blackOnly;
        EXPECT_EQ(image.pixelColor(300, 100), c.red) << c.blackOnly;
        EXPECT_EQ(image.pixelColor(300, 150), c.green) << c.blackOnly;
        EXPECT_EQ(image.pixelColor(300, 200), c.white) << c.blackOnly;
        EXPECT_EQ(image.pixelColor(150, 300), c.fill) << c.blackOnly;
    }
}

TEST_F(KxDrawCoreTest, ScrollPositionAndClipOfTheDeviceContextMoveTheDrawing)
{
    FillFiveElements();
    core.m_ptScrollPos = QPoint(0, 40);
    CoreCanvas canvas;
    core.OnPrepareDC(canvas.dc.get(), nullptr);
    EXPECT_EQ(core.DrawSheet(canvas.dc.get(), &sheet, nullptr, nullptr), 1);
    const QImage image = canvas.Finish();
    EXPECT_EQ(image.pixelColor(300, 10), CoreColour(kCoreBlue));
    EXPECT_EQ(image.pixelColor(300, 50), QColor(Qt::white));
}

// The device context of a paint goes with the paint: the next paint must not reach the old one through the shared
// drawing tables.
TEST_F(KxDrawCoreTest, DrawingTablesLetGoOfTheDeviceContextAfterThePaint)
{
    KxDrawFont fonts(1);
    fonts.SetSlot(0, QStringLiteral("Liberation Sans"));
    sheet.SetDrawFonts(&fonts);
    FillFiveElements();
    Put(sheet, kxseltest::Text(5.0, 10.0, 4));
    for (int paint = 0; paint < 2; ++paint) {
        const QImage image = Render();
        EXPECT_EQ(image.pixelColor(300, 50), CoreColour(kCoreBlue));
        EXPECT_EQ(fonts.GetDC(), nullptr);
        EXPECT_EQ(lineTypes.GetDC(), nullptr);
    }
    sheet.SetDrawFonts(nullptr);
}

TEST_F(KxDrawCoreTest, BackgroundIsFilledOnlyByTheEngineAndOnAFullRepaint)
{
    struct Case
    {
        int drawBackground;
        int eraseBkgnd;
        bool filled;
        int windowErases;
    };
    const Case cases[] = {{1, 1, true, 0}, {1, 0, false, 0}, {0, 1, false, 1}, {0, 0, false, 0}};
    core.m_crBackground = 0x00FFFF;
    core.m_ptScrollPos = QPoint(30, 40);
    for (const Case& c : cases) {
        core.m_bDrawBackground = c.drawBackground;
        core.m_bEraseBkgnd = c.eraseBkgnd;
        CoreCanvas canvas;
        core.OnPrepareDC(canvas.dc.get(), nullptr);
        core.DrawBackground(canvas.dc.get());
        const QImage image = canvas.Finish();
        const QColor expected = c.filled ? QColor(Qt::yellow) : QColor(Qt::white);
        EXPECT_EQ(image.pixelColor(0, 0), expected) << c.drawBackground << c.eraseBkgnd;
        EXPECT_EQ(image.pixelColor(599, 399), expected) << c.drawBackground << c.eraseBkgnd;
        EXPECT_EQ(core.OnEraseBkgnd(), c.windowErases) << c.drawBackground << c.eraseBkgnd;
    }
}

TEST_F(KxDrawCoreTest, EmptySheetDrawsNothingAndReportsFinished)
{
    const QImage image = Render();
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    EXPECT_EQ(image, white);
}

TEST_F(KxDrawCoreTest, TaskOnlyDrawsThePreviewButNotWhileDragging)
{
    auto task = std::make_unique<KxFakeDrawTask>();
    KxFakeDrawTask* fake = task.get();
    core.m_pTaskDialog = std::move(task);
    FillFiveElements();
    CoreCanvas canvas;
    EXPECT_EQ(core.DrawContents(&sheet, canvas.dc.get(), nullptr, 1, nullptr), 1);
    core.m_bDragging = 1;
    core.DrawContents(&sheet, canvas.dc.get(), nullptr, 1, nullptr);
    const QImage image = canvas.Finish();
    EXPECT_EQ(fake->draws, 1);
    EXPECT_EQ(image.pixelColor(5, 5), CoreColour(core.GetTaskColor()));
    // Only the preview: the elements are not drawn.
    EXPECT_EQ(image.pixelColor(300, 50), QColor(Qt::white));
    EXPECT_EQ(core.IsTaskRunning(), 1);
    EXPECT_EQ(core.IsTaskRunning(33124), 1);
    EXPECT_EQ(core.IsTaskRunning(33016), 0);
}

TEST_F(KxDrawCoreTest, SnapPointIsMarkedOnlyWithSnapModeOn)
{
    core.m_ptSnap = KxSnapPoint{30.0, 20.0, 0.0, kSnapVertex, QString()};
    for (const int snapMode : {0, 1}) {
        data.SetSnapMode(snapMode);
        CoreCanvas canvas;
        core.DrawContents(&sheet, canvas.dc.get(), nullptr, 0, nullptr);
        const QImage image = canvas.Finish();
        // The vertex marker lies around device (300, 200) within the marker's size.
        int ink = 0;
        for (int y = 185; y <= 215; ++y)
            for (int x = 285; x <= 315; ++x)
                ink += image.pixelColor(x, y) == CoreColour(core.GetSnapColor()) ? 1 : 0;
        EXPECT_EQ(ink > 0, snapMode == 1) << snapMode;
    }
}

// A click on a selected element: the saved copy is put back and only the waiting element is drawn over it, in the
// selection colour; the copy then holds the result.
TEST_F(KxDrawCoreTest, PendingSelectionIsDrawnOverTheSavedCopy)
{
    KxLayer* blue = AddLayer(QStringLiteral("Blau"), kCoreBlue);
    AddLine(35.0, blue);
    tagDRAWDESC* waiting = AddLine(30.0, blue);
    sheet.SelectElement(waiting);
    sheet.SetSelWaiting(waiting);
    core.m_bmpCopy = QImage(600, 400, QImage::Format_RGB32);
    core.m_bmpCopy.fill(Qt::yellow);
    const QRect client(0, 0, 600, 400);
    CoreCanvas canvas;
    core.DrawSelWaiting(&sheet, canvas.dc.get(), client, nullptr, client, nullptr);
    const QImage image = canvas.Finish();
    sheet.SetSelWaiting(nullptr);
    EXPECT_EQ(image.pixelColor(300, 50), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(300, 100), CoreColour(kCoreRed));
    EXPECT_EQ(core.m_bmpCopy.pixelColor(300, 100), CoreColour(kCoreRed));
    EXPECT_EQ(core.m_bmpCopy.pixelColor(10, 10), QColor(Qt::yellow));
}

// Only the texts that may be drawn are measured; the others keep their estimate ("not computed").
TEST_F(KxDrawCoreTest, TextPrePassMeasuresOnlyTextsInTheUpdateRectangle)
{
    KxDrawFont fonts(1);
    fonts.SetSlot(0, QStringLiteral("Liberation Sans"));
    sheet.SetDrawFonts(&fonts);
    tagDRAWDESC* inside = Put(sheet, kxseltest::Text(5.0, 30.0, 4));
    tagDRAWDESC* outside = Put(sheet, kxseltest::Text(45.0, 5.0, 4));
    const KxRect update(0.0, 20.0, 20.0, 40.0);
    CoreCanvas canvas;
    core.DrawSheet(canvas.dc.get(), &sheet, &update, nullptr);
    canvas.Finish();
    sheet.SetDrawFonts(nullptr);
    const double* in = KxDrawDesc::Slots(inside) + KxDrawDesc::kTextOutline;
    const double* out = KxDrawDesc::Slots(outside) + KxDrawDesc::kTextOutline;
    EXPECT_NE(in[0], KxDrawDesc::kNotComputed);
    EXPECT_EQ(out[0], KxDrawDesc::kNotComputed);
    EXPECT_EQ(out[11], KxDrawDesc::kNotComputed);
}

// Repaints at an unchanged scale keep the corners measured before; a text measured anew makes the sheet compute
// its extent again, but counts as no change of the elements (the boxes that the sheet keeps stay valid); a new
// scale measures again.
TEST_F(KxDrawCoreTest, TextCornersAreKeptWhileTheScaleStays)
{
    KxDrawFont fonts(1);
    fonts.SetSlot(0, QStringLiteral("Liberation Sans"));
    sheet.SetDrawFonts(&fonts);
    tagDRAWDESC* left = Put(sheet, kxseltest::Text(5.0, 30.0, 4));
    tagDRAWDESC* right = Put(sheet, kxseltest::Text(45.0, 5.0, 4));
    const double* leftCorners = KxDrawDesc::Slots(left) + KxDrawDesc::kTextOutline;
    const double* rightCorners = KxDrawDesc::Slots(right) + KxDrawDesc::kTextOutline;
    const KxRect leftView(0.0, 20.0, 20.0, 40.0);
    const KxRect rightView(40.0, 0.0, 60.0, 20.0);
    const std::uint64_t stamp = sheet.GetEditStamp();
    const auto paint = [&](const KxRect& view) {
        CoreCanvas canvas;
        core.DrawSheet(canvas.dc.get(), &sheet, &view, nullptr);
        canvas.Finish();
        EXPECT_EQ(sheet.GetEditStamp(), stamp);
        KxRect extent;
        EXPECT_EQ(sheet.GetMinMaxBox(&extent, 0, false), 1);
        return extent;
    };
    const KxRect first = paint(leftView);
    const double measured = leftCorners[0];
    ASSERT_NE(measured, KxDrawDesc::kNotComputed);
    EXPECT_TRUE(paint(leftView).IsEqual(first));
    // Scrolled to the other text: it is measured, the first keeps its corners, and the extent follows the
    // measured outline.
    const KxRect second = paint(rightView);
    EXPECT_NE(rightCorners[0], KxDrawDesc::kNotComputed);
    EXPECT_EQ(leftCorners[0], measured);
    EXPECT_FALSE(second.IsEqual(first));
    sheet.InvalidateMinMax();
    KxRect fresh;
    ASSERT_EQ(sheet.GetMinMaxBox(&fresh, 0, false), 1);
    EXPECT_TRUE(second.IsEqual(fresh));
    // Zoomed: everything is reset and the text outside the view waits for its measurement again.
    core.m_xCmToPixelFact = 20.0;
    core.m_yCmToPixelFact = 20.0;
    CoreCanvas canvas;
    core.DrawSheet(canvas.dc.get(), &sheet, &leftView, nullptr);
    canvas.Finish();
    EXPECT_NE(leftCorners[0], KxDrawDesc::kNotComputed);
    EXPECT_EQ(rightCorners[0], KxDrawDesc::kNotComputed);
    sheet.SetDrawFonts(nullptr);
}

// After a scroll only the uncovered strip is drawn, with the plan rectangle of its columns as the paint query: its
// pixels must be those of the whole window drawn again, and the window drawn with the query those drawn without.
// The sheet mixes short and long lines, symbols, texts, a solid area and a selected line on three layers.
TEST_F(KxDrawCoreTest, StripAfterAScrollEqualsTheWholeRedrawInThatStrip)
{
    KxDrawFont fonts(1);
    fonts.SetSlot(0, QStringLiteral("Liberation Sans"));
    sheet.SetDrawFonts(&fonts);
    KxSymbol symbol;
    symbol.SetNumber(21);
    KxLayer* table[] = {AddLayer(QStringLiteral("Blau"), kCoreBlue), AddLayer(QStringLiteral("Gruen"), kCoreGreen),
                        AddLayer(QStringLiteral("Schwarz"), 0)};
    table[1]->SetPriority(1);
    std::mt19937 random(17);
    std::uniform_real_distribution<double> place(0.0, 60.0);
    std::uniform_real_distribution<double> step(-2.0, 2.0);
    for (int i = 0; i < 600; ++i) {
        const double x = place(random);
        const double y = place(random) * 40.0 / 60.0;
        KxLayer* layer = table[i % 3];
        if (i % 5 == 3) {
            tagDRAWDESC* text = Put(sheet, kxseltest::Text(x, y, 1 + i % 6), layer);
            KxDrawDesc::Slots(text)[KxDrawDesc::kTextBackMode] = 1;
        } else if (i % 5 == 4) {
            tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
            double* d = KxDrawDesc::Slots(e);
            d[0] = x;
            d[1] = y;
            d[3] = 0.5 + (i % 4) * 0.5;
            e->pResource = &symbol;
            Put(sheet, e, layer);
        } else {
            Put(sheet, Line({{x, y}, {x + step(random), y + step(random)}, {x + step(random), y + step(random)}}),
                layer)
                ->pResource = lineTypes.GetLineType(1, 0);
        }
    }
    sheet.SelectElement(AddLine(12.5, table[0]));
    AddLine(27.5, table[2]);
    tagDRAWDESC* square =
        Put(sheet, Line({{30.0, 5.0}, {34.0, 5.0}, {34.0, 9.0}, {30.0, 9.0}, {30.0, 5.0}}, kDrawArea), table[1]);
    square->pResource = lineTypes.GetLineType(1, 0);
    KxDrawBase::SetAreaPattern(square, &solid, 1);

    // The window shows a 30 x 20 cm part of the sheet at 20 pixels per cm.
    core.m_xCmToPixelFact = 20.0;
    core.m_yCmToPixelFact = 20.0;
    core.m_rcClient = QRect(0, 0, 600, 400);
    const auto columns = [&](int left, int width) {
        KxRect rect = core.KxViewMapping::GetVisibleRect(left, 0, left + width - 1, 399);
        const double margin = 2.0 / core.m_xCmToPixelFact;
        rect.InflateRect(margin, margin);
        return rect;
    };
    const auto draw = [&](const KxRect* update, const QRect& clip) {
        CoreCanvas canvas;
        if (!clip.isEmpty()) canvas.painter->setClipRect(clip);
        core.OnPrepareDC(canvas.dc.get(), nullptr);
        EXPECT_EQ(core.DrawSheet(canvas.dc.get(), &sheet, update, nullptr), 1);
        return canvas.Finish();
    };
    const struct
    {
        QPoint scroll;
        QRect strip;
    } cases[] = {
        {{100, 300}, {540, 0, 60, 400}}, {{160, 300}, {540, 0, 60, 400}}, {{220, 300}, {0, 0, 60, 400}},
        {{160, 300}, {0, 0, 47, 400}},   {{480, 100}, {553, 0, 47, 400}}, {{0, 0}, {0, 0, 30, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scroll.x() << "," << c.scroll.y() << " strip " << c.strip.x());
        core.m_ptScrollPos = c.scroll;
        const KxRect all = columns(0, 600);
        const QImage whole = draw(&all, QRect());
        ASSERT_EQ(whole, draw(nullptr, QRect()));
        const KxRect update = columns(c.strip.x(), c.strip.width());
        const QImage strip = draw(&update, c.strip);
        EXPECT_EQ(strip.copy(c.strip), whole.copy(c.strip));
        QImage blank(c.strip.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_NE(whole.copy(c.strip), blank) << "the strip shows nothing";
    }
    sheet.SetDrawFonts(nullptr);
}

// A text measured for a strip can reach much farther than its estimate did (40 W's are far wider than 0.65 of the
// height each): the strip drawn right after must find it where its measured outline reaches, among enough other
// texts that the paint looks only near the strip.
TEST_F(KxDrawCoreTest, StripShowsATextWhoseMeasuredOutlineOutgrewItsEstimate)
{
    KxDrawFont fonts(1);
    fonts.SetSlot(0, QStringLiteral("Liberation Sans"));
    sheet.SetDrawFonts(&fonts);
    KxLayer* layer = AddLayer(QStringLiteral("Schwarz"), 0);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> across(-60.0, 60.0);
    std::uniform_real_distribution<double> up(0.0, 20.0);
    for (int i = 0; i < 4000; ++i)
        KxDrawDesc::Slots(Put(sheet, kxseltest::Text(across(random), up(random), 1), layer))[KxDrawDesc::kTextBackMode] =
            1;
    tagDRAWDESC* wide = Put(sheet, kxseltest::Text(1.0, 35.0, 40), layer);
    KxDrawDesc::Slots(wide)[KxDrawDesc::kTextBackMode] = 1;
    char16_t* letters = KxDrawDesc::TextAt(wide, KxDrawDesc::kTextSlots);
    std::fill(letters, letters + 40, u'W');
    KxRect estimate;
    KxDrawBase::GetMinMaxOfText(KxDrawDesc::Slots(wide), 11, &estimate);
    // The strip from x 45 to 49 cm, device columns 450 to 490; its query two pixels wider on every side.
    const QRect strip(450, 0, 40, 400);
    const KxRect update(44.8, -0.2, 49.2, 40.2);
    ASSERT_LT(estimate.right + 12.0, update.left);
    CoreCanvas stripCanvas;
    stripCanvas.painter->setClipRect(strip);
    EXPECT_EQ(core.DrawSheet(stripCanvas.dc.get(), &sheet, &update, nullptr), 1);
    const QImage drawn = stripCanvas.Finish();
    KxRect measured;
    KxDrawBase::GetMinMaxOfText(KxDrawDesc::Slots(wide), 11, &measured);
    ASSERT_GT(measured.right, update.right) << "the measured text must cross the strip";
    const QImage whole = Render();
    EXPECT_EQ(drawn.copy(strip), whole.copy(strip));
    // The text's row (plan y 35 to 36: device rows 40 to 50) shows it in the strip.
    QImage blank(40, 20, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_NE(whole.copy(450, 35, 40, 20), blank);
    sheet.SetDrawFonts(nullptr);
}

TEST_F(KxDrawCoreTest, AxesIconIsKeptAsStateAndPaintedInTheLowerLeftCorner)
{
    core.m_rcClient = QRect(QPoint(0, 0), QPoint(599, 399));
    core.DrawUcsIcon(nullptr, 0.0, 0);
    EXPECT_EQ(core.m_bUcsDrawn, 0);
    core.DrawUcsIcon(nullptr, 0.0, 1);
    EXPECT_EQ(core.m_bUcsDrawn, 1);
    EXPECT_EQ(core.m_ptUcsOrg, QPoint(0, 0));
    // Turned by 180 degrees both arms point left or down: the icon is shifted back into the corner.
    core.DrawUcsIcon(nullptr, 180.0, 2);
    EXPECT_EQ(core.m_bUcsDrawn, 1);
    EXPECT_DOUBLE_EQ(core.m_dUcsAngle, 180.0);
    const int arm = (40 * KxDrawCore::ScreenDpi(2) + 36) / 72;
    EXPECT_EQ(core.m_ptUcsOrg, QPoint(arm, arm));
    core.DrawUcsIcon(nullptr, 0.0, 1);
    CoreCanvas canvas;
    core.PaintUcsIcon(canvas.dc.get());
    const QImage image = canvas.Finish();
    const int ten = (10 * KxDrawCore::ScreenDpi(2) + 36) / 72;
    // The x arm runs right from the origin 10 points above the bottom edge.
    EXPECT_LT(qGray(image.pixel(ten + arm / 2, 399 - ten)), 200);
    EXPECT_EQ(image.pixelColor(ten + arm / 2, 399 - ten - arm / 2), QColor(Qt::white));
}

// ---- Redraw requests ----------------------------------------------------------------------------------------

TEST_F(KxDrawCoreTest, RefreshViewInvalidatesOnlyForContentsAndStyles)
{
    struct Case
    {
        std::intptr_t hint;
        bool invalidated;
    };
    const Case cases[] = {{0, false}, {2, false}, {5, false}, {3, true}, {4, true}};
    for (const Case& c : cases) {
        core.invalidations.clear();
        core.m_bEraseBkgnd = 0;
        core.RefreshView(c.hint, 1, nullptr);
        ASSERT_EQ(core.invalidations.size(), c.invalidated ? 1u : 0u) << c.hint;
        EXPECT_EQ(core.m_bEraseBkgnd, c.invalidated ? 1 : 0) << c.hint;
        if (c.invalidated) {
            EXPECT_TRUE(core.invalidations[0].whole);
            EXPECT_EQ(core.invalidations[0].updateNow, 1);
        }
    }
    // A plan rectangle invalidates its client rectangle only; printing drops every request.
    core.invalidations.clear();
    const KxRect rect(5.0, 10.0, 15.0, 30.0);
    core.RefreshView(4, 0, &rect);
    ASSERT_EQ(core.invalidations.size(), 1u);
    EXPECT_EQ(core.invalidations[0].rect, QRect(QPoint(50, 100), QPoint(150, 300)));
    core.m_bPrinting = 1;
    core.RefreshView(4, 0, nullptr);
    EXPECT_EQ(core.invalidations.size(), 1u);
}

TEST_F(KxDrawCoreTest, TaskAndSelectionRequestsChooseOverlayOrFullRepaint)
{
    core.PrepareTaskDraw(1, nullptr);
    EXPECT_TRUE(core.invalidations.empty());
    core.m_pTaskDialog = std::make_unique<KxFakeDrawTask>();
    core.PrepareTaskDraw(0, nullptr);
    ASSERT_EQ(core.invalidations.size(), 1u);
    EXPECT_EQ(core.m_bEraseBkgnd, 0);
    EXPECT_EQ(core.invalidations[0].updateNow, 0);
    const KxRect rect(0.0, 0.0, 10.0, 10.0);
    core.PrepareTaskDraw(1, &rect);
    EXPECT_EQ(core.m_bEraseBkgnd, 1);
    EXPECT_EQ(core.invalidations.back().rect, QRect(QPoint(0, 300), QPoint(100, 400)));

    core.invalidations.clear();
    core.PrepareElementsDraw(0, nullptr);
    EXPECT_TRUE(core.invalidations.empty());
}

// The task's hot place outside the window comes to its middle, but only in a zoomed-in view.
TEST_F(KxDrawCoreTest, HotPlaceOfTheTaskIsScrolledIntoSightWhenZoomedIn)
{
    auto task = std::make_unique<KxFakeDrawTask>();
    task->hot = 1;
    task->hotX = 100.0;
    task->hotY = -20.0;
    core.m_pTaskDialog = std::move(task);
    core.m_rcClient = QRect(QPoint(0, 0), QPoint(200, 100));
    core.m_sizeTotal = QSize(5000, 5000);
    struct Case
    {
        int zoomCount;
        QPoint scroll;
    };
    const Case cases[] = {{0, QPoint(0, 0)}, {1, QPoint(900, 550)}};
    for (const Case& c : cases) {
        core.m_ptScrollPos = QPoint(0, 0);
        core.m_nZoomCount = c.zoomCount;
        core.PrepareTaskDraw(0, nullptr);
        EXPECT_EQ(core.m_ptScrollPos, c.scroll) << c.zoomCount;
    }
}

TEST_F(KxDrawCoreTest, ClickOnASelectedElementWaitsForAnOverlayRepaint)
{
    KxLayer* blue = AddLayer(QStringLiteral("Blau"), kCoreBlue);
    tagDRAWDESC* plain = AddLine(10.0, blue);
    tagDRAWDESC* selected = AddLine(20.0, blue);
    sheet.SelectElement(selected);
    core.MarkSelWaiting(plain);
    EXPECT_EQ(sheet.GetSelWaiting(), nullptr);
    EXPECT_EQ(core.m_bEraseBkgnd, 1);
    ASSERT_EQ(core.invalidations.size(), 1u);
    EXPECT_EQ(core.invalidations[0].updateNow, 1);
    core.MarkSelWaiting(selected);
    EXPECT_EQ(sheet.GetSelWaiting(), selected);
    EXPECT_EQ(core.m_bEraseBkgnd, 0);
    EXPECT_EQ(core.invalidations.size(), 2u);
    sheet.SetSelWaiting(nullptr);
}

// ---- Print page mapping -------------------------------------------------------------------------------------

// Six pages across, pages 1, 2 and 8 chosen: the third printed page of the second sheet is job page 6.
TEST_F(KxDrawCoreTest, PrintedPageMapsToItsSheetColumnAndRow)
{
    core.m_nPagesX = 6;
    core.m_pPrnPages = {1, 2, 8};
    core.m_nPrnPages = 3;
    core.m_dPlanW = 60.0;
    core.m_dPlanH = 40.0;
    CoreCanvas canvas;
    EXPECT_EQ(core.MapPrintPage(canvas.dc.get(), 6, 500, 700), 1);
    EXPECT_EQ(core.m_PrnIndex, 5);
    const QTransform transform = canvas.painter->transform();
    EXPECT_DOUBLE_EQ(transform.dx(), -2 * 500.0);
    EXPECT_DOUBLE_EQ(transform.dy(), -1 * 700.0);
    canvas.Finish();
}

TEST_F(KxDrawCoreTest, PageMappingWithoutChosenPagesMapsNothing)
{
    core.m_nPagesX = 0;
    core.m_nPrnPages = 0;
    CoreCanvas canvas;
    EXPECT_EQ(core.MapPrintPage(canvas.dc.get(), 1, 500, 700), -1);
    EXPECT_TRUE(canvas.painter->transform().isIdentity());
    canvas.Finish();
}

TEST_F(KxDrawCoreTest, PageOfAPlanLeftOfItsSheetIsShiftedOntoThePaper)
{
    core.m_nPagesX = 1;
    core.m_pPrnPages = {0};
    core.m_nPrnPages = 1;
    core.m_dPlanW = 60.0;
    core.m_dPlanH = 40.0;
    core.m_dPlanLeft = -2.0;
    core.m_dPlanTop = 43.0;
    CoreCanvas canvas;
    core.MapPrintPage(canvas.dc.get(), 1, 500, 700);
    EXPECT_DOUBLE_EQ(canvas.painter->transform().dx(), -20.0);
    EXPECT_DOUBLE_EQ(canvas.painter->transform().dy(), -30.0);
    canvas.Finish();
}

TEST_F(KxDrawCoreTest, ScreenFactorsAreRestoredOnlyAfterTheyWereSaved)
{
    core.RestoreScreenFactors();
    EXPECT_DOUBLE_EQ(core.m_xCmToPixelFact, 10.0);
    core.SaveScreenFactors();
    core.m_xCmToPixelFact = 118.0;
    core.m_yCmToPixelFact = 118.0;
    core.RestoreScreenFactors();
    EXPECT_DOUBLE_EQ(core.m_xCmToPixelFact, 10.0);
    EXPECT_DOUBLE_EQ(core.m_yCmToPixelFact, 10.0);
    EXPECT_EQ(core.m_bFactorsSaved, 0);
}
