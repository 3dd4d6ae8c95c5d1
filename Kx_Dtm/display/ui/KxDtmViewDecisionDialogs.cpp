// The dialogs of the view decisions of the terrain model: the line view, contour, gradient and slope dialogs and the
// slope classes of the slope list.
// KxDtmRegisterResources installs them.

#include "display/KxDtmHeightsDecision.h"
#include "display/KxDtmViewDecision.h"
#include "display/ui/KxHeightDiffDialog.h"
#include "display/ui/KxPointHeightDialog.h"
#include "display/ui/KxReportSlopeDialog.h"
#include "display/ui/KxViewContourDialog.h"
#include "display/ui/KxViewGradientDialog.h"
#include "display/ui/KxViewLineDialog.h"
#include "display/ui/KxViewSlopeDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"

namespace kxdtmviewdecisiondialogs
{
bool AskLineView(KxDtmLineViewDecision& decision)
{
    KxViewLineDialog dialog(decision.fastDraw, nullptr);
    if (decision.settings.lineViewLoaded) dialog.SetLineColors(decision.settings.lineColor, decision.settings.lineShown);
    if (dialog.DoModal() != IDOK) return false;
    decision.settings = dialog.Settings();
    decision.accepted = true;
    return true;
}

bool AskContourView(KxDtmContourViewDecision& decision)
{
    KxDtmViewSettings& settings = decision.settings;
    KxViewContourDialog dialog(settings, decision.lowest, decision.highest, decision.density, nullptr);
    dialog.SetContourData(settings.contourFlags, settings.contourInterval, settings.equidistantColor,
                          settings.individualLevels, settings.individualColor);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetContourData(settings.contourFlags, settings.contourInterval, settings.equidistantColor,
                          settings.individualLevels, settings.individualColor);
    decision.density = dialog.DensityFactor();
    decision.accepted = true;
    return true;
}

bool AskGradientView(KxDtmGradientViewDecision& decision)
{
    KxViewGradientDialog dialog(decision.density, nullptr);
    dialog.SetGradientData(decision.settings);
    if (dialog.DoModal() != IDOK) return false;
    decision.settings = dialog.GetGradientData();
    decision.density = dialog.Density();
    decision.accepted = true;
    return true;
}

bool AskSlopeView(KxDtmSlopeViewDecision& decision)
{
    KxViewSlopeDialog dialog(nullptr);
    dialog.SetSlopeClasses(decision.settings);
    if (dialog.DoModal() != IDOK) return false;
    decision.settings = dialog.GetSlopeClasses();
    decision.accepted = true;
    return true;
}
bool AskSlopeList(KxDtmSlopeListDecision& decision)
{
    KxReportSlopeDialog dialog(decision.settings.slopeClasses, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.settings.slopeClasses = dialog.Classes();
    decision.reportMode = dialog.ReportMode();
    decision.accepted = true;
    return true;
}

/// The dialog of heights from the model for the decision, opened with its choices and taken over when confirmed.
template <class Dialog, class Decision> bool AskHeights(Decision& decision)
{
    Dialog dialog(decision, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.scope = dialog.Scope();
    decision.visibleOnly = dialog.VisibleOnly();
    decision.list = dialog.WriteList();
    if constexpr (requires { dialog.NewProject(); }) decision.newProject = dialog.NewProject();
    decision.accepted = true;
    return true;
}
} // namespace kxdtmviewdecisiondialogs

/// Installs the view dialogs for the view decisions of the terrain model and the dialogs of heights from the model.
void KxDtmInstallViewDialogs()
{
    KxDecisionDialogs::Install<KxDtmLineViewDecision>(kxdtmviewdecisiondialogs::AskLineView);
    KxDecisionDialogs::Install<KxDtmContourViewDecision>(kxdtmviewdecisiondialogs::AskContourView);
    KxDecisionDialogs::Install<KxDtmGradientViewDecision>(kxdtmviewdecisiondialogs::AskGradientView);
    KxDecisionDialogs::Install<KxDtmSlopeViewDecision>(kxdtmviewdecisiondialogs::AskSlopeView);
    KxDecisionDialogs::Install<KxDtmSlopeListDecision>(kxdtmviewdecisiondialogs::AskSlopeList);
    KxDecisionDialogs::Install<KxDtmPlaneHeightsDecision>(
        kxdtmviewdecisiondialogs::AskHeights<KxPointHeightDialog, KxDtmPlaneHeightsDecision>);
    KxDecisionDialogs::Install<KxDtmHeightDiffDecision>(
        kxdtmviewdecisiondialogs::AskHeights<KxHeightDiffDialog, KxDtmHeightDiffDecision>);
}
