/*
 * Provides the shared steps of the multi-point dialogs, which all work on one KxMultiPtMerge
 * reached through Merge().
 */
#include "ptcalc/ui/KxMultiPtDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"

KxMultiPtDialog::KxMultiPtDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(templateId, parent)
{
    m_pBase = base;
}

KxMultiPtDialog::~KxMultiPtDialog() = default;

bool KxMultiPtDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    return true;
}

KxMultiPtMerge& KxMultiPtDialog::Merge()
{
    // Created on first use and then kept, so the uniqueness setting is read once per dialog.
    if (!m_merge) {
        m_merge = std::make_unique<KxMultiPtMerge>(Project(), Feedback());
        m_merge->uniqueNames = KxCoreServices::Get().GetSetting(KxCoreServices::kUnique) != 0;
    }
    return *m_merge;
}

void KxMultiPtDialog::OnShowResult()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    reports->ShowListReport();
    SetFocus();
}

int KxMultiPtDialog::ApplyNewArray(const double* tolerances)
{
    return Merge().ApplyNewArray(tolerances);
}

int KxMultiPtDialog::QueryDatumAt(unsigned controlId)
{
    kxw::Wnd* control = GetDlgItem(controlId);
    // A control at (100, 200) puts the pages at (158, 201); without the control a null position is
    // passed.
    const QPoint at = control ? control->GetWindowRect().topLeft() + QPoint(58, 1) : QPoint();
    if (!Project().QueryDatumPages(control ? &at : nullptr, 7, 4, Feedback())) return 0;
    const KxDatum* datum = Project().GetDatum();
    // Confirming alone is not enough: the project must also have a datum that passes IsValid.
    return datum && datum->IsValid(0) ? 1 : 0;
}
