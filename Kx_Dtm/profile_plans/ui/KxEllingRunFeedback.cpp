/*
 * Passes calls on by kind: progress goes to the page set with Begin, everything else to the object
 * m_target returns at the time of the call.
 */
#include "profile_plans/ui/KxEllingRunFeedback.h"

#include "wizard/ui/KxStepPage.h"

void KxEllingRunFeedback::Begin(KxStepPage* page, double first, double range)
{
    m_page = page;
    m_first = first;
    m_range = range;
}

bool KxEllingRunFeedback::Progress(double percent)
{
    // With first 10 and range 40, 50 % shows as 30; without a page the answer is true.
    return !m_page || m_page->ShowProcess(m_first + m_range * percent / 100.0) != 0;
}

bool KxEllingRunFeedback::Progress(const QString& text)
{
    return !m_page || m_page->ShowProcess(text) != 0;
}

std::int64_t KxEllingRunFeedback::Ask(const KxQuestion& question)
{
    return m_target().Ask(question);
}

void KxEllingRunFeedback::Note(const QString& module, const QString& text)
{
    m_target().Note(module, text);
}

bool KxEllingRunFeedback::Decide(KxDecision& decision)
{
    return m_target().Decide(decision);
}
