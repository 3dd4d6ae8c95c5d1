/*
 * Opens the groups plan by plan and, at the first plan that fails, takes back what was done so
 * far; Close later ends one plan's group.
 */
#include "selection/KxPlanUndoGroups.h"

#include "sheet/KxDrawUndo.h"

bool KxPlanUndoGroups::OpenAll(const std::vector<Plan>& plans, std::uint64_t id, KxFeedback& feedback)
{
    std::size_t opened = 0;
    for (; opened < plans.size(); ++opened) {
        KxDrawUndo* undo = plans[opened].undo;
        if (!undo) break;
        undo->SetFeedback(&feedback);
        if (!undo->StartGroup(plans[opened].size, id)) break;
    }
    if (opened == plans.size()) return true;
    // The plan at index `opened` got the feedback but no group, so it is reset without CloseGroup.
    for (std::size_t i = 0; i <= opened && i < plans.size(); ++i) {
        KxDrawUndo* undo = plans[i].undo;
        if (!undo) continue;
        if (i < opened) undo->CloseGroup();
        undo->SetID(0);
        undo->SetFeedback(nullptr);
    }
    return false;
}

void KxPlanUndoGroups::Close(KxDrawUndo* undo)
{
    undo->CloseGroup();
    undo->SetID(0);
    undo->SetFeedback(nullptr);
}
