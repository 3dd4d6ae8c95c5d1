// The network's task dialogs as the project view starts them through the facade (KxNetFacade::RunTask):
// the adjustment and the prognosis wizard of the network's kind, the network design, the modal dialog of the
// standard-error multipliers, the epoch comparison and deformation wizards, the single-pipe diagrams, the title
// box, the set-up wizard of the asked kind (after the check of the observed points' provisional coordinates), the
// control-point editor, the observation editor and the distance analysis.
// KxNetRegisterResources installs the family.

#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "deformation/ui/KxCompEpochDialog.h"
#include "deformation/ui/KxCompareStructuresDialog.h"
#include "deformation/ui/KxDeformaDialog.h"
#include "facade/KxNetFacade.h"
#include "facade/ui/KxAnalyzeDialog.h"
#include "facade/ui/KxEditObsDialog.h"
#include "facade/ui/KxEditSigmaDialog.h"
#include "network/KxNetwork.h"
#include "pipecomp/ui/KxComparePipeDialog.h"
#include "pipecomp/ui/KxComparePipesDialog.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "utilities/KxFeedback.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxDesignDialog.h"
#include "wizard/ui/KxEditFixDialog.h"
#include "wizard/ui/KxPrognosDialog.h"
#include "wizard/ui/KxSetupDialog.h"

#include <QStringList>

namespace kxnettaskdialogs
{
/// The validity bits the network kind needs of its points (0 for another kind).
unsigned KindMask(unsigned kind)
{
    return kind == KxNetwork::kVertical ? 4u : kind == KxNetwork::kPlan ? 3u : kind == KxNetwork::kSpatial ? 7u : 0u;
}

/// The set-up wizard of the kind once the observed points may be used; call.result 1 when the provisional
/// coordinates are to be computed first.
KxTaskDialog* RunSetup(KxTaskCall& call, KxNetFacade& net)
{
    call.result = 0;
    KxProject& project = net.GetProject();
    auto* geo = dynamic_cast<KxGeo*>(project.GetFacade(KxCoorFacadeKind::Geo));
    if (!geo) return nullptr;
    const auto kind = static_cast<unsigned>(call.arg);
    QStringList observed;
    const std::int64_t count = geo->ExaminePointCategories(0, 0, kind == KxNetwork::kSpatial ? 1 : 0, 0);
    for (std::int64_t i = 0; i < count; ++i)
        observed << geo->GetPointName(i).trimmed();
    geo->ReleasePointCategories();
    const unsigned mask = KindMask(kind);
    std::int64_t unusable = 0;
    const std::int64_t examined = geo->ExaminePointCategories(mask, mask, kind == KxNetwork::kSpatial ? 1 : 0, 0);
    for (std::int64_t i = 0; i < examined; ++i)
        unusable += geo->GetPointCategory(i, nullptr) < 0 ? 1 : 0;
    geo->ReleasePointCategories();
    KxFeedback& feedback = call.feedback ? *call.feedback : KxFeedback::Default();
    int coordinates = 0;
    const int opens = net.CheckSetupPoints(kind, observed, unusable, coordinates, feedback);
    call.result = coordinates;
    if (!opens) return nullptr;
    KxSetupDialog* wizard = KxSetupDialog::Create(kind, static_cast<kxw::Wnd*>(call.view), project, call.project);
    if (wizard && call.feedback) wizard->SetFeedback(call.feedback);
    return wizard;
}

/// The open projects, the network's project first.
std::vector<KxProject*> OpenProjectsFrom(KxNetFacade& net)
{
    KxProject* current = &net.GetProject();
    std::vector<KxProject*> projects{current};
    for (KxProject* project : KxProject::GetOpenProjects())
        if (project != current) projects.push_back(project);
    return projects;
}

/// The epoch comparison over the open projects, the current one first.
KxTaskDialog* RunCompEpoch(KxTaskCall& call, KxNetFacade& net)
{
    return KxCompEpochDialog::Create(static_cast<kxw::Wnd*>(call.view), call.project, OpenProjectsFrom(net),
                                     call.feedback);
}

/// The comparison of points and pipes over the open projects, the current one first.
KxTaskDialog* RunPipeComp(KxTaskCall& call, KxNetFacade& net)
{
    return KxComparePipesDialog::Create(static_cast<kxw::Wnd*>(call.view), call.project, OpenProjectsFrom(net),
                                        call.feedback);
}

/// The single-pipe diagrams over the open projects that hold pipes.
KxTaskDialog* RunPipeSingle(KxTaskCall& call, KxNetFacade& net)
{
    return KxComparePipeDialog::Create(static_cast<kxw::Wnd*>(call.view), call.project, OpenProjectsFrom(net),
                                       call.feedback);
}

/// The network of a project through its network part, or null.
KxNetwork* NetworkOf(KxProject* project)
{
    const auto* net = project ? dynamic_cast<KxNetFacade*>(project->GetFacade(KxCoorFacadeKind::Net)) : nullptr;
    return net ? net->GetNetwork() : nullptr;
}

/// The deformation wizard over the open projects, the current one first: with arg 1 the analysis of two networks,
/// which needs the current project's network (null without), with 0 the comparison of epochs.
KxTaskDialog* RunDeformation(KxTaskCall& call, KxNetFacade& net)
{
    if (call.arg == 1 && !net.GetNetwork()) return nullptr;
    return KxDeformaDialog::Create(static_cast<kxw::Wnd*>(call.view), call.project, OpenProjectsFrom(net),
                                   call.arg == 1 ? 1 : 0, &NetworkOf, call.feedback);
}

KxTaskDialog* Run(KxTaskCall& call, KxNetFacade& net)
{
    if (call.function == QLatin1String("RunDeformationDialog")) return RunDeformation(call, net);
    if (call.function == QLatin1String("RunCompEpochDialog")) return RunCompEpoch(call, net);
    if (call.function == QLatin1String("RunPipeCompDialog")) return RunPipeComp(call, net);
    if (call.function == QLatin1String("RunPipeSingleDialog")) return RunPipeSingle(call, net);
    if (call.function == QLatin1String("RunSetupDialog")) return RunSetup(call, net);
    if (call.function == QLatin1String("RunEditFixDialog"))
        return KxEditFixDialog::Create(static_cast<kxw::Wnd*>(call.view), net.GetNetwork(), call.project);
    if (call.function == QLatin1String("CompareStructures")) {
        KxCompareStructuresDialog dialog(static_cast<kxw::Wnd*>(call.view));
        if (call.feedback) dialog.SetFeedback(call.feedback);
        call.result = dialog.DoModal() == IDOK ? 1 : 0;
        return nullptr;
    }
    if (call.function == QLatin1String("FactorSigmas")) {
        KxEditSigmaDialog dialog(net, static_cast<kxw::Wnd*>(call.view));
        call.result = dialog.DoModal() == IDOK ? 1 : 0;
        return nullptr;
    }
    if (call.function == QLatin1String("RunEditObsDialog"))
        return new KxEditObsDialog(static_cast<kxw::Wnd*>(call.view), *net.GetNetwork(), call.project);
    if (call.function == QLatin1String("RunAnalyzeDialog"))
        return new KxAnalyzeDialog(static_cast<kxw::Wnd*>(call.view), *net.GetNetwork(), call.project);
    if (call.function == QLatin1String("RunPrognosisDialog"))
        return KxPrognosDialog::Create(static_cast<kxw::Wnd*>(call.view), net.GetNetwork(), call.project);
    // The title box opens just inside the view's top-left corner.
    if (call.function == QLatin1String("SetTitle")) {
        const auto* view = static_cast<kxw::Wnd*>(call.view);
        const QPoint corner = view ? view->GetWindowRect().topLeft() : QPoint();
        call.result = net.SetTitle(corner + QPoint(10, 10), call.feedback ? *call.feedback : KxFeedback::Default());
        return nullptr;
    }
    if (call.function == QLatin1String("RunDesignDialog"))
        return new KxDesignDialog(static_cast<kxw::Wnd*>(call.view), call.project, net, call.feedback);
    if (call.function != QLatin1String("RunAdjustDialog")) {
        call.available = false;
        return nullptr;
    }
    return KxAdjustDialog::Create(static_cast<kxw::Wnd*>(call.view), net.GetNetwork(), call.project);
}
} // namespace kxnettaskdialogs

void KxNetInstallTaskDialogs()
{
    KxNetFacade::SetDialogFamily(&kxnettaskdialogs::Run);
}
