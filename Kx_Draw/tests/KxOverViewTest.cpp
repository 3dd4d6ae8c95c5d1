// Tests of the project overview: the main view's window as the focus rectangle, dragging it scrolls the main view
// and stops at the project's extent, the widened hit area and the bands of a small rectangle, the coalesced redraw.

#include "KxCoorDisplayTestSupport.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverView.h"
#include "testsupport/KxRecordingBeep.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <cmath>
#include <memory>

using kxcoordisplaytest::KxTestProject;
using kxcoordisplaytest::PointSpec;

namespace
{
class KxOverViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.AddPoints({{"1", 100.0, 200.0, 50.0, "A"},
                           {"2", 160.0, 230.0, 1e100, "A"},
                           {"17", 130.0, 215.0, 51.0, "B"},
                           {"40", 190.0, 205.0, 1e100, "B"}});
        // The project is filled before the views are made, so the refresh below fits both to all
        // four points.
        ASSERT_TRUE(main.CreateView(nullptr, 0, &project));
        ASSERT_TRUE(over.CreateView(nullptr, 0, &project));
        Resize(main, 300, 200);
        Resize(over, 150, 100);
        main.SetPeerView(&over);
        over.SetPeerView(&main);
        main.RefreshView(7, 0, nullptr);
        over.Render();
    }

    static void Resize(KxCoorView& view, int cx, int cy)
    {
        view.GetWidget()->resize(cx, cy);
        view.OnSize(cx, cy);
    }

    /// Zooms the main view in about its centre and lets the overview follow.
    void ZoomMain(int steps)
    {
        for (int step = 0; step < steps; ++step)
            ASSERT_EQ(1, main.OnMouseWheel(120, QPoint(150, 100)));
        over.RefreshView(2, 0, nullptr);
    }

    /// The plan point of an overview client pixel and of a main view client pixel agree within an overview pixel.
    void ExpectSamePlace(const QPoint& overPoint, const QPoint& mainPoint)
    {
        double ox = 0, oy = 0, mx = 0, my = 0;
        over.ClientToUtm(overPoint, &ox, &oy);
        main.ClientToUtm(mainPoint, &mx, &my);
        // The rectangle's edges sit on whole overview pixels, so 1.5 of them is the tolerance. If
        // 90 plan units fill the 150 pixels, one pixel is 0.6 units and the tolerance 0.9.
        const double pixel = 1.0 / over.m_dPixelX;
        EXPECT_NEAR(ox, mx, 1.5 * pixel);
        EXPECT_NEAR(oy, my, 1.5 * pixel);
    }

    void Drag(const QPoint& from, const QPoint& to)
    {
        // from has to lie in the focus rectangle or its widened hit area, otherwise no drag starts
        // and the assertion leaves Drag before the move.
        over.OnLButtonDown(0, from);
        ASSERT_EQ(1, over.IsDragging());
        over.OnMouseMove(0, to);
        over.OnLButtonUp(0, to);
    }

    /// The extent in overview pixels (left, top, right, bottom).
    QRect ExtentPixels()
    {
        const QPoint a = over.UtmToClient(over.m_rcArea.left, over.m_rcArea.top);
        const QPoint b = over.UtmToClient(over.m_rcArea.right, over.m_rcArea.bottom);
        // Plan y and pixel y run in opposite directions, so the corners are sorted first. QRect
        // takes its last corner as included, hence the - 1: edges at 0 and 150 are pixels 0 to
        // 149.
        return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
    }

    KxTestProject project;
    KxMainView main;
    KxOverView over;
};
} // namespace

TEST_F(KxOverViewTest, FocusRectangleFollowsTheMainViewsWindow)
{
    ZoomMain(8);
    QRect shown = over.GetShownRect();
    ASSERT_FALSE(shown.isEmpty());
    ExpectSamePlace(shown.topLeft(), QPoint(0, 0));
    // Top left plus the size is the point just past the last pixel, which matches (300, 200), just
    // past the main view's last one. QRect::bottomRight would be a pixel short.
    ExpectSamePlace(shown.topLeft() + QPoint(shown.width(), shown.height()), QPoint(300, 200));

    // Scrolling the main view moves the rectangle.
    main.ScrollToPosition(main.GetScrollPosition() + QPoint(40, -30), 1);
    // Only the main view is refreshed; the rectangle has to move by way of the peer link.
    main.RefreshView(2, 0, nullptr);
    shown = over.GetShownRect();
    ExpectSamePlace(shown.topLeft(), QPoint(0, 0));
}

TEST_F(KxOverViewTest, DraggingTheRectangleScrollsTheMainView)
{
    ZoomMain(8);
    const QRect start = over.GetShownRect();
    // The rectangle has to be small enough to move by (6, 4) without being stopped at the extent,
    // which would break the exact comparison below.
    ASSERT_LE(start.width(), 40);
    Drag(start.center(), start.center() + QPoint(6, 4));
    EXPECT_EQ(0, over.IsDragging());
    EXPECT_EQ(start.translated(6, 4), over.GetShownRect());
    // Shows that the main view really scrolled, and not just the rectangle in the overview.
    ExpectSamePlace(over.GetShownRect().topLeft(), QPoint(0, 0));
}

TEST_F(KxOverViewTest, DraggingStopsAtTheExtent)
{
    ZoomMain(8);
    const QRect start = over.GetShownRect();
    const QRect extent = ExtentPixels();
    over.OnLButtonDown(0, start.center());
    // 500 pixels is far more than the 150 x 100 overview, so the rectangle must stop with its
    // right and bottom edges on the extent's.
    over.OnMouseMove(0, start.center() + QPoint(500, 500));
    EXPECT_EQ(extent.right(), over.GetMovingRect().right());
    EXPECT_EQ(extent.bottom(), over.GetMovingRect().bottom());
    // Measured from the start again, not from the last position: the mouse position is a point in
    // the client, and one drag can go from one stop to the opposite one.
    over.OnMouseMove(0, start.center() - QPoint(1000, 1000));
    EXPECT_EQ(extent.left(), over.GetMovingRect().left());
    EXPECT_EQ(extent.top(), over.GetMovingRect().top());
    // Stopping must shift the rectangle and not trim it, since its size stands for the main view's
    // window.
    EXPECT_EQ(start.size(), over.GetMovingRect().size());
    over.OnLButtonUp(0, QPoint());
}

TEST_F(KxOverViewTest, AWindowLargerThanTheProjectKeepsCoveringIt)
{
    for (int step = 0; step < 3; ++step)
        main.OnMouseWheel(-120, QPoint(150, 100));
    main.ScrollToPosition(QPoint(0, 0), 1);
    over.RefreshView(2, 0, nullptr);
    const QRect start = over.GetShownRect();
    const QRect extent = ExtentPixels();
    // Without a window wider than the project, the checks below would test the ordinary stop
    // instead.
    ASSERT_GT(start.width(), extent.width());
    over.OnLButtonDown(0, start.center());
    for (const QPoint& to : {QPoint(400, 300), QPoint(-400, -300)}) {
        over.OnMouseMove(0, to);
        // The limits turn round for a large window: its left edge may not pass right of the
        // extent's left, nor its right edge left of the extent's right, so the project stays
        // inside it.
        const QRect moving = over.GetMovingRect();
        EXPECT_LE(moving.left(), extent.left());
        EXPECT_GE(moving.right(), extent.right());
        EXPECT_LE(moving.top(), extent.top());
        EXPECT_GE(moving.bottom(), extent.bottom());
    }
    over.OnLButtonUp(0, QPoint());
}

TEST_F(KxOverViewTest, SmallRectangleGetsAWiderHitAreaAndBands)
{
    const QRect tiny(50, 40, 3, 2);
    over.DrawViewRect(&tiny);
    // (10 - 3) / 2 = 3 pixels each side across, (10 - 2) / 2 = 4 along.
    struct Case
    {
        QPoint point;
        int inside;
    } const cases[] = {{{47, 40}, 1}, {{46, 40}, 0}, {{55, 40}, 1}, {{56, 40}, 0},
                       {{51, 36}, 1}, {{51, 35}, 0}, {{51, 45}, 1}, {{51, 46}, 0}};
    // The rectangle covers x 50 to 52 and y 40 to 41, so the hit area reaches from 47 to 55 and
    // from 36 to 45, both ends included.
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, over.IsInViewRect(c.point)) << c.point.x() << "," << c.point.y();

    EXPECT_EQ(1, over.HasBands());
    EXPECT_EQ(tiny, over.GetBandsRect());
    const QImage banded = over.Render();
    const QRect large(20, 20, 61, 10);
    over.DrawViewRect(&large);
    EXPECT_EQ(0, over.HasBands()) << "a side beyond 60 pixels has no bands";
    // The same picture without bands serves as the reference. XOR with 0x800080 turns white FFFFFF
    // into 7FFF7F; the four places lie off both rectangles, and the masks leave alpha out of the
    // comparison.
    const QImage plain = over.Render();
    // The bands invert the picture with purple across the whole client, outside the frames too.
    for (const QPoint at : {QPoint(51, 2), QPoint(51, 95), QPoint(2, 40), QPoint(145, 41)})
        EXPECT_EQ((plain.pixel(at) ^ 0x800080u) & 0xFFFFFFu, banded.pixel(at) & 0xFFFFFFu) << at.x() << "," << at.y();

    // Exactly 60 pixels still has bands; the unit rectangle leaves them alone.
    const QRect sixty(20, 20, 60, 10);
    over.DrawViewRect(&sixty);
    EXPECT_EQ(1, over.HasBands());
    const QRect unit(0, 0, 1, 1);
    over.DrawViewRect(&unit);
    EXPECT_EQ(sixty, over.GetBandsRect());
}

TEST_F(KxOverViewTest, ClickOutsideDoesNothingAndDoubleClickBeeps)
{
    ZoomMain(8);
    const QPoint scroll = main.GetScrollPosition();
    // 20 pixels away is well beyond the few pixels by which a small rectangle's hit area is
    // widened.
    over.OnLButtonDown(0, over.GetShownRect().topLeft() - QPoint(20, 20));
    EXPECT_EQ(0, over.IsDragging());
    // A release without a drag before it must not scroll the main view either.
    over.OnLButtonUp(0, QPoint(0, 0));
    EXPECT_EQ(scroll, main.GetScrollPosition());

    kxw::RecordingBeep beep;
    over.OnLButtonDblClk(0, QPoint(1, 1));
    EXPECT_EQ(QList<unsigned>{kxw::MB_ICONEXCLAMATION}, beep.Types());
}

TEST_F(KxOverViewTest, ChangesAreRedrawnOnceAfterTheDelay)
{
    over.Render();
    const QPoint at = over.UtmToClient(115.0, 225.0);
    const QImage before = over.Render();
    // The new point lies inside the extent, so the scale stays the same and at still names its
    // pixel after the redraw.
    project.AddPoints({{"90", 115.0, 225.0, 0.0, "A"}});
    over.RefreshView(6, 0, nullptr);
    // The second refresh arrives while the first is still waiting and has to join it, not draw at
    // once.
    over.RefreshView(4, 0, nullptr);
    EXPECT_EQ(1, over.IsRedrawPending());
    EXPECT_EQ(before.pixel(at), over.Render().pixel(at)) << "the cached picture stays until the delay is over";
    QElapsedTimer clock;
    clock.start();
    while (over.IsRedrawPending() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Tells a finished redraw from a loop that ran into its limit of 2000 ms.
    EXPECT_EQ(0, over.IsRedrawPending());
    EXPECT_NE(before.pixel(at), over.Render().pixel(at));
}
