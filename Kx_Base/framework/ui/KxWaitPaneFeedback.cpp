/*
 * Runs a KxWaitPane without a parent and forwards progress, questions and notes to a
 * KxDialogFeedback bound to that pane, so the pane lives exactly as long as the feedback object.
 */
#include "framework/ui/KxWaitPaneFeedback.h"

#include "framework/ui/KxWaitPane.h"

// m_pane is declared before m_feedback, so the pane exists when its pointer is handed over and is
// destroyed after its user. Precision -1 selects the plain progress control.
KxWaitPaneFeedback::KxWaitPaneFeedback(unsigned titleId)
    : m_pane(std::make_unique<KxWaitPane>(titleId, nullptr, -1, 0)), m_feedback(m_pane.get())
{
}

KxWaitPaneFeedback::~KxWaitPaneFeedback() = default;

bool KxWaitPaneFeedback::Progress(double percent)
{
    return m_feedback.Progress(percent);
}

bool KxWaitPaneFeedback::Progress(const QString& text)
{
    return m_feedback.Progress(text);
}

std::int64_t KxWaitPaneFeedback::Ask(const KxQuestion& question)
{
    return m_feedback.Ask(question);
}

void KxWaitPaneFeedback::Note(const QString& module, const QString& text)
{
    m_feedback.Note(module, text);
}
