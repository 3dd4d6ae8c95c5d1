#pragma once
// KxProfPlanStarter: the entry of the profile plan wizards (the project function "RunPlanDialog"). The call's
// argument chooses the cross-section wizard (1) or the longitudinal one (0); the function "DrawLineProf" hands the
// active polyline and gets the line-profile wizard. The user interface installs the starter; without it the task
// answers that it is not available.

struct KxTaskCall;
class KxTaskDialog;

class KxProfPlanStarter
{
public:
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();
};
