// The user interface of the equal-point tasks: the tolerance dialog of the search for points at equal positions,
// shown for every KxEqualPosDecision of a dialog feedback, and the starting of the two task dialogs from the main
// view's task functions, registered in the project's dialog family.

#include "api/KxTaskCall.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/ui/KxEqualPointDialog.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "ptnames/KxEqualPosDecision.h"
#include "ptnames/ui/KxEqualNameDialog.h"
#include "ptnames/ui/KxEqualPosDialog.h"

KXW_REGISTER_RESOURCES(KxEqualDialogs)
{
    (void)r;
    KxProjectDialogFamily::Register(QStringLiteral("KxEqualNameDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxEqualNameDialog(static_cast<kxw::Wnd*>(call.view), call.project) : nullptr;
    });
    KxProjectDialogFamily::Register(QStringLiteral("KxEqualPosDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxEqualPosDialog(static_cast<kxw::Wnd*>(call.view), call.project) : nullptr;
    });
    KxDecisionDialogs::Install<KxEqualPosDecision>([](KxEqualPosDecision& decision) {
        KxEqualPointDialog dialog(decision.store);
        if (dialog.DoModal() != IDOK) return false;
        decision.hzTolerance = dialog.GetPlanTolerance();
        decision.vtTolerance = dialog.GetHeightTolerance();
        decision.selectedOnly = dialog.IsSelectedOnly();
        decision.sameTypeOnly = dialog.IsSameTypeOnly();
        return true;
    });
}
