#include "framework/ui/KxDialogFeedback.h"

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "utilities/KxServices.h"

bool KxDialogFeedback::Progress(double percent)
{
    return !m_dialog || m_dialog->ShowProcess(percent) != 0;
}

bool KxDialogFeedback::Progress(const QString& text)
{
    return !m_dialog || m_dialog->ShowProcess(text) != 0;
}

std::int64_t KxDialogFeedback::Ask(const KxQuestion& question)
{
    if (question.textId)
        return QueryBoxV(question.module, question.helpId, question.picture, question.flags, question.textId,
                         question.args);
    return QueryBoxV(question.module, question.helpId, question.picture, question.flags, question.text, question.args);
}

void KxDialogFeedback::Note(const QString& module, const QString& text)
{
    KxServices::Get().WriteNote(module, text);
}
