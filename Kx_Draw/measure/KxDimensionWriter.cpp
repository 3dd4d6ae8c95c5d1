/*
 * Hands finished label elements to a sheet inside one undo group. Both ways of writing start a
 * group sized to the list, clear the selection, insert the elements one by one behind the sheet's
 * last one, empty the list and close the group. They differ when the group is refused: Write frees
 * the elements, Append leaves them in the list.
 */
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

KxDrawUndo* KxDimensionWriter::OpenGroup(KxDrawSheet& sheet, std::int64_t count, std::uint64_t groupId,
                                         KxFeedback& feedback)
{
    KxDrawUndo* undo = sheet.GetUndo(1);
    if (!undo) return nullptr;
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(count, groupId);
    // Detached before the result is tested, so the undo object keeps no pointer to the caller's
    // feedback on either path.
    undo->SetFeedback(nullptr);
    if (!go) return nullptr;
    sheet.LockEdit(0);
    sheet.ClearSelection();
    return undo;
}

std::int64_t KxDimensionWriter::Write(KxDrawSheet& sheet, std::vector<tagDRAWDESC*>& elements, std::uint64_t groupId,
                                      KxFeedback& feedback)
{
    if (elements.empty()) return 0;
    KxDrawUndo* undo = OpenGroup(sheet, static_cast<std::int64_t>(elements.size()), groupId, feedback);
    if (!undo) {
        Free(elements);
        return 0;
    }
    // The last element is asked for again on each pass, so the labels keep the list's order in the
    // sheet.
    for (tagDRAWDESC* e : elements)
        sheet.EditReplace(sheet.GetLastElement(), nullptr, e, 1);
    undo->CloseGroup();
    const auto written = static_cast<std::int64_t>(elements.size());
    // Cleared without freeing, as the sheet has taken the elements; the count had to be read
    // first.
    elements.clear();
    return written;
}

bool KxDimensionWriter::Append(KxDrawSheet& sheet, std::vector<tagDRAWDESC*>& elements, KxFeedback& feedback)
{
    KxDrawUndo* undo = sheet.GetUndo(1);
    if (!undo) return false;
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(static_cast<std::int64_t>(elements.size()), 0);
    undo->SetFeedback(nullptr);
    if (!go) return false;
    const int lock = sheet.LockEdit(0);
    sheet.ClearSelection();
    for (tagDRAWDESC* e : elements)
        sheet.EditReplace(sheet.GetLastElement(), nullptr, e, 1);
    elements.clear();
    sheet.LockEdit(lock);
    undo->CloseGroup();
    return true;
}
