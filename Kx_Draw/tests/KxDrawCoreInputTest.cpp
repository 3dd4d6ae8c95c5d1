// The mouse and keyboard of a drawing window, driven with synthetic Qt events: clicks that select, the move task
// started by a press on a selected element, small moves ignored, the wheel zoom about the cursor, Ctrl with the
// wheel, dragging (live and by line) and scrolling by keys.

#include "KxDrawCoreInputTestSupport.h"

#include "app/KxCoreServices.h"
#include "platform/KxAccelTable.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDC.h"
#include "testsupport/KxManualClock.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStyleHints>
#include <cmath>

namespace
{
using kxcoreinputtest::KxDrawCoreWindowTest;
using kxcoreinputtest::KxRecordingStarter;
using kxcoreinputtest::KxRecordingTask;

// Sends synthetic mouse, wheel and key events to a drawing window and checks what they do to the
// selection, the zoom, the scroll position and the running task. A recording task, put into
// core.m_pTaskDialog by a test or started through KxRecordingStarter, appends what it receives to
// a list of clicks, where flags 1 is a press, 0 a move and 2 a release. ClientOf turns plan
// positions into the pixels the events need, so it depends on the current zoom. Key states and
// settings outlive a single test and are put back by the tests that change them.
class KxDrawCoreInputTest : public KxDrawCoreWindowTest
{
};

TEST_F(KxDrawCoreInputTest, AcceleratorsOfTheDrawingWindows)
{
    ASSERT_NE(core.m_hAccel, nullptr);
    struct Case
    {
        int key;
        bool ctrl, shift, alt;
        unsigned command;
    };
    // Modifiers have to match exactly: Delete alone gives 33016, with Shift 33014 and with Ctrl
    // 33203. Command 0 means that no entry fits, as for A without Ctrl.
    const Case cases[] = {
        {'A', true, false, false, 33116},
        {'A', true, true, false, 33006},
        {kxm::VK_INSERT, true, false, false, 33010},
        {'W', true, false, true, 33207},
        {'W', true, true, true, 33206},
        {kxm::VK_DELETE, false, true, false, 33014},
        {'Z', true, true, false, 33100},
        {'Z', true, false, false, 33142},
        {kxm::VK_DELETE, false, false, false, 33016},
        {kxm::VK_DELETE, true, false, false, 33203},
        {kxm::VK_MULTIPLY, false, false, false, 33118},
        {kxm::VK_TAB, true, false, false, 33086},
        {kxm::VK_ESCAPE, false, false, false, 33032},
        {'A', false, false, false, 0},
        {kxm::VK_F3, false, false, false, 33146},
    };
    kxw::KeyState& keys = kxw::KeyState::Instance();
    for (const Case& c : cases) {
        // The message carries only the key, and the modifiers are read from the shared key state.
        // All three are set for each case, so nothing is left over from the case before.
        keys.SetDown(kxm::VK_CONTROL, c.ctrl);
        keys.SetDown(kxm::VK_SHIFT, c.shift);
        keys.SetDown(kxm::VK_MENU, c.alt);
        kxw::Msg msg;
        msg.message = kxm::WM_KEYDOWN;
        msg.wParam = kxw::WPARAM(c.key);
        EXPECT_EQ(core.m_hAccel->Match(msg), c.command) << c.key << c.ctrl << c.shift << c.alt;
    }
    keys.Reset();
}

TEST_F(KxDrawCoreInputTest, ClicksSelectReplaceAddAndClear)
{
    tagDRAWDESC* a = AddSymbol(20.0, 20.0);
    tagDRAWDESC* b = AddSymbol(60.0, 30.0);
    Click(ClientOf(20.0, 20.0));
    EXPECT_EQ(sheet.IsSelectedElement(a), 1);
    EXPECT_EQ(sheet.GetSelWaiting(), a); // drawn alone over the copy

    // Another element with Ctrl up replaces the selection; with Ctrl down it is added.
    Click(ClientOf(60.0, 30.0));
    EXPECT_EQ(sheet.IsSelectedElement(a), 0);
    EXPECT_EQ(sheet.IsSelectedElement(b), 1);
    Click(ClientOf(20.0, 20.0), Qt::ControlModifier);
    // The first symbol joins the second, which stays selected, hence two.
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 2);

    // A click on nothing clears the selection.
    Click(ClientOf(45.0, 5.0));
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 0);
}

TEST_F(KxDrawCoreInputTest, InputIsIgnoredWithoutAZoomFactor)
{
    tagDRAWDESC* a = AddSymbol(20.0, 20.0);
    // The pixel position is worked out while the factor is still valid; with a factor of 0 it
    // could not be related to the plan.
    const QPoint at = ClientOf(20.0, 20.0);
    core.m_xCmToPixelFact = 0.0;
    Click(at);
    EXPECT_EQ(sheet.IsSelectedElement(a), 0);
    EXPECT_FALSE(Wheel(at, 120));
    // A refused wheel step is not counted as a zoom either.
    EXPECT_EQ(core.m_nZoomCount, 0);
}

TEST_F(KxDrawCoreInputTest, PressOnASelectedElementStartsTheMoveTaskWithoutEarlyMoves)
{
    // Time stands still until the test advances it, so the wait for the double-click time does not
    // depend on the speed of the machine.
    kxw::ManualClock clock;
    KxRecordingStarter starter;
    tagDRAWDESC* a = AddSymbol(20.0, 20.0);
    // Selected directly and not by a click, so that the press below is the first mouse event and
    // already finds a selected element.
    sheet.SelectElement(a);
    const QPoint at = ClientOf(20.0, 20.0);
    Mouse(QEvent::MouseButtonPress, at);
    ASSERT_EQ(starter.shiftStarts.size(), 1u);
    EXPECT_EQ(core.IsTaskRunning(KxDrawCore::kMoveTaskId), 1);
    // The press goes through whole pixels, so the plan position comes back only approximately.
    EXPECT_NEAR(starter.shiftStarts[0].x, 20.0, 0.1);
    EXPECT_NEAR(starter.shiftStarts[0].y, 20.0, 0.1);
    EXPECT_EQ(sheet.IsSelectedElement(a), 1); // not toggled
    // The press that starts the task is also handed to it as its first click. Nothing is snapped
    // here, so the name is 16 blanks.
    ASSERT_EQ(starter.clicks.size(), 1u);
    EXPECT_EQ(starter.clicks[0].flags, 1);
    EXPECT_EQ(starter.clicks[0].name, QString(16, u' '));

    // No moves before the double-click time has passed since the press.
    Move(at + QPoint(10, 0), Qt::LeftButton);
    EXPECT_EQ(starter.clicks.size(), 1u);
    // One millisecond more than the interval, so that the next move falls clearly after it.
    clock.Advance(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
    Move(at + QPoint(20, 0), Qt::LeftButton);
    ASSERT_EQ(starter.clicks.size(), 2u);
    EXPECT_EQ(starter.clicks[1].flags, 0);
    Mouse(QEvent::MouseButtonRelease, at + QPoint(20, 0));
    ASSERT_EQ(starter.clicks.size(), 3u);
    EXPECT_EQ(starter.clicks[2].flags, 2);
    double upX = 0.0;
    double upY = 0.0;
    // The expected position comes from the same conversion of the same pixel, which allows the
    // comparison without a pixel's tolerance.
    core.ClientToPlan(at + QPoint(20, 0), &upX, &upY, 1);
    EXPECT_DOUBLE_EQ(starter.clicks[2].x, upX);
    EXPECT_DOUBLE_EQ(starter.clicks[2].y, upY);

    // With Ctrl held the press selects instead.
    core.m_pTaskDialog.reset();
    Click(at, Qt::ControlModifier);
    EXPECT_EQ(starter.shiftStarts.size(), 1u);
    // Ctrl toggles: the element was selected before the click and is now deselected, and no second
    // move task was started.
    EXPECT_EQ(sheet.IsSelectedElement(a), 0);
}

TEST_F(KxDrawCoreInputTest, SnappedClicksCarryThePointAndItsName)
{
    data.SetSnapMode(1);
    data.SetSnapType(kSnapFlagSymbol);
    // The name handed on is the part of the data before the first bar, filled with blanks to 16
    // characters: "P7|Grenzstein" gives P7 and 14 blanks.
    AddSymbol(20.0, 20.0, QStringLiteral("P7|Grenzstein"), 3.5);
    std::vector<kxcoreinputtest::Click> clicks;
    core.m_pTaskDialog = std::make_unique<KxRecordingTask>(1, &clicks);
    // Four pixels across and three up are five pixels from the symbol, near enough to be caught.
    const QPoint near = ClientOf(20.0, 20.0) + QPoint(4, -3);
    Click(near);
    ASSERT_EQ(clicks.size(), 2u);
    for (const kxcoreinputtest::Click& c : clicks) {
        // The coordinates are compared exactly because a caught click takes those of the point and
        // not those of the pixel.
        EXPECT_EQ(c.x, 20.0);
        EXPECT_EQ(c.y, 20.0);
        EXPECT_EQ(c.z, 3.5);
        EXPECT_EQ(c.name, QStringLiteral("P7              "));
        // The tolerance still belongs to the pixel that was clicked, not to the caught point.
        EXPECT_DOUBLE_EQ(c.tolerance, core.GetPlanTolerance(near, 1));
    }
    EXPECT_EQ(clicks[0].flags, 1);
    EXPECT_EQ(clicks[1].flags, 2);

    // A move near the point shows the snap marker by an overlay repaint.
    Move(near + QPoint(5, 0));
    EXPECT_EQ(core.m_ptSnap.kind, kSnapSymbol);
    EXPECT_EQ(core.m_ptSnap.x, 20.0);
    EXPECT_EQ(core.m_bEraseBkgnd, 0);

    // Far away nothing is caught: the click keeps its own position and z 0.
    clicks.clear();
    const QPoint far = ClientOf(70.0, 40.0);
    Click(far);
    ASSERT_EQ(clicks.size(), 2u);
    double x = 0.0;
    double y = 0.0;
    core.ClientToPlan(far, &x, &y, 1);
    EXPECT_DOUBLE_EQ(clicks[0].x, x);
    EXPECT_DOUBLE_EQ(clicks[0].y, y);
    EXPECT_EQ(clicks[0].z, 0.0);
    EXPECT_EQ(clicks[0].name, QString(16, u' '));
}

TEST_F(KxDrawCoreInputTest, ObjectChoiceOpensThePickListAndHandsThePickToTheTask)
{
    KxRecordingStarter starter;
    data.SetObjectChoice(1);
    tagDRAWDESC* named = AddSymbol(30.0, 20.0, QStringLiteral("P12|1"));
    // The task writes into the starter's own list, so clicks that come by way of the pick list are
    // found there too.
    core.m_pTaskDialog = std::make_unique<KxRecordingTask>(1, &starter.clicks);
    Click(ClientOf(30.0, 20.0));
    ASSERT_EQ(starter.listStarts.size(), 1u);
    EXPECT_EQ(starter.listStarts[0].flags, 1); // task mode
    EXPECT_TRUE(starter.clicks.empty());       // the list reports later
    EXPECT_EQ(core.m_pSelDialog, &starter.pickList);

    // The test plays the user: it fills in the click position and the chosen element, then calls
    // the report that the list would make.
    starter.pickList.clickX = 30.0;
    starter.pickList.clickY = 20.0;
    starter.pickList.clickZ = 1.5;
    starter.pickList.radius = 0.8;
    starter.pickList.picked = named;
    EXPECT_EQ(core.OnElementsPicked(), 0);
    // One pick is passed on as a press and a release, so the task sees the same pair as from a
    // real click. The tolerance is the radius of the list.
    ASSERT_EQ(starter.clicks.size(), 2u);
    EXPECT_EQ(starter.clicks[0].flags, 1);
    EXPECT_EQ(starter.clicks[1].flags, 2);
    EXPECT_EQ(starter.clicks[0].name, QStringLiteral("P12             "));
    EXPECT_EQ(starter.clicks[0].element, named);
    EXPECT_EQ(starter.clicks[0].tolerance, 0.8);
    EXPECT_EQ(starter.clicks[0].z, 1.5);

    // Nothing picked: a down click without element only.
    starter.clicks.clear();
    starter.pickList.picked = nullptr;
    core.OnElementsPicked();
    ASSERT_EQ(starter.clicks.size(), 1u);
    EXPECT_EQ(starter.clicks[0].element, nullptr);
    EXPECT_EQ(starter.clicks[0].name, QString(16, u' '));

    // Without a task a report without element selects at the click position.
    core.m_pTaskDialog.reset();
    // The list still holds the position (30, 20) from above, which is where the named symbol lies.
    core.OnElementsPicked();
    EXPECT_EQ(sheet.IsSelectedElement(named), 1);
}

TEST_F(KxDrawCoreInputTest, ObjectChoiceWithExactlyOneElementClicksAtOnce)
{
    KxRecordingStarter starter;
    data.SetObjectChoice(1);
    tagDRAWDESC* only = AddSymbol(30.0, 20.0);
    // The starter now answers with an element instead of opening a list, so the press reaches the
    // task without a later report.
    starter.foundAtOnce = only;
    core.m_pTaskDialog = std::make_unique<KxRecordingTask>(1, &starter.clicks);
    Mouse(QEvent::MouseButtonPress, ClientOf(30.0, 20.0));
    ASSERT_EQ(starter.clicks.size(), 1u);
    EXPECT_EQ(starter.clicks[0].flags, 1);
    EXPECT_EQ(starter.clicks[0].element, only);
}

TEST_F(KxDrawCoreInputTest, MovesOfLessThanTwoPixelsInBothAxesAreIgnored)
{
    std::vector<kxcoreinputtest::Click> clicks;
    core.m_pTaskDialog = std::make_unique<KxRecordingTask>(1, &clicks);
    struct Step
    {
        QPoint to;
        bool reported;
    };
    // The distance is measured from the last reported move, not from the last event. From (100,
    // 100) the step to (101, 101) is too small; (102, 101) is two pixels away in x and counts.
    // From there (103, 102) is again only one pixel off in each axis, while (103, 103) is two away
    // in y. The first move has nothing to be compared with and is reported.
    const Step steps[] = {
        {{100, 100}, true},  {{101, 101}, false}, {{100, 100}, false}, {{102, 101}, true},
        {{103, 102}, false}, {{103, 103}, true},  {{103, 103}, false},
    };
    for (const Step& s : steps) {
        const std::size_t before = clicks.size();
        Move(s.to);
        EXPECT_EQ(clicks.size() - before, s.reported ? 1u : 0u) << s.to.x() << " " << s.to.y();
    }
    ASSERT_FALSE(clicks.empty());
    double x = 0.0;
    double y = 0.0;
    core.ClientToPlan(QPoint(103, 103), &x, &y, 1);
    EXPECT_DOUBLE_EQ(clicks.back().x, x);
    EXPECT_DOUBLE_EQ(clicks.back().y, y);
    EXPECT_EQ(clicks.back().flags, 0);
}

TEST_F(KxDrawCoreInputTest, WheelZoomKeepsThePlanPointUnderTheCursor)
{
    // Zoomed in first, so that the scroll position is nowhere held at the edge of the area.
    core.SetZoom(core.m_xZoom * 4, core.m_yZoom * 4, 0);
    const QPoint anchors[] = {{200, 100}, {600, 300}, {400, 200}};
    for (const QPoint& at : anchors) {
        double x = 0.0;
        double y = 0.0;
        // The plan point under the cursor is noted before the zoom and has to land on the same
        // pixel afterwards.
        core.ClientToPlan(at, &x, &y, 0);
        const double zoom = core.m_xZoom;
        ASSERT_TRUE(Wheel(at, 120));
        EXPECT_DOUBLE_EQ(core.m_xZoom, zoom * 1.2);
        EXPECT_DOUBLE_EQ(core.m_yZoom, zoom * 1.2);
        const QPoint after = core.PlanToClient(x, y, 0);
        // The scroll position is held in whole pixels, so a deviation of one pixel is allowed.
        EXPECT_LE(std::abs(after.x() - at.x()), 1) << at.x();
        EXPECT_LE(std::abs(after.y() - at.y()), 1) << at.y();
    }
    // The SetZoom at the start counts as one, the three wheel steps as one each.
    EXPECT_EQ(core.m_nZoomCount, 4);
    double factorY = 0.0;
    // The sheet has to know the new factor too, not only the window.
    EXPECT_DOUBLE_EQ(sheet.GetFactors(&factorY), core.m_xZoom);

    // Out again: divided by 1.2.
    const double zoom = core.m_xZoom;
    ASSERT_TRUE(Wheel(QPoint(400, 200), -120));
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom / 1.2);
}

TEST_F(KxDrawCoreInputTest, WheelIsRefusedInOverviewAndBeyondThe32BitRange)
{
    core.m_bOverview = 1;
    EXPECT_FALSE(Wheel(QPoint(400, 200), 120));
    // Switched off again, so that the next refusal can come only from the size of the area.
    core.m_bOverview = 0;
    // A zoom that would make the area wider than 2^31 pixels is refused.
    core.m_xZoom = core.m_yZoom = 1e6;
    EXPECT_FALSE(Wheel(QPoint(400, 200), 120));
    EXPECT_DOUBLE_EQ(core.m_xZoom, 1e6);
}

TEST_F(KxDrawCoreInputTest, CtrlWheelScalesTheSelectionOrZooms)
{
    KxRecordingStarter starter;
    const double zoom = core.m_xZoom;
    // Nothing selected: Ctrl with the wheel zooms.
    ASSERT_TRUE(Wheel(QPoint(400, 200), 120, Qt::ControlModifier));
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom * 1.2);
    EXPECT_EQ(starter.dynScaleStarts, 0);

    // With a selection the first notch starts the dynamic-scale task, the next ones go to it.
    sheet.SelectElement(AddSymbol(50.0, 25.0));
    ASSERT_TRUE(Wheel(QPoint(400, 200), 120, Qt::ControlModifier));
    EXPECT_EQ(starter.dynScaleStarts, 1);
    EXPECT_EQ(core.IsTaskRunning(KxDrawCore::kDynScaleTaskId), 1);
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom * 1.2);
    ASSERT_TRUE(Wheel(QPoint(400, 200), -120, Qt::ControlModifier));
    // Only one click after two notches: the first merely starts the task and is not passed on to
    // it. The tolerance of the click carries the wheel's rotation, here -120.
    ASSERT_EQ(starter.clicks.size(), 1u);
    EXPECT_EQ(starter.clicks[0].tolerance, -120.0);
    EXPECT_EQ(starter.clicks[0].flags, 1);

    // Releasing Ctrl sends an up click and ends the task.
    Key(QEvent::KeyRelease, Qt::Key_Control);
    ASSERT_EQ(starter.clicks.size(), 2u);
    EXPECT_EQ(starter.clicks[1].flags, 2);
    EXPECT_EQ(core.IsTaskRunning(), 0);

    // While another task runs the wheel zooms.
    std::vector<kxcoreinputtest::Click> other;
    // The selection is still there, so it is only this task with a different id that keeps the
    // dynamic scaling from starting.
    core.m_pTaskDialog = std::make_unique<KxRecordingTask>(4711, &other);
    ASSERT_TRUE(Wheel(QPoint(400, 200), 120, Qt::ControlModifier));
    // Two factors of 1.2: the notch before anything was selected and this one. The two notches in
    // between belonged to the scaling task and left the zoom alone.
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom * 1.2 * 1.2);
    EXPECT_TRUE(other.empty());
}

/// Zoomed in twice about the centre, so that the view can be panned.
class KxDrawCoreDragTest : public KxDrawCoreInputTest
{
protected:
    void SetUp() override
    {
        KxDrawCoreInputTest::SetUp();
        core.SetZoom(core.m_xZoom * 4, core.m_yZoom * 4, 0);
        start = core.GetScrollPosition();
        // The drags below pull the view back by up to 60 pixels, so more than 100 keeps them away
        // from the edge, where the scroll position would be held.
        ASSERT_GT(start.x(), 100);
        ASSERT_GT(start.y(), 100);
    }
    QPoint start;
};

TEST_F(KxDrawCoreDragTest, LiveDragPansWithTheMouse)
{
    Mouse(QEvent::MouseButtonPress, QPoint(300, 200), Qt::MiddleButton);
    EXPECT_EQ(core.m_bDragging, 1);
    Move(QPoint(330, 190), Qt::MiddleButton);
    // The content follows the mouse, so the scroll position moves the opposite way: 30 to the
    // right and 10 up give start - (30, -10).
    EXPECT_EQ(core.GetScrollPosition(), start - QPoint(30, -10));
    Move(QPoint(340, 150), Qt::MiddleButton);
    // Measured from the press at (300, 200), not added to the move before: (340, 150) is 40 to the
    // right and 50 up.
    EXPECT_EQ(core.GetScrollPosition(), start - QPoint(40, -50));
    Mouse(QEvent::MouseButtonRelease, QPoint(340, 150), Qt::MiddleButton);
    EXPECT_EQ(core.m_bDragging, 0);
    EXPECT_EQ(core.GetScrollPosition(), start - QPoint(40, -50));
    EXPECT_EQ(sheet.GetScrollPos(), start - QPoint(40, -50));
}

TEST_F(KxDrawCoreDragTest, LineDragPansOnRelease)
{
    // With the switch off a drag only draws a line, and the view stays put until the button is
    // released.
    core.m_bDragScroll = 0;
    Mouse(QEvent::MouseButtonPress, QPoint(300, 200), Qt::MiddleButton);
    Move(QPoint(330, 190), Qt::MiddleButton);
    Move(QPoint(360, 260), Qt::MiddleButton);
    EXPECT_EQ(core.GetScrollPosition(), start);
    EXPECT_EQ(core.m_ptDragStart, QPoint(300, 200));
    EXPECT_EQ(core.m_ptDragLast, QPoint(360, 260));
    // The paint shows the line from the start to the cursor.
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels of the picture are read.
        QPainter painter(&picture);
        kxw::DC dc(&painter);
        core.PaintInputOverlays(&dc);
    }
    // The line runs from (300, 200) to (360, 260), so (330, 230) is its middle and red, while
    // (330, 200) lies 30 pixels above it and stays white.
    EXPECT_EQ(picture.pixel(330, 230), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(330, 200), qRgb(255, 255, 255));
    Mouse(QEvent::MouseButtonRelease, QPoint(360, 260), Qt::MiddleButton);
    EXPECT_EQ(core.GetScrollPosition(), start - QPoint(60, 60));
}

TEST_F(KxDrawCoreDragTest, DragIsRefusedInOverview)
{
    core.m_bOverview = 1;
    Mouse(QEvent::MouseButtonPress, QPoint(300, 200), Qt::MiddleButton);
    EXPECT_EQ(core.m_bDragging, 0);
}

TEST_F(KxDrawCoreDragTest, ArrowKeysScrollAQuarterOfTheWindow)
{
    struct Case
    {
        int key;
        QPoint move;
    };
    // Right and left as well as down and up cancel each other out, so the view ends where it
    // began.
    const Case cases[] = {
        {Qt::Key_Right, {kWidth / 4, 0}},
        {Qt::Key_Down, {0, kHeight / 4}},
        {Qt::Key_Left, {-kWidth / 4, 0}},
        {Qt::Key_Up, {0, -kHeight / 4}},
    };
    for (const Case& c : cases) {
        const QPoint before = core.GetScrollPosition();
        Key(QEvent::KeyPress, c.key);
        EXPECT_EQ(core.GetScrollPosition(), before + c.move) << c.key;
        EXPECT_EQ(core.m_bDragging, 0);
    }
}

TEST_F(KxDrawCoreInputTest, NavigationKeysZoomAndPanOnlyWithNavHelp)
{
    const double zoom = core.m_xZoom;
    // A key event has no position of its own, so the cursor is put over the window for the zoom to
    // have a point to work about.
    cursor.SetPos(widget->mapToGlobal(QPoint(400, 200)));
    // Set explicitly, so that the first key press does not depend on what the setting held before.
    KxCoreServices::Get().SetSetting(0, KxDrawCore::kNavHelpSetting);
    Key(QEvent::KeyPress, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom);
    KxCoreServices::Get().SetSetting(1, KxDrawCore::kNavHelpSetting);
    Key(QEvent::KeyPress, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom * 1.2);
    Key(QEvent::KeyPress, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom);
    Key(QEvent::KeyPress, Qt::Key_Space);
    // The space bar acts like the middle button: the drag lasts as long as the key is held down.
    EXPECT_EQ(core.m_bDragging, 1);
    Key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(core.m_bDragging, 0);
    KxCoreServices::Get().SetSetting(0, KxDrawCore::kNavHelpSetting);
}
} // namespace
