// KxDrawFont: the user's assignment of the slots and choice of a slot, through their decisions.

#include "objects/KxDrawFont.h"

#include "objects/KxDrawFontAssignDecision.h"
#include "objects/KxDrawFontAssignments.h"
#include "objects/KxDrawFontChoiceDecision.h"
#include "utilities/KxFeedback.h"

// Puts slot questions to the user as decision objects and takes over the answer only when Decide
// succeeds. ShowFonts then rereads the stored assignments through a fresh object and updates the
// slots that differ.
int KxDrawFont::ShowFonts(int slot, KxFeedback& feedback)
{
    KxDrawFontAssignDecision decision(slot);
    if (!feedback.Decide(decision)) return 0;
    KxDrawFontAssignments stored;
    int changed = 0;
    for (int i = 0; i < kSlots; ++i) {
        const unsigned type = stored.GetFontType(i);
        const QString face = type == 0 ? stored.GetFontName(i) : QString();
        // Faces are compared for device slots only, since a vector slot may still hold an older
        // face and would otherwise count as changed every time.
        if (type == GetFontType(i) && (type != 0 || face == GetName(i))) continue;
        SetSlot(i, stored.GetFontName(i));
        changed = 1;
    }
    return changed;
}

int KxDrawFont::SelectFont(int slot, double values[2], const QPoint* position, KxFeedback& feedback)
{
    KxDrawFontChoiceDecision decision(slot, values[0], values[1], position);
    if (!feedback.Decide(decision)) return -1;
    values[0] = decision.slant;
    values[1] = decision.widthFactor;
    return decision.slot;
}
