/*
 * Shows a line and a column counted from 1 and carries them to and from a step that counts from 0.
 * The constructor fills the members from a given step or the stored settings, OnInitDialog copies
 * them to the controls and OnOK reads them back. FillEvent then moves them into the edited step or
 * into a temporary one that is run at once.
 */
#include "KxGotoDialog.h"

#include "KxGotoEvent.h"
#include "TaveroToolExec.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxGotoDialog)
{
    using D = KxGotoDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Goto Line / Column")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 64)
                    .label(-1, u"&Line").at(7, 8, 40, 10)
                    .edit(D::kLineId, QString(), Group | TabStop).at(50, 6, 60, 12)
                    .check(D::kLineRelativeId, u"&Relative", TabStop).at(118, 7, 70, 10)
                    .label(-1, u"&Column").at(7, 26, 40, 10)
                    .edit(D::kColumnId, QString(), TabStop).at(50, 24, 60, 12)
                    .check(D::kColumnRelativeId, u"Relative", TabStop).at(118, 25, 70, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(89, 44, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(143, 44, 50, 14));
}

KxGotoDialog::KxGotoDialog(KxGotoEvent* event, KxEditView* view, kxw::Wnd* parent, KxFeedback& feedback)
    : TaveroToolDialog(kTemplateId, KxGotoEvent::kType, event, view, parent, feedback)
{
    if (event) {
        m_Line = event->GetLine() + 1;
        m_Column = event->GetColumn() + 1;
        m_nLineRelative = event->GetLineRelative();
        m_nColumnRelative = event->GetColumnRelative();
        return;
    }
    // Only the line and its relative flag pass through LoadINI, so a live dialog opens with column
    // 1, absolute.
    LoadINI(QStringLiteral("LINE"), &m_Line);
    LoadINI(QStringLiteral("LREL"), &m_nLineRelative);
    LoadINI(1, QStringLiteral("GotoDialog"));
    // Caps a line stored for a longer text: 500 in a text of 120 lines becomes 121.
    if (view && view->GetBase()) m_Line = std::min<qint64>(m_Line, view->GetBase()->LinesInDoc() + 1);
}

bool KxGotoDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTextOf(kLineId, QString::number(m_Line));
    SetTextOf(kColumnId, QString::number(m_Column));
    SetCheckOf(kLineRelativeId, m_nLineRelative);
    SetCheckOf(kColumnRelativeId, m_nColumnRelative);
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    return true;
}

void KxGotoDialog::FillEvent(KxRecordEvent& event)
{
    // The cast is unchecked, so the caller must pass a KxGotoEvent.
    auto& go = static_cast<KxGotoEvent&>(event);
    go.m_Type = KxGotoEvent::kType;
    go.SetLine(m_Line - 1);
    go.SetColumn(m_Column - 1);
    go.SetLineRelative(m_nLineRelative);
    go.SetColumnRelative(m_nColumnRelative);
}

void KxGotoDialog::OnOK()
{
    // The members must be refreshed from the controls first, because FillEvent reads only the
    // members.
    m_Line = GetIntOf(kLineId);
    m_Column = GetIntOf(kColumnId);
    m_nLineRelative = GetCheckOf(kLineRelativeId);
    m_nColumnRelative = GetCheckOf(kColumnRelativeId);
    if (!IsWorkingMode()) {
        FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    KxGotoEvent event;
    FillEvent(event);
    // Running and recording use the same event, so the macro gets exactly the values that were
    // run.
    tavero::ExecuteGotoEvent(*m_pView, event);
    tavero::RecordToolRun(*m_pView, event);
    SaveINI(1);
    EndDialog(IDOK);
}
