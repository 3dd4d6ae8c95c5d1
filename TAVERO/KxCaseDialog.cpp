#include "KxCaseDialog.h"

#include "KxCaseEvent.h"
#include "TaveroCaseTools.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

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
    : TaveroRangeDialog(kTemplateId, event != nullptr, view, live), m_pEvent(event)
{
    if (event) {
        m_nRange = event->GetRange();
        m_nCase = event->GetCase();
        return;
    }
    if (!IsLive()) return;
    LoadINI(QStringLiteral("SELTYPE"), &m_nRange);
    LoadINI(QStringLiteral("CASE"), &m_nCase);
    LoadINI(1, QStringLiteral("CaseDlg"));
}

bool KxCaseDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    InitCommon(kProgressId);
    m_nRange = InitRange(kEntireId, m_nRange, QStringLiteral("&Selected area (line %1 through %2)"),
                         QStringLiteral("Marked &lines (%1)"));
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

void KxCaseDialog::OnOK()
{
    if (AbortAsked()) return;
    m_nRange = std::clamp(GetRadioOf(kEntireId), 0, 2);
    m_nCase = GetCheckOf(kLowerId) ? 1 : 0;
    if (!IsLive()) {
        if (m_pEvent) FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    RunLive(QStringLiteral("Would you like to abort the upper / lower case conversion?\n\nNote: if the process is "
                           "aborted, the changes made up until now cannot be undone anymore.|&Yes|&No"),
            [this](KxFeedback& progress) {
                KxCaseEvent event;
                FillEvent(event);
                TaveroCaseTools::ExecuteCaseEvent(*m_pView, event, &progress);
            });
    EndDialog(IDOK);
}
