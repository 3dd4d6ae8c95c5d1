// KxSelCriterionDialog: the select and deselect buttons of the selections by criterion.

#include "ptselect/ui/KxSelCriterionDialog.h"

#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "ptselect/KxPointSelTexts.h"

namespace kxselcriterion
{
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;

void AddButtons(kxw::Dlg& dialog)
{
    dialog.defButton(IDOK, u"&Auswahl")
        .button(KxSelCriterionDialog::kDeselect, u"A&bwahl")
        .button(IDCANCEL, u"Abbrechen");
}
} // namespace kxselcriterion

KXW_MAP(KxSelCriterionDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxSelCriterionDialog::kDeselect, &KxSelCriterionDialog::OnDeselect);

KxSelCriterionDialog::KxSelCriterionDialog(unsigned templateId, KxCoorBase& project, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_project(project)
{}

KxFeedback& KxSelCriterionDialog::Feedback()
{
    if (m_pFeedback) return *m_pFeedback;
    if (!m_pOwnFeedback) m_pOwnFeedback = std::make_unique<KxDialogFeedback>(this);
    return *m_pOwnFeedback;
}

bool KxSelCriterionDialog::OnInitDialog()
{
    const bool focus = KxDialog::OnInitDialog();
    UpdateDeselect();
    return focus;
}

void KxSelCriterionDialog::UpdateDeselect()
{
    if (kxw::Wnd* button = GetDlgItem(kDeselect)) button->EnableWindow(m_project.GetSelPointCount() >= 1);
}

void KxSelCriterionDialog::OnOK()
{
    Run(1);
}

void KxSelCriterionDialog::OnDeselect()
{
    Run(0);
}

void KxSelCriterionDialog::Run(int select)
{
    if (!UpdateData(true)) return;
    const int changed = Apply(select);
    if (changed < 0) return;
    if (changed == 0) {
        Feedback().Ask(kxpointseltexts::kModule, 0, kxselcriterion::kNothingDonePicture, 0,
                       kxselcriterion::kNothingDoneText);
        return;
    }
    SaveChoice();
    EndDialog(IDOK);
}
