/*
 * Runs a dialog that fits a spatial transformation with separate plan and height scales to
 * control-point pairs and applies it to the project. Opening it starts a checked fit that delivers
 * both weight vectors; a new scale mode or a typed scale marks the result stale until OnCompute
 * fits again. ShowResult turns the transformation, weights, angles and scales into texts, lists
 * and RMS values, with Residual as the common source of the deviations. The fields it writes also
 * report changes, so m_bFilling tells the program's own writing from the user's typing.
 */
#include "ctrltrans/ui/KxTrans3DhDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "ctrltrans/KxCtrlReports.h"
#include "ctrltrans/KxCtrlTaskChecks.h"
#include "ctrltrans/KxCtrlWeight.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
using Trans3Dh = KxTrans3DhDialog;

/// The scale modes as the combo boxes list them: the plan scale takes the first two.
QString Trans3DhModes()
{
    // The position in this list is the mode number: 0 estimated, 1 given, 2 tied to the plan
    // scale. OnCompute casts that number straight to KxPlanScale and KxHeightScale, so a new order
    // here would change which fit is run.
    return QStringLiteral("Unbekannt|Gegeben|Wie Lage");
}
} // namespace

KXW_REGISTER_RESOURCES(KxTrans3DhDialog)
{
    kxw::Dlg d(Trans3Dh::kTemplate, u"8-Parameter-Transformation");
    d.font(u"Microsoft Sans Serif", 8).size(253, 262);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(Trans3Dh::kHeading, u"8 Parameter").at(7, 6, 239, 8);
    d.group(22717, u"Parameter").at(7, 18, 239, 48);
    d.label(22718, u"&Maßstab in Lage").at(14, 28, 62, 8);
    d.dropList(Trans3Dh::kPlanMode).at(78, 26, 56, 60);
    // The shown and the entered plan scale lie on the same spot, as do the three height scale
    // fields below; LayOutModes makes one of each group visible.
    d.label(Trans3Dh::kPlanScaleShown, u"").at(138, 28, 50, 8);
    d.edit(Trans3Dh::kPlanScaleEntered).at(138, 26, 50, 12);
    d.label(22754, u"Maßstab in &Höhe").at(14, 46, 62, 8);
    d.dropList(Trans3Dh::kHeightMode).at(78, 44, 56, 60);
    d.label(Trans3Dh::kHeightScaleShown, u"").at(138, 46, 50, 8);
    d.edit(Trans3Dh::kHeightScaleEntered).at(138, 44, 50, 12);
    d.label(Trans3Dh::kHeightScaleTied, u"").at(138, 46, 50, 8);
    d.end();
    d.label(22707, u"Drehungen").at(192, 22, 50, 8);
    d.label(Trans3Dh::kRotation1, u"").at(192, 32, 52, 8);
    d.label(Trans3Dh::kRotation2, u"").at(192, 42, 52, 8);
    d.label(Trans3Dh::kRotation3, u"").at(192, 52, 52, 8);
    d.placeholder(Trans3Dh::kPlanList, kxw::Kind::ListView).at(7, 70, 239, 70);
    d.label(22720, u"Std.abw. der Klaffen").at(7, 144, 80, 8);
    d.label(Trans3Dh::kRmsEast, u"").at(90, 144, 60, 8);
    d.label(Trans3Dh::kRmsNorth, u"").at(154, 144, 60, 8);
    d.placeholder(Trans3Dh::kHeightList, kxw::Kind::ListView).at(7, 156, 239, 70);
    d.label(22744, u"Std.abw. in Höhe").at(7, 230, 80, 8);
    d.label(Trans3Dh::kRmsHeight, u"").at(90, 230, 60, 8);
    d.button(Trans3Dh::kCompute, u"&Neu berechnen").at(7, 242, 60, 14);
    d.button(Trans3Dh::kSave, u"&Speichern...").at(72, 242, 60, 14);
    d.check(Trans3Dh::kWriteReport, u"&Protokoll erstellen").at(137, 244, 70, 10);
    d.defButton(IDOK, u"OK").at(210, 242, 36, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTrans3DhDialog, KxTransDialog)
    .onControl(kxm::BN_CLICKED, Trans3Dh::kCompute, &Trans3Dh::OnCompute)
    .onControl(kxm::CBN_SELENDOK, Trans3Dh::kPlanMode, &Trans3Dh::OnPlanMode)
    .onControl(kxm::CBN_SELENDOK, Trans3Dh::kHeightMode, &Trans3Dh::OnHeightMode)
    .onControl(kxm::EN_CHANGE, Trans3Dh::kPlanScaleEntered, &Trans3Dh::OnScaleTyped)
    .onControl(kxm::EN_CHANGE, Trans3Dh::kHeightScaleEntered, &Trans3Dh::OnScaleTyped);

KxTrans3DhDialog::KxTrans3DhDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target,
                                   const KxIntArray& sourceIndices, const KxIntArray& targetIndices)
    : KxTransDialog(kTemplate, KxCtrlKind::Spatial, 3, parent, base, target, sourceIndices, targetIndices)
{
    // Sized like the plan weights, so one pair index serves both vectors, and done before Create
    // because the dialog's start already needs it. Zero marks a pair unusable in height until a
    // fit supplies real weights.
    m_heightWeights.assign(m_weights.size(), 0.0);
    Create(kTemplate, parent);
}

bool KxTrans3DhDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    CheckDlgButton(kWriteReport, 1);
    m_pList = MakeList(kPlanList, PlaneTitles(), PlanePrompts(), 1.0);
    CreateHeightList(kHeightList);
    const QStringList modes = Trans3DhModes().split(u'|');
    for (const auto& [id, count] : {std::pair{unsigned(kPlanMode), 2}, std::pair{unsigned(kHeightMode), 3}}) {
        if (auto* combo = GetDlgItemAs<kxw::ComboBox>(int(id))) {
            for (int k = 0; k < count; ++k)
                combo->AddString(modes[k]);
        }
    }
    // The start leaves the plan scale free and puts the height scale on given. ShowResult writes
    // the fitted height scale into the entry field, so the next OnCompute holds that value unless
    // the user changes it or the mode.
    m_nPlanMode = 0;
    m_nHeightMode = 1;
    LayOutModes();
    KxSpatial8Weights weights;
    const int fitted = CalcSpatial8ParamsChecked(Pairs(), weights, m_transformation, m_angles, m_scales);
    // The fit fills its own weights, which are taken over on success alone; after a failed start
    // the height weights stay zero and FillLists lists no heights. This precedes StartWith, as the
    // lists read them.
    if (fitted) {
        m_weights = weights.plan;
        m_heightWeights = weights.height;
    }
    StartWith(fitted);
    return true;
}

int KxTrans3DhDialog::ComboSelection(unsigned id) const
{
    const auto* combo = GetDlgItemAs<kxw::ComboBox>(int(id));
    return combo ? combo->GetCurSel() : -1;
}

// Brings the combo boxes and overlaid scale fields in line with the two mode members. It clears
// m_bFilling at its end whatever the value was on entry, so a caller still writing fields must not
// call it in between.
void KxTrans3DhDialog::LayOutModes()
{
    m_bFilling = true;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kPlanMode))) combo->SetCurSel(m_nPlanMode);
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kHeightMode))) combo->SetCurSel(m_nHeightMode);
    const auto show = [this](unsigned id, bool on) {
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    show(kPlanScaleShown, m_nPlanMode == 0);
    show(kPlanScaleEntered, m_nPlanMode == 1);
    show(kHeightScaleShown, m_nHeightMode == 0);
    show(kHeightScaleEntered, m_nHeightMode == 1);
    show(kHeightScaleTied, m_nHeightMode == 2);
    // The tied field copies the plan scale the user sees. With plan mode 1 and 1.00020000 typed,
    // it shows 1.00020000; with mode 0 it repeats the fitted value.
    SetDlgItemText(kHeightScaleTied, GetDlgItemText(m_nPlanMode ? kPlanScaleEntered : kPlanScaleShown));
    m_bFilling = false;
}

void KxTrans3DhDialog::OnPlanMode()
{
    const int mode = ComboSelection(kPlanMode);
    // Choosing the current mode again returns early and keeps a valid result from turning stale.
    if (mode < 0 || mode == m_nPlanMode) return;
    m_nPlanMode = mode;
    LayOutModes();
    MakeStale();
}

void KxTrans3DhDialog::OnHeightMode()
{
    const int mode = ComboSelection(kHeightMode);
    if (mode < 0 || mode == m_nHeightMode) return;
    m_nHeightMode = mode;
    LayOutModes();
    MakeStale();
}

void KxTrans3DhDialog::OnScaleTyped()
{
    // ShowResult sets the entry fields itself; without this guard that would mark the result just
    // computed as stale.
    if (m_bFilling) return;
    LayOutModes();
    MakeStale();
}

void KxTrans3DhDialog::OnCompute()
{
    if ((m_nPlanMode == 1 && !ScaleIsNumber(kPlanScaleEntered)) ||
        (m_nHeightMode == 1 && !ScaleIsNumber(kHeightScaleEntered)))
        return;
    const double plan = GetDouble(GetDlgItemText(kPlanScaleEntered)),
                 height = GetDouble(GetDlgItemText(kHeightScaleEntered));
    // A given scale must be one: an empty or zero field would flatten the project.
    const bool planMissing = m_nPlanMode == 1 && !(plan > 1e-6);
    // The negated comparison also catches negative numbers and NaN. If both scales are missing,
    // the focus goes to the plan field first.
    if (planMissing || (m_nHeightMode == 1 && !(height > 1e-6))) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        if (kxw::Wnd* field = GetDlgItem(int(planMissing ? kPlanScaleEntered : kHeightScaleEntered)))
            GotoDlgCtrl(field);
        return;
    }
    // Zero stands for a scale not given here. Plan given as 1.0002 with the height tied yields
    // {1.0002, 1.0002}; plan estimated with the height tied yields {0, 0}, and the mode arguments
    // tell the fit that the two belong together.
    m_scales[0] = m_nPlanMode == 1 ? plan : 0.0;
    m_scales[1] = m_nHeightMode == 1 ? height : m_nHeightMode == 2 ? m_scales[0] : 0.0;
    const KxSpatial8Weights weights{m_weights, m_heightWeights};
    Recomputed(CalcSpatial8Params(Pairs(), weights, m_transformation, m_angles, m_scales,
                                  KxPlanScale(m_nPlanMode), KxHeightScale(m_nHeightMode)));
}

// Positive values mean the target lies beyond the transformed source: target east 100.03 against
// 100.01 gives 0.02. Nothing is stored per pair, so the values follow the current
// m_transformation.
KxCtrlPoint3 KxTrans3DhDialog::Residual(std::int64_t pair) const
{
    const KxCtrlPoint3 s = Pairs().Source(pair), t = Pairs().Target(pair);
    double p[3] = {s.x, s.y, s.z};
    m_transformation.TransPoint(s.x, s.y, s.z, p, 7);
    return {t.x - p[0], t.y - p[1], t.z - p[2]};
}

QString KxTrans3DhDialog::FormatRow(std::int64_t pair) const
{
    // One decimal fewer than the setting, but not below zero: 3 gives 2, 0 stays 0.
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(0) - 1, 0);
    const KxCtrlPoint3 d = Residual(pair);
    return Pairs().source->GetName(Pairs().SourceIndex(pair)).trimmed() + u'|' + QString::number(d.x, 'f', decimals) +
           u'|' + QString::number(d.y, 'f', decimals) + u'|' + KxCtrlWeight::Format(m_weights[std::size_t(pair)]);
}

QString KxTrans3DhDialog::FormatHeightRow(std::int64_t pair) const
{
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(0) - 1, 0);
    return Pairs().source->GetName(Pairs().SourceIndex(pair)).trimmed() + u'|' +
           QString::number(Residual(pair).z, 'f', decimals) + u'|' +
           KxCtrlWeight::Format(m_heightWeights[std::size_t(pair)]);
}

void KxTrans3DhDialog::FillLists()
{
    // Both lists run through the same loop with their own weights, so a pair can appear in one and
    // be absent from the other.
    for (const auto& [list, weights] : {std::pair{m_pList.get(), &m_weights},
                                        std::pair{m_pHeightList.get(), &m_heightWeights}}) {
        if (!list) continue;
        list->DeleteAllItems();
        for (std::int64_t i = 0; i < Pairs().Count(); ++i) {
            const double weight = (*weights)[std::size_t(i)];
            // Unusable pairs (weight 0) are not listed; switched-off ones are.
            if (std::abs(weight) <= 1e-6) continue;
            const QString row = list == m_pList.get() ? FormatRow(i) : FormatHeightRow(i);
            // The pair index goes along with the row, because a row number no longer names the
            // pair once the list is sorted. A failed insertion ends this list alone.
            if (list->InsertItem(list->GetItemCount(), row, std::uint64_t(i), KxCtrlActive(weight)) < 0) break;
        }
        SortAgain(list);
    }
}

void KxTrans3DhDialog::ShowResult()
{
    m_bFilling = true;
    // The given scales start at the fitted ones.
    for (unsigned id : {unsigned(kPlanScaleShown), unsigned(kPlanScaleEntered)})
        SetDlgItemText(int(id), QString::number(m_scales[0], 'f', 8));
    for (unsigned id : {unsigned(kHeightScaleShown), unsigned(kHeightScaleEntered)})
        SetDlgItemText(int(id), QString::number(m_scales[1], 'f', 8));
    const unsigned rotations[3] = {kRotation1, kRotation2, kRotation3};
    for (int k = 0; k < 3; ++k)
        SetDlgItemText(int(rotations[k]), QStringLiteral("%1: ").arg(k + 1) + KxHexEdit::GonToUser(m_angles[k], -1, 0));
    FillLists();
    double sums[3] = {0, 0, 0};
    int plan = 0, height = 0;
    for (std::int64_t i = 0; i < Pairs().Count(); ++i) {
        const KxCtrlPoint3 d = Residual(i);
        if (KxCtrlActive(m_weights[std::size_t(i)])) {
            sums[0] += d.x * d.x;
            sums[1] += d.y * d.y;
            ++plan;
        }
        if (KxCtrlActive(m_heightWeights[std::size_t(i)])) {
            sums[2] += d.z * d.z;
            ++height;
        }
    }
    // Root of the mean square over the active pairs, without their weights: 0.03 and 0.04 give
    // sqrt(0.0025 / 2), about 0.035. Without an active pair the value is 0 and no division takes
    // place.
    m_record.residuals[0] = plan ? std::sqrt(sums[0] / plan) : 0.0;
    m_record.residuals[1] = plan ? std::sqrt(sums[1] / plan) : 0.0;
    m_record.residuals[2] = height ? std::sqrt(sums[2] / height) : 0.0;
    SetDlgItemText(kRmsEast, KxPointArray::FormatX(m_record.residuals[0], 3, 0, u'.', 0));
    SetDlgItemText(kRmsNorth, KxPointArray::FormatY(m_record.residuals[1], 3, 0, u'.', 0));
    SetDlgItemText(kRmsHeight, KxPointArray::FormatX(m_record.residuals[2], 3, 0, u'.', 0));
    m_bFilling = false;
    // Comes after the scale texts, since the tied height field is copied from the plan field.
    LayOutModes();
    ShowFitted();
}

void KxTrans3DhDialog::OnOK()
{
    if (!AcceptPlaneResult()) return;
    // Written before ApplyToProject, so the report is made while the project's points are still
    // unchanged.
    if (IsDlgButtonChecked(kWriteReport)) WriteReport();
    ApplyToProject();
}

KxCtrlTaskPairs KxTrans3DhDialog::NominalTask() const
{
    KxCtrlTaskPairs task = KxTransDialog::NominalTask();
    // The task points at the member and holds no copy, so it must not outlive the dialog and sees
    // later changes of the weights.
    task.heightWeights = &m_heightWeights;
    return task;
}

void KxTrans3DhDialog::WriteReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    KxCtrlReportInput input = ReportInput();
    input.heightWeights = &m_heightWeights;
    KxCtrlReports::WriteSpatial8(*reports, input, m_angles, m_scales, m_nPlanMode, m_nHeightMode);
}
