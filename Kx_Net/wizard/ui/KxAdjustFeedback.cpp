/*
 * Marks the session's worst observation in the view before a data snooping question is put, then
 * hands every decision on to the page feedback.
 */
#include "wizard/ui/KxAdjustFeedback.h"

#include "adjust/KxNetSnoopingDecision.h"
#include "wizard/ui/KxAdjustDialog.h"

KxAdjustFeedback::KxAdjustFeedback(KxAdjustDialog& wizard, KxStepPage& page)
    : KxPageFeedback(wizard.Feedback(), page), m_wizard(wizard)
{
}

bool KxAdjustFeedback::Decide(KxDecision& decision)
{
    std::int64_t station = 0, target = 0;
    // Other decisions, or a session without a worst observation, leave the current marker as it
    // is.
    if (dynamic_cast<KxNetSnoopingDecision*>(&decision) && m_wizard.Session().GetWorstObservation(station, target))
        m_wizard.ShowObservation(station, target);
    return KxPageFeedback::Decide(decision);
}
