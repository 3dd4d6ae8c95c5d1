#pragma once
// KxAdjustPlanPage: the last page of the adjustment wizard, where the network plan is to be chosen. For now it
// only ends the wizard: its Finish applies the results of the earlier pages.

#include "wizard/ui/KxStepPage.h"

class KxAdjustPlanPage : public KxStepPage
{
public:
    static constexpr unsigned kTemplate = 28070;

    KxAdjustPlanPage();
};
