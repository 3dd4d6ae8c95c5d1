/*
 * Runs a dialog that fits an affine plane transformation with five or six parameters to
 * control-point pairs. The start fit uses six; m_nMode then decides which fit OnCompute runs,
 * which type ShowResult gives the matrix and which mode the report receives. Changing the mode
 * through SetMode clears the scales and makes the result stale, so the numbers shown and the mode
 * belong together.
 */
#include "ctrltrans/ui/KxTransAffineDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "ctrltrans/KxAffineFits.h"
#include "ctrltrans/KxCtrlReports.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace
{
using TransAffine = KxTransAffineDialog;
} // namespace

KXW_REGISTER_RESOURCES(KxTransAffineDialog)
{
    kxw::Dlg d(TransAffine::kTemplate, u"Lage-Einpassung (affin)");
    d.font(u"Microsoft Sans Serif", 8).size(253, 200);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(TransAffine::kHeading, u"Affin 2D").at(7, 6, 239, 8);
    d.group(22717, u"Parameter").at(7, 18, 239, 40);
    // CheckRadioButton works on an id range, so the two radio ids must stay adjacent with no other
    // control's id between them.
    d.radio(TransAffine::kFiveParams, u"5-Parameter").at(14, 28, 100, 10);
    d.radio(TransAffine::kSixParams, u"6-Parameter-Transformation").at(14, 42, 100, 10);
    d.end();
    d.label(22718, u"Maßstab maximal / minimal").at(120, 24, 120, 8);
    d.label(TransAffine::kMaxScale, u"").at(120, 34, 120, 8);
    d.label(TransAffine::kMinScale, u"").at(120, 44, 120, 8);
    d.placeholder(TransAffine::kList, kxw::Kind::ListView).at(7, 62, 239, 90);
    d.label(22720, u"Restklaffen: Std.abw. (m)").at(7, 158, 100, 8);
    d.label(TransAffine::kRmsEast, u"").at(110, 158, 60, 8);
    d.label(TransAffine::kRmsNorth, u"").at(174, 158, 60, 8);
    KxTransDialog::AddCompensation(d, 166);
    d.button(TransAffine::kCompute, u"&Berechnen").at(7, 178, 54, 14);
    d.button(TransAffine::kShowReport, u"Ergebnis...").at(66, 178, 54, 14);
    d.button(TransAffine::kSave, u"&Speichern...").at(125, 178, 54, 14);
    d.defButton(IDOK, u"OK").at(192, 178, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTransAffineDialog, KxTransDialog)
    .onControl(kxm::BN_CLICKED, KxTransAffineDialog::kCompute, &KxTransAffineDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxTransAffineDialog::kShowReport, &KxTransAffineDialog::OnShowReport)
    .onControl(kxm::BN_CLICKED, KxTransAffineDialog::kFiveParams, &KxTransAffineDialog::On5Params)
    .onControl(kxm::BN_CLICKED, KxTransAffineDialog::kSixParams, &KxTransAffineDialog::On6Params);

KxTransAffineDialog::KxTransAffineDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target,
                                         const KxIntArray& sourceIndices, const KxIntArray& targetIndices)
    : KxTransDialog(kTemplate, KxCtrlKind::Affine, 3, parent, base, target, sourceIndices, targetIndices)
{
    Create(kTemplate, parent);
}

bool KxTransAffineDialog::OnInitDialog()
{
    LoadLayout(QStringLiteral("KxTransAffineDialog"));
    KxTaskDialog::OnInitDialog();
    CreateList(PlaneTitles(), PlanePrompts(), m_dFactor);
    InitCompensation();
    // Must be set before StartWith, because ShowResult picks the matrix type from it; the start
    // fit itself is passed no mode.
    m_nMode = 1;
    CheckRadioButton(kFiveParams, kSixParams, kSixParams);
    StartWith(CalcAffineParamsChecked(Pairs(), m_weights, m_transformation, m_record));
    return true;
}

QString KxTransAffineDialog::FormatRow(std::int64_t pair) const
{
    return PlaneRow(pair);
}

void KxTransAffineDialog::SetMode(int mode)
{
    // Done even when the mode is unchanged, so the buttons agree with the member. From six to
    // five, the member goes from 1 to 0, the two scales are blanked and the result turns stale; a
    // second click on five ends at the next test.
    CheckRadioButton(kFiveParams, kSixParams, mode ? kSixParams : kFiveParams);
    if (mode == m_nMode) return;
    m_nMode = mode;
    SetDlgItemText(kMaxScale, QString());
    SetDlgItemText(kMinScale, QString());
    MakeStale();
}

void KxTransAffineDialog::On5Params()
{
    SetMode(0);
}

void KxTransAffineDialog::On6Params()
{
    SetMode(1);
}

void KxTransAffineDialog::OnCompute()
{
    const KxAffineMode mode = m_nMode ? KxAffineMode::SixParameters : KxAffineMode::FiveParameters;
    Recomputed(CalcAffineParams(Pairs(), m_weights, m_transformation, m_record, mode));
}

void KxTransAffineDialog::ShowResult()
{
    // Set before GetScales, so that the scales are read with the type that fits the mode; SaveType
    // uses the same 5 and 7.
    m_transformation.SetType(m_nMode ? 7u : 5u);
    double scales[2] = {0, 0};
    m_transformation.GetScales(scales);
    // The larger scale goes to the upper field whichever position it has in the array: 0.99998 and
    // 1.00002 show as 1.00002 and 0.99998.
    SetDlgItemText(kMaxScale, QString::number(std::max(scales[0], scales[1]), 'f', 8));
    SetDlgItemText(kMinScale, QString::number(std::min(scales[0], scales[1]), 'f', 8));
    FillList();
    ShowPlaneRms();
    ShowFitted();
}

void KxTransAffineDialog::WriteFitReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    // Tested before OpenTmpList, so without a computed result no temporary list is opened for a
    // report that would not be written.
    if (!reports || !m_bComputed) return;
    reports->OpenTmpList(1, 0);
    KxCtrlReports::WriteAffine(*reports, ReportInput(), m_nMode);
}
