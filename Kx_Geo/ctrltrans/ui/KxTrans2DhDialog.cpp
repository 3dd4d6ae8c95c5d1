#include "ctrltrans/ui/KxTrans2DhDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "ctrltrans/KxCtrlReports.h"
#include "ctrltrans/KxCtrlTexts.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "ctrltrans/KxCtrlWeight.h"
#include "api/KxGeometry.h"
#include "ctrltrans/KxPlaneFits.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
using Trans2Dh = KxTrans2DhDialog;
} // namespace

KXW_REGISTER_RESOURCES(KxTrans2DhDialog)
{
    kxw::Dlg d(Trans2Dh::kTemplate, u"Einpassung in Lage und Höhe");
    d.font(u"Microsoft Sans Serif", 8).size(253, 310);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    KxTransDialog::AddParameters(d, u"Helmert 2D+H", 253, u"Drehung", Trans2Dh::kRotation);
    d.placeholder(Trans2Dh::kPlanList, kxw::Kind::ListView).at(7, 62, 239, 70);
    d.label(22720, u"Std.abw. der Klaffen").at(7, 138, 80, 8);
    d.label(Trans2Dh::kRmsEast, u"").at(90, 138, 50, 8);
    d.label(Trans2Dh::kRmsNorth, u"").at(142, 138, 50, 8);
    d.button(Trans2Dh::kPlanCompute, u"&Neu berechnen").at(192, 135, 54, 14);
    d.group(22733, u"Parameter in Höhe").at(7, 154, 239, 40);
    d.radio(Trans2Dh::kHeightFree, u"F&reier Maßstab").at(14, 164, 76, 10);
    d.radio(Trans2Dh::kHeightGiven, u"Maßstab &gegeben").at(14, 178, 76, 10);
    d.end();
    d.label(22755, u"Maßstabszahl").at(93, 164, 54, 8);
    d.label(Trans2Dh::kHeightScaleShown, u"").at(93, 178, 54, 8);
    d.edit(Trans2Dh::kHeightScaleEntered).at(93, 176, 54, 12);
    d.label(22719, u"Verschiebung").at(150, 164, 89, 8);
    d.label(Trans2Dh::kHeightShift, u"").at(150, 178, 89, 8);
    d.placeholder(Trans2Dh::kHeightList, kxw::Kind::ListView).at(7, 198, 239, 70);
    d.label(22744, u"Std.abw. in Höhe").at(7, 274, 80, 8);
    d.label(Trans2Dh::kRmsHeight, u"").at(90, 274, 50, 8);
    d.button(Trans2Dh::kHeightCompute, u"N&eu berechnen").at(192, 271, 54, 14);
    d.button(Trans2Dh::kSave, u"&Speichern...").at(7, 290, 60, 14);
    d.check(Trans2Dh::kWriteReport, u"&Protokoll erstellen").at(72, 292, 80, 10);
    d.defButton(IDOK, u"OK").at(192, 290, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTrans2DhDialog, KxTransDialog)
    .onControl(kxm::BN_CLICKED, Trans2Dh::kPlanCompute, &Trans2Dh::OnPlanCompute)
    .onControl(kxm::BN_CLICKED, Trans2Dh::kHeightCompute, &Trans2Dh::OnHeightCompute)
    .onControl(kxm::BN_CLICKED, Trans2Dh::kFreeScale, &Trans2Dh::OnPlanFree)
    .onControl(kxm::BN_CLICKED, Trans2Dh::kGivenScale, &Trans2Dh::OnPlanGiven)
    .onControl(kxm::EN_CHANGE, Trans2Dh::kScaleEntered, &Trans2Dh::OnPlanScaleTyped)
    .onControl(kxm::BN_CLICKED, Trans2Dh::kHeightFree, &Trans2Dh::OnHeightFree)
    .onControl(kxm::BN_CLICKED, Trans2Dh::kHeightGiven, &Trans2Dh::OnHeightGiven)
    .onControl(kxm::EN_CHANGE, Trans2Dh::kHeightScaleEntered, &Trans2Dh::OnHeightScaleTyped);

KxTrans2DhDialog::KxTrans2DhDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target,
                                   const KxIntArray& sourceIndices, const KxIntArray& targetIndices)
    : KxTransDialog(kTemplate, KxCtrlKind::PlanAndHeight, 3, parent, base, target, sourceIndices, targetIndices)
{
    // The pairs whose points both have a position make the plan part, those with both heights the height part.
    m_allSource = m_sourceIndices;
    m_allTarget = m_targetIndices;
    KxCtrlPairs all = Pairs();
    all.sourceIndices = &m_allSource;
    all.targetIndices = &m_allTarget;
    m_sourceIndices.RemoveAll();
    m_targetIndices.RemoveAll();
    for (std::int64_t i = 0; all.source && i < all.Count(); ++i) {
        const std::uint32_t common = all.SourceValidity(i) & all.TargetValidity(i);
        if ((common & KxPointArray::kPosition) == KxPointArray::kPosition) {
            m_sourceIndices.Add(m_allSource[i]);
            m_targetIndices.Add(m_allTarget[i]);
        }
        if (common & KxPointArray::kHeight) {
            m_heightSource.Add(m_allSource[i]);
            m_heightTarget.Add(m_allTarget[i]);
        }
    }
    m_weights.assign(std::size_t(m_sourceIndices.GetSize()), 0.0);
    m_heightWeights.assign(std::size_t(m_heightSource.GetSize()), 0.0);
    Create(kTemplate, parent);
}

KxTrans2DhDialog::KxTrans2DhDialog(const KxCtrlReview& review)
    : KxTransDialog(kTemplate, KxCtrlKind::PlanAndHeight, 3, nullptr, nullptr, review.target, review.planSource,
                    review.planTarget),
      m_title(review.title), m_dReviewScale(review.scale)
{
    for (std::int64_t i = 0; i < std::min(review.heightSource.GetSize(), review.heightTarget.GetSize()); ++i) {
        m_heightSource.Add(review.heightSource[i]);
        m_heightTarget.Add(review.heightTarget[i]);
    }
    if (!review.transformation) return;
    MakeReview(review.source, review.planWeights, *review.transformation, review.record);
    m_heightWeights = review.heightWeights;
    m_heightWeights.resize(std::size_t(m_heightSource.GetSize()), 0.0);
    m_heightRecord = review.record;
}

KxCtrlPairs KxTrans2DhDialog::HeightPairs() const
{
    KxCtrlPairs pairs = Pairs();
    pairs.sourceIndices = &m_heightSource;
    pairs.targetIndices = &m_heightTarget;
    return pairs;
}

bool KxTrans2DhDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    CheckDlgButton(kWriteReport, 1);
    m_pList = MakeList(kPlanList, PlaneTitles(), PlanePrompts(), 1.0);
    CreateHeightList(kHeightList);
    SetScaleMode(0);
    SetHeightMode(1);
    SetDlgItemText(kHeightScaleEntered, QStringLiteral("1.00000000"));
    if (m_bModal) {
        // The fit of the caller as it is, its heights with the scale 1; no report.
        SetDlgItemText(kHeading, m_title);
        CheckDlgButton(kWriteReport, 0);
        if (kxw::Wnd* report = GetDlgItem(kWriteReport)) report->EnableWindow(false);
        if (std::abs(m_dReviewScale) >= 0.001) {
            SetScaleMode(1);
            SetDlgItemText(kScaleEntered, FormatDouble(m_dReviewScale, 8));
        }
        m_bPlanFitted = m_bHeightFitted = true;
        StartWith(1);
        return true;
    }
    KxTransformation plan, height;
    m_bPlanFitted = CalcHelmertParamsChecked(Pairs(), m_weights, 0, plan, m_record) != 0;
    m_bHeightFitted = CalcHeightParamsChecked(HeightPairs(), m_heightWeights, height, m_heightRecord) != 0;
    double params[12] = {};
    plan.GetParams(params, 12);
    m_transformation.SetHzParams(params);
    height.GetParams(params, 12);
    m_transformation.SetVtParams(params);
    StartWith(m_bPlanFitted && m_bHeightFitted);
    // A part that could not be fitted waits for its "&Neu berechnen"; the other one is shown.
    if (!m_bComputed) ShowResult();
    return true;
}

void KxTrans2DhDialog::SetHeightMode(int mode)
{
    m_nHeightMode = mode;
    CheckRadioButton(kHeightFree, kHeightGiven, mode ? kHeightGiven : kHeightFree);
    if (kxw::Wnd* shown = GetDlgItem(kHeightScaleShown)) shown->ShowWindow(mode ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* entered = GetDlgItem(kHeightScaleEntered)) entered->ShowWindow(mode ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxTrans2DhDialog::PartStale(bool plan)
{
    (plan ? m_bPlanFitted : m_bHeightFitted) = false;
    MakeStale();
    if (kxw::Wnd* compute = GetDlgItem(int(plan ? kPlanCompute : kHeightCompute))) {
        compute->EnableWindow(true);
        GotoDlgCtrl(compute);
    }
}

void KxTrans2DhDialog::OnPlanFree()
{
    if (m_nScaleMode == 0) return;
    SetScaleMode(0);
    PartStale(true);
}

void KxTrans2DhDialog::OnPlanGiven()
{
    if (m_nScaleMode == 1) return;
    SetScaleMode(1);
    PartStale(true);
}

void KxTrans2DhDialog::OnPlanScaleTyped()
{
    if (m_nScaleMode == 1 && !m_bFilling) PartStale(true);
}

void KxTrans2DhDialog::OnHeightFree()
{
    if (m_nHeightMode == 0) return;
    SetHeightMode(0);
    PartStale(false);
}

void KxTrans2DhDialog::OnHeightGiven()
{
    if (m_nHeightMode == 1) return;
    SetHeightMode(1);
    PartStale(false);
}

void KxTrans2DhDialog::OnHeightScaleTyped()
{
    if (m_nHeightMode == 1 && !m_bFilling) PartStale(false);
}

void KxTrans2DhDialog::OnPlanCompute()
{
    if (!GivenScaleIsNumber()) return;
    KxTransformation plan;
    if (!KxGeometry::CalcHelmertParams(Pairs(), m_weights, GivenScale(), plan, m_record)) {
        m_pFeedback->Ask(kxctrltexts::Module(), 0, 1095, 0, kxctrltexts::TooFewPoints());
        return;
    }
    double params[12] = {};
    plan.GetParams(params, 12);
    m_transformation.SetHzParams(params);
    m_bPlanFitted = true;
    m_bComputed = m_bPlanFitted && m_bHeightFitted;
    ShowResult();
}

void KxTrans2DhDialog::OnHeightCompute()
{
    if (m_nHeightMode && !ScaleIsNumber(kHeightScaleEntered)) return;
    const double scale = m_nHeightMode ? GetDouble(GetDlgItemText(kHeightScaleEntered)) : 0.0;
    KxTransformation height;
    if (!CalcHeightParams(HeightPairs(), m_heightWeights, scale, height, m_heightRecord)) {
        m_pFeedback->Ask(kxctrltexts::Module(), 0, 1095, 0, kxctrltexts::TooFewPoints());
        return;
    }
    double params[12] = {};
    height.GetParams(params, 12);
    m_transformation.SetVtParams(params);
    m_bHeightFitted = true;
    m_bComputed = m_bPlanFitted && m_bHeightFitted;
    ShowResult();
}

QString KxTrans2DhDialog::FormatRow(std::int64_t pair) const
{
    return PlaneRow(pair);
}

QString KxTrans2DhDialog::FormatHeightRow(std::int64_t pair) const
{
    const KxCtrlPairs pairs = HeightPairs();
    const double residual = pairs.Target(pair).z - m_transformation.TransHeight(pairs.Source(pair).z);
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(0) - 1, 0);
    return m_pTarget->GetName(pairs.TargetIndex(pair)).trimmed() + u'|' + QString::number(residual, 'f', decimals) +
           u'|' + KxCtrlWeight::Format(m_heightWeights[std::size_t(pair)]);
}

void KxTrans2DhDialog::ShowResult()
{
    m_bFilling = true;
    SetDlgItemText(kScaleShown, FormatDouble(m_transformation.GetScale(3), 8));
    SetDlgItemText(kRotation, KxHexEdit::GonToUser(m_transformation.GetAngle(2), -1, 0));
    SetDlgItemText(kHeightScaleShown, FormatDouble(m_transformation.GetScale(4), 8));
    SetDlgItemText(kHeightShift,
                   KxPointArray::FormatZ(m_transformation.GetParam(KxTransformation::kTz), 4, 1, u'.', 0));
    FillList();
    if (m_pHeightList) {
        m_pHeightList->DeleteAllItems();
        for (std::int64_t i = 0; i < HeightPairs().Count(); ++i)
            if (m_pHeightList->InsertItem(int(i), FormatHeightRow(i), std::uint64_t(i),
                                          KxCtrlActive(m_heightWeights[std::size_t(i)])) < 0)
                break;
        SortAgain(m_pHeightList.get());
    }
    ShowPlaneRms();
    SetDlgItemText(kRmsHeight, KxPointArray::FormatX(m_heightRecord.residuals[2], 3, 0, u'.', 0));
    m_bFilling = false;
    if (kxw::Wnd* compute = GetDlgItem(kPlanCompute)) compute->EnableWindow(!m_bPlanFitted);
    if (kxw::Wnd* compute = GetDlgItem(kHeightCompute)) compute->EnableWindow(!m_bHeightFitted);
    if (m_bPlanFitted && m_bHeightFitted) ShowFitted();
    else InitDraw(0);
}

void KxTrans2DhDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                            std::uint32_t colour, double size)
{
    if (!dc) return;
    const DrawState state = BeginDraw(dc, colour, size);
    DrawResidualArrows(dc, pixelX, orgX, pixelY, orgY, colour, size);
    DrawHeightBars(dc, HeightPairs(), m_heightWeights, pixelX, orgX, pixelY, orgY, size);
    DrawCtrlPoints(dc, pixelX, orgX, pixelY, orgY, colour);
    EndDraw(dc, state);
}

KxCtrlTaskPairs KxTrans2DhDialog::NominalTask() const
{
    // Over all pairs, each part's weights following its pairs in order.
    KxCtrlTaskPairs task = KxTransDialog::NominalTask();
    task.pairs.sourceIndices = &m_allSource;
    task.pairs.targetIndices = &m_allTarget;
    task.heightWeights = &m_heightWeights;
    return task;
}

void KxTrans2DhDialog::OnOK()
{
    if (!m_bComputed) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    if (!AcceptPlaneResult()) return;
    if (m_bModal) {
        EndReview();
        return;
    }
    if (IsDlgButtonChecked(kWriteReport)) WriteReport();
    ApplyToProject();
}

void KxTrans2DhDialog::WriteReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    KxCtrlReportInput heights = ReportInput();
    heights.pairs = HeightPairs();
    heights.weights = &m_heightWeights;
    heights.record = &m_heightRecord;
    KxCtrlReports::WritePlanAndHeight(*reports, ReportInput(), heights, m_nScaleMode);
}
