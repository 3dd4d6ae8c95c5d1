/*
 * Connects the profile plan wizards with the places that start them. Registration hands over three
 * function pointers: RunPlanDialog for the plan tasks, and two runners with which the layout page
 * opens its sub-dialogs. RunPlanDialog picks the wizard from the task id and the argument, while
 * each runner shows a modal dialog on the page's options and writes them back after OK.
 */
#include "profile_plans/ui/KxProfPlanStart.h"

#include "api/KxTaskCall.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfPlanStarter.h"
#include "platform/KxIds.h"
#include "profile_plans/ui/KxLprofPlanDialog.h"
#include "profile_plans/ui/KxProfAlignDialog.h"
#include "profile_plans/ui/KxProfLayoutDialog.h"
#include "profile_plans/ui/KxProfPage3.h"
#include "profile_plans/ui/KxQprofPlanDialog.h"
#include "profile_plans/ui/KxXprofPlanDialog.h"

namespace kxprofplanstart
{
/// "Weitere &Details..." of the layout page: the thinning, mirroring and zero shift of the plans.
bool RunDetails(kxw::Wnd* parent, KxProfPage3::Details& d)
{
    KxProfLayoutDialog dialog(d.crossPlan, &d.tsType, d.thinning, d.mirror, d.zeroShift, d.shiftTarget, &d.zeroType,
                              parent, parent);
    // Any answer but OK leaves before GetValues, so the caller sees false and nothing is written
    // back here.
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetValues(&d.tsType, &d.thinning, &d.mirror, &d.zeroShift, &d.shiftTarget, &d.zeroType);
    return true;
}
/// "&Achsgradiente...": the intermediate stations and the bands of the alignment's gradient.
bool RunAxisGradient(kxw::Wnd* parent, KxProfPlanDialog&, KxProfPage3::AxisOptions& o)
{
    KxProfAlignDialog dialog(o.intermediate, o.gradientBand, o.curvatureBand, o.crossfallBand, o.widthBand, parent);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetValues(&o.intermediate, &o.gradientBand, &o.curvatureBand, &o.crossfallBand, &o.widthBand);
    return true;
}
} // namespace kxprofplanstart

KXW_REGISTER_RESOURCES(KxProfPlanStart)
{
    (void)r;
    KxProfPlanStarter::SetStarter(&KxProfPlanStart::RunPlanDialog);
    KxProfPage3::SetDetailsRunner(&kxprofplanstart::RunDetails);
    KxProfPage3::SetAxisGradientRunner(&kxprofplanstart::RunAxisGradient);
}

// The wizard is created with new and returned without being opened; the caller takes over the
// pointer.
KxTaskDialog* KxProfPlanStart::RunPlanDialog(KxTaskCall& call)
{
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    // The task id is tested before the argument, so a call with this id gets this wizard whatever
    // its argument is.
    if (call.taskId == KxXprofPlanDialog::kTaskId) return new KxXprofPlanDialog(call.project, parent);
    if (call.arg) return new KxQprofPlanDialog(call.project, parent);
    return new KxLprofPlanDialog(call.project, parent);
}
