#include "ptcalc/ui/KxGeoTaskDialogs.h"

#include "api/KxTaskCall.h"
#include "facade/KxGeoFacade.h"
#include "ptcalc/ui/KxCut2DistDialog.h"
#include "ptcalc/ui/KxCut3DistDialog.h"
#include "ptcalc/ui/KxPolar1Dialog.h"
#include "ptcalc/ui/KxResectionDialog.h"
#include "ptcalc/ui/KxSectionDialog.h"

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
    call.available = false;
    return nullptr;
}

void KxGeoInstallTaskDialogs()
{
    KxGeoFacade::SetDialogFamily(&KxGeoTaskDialogs::Run);
}
