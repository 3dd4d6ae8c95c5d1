// The user interface of the equal-point tasks: the tolerance dialog of the search for points at equal positions,
// shown for every KxEqualPosDecision of a dialog feedback, and the starting of the two task dialogs from the main
// view's task functions (other functions go on to the family that was installed before).

#include "api/KxCoorFacade.h"
#include "api/KxTaskCall.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/ui/KxEqualPointDialog.h"
#include "project/KxTaskDispatch.h"
#include "ptnames/KxEqualPosDecision.h"
#include "ptnames/ui/KxEqualNameDialog.h"
#include "ptnames/ui/KxEqualPosDialog.h"

namespace kxequaldialogs
{
class TaskFamily : public KxCoorFacade
{
public:
    explicit TaskFamily(KxCoorFacade* next) : m_next(next) {}

    KxTaskDialog* RunTask(KxTaskCall& call) override
    {
        auto* parent = static_cast<kxw::Wnd*>(call.view);
        if (call.project && call.function == QLatin1String("KxEqualNameDialog"))
            return new KxEqualNameDialog(parent, call.project);
        if (call.project && call.function == QLatin1String("KxEqualPosDialog"))
            return new KxEqualPosDialog(parent, call.project);
        if (m_next) return m_next->RunTask(call);
        call.available = false;
        return nullptr;
    }

private:
    KxCoorFacade* m_next;
};
} // namespace kxequaldialogs

KXW_REGISTER_RESOURCES(KxEqualDialogs)
{
    (void)r;
    static kxequaldialogs::TaskFamily family(KxTaskDispatch::GetDialogFamily());
    KxTaskDispatch::SetDialogFamily(&family);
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
