// The dialogs of the network library's decisions: the additional-unknowns dialog for the assignment of an unknown
// to an observation group. KxNetRegisterResources installs them.

#include "adjust/KxNetUnknownDecision.h"
#include "adjust/ui/KxNetUnknownDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"

namespace kxnetdecisiondialogs
{
bool AskUnknown(KxNetUnknownDecision& decision)
{
    KxNetUnknownDialog dialog(decision.kind, decision.group, decision.numbers, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.result = dialog.GetResult();
    return true;
}
} // namespace kxnetdecisiondialogs

/// Installs the dialogs of the library's decisions (KxNetUnknownDecision).
void KxNetInstallDecisionDialogs()
{
    KxDecisionDialogs::Install<KxNetUnknownDecision>(kxnetdecisiondialogs::AskUnknown);
}
