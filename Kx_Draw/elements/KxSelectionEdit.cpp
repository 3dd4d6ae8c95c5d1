// KxSelectionEdit: one undo step for a transform of the selection.

#include "elements/KxSelectionEdit.h"

#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

int KxSelectionEdit::InOneUndoStep(KxDrawSheet& sheet, const std::function<void()>& change)
{
    KxDrawUndo* undo = sheet.GetUndo(1);
    if (!undo || !undo->StartGroup(0, 0)) return 0;
    const int locked = sheet.IsLocked();
    sheet.LockEdit(0);
    change();
    sheet.ReCalcSlopes(1, 1);
    undo->CloseGroup();
    sheet.LockEdit(locked);
    return 1;
}
