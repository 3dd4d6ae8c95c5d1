// Tests of the project plan view: a small project drawn offscreen (symbols at each point's client position), the
// fit of hint 7, wheel zoom about the cursor, scrolling against a full redraw, and the display item commands.

#include "KxCoorDisplayTestSupport.h"
#include "platform/KxMessages.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <memory>

using kxcoordisplaytest::KxTestProject;
using kxcoordisplaytest::PointSpec;

namespace
{
// Opaque white in ARGB, the background of the plan. Any other pixel value counts as drawn.
constexpr QRgb kCoorViewWhite = 0xFFFFFFFFu;

class KxCoorViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.AddPoints(points);
        view = MakeView<KxMainView>();
    }

    // Builds a view of either class on the same project in a 300 x 200 client, fitted by hint 7.
    // The pixel positions in the tests rest on this size.
    template <class View> std::unique_ptr<View> MakeView()
    {
        auto made = std::make_unique<View>();
        // An ASSERT macro needs a function returning void, so a failure is only recorded here and
        // the function goes on.
        EXPECT_TRUE(made->CreateView(nullptr, 0, &project));
        made->GetWidget()->resize(300, 200);
        made->OnSize(300, 200);
        made->RefreshView(7, 0, nullptr);
        return made;
    }

    static bool Inked(const QImage& image, const QPoint& at)
    {
        // The bounds check comes first because pixel() needs a position inside the image; a point
        // outside counts as not drawn.
        return image.rect().contains(at) && image.pixel(at) != kCoorViewWhite;
    }

    // Points with and without a height (1e100) in two groups, over an extent of 90 by 40.
    const std::vector<PointSpec> points{{"1", 100.0, 200.0, 50.0, "A"},
                                        {"2", 160.0, 230.0, 1e100, "A"},
                                        {"17", 130.0, 215.0, 51.0, "B"},
                                        {"40", 190.0, 205.0, 1e100, "B"},
                                        {"41", 105.0, 240.0, 49.5, "A"}};
    KxTestProject project;
    std::unique_ptr<KxMainView> view;
};
} // namespace

TEST_F(KxCoorViewTest, PointsAreDrawnAtTheirClientPositions)
{
    const QImage image = view->Render();
    ASSERT_EQ(QSize(300, 200), image.size());
    for (const PointSpec& p : points)
        EXPECT_TRUE(Inked(image, view->UtmToClient(p.x, p.y))) << p.name;
    EXPECT_EQ(kCoorViewWhite, image.pixel(0, 0)) << "the margin of the extent stays background";

    // The widget paints the same picture.
    const QImage grabbed = view->GetWidget()->grab().toImage();
    for (const PointSpec& p : points)
        EXPECT_TRUE(Inked(grabbed, view->UtmToClient(p.x, p.y))) << p.name;
}

TEST_F(KxCoorViewTest, HintSevenFitsTheProjectIntoTheClient)
{
    // Moves the view away first, so that the zero position checked below has to come from the
    // refresh.
    view->ScrollToPosition(QPoint(30, 30), 0);
    view->RefreshView(7, 0, nullptr);
    EXPECT_EQ(QPoint(0, 0), view->GetScrollPosition());
    KxRect area;
    ASSERT_EQ(1, view->GetMinMaxBox(&area, 1, 0, 0));
    const QPoint topLeft = view->UtmToClient(area.left, area.top);
    const QPoint bottomRight = view->UtmToClient(area.right, area.bottom);
    EXPECT_GE(topLeft.x(), 0);
    EXPECT_GE(topLeft.y(), 0);
    EXPECT_LE(bottomRight.x(), 300);
    EXPECT_LE(bottomRight.y(), 200);
    // One scale serves both directions, so in general only one of them can fill the client
    // exactly, and which one depends on the shape of the extent.
    const bool fillsWidth = topLeft.x() == 0 && bottomRight.x() == 300;
    const bool fillsHeight = topLeft.y() == 0 && bottomRight.y() == 200;
    EXPECT_TRUE(fillsWidth || fillsHeight);
    for (const PointSpec& p : points)
        EXPECT_TRUE(view->m_rcClient.contains(view->UtmToClient(p.x, p.y))) << p.name;
}

TEST_F(KxCoorViewTest, WheelZoomKeepsThePointUnderTheCursor)
{
    // The position of point 17, away from the middle of the extent, so a zoom about the client's
    // centre would be noticed.
    const QPoint cursor = view->UtmToClient(130.0, 215.0);
    // Steps in both directions, each compared with the first cursor position, so rounding errors
    // must not add up beyond one pixel.
    for (int delta : {120, 120, 120, -120, 120}) {
        ASSERT_EQ(1, view->OnMouseWheel(delta, cursor));
        const QPoint back = view->UtmToClient(130.0, 215.0);
        EXPECT_LE(std::abs(back.x() - cursor.x()), 1);
        EXPECT_LE(std::abs(back.y() - cursor.y()), 1);
    }
    EXPECT_TRUE(Inked(view->Render(), view->UtmToClient(130.0, 215.0)));

    // The overview shows the whole project: it does not zoom with the wheel.
    auto overview = MakeView<KxOverView>();
    const double scale = overview->GetScale();
    EXPECT_EQ(0, overview->OnMouseWheel(120, QPoint(150, 100)));
    EXPECT_EQ(scale, overview->GetScale());
}

TEST_F(KxCoorViewTest, ScrollingMovesTheKeptPictureLikeAFullRedraw)
{
    // Four steps in make the plan larger than the client; a fitted plan would leave no room to
    // scroll.
    for (int step = 0; step < 4; ++step)
        view->OnMouseWheel(120, QPoint(150, 100));
    // Creates the picture that the first scroll can move.
    view->Render();
    // A diagonal, a purely horizontal and a purely vertical shift, since each uncovers different
    // strips of the client.
    for (const QPoint shift : {QPoint(37, 21), QPoint(-50, 0), QPoint(0, -13)}) {
        view->ScrollToPosition(view->GetScrollPosition() + shift, 1);
        const QImage scrolled = view->Render();
        // Drops the kept picture, so the next Render draws everything anew. The two images must
        // agree in every pixel.
        view->InvalidatePlan();
        EXPECT_EQ(view->Render(), scrolled) << shift.x() << "," << shift.y();
    }
}

TEST_F(KxCoorViewTest, VisibilityCommandsToggleEveryViewItem)
{
    for (int item = 0; item < KxCoorView::kViewItems; ++item) {
        // Item 6 changes other items as well, so switching it twice would not simply restore the
        // state; it is checked on its own below.
        if (item == 6) continue;
        const int before = project.GetShowOfItem(unsigned(item));
        view->SetItemForView(item);
        view->SetVisible();
        // The task preview is always shown.
        EXPECT_EQ(item == 21 ? 1 : !before, project.GetShowOfItem(unsigned(item))) << item;
        view->SetVisible();
        EXPECT_EQ(before, project.GetShowOfItem(unsigned(item))) << item;
    }
    // RGB colours take the place of the point items.
    view->SetItemForView(6);
    view->SetVisible();
    EXPECT_EQ(1, project.GetShowOfItem(6));
    for (unsigned item = 0; item < 6; ++item)
        EXPECT_EQ(0, project.GetShowOfItem(item)) << item;
}

TEST_F(KxCoorViewTest, HiddenPointItemsLeaveThePlanEmpty)
{
    for (int item : {0, 1, 2, 3, 4, 5}) {
        view->SetItemForView(item);
        // SetVisible toggles, so calling it for an item that is already hidden would show it.
        if (project.GetShowOfItem(unsigned(item))) view->SetVisible();
    }
    const QImage image = view->Render();
    for (const PointSpec& p : points)
        EXPECT_FALSE(Inked(image, view->UtmToClient(p.x, p.y))) << p.name;
}

TEST_F(KxCoorViewTest, SizeStepsFollowTheItem)
{
    struct Case
    {
        int item;
        double factor;
    };
    // The factor one step applies to each item's size; 1.0 means that item 7 has no steps. With
    // 1.3 a size of 2 goes to 2.6 and back to 2.
    const Case cases[] = {{0, 1.3}, {12, 1.3}, {16, 1.3}, {17, 1.4142}, {18, 1.4142}, {19, 2.0}, {21, 1.3}, {7, 1.0}};
    for (const Case& c : cases) {
        const double size = project.GetSizeOfItem(unsigned(c.item));
        view->SetItemForView(c.item);
        view->ShowBigger();
        EXPECT_NEAR(size * c.factor, project.GetSizeOfItem(unsigned(c.item)), 1e-9) << c.item;
        view->ShowSmaller();
        EXPECT_NEAR(size, project.GetSizeOfItem(unsigned(c.item)), 1e-9) << c.item;
    }
}

TEST_F(KxCoorViewTest, SizeStepEnabling)
{
    for (int item : {6, 7, 20}) {
        view->SetItemForView(item);
        EXPECT_EQ(0, view->CanShowBigger()) << item;
        EXPECT_EQ(0, view->CanShowSmaller()) << item;
    }
    // Without terrain model the shading can only get smaller.
    view->SetItemForView(11);
    EXPECT_EQ(0, view->CanShowBigger());
    EXPECT_EQ(1, view->CanShowSmaller());

    // Names may not grow beyond 25 points on the screen.
    view->SetItemForView(1);
    ASSERT_EQ(1, project.GetShowOfItem(1));
    EXPECT_EQ(1, view->CanShowBigger());
    // Far beyond any limit, so growing must be off while shrinking stays possible.
    project.SetSizeOfItem(1, 1e6);
    EXPECT_EQ(0, view->CanShowBigger());
    EXPECT_EQ(1, view->CanShowSmaller());
}

TEST_F(KxCoorViewTest, ZoomRectangleModeZoomsOnceAndIgnoresTinyRectangles)
{
    const double fitted = view->GetScale();
    view->ZoomIn();
    ASSERT_EQ(1, view->IsZooming());
    view->OnLButtonDown(kxm::MK_LBUTTON, QPoint(100, 80));
    // A drag of two pixels each way is too small to zoom. It still ends the mode, so a slip of the
    // mouse leaves the scale alone.
    view->OnMouseMove(kxm::MK_LBUTTON, QPoint(102, 82));
    EXPECT_EQ(QRect(QPoint(100, 80), QPoint(102, 82)), view->GetZoomRect());
    view->OnLButtonUp(0, QPoint(102, 82));
    EXPECT_EQ(0, view->IsZooming());
    EXPECT_EQ(fitted, view->GetScale());

    // A 75 x 50 rectangle in a 300 x 200 client: four times the scale, its centre in the client's centre.
    double x = 0.0, y = 0.0;
    // The centre of the rectangle from (100, 80) to (175, 130), with 137.5 cut to 137. It is taken
    // before the zoom, because the mapping changes afterwards.
    view->ClientToUtm(QPoint(137, 105), &x, &y);
    view->ZoomIn();
    // Dragged from the lower right to the upper left, so the corners have to be put in order
    // before the scale is worked out.
    view->OnLButtonDown(kxm::MK_LBUTTON, QPoint(175, 130));
    view->OnMouseMove(kxm::MK_LBUTTON, QPoint(100, 80));
    view->OnLButtonUp(0, QPoint(100, 80));
    // 300 / 75 and 200 / 50 both give 4, so the rectangle fills the client in both directions.
    EXPECT_DOUBLE_EQ(fitted * 4.0, view->GetScale());
    const QPoint centre = view->UtmToClient(x, y);
    EXPECT_LE(std::abs(centre.x() - 150), 1);
    EXPECT_LE(std::abs(centre.y() - 100), 1);
    EXPECT_EQ(0, view->IsZooming());
}

TEST_F(KxCoorViewTest, MiddleButtonPansByTheMouseMovement)
{
    // Zooms in first, since a fitted plan could not be scrolled.
    for (int step = 0; step < 4; ++step)
        view->OnMouseWheel(120, QPoint(150, 100));
    const QPoint start = view->GetScrollPosition();
    view->OnMButtonDown(QPoint(150, 100));
    view->OnMouseMove(kxm::MK_MBUTTON, QPoint(140, 95));
    view->OnMouseMove(kxm::MK_MBUTTON, QPoint(130, 93));
    view->OnMButtonUp(QPoint(130, 93));
    // The mouse went 20 pixels left and 7 up in two moves, (10, 5) and (10, 2). The plan follows
    // the mouse, so the scroll position grows by the same amounts, and the release at the last
    // position adds nothing.
    EXPECT_EQ(start + QPoint(20, 7), view->GetScrollPosition());
}
