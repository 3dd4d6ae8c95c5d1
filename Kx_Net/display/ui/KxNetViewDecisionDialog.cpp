// The dialog of the network view's decision: the "Network Display" dialog. KxNetRegisterResources installs it.

#include "display/KxNetViewDecision.h"
#include "display/ui/KxViewNetDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"

namespace kxnetviewdecisiondialog
{
bool AskView(KxNetViewDecision& decision)
{
    KxViewNetDialog dialog(decision.networkKind, decision.background, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.settings = dialog.Settings();
    decision.accepted = true;
    return true;
}
} // namespace kxnetviewdecisiondialog

/// Installs the "Network Display" dialog for KxNetViewDecision.
void KxNetInstallViewDialog()
{
    KxDecisionDialogs::Install<KxNetViewDecision>(kxnetviewdecisiondialog::AskView);
}
