// Tests of the cursor of a drawing window: the order of the rule (zoom mode before dragging before the selection
// before the task's own cursor) as a table, and the plan view's cursor over a selected line with and without Ctrl,
// in the zoom mode, with locked layers and under a task that sets its own.

#include "engine/KxDrawCursorRule.h"

#include "KxDrawViewTestSupport.h"
#include "engine/KxDrawDialogLink.h"
#include "objects/KxLayers.h"
#include "platform/KxMessages.h"

#include <gtest/gtest.h>

namespace
{
using Rule = KxDrawCursorRule;

/// A task that sets its own cursor, or not, and records where it was asked.
class KxCursorTask : public KxDrawDialogLink
{
public:
    explicit KxCursorTask(int own) : m_own(own) {}
    unsigned GetTaskID() const override { return 33124; }
    int IsTaskVisible() const override { return 1; }
    int GetMinMaxBox(KxRect*) override { return 0; }
    void Draw(kxw::DC*, const double*, const QPoint&, std::uint32_t, const QRegion*) override {}
    int GetHotPlace(double*, double*) override { return 0; }
    void ChangeSheet(KxDrawSheet*) override {}
    int ShowCursor(double x, double y, double) override
    {
        askedX = x;
        askedY = y;
        ++asked;
        return m_own;
    }
    double askedX = 0.0;
    double askedY = 0.0;
    int asked = 0;

private:
    int m_own;
};

class KxDrawCursorViewTest : public kxviewtest::KxPlanViewTest
{
protected:
    /// A selected line at y 25 across the sheet; the cursor over it.
    void Open()
    {
        KxDrawSheet* sheet = AddSheet(QStringLiteral("A"));
        line = kxviewtest::RedLine(sheet, {{10.0, 25.0}, {90.0, 25.0}});
        OpenView(sheet);
        sheet->SelectElement(line);
        cursor.SetPos(view.ClientToScreen(ClientOf(50.0, 25.0)));
    }
    tagDRAWDESC* line = nullptr;
};
} // namespace

TEST(KxDrawCursorRuleTest, FirstMatchingConditionDecides)
{
    struct Case
    {
        const char* name;
        Rule::State state;
        Rule::Shape shape;
    };
    // zoom, dragging, locked, task, over selected, ctrl, task's own
    const Case cases[] = {
        {"nothing", {0, 0, 0, 0, 0, 0, 0}, Rule::kDrawCursor},
        {"zoom mode everywhere", {1, 1, 0, 1, 1, 0, 1}, Rule::kZoomCursor},
        {"dragging", {0, 1, 0, 1, 0, 1, 1}, Rule::kMoveCursor},
        {"over the selection", {0, 0, 0, 0, 1, 0, 0}, Rule::kMoveCursor},
        {"over the selection with Ctrl", {0, 0, 0, 0, 1, 1, 0}, Rule::kDrawCursor},
        {"over the selection, layers locked", {0, 0, 1, 0, 1, 0, 0}, Rule::kDrawCursor},
        {"over the selection while a task runs", {0, 0, 0, 1, 1, 0, 0}, Rule::kDrawCursor},
        {"task sets its own", {0, 0, 0, 1, 0, 0, 1}, Rule::kTaskCursor},
        {"no task: its answer does not count", {0, 0, 0, 0, 0, 0, 1}, Rule::kDrawCursor},
    };
    for (const Case& c : cases) EXPECT_EQ(Rule::Choose(c.state), c.shape) << c.name;
}

TEST_F(KxDrawCursorViewTest, CursorOverTheSelectionMovesUnlessCtrlIsHeld)
{
    Open();
    EXPECT_EQ(view.OnSetCursor(KxDrawCore::kHitClient), 1);
    EXPECT_EQ(view.GetCursorShown(), view.m_hMoveCursor);
    EXPECT_EQ(view.GetWidget()->cursor().shape(), Qt::SizeAllCursor);

    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    view.OnSetCursor(KxDrawCore::kHitClient);
    EXPECT_EQ(view.GetCursorShown(), view.m_hDrawCursor);
    EXPECT_EQ(view.GetWidget()->cursor().shape(), Qt::CrossCursor);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);

    // Away from the line: the drawing cursor; outside the client area the window's default decides.
    cursor.SetPos(view.ClientToScreen(ClientOf(50.0, 45.0)));
    view.OnSetCursor(KxDrawCore::kHitClient);
    EXPECT_EQ(view.GetCursorShown(), view.m_hDrawCursor);
    EXPECT_EQ(view.OnSetCursor(KxDrawCore::kHitClient + 1), 0);
}

TEST_F(KxDrawCursorViewTest, ZoomModeAndLockedLayers)
{
    Open();
    view.m_bZoomMode = 1;
    view.OnSetCursor(KxDrawCore::kHitClient);
    EXPECT_EQ(view.GetCursorShown(), view.m_hZoomCursor);
    EXPECT_EQ(view.GetWidget()->cursor().shape(), Qt::BitmapCursor);
    view.m_bZoomMode = 0;

    KxLayers* layers = view.m_pSheet->GetLayers();
    ASSERT_NE(layers, nullptr);
    layers->SetGlobalLock(1);
    view.OnSetCursor(KxDrawCore::kHitClient);
    EXPECT_EQ(view.GetCursorShown(), view.m_hDrawCursor);
    layers->SetGlobalLock(0);
}

// A running task is asked with the cursor's plan point; its own cursor stays, else the drawing cursor shows (also
// over the selection, which a task does not move).
TEST_F(KxDrawCursorViewTest, RunningTaskSetsItsOwnCursor)
{
    Open();
    auto own = std::make_unique<KxCursorTask>(1);
    KxCursorTask* task = own.get();
    view.m_pTaskDialog = std::move(own);
    view.OnSetCursor(KxDrawCore::kHitClient);
    EXPECT_EQ(view.GetCursorShown(), 0u);
    EXPECT_EQ(task->asked, 1);
    EXPECT_NEAR(task->askedX, 50.0, 1.0);
    EXPECT_NEAR(task->askedY, 25.0, 1.0);

    view.m_pTaskDialog = std::make_unique<KxCursorTask>(0);
    view.OnSetCursor(KxDrawCore::kHitClient);
    EXPECT_EQ(view.GetCursorShown(), view.m_hDrawCursor);
    view.m_pTaskDialog.reset();
}
