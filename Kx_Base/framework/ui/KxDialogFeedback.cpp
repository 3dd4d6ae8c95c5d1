/*
 * Routes a computation's progress, questions, decisions and notes to the user interface, with two
 * separate paths for progress. Given a dialog, both Progress overloads ask its ShowProcess whether
 * to go on. Without one, a text creates the pane that later percentages use, until EndProgress
 * drops it.
 */
#include "framework/ui/KxDialogFeedback.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWaitPane.h"
#include "utilities/KxServices.h"

KxDialogFeedback::KxDialogFeedback(KxDialog* dialog) : m_dialog(dialog) {}

KxDialogFeedback::~KxDialogFeedback() = default;

bool KxDialogFeedback::Progress(double percent)
{
    // A dialog that runs no process has no stop for the user to press: the work goes on.
    if (m_dialog)
        return !m_dialog->IsProcessRunning() || m_dialog->ShowProcess(percent) != 0;
    return !m_pane || m_pane->ShowProcess(percent) != 0;
}

bool KxDialogFeedback::Progress(const QString& text)
{
    if (m_dialog)
        return !m_dialog->IsProcessRunning() || m_dialog->ShowProcess(text) != 0;
    // An existing pane is kept as it is by further texts; a stop can only come back through the
    // percentage overload.
    if (!m_pane)
        m_pane = std::make_unique<KxWaitPane>(text, nullptr, 1, 0);
    return true;
}

bool KxDialogFeedback::Decide(KxDecision& decision)
{
    return KxDecisionDialogs::Show(decision);
}

void KxDialogFeedback::EndProgress()
{
    m_pane.reset();
}

std::int64_t KxDialogFeedback::Ask(const KxQuestion& question)
{
    // A non-zero textId takes precedence over question.text.
    if (question.textId)
        return QueryBoxV(question.module, question.helpId, question.picture, question.flags, question.textId,
                         question.args);
    return QueryBoxV(question.module, question.helpId, question.picture, question.flags, question.text, question.args);
}

void KxDialogFeedback::Note(const QString& module, const QString& text)
{
    KxServices::Get().WriteNote(module, text);
}
