// The plan view's commands of the drawing menu that act on its sheet without a task dialog: selecting all, none and
// the others with their enabling; undo and redo, which end a running task first (its lock would keep the sheet
// unchanged); deleting the selection; the snap and deselect switches with their check marks and locks.

#include "KxDrawViewTestSupport.h"
#include "KxLockingTaskTestSupport.h"
#include "data/KxDrawData.h"
#include "platform/KxCmdUI.h"

namespace kxdrawcorecommandstest
{
using kxviewtest::KxPlanViewTest;

class KxDrawCoreCommandsTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        kxviewtest::RedLine(sheet, {{1.0, 1.0}, {5.0, 5.0}});
        kxviewtest::RedLine(sheet, {{6.0, 1.0}, {9.0, 5.0}});
        total = sheet->GetElementCount(nullptr, 1);
    }
    void TearDown() override
    {
        sheet->ClearSelection();
        KxPlanViewTest::TearDown();
    }
    void Command(unsigned id) { view.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    kxw::TestCmdUI Update(unsigned id)
    {
        kxw::TestCmdUI ui;
        EXPECT_TRUE(view.OnCmdMsg(id, kxw::CN_UPDATE_COMMAND_UI, &ui)) << id;
        return ui;
    }
    std::int64_t Selected() const { return sheet->GetSelectedCount(nullptr, 0, 0); }
    /// A hidden task on the view that holds the sheet's lock.
    void StartLockingTask()
    {
        view.m_pTaskDialog = kxlockingtasktest::HiddenLockingTask(&view, sheet);
        ASSERT_NE(view.m_pTaskDialog, nullptr);
        ASSERT_EQ(sheet->IsLocked(), 1);
    }

    KxDrawSheet* sheet = nullptr;
    std::int64_t total = 0;
};

// All, the others and none; "Aufheben" is enabled only with a selection.
TEST_F(KxDrawCoreCommandsTest, SelectAllInvertAndNone)
{
    EXPECT_FALSE(Update(33006).enabled);
    EXPECT_TRUE(Update(33116).enabled);
    Command(33116);
    EXPECT_EQ(Selected(), total);
    EXPECT_TRUE(Update(33006).enabled);
    Command(33118);
    EXPECT_EQ(Selected(), 0);
    sheet->SelectElement(sheet->GetLastElement());
    Command(33118);
    EXPECT_EQ(Selected(), total - 1);
    Command(33006);
    EXPECT_EQ(Selected(), 0);
}

// Undo and redo under a running task: the task ends, its lock goes, and the step is taken back and made again.
TEST_F(KxDrawCoreCommandsTest, UndoAndRedoEndTheRunningTaskFirst)
{
    tagDRAWDESC* line = kxseltest::Line({{2.0, 8.0}, {4.0, 9.0}});
    line->pLayer = kxviewtest::ViewLayer(sheet);
    sheet->EditReplace(sheet->GetLastElement(), nullptr, line, 1);
    ASSERT_EQ(sheet->GetElementCount(nullptr, 1), total + 1);
    EXPECT_FALSE(Update(33100).enabled);
    ASSERT_TRUE(Update(33142).enabled);

    StartLockingTask();
    Command(33142);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_EQ(sheet->IsLocked(), 0);
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), total);
    ASSERT_TRUE(Update(33100).enabled);

    StartLockingTask();
    Command(33100);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), total + 1);
}

// "Löschen" deletes the selection as one undo step.
TEST_F(KxDrawCoreCommandsTest, DeleteTakesTheSelectionAsOneUndoStep)
{
    Command(33116);
    Command(33016);
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), 0);
    EXPECT_EQ(Selected(), 0);
    Command(33142);
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), total);
}

// The Delete key of the view's own table deletes the selection; Esc, which the view does not carry out as a
// command, is left to the key handlers.
TEST_F(KxDrawCoreCommandsTest, DeleteKeyOfTheViewsTable)
{
    Command(33116);
    kxw::Msg msg;
    msg.hwnd = view.GetSafeHwnd();
    msg.message = kxm::WM_KEYDOWN;
    msg.wParam = kxw::WPARAM(kxm::VK_ESCAPE);
    EXPECT_FALSE(view.PreTranslateMessage(msg));
    EXPECT_EQ(Selected(), total);
    msg.wParam = kxw::WPARAM(kxm::VK_DELETE);
    EXPECT_TRUE(view.PreTranslateMessage(msg));
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), 0);
}

// Snapping toggles with its check mark and stays as it is while locked; deselecting without a selection falls
// back to adding selections.
TEST_F(KxDrawCoreCommandsTest, SnapAndDeselectSwitches)
{
    KxDrawData* data = sheet->GetData();
    data->SetSnapMode(0);
    Command(33128);
    EXPECT_EQ(data->GetSnapMode(), 1);
    EXPECT_EQ(Update(33128).check, 1);
    data->LockSnap(1);
    EXPECT_FALSE(Update(33128).enabled);
    Command(33128);
    EXPECT_EQ(data->GetSnapMode(), 1);
    data->LockSnap(0);
    data->SetSnapMode(0);

    data->SetSelectMode(0);
    const kxw::TestCmdUI deselect = Update(33144);
    EXPECT_FALSE(deselect.enabled);
    EXPECT_EQ(deselect.check, 0);
    EXPECT_EQ(data->GetSelectMode(), 1);
    sheet->SelectElement(sheet->GetLastElement());
    Command(33144);
    EXPECT_EQ(data->GetSelectMode(), 0);
    EXPECT_EQ(Update(33144).check, 1);
    data->SetSelectMode(1);
}
} // namespace kxdrawcorecommandstest
