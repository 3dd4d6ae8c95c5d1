#include "measure/KxDimensionWriter.h"

#include "drawing/KxDrawBase.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

void KxDimensionWriter::Free(std::vector<tagDRAWDESC*>& elements)
{
    for (tagDRAWDESC* e : elements)
        KxDrawBase::FreeElement(e);
    elements.clear();
}

std::int64_t KxDimensionWriter::Write(KxDrawSheet& sheet, std::vector<tagDRAWDESC*>& elements, std::uint64_t groupId,
                                      KxFeedback& feedback)
{
    if (elements.empty()) return 0;
    KxDrawUndo* undo = sheet.GetUndo(1);
    if (!undo) {
        Free(elements);
        return 0;
    }
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(static_cast<std::int64_t>(elements.size()), groupId);
    undo->SetFeedback(nullptr);
    if (!go) {
        Free(elements);
        return 0;
    }
    sheet.LockEdit(0);
    sheet.ClearSelection();
    for (tagDRAWDESC* e : elements)
        sheet.EditReplace(sheet.GetLastElement(), nullptr, e, 1);
    undo->CloseGroup();
    const auto written = static_cast<std::int64_t>(elements.size());
    elements.clear();
    return written;
}
