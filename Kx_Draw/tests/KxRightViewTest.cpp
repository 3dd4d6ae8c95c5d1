// KxRightView in an offscreen window: the shown sheet drawn where the mapping puts it, the change of the current
// sheet, the contents of a peephole clipped to its border, the peephole focus by click and drag and back, the
// stepping through peepholes, the fixing of a peephole and the overview's focus rectangle while scrolling.

#include "engine/ui/KxRightView.h"

#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "data/KxOverFrameLink.h"
#include "engine/ui/KxFocusView.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxMessages.h"
#include "sheet/ui/KxDrawClipboard.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxFeedback.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSplitter>
#include <vector>

using kxviewtest::KxPlanViewTest;
using kxviewtest::RedLine;
using kxviewtest::RedNear;

namespace
{
/// A parent window that records the commands posted to it.
class KxCommandSinkWnd : public kxw::Wnd
{
public:
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM) override
    {
        commands.push_back(kxw::LoWord(wParam));
        return true;
    }
    std::vector<unsigned> commands;
};

/// A task that only tells its id.
class KxIdleDrawTask : public KxDrawDialogLink
{
public:
    unsigned GetTaskID() const override { return 33124; }
    int IsTaskVisible() const override { return 0; }
    int GetMinMaxBox(KxRect*) override { return 0; }
    void Draw(kxw::DC*, const double*, const QPoint&, std::uint32_t, const QRegion*) override {}
    int GetHotPlace(double*, double*) override { return 0; }
    void ChangeSheet(KxDrawSheet*) override {}
};

/// A main frame that counts the Return keys handed on to its task bar.
class KxCountingOverFrame : public KxOverFrameLink
{
public:
    void StartTask(unsigned) override {}
    void CloseTask(unsigned) override {}
    void ExecuteTask() override { ++executed; }
    int executed = 0;
};

class KxRightViewTest : public KxPlanViewTest
{
protected:
    /// Sheet A with a horizontal line at y 10, sheet B with a vertical line at x 30.
    void TwoSheets()
    {
        sheetA = AddSheet(QStringLiteral("A"));
        sheetB = AddSheet(QStringLiteral("B"));
        RedLine(sheetA, {{10.0, 10.0}, {90.0, 10.0}});
        RedLine(sheetB, {{30.0, 5.0}, {30.0, 45.0}});
    }

    /// A plan frame with two overlapping peepholes on the child sheet (20..60 and 50..90 in x, 10..40 in y) and a
    /// line of its own at y 20 inside the first; the child has a line at y 25 across the whole sheet.
    void FrameWithPeepholes()
    {
        child = AddSheet(QStringLiteral("Kind"));
        frame = AddSheet(QStringLiteral("Rahmen"), kSheetPlanFrame);
        RedLine(child, {{0.0, 25.0}, {100.0, 25.0}});
        frameLine = RedLine(frame, {{22.0, 20.0}, {40.0, 20.0}});
        first = AddPeephole(frame, child, 20.0, 10.0, 60.0, 40.0);
        second = AddPeephole(frame, child, 50.0, 10.0, 90.0, 40.0);
    }

    KxDrawSheet* sheetA = nullptr;
    KxDrawSheet* sheetB = nullptr;
    KxDrawSheet* child = nullptr;
    KxDrawSheet* frame = nullptr;
    tagDRAWDESC* frameLine = nullptr;
    KxPeephole* first = nullptr;
    KxPeephole* second = nullptr;
};
} // namespace

// The elements of the shown sheet lie where the view's mapping puts them; showing the other sheet redraws.
TEST_F(KxRightViewTest, DrawsTheShownSheetAndRedrawsOnTheSheetChange)
{
    TwoSheets();
    OpenView(sheetA);
    QImage picture = Picture();
    EXPECT_TRUE(RedNear(picture, ClientOf(50.0, 10.0)));
    EXPECT_TRUE(RedNear(picture, ClientOf(85.0, 10.0)));
    EXPECT_FALSE(RedNear(picture, ClientOf(30.0, 40.0)));

    view.SetSheet(sheetB);
    EXPECT_EQ(view.m_pSheet, sheetB);
    picture = Picture();
    EXPECT_TRUE(RedNear(picture, ClientOf(30.0, 40.0)));
    EXPECT_FALSE(RedNear(picture, ClientOf(85.0, 10.0)));
}

// The child sheet shows through the peephole only inside its border; the frame's own element is drawn as well.
TEST_F(KxRightViewTest, PeepholeContentsAreClippedToTheBorder)
{
    FrameWithPeepholes();
    frame->RemovePeephole(1);
    OpenView(frame);
    const QImage picture = Picture();
    EXPECT_TRUE(RedNear(picture, ClientOf(40.0, 25.0)));
    EXPECT_TRUE(RedNear(picture, ClientOf(30.0, 20.0)));
    EXPECT_FALSE(RedNear(picture, ClientOf(10.0, 25.0)));
    EXPECT_FALSE(RedNear(picture, ClientOf(80.0, 25.0)));
    // The paint leaves the view as it found it: no focus, the frame shown.
    EXPECT_EQ(view.m_pFocusPeephole, nullptr);
    EXPECT_EQ(view.m_pSheet, frame);
}

// Clicks on the frame sheet: which click focuses which peephole, and which is consumed.
TEST_F(KxRightViewTest, PeepholeFocusByClick)
{
    struct Case
    {
        const char* name;
        double x;
        double y;
        Qt::MouseButton button;
        int fixSecond;
        int focusFirstBefore;
        int expectFocus; // 0 none, 1 first, 2 second
    };
    const Case cases[] = {
        {"left on empty area inside", 30.0, 30.0, Qt::LeftButton, 1, 0, 1},
        {"left on a frame element inside", 30.0, 20.0, Qt::LeftButton, 1, 0, 0},
        {"overlap: the lower index wins", 55.0, 30.0, Qt::LeftButton, 1, 0, 1},
        {"left outside leaves the focus", 95.0, 45.0, Qt::LeftButton, 1, 1, 0},
        {"right inside a fixed peephole", 80.0, 30.0, Qt::RightButton, 1, 0, 0},
        {"right inside a loose peephole", 80.0, 30.0, Qt::RightButton, 0, 0, 2},
    };
    FrameWithPeepholes();
    OpenView(frame);
    // A right click that focuses no peephole opens the context menu, which is dismissed.
    kxw::test::ModalDriver modal;
    int menus = 0;
    modal.onMenu(
        [&menus](const kxw::PopupMenuRecord&) {
            ++menus;
            return 0;
        },
        2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.EndPeepholeFocus();
        frame->ClearSelection();
        second->SetFixed(c.fixSecond, KxFeedback::Default());
        if (c.focusFirstBefore) view.StartPeepholeFocus(first);
        Press(ClientOf(c.x, c.y), c.button);
        KxPeephole* expected = c.expectFocus == 1 ? first : c.expectFocus == 2 ? second : nullptr;
        EXPECT_EQ(view.m_pFocusPeephole, expected);
        EXPECT_EQ(view.m_pSheet, expected ? child : frame);
    }
    EXPECT_EQ(menus, 1);
}

// The result of FocusPeepholeAt says whether the click was consumed; the focused view edits the child sheet.
TEST_F(KxRightViewTest, FocusPeepholeAtConsumesOnlyAChangeOfFocus)
{
    FrameWithPeepholes();
    OpenView(frame);
    const QPoint inside = ClientOf(30.0, 30.0);
    EXPECT_EQ(view.FocusPeepholeAt(inside, KxRightView::kFocusLeftClick), 1);
    EXPECT_EQ(view.m_pSheet, child);
    // A second click in the same peephole goes on to the engine and keeps the focus.
    EXPECT_EQ(view.FocusPeepholeAt(inside, KxRightView::kFocusLeftClick), 0);
    EXPECT_EQ(view.m_pFocusPeephole, first);
    // A selection inside the peephole's box keeps a left click on the frame sheet.
    EXPECT_EQ(view.FocusPeepholeAt(ClientOf(95.0, 45.0), KxRightView::kFocusLeftClick), 1);
    frame->SelectElement(frameLine);
    EXPECT_EQ(view.FocusPeepholeAt(ClientOf(35.0, 35.0), KxRightView::kFocusLeftClick), 0);
    EXPECT_EQ(view.m_pFocusPeephole, nullptr);
    // No focus by click while the zoom rectangle is drawn.
    frame->ClearSelection();
    view.m_bZoomMode = 1;
    EXPECT_EQ(view.FocusPeepholeAt(inside, KxRightView::kFocusLeftClick), 0);
    EXPECT_EQ(view.m_pFocusPeephole, nullptr);
}

// The middle button inside a loose peephole focuses it before any drag; inside the focused one it drags at once.
TEST_F(KxRightViewTest, DragStartFocusesALoosePeephole)
{
    FrameWithPeepholes();
    first->SetFixed(0, KxFeedback::Default());
    OpenView(frame);
    view.BeginMouseDrag(0, ClientOf(30.0, 30.0));
    EXPECT_EQ(view.m_pFocusPeephole, first);
    EXPECT_EQ(view.m_bDragging, 0);
    view.BeginMouseDrag(0, ClientOf(30.0, 30.0));
    EXPECT_EQ(view.m_bDragging, 1);
    EXPECT_EQ(view.m_pFocusPeephole, first);
}

// Ctrl+Tab steps the focus: first peephole, second, the frame sheet again.
TEST_F(KxRightViewTest, NextPeepholeStepsThroughThePeepholesAndBack)
{
    FrameWithPeepholes();
    OpenView(frame);
    const std::vector<KxPeephole*> expected = {first, second, nullptr, first};
    for (KxPeephole* peephole : expected) {
        view.OnNextPeephole();
        EXPECT_EQ(view.m_pFocusPeephole, peephole);
        EXPECT_EQ(view.m_pSheet, peephole ? child : frame);
    }
}

// The fix command inverts the fixed state of the focused peephole (the only one of the sheet without a focus).
TEST_F(KxRightViewTest, FixCommandInvertsTheFixedState)
{
    FrameWithPeepholes();
    OpenView(frame);
    EXPECT_EQ(view.GetPeephole(0), nullptr); // two peepholes, no focus: none is meant
    view.StartPeepholeFocus(second);
    ASSERT_EQ(second->IsFixed(), 1);
    view.OnFixPeephole();
    EXPECT_EQ(second->IsFixed(), 0);
    view.OnFixPeephole();
    EXPECT_EQ(second->IsFixed(), 1);
    EXPECT_EQ(first->IsFixed(), 1);
}

// Scrolling by the bars hands the overview the visible area in its own pixels; the end of a scroll does not.
TEST_F(KxRightViewTest, ScrollingKeepsTheOverviewFocusRectangleInStep)
{
    TwoSheets();
    OpenView(sheetA);
    KxFocusView overview;
    ASSERT_TRUE(overview.CreateView(nullptr, 0));
    overview.GetWidget()->resize(200, 100);
    overview.GetWidget()->show();
    overview.m_pPartnerView = &view;
    view.m_pPartnerView = &overview;
    overview.SetSheet(sheetA);
    overview.GetWidget()->grab();
    view.SetZoom(view.m_xZoom * 4.0, view.m_yZoom * 4.0, 0);
    QScrollBar* bar = view.GetScrollBarCtrl(0);
    ASSERT_NE(bar, nullptr);

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(view.m_ptTrack.x(), 0);
    const QRect client = view.GetClientRect();
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    view.PixelToPlan(view.m_ptTrack, &left, &top, 0);
    view.PixelToPlan(view.m_ptTrack + QPoint(client.width(), client.height()), &right, &bottom, 0);
    const QRect expected(overview.PlanToPixel(left, top, 0), overview.PlanToPixel(right, bottom, 0));
    EXPECT_EQ(overview.m_rcShown, expected.normalized());
    EXPECT_LT(overview.m_rcShown.width(), 200);

    const QRect before = overview.m_rcShown;
    view.m_ptTrack += QPoint(50, 0);
    view.OnHScroll(kxm::SB_ENDSCROLL, 0);
    EXPECT_EQ(overview.m_rcShown, before);
}

// A window put into a splitter by itself brings its pane along: the splitter holds the pane with the scroll bars.
TEST_F(KxRightViewTest, WindowPutIntoASplitterKeepsItsScrollBars)
{
    TwoSheets();
    OpenView(sheetA);
    QSplitter splitter;
    splitter.addWidget(view.GetWidget());
    QApplication::processEvents();
    ASSERT_EQ(splitter.count(), 1);
    EXPECT_EQ(splitter.widget(0), view.GetPaneWidget());
    EXPECT_EQ(view.GetWidget()->parentWidget(), view.GetPaneWidget());
    EXPECT_EQ(view.GetScrollBarCtrl(0)->parentWidget(), view.GetPaneWidget());
    view.GetPaneWidget()->setParent(nullptr);
}

// The sheet's outline is drawn (dotted, against the background) only with the sheet-area option.
TEST_F(KxRightViewTest, SheetBoundaryIsOutlinedOnlyWhenAsked)
{
    TwoSheets();
    OpenView(sheetA);
    const auto marksOnRightEdge = [this](const QImage& picture) {
        const QRgb background = picture.pixel(ClientOf(95.0, 30.0));
        int marks = 0;
        for (int y = ClientOf(100.0, 40.0).y(); y <= ClientOf(100.0, 20.0).y(); ++y)
            for (int dx = -1; dx <= 1; ++dx)
                if (picture.pixel(ClientOf(100.0, 0.0).x() + dx, y) != background) ++marks;
        return marks;
    };
    EXPECT_EQ(marksOnRightEdge(Picture()), 0);
    doc.GetData()->SetSheetArea(1);
    view.RefreshView(KxDrawView::kHintContents, 0, nullptr);
    const int marks = marksOnRightEdge(Picture());
    const int rows = ClientOf(100.0, 20.0).y() - ClientOf(100.0, 40.0).y() + 1;
    EXPECT_GT(marks, rows / 4);
    EXPECT_LT(marks, rows); // dotted, not solid
}

// A right click into a view without a sheet offers "Neuer Plan..." and "Pläne laden..."; the choice goes to the
// parent window as its command.
TEST_F(KxRightViewTest, RightClickWithoutSheetPostsTheChosenCommandToTheParent)
{
    struct Case
    {
        int chosen;
        std::vector<unsigned> posted;
    };
    const Case cases[] = {{10061, {57600}}, {10062, {57601}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        KxCommandSinkWnd parent;
        ASSERT_TRUE(parent.Create(new QWidget));
        KxRightView empty;
        ASSERT_TRUE(empty.CreateView(&parent, 0));
        kxw::test::ModalDriver modal;
        modal.onMenu([&c](const kxw::PopupMenuRecord&) { return c.chosen; });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(empty.GetWidget(), &press);
        QApplication::processEvents();
        ASSERT_EQ(modal.menus().size(), 1);
        EXPECT_EQ(modal.menus().front().texts.front(), QStringLiteral("Neuer Plan..."));
        EXPECT_EQ(parent.commands, c.posted);
    }
}

// Message 1044 reaches the engine only while a task runs: a preview-only request keeps the picture for an overlay
// paint, a full one asks for a full paint.
TEST_F(KxRightViewTest, TaskRedrawMessageOnlyWhileATaskRuns)
{
    TwoSheets();
    OpenView(sheetA);
    view.m_bEraseBkgnd = 1;
    view.SendMessage(KxRightView::kTaskRedrawMessage, 0, 0);
    EXPECT_EQ(view.m_bEraseBkgnd, 1);
    view.m_pTaskDialog = std::make_unique<KxIdleDrawTask>();
    view.SendMessage(KxRightView::kTaskRedrawMessage, 0, 0);
    EXPECT_EQ(view.m_bEraseBkgnd, 0);
    view.SendMessage(KxRightView::kTaskRedrawMessage, 1, 0);
    EXPECT_EQ(view.m_bEraseBkgnd, 1);
    view.m_pTaskDialog.reset();
}

// Return in the plan view carries on the running task of the main frame's task bar, which the view reaches through
// the main-frame link; while a task of the view itself runs, the key stays with that task.
TEST_F(KxRightViewTest, ReturnCarriesOnTheMainFrameTaskUnlessATaskOfTheViewRuns)
{
    TwoSheets();
    OpenView(sheetA);
    KxCountingOverFrame frame;
    KxOverFrameLink* previous = KxOverFrameLink::Install(&frame);
    view.OnKeyDown(unsigned(kxm::VK_RETURN), 1, 0);
    EXPECT_EQ(frame.executed, 1);
    view.m_pTaskDialog = std::make_unique<KxIdleDrawTask>();
    view.OnKeyDown(unsigned(kxm::VK_RETURN), 1, 0);
    EXPECT_EQ(frame.executed, 1);
    view.m_pTaskDialog.reset();
    KxOverFrameLink::Install(previous);
}

// The view's clipboard commands copy the selection of the shown sheet, paste it back in place and cut it again.
TEST_F(KxRightViewTest, ClipboardCommandsWorkOnTheShownSheet)
{
    TwoSheets();
    OpenView(sheetA);
    const auto count = [](const KxDrawSheet* sheet) { return sheet->GetElementCount(nullptr, 1); };
    const std::int64_t before = count(sheetA);
    const std::int64_t other = count(sheetB);
    tagDRAWDESC* line = sheetA->GetLastElement();
    ASSERT_NE(line, nullptr);
    sheetA->SelectElement(line);
    view.OnEditCopySheet();
    ASSERT_EQ(KxDrawClipboard::CanPaste(0), 1);
    view.OnEditPasteSheet();
    ASSERT_EQ(count(sheetA), before + 1);
    const tagDRAWDESC* pasted = sheetA->GetLastElement();
    ASSERT_NE(pasted, line);
    EXPECT_EQ(KxDrawDesc::VertexCount(pasted), KxDrawDesc::VertexCount(line));
    EXPECT_EQ(KxDrawDesc::Slots(pasted)[0], KxDrawDesc::Slots(line)[0]) << "in view: the same place";
    EXPECT_TRUE(sheetA->IsSelectedElement(pasted));
    EXPECT_FALSE(sheetA->IsSelectedElement(line));
    view.OnEditCutSheet();
    EXPECT_EQ(count(sheetA), before) << "the pasted copy was selected and is cut";
    EXPECT_EQ(sheetA->GetLastElement(), line);
    EXPECT_EQ(count(sheetB), other) << "the other sheet stays";
    QGuiApplication::clipboard()->clear();
}
