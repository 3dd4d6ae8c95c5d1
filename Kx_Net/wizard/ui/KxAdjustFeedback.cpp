#include "wizard/ui/KxAdjustFeedback.h"

#include "adjust/KxNetSnoopingDecision.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxStepPage.h"

bool KxAdjustFeedback::Progress(double percent)
{
    return m_page.ShowProcess(percent) != 0;
}

bool KxAdjustFeedback::Progress(const QString& text)
{
    return m_page.ShowProcess(text) != 0;
}

std::int64_t KxAdjustFeedback::Ask(const KxQuestion& question)
{
    return m_wizard.Feedback().Ask(question);
}

void KxAdjustFeedback::Note(const QString& module, const QString& text)
{
    m_wizard.Feedback().Note(module, text);
}

bool KxAdjustFeedback::Decide(KxDecision& decision)
{
    std::int64_t station = 0, target = 0;
    if (dynamic_cast<KxNetSnoopingDecision*>(&decision) && m_wizard.Session().GetWorstObservation(station, target))
        m_wizard.ShowObservation(station, target);
    return m_wizard.Feedback().Decide(decision);
}
