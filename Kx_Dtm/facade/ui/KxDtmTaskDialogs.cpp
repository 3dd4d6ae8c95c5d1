#include "facade/ui/KxDtmTaskDialogs.h"

#include "api/KxTaskCall.h"
#include "display/ui/KxDtmLegendDialog.h"
#include "display/ui/KxDxfGridDialog.h"
#include "display/ui/KxNewGridDialog.h"
#include "facade/KxDtmFacade.h"
#include "tasks/ui/KxAddDtmDialog.h"
#include "tasks/ui/KxDiffModelDialog.h"
#include "tasks/ui/KxGradientDialog.h"
#include "tasks/ui/KxNewDtmDialog.h"

namespace kxdtmtaskdialogs
{
/// The dialogs that work on a valid model, by the name of their starter; null for another name.
KxTaskDialog* ModelTaskOf(KxTaskCall& call, KxDtmFacade& dtm, kxw::Wnd* parent)
{
    if (call.function == QLatin1String("RunGridDialog")) {
        if (call.arg) return new KxDxfGridDialog(parent, call.project, dtm);
        return new KxNewGridDialog(parent, call.project, dtm);
    }
    if (call.function == QLatin1String("RunDiffModelDialog"))
        return new KxDiffModelDialog(call.arg, parent, call.project, dtm);
    if (call.function == QLatin1String("RunGradientDialog")) return new KxGradientDialog(parent, call.project, dtm);
    if (call.function == QLatin1String("RunAddDtmDialog")) return new KxAddDtmDialog(parent, dtm);
    return nullptr;
}

bool IsModelTask(const QString& function)
{
    static const QStringList names{QStringLiteral("RunGridDialog"), QStringLiteral("RunDiffModelDialog"),
                                   QStringLiteral("RunGradientDialog"), QStringLiteral("RunAddDtmDialog")};
    return names.contains(function);
}
} // namespace kxdtmtaskdialogs

KxTaskDialog* KxDtmTaskDialogs::Run(KxTaskCall& call, KxDtmFacade& dtm)
{
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    if (call.function == QLatin1String("BuildNew")) return new KxNewDtmDialog(parent, call.project, dtm);
    if (call.function == QLatin1String("RunLegendDialog")) return new KxDtmLegendDialog(parent, call.project, dtm);
    if (!kxdtmtaskdialogs::IsModelTask(call.function)) {
        call.available = false;
        return nullptr;
    }
    if (!dtm.IsValid()) return nullptr;
    return kxdtmtaskdialogs::ModelTaskOf(call, dtm, parent);
}

/// Installs the task dialogs as the facade's dialog family.
void KxDtmInstallTaskDialogs()
{
    KxDtmFacade::SetDialogFamily(&KxDtmTaskDialogs::Run);
}
