// KxCoorView: the clipboard commands (copy, paste, duplicate) on the project database.

#include "project/ui/KxCoorView.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "project/KxCoorContextMenu.h"
#include "project/KxCoorInteractionTexts.h"
#include "utilities/KxFeedback.h"

// Asks the project database what may be copied, pasted or duplicated, and runs those commands on
// it. A missing base makes each question answer 0 and each command do nothing. Paste and duplicate
// go on only when ClearTask and CanEditData both succeed. They then bracket the change with
// StartTask and EndTask under one command id, and refresh the view only for a nonzero hint.
int KxCoorView::CanCopy(int kind) const
{
    return m_pBase && m_pBase->GetCopyType(kind) >= 0 ? 1 : 0;
}

int KxCoorView::CanPaste() const
{
    return m_pBase && !m_pBase->IsLocked() && m_pBase->CanPaste() ? 1 : 0;
}

int KxCoorView::CanDuplicate() const
{
    if (!m_pBase || m_pBase->IsLocked()) return 0;
    unsigned kind = 0;
    // A negative index means nothing is active, so kind is tested only after this check.
    if (m_pBase->GetActiveItem(&kind) < 0) return 0;
    return kind == KxCoorBase::kActivePoint || kind == KxCoorBase::kActiveLine ? 1 : 0;
}

void KxCoorView::OnCopy(int kind)
{
    if (m_pBase) m_pBase->Copy(kind);
}

void KxCoorView::OnPaste(KxFeedback& feedback)
{
    if (!m_pBase || !ClearTask() || !CanEditData()) return;
    m_pBase->StartTask(KxCoorContextMenu::kPaste);
    const unsigned hint = m_pBase->Paste(feedback);
    m_pBase->EndTask(KxCoorContextMenu::kPaste);
    if (hint) m_pBase->RefreshView(static_cast<long>(hint));
}

void KxCoorView::OnDuplicate(const QPoint& screen, KxFeedback& feedback)
{
    if (!m_pBase || !ClearTask() || !CanEditData()) return;
    if (!CanDuplicate()) {
        // With no point or line to duplicate, the base is still called so that it gets the
        // feedback object; no name is asked and no task is started.
        m_pBase->Duplicate(QString(), feedback);
        return;
    }
    unsigned kind = 0;
    // CanDuplicate has already limited kind to point or line, so the name check below can treat
    // "not a point" as a line.
    m_pBase->GetActiveItem(&kind);
    // The box asks again while the name is not valid for a point or a polyline.
    QString name;
    for (;;) {
        KxMiniDialog box(screen, kxcoorinteraction::kNewName, m_pBase->GetDuplicateName(), this,
                         KxPointArray::GetNameMaxLen());
        box.SetHelpID(10010);
        // Cancelling leaves before StartTask, so no task is left open.
        if (box.DoModal() != IDOK) return;
        name = box.GetText();
        const int valid = kind == KxCoorBase::kActivePoint
                              ? KxPointArray::CheckName(name, 1, feedback)
                              : KxCoorLine::CheckName(name, 1, feedback, m_pBase->Services());
        if (valid) break;
    }
    m_pBase->StartTask(KxCoorContextMenu::kDuplicate);
    const unsigned hint = m_pBase->Duplicate(name, feedback);
    m_pBase->EndTask(KxCoorContextMenu::kDuplicate);
    if (hint) m_pBase->RefreshView(static_cast<long>(hint));
}
