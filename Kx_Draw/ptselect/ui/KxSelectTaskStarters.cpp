// The starting of the corridor and line-point task dialogs from the main view's task functions, registered in the
// project's dialog family under their class names.

#include "api/KxTaskCall.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "ptselect/ui/KxCastLinePointsDialog.h"
#include "ptselect/ui/KxSelCorrDialog.h"
#include "ptselect/ui/KxSelInLinesDialog.h"
#include "ptselect/ui/KxSelLinePointsDialog.h"

KXW_REGISTER_RESOURCES(KxSelectTaskStarters)
{
    (void)r;
    KxProjectDialogFamily::Register(QStringLiteral("KxSelCorrDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxSelCorrDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
    KxProjectDialogFamily::Register(QStringLiteral("KxSelLinePointsDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxSelLinePointsDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
    KxProjectDialogFamily::Register(QStringLiteral("KxSelInLinesDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxSelInLinesDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
    KxProjectDialogFamily::Register(QStringLiteral("KxCastLinePointsDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxCastLinePointsDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
}
