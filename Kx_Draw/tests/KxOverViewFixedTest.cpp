// Tests of the fixed overview (it keeps its extent and picture while the project grows, draws the kept extent anew
// for a new size, follows the project again when released; the setting is stored with the project and restored),
// of the project window's command "&Fixiere Übersicht" and of the overview's mouse handling (double click and right
// button beep, no context menu, the pan cursor over the rectangle).

#include "KxCoorDisplayTestSupport.h"
#include "KxProjectWindowTestSupport.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxCmdUI.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverView.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

using kxcoordisplaytest::KxTestProject;
using kxcoordisplaytest::PointSpec;

namespace
{
/// Lets the overview's coalesced redraw run.
void OverFixedSettle(const KxOverView& over)
{
    // The limit of 2000 ms ends the loop even if the redraw stays pending, so a redraw that does
    // not come fails the caller's checks instead of hanging the test run.
    QElapsedTimer clock;
    clock.start();
    while (over.IsRedrawPending() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The points span 100 to 190 in x and 200 to 230 in y. kOverFixedFar at (400, 500) lies beyond
// both ranges, so an extent that follows the project has to change when it is added.
const std::vector<PointSpec> kOverFixedPoints{{"1", 100.0, 200.0, 50.0, "A"},
                                              {"2", 160.0, 230.0, 1e100, "A"},
                                              {"17", 130.0, 215.0, 51.0, "B"},
                                              {"40", 190.0, 205.0, 1e100, "B"}};
/// A point far outside the first extent.
const PointSpec kOverFixedFar{"99", 400.0, 500.0, 0.0, "B"};

// Each test makes its own project and hands it to Show, so the project can already be filled, or
// loaded with the setting fixed, before the views see it for the first time.
class KxOverViewFixedTest : public ::testing::Test
{
protected:
    /// Main view and overview on the project, fitted and drawn once.
    void Show(KxCoorBase& base)
    {
        // A failed ASSERT leaves only Show, not the test that called it; the test then runs on
        // with views that are not set up.
        ASSERT_TRUE(main.CreateView(nullptr, 0, &base));
        ASSERT_TRUE(over.CreateView(nullptr, 0, &base));
        Resize(main, 300, 200);
        Resize(over, 150, 100);
        main.SetPeerView(&over);
        over.SetPeerView(&main);
        // The sizes and both peer links are in place before this refresh fits the views. The
        // Render after it leaves a finished picture that the tests can read with GetPicture.
        main.RefreshView(7, 0, nullptr);
        over.Render();
    }

    // Qt holds back the resize event of a hidden widget until it is shown, so OnSize is called
    // directly with the same numbers to tell the view its size at once.
    static void Resize(KxCoorView& view, int cx, int cy)
    {
        view.GetWidget()->resize(cx, cy);
        view.OnSize(cx, cy);
    }

    /// The project grew: the views are told as an edit tells them, and the overview's redraw runs.
    static void Grow(KxTestProject& project, KxMainView& main, KxOverView& over)
    {
        project.AddPoints({kOverFixedFar});
        // Only the main view is refreshed here. The change has to reach the overview from there,
        // which is why the peer links must be set before Grow is used.
        main.RefreshView(6, 1, nullptr);
        OverFixedSettle(over);
    }

    KxMainView main;
    KxOverView over;
};
} // namespace

TEST_F(KxOverViewFixedTest, AFixedOverviewKeepsItsExtentAndPictureWhileTheProjectGrows)
{
    KxTestProject project;
    project.AddPoints(kOverFixedPoints);
    Show(project);
    const KxRect area = over.m_rcArea;
    const double pixel = over.m_dPixelX;
    // QImage shares its pixels until one copy is written to, so this copy keeps the old picture
    // even when the overview paints again.
    const QImage before = over.GetPicture();

    // The setting comes before the growth, so the extent to be kept is the one from Show, with the
    // first four points only.
    project.FixOverview(1);
    Grow(project, main, over);
    over.Render();
    EXPECT_TRUE(over.m_rcArea.IsEqual(area));
    EXPECT_EQ(pixel, over.m_dPixelX);
    EXPECT_EQ(before, over.GetPicture());
    KxRect shown;
    // The box the overview reports must be the kept extent as well, not the box of the grown
    // project.
    ASSERT_EQ(1, over.GetMinMaxBox(&shown, 1, 0, 0));
    EXPECT_TRUE(shown.IsEqual(area));

    // A new size draws the kept extent anew: the far point stays outside.
    Resize(over, 170, 120);
    over.Render();
    const QImage larger = over.GetPicture();
    EXPECT_EQ(QSize(170, 120), larger.size());
    EXPECT_TRUE(over.m_rcArea.IsEqual(area));
    EXPECT_FALSE(larger.rect().contains(over.UtmToClient(kOverFixedFar.x, kOverFixedFar.y)));

    // Released, the overview follows the project again.
    project.FixOverview(0);
    // The setting is changed on the project directly, so the refresh that makes the overview
    // follow again is sent by hand. The window's command does this itself, as the command test
    // below checks.
    main.RefreshView(4, 1, nullptr);
    OverFixedSettle(over);
    const QImage released = over.Render();
    EXPECT_FALSE(over.m_rcArea.IsEqual(area));
    const QPoint far = over.UtmToClient(kOverFixedFar.x, kOverFixedFar.y);
    // QImage gives no defined pixel outside its bounds, so the position is asserted before it is
    // read. Opaque white, 0xFFFFFFFF, is the empty background.
    ASSERT_TRUE(released.rect().contains(far));
    EXPECT_NE(0xFFFFFFFFu, released.pixel(far));
}

// The counterpart of the fixed case, with the same growth. It shows that Grow really moves the
// extent of an overview that is free; without that, the fixed case would prove nothing.
TEST_F(KxOverViewFixedTest, AnOverviewNotFixedFollowsTheGrowingProject)
{
    KxTestProject project;
    project.AddPoints(kOverFixedPoints);
    Show(project);
    const KxRect area = over.m_rcArea;
    Grow(project, main, over);
    const QImage image = over.Render();
    EXPECT_FALSE(over.m_rcArea.IsEqual(area));
    EXPECT_NE(0xFFFFFFFFu, image.pixel(over.UtmToClient(kOverFixedFar.x, kOverFixedFar.y)));
}

// The project window sizes its panes after the overview's first fit: every later size shows the whole project.
TEST_F(KxOverViewFixedTest, AResizedOverviewShowsTheWholeProject)
{
    KxTestProject project;
    project.AddPoints(kOverFixedPoints);
    Show(project);
    // The points' extent is 90 by 30. At 60 x 300 the width limits the scale (0.67 pixels per unit
    // against 10), at 400 x 50 the height (1.67 against 4.4), so a fit that looked at one side
    // only would push points out.
    for (const QSize size : {QSize(60, 300), QSize(400, 50), QSize(150, 100)}) {
        Resize(over, size.width(), size.height());
        const QImage image = over.Render();
        ASSERT_EQ(size, image.size());
        for (const PointSpec& point : kOverFixedPoints)
            EXPECT_TRUE(image.rect().contains(over.UtmToClient(point.x, point.y)))
                << point.name << " outside at " << size.width() << "x" << size.height();
    }
}

TEST_F(KxOverViewFixedTest, TheFixedOverviewIsStoredWithTheProjectAndRestored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("fixed.KX"));
    KxRecordingFeedback feedback;
    {
        // This project ends with the block, so whatever the second project knows later has come
        // from the file.
        KxTestProject stored;
        stored.AddPoints(kOverFixedPoints);
        stored.FixOverview(1);
        ASSERT_EQ(1, stored.SaveDatabase(path, QString(), 1, 0, feedback));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The leading line break in the pattern makes sure that the entry starts a line and is not the
    // tail of a longer key.
    EXPECT_TRUE(file.readAll().contains("\nOVER=1|")) << "the setting is a line of the project file";

    KxTestProject project;
    ASSERT_EQ(1, project.LoadDatabase(path, 0, feedback));
    ASSERT_EQ(4, project.GetPointCount());
    EXPECT_EQ(1, project.IsFixedOverview());
    // FixOverview is not called on this project. The overview still has to make its first fit
    // although the setting is already on, and only then keep that extent.
    Show(project);
    const KxRect area = over.m_rcArea;
    const QImage before = over.GetPicture();
    Grow(project, main, over);
    over.Render();
    EXPECT_TRUE(over.m_rcArea.IsEqual(area)) << "opened fixed, the overview keeps its first extent";
    EXPECT_EQ(before, over.GetPicture());
}

TEST(KxOverViewCommandTest, FixOverviewTogglesAndOnlyTheReleaseRedraws)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"), QStringLiteral("/tmp/a.KX"));
    KxCoorFrame& frame = project.frame;
    KxOverView* over = frame.GetOverView();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(frame.GetMainView(), over->GetPeerView()) << "the window links its overview and main view";
    EXPECT_EQ(over, frame.GetMainView()->GetPeerView());
    // A redraw left over from opening the window would be taken for one caused by the command, so
    // it is run off first.
    OverFixedSettle(*over);

    struct Step
    {
        int fixed;
        int redraw;
    } const steps[] = {{1, 0}, {0, 1}, {1, 0}};
    // The order of the steps matters, because each command toggles the state the previous one
    // left: fixed, released, fixed again.
    for (const Step& step : steps) {
        ASSERT_TRUE(frame.OnCmdMsg(KxCoorFrame::kFixOverviewCommand, kxw::CN_COMMAND));
        EXPECT_EQ(step.fixed, project.base.IsFixedOverview());
        EXPECT_EQ(step.redraw, over->IsRedrawPending()) << "fixed " << step.fixed;
        kxw::TestCmdUI ui;
        // The same command is asked for its menu state, whose check mark has to follow the
        // project's setting after every toggle.
        ASSERT_TRUE(frame.OnCmdMsg(KxCoorFrame::kFixOverviewCommand, kxw::CN_UPDATE_COMMAND_UI, &ui));
        EXPECT_TRUE(ui.enabled);
        EXPECT_EQ(step.fixed, ui.check);
        // The release leaves a redraw pending; it must be finished before the next step, which
        // expects none.
        OverFixedSettle(*over);
    }
}

namespace
{
void OverSendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, const QPoint& at)
{
    // A move carries no held button, even in the middle of a drag, so the overview has to know
    // from its own state that it is dragging. sendEvent delivers at once, so the result can be
    // checked on return.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

TEST_F(KxOverViewFixedTest, MouseInputBeepsForDoubleClickAndRightButtonAndSetsThePanCursor)
{
    KxTestProject project;
    project.AddPoints(kOverFixedPoints);
    Show(project);
    // Zooming in makes the main view's window smaller than the project, which leaves room around
    // the rectangle in the overview for the point called outside.
    for (int step = 0; step < 6; ++step)
        main.OnMouseWheel(120, QPoint(150, 100));
    over.RefreshView(2, 0, nullptr);
    const QRect shown = over.GetShownRect();
    ASSERT_FALSE(shown.isEmpty());
    QWidget* widget = over.GetWidget();
    const QPoint outside = shown.topLeft() - QPoint(20, 20);
    ASSERT_TRUE(widget->rect().contains(outside));

    struct Case
    {
        const char* input;
        QEvent::Type type;
        Qt::MouseButton button;
        int beeps;
    } const cases[] = {{"double click", QEvent::MouseButtonDblClick, Qt::LeftButton, 1},
                       {"right button", QEvent::MouseButtonPress, Qt::RightButton, 1},
                       {"right button up", QEvent::MouseButtonRelease, Qt::RightButton, 0}};
    for (const Case& c : cases) {
        // A new recorder for each case starts the count at zero, so the beep of one case cannot be
        // counted in the next.
        kxw::RecordingBeep beep;
        OverSendMouse(widget, c.type, c.button, outside);
        EXPECT_EQ(c.beeps, beep.Types().size()) << c.input;
        EXPECT_EQ(0, over.IsDragging()) << c.input;
    }

    OverSendMouse(widget, QEvent::MouseMove, Qt::NoButton, shown.center());
    EXPECT_EQ(Qt::SizeAllCursor, widget->cursor().shape());
    OverSendMouse(widget, QEvent::MouseMove, Qt::NoButton, outside);
    EXPECT_EQ(Qt::ArrowCursor, widget->cursor().shape());
    // While the rectangle is dragged the cursor stays the pan cursor, wherever the mouse goes.
    OverSendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, shown.center());
    ASSERT_EQ(1, over.IsDragging());
    OverSendMouse(widget, QEvent::MouseMove, Qt::NoButton, outside);
    EXPECT_EQ(Qt::SizeAllCursor, widget->cursor().shape());
    OverSendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, outside);
    EXPECT_EQ(0, over.IsDragging());
}
