/*
 * Records what a computation reports and asks, and steers it with scripted replies. Both Progress
 * overloads store their value first and then share one call counter in NextProgress.
 */
#include "testsupport/KxRecordingFeedback.h"

#include "utilities/KxDecision.h"

bool KxRecordingFeedback::NextProgress()
{
    ++m_progressCalls;
    // With m_stopAt 3, calls 1 and 2 give true, call 3 and later ones false; 0 never stops.
    return m_stopAt == 0 || m_progressCalls < m_stopAt;
}

bool KxRecordingFeedback::Progress(double percent)
{
    m_percents.append(percent);
    return NextProgress();
}

bool KxRecordingFeedback::Progress(const QString& text)
{
    m_texts.append(text);
    return NextProgress();
}

std::int64_t KxRecordingFeedback::Ask(const KxQuestion& question)
{
    std::int64_t answer = m_defaultAnswer;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_questions.append(Asked{question, answer});
    return answer;
}

bool KxRecordingFeedback::Decide(KxDecision& decision)
{
    // Recorded before m_decide runs, so the text is the one the decision arrived with.
    m_decisions.append(QString::number(decision.GetDialogId()) + QStringLiteral(": ") + decision.GetText());
    return m_decide && m_decide(decision);
}

void KxRecordingFeedback::Note(const QString& module, const QString& text)
{
    m_notes.append(module + QStringLiteral(": ") + text);
}

QStringList KxRecordingFeedback::Messages() const
{
    QStringList messages;
    for (const Asked& asked : m_questions)
        messages.append(asked.question.Message());
    return messages;
}
