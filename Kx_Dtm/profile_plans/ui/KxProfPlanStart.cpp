#include "profile_plans/ui/KxProfPlanStart.h"

#include "api/KxTaskCall.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfPlanStarter.h"
#include "profile_plans/ui/KxLprofPlanDialog.h"
#include "profile_plans/ui/KxQprofPlanDialog.h"
#include "profile_plans/ui/KxXprofPlanDialog.h"

KXW_REGISTER_RESOURCES(KxProfPlanStart)
{
    (void)r;
    KxProfPlanStarter::SetStarter(&KxProfPlanStart::RunPlanDialog);
}

KxTaskDialog* KxProfPlanStart::RunPlanDialog(KxTaskCall& call)
{
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    if (call.taskId == KxXprofPlanDialog::kTaskId) return new KxXprofPlanDialog(call.project, parent);
    if (call.arg) return new KxQprofPlanDialog(call.project, parent);
    return new KxLprofPlanDialog(call.project, parent);
}
