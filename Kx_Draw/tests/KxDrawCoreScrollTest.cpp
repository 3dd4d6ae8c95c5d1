// Scrolling a drawing window: scroll sizes and the bar scale, the scroll position kept within the area, the bars
// (the thumb scrolls on release only), line and page steps, and resizing a fitted and a zoomed view.

#include "KxDrawCoreInputTestSupport.h"

#include "platform/KxCtrlMessages.h"
#include "testsupport/KxRecordingTrace.h"

#include <cmath>

namespace
{
using kxcoreinputtest::KxDrawCoreWindowTest;

// Gives these tests a suite of their own on the shared fixture; each starts with the sheet fitted
// and scrolled to (0, 0).
class KxDrawCoreScrollTest : public KxDrawCoreWindowTest
{
};

// Page and line sizes passed as 0 are derived from the total: a page is a tenth of it and a line a
// tenth of the page, so 1000 gives 100 and 10. Both axes share one bar scale, so the long side of
// 64000 x 500 also scales the short one.
TEST_F(KxDrawCoreScrollTest, ScrollSizesSetTheBarScaleAndTheDefaultSteps)
{
    struct Case
    {
        QSize total;
        int barScale;
        QSize page;
        QSize line;
    };
    const Case cases[] = {
        {{1000, 500}, 1, {100, 50}, {10, 5}},
        {{64000, 500}, 3, {6400, 50}, {640, 5}},
        {{500, 96000}, 4, {50, 9600}, {5, 960}},
    };
    for (const Case& c : cases) {
        core.SetScrollSizes(c.total, QSize(0, 0), QSize(0, 0));
        EXPECT_EQ(core.m_BarScale, c.barScale);
        EXPECT_EQ(core.m_bSizesSet, 1);
        EXPECT_EQ(core.m_sizePage, c.page);
        EXPECT_EQ(core.m_sizeLine, c.line);
        // The bars carry the sizes divided by the scale.
        EXPECT_EQ(hBar.maximum() + hBar.pageStep() - 1, c.total.width() / c.barScale) << c.total.width();
        // The division truncates: a page of 50 at scale 3 gives the bar a page step of 16.
        EXPECT_EQ(vBar.pageStep(), c.page.height() / c.barScale) << c.total.height();
    }
}

TEST_F(KxDrawCoreScrollTest, ThumbPositionIsScaledByTheBarScale)
{
    core.SetScrollSizes(QSize(64000, 5000), QSize(kWidth, kHeight), QSize(0, 0));
    ASSERT_EQ(core.m_BarScale, 3);
    // The thumb reports bar units, so 100 at scale 3 means pixel 300. The bar gets 300 / 3 = 100
    // back, while the window and the sheet keep unscaled pixels.
    core.OnHScroll(kxm::SB_THUMBPOSITION, 100);
    EXPECT_EQ(core.GetScrollPosition(), QPoint(300, 0));
    EXPECT_EQ(hBar.value(), 100);
    EXPECT_EQ(core.GetScrollBarPosition(), QPoint(300, 0));
    EXPECT_EQ(sheet.GetScrollPos(), QPoint(300, 0));
}

TEST_F(KxDrawCoreScrollTest, ScrollPositionStaysWithinTheArea)
{
    core.SetScrollSizes(QSize(2000, 1000), QSize(kWidth, kHeight), QSize(0, 0));
    struct Case
    {
        QPoint to;
        QPoint expected;
    };
    // The last position is total - window + 1 on each axis, here 2000 - 801 + 1 = 1200 and 1000 -
    // 401 + 1 = 600. Negative targets end at 0.
    const Case cases[] = {
        {{-5, -5}, {0, 0}},
        {{300, 200}, {300, 200}},
        {{5000, 5000}, {2000 - kWidth + 1, 1000 - kHeight + 1}},
    };
    for (const Case& c : cases) {
        core.ScrollToPosition(c.to, 1, 1);
        EXPECT_EQ(core.GetScrollPosition(), c.expected) << c.to.x();
        EXPECT_EQ(core.m_ptTrack, c.expected);
    }
    // An area that fits into the window is not clamped.
    core.SetScrollSizes(QSize(500, 300), QSize(kWidth, kHeight), QSize(0, 0));
    // 500 x 300 is smaller than the window on both axes, so even a negative position is taken as
    // given.
    core.ScrollToPosition(QPoint(-5, -7), 1, 1);
    EXPECT_EQ(core.GetScrollPosition(), QPoint(-5, -7));

    // Nothing scrolls while printing.
    core.m_bPrinting = 1;
    // (0, 0) differs from the current position, so an unchanged (-5, -7) shows that the call was
    // ignored.
    core.ScrollToPosition(QPoint(0, 0), 1, 1);
    EXPECT_EQ(core.GetScrollPosition(), QPoint(-5, -7));
    core.m_bPrinting = 0;
}

TEST_F(KxDrawCoreScrollTest, BarsStepByLinesAndPagesAndTheThumbScrollsOnRelease)
{
    // A height of 500 gives round steps: a line is 500 * 8 / 200 = 20 pixels and a page 400, four
    // fifths of the height. The steps follow the window height and not the stored line size.
    widget->resize(kWidth, 500);
    core.SetScrollSizes(QSize(3000, 3000), QSize(kWidth, 500), QSize(0, 0));
    core.ScrollToPosition(QPoint(1000, 1000), 0, 0);
    struct Case
    {
        QAbstractSlider::SliderAction action;
        int move;
    };
    const Case cases[] = {
        {QAbstractSlider::SliderSingleStepAdd, 20},
        {QAbstractSlider::SliderSingleStepSub, -20},
        {QAbstractSlider::SliderPageStepAdd, 400},
        {QAbstractSlider::SliderPageStepSub, -400},
    };
    for (const Case& c : cases) {
        // The position carries over from case to case: 1000, 1020, 1000, 1400, 1000. The moves
        // cancel out, and the thumb check below relies on being back at 1000.
        const int before = core.GetScrollPosition().y();
        vBar.triggerAction(c.action);
        EXPECT_EQ(core.GetScrollPosition().y(), before + c.move) << c.action;
        EXPECT_EQ(vBar.value(), core.GetScrollPosition().y());
    }

    // Dragging the thumb only tracks; the release scrolls once and traces the tracked point.
    KxRecordingTrace trace;
    // While the slider is down a new position moves m_ptTrack alone; letting go makes the window
    // scroll there. The trace recorder has to exist before the release to catch its line.
    vBar.setSliderDown(true);
    vBar.setSliderPosition(1500);
    EXPECT_EQ(core.m_ptTrack.y(), 1500);
    EXPECT_EQ(core.GetScrollPosition().y(), 1000);
    vBar.setSliderDown(false);
    EXPECT_EQ(core.GetScrollPosition().y(), 1500);
    // Comparing the whole filtered list also proves that there was a single scroll. The x of 1000
    // is left from the first ScrollToPosition, as the vertical bar does not touch it.
    EXPECT_EQ(trace.Lines().filter(QStringLiteral("DrawCore.OnVScroll")),
              QStringList{QStringLiteral("DrawCore.OnVScroll: ptTrack=1000 1500")});

    // Codes without a step do nothing.
    core.OnVScroll(kxm::SB_TOP, 0);
    core.OnVScroll(kxm::SB_ENDSCROLL, 0);
    EXPECT_EQ(core.GetScrollPosition().y(), 1500);
}

TEST_F(KxDrawCoreScrollTest, UpdateScrollSizesFollowsTheZoomedExtents)
{
    core.UpdateScrollSizes();
    KxRect extents;
    core.GetSheetExtents(&sheet, &extents, 1);
    // Adding 0.5 before the cut to int rounds the positive pixel extent to the nearest whole
    // pixel.
    EXPECT_EQ(core.m_sizeTotal.width(), int(extents.Width() * core.m_xCmToPixelFact + 0.5));
    EXPECT_EQ(core.m_sizeTotal.height(), int(extents.Height() * core.m_yCmToPixelFact + 0.5));
    EXPECT_EQ(core.m_sizePage, QSize(kWidth, kHeight));
    // Integer division gives lines of 80 and 40 pixels.
    EXPECT_EQ(core.m_sizeLine, QSize(kWidth / 10, kHeight / 10));
}

TEST_F(KxDrawCoreScrollTest, ResizeRefitsAFittedViewAndKeepsAZoomedOne)
{
    const double fitted = core.m_xZoom;
    // The fit works on the size less one pixel, so 1601 x 801 spans 1600 x 800 against 800 x 400
    // before and the zoom doubles exactly. OnSize is called directly, so the test does not depend
    // on Qt delivering a resize event.
    widget->resize(2 * kWidth - 1, 2 * kHeight - 1);
    core.OnSize(0, 2 * kWidth - 1, 2 * kHeight - 1);
    EXPECT_NEAR(core.m_xZoom, 2 * fitted, 1e-12);
    EXPECT_EQ(core.m_sizePage, QSize(2 * kWidth - 1, 2 * kHeight - 1));

    // Zooming in by 1.2 leaves the fitted state. From then on a resize changes the page size but
    // keeps the zoom.
    core.SetZoom(core.m_xZoom * 1.2, core.m_yZoom * 1.2, 0);
    const double zoomed = core.m_xZoom;
    widget->resize(kWidth, kHeight);
    core.OnSize(0, kWidth, kHeight);
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoomed);
    EXPECT_EQ(core.m_sizePage, QSize(kWidth, kHeight));

    // Sizes of one pixel or less are skipped.
    core.OnSize(0, 1, 300);
    EXPECT_EQ(core.m_rcClient.width(), kWidth);
}
TEST_F(KxDrawCoreScrollTest, AxesIconIsErasedBeforeScrollingAndTurnsWithTheSheet)
{
    // A sheet turned against the map: its DXF angle is not 0.
    KxDrawSheet turned(100.0, 50.0, &data, kSheetSitePlan, QStringLiteral("Gedreht"));
    turned.SetLayers(&layers);
    // The axes are turned by 0.5 rad and keep the length 0.2 = 100 / 500, so the sheet has the
    // fixture's scale and differs from it in direction.
    const double c = 0.2 * std::cos(0.5);
    const double s = 0.2 * std::sin(0.5);
    double params[8] = {0.0, 0.0, c, s, -s, c, 100.0, 50.0};
    turned.Start(params, 0, 1, 1);
    core.SetSheet(&turned);
    Fit();
    const double dxf = turned.GetDxfAngle(0.0);
    // The angle must be clearly off 0, or the two icon angles checked below, -dxf and 0, could not
    // be told apart.
    ASSERT_GT(std::fabs(dxf), 1.0);

    data.SetCoorSymbol(0);
    core.ShowUcsIcon(nullptr, 1, nullptr);
    EXPECT_EQ(core.m_bUcsDrawn, 0); // not asked for

    data.SetCoorSymbol(1);
    data.SetPlanCoor(0);
    core.ShowUcsIcon(nullptr, 1, nullptr);
    ASSERT_EQ(core.m_bUcsDrawn, 1);
    // With plan coordinates off the icon turns back by the sheet's DXF angle; with them on it
    // stays upright at 0.
    EXPECT_DOUBLE_EQ(core.m_dUcsAngle, -dxf);
    data.SetPlanCoor(1);
    core.ShowUcsIcon(nullptr, 2, nullptr);
    EXPECT_DOUBLE_EQ(core.m_dUcsAngle, 0.0);

    // A scroll step erases the icon first.
    core.SetScrollSizes(QSize(3000, 3000), QSize(kWidth, kHeight), QSize(0, 0));
    core.OnVScroll(kxm::SB_LINEDOWN, 0);
    EXPECT_EQ(core.m_bUcsDrawn, 0);
    // The view starts at 0, so one line down lands on 401 * 8 / 200 = 16 after truncation.
    EXPECT_EQ(core.GetScrollPosition().y(), kHeight * 8 / 200);
    // The turned sheet is a local and dies before the core, which must not be left pointing to it.
    core.SetSheet(&sheet);
}
} // namespace
