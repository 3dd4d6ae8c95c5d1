// KxLineTaskDialog: the correction, the reference system and the lengths shown by the length tasks of polylines.

#include "linecons/ui/KxLineTaskDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/ui/KxDialogFeedback.h"
#include "stdfile/KxStdFile.h"

KxLineTaskDialog::KxLineTaskDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(templateId, parent)
{
    m_pBase = base;
    m_nWanted = kWantLine;
}

void KxLineTaskDialog::SetUpCorrection()
{
    KxProject* project = GetProject();
    const bool canReduce = project && project->CanReduceObs();
    if (kxw::Wnd* box = GetDlgItem(kCorrection)) box->EnableWindow(canReduce);
    CheckDlgButton(kCorrection, canReduce && KxDatum::PresetReduction() ? 1 : 0);
}

void KxLineTaskDialog::ShowLengths(std::int64_t line)
{
    KxProject* project = GetProject();
    double lengths[2] = {};
    int is3D = 0;
    const bool done = project && line >= 0 &&
                      project->CalculateLineLength(line, lengths, &is3D, Correction() ? 1 : 0, 0, 0, 0.0);
    SetDlgItemText(kHorizontal, done ? KxStdFile::FormatDist(lengths[0], 1, u'.', 0) : QString());
    SetDlgItemText(kSpace, done && is3D ? KxStdFile::FormatDist(lengths[1], 1, u'.', 0) : QString());
}

bool KxLineTaskDialog::RunDefinition()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kDefinition);
    if (!project || !button) return false;
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    KxDialogFeedback feedback(this);
    if (!project->QueryDatumPages(&at, 7, 4, feedback)) return false;
    if (!project->CanReduceObs()) {
        CheckDlgButton(kCorrection, 0);
        if (kxw::Wnd* box = GetDlgItem(kCorrection)) box->EnableWindow(false);
        return true;
    }
    if (kxw::Wnd* box = GetDlgItem(kCorrection)) box->EnableWindow(true);
    return true;
}

void KxLineTaskDialog::EnableReport(bool on)
{
    if (kxw::Wnd* report = GetDlgItem(kReport)) report->EnableWindow(on);
}

void KxLineTaskDialog::ShowList()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowListReport();
}
