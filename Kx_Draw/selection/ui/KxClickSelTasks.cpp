// KxClickSelTasks: the starter of the click selections.

#include "selection/ui/KxClickSelTasks.h"

#include "engine/ui/KxDrawCore.h"
#include "platform/KxCmdUI.h"
#include "selection/ui/KxLineCrossDialog.h"
#include "selection/ui/KxPolySelDialog.h"
#include "selection/ui/KxRectSelDialog.h"

int KxClickSelTasks::IsClickSelection(unsigned command)
{
    return command == KxRectSelDialog::kTaskId || command == KxPolySelDialog::kWindowTaskId ||
                   command == KxPolySelDialog::kCrossingTaskId || command == KxLineCrossDialog::kTaskId
               ? 1
               : 0;
}

std::unique_ptr<KxDrawDialog> KxClickSelTasks::Make(kxw::Wnd* view, KxDrawSheet* sheet, unsigned command)
{
    std::unique_ptr<KxDrawDialog> task;
    if (command == KxRectSelDialog::kTaskId)
        task = std::make_unique<KxRectSelDialog>(view, sheet);
    else if (command == KxPolySelDialog::kWindowTaskId)
        task = std::make_unique<KxPolySelDialog>(view, sheet, 0);
    else if (command == KxPolySelDialog::kCrossingTaskId)
        task = std::make_unique<KxPolySelDialog>(view, sheet, 1);
    else if (command == KxLineCrossDialog::kTaskId)
        task = std::make_unique<KxLineCrossDialog>(view, sheet);
    if (!task || !task->GetSafeHwnd()) return nullptr;
    task->SetTaskID(command);
    return task;
}

int KxClickSelTasks::Start(KxDrawCore* view, unsigned command, KxFeedback& feedback)
{
    if (!view || !view->m_pSheet || !IsClickSelection(command)) return 0;
    if (view->IsTaskRunning(command)) {
        view->CloseTaskDialog(feedback);
        return 0;
    }
    if (!view->CloseTaskDialog(feedback)) return 0;
    std::unique_ptr<KxDrawDialog> task = Make(view, view->m_pSheet, command);
    if (!task) return 0;
    view->m_pTaskDialog = std::move(task);
    return 1;
}

void KxClickSelTasks::UpdateUI(const KxDrawCore* view, kxw::CmdUI* ui, unsigned command)
{
    if (!ui) return;
    ui->Enable(view && view->m_pSheet);
    ui->SetCheck(view && view->IsTaskRunning(command) ? 1 : 0);
}
