// KxDrawView: the starters of the construction tasks on the profile lines of the current cross-section sheet -
// covering and shifting a line, boundaries and the coupling of two horizons.

#include "engine/ui/KxDrawView.h"

#include "document/KxDrawDoc.h"
#include "platform/KxCmdUI.h"
#include "profile/ui/KxProfBoundaryDialog.h"
#include "profile/ui/KxProfConnectDialog.h"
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

void KxDrawView::OnProfileBoundary()
{
    KxDrawDoc* doc = GetDocument();
    if (!m_pSheet || !doc || !m_pSheet->GetProfileSet()) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfBoundaryDialog> task = KxProfBoundaryDialog::Start(this, m_pSheet, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnConnectHorizonsCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int horizon = 0;
    if (KxProfile* profile = doc->IdentifyHorizon(&horizon, 1)) OnConnectHorizons(profile, horizon, doc);
}

void KxDrawView::OnConnectHorizons(KxProfile* profile, int horizon, KxDrawDoc* doc)
{
    if (!m_pSheet || !profile) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfConnectDialog> task =
        KxProfConnectDialog::Start(this, m_pSheet, doc, profile, horizon, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnUpdateConnectHorizons(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    ui->Enable(m_pSheet && doc && doc->IsProfileBar() && doc->IdentifyHorizon(nullptr, 1));
}
