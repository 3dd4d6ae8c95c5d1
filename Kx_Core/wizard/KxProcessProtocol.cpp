/*
 * Lets a long computation be interrupted by asking rather than by force: two flags record that it
 * was started and that it may go on, and the computation must look at the result of Continue to
 * stop. Start sets both, a confirmed question or a closing window clears only the second, and End
 * clears both. Separately, it keeps the names of the settings sections, so that they can be saved
 * and released together.
 */
#include "wizard/KxProcessProtocol.h"

#include "files/KxPersistence.h"
#include "platform/KxMessagePump.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "wizard/KxWizardTexts.h"

namespace
{
constexpr unsigned kPictureQuestion = 1075;
constexpr unsigned kPictureLightning = 1095;
constexpr unsigned kClosedWhileRunningId = 5391;
} // namespace

KxProcessProtocol::KxProcessProtocol(const QString& module, unsigned questionId, KxPersistence* persist)
    : m_strModule(module), m_strQuestion(kxwizard::Text(questionId)), m_pPersist(persist)
{
}

KxProcessProtocol::~KxProcessProtocol()
{
    if (m_pPersist)
        for (const QString& section : std::as_const(m_sections))
            m_pPersist->Release(section);
}

int KxProcessProtocol::LoadSection(int scope, const QString& section)
{
    m_sections.append(section);
    return m_pPersist ? m_pPersist->LoadINI(scope, section) : 0;
}

int KxProcessProtocol::SaveSections(int release)
{
    int result = 0;
    if (m_pPersist)
        for (const QString& section : std::as_const(m_sections))
            result = m_pPersist->SaveINI(section, release);
    // Emptying the list keeps the destructor from releasing the same sections a second time.
    if (release)
        m_sections.clear();
    return result;
}

QString KxProcessProtocol::QuestionText(unsigned id)
{
    return id ? kxwizard::Text(id) : QString();
}

void KxProcessProtocol::Start(const QString& question)
{
    // A press from before the start (an Escape that closed a menu) is no wish to stop this process.
    kxw::KeyState& keys = kxw::KeyState::Instance();
    keys.ForgetPress(kxm::VK_PAUSE);
    keys.ForgetPress(kxm::VK_ESCAPE);
    m_nStarted = 1;
    m_nContinuing = 1;
    if (!question.isEmpty())
        m_strQuestion = question;
}

int KxProcessProtocol::Continue(unsigned helpId, KxFeedback& feedback)
{
    // The message dispatched here may itself end or stop the process, so the flag is read only
    // after it.
    kxw::MessagePump::Turn();
    kxw::KeyState& keys = kxw::KeyState::Instance();
    // Both keys are read before the test, because a direct || would leave Escape unread whenever
    // Pause was down.
    const short pause = keys.GetAsyncKeyState(kxm::VK_PAUSE);
    const short escape = keys.GetAsyncKeyState(kxm::VK_ESCAPE);
    if (pause != 0 || escape != 0)
        Ask(helpId, 0, feedback);
    return m_nContinuing;
}

int KxProcessProtocol::Ask(unsigned helpId, int stronger, KxFeedback& feedback)
{
    // Once the user has agreed to stop, further calls return 0 and the question is not repeated.
    if (!m_nStarted || !m_nContinuing)
        return 0;
    const unsigned picture = stronger ? kPictureLightning : kPictureQuestion;
    // The question is passed as an argument to "%s", so a percent sign in it is not taken for a
    // format.
    if (feedback.Ask(m_strModule, helpId, picture, 0, QStringLiteral("%s"), m_strQuestion) == 1)
        m_nContinuing = 0;
    return 1;
}

void KxProcessProtocol::End()
{
    m_nStarted = 0;
    m_nContinuing = 0;
}

void KxProcessProtocol::WarnClosed(unsigned helpId, KxFeedback& feedback)
{
    if (!m_nContinuing)
        return;
    feedback.Ask(m_strModule, helpId, kPictureQuestion, 0, QStringLiteral("%s"), kxwizard::Text(kClosedWhileRunningId));
    m_nContinuing = 0;
}
