// The dialogs of the network library's decisions: the additional-unknowns dialog for the assignment of an unknown
// to an observation group and the data snooping's question at a blunder. KxNetRegisterResources installs them.

#include "adjust/KxNetSnoopingDecision.h"
#include "adjust/KxNetUnknownDecision.h"
#include "adjust/ui/KxBaardaDialog.h"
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

// OK with "&Deweight" confirms the deweighting; the further-blunder choice steers the rest of the loop.
bool AskSnooping(KxNetSnoopingDecision& decision)
{
    KxBaardaDialog dialog(decision.description, decision.first ? 1 : 0, {decision.sigma, decision.newSigma}, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.continuation = dialog.GetFurtherMode();
    return true;
}
} // namespace kxnetdecisiondialogs

/// Installs the dialogs of the library's decisions (KxNetUnknownDecision, KxNetSnoopingDecision).
void KxNetInstallDecisionDialogs()
{
    KxDecisionDialogs::Install<KxNetUnknownDecision>(kxnetdecisiondialogs::AskUnknown);
    KxDecisionDialogs::Install<KxNetSnoopingDecision>(kxnetdecisiondialogs::AskSnooping);
}
