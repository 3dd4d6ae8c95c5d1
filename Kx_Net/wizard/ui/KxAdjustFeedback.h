#pragma once
// KxAdjustFeedback: the feedback a computing page of the adjustment wizard hands the engine: that of a wizard page
// (progress to the page, the rest to the wizard's feedback), and before the data snooping asks whether to deweight
// an observation the wizard marks that observation in the view.

#include "wizard/ui/KxPageFeedback.h"

class KxAdjustDialog;
class KxStepPage;

class KxAdjustFeedback : public KxPageFeedback
{
public:
    KxAdjustFeedback(KxAdjustDialog& wizard, KxStepPage& page);

    bool Decide(KxDecision& decision) override;

private:
    KxAdjustDialog& m_wizard;
};
