// KxMultiPlanEditTasks: the conditions under which undo, redo and delete act on several plans.

#include "selection/ui/KxMultiPlanEditTasks.h"

#include "document/KxDrawDoc.h"
#include "engine/ui/KxDrawView.h"
#include "selection/KxMultiPlanUndo.h"
#include "selection/ui/KxDrawDeleteDialog.h"
#include "selection/ui/KxDrawUndoDialog.h"
#include "sheet/KxDrawSheet.h"

#include <memory>

namespace kxmultiplanedittasks
{
constexpr std::intptr_t kContentsHint = 4;

// Id and feedback are set while `task` still owns the dialog; after the move that pointer is empty
// and the view is the owner.
int Install(KxDrawView* view, std::unique_ptr<KxDrawMultiDialog> task, unsigned taskId, KxFeedback& feedback)
{
    task->SetTaskID(taskId);
    task->SetFeedback(&feedback);
    view->m_pTaskDialog = std::move(task);
    view->RefreshView(kContentsHint, 1, nullptr);
    return 1;
}
} // namespace kxmultiplanedittasks

int KxMultiPlanEditTasks::StartUndo(KxDrawView* view, int undo, KxFeedback& feedback)
{
    if (!view || !view->m_pSheet) return 0;
    // Id 0 means a single-plan step. The qualified calls bypass virtual dispatch, so an override
    // in the view that leads here is not entered again.
    if (!KxMultiPlanUndo::GetUndoRecordID(view->m_pSheet, undo)) {
        if (undo)
            view->KxDrawCore::OnEditUndo();
        else
            view->KxDrawCore::OnEditRedo();
        return 0;
    }
    // The running task has to go first, because Install replaces m_pTaskDialog without asking.
    if (!view->CloseTaskDialog(feedback)) return 0;
    auto task = std::make_unique<KxDrawUndoDialog>(view, view->m_pSheet, undo);
    const unsigned taskId = undo ? KxDrawUndoDialog::kUndoTaskId : KxDrawUndoDialog::kRedoTaskId;
    return kxmultiplanedittasks::Install(view, std::move(task), taskId, feedback);
}

int KxMultiPlanEditTasks::StartDelete(KxDrawView* view, KxFeedback& feedback)
{
    if (!view || !view->m_pSheet) return 0;
    KxDrawDoc* doc = view->GetDocument();
    // A selection on one sheet, or on none, takes the ordinary path.
    if (!doc || KxMultiPlanUndo::GetSheetsWithSelection(*doc) < 2) {
        view->KxDrawCore::OnEditDelete();
        return 0;
    }
    if (!view->CloseTaskDialog(feedback)) return 0;
    auto task = std::make_unique<KxDrawDeleteDialog>(view, view->m_pSheet);
    // Without a window the unique_ptr destroys the new task here; the previous task is already
    // closed by then.
    if (!task->GetSafeHwnd()) return 0;
    return kxmultiplanedittasks::Install(view, std::move(task), KxDrawDeleteDialog::kTaskId, feedback);
}
