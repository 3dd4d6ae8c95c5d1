// KxClickSelTasks: the starter of the click selections.

#include "selection/ui/KxClickSelTasks.h"

#include "selection/ui/KxLineCrossDialog.h"
#include "selection/ui/KxPolySelDialog.h"
#include "selection/ui/KxRectSelDialog.h"

// Turns a menu command into its selection dialog, which the caller then owns; both polygon
// commands share one class and differ only in the last argument, 0 or 1.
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
    // A dialog that got no window is destroyed on this return, so a non-null result had one.
    if (!task || !task->GetSafeHwnd()) return nullptr;
    task->SetTaskID(command);
    return task;
}
