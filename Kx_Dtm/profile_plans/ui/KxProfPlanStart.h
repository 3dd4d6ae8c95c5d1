#pragma once
// KxProfPlanStart: the start of the profile plan wizards from the project function "RunPlanDialog" (as
// KxProfiles::RunPlanDialog does): the line-profile wizard on the active polyline for the command 34221, else the
// cross-section wizard when the call's argument is set (34229), else the longitudinal wizard (34220).

struct KxTaskCall;
class KxTaskDialog;

class KxProfPlanStart
{
public:
    static KxTaskDialog* RunPlanDialog(KxTaskCall& call);
};
