// Tests of the overview of a plan window: the whole sheet fitted and drawn in black, the focus rectangle of the
// plan view inverted over it, the bands through a small rectangle, the hit test, dragging the rectangle (stopped at
// the sheet's edge, scrolling the plan view), the pairing with the plan view and the paints it defers or refuses.
//
// The sheet is 60 x 40 cm; with its margin of 6 cm its extents are (-6, -6)-(66, 46), which fit the 144 x 104 pixel
// overview at 2 pixels per cm: plan (x, y) is overview pixel (2 (x + 6), 2 (46 - y)). The plan view shows 10
// pixels per cm from plan (0, 40) on a 300 x 200 client: 30 x 20 cm, the overview rectangle (12, 12)-(72, 52).

#include "engine/ui/KxFocusView.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "document/KxDrawDoc.h"
#include "data/KxDrawData.h"
#include "document/ui/KxPlanDocument.h"
#include "engine/ui/KxRightView.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxMessages.h"
#include "platform/KxToolTip.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingCursor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>

using kxseltest::LayerTable;
using kxseltest::Line;
using kxseltest::Put;

namespace
{
constexpr int kOverviewWidth = 144;
constexpr int kOverviewHeight = 104;
/// The plan view's area in the overview at scroll position (0, 0).
const QRect kPlanArea(12, 12, 60, 40);

QRgb FocusPixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

/// White where the pixel lies on the one-pixel frame of the GDI rectangle, else 0.
QRgb FrameMask(const QRect& r, int x, int y)
{
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    if (x < r.left() || x > right || y < r.top() || y > bottom) return 0u;
    return x == r.left() || x == right || y == r.top() || y == bottom ? 0xFFFFFFu : 0u;
}

/// Purple where exactly one of the two bands through the rectangle covers the pixel, else 0.
QRgb BandMask(const QRect& r, int x, int y)
{
    const bool vertical = x >= r.left() && x < r.left() + r.width();
    const bool horizontal = y >= r.top() && y < r.top() + r.height();
    return vertical != horizontal ? 0x800080u : 0u;
}

class KxFocusViewTest : public ::testing::Test
{
protected:
    KxFocusViewTest()
    {
        lineTypes.LoadLineTypeData();
        sheet.SetLayers(layers.Get());
        sheet.SetLineTypes(&lineTypes);
        sheet.SetSymbols(&symbols);
        KxLayer* red = layers.Add(QStringLiteral("Rot"), 1, 0);
        red->SetColor(0x0000FF);
        tagDRAWDESC* line = Put(sheet, Line({{5.0, 35.0}, {55.0, 35.0}}), red);
        line->pResource = lineTypes.GetLineType(1, 0);

        parent.Create(new QWidget);
        parent.GetWidget()->resize(400, 300);
        focus.CreateView(&parent, 2);
        focus.GetWidget()->resize(kOverviewWidth, kOverviewHeight);
        doc.AddView(&focus);
        focus.SetSheet(&sheet);

        plan.m_pSheet = &sheet;
        plan.m_xCmToPixelFact = 10.0;
        plan.m_yCmToPixelFact = 10.0;
        plan.m_dPlanLeft = 0.0;
        plan.m_dPlanTop = 40.0;
        plan.m_rcClient = QRect(0, 0, 300, 200);
        plan.m_sizeTotal = QSize(10000, 10000);
        focus.m_pPartnerView = &plan;
    }

    /// A paint of the overview (a full one when one is due); the picture the window shows.
    QImage Paint()
    {
        QImage canvas(kOverviewWidth, kOverviewHeight, QImage::Format_RGB32);
        canvas.fill(Qt::gray);
        {
            QPainter painter(&canvas);
            kxw::DC dc(&painter);
            focus.OnDraw(&dc);
        }
        return canvas;
    }

    /// A full paint (the redraw command first).
    QImage Repaint()
    {
        focus.OnRedraw();
        return Paint();
    }

    /// The picture without any frame: painted before the overview knows the plan view.
    QImage PaintWithoutFrame()
    {
        focus.m_pPartnerView = nullptr;
        const QImage base = Repaint();
        focus.m_pPartnerView = &plan;
        return base;
    }

    /// Every pixel of the screen equals the base XOR the mask of the pixel.
    void ExpectScreen(const QImage& base, const std::function<QRgb(int, int)>& mask)
    {
        const QImage& screen = focus.GetScreenImage();
        ASSERT_EQ(screen.size(), base.size());
        int wrong = 0;
        for (int y = 0; y < base.height(); ++y)
            for (int x = 0; x < base.width(); ++x) {
                const QRgb expected = FocusPixel(base, x, y) ^ mask(x, y);
                if (FocusPixel(screen, x, y) != expected && ++wrong < 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
    }

    KxPlanDocument doc;
    LayerTable layers;
    KxLineTypes lineTypes{0};
    KxSymbols symbols{0};
    KxDrawSheet sheet{60.0, 40.0, doc.GetData(), kSheetDrawing, QStringLiteral("Blatt")};
    kxw::Wnd parent;
    KxDrawView plan;
    KxFocusView focus;
};
} // namespace

TEST_F(KxFocusViewTest, FitsTheWholeSheetAndDrawsItsElementsInBlack)
{
    const QImage picture = PaintWithoutFrame();
    EXPECT_NEAR(focus.m_xCmToPixelFact, 2.0, 1e-9);
    EXPECT_EQ(focus.PlanToPixel(-6.0, 46.0, 0), QPoint(0, 0));
    EXPECT_EQ(focus.PlanToPixel(66.0, -6.0, 0), QPoint(kOverviewWidth, kOverviewHeight));
    // The red line at plan y 35 is drawn black from x 22 to 122 on row 22; the rest is the white background.
    EXPECT_EQ(FocusPixel(picture, 70, 22), 0x000000u);
    EXPECT_EQ(FocusPixel(picture, 23, 22), 0x000000u);
    EXPECT_EQ(FocusPixel(picture, 121, 22), 0x000000u);
    EXPECT_EQ(FocusPixel(picture, 70, 60), 0xFFFFFFu);
    EXPECT_EQ(FocusPixel(picture, 130, 22), 0xFFFFFFu);
    EXPECT_EQ(focus.m_bScrollBars, 0);
    EXPECT_EQ(focus.m_sizeTotal, QSize(kOverviewWidth, kOverviewHeight));
}

TEST_F(KxFocusViewTest, FullPaintShowsThePlanViewAreaAsInvertedFrame)
{
    const QImage base = PaintWithoutFrame();
    Repaint();
    EXPECT_EQ(focus.m_rcShown, kPlanArea);
    EXPECT_EQ(focus.m_bRectReset, 0);
    // 60 x 40 pixels: small enough for the bands, which are drawn along with the frame.
    EXPECT_EQ(focus.m_bBands, 1);
    const QImage& screen = focus.GetScreenImage();
    EXPECT_EQ(FocusPixel(screen, 12, 30), FocusPixel(base, 12, 30) ^ 0xFFFFFFu); // frame in both bands
    EXPECT_EQ(FocusPixel(screen, 40, 30), FocusPixel(base, 40, 30)); // inside: both bands cancel
    EXPECT_EQ(FocusPixel(screen, 40, 90), FocusPixel(base, 40, 90) ^ 0x800080u);
    EXPECT_EQ(FocusPixel(screen, 100, 30), FocusPixel(base, 100, 30) ^ 0x800080u);
    EXPECT_EQ(FocusPixel(screen, 100, 90), FocusPixel(base, 100, 90));
}

TEST_F(KxFocusViewTest, PlanViewScrollMovesTheFrameAndRestoresThePicture)
{
    plan.m_rcClient = QRect(0, 0, 400, 300); // 40 x 30 cm: 80 x 60 pixels in the overview, no bands
    const QImage base = PaintWithoutFrame();
    focus.DrawFocusRect(nullptr, nullptr);
    EXPECT_EQ(focus.m_rcShown, QRect(12, 12, 80, 60));
    EXPECT_EQ(focus.m_bBands, 0);

    plan.m_ptScrollPos = QPoint(100, 50); // the plan view scrolled by 10 x 5 cm
    focus.RefreshView(KxDrawView::kHintOverviewOnly, 0, nullptr);
    const QRect moved(32, 22, 80, 60);
    EXPECT_EQ(focus.m_rcShown, moved);
    ExpectScreen(base, [&moved](int x, int y) { return FrameMask(moved, x, y); });

    // Drawing the shown frame again erases it: the inversions restore the picture.
    focus.m_bRectReset = 0;
    QRect dot = focus.m_rcDot;
    focus.DrawFocusRect(&dot, nullptr);
    ExpectScreen(base, [](int x, int y) { return x == 0 && y == 0 ? 0xFFFFFFu : 0u; });
}

TEST_F(KxFocusViewTest, BandsOnlyThroughRectanglesOfAtMostSixtyPixels)
{
    struct Case
    {
        QRect rect;
        int bands;
    };
    const Case cases[] = {{QRect(10, 10, 60, 60), 1}, {QRect(10, 10, 61, 20), 0}, {QRect(10, 10, 20, 61), 0},
                          {QRect(10, 10, 1, 1), 1}};
    for (const Case& c : cases) {
        PaintWithoutFrame();
        QRect rect = c.rect;
        focus.DrawFocusRect(&rect, nullptr);
        EXPECT_EQ(focus.m_bBands, c.bands) << c.rect.width() << " x " << c.rect.height();
    }
    // Moving from a small to a large rectangle takes the old bands away.
    const QImage base = PaintWithoutFrame();
    QRect small(10, 10, 30, 30);
    focus.DrawFocusRect(&small, nullptr);
    QRect large(20, 20, 100, 70);
    focus.DrawFocusRect(&large, nullptr);
    ExpectScreen(base, [&large](int x, int y) { return FrameMask(large, x, y); });
}

TEST_F(KxFocusViewTest, EmptyRectangleIsDrawnOnePixelWide)
{
    PaintWithoutFrame();
    QRect strip(50, 10, 0, 30);
    focus.DrawFocusRect(&strip, nullptr);
    EXPECT_EQ(strip, QRect(50, 10, 1, 30));
    EXPECT_EQ(focus.m_rcShown, strip);
}

TEST_F(KxFocusViewTest, HitTestWidensNarrowRectanglesToTenPixels)
{
    struct Case
    {
        QRect shown;
        QPoint point;
        int hit;
    };
    const Case cases[] = {
        {QRect(50, 10, 1, 30), QPoint(46, 20), 1}, // 1 wide: 4 pixels added on each side, 9 wide
        {QRect(50, 10, 1, 30), QPoint(54, 20), 1}, {QRect(50, 10, 1, 30), QPoint(45, 20), 0},
        {QRect(50, 10, 1, 30), QPoint(55, 20), 0}, {QRect(50, 10, 10, 30), QPoint(49, 20), 0},
        {QRect(50, 10, 10, 30), QPoint(59, 20), 1}, {QRect(50, 10, 11, 30), QPoint(60, 20), 1},
        {QRect(50, 10, 11, 30), QPoint(61, 20), 0}, {QRect(50, 10, 30, 2), QPoint(60, 6), 1},
        {QRect(50, 10, 30, 2), QPoint(60, 5), 0},
    };
    for (const Case& c : cases) {
        focus.m_rcShown = c.shown;
        EXPECT_EQ(focus.IsInFocusRect(c.point), c.hit) << c.shown.width() << " " << c.point.x() << "," << c.point.y();
    }
}

TEST_F(KxFocusViewTest, DraggingStopsAtTheSheetEdgeAndScrollsThePlanView)
{
    const QImage base = PaintWithoutFrame();
    focus.DrawFocusRect(nullptr, nullptr);
    focus.OnLButtonDown(0, QPoint(40, 30));
    ASSERT_EQ(focus.m_bDragFocus, 1);
    // 30 pixels to the left would leave the sheet (left edge at 0 with its margin): held back by 18 pixels.
    focus.OnMouseMove(0, QPoint(10, 30));
    EXPECT_EQ(focus.m_rcMoving, QRect(0, 12, 60, 40));
    EXPECT_EQ(focus.m_ptDrag, QPoint(28, 30));
    // Moving back moves the rectangle back at once.
    focus.OnMouseMove(0, QPoint(56, 40));
    EXPECT_EQ(focus.m_rcMoving, QRect(28, 22, 60, 40));
    // Down past the bottom edge (104): held at the edge.
    focus.OnMouseMove(0, QPoint(56, 140));
    EXPECT_EQ(focus.m_rcMoving, QRect(28, 64, 60, 40));
    EXPECT_EQ(focus.m_ptDrag, QPoint(56, 82));

    focus.OnLButtonUp(0, QPoint(56, 140));
    EXPECT_EQ(focus.m_bDragFocus, 0);
    const QRect shown(28, 64, 60, 40);
    EXPECT_EQ(focus.m_rcShown, shown);
    // The plan view scrolled to the rectangle's top left: plan (8, 14), 10 pixels per cm from (0, 40).
    EXPECT_EQ(plan.GetScrollPosition(), QPoint(80, 260));
    // On the screen the frame at its new place with its bands; the starting frame and its bands are gone.
    EXPECT_EQ(focus.m_bBands, 1);
    ExpectScreen(base, [&shown](int x, int y) { return FrameMask(shown, x, y) ^ BandMask(shown, x, y); });
}

TEST_F(KxFocusViewTest, WindowPaintsItsPictureAndTheMouseDragsTheRectangle)
{
    parent.GetWidget()->show();
    focus.OnRedraw();
    const QImage shown = focus.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(focus.GetScreenImage().isNull());
    EXPECT_EQ(shown, focus.GetScreenImage());
    ASSERT_EQ(focus.m_rcShown, kPlanArea);

    QWidget* widget = focus.GetWidget();
    const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(40, 30), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(56, 40), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(56, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(focus.m_rcShown, QRect(28, 22, 60, 40));
    EXPECT_EQ(plan.GetScrollPosition(), QPoint(80, 50)); // plan (8, 35)
    parent.GetWidget()->hide();
}

TEST_F(KxFocusViewTest, RectangleLargerThanTheSheetKeepsCoveringIt)
{
    plan.m_xCmToPixelFact = 1.0;
    plan.m_yCmToPixelFact = 1.0;
    plan.m_dPlanLeft = -20.0;
    plan.m_dPlanTop = 60.0;
    plan.m_rcClient = QRect(0, 0, 100, 80); // plan (-20, 60)-(80, -20): larger than the sheet
    PaintWithoutFrame();
    focus.DrawFocusRect(nullptr, nullptr);
    // (-28, -28)-(172, 132); device pixels round halves towards zero.
    ASSERT_EQ(focus.m_rcShown, QRect(-27, -27, 199, 159));
    focus.OnLButtonDown(0, QPoint(50, 50));
    focus.OnMouseMove(0, QPoint(90, 60)); // right and down: the left and top edges may not pass the sheet's
    EXPECT_EQ(focus.m_rcMoving, QRect(0, -17, 199, 159));
    focus.OnMouseMove(0, QPoint(60, 60)); // left again: still covering, the rectangle follows
    EXPECT_EQ(focus.m_rcMoving, QRect(-17, -17, 199, 159));
    focus.OnMouseMove(0, QPoint(0, 60)); // the right edge may not pass the sheet's right edge (144)
    EXPECT_EQ(focus.m_rcMoving, QRect(-55, -17, 199, 159));
}

TEST_F(KxFocusViewTest, ClickWithoutMovingKeepsTheFrameAndScrollsToIt)
{
    const QImage base = PaintWithoutFrame();
    focus.DrawFocusRect(nullptr, nullptr);
    const QImage before = focus.GetScreenImage();
    plan.m_ptScrollPos = QPoint(0, 0);
    focus.OnLButtonDown(0, QPoint(40, 30));
    focus.OnLButtonUp(0, QPoint(40, 30));
    EXPECT_EQ(focus.GetScreenImage(), before);
    EXPECT_EQ(focus.m_rcShown, kPlanArea);
    EXPECT_EQ(plan.GetScrollPosition(), QPoint(0, 0));
}

TEST_F(KxFocusViewTest, RightClickBeepsAndClickOutsideDoesNothing)
{
    kxw::RecordingBeep beep;
    PaintWithoutFrame();
    focus.DrawFocusRect(nullptr, nullptr);
    const QImage before = focus.GetScreenImage();
    focus.OnRButtonDown(0, QPoint(40, 30));
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    focus.OnLButtonDown(0, QPoint(100, 90));
    EXPECT_EQ(focus.m_bDragFocus, 0);
    focus.OnMouseMove(0, QPoint(110, 95));
    EXPECT_EQ(focus.GetScreenImage(), before);
}

TEST_F(KxFocusViewTest, CursorMovesOverTheRectangleAndDrawsElsewhere)
{
    PaintWithoutFrame();
    focus.DrawFocusRect(nullptr, nullptr);
    kxw::RecordingCursor cursor(focus.ClientToScreen(QPoint(40, 30)));
    EXPECT_EQ(focus.OnSetCursor(KxFocusView::kHitClient), 1);
    EXPECT_EQ(focus.GetCursorShown(), focus.m_hMoveCursor);
    cursor.SetPos(focus.ClientToScreen(QPoint(100, 90)));
    EXPECT_EQ(focus.OnSetCursor(KxFocusView::kHitClient), 1);
    EXPECT_EQ(focus.GetCursorShown(), focus.m_hDrawCursor);
    EXPECT_EQ(focus.OnSetCursor(2), 0); // not the client area
    focus.SetSheet(nullptr);
    EXPECT_EQ(focus.OnSetCursor(KxFocusView::kHitClient), 0);
}

TEST_F(KxFocusViewTest, FrozenOverviewAndPaintingPlanViewLeaveThePicture)
{
    const QImage first = Repaint();
    // New contents: a second line at plan y 5 (overview row 82).
    tagDRAWDESC* line = Put(sheet, Line({{5.0, 5.0}, {55.0, 5.0}}));
    line->pResource = lineTypes.GetLineType(1, 0);
    focus.RefreshView(KxDrawView::kHintContents, 0, nullptr);

    doc.GetData()->SetOverviewFrozen(1);
    EXPECT_EQ(Paint(), first);
    doc.GetData()->SetOverviewFrozen(0);

    plan.m_bInDraw = 1;
    EXPECT_EQ(Paint(), first);
    EXPECT_EQ(plan.m_bUpdatePartner, 1);
    plan.m_bInDraw = 0;
    const QImage redrawn = Paint();
    EXPECT_EQ(FocusPixel(redrawn, 100, 82), 0x000000u);
    EXPECT_EQ(FocusPixel(first, 100, 82), 0xFFFFFFu);
}

TEST_F(KxFocusViewTest, OtherHintsAndPrintingChangeNothing)
{
    PaintWithoutFrame();
    focus.DrawFocusRect(nullptr, nullptr);
    plan.m_ptScrollPos = QPoint(100, 50);
    focus.RefreshView(KxDrawView::kHintStyles, 0, nullptr);
    EXPECT_EQ(focus.m_rcShown, kPlanArea);
    plan.m_bPrinting = 1;
    focus.RefreshView(KxDrawView::kHintOverviewOnly, 0, nullptr);
    EXPECT_EQ(focus.m_rcShown, kPlanArea);
    plan.m_bPrinting = 0;
    focus.OnUpdate(nullptr, KxDrawView::kHintOverviewOnly, nullptr);
    EXPECT_EQ(focus.m_rcShown, QRect(32, 22, 60, 40));
}

TEST_F(KxFocusViewTest, PairsWithThePlanViewOfTheDocumentAndNeverWithItself)
{
    // The drawing view's pairing finds the document's first overview, this one: it is not kept.
    focus.m_pPartnerView = nullptr;
    focus.OnInitialUpdate();
    EXPECT_EQ(focus.m_pPartnerView, nullptr);
    KxRightView right;
    doc.AddView(&right);
    focus.OnInitialUpdate();
    EXPECT_EQ(focus.m_pPartnerView, &right);
    doc.RemoveView(&right);
}

TEST_F(KxFocusViewTest, SheetChangeResetsTheFrameAndRefitsTheOverview)
{
    Repaint();
    ASSERT_EQ(focus.m_bRectReset, 0);
    KxDrawSheet wide(120.0, 40.0, doc.GetData(), kSheetDrawing, QStringLiteral("Breit"));
    wide.SetLineTypes(&lineTypes);
    wide.SetSymbols(&symbols);
    Put(wide, Line({{5.0, 5.0}, {115.0, 5.0}}))->pResource = lineTypes.GetLineType(1, 0);
    focus.SetSheet(&wide);
    EXPECT_EQ(focus.m_bRectReset, 1);
    EXPECT_TRUE(focus.m_rcExtents.IsRectEmpty());
    plan.m_pSheet = &wide;
    Repaint();
    // Extents with margin (-9, -9)-(129, 49): 138 cm into 144 pixels.
    EXPECT_NEAR(focus.m_xCmToPixelFact, 144.0 / 138.0, 1e-9);
    focus.SetSheet(nullptr);
}

// The overview answers the tool tip's request like the plan view: the layer of the element under the mouse, nothing
// over empty space.
TEST_F(KxFocusViewTest, ToolTipNamesTheLayerOfTheElementUnderTheMouse)
{
    Repaint();
    kxw::RecordingCursor cursor(focus.ClientToScreen(focus.PlanToClient(30.0, 35.0, 0)));
    const auto ask = [this]() {
        kxw::NMTTDISPINFO request;
        request.hdr.code = kxw::TTN_GETDISPINFOW;
        request.uId = KxToolTipCtrl::kMouseToolId;
        focus.SendMessage(kxm::WM_NOTIFY, request.uId, kxw::LPARAM(&request));
        return request.text;
    };
    EXPECT_EQ(ask(), QStringLiteral("Rot"));
    cursor.SetPos(focus.ClientToScreen(focus.PlanToClient(30.0, 10.0, 0)));
    EXPECT_EQ(ask(), QString());
}
