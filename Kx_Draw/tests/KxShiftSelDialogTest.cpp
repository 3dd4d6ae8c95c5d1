// The click tasks on a plan view: a two-click move shifts the selection by the click difference and ends; a drag
// released within the double-click time moves nothing; dropping copies moves first, then drops a copy per click
// relative to the last placement, all in one undo step; dividing twice divides the first part again and a click
// beside the line changes nothing; extending by the task's own line does nothing, by a locked line shows the
// message of locked elements.

#include "elements/ui/KxShiftSelDialog.h"
#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/ui/KxLineDivideDialog.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <memory>
#include <vector>

namespace kxshiftseldialogtest
{
using kxviewtest::KxPlanViewTest;

// Drives the move, divide and merge tasks by handing them to the view as its running task and
// feeding them coordinates through CatchCoords, as clicks would. Each test places symbols or lines
// on an open or a locked layer, starts a task, sends clicks, and then reads the element
// coordinates, the element counts and the sheet's undo count. A task that has ended is deleted
// only when the event loop runs, so events must be processed before the test undoes on the sheet.
const QString kLocked = QStringLiteral("Gesperrte Zeichenelemente (auf gesperrten Layern oder aus Querprofilen) "
                                       "können nicht verändert werden.");

class KxShiftSelDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
        open = AddLayer(QStringLiteral("OFFEN"), 0);
        locked = AddLayer(QStringLiteral("GESPERRT"), 1);
    }
    // The task goes first, while the view and sheet it works on still exist, and the event rounds
    // let deferred deletions finish. The app must drop its pointer to mainWindow before that
    // member is destroyed.
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        app.SetMainWnd(nullptr);
        KxPlanViewTest::TearDown();
    }
    // The layer's ownership moves to the sheet's layer list. The pointer returned is looked up
    // again through the new index and is only borrowed.
    KxLayer* AddLayer(const QString& name, int lock)
    {
        auto layer = std::make_unique<KxLayer>(name, 0);
        layer->SetVisible(1);
        layer->SetLock(lock);
        KxLayers* layers = sheet->GetLayers();
        return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }
    tagDRAWDESC* PlaceSymbol(double x, double y, KxLayer* layer, bool select = true)
    {
        tagDRAWDESC* e = kxsheettest::Symbol(x, y);
        e->pLayer = layer;
        e->dwPen = 0x20000000;
        sheet->AddElement(e, 0);
        if (select) sheet->SelectElement(e);
        return e;
    }
    tagDRAWDESC* PlaceLine(std::initializer_list<std::pair<double, double>> points, KxLayer* layer)
    {
        tagDRAWDESC* e = kxseltest::Line(points);
        e->pLayer = layer;
        e->dwPen = 0x20000000;
        sheet->AddElement(e, 0);
        return e;
    }
    // The raw pointer is taken before the move, which empties the unique_ptr. It is valid only
    // until the view's task is replaced or deleted. A null task passes through, so callers assert
    // on the result.
    template <class Task> Task* Run(std::unique_ptr<Task> task)
    {
        Task* raw = task.get();
        view.m_pTaskDialog = std::move(task);
        return raw;
    }
    KxShiftSelDialog* StartMove(bool dragged, double x, double y, bool copies)
    {
        auto task = std::make_unique<KxShiftSelDialog>(&view, sheet, dragged, x, y, copies);
        task->SetFeedback(&feedback);
        task->SetTaskID(KxShiftSelDialog::kTaskId);
        return Run(std::move(task));
    }
    /// The view deletes an ended task once the event loop runs; then the sheet is free again.
    static void DeleteEndedTask()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Sends a click, code 1, with no element under it. Tests that need a hit element or another
    // code call CatchCoords themselves.
    static void Press(KxDrawDialog* task, double x, double y)
    {
        task->CatchCoords(x, y, 0.5, 1, nullptr, 0.0, nullptr);
    }
    // Collects the polylines in sheet order, leaving out those with fewer than two vertices or
    // with a first coordinate below 1.
    std::vector<tagDRAWDESC*> Lines() const
    {
        std::vector<tagDRAWDESC*> lines;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawPolyline && KxDrawDesc::VertexCount(e) >= 2 && KxDrawDesc::Slots(e)[0] >= 1.0)
                lines.push_back(e);
        return lines;
    }
    int Symbols() const
    {
        int n = 0;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            n += e->nType == kDrawSymbol ? 1 : 0;
        return n;
    }

    // Time passes only through Advance, so the drag test can stand just before or just after the
    // double-click limit without waiting.
    kxw::ManualClock clock;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    KxLayer* open = nullptr;
    KxLayer* locked = nullptr;
};

TEST_F(KxShiftSelDialogTest, TwoClicksMoveTheSelectionByTheirDifferenceButNotALockedElement)
{
    tagDRAWDESC* moved = PlaceSymbol(10.0, 10.0, open);
    // Selected like the first symbol, so only its locked layer can keep it in place.
    tagDRAWDESC* kept = PlaceSymbol(20.0, 10.0, locked);
    KxShiftSelDialog* task = StartMove(false, 0.0, 0.0, false);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Bitte klicken Sie auf den Startpunkt"));
    EXPECT_FALSE(task->IsWindowVisible());
    Press(task, 5.0, 5.0);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Klicken Sie auf den Zielpunkt"));
    EXPECT_EQ(KxDrawDesc::Slots(moved)[0], 10.0) << "the first click only sets the start";
    // The difference between the clicks is (3, -4), which takes the symbol from (10, 10) to (13,
    // 6).
    Press(task, 8.0, 1.0);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(moved)[0], 13.0);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(moved)[1], 6.0);
    EXPECT_EQ(KxDrawDesc::Slots(kept)[0], 20.0);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    // The ended task holds the sheet until it is deleted, so this has to come before the undo.
    DeleteEndedTask();
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_EQ(KxDrawDesc::Slots(moved)[0], 10.0) << "one undo step";
}

TEST_F(KxShiftSelDialogTest, ADragReleasedWithinTheDoubleClickTimeMovesNothing)
{
    tagDRAWDESC* e = PlaceSymbol(10.0, 10.0, open);
    KxShiftSelDialog* task = StartMove(true, 10.0, 10.0, false);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Ziehen Sie die Zeichenelemente (1) an die gewünschte Stelle"));
    // The limit is read from the platform's style hints, so the test follows the system setting: 1
    // ms short of it the release counts as part of a click, and the task ends without moving.
    clock.Advance(QGuiApplication::styleHints()->mouseDoubleClickInterval() - 1);
    task->CatchCoords(30.0, 10.0, 0.5, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(KxDrawDesc::Slots(e)[0], 10.0);
    EXPECT_EQ(view.IsTaskRunning(), 0);

    task = StartMove(true, 10.0, 10.0, false);
    // Past the limit the same drag counts, and the symbol moves by 20 from 10 to 30.
    clock.Advance(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
    task->CatchCoords(30.0, 10.0, 0.5, 2, nullptr, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[0], 30.0);
}

TEST_F(KxShiftSelDialogTest, DroppingCopiesMovesFirstThenCopiesRelativeToTheLastPlacementInOneUndoStep)
{
    tagDRAWDESC* e = PlaceSymbol(10.0, 10.0, open);
    // Taken after the symbol is placed, so the difference at the end covers the task alone.
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    KxShiftSelDialog* task = StartMove(false, 0.0, 0.0, true);
    Press(task, 10.0, 10.0);
    Press(task, 20.0, 10.0);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[0], 20.0) << "the first placement moves";
    EXPECT_EQ(Symbols(), 1) << "moved, not copied";
    EXPECT_EQ(task->GetResult(), QStringLiteral("Nächster Zielpunkt / Ende = ESC"));
    // Offsets run from the last placement: the step from 20 to 25 puts a copy at 25, the next one
    // at 30. Measured from the first click, they would land elsewhere.
    Press(task, 25.0, 10.0);
    Press(task, 30.0, 10.0);
    EXPECT_EQ(Symbols(), 3);
    // Counts placements, so the initial move is included, while the sheet holds three symbols: the
    // moved one and two copies.
    EXPECT_EQ(task->GetCopiesMade(), 3);
    // Code 3 finishes the run; until then the task would go on dropping a copy per click.
    task->CatchCoords(0.0, 0.0, 0.5, 3, nullptr, 0.0, nullptr);
    DeleteEndedTask();
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1) << "one step for all placements";
    // A single undo must both remove the two copies and bring the original back to 10.
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_EQ(Symbols(), 1);
    EXPECT_EQ(KxDrawDesc::Slots(kxsheettest::Find(*sheet, 10.0))[1], 10.0) << "back in its place";
}

TEST_F(KxShiftSelDialogTest, DividingTwiceDividesTheFirstPartAgainAndABesideClickChangesNothing)
{
    tagDRAWDESC* line = PlaceLine({{10.0, 5.0}, {40.0, 5.0}}, open);
    auto* task = Run(KxLineDivideDialog::Start(&view, sheet, line, feedback));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Klicken Sie auf den Teilungspunkt der Linie / Ende = ESC"));
    // Splits 10 to 40 into 10 to 30 and 30 to 40; the task goes on with the first part.
    Press(task, 30.0, 5.0);
    // 20 lies on that first part alone, so this click would find nothing if the task had kept the
    // second one.
    Press(task, 20.0, 5.0);
    std::vector<double> starts;
    for (tagDRAWDESC* e : Lines())
        starts.push_back(KxDrawDesc::Slots(e)[0]);
    EXPECT_EQ(starts, (std::vector<double>{10.0, 20.0, 30.0}));
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    // Within the x range of a part but 4 units off the line, so it is ignored without a message or
    // an undo step.
    Press(task, 15.0, 9.0);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST_F(KxShiftSelDialogTest, ExtendingByItsOwnLineDoesNothingAndALockedLineIsRefused)
{
    tagDRAWDESC* line = PlaceLine({{10.0, 5.0}, {20.0, 5.0}}, open);
    // The locked and the open candidate both start at (20, 5), the end of the task's line, so the
    // lock alone explains why one is refused and the other joined.
    tagDRAWDESC* lockedLine = PlaceLine({{20.0, 5.0}, {30.0, 8.0}}, locked);
    tagDRAWDESC* other = PlaceLine({{20.0, 5.0}, {25.0, 2.0}}, open);
    auto* task = Run(KxLineMergeDialog::Start(&view, sheet, line, feedback));
    ASSERT_NE(task, nullptr);
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    // The last argument is the element under the click, here the very line being extended.
    task->CatchCoords(15.0, 5.0, 0.5, 1, nullptr, 0.0, line);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    task->CatchCoords(25.0, 6.5, 0.5, 1, nullptr, 0.0, lockedLine);
    EXPECT_EQ(feedback.Messages(), QStringList{kLocked});
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    task->CatchCoords(22.0, 4.0, 0.5, 1, nullptr, 0.0, other);
    ASSERT_NE(task->GetLine(), nullptr);
    // Two lines of two vertices share one, which leaves 2 + 2 - 1 = 3. The result is asked of the
    // task, not read through the old pointer.
    EXPECT_EQ(KxDrawDesc::VertexCount(task->GetLine()), 3) << "joined at the shared end";
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
}
} // namespace kxshiftseldialogtest
