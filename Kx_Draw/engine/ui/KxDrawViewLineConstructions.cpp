// KxDrawView: the starters of the construction tasks on the profile lines of the current cross-section sheet -
// covering and shifting a line, boundaries and the coupling of two horizons.

#include "engine/ui/KxDrawView.h"

#include "document/KxDrawDoc.h"
#include "platform/KxCmdUI.h"
#include "profile/ui/KxProfCoverShiftDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

void KxDrawView::OnCoverShiftProfileLineCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int line = 0;
    int part = -1;
    if (KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 1)) OnCoverShiftProfileLine(profile, line, part, doc);
}

void KxDrawView::OnCoverShiftProfileLine(KxProfile* profile, int line, int part, KxDrawDoc* doc)
{
    if (!m_pSheet || !profile) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfCoverShiftDialog> task =
        KxProfCoverShiftDialog::Start(this, m_pSheet, profile, line, line < 0 ? part : -1, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}
