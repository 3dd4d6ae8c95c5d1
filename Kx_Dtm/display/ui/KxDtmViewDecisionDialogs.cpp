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

#include <algorithm>

namespace kxdtmviewdecisiondialogs
{
// Like the other functions here, returns false on cancel without setting accepted; the chosen
// values are copied into the decision only after IDOK.
bool AskLineView(KxDtmLineViewDecision& decision)
{
    KxViewLineDialog dialog(decision.fastDraw, nullptr);
    // The decision's line colours replace the dialog's own only when a line view was loaded;
    // otherwise the dialog keeps what it starts with.
    if (decision.settings.lineViewLoaded) dialog.SetLineColors(decision.settings.lineColor, decision.settings.lineShown);
    if (dialog.DoModal() != IDOK) return false;
    decision.settings = dialog.Settings();
    decision.accepted = true;
    return true;
}

bool AskContourView(KxDtmContourViewDecision& decision)
{
    // A reference into the decision, so GetContourData below writes its results straight into the
    // decision's settings.
    KxDtmViewSettings& settings = decision.settings;
    KxViewContourDialog dialog(settings, decision.lowest, decision.highest, decision.density, nullptr);
    // The same five values go in here and come back from GetContourData in the same order; a value
    // added to one call has to be added to the other.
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
    KxDtmViewSettings& settings = decision.settings;
    KxViewGradientDialog dialog(decision.lowest, decision.highest, decision.density, nullptr);
    // The base colour is signed in the settings and unsigned in the dialog. The casts keep the
    // bits, so -1 goes in as 0xFFFFFFFF and comes back as -1.
    dialog.SetGradientData(settings.gradientStep, static_cast<std::uint32_t>(settings.gradientColor),
                           settings.gradientTableMode, &settings.gradientColors, &settings.gradientLevels,
                           settings.shadingMode);
    if (dialog.DoModal() != IDOK) return false;
    std::uint32_t base = 0;
    // The shading mode is exchanged here too, so this dialog can change the value that the slope
    // dialogs start from. The base colour needs the local variable because the setting has the
    // other signedness.
    dialog.GetGradientData(&settings.gradientStep, &base, &settings.gradientTableMode, &settings.gradientColors,
                           &settings.gradientLevels, &settings.shadingMode);
    settings.gradientColor = static_cast<std::int32_t>(base);
    decision.density = dialog.DensityFactor();
    decision.accepted = true;
    return true;
}

bool AskSlopeView(KxDtmSlopeViewDecision& decision)
{
    // The dialog works from a copy, so writing the chosen values into the decision cannot alter
    // what it was opened with.
    const KxDtmViewSettings before = decision.settings;
    KxViewSlopeDialog dialog(before, nullptr);
    dialog.SetSlopeClasses(before.slopeColor, before.shadingMode, before.slopeClasses);
    if (dialog.DoModal() != IDOK) return false;
    KxDtmViewSettings& chosen = decision.settings;
    // Colour, shading mode and classes are the only settings taken over; the rest of the
    // decision's settings stays as it was.
    dialog.GetSlopeClasses(chosen.slopeColor, chosen.shadingMode, chosen.slopeClasses);
    decision.accepted = true;
    return true;
}

bool AskSlopeList(KxDtmSlopeListDecision& decision)
{
    const KxDtmViewSettings before = decision.settings;
    KxReportSlopeDialog dialog(before, nullptr);
    // The model's own classes, also while its slope display is not set up yet; without any, the stored ones.
    const int shown = before.slopeClasses.empty() ? before.shadingMode : std::max(before.shadingMode, 0);
    // With shading mode -1 and three classes the dialog is given mode 0; with mode -1 and no
    // classes it is given -1 unchanged.
    dialog.SetSlopeClasses(before.slopeColor, shown, before.slopeClasses);
    if (dialog.DoModal() != IDOK) return false;
    // GetSlopeClasses also hands out a colour and a mode, which are dropped here: the list takes
    // over the classes and the report mode but leaves the display's colour and shading mode
    // unchanged.
    std::int32_t color = 0;
    int mode = 0;
    dialog.GetSlopeClasses(color, mode, decision.settings.slopeClasses);
    decision.reportMode = dialog.GetReportMode();
    decision.accepted = true;
    return true;
}

/// The dialog of heights from the model for the decision, opened with its choices and taken over when confirmed.
template <class Dialog, class Decision> bool AskHeights(Decision& decision)
{
    // The dialog reads its starting choices from the decision itself, which is written again only
    // after IDOK.
    Dialog dialog(decision, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.scope = dialog.Scope();
    decision.visibleOnly = dialog.VisibleOnly();
    decision.list = dialog.WriteList();
    // Dialogs without NewProject skip this assignment at compile time, so their decision type
    // needs no newProject member. Renaming the method in a dialog would drop the assignment
    // without a compile error.
    if constexpr (requires { dialog.NewProject(); }) decision.newProject = dialog.NewProject();
    decision.accepted = true;
    return true;
}
} // namespace kxdtmviewdecisiondialogs

/// Installs the view dialogs for the view decisions of the terrain model and the dialogs of heights from the model.
void KxDtmInstallViewDialogs()
{
    // Each decision type gets one function, and the function's parameter type has to match the
    // type named in Install.
    KxDecisionDialogs::Install<KxDtmLineViewDecision>(kxdtmviewdecisiondialogs::AskLineView);
    KxDecisionDialogs::Install<KxDtmContourViewDecision>(kxdtmviewdecisiondialogs::AskContourView);
    KxDecisionDialogs::Install<KxDtmGradientViewDecision>(kxdtmviewdecisiondialogs::AskGradientView);
    KxDecisionDialogs::Install<KxDtmSlopeViewDecision>(kxdtmviewdecisiondialogs::AskSlopeView);
    KxDecisionDialogs::Install<KxDtmSlopeListDecision>(kxdtmviewdecisiondialogs::AskSlopeList);
    // Both template arguments are spelled out because the dialog type does not appear in
    // AskHeights' parameters and cannot be deduced.
    KxDecisionDialogs::Install<KxDtmPlaneHeightsDecision>(
        kxdtmviewdecisiondialogs::AskHeights<KxPointHeightDialog, KxDtmPlaneHeightsDecision>);
    KxDecisionDialogs::Install<KxDtmHeightDiffDecision>(
        kxdtmviewdecisiondialogs::AskHeights<KxHeightDiffDialog, KxDtmHeightDiffDecision>);
}
