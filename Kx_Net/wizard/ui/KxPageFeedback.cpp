/*
 * Progress goes to the page, whose nonzero ShowProcess answer means carry on, while questions,
 * notes and decisions pass unchanged to the wizard's feedback and bring back its answers.
 */
#include "wizard/ui/KxPageFeedback.h"

#include "wizard/ui/KxStepPage.h"

bool KxPageFeedback::Progress(double percent)
{
    return m_page.ShowProcess(percent) != 0;
}

bool KxPageFeedback::Progress(const QString& text)
{
    return m_page.ShowProcess(text) != 0;
}

std::int64_t KxPageFeedback::Ask(const KxQuestion& question)
{
    return m_wizard.Ask(question);
}

void KxPageFeedback::Note(const QString& module, const QString& text)
{
    m_wizard.Note(module, text);
}

bool KxPageFeedback::Decide(KxDecision& decision)
{
    return m_wizard.Decide(decision);
}
