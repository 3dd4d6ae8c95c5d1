// The dialogs of the point store's decisions: the multiple-point dialog on a name clash, the project-area dialog
// and the zone selection. KxCoreRegisterResources installs them.

#include "app/ui/KxSelectDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "points/KxPointAreaDecision.h"
#include "points/KxPointClashDecision.h"
#include "points/KxZoneDecision.h"
#include "points/ui/KxMultiPointDialog.h"
#include "points/ui/KxPointBoxDialog.h"
#include "utilities/KxServices.h"

namespace
{
// Hands both points to the dialog and copies the answer into the decision. The choice is taken
// over as a plain number, so the dialog's Decision values must agree with those of
// KxPointClashDecision.
bool DecideClash(KxPointClashDecision& decision)
{
    const tagPTITEM& old = decision.old;
    const tagPTITEM& fresh = decision.fresh;
    KxMultiPointDialog dialog(old.name, old.x, old.y, old.z, old.validity, &old.info, fresh.x, fresh.y, fresh.z,
                              fresh.validity, &fresh.info, decision.followMode);
    const bool confirmed = dialog.DoModal() == IDOK;
    // Taken over before the test for OK because Cancel changes it too: mode 10 comes back as 14,
    // and returning first would lose that.
    decision.followMode = dialog.GetFollowMode();
    if (!confirmed)
        return false;
    decision.choice = dialog.GetDecision();
    tagPTITEM& result = decision.result;
    const unsigned validity = dialog.GetResultPoint(result.name, &result.x, &result.y, &result.z, &result.info);
    // GetResultPoint returns 0 for the other choices; assigning it unconditionally would wipe the
    // validity already in result.
    if (decision.choice == KxPointClashDecision::kTakeValues)
        result.validity = validity;
    return true;
}

/// The area comes back as the dialog leaves it, confirmed or not.
bool DecideArea(KxPointAreaDecision& decision)
{
    KxPointBoxDialog dialog(&decision.area, decision.positioned);
    const bool confirmed = dialog.DoModal() == IDOK;
    dialog.GetRect(&decision.area);
    return confirmed;
}

// Offers decision.rows as a list. On OK the selected index goes to row; otherwise row keeps its
// value and false is the sole sign.
bool DecideZone(KxZoneDecision& decision)
{
    KxSelectDialog select(KxZoneDecision::kDialogId,
                          decision.parentToMainWindow ? KxServices::Get().GetMainWindow() : nullptr);
    select.SetListTitle(5416u);
    select.SetInfoText(5417u);
    select.ShowButtonBar();
    select.SetHelpID(decision.helpId);
    for (const QString& row : decision.rows)
        select.AddItem(row);
    if (select.DoModal() != IDOK)
        return false;
    decision.row = select.GetSelIndex();
    return true;
}
} // namespace

// Each function is registered under its decision type. A further dialog needs a function taking
// its decision by reference and an Install line here.
void KxCoreInstallDecisionDialogs()
{
    KxDecisionDialogs::Install<KxPointClashDecision>(DecideClash);
    KxDecisionDialogs::Install<KxPointAreaDecision>(DecideArea);
    KxDecisionDialogs::Install<KxZoneDecision>(DecideZone);
}
