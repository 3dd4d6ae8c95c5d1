/*
 * Runs a dialog that fits seven spatial parameters to control-point pairs and applies the result
 * to the project. The start fit finds a rotation and sets the weights; OnCompute reuses both and
 * honours a given scale. ShowResult derives the angles and scale that WriteReport later prints,
 * then leaves list and RMS values to OnResidualsInTarget, which also answers the check box.
 * Residual reads that box on each call, so rows, RMS fields and m_record.residuals refer to the
 * system chosen last.
 */
#include "ctrltrans/ui/KxTrans3dDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "ctrltrans/KxCtrlReports.h"
#include "ctrltrans/KxCtrlWeight.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace
{
using Trans3d = KxTrans3dDialog;
} // namespace

KXW_REGISTER_RESOURCES(KxTrans3dDialog)
{
    kxw::Dlg d(Trans3d::kTemplate, u"7-Parameter-Transformation");
    d.font(u"Microsoft Sans Serif", 8).size(295, 200);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    KxTransDialog::AddParameters(d, u"Helmert 3D", 295, u"", 22707);
    d.label(-1, u"Drehungen").at(150, 24, 45, 8);
    d.label(Trans3d::kRotation1, u"").at(198, 24, 90, 8);
    d.label(Trans3d::kRotation2, u"").at(198, 34, 90, 8);
    d.label(Trans3d::kRotation3, u"").at(198, 44, 90, 8);
    d.placeholder(Trans3d::kList, kxw::Kind::ListView).at(7, 62, 281, 90);
    d.label(22720, u"Restklaffen: Std.abw. (m)").at(7, 158, 90, 8);
    d.label(Trans3d::kRmsEast, u"").at(100, 158, 50, 8);
    d.label(Trans3d::kRmsNorth, u"").at(154, 158, 50, 8);
    d.label(Trans3d::kRmsHeight, u"").at(208, 158, 50, 8);
    d.check(Trans3d::kWriteReport, u"&Protokoll erstellen").at(7, 170, 80, 10);
    d.check(Trans3d::kResidualsInTarget, u"&Restklaffen im Zielsystem").at(92, 170, 110, 10);
    d.button(Trans3d::kCompute, u"&Neu berechnen").at(7, 182, 60, 14);
    d.button(Trans3d::kSave, u"&Speichern...").at(72, 182, 60, 14);
    d.defButton(IDOK, u"OK").at(234, 182, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTrans3dDialog, KxTransDialog)
    .onControl(kxm::BN_CLICKED, KxTrans3dDialog::kCompute, &KxTrans3dDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxTrans3dDialog::kResidualsInTarget, &KxTrans3dDialog::OnResidualsInTarget);

KxTrans3dDialog::KxTrans3dDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target,
                                 const KxIntArray& sourceIndices, const KxIntArray& targetIndices)
    : KxTransDialog(kTemplate, KxCtrlKind::Spatial, 4, parent, base, target, sourceIndices, targetIndices)
{
    Create(kTemplate, parent);
}

bool KxTrans3dDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    CheckDlgButton(kWriteReport, 1);
    // Set before the start fit, because Residual asks the box which system to use while the first
    // result is listed.
    CheckDlgButton(kResidualsInTarget, 1);
    // Five columns in the order in which FormatRow joins its parts; the two must be changed
    // together.
    CreateList(QStringLiteral("Punktname        |Rechts  |Hoch    |Höhe    |Gewicht   "),
               QStringLiteral("||||Gewicht?"));
    SetScaleMode(0);
    StartWith(CalcSpatialParamsChecked(Pairs(), m_weights, 0, m_transformation, m_record, m_rotation));
    return true;
}

void KxTrans3dDialog::OnCompute()
{
    if (!GivenScaleIsNumber()) return;
    // Two of the three angles start from zero again, so repeated presses do not build on their
    // last values; the rest of m_rotation, with the start rotation found, is kept.
    m_rotation.angles[1] = m_rotation.angles[2] = 0;
    // Compared with zero because a negative return would otherwise count as true.
    Recomputed(CalcSpatialParams(Pairs(), m_weights, GivenScale(), m_transformation, m_record, m_rotation) > 0);
}

KxCtrlPoint3 KxTrans3dDialog::Residual(std::int64_t pair) const
{
    const KxCtrlPairs pairs = Pairs();
    const KxCtrlPoint3 s = pairs.Source(pair), t = pairs.Target(pair);
    double p[3] = {0, 0, 0};
    if (IsDlgButtonChecked(kResidualsInTarget)) {
        m_transformation.TransPoint(s.x, s.y, s.z, p, 7);
        return {t.x - p[0], t.y - p[1], t.z - p[2]};
    }
    // Inverts a copy, so the fitted transformation stays untouched. With scale 2, source 100 and
    // target 200.02, the target system shows 0.02 and the source system 0.01; the sign has the
    // same sense in both.
    KxTransformation inverse;
    inverse.SetTrans(m_transformation);
    // Without an inverse the pair gets zero residuals.
    if (!inverse.Invert()) return {};
    inverse.TransPoint(t.x, t.y, t.z, p, 7);
    return {p[0] - s.x, p[1] - s.y, p[2] - s.z};
}

QString KxTrans3dDialog::FormatRow(std::int64_t pair) const
{
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(0), 0);
    const KxCtrlPoint3 d = Residual(pair);
    return Pairs().source->GetName(Pairs().SourceIndex(pair)).trimmed() + u'|' + QString::number(d.x, 'f', decimals) +
           u'|' + QString::number(d.y, 'f', decimals) + u'|' + QString::number(d.z, 'f', decimals) + u'|' +
           KxCtrlWeight::Format(m_weights[std::size_t(pair)]);
}

void KxTrans3dDialog::ShowResult()
{
    // If the angles cannot be derived, the fields, list and RMS values keep their former content
    // and ShowFitted is not reached.
    if (!SpatialDisplayAngles(m_transformation, m_rotation, m_angles, &m_dScale, *m_pFeedback)) return;
    m_bFilling = true;
    SetDlgItemText(kScaleShown, QString::number(m_transformation.GetScale(7), 'f', 8));
    const unsigned rotations[3] = {kRotation1, kRotation2, kRotation3};
    for (int k = 0; k < 3; ++k)
        SetDlgItemText(int(rotations[k]), QStringLiteral("%1:   ").arg(k + 1) + KxHexEdit::GonToUser(m_angles[k], -1, 0));
    m_bFilling = false;
    OnResidualsInTarget();
    ShowFitted();
}

void KxTrans3dDialog::OnResidualsInTarget()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    double sums[3] = {0, 0, 0};
    int active = 0;
    for (std::int64_t i = 0; i < Pairs().Count(); ++i) {
        const double weight = m_weights[std::size_t(i)];
        // Unusable pairs (weight 0) are not listed; switched-off ones are.
        if (std::abs(weight) <= 1e-6) continue;
        if (m_pList->InsertItem(m_pList->GetItemCount(), FormatRow(i), std::uint64_t(i), KxCtrlActive(weight)) < 0)
            break;
        // Switched-off pairs keep their row in the list but stay out of the sums and the count.
        if (!KxCtrlActive(weight)) continue;
        const KxCtrlPoint3 d = Residual(i);
        sums[0] += d.x * d.x;
        sums[1] += d.y * d.y;
        sums[2] += d.z * d.z;
        ++active;
    }
    SortAgain(m_pList.get());
    // Heights off by 0.02 and 0.04 in two active pairs give sqrt(0.002 / 2), about 0.032. With no
    // active pair the division is skipped and the record keeps its earlier values.
    for (int k = 0; k < 3 && active > 0; ++k)
        m_record.residuals[k] = std::sqrt(sums[k] / active);
    SetDlgItemText(kRmsEast, KxPointArray::FormatX(m_record.residuals[0], 3, 1, u'.', 0));
    SetDlgItemText(kRmsNorth, KxPointArray::FormatY(m_record.residuals[1], 3, 1, u'.', 0));
    SetDlgItemText(kRmsHeight, KxPointArray::FormatX(m_record.residuals[2], 3, 1, u'.', 0));
}

void KxTrans3dDialog::OnOK()
{
    if (!m_bComputed || !GetProject()) return;
    if (!KxCtrlTaskChecks::AcceptResult(Pairs(), m_weights, ProjectExtent(), 3, true, *m_pFeedback)) return;
    if (IsDlgButtonChecked(kWriteReport)) WriteReport();
    ApplyToProject();
}

void KxTrans3dDialog::WriteReport()
{
    // m_angles and m_dScale come from the last ShowResult, so the report gives the same rotations
    // as the dialog.
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        KxCtrlReports::WriteSpatial7(*reports, ReportInput(), m_angles, m_dScale, m_nScaleMode);
}
