#include "ctrltrans/ui/KxTrans2dDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "ctrltrans/KxCtrlReports.h"
#include "ctrltrans/KxGeometry.h"
#include "ctrltrans/KxPlaneFits.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"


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

bool KxTrans2dDialog::OnInitDialog()
{
    LoadLayout(QStringLiteral("KxTransDialogs"), true);
    AddBands();
    KxTaskDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    CreateList(PlaneTitles(), PlanePrompts(), m_dFactor);
    InitCompensation();
    SetScaleMode(0);
    StartWith(CalcHelmertParamsChecked(Pairs(), m_weights, 0, m_transformation, m_record));
    return true;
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
    Recomputed(KxGeometry::CalcHelmertParams(Pairs(), m_weights, GivenScale(), m_transformation, m_record));
}

QString KxTrans2dDialog::FormatRow(std::int64_t pair) const
{
    return PlaneRow(pair);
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
    if (!reports || !m_bComputed) return;
    reports->OpenTmpList(1, 0);
    KxCtrlReports::WriteHelmert(*reports, ReportInput(), m_nScaleMode);
}
