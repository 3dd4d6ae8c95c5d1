#include "KxCaseDialog.h"

#include "KxCaseEvent.h"
#include "TaveroCaseTools.h"
#include "editor/ui/KxEditView.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxCaseDialog)
{
    using D = KxCaseDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Upper and Lower Case").font(u"Microsoft Sans Serif", 8).size(220, 118)
                    .group(-1, u"Application range").at(7, 4, 206, 48)
                        .radio(D::kEntireId, u"&Entire file", Group | TabStop).at(14, 15, 190, 10)
                        .radio(D::kSelectedId, u"&Selected area").at(14, 27, 190, 10)
                        .radio(D::kMarkedId, u"&Marked lines").at(14, 39, 190, 10).end()
                    .group(-1, u"Operation").at(7, 56, 206, 26)
                        .radio(D::kUpperId, u"Set to &upper case", Group | TabStop).at(14, 67, 90, 10)
                        .radio(D::kLowerId, u"Set to &lower case").at(110, 67, 90, 10).end()
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 86, 206, 8)
                    .defButton(IDOK, u"OK", Group | TabStop).at(109, 98, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(163, 98, 50, 14));
}

KxCaseDialog::KxCaseDialog(KxCaseEvent* event, KxEditView* view, int live)
    : KxDialog(kTemplateId, view ? view->m_pParentWnd : nullptr), m_pEvent(event), m_pView(view), m_bLive(live && !event && view)
{
    if (event) {
        m_nRange = event->GetRange();
        m_nCase = event->GetCase();
        return;
    }
    if (!m_bLive) return;
    LoadINI(QStringLiteral("SELTYPE"), &m_nRange);
    LoadINI(QStringLiteral("CASE"), &m_nCase);
    LoadINI(1, QStringLiteral("CaseDlg"));
}

int KxCaseDialog::InitRange()
{
    if (!m_bLive) return std::clamp(m_nRange, 0, 2);
    KxEditView::SelRecord record;
    const unsigned flags = m_pView->GetSelFlags(&record);
    const bool selected = (flags & 3) != 0;
    const bool marked = (flags & 16) != 0;
    if (selected)
        SetTextOf(kSelectedId, QStringLiteral("&Selected area (line %1 through %2)")
                                   .arg(record.line1 + 1)
                                   .arg(record.line2 + 1));
    if (marked) SetTextOf(kMarkedId, QStringLiteral("Marked &lines (%1)").arg(record.markedLines));
    if (kxw::Wnd* button = GetDlgItem(kSelectedId)) button->EnableWindow(selected);
    if (kxw::Wnd* button = GetDlgItem(kMarkedId)) button->EnableWindow(marked);
    const bool available = m_nRange == 1 ? selected : m_nRange == 2 && marked;
    if (available) return m_nRange;
    return marked ? 2 : selected ? 1 : 0;
}

bool KxCaseDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_Progress.Create(kProgressId, this, 0);
    m_Progress.SetPos(0);
    if (!m_bLive) SetHelpID(999);
    m_nRange = InitRange();
    for (int i = 0; i < 3; ++i) SetCheckOf(kEntireId + i, i == m_nRange ? 1 : 0);
    SetCheckOf(kUpperId, m_nCase == 0 ? 1 : 0);
    SetCheckOf(kLowerId, m_nCase == 1 ? 1 : 0);
    return true;
}

void KxCaseDialog::FillEvent(KxCaseEvent& event) const
{
    event.m_Type = KxCaseEvent::kType;
    event.SetRange(m_nRange);
    event.SetCase(m_nCase);
}

int KxCaseDialog::ShowProcess(double percent)
{
    if (m_Progress.IsWindow()) m_Progress.SetPos(int(std::lround(percent)));
    return KxDialog::ShowProcess(percent);
}

void KxCaseDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    m_nRange = std::clamp(GetRadioOf(kEntireId), 0, 2);
    m_nCase = GetCheckOf(kLowerId) ? 1 : 0;
    if (!m_bLive) {
        if (m_pEvent) FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    SetTextOf(IDOK, QStringLiteral("&Break"));
    StartProcess(QStringLiteral("Would you like to abort the upper / lower case conversion?\n\nNote: if the process is "
                                "aborted, the changes made up until now cannot be undone anymore.|&Yes|&No"),
                 0);
    KxCaseEvent event;
    FillEvent(event);
    KxDialogFeedback progress(this);
    TaveroCaseTools::ExecuteCaseEvent(*m_pView, event, &progress);
    EndProcess(0);
    SaveINI(1);
    EndDialog(IDOK);
}
