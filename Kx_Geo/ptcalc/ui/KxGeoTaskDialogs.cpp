#include "ptcalc/ui/KxGeoTaskDialogs.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "ctrltrans/ui/KxTrans2dDialog.h"
#include "facade/KxGeoFacade.h"
#include "obstasks/ui/KxObsIdentifyDialog.h"
#include "obstasks/ui/KxObsListDialog.h"
#include "obstasks/ui/KxObsUniteDialog.h"
#include "obstasks/ui/KxSeekDialogs.h"
#include "ptcalc/ui/KxCut2DistDialog.h"
#include "ptcalc/ui/KxCut3DistDialog.h"
#include "ptcalc/ui/KxPolar1Dialog.h"
#include "ptcalc/ui/KxResectionDialog.h"
#include "ptcalc/ui/KxSectionDialog.h"
#include "traverse/ui/KxOrientDialog.h"
#include "traverse/ui/KxRightAngleTravDlg.h"
#include "traverse/ui/KxTraverse1dDialog.h"
#include "traverse/ui/KxTraverse2dDialog.h"
#include "traverse/ui/KxTraverse3dDialog.h"

namespace
{
/// The plane Helmert task over the control points of the project and the second project.
KxTaskDialog* RunTrans2d(const KxTaskCall& call, kxw::Wnd* parent)
{
    KxProject* second = call.SecondProject();
    if (!second || !call.indices || !call.secondIndices) return nullptr;
    auto* dialog = new KxTrans2dDialog(parent, call.project, second->GetPointArray(), *call.indices,
                                       *call.secondIndices);
    dialog->SetReplaceMessage(call.message);
    return dialog;
}
} // namespace

KxTaskDialog* KxGeoTaskDialogs::Run(KxTaskCall& call, KxGeoFacade& geo)
{
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    if (call.function == QLatin1String("RunSectionDialog")) return new KxSectionDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunResectionDialog")) return new KxResectionDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunPolar1Dialog")) return new KxPolar1Dialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunIntersect3DistDialog"))
        return new KxCut3DistDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunIntersect2DistDialog"))
        return new KxCut2DistDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunTransControlDialog") && call.arg == 2) return RunTrans2d(call, parent);
    // The traverse dialogs: the station orientation on the point of the call.
    if (call.function == QLatin1String("RunOrientDialog") && call.index >= 0)
        return new KxOrientDialog(parent, call.project, &geo, call.index);
    if (call.function == QLatin1String("RunTraverseDialog") && call.arg == 1)
        return new KxTraverse1dDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunTraverseDialog") && call.arg == 2)
        return new KxTraverse2dDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunTraverseDialog") && call.arg == 3)
        return new KxTraverse3dDialog(parent, call.project, &geo);
    if (call.function == QLatin1String("RunTraverseDialog") && call.arg == 4)
        return new KxRightAngleTravDlg(parent, call.project, &geo);
    // The observation tasks: the searches for points matching an observation by observation kind (none for other
    // kinds); the modal observation list, uniting and identification of stations as direct commands (result 1
    // when done).
    if (call.function == QLatin1String("RunSeekObsDialog")) return KxSeekDialogs::Create(call.arg, parent, call.project);
    using ObsCommand = int (*)(KxGeoFacade&, kxw::Wnd*);
    const std::pair<const char*, ObsCommand> obsCommands[] = {{"ListPolar", &KxObsListDialog::Run},
                                                              {"UnitePolar", &KxObsUniteDialog::Run},
                                                              {"IdentifyPolar", &KxObsIdentifyDialog::Run}};
    for (const auto& [name, command] : obsCommands) {
        if (call.function != QLatin1String(name)) continue;
        call.result = command(geo, parent);
        return nullptr;
    }
    call.available = false;
    return nullptr;
}

void KxGeoInstallTaskDialogs()
{
    KxGeoFacade::SetDialogFamily(&KxGeoTaskDialogs::Run);
}
