// KxDrawView: the construction tasks of the plan view on cross sections - standard profiles, intersections of
// profile lines and roundings - started on the line active on the current sheet.

#include "engine/ui/KxDrawView.h"

#include "api/KxProfileSet.h"
#include "document/KxDrawDoc.h"
#include "platform/KxCmdUI.h"
#include "profile/ui/KxProfAddStdDialog.h"
#include "profile/ui/KxProfCircleDialog.h"
#include "profile/ui/KxProfIntersectDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

void KxDrawView::OnAddStdProfileCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int horizon = 0;
    KxProfile* profile = doc->IdentifyHorizon(&horizon, 1);
    OnAddStdProfile(doc, profile, profile ? horizon : 0);
}

void KxDrawView::OnAddStdProfile(KxDrawDoc* doc, KxProfile* profile, int horizon)
{
    if (!m_pSheet || !m_pSheet->GetProfileSet() || IsMirroredProfile(1)) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfAddStdDialog> task =
        KxProfAddStdDialog::Start(this, m_pSheet, profile, horizon, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnUpdateAddStdProfile(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    KxProfileSet* set = m_pSheet ? m_pSheet->GetProfileSet() : nullptr;
    ui->Enable(set && set->GetType() == KxProfileSet::kCrossSections && doc && doc->IsProfileBar());
}

void KxDrawView::OnIntersectProfileLinesCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int line = 0;
    int part = -1;
    if (KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 1))
        OnIntersectProfileLines(doc, profile, line, part);
}

void KxDrawView::OnIntersectProfileLines(KxDrawDoc* doc, KxProfile* profile, int line, int part)
{
    if (!m_pSheet || !profile || IsMirroredProfile(1)) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfIntersectDialog> task =
        KxProfIntersectDialog::Start(this, m_pSheet, profile, line, line < 0 ? part : -1, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnRoundProfileLineCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int line = 0;
    int part = -1;
    if (KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 1)) OnRoundProfileLine(doc, profile, line, part);
}

void KxDrawView::OnRoundProfileLine(KxDrawDoc* doc, KxProfile* profile, int line, int part)
{
    if (!m_pSheet || !profile || IsMirroredProfile(1)) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfCircleDialog> task =
        KxProfCircleDialog::Start(this, m_pSheet, profile, line, line < 0 ? part : -1, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}
