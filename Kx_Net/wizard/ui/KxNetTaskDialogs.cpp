// The network's task dialogs as the project view starts them through the facade (KxNetFacade::RunTask):
// the adjustment wizard of the network's kind, the modal dialog of the standard-error multipliers, the
// observation editor and the distance analysis.
// KxNetRegisterResources installs the family.

#include "facade/KxNetFacade.h"
#include "facade/ui/KxAnalyzeDialog.h"
#include "facade/ui/KxEditObsDialog.h"
#include "facade/ui/KxEditSigmaDialog.h"
#include "platform/KxIds.h"
#include "wizard/ui/KxAdjustDialog.h"

namespace kxnettaskdialogs
{
KxTaskDialog* Run(KxTaskCall& call, KxNetFacade& net)
{
    if (call.function == QLatin1String("FactorSigmas")) {
        KxEditSigmaDialog dialog(net, static_cast<kxw::Wnd*>(call.view));
        call.result = dialog.DoModal() == IDOK ? 1 : 0;
        return nullptr;
    }
    if (call.function == QLatin1String("RunEditObsDialog"))
        return new KxEditObsDialog(static_cast<kxw::Wnd*>(call.view), *net.GetNetwork(), call.project);
    if (call.function == QLatin1String("RunAnalyzeDialog"))
        return new KxAnalyzeDialog(static_cast<kxw::Wnd*>(call.view), *net.GetNetwork(), call.project);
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
