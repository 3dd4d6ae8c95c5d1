// The dialog of the observation view's decision: "Ansicht der Messwerte". KxGeoRegisterResources installs it.

#include "framework/ui/KxDecisionDialogs.h"
#include "obsanalysis/KxObsViewDecision.h"
#include "obsmodel/ui/KxViewObsDialog.h"
#include "platform/KxIds.h"

namespace kxviewobsdecisiondialog
{
bool AskView(KxObsViewDecision& decision)
{
    KxViewObsDialog dialog(decision.background, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    for (int k = 0; k < KxViewObsDialog::kKinds; ++k) {
        decision.colors[size_t(k)] = dialog.GetColor(k);
        decision.show[size_t(k)] = dialog.IsShown(k) ? 1 : 0;
    }
    decision.showObs = dialog.AsObserved() ? 1 : 0;
    decision.showPolar = dialog.PolarPoints() ? 1 : 0;
    decision.accepted = true;
    return true;
}
} // namespace kxviewobsdecisiondialog

/// Installs "Ansicht der Messwerte" for KxObsViewDecision.
void KxGeoInstallViewObsDialog()
{
    KxDecisionDialogs::Install<KxObsViewDecision>(kxviewobsdecisiondialog::AskView);
}
