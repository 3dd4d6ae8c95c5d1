// The dialogs of the observation display's decisions: "Ansicht der Messwerte" for the view and "Messwerte" for the
// kinds drawn into a sheet. KxGeoRegisterResources installs them.

#include "framework/ui/KxDecisionDialogs.h"
#include "obsanalysis/KxObsDrawDecision.h"
#include "obsanalysis/KxObsViewDecision.h"
#include "obsmodel/ui/KxDrawObsDialog.h"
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

bool AskSheetKinds(KxObsDrawDecision& decision)
{
    KxDrawObsDialog dialog(decision.at, decision.show, decision.showObs, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.show = dialog.GetKinds();
    decision.accepted = true;
    return true;
}
} // namespace kxviewobsdecisiondialog

/// Installs "Ansicht der Messwerte" for KxObsViewDecision and "Messwerte" for KxObsDrawDecision.
void KxGeoInstallViewObsDialog()
{
    KxDecisionDialogs::Install<KxObsViewDecision>(kxviewobsdecisiondialog::AskView);
    KxDecisionDialogs::Install<KxObsDrawDecision>(kxviewobsdecisiondialog::AskSheetKinds);
}
