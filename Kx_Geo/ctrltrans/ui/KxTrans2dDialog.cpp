#include "ctrltrans/ui/KxTrans2dDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "ctrltrans/KxCtrlReports.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "api/KxGeometry.h"
#include "ctrltrans/KxPlaneFits.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace
{
using Trans2d = KxTrans2dDialog;
} // namespace

KXW_REGISTER_RESOURCES(KxTrans2dDialog)
{
    kxw::Dlg d(Trans2d::kTemplate, u"Lage-Einpassung (nach HELMERT)");
    d.font(u"Microsoft Sans Serif", 8).size(245, 200);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    KxTransDialog::AddParameters(d, u"Helmert 2D", 245, u"Drehung", Trans2d::kRotation);
    d.placeholder(Trans2d::kList, kxw::Kind::ListView).at(7, 62, 231, 90);
    d.label(22720, u"Restklaffen: Std.abw. (m)").at(7, 158, 100, 8);
    d.label(Trans2d::kRmsEast, u"").at(110, 158, 60, 8);
    d.label(Trans2d::kRmsNorth, u"").at(174, 158, 60, 8);
    KxTransDialog::AddCompensation(d, 166);
    d.button(Trans2d::kCompute, u"&Berechnen").at(7, 178, 54, 14);
    d.button(Trans2d::kShowReport, u"Ergebnis...").at(66, 178, 54, 14);
    d.button(Trans2d::kSave, u"&Speichern...").at(125, 178, 54, 14);
    d.defButton(IDOK, u"OK").at(184, 178, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTrans2dDialog, KxTransDialog)
    .onControl(kxm::BN_CLICKED, KxTrans2dDialog::kCompute, &KxTrans2dDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxTrans2dDialog::kShowReport, &KxTrans2dDialog::OnShowReport);

KxTrans2dDialog::KxTrans2dDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target,
                                 const KxIntArray& sourceIndices, const KxIntArray& targetIndices)
    : KxTransDialog(kTemplate, KxCtrlKind::Plane, 3, parent, base, target, sourceIndices, targetIndices)
{
    Create(kTemplate, parent);
}

KxTrans2dDialog::KxTrans2dDialog(const KxCtrlReview& review)
    : KxTransDialog(kTemplate, KxCtrlKind::Plane, 3, nullptr, nullptr, review.target, review.planSource,
                    review.planTarget),
      m_title(review.title), m_dReviewScale(review.scale)
{
    if (review.transformation) MakeReview(review.source, review.planWeights, *review.transformation, review.record);
}

bool KxTrans2dDialog::OnInitDialog()
{
    LoadLayout(QStringLiteral("KxTransDialogs"), true);
    AddBands();
    KxTaskDialog::OnInitDialog();
    CreateList(m_bModal ? ReviewTitles() : PlaneTitles(), PlanePrompts(), m_dFactor);
    // The list over the placeholder is laid out with the rest.
    SetSize(m_nWidth, m_nHeight);
    ResizeBands();
    InitCompensation();
    SetScaleMode(0);
    if (m_bModal) {
        StartReview();
        return true;
    }
    StartWith(CalcHelmertParamsChecked(Pairs(), m_weights, 0, m_transformation, m_record));
    return true;
}

void KxTrans2dDialog::StartReview()
{
    SetDlgItemText(kHeading, m_title);
    for (unsigned id : {unsigned(kShowReport), unsigned(kCompensate), unsigned(kGrid), unsigned(kShowCorrections),
                        unsigned(kMethod)})
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(false);
    if (std::abs(m_dReviewScale) >= 0.001) {
        SetScaleMode(1);
        SetDlgItemText(kScaleEntered, FormatDouble(m_dReviewScale, 8));
    }
    // The fit of the caller, as it is.
    StartWith(1);
}

// The rows of controls from top to bottom, left to right; the list takes the change of height, the heading, the
// group, the rotation, the list, the RMS north and the method the change of width; the buttons share it.
void KxTrans2dDialog::AddBands()
{
    const auto band = [this](int kind, std::initializer_list<std::pair<unsigned, int>> controls) {
        const int index = AddResizingBand(kind);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(index, id, mode);
    };
    band(0, {{kHeading, 2}});
    band(0, {{22717, 2}});
    band(0, {{kFreeScale, 0}, {22718, 0}, {22719, 2}});
    band(0, {{kGivenScale, 0}, {kScaleEntered, 0}, {kScaleShown, 0}, {kRotation, 2}});
    band(2, {{kList, 2}});
    band(0, {{22720, 0}, {kRmsEast, 0}, {kRmsNorth, 2}, {kShowCorrections, 0}});
    band(0, {{kGrid, 0}, {kCompensate, 0}, {kMethod, 2}});
    band(0, {{kCompute, 1}, {kShowReport, 1}, {kSave, 1}, {IDOK, 1}});
}

void KxTrans2dDialog::OnCompute()
{
    if (!GivenScaleIsNumber()) return;
    Recomputed(KxGeometry::CalcHelmertParams(Pairs(), m_weights, GivenScale(), m_transformation, m_record));
}

QString KxTrans2dDialog::FormatRow(std::int64_t pair) const
{
    if (!m_bModal) return PlaneRow(pair);
    // The review shows where each transformed point lies from the image of the source origin.
    const KxCtrlPoint3 s = Pairs().Source(pair);
    const KxPoint origin = m_transformation.TransPoint(0.0, 0.0), moved = m_transformation.TransPoint(s.x, s.y);
    const double distance = origin.DistTo(moved);
    if (distance < 1e-8) return PlaneRow(pair) + QStringLiteral("|-|-");
    KxCoreServices& services = KxCoreServices::Get();
    return PlaneRow(pair) + u'|' +
           KxHexEdit::GonToUser(origin.BearingTo(moved, KxAngleGon, 1), std::max(services.GetDecimals(3) - 2, 0), 0) +
           u'|' + QString::number(distance, 'f', std::max(services.GetDecimals(2) - 1, 0));
}

void KxTrans2dDialog::ShowResult()
{
    m_bFilling = true;
    SetDlgItemText(kScaleShown, FormatDouble(m_transformation.GetScale(3), 8));
    SetDlgItemText(kRotation, KxHexEdit::GonToUser(m_transformation.GetAngle(2), -1, 0));
    FillList();
    ShowPlaneRms();
    m_bFilling = false;
    ShowFitted();
}

void KxTrans2dDialog::WriteFitReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    // A review writes no report: its caller reports what it does with the fit.
    if (!reports || !m_bComputed || m_bModal) return;
    reports->OpenTmpList(1, 0);
    KxCtrlReports::WriteHelmert(*reports, ReportInput(), m_nScaleMode);
}
