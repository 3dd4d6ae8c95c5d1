#include "facade/ui/KxDtmTaskDialogs.h"

#include "api/KxTaskCall.h"
#include "display/ui/KxDtmLegendDialog.h"
#include "display/ui/KxDxfGridDialog.h"
#include "display/ui/KxNewGridDialog.h"
#include "facade/KxDtmFacade.h"
#include "tasks/ui/KxAddDtmDialog.h"
#include "tasks/ui/KxDiffModelDialog.h"
#include "tasks/ui/KxGradientDialog.h"

KxTaskDialog* KxDtmTaskDialogs::Run(KxTaskCall& call, KxDtmFacade& dtm)
{
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    if (call.function == QLatin1String("RunGridDialog")) {
        if (!dtm.IsValid()) return nullptr;
        if (call.arg) return new KxDxfGridDialog(parent, call.project, dtm);
        return new KxNewGridDialog(parent, call.project, dtm);
    }
    if (call.function == QLatin1String("RunDiffModelDialog")) {
        if (!dtm.IsValid()) return nullptr;
        return new KxDiffModelDialog(call.arg, parent, call.project, dtm);
    }
    if (call.function == QLatin1String("RunGradientDialog")) {
        if (!dtm.IsValid()) return nullptr;
        return new KxGradientDialog(parent, call.project, dtm);
    }
    if (call.function == QLatin1String("RunAddDtmDialog")) {
        if (!dtm.IsValid()) return nullptr;
        return new KxAddDtmDialog(parent, dtm);
    }
    if (call.function == QLatin1String("RunLegendDialog")) return new KxDtmLegendDialog(parent, call.project, dtm);
    call.available = false;
    return nullptr;
}

/// Installs the task dialogs as the facade's dialog family.
void KxDtmInstallTaskDialogs()
{
    KxDtmFacade::SetDialogFamily(&KxDtmTaskDialogs::Run);
}
