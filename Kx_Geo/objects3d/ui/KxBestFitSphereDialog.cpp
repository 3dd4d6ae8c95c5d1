// KxBestFitSphereDialog: the sphere through measured points, their offsets taken into account.

#include "objects3d/ui/KxBestFitSphereDialog.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dsphere.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>

namespace
{

// Fits a sphere to the ticked points, with a free or a given radius, and can keep its centre as a
// project point. The helper here gives the signed distance from the surface, positive outside, and
// both Residual and WriteList subtract the offset from it. MayCompute reads the given radius into
// m_dFixed, which Fit passes on, so it has to run before Fit. Changing the radius box or its value
// discards the held result, from which labels, list and centre point are taken.
double SphereDialogDistance(const KxO3Dsphere& sphere, double x, double y, double z)
{
    double centre[3];
    sphere.GetCenter(centre);
    return std::hypot(x - centre[0], y - centre[1], z - centre[2]) - sphere.GetRadius();
}
} // namespace

KXW_REGISTER_RESOURCES(KxBestFitSphereDialog)
{
    using D = KxBestFitSphereDialog;
    kxw::Dlg d(D::kTemplate, u"Ausgleichende Kugel");
    const unsigned labels[6] = {D::kSigma, D::kRadius, D::kTitle, D::kEast, D::kNorth, D::kHeight};
    // The vertical position is handed from step to step: the radius row takes 16 units, and each
    // store row returns where the next one begins. A new row must pass it on in the same way.
    int y = KxO3DFitDialog::BeginTemplate(d, labels, 6, true);
    d.check(D::kFixed, u"&Soll-Radius (m)").at(7, y + 2, 120, 10);
    d.edit(D::kFixedValue).at(156, y, 77, 12);
    y = KxO3DFitDialog::AddStoreRow(d, y + 16, D::kStore, u"&Kugel im Projekt speichern.", D::kNameLabel, D::kName);
    y = KxO3DFitDialog::AddStoreRow(d, y, D::kCentre, u"&Mittelpunkt ins Projekt.", D::kCentreLabel, D::kCentreName);
    KxO3DFitDialog::EndTemplate(d, y);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxBestFitSphereDialog, KxO3DFitDialog)
    .onControl(kxm::BN_CLICKED, KxBestFitSphereDialog::kFixed, &KxBestFitSphereDialog::OnFixed)
    .onControl(kxm::EN_CHANGE, KxBestFitSphereDialog::kFixedValue, &KxBestFitSphereDialog::OnFixedValue)
    .onControl(kxm::BN_CLICKED, KxBestFitSphereDialog::kCentre, &KxBestFitSphereDialog::OnCentreBox)
    .onControl(kxm::BN_CLICKED, KxBestFitSphereDialog::kStore, &KxBestFitSphereDialog::OnCentreBox);

KxBestFitSphereDialog::KxBestFitSphereDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxO3DFitDialog(KindOf(kTemplate), parent, base)
{
    CreateWindow(parent);
}

void KxBestFitSphereDialog::LoadOwnSettings()
{
    // The members get their defaults before LoadINI receives their addresses.
    m_nSphere = 1;
    m_nCentre = 0;
    m_strCentreName = kxo3d::Text(24661);
    LoadINI(QStringLiteral("SPHERE"), &m_nSphere);
    LoadINI(QStringLiteral("CENTER"), &m_nCentre);
    LoadINI(QStringLiteral("CPNAME"), &m_strCentreName);
}

void KxBestFitSphereDialog::ShowOwnSettings()
{
    CheckDlgButton(kStore, m_nSphere);
    CheckDlgButton(kCentre, m_nCentre);
    SetDlgItemText(int(kCentreName), m_strCentreName);
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(int(kCentreName))))
        name->SetLimitText(KxPointArray::GetNameMaxLen());
}

void KxBestFitSphereDialog::TakeOwnSettings()
{
    m_nSphere = IsDlgButtonChecked(kStore) ? 1 : 0;
    m_nCentre = IsDlgButtonChecked(kCentre) ? 1 : 0;
    m_strCentreName = GetDlgItemText(int(kCentreName));
}

void KxBestFitSphereDialog::OnFixed()
{
    DiscardResult();
}

void KxBestFitSphereDialog::OnFixedValue()
{
    // The edit field reports each change of its text, so the work is done only while there is a
    // result to discard. The false keeps the focus in the field while the user types.
    if (GetResult()) DiscardResult(false);
}

void KxBestFitSphereDialog::OnCentreBox()
{
    Refresh(false);
}

void KxBestFitSphereDialog::EnableOwnControls()
{
    const bool result = GetResult() != nullptr;
    // The radius field depends on its box alone and can be filled before computing. The centre box
    // needs a result, and its name needs both the result and the tick.
    EnableItem(kFixedValue, IsDlgButtonChecked(kFixed) != 0);
    EnableItem(kCentre, result);
    EnableItem(kCentreLabel, result && IsDlgButtonChecked(kCentre));
    EnableItem(kCentreName, result && IsDlgButtonChecked(kCentre));
}

int KxBestFitSphereDialog::MayCompute()
{
    // Stores the radius in m_dFixed as a side effect; the return value says whether the
    // computation may go on.
    return ReadFixedRadius(kFixed, kFixedValue, &m_dFixed);
}

std::unique_ptr<KxObject3D> KxBestFitSphereDialog::Fit(const KxO3DFitPoints& points)
{
    return kxo3doffsetfits::FitSphere(points, m_dFixed, m_precision.tolerances[2]);
}

double KxBestFitSphereDialog::Residual(const KxObject3D& result, double x, double y, double z, double offset) const
{
    return SphereDialogDistance(static_cast<const KxO3Dsphere&>(result), x, y, z) - offset;
}

void KxBestFitSphereDialog::ShowLabels(const KxObject3D* result)
{
    const auto* sphere = dynamic_cast<const KxO3Dsphere*>(result);
    if (!sphere) {
        ClearLabels({kSigma, kRadius, kTitle, kEast, kNorth, kHeight});
        return;
    }
    double centre[3], accuracy[5];
    sphere->GetCenter(centre);
    sphere->GetAccuracy(accuracy);
    SetDlgItemText(kSigma, kxw::Format(kxo3d::Text(24674), FormatSigma(accuracy[0])));
    SetDlgItemText(kRadius, kxw::Format(kxo3d::Text(24651), FormatRadius(sphere->GetRadius())));
    ShowCentre(centre);
}

int KxBestFitSphereDialog::CheckOwnNames()
{
    return CheckPointName(kCentre, kCentreName);
}

int KxBestFitSphereDialog::StoresAnything() const
{
    // Ticking the centre alone is enough, even when the sphere itself is not stored.
    return StoresObject() || IsDlgButtonChecked(kCentre);
}

void KxBestFitSphereDialog::StoreOwnItems(KxProject& project)
{
    const auto* sphere = dynamic_cast<const KxO3Dsphere*>(GetResult());
    // Result and tick are tested again here, so a call with neither adds no point.
    if (!sphere || !IsDlgButtonChecked(kCentre)) return;
    double centre[3];
    sphere->GetCenter(centre);
    AddCentrePoint(project, kCentreName, centre);
}

void KxBestFitSphereDialog::WriteList(KxReports& reports)
{
    const auto* sphere = dynamic_cast<const KxO3Dsphere*>(GetResult());
    if (!sphere || !Load(reports, "O3D.BestFitSphere", 1)) return;
    double centre[3], accuracy[5];
    sphere->GetCenter(centre);
    sphere->GetAccuracy(accuracy);
    const bool fixed = IsDlgButtonChecked(kFixed) != 0;
    reports.SetListValue(QStringLiteral("$SNAME"), m_strName);
    reports.SetListValue(QStringLiteral("PTCOUNT"), GetCheckedCount());
    reports.SetListValue(QStringLiteral("EASTCP"), centre[0]);
    reports.SetListValue(QStringLiteral("NORTHCP"), centre[1]);
    reports.SetListValue(QStringLiteral("HEIGHTCP"), centre[2]);
    reports.SetListValue(QStringLiteral("RADIUS"), sphere->GetRadius());
    // The fixed flag picks part 0 or 1 of the text split at the bar; the next line marks a given
    // radius with a star.
    reports.SetListValue(QStringLiteral("$RADIUS"), StrPart(kxo3d::Text(24662), fixed ? 1 : 0, u'|'));
    reports.SetListValue(QStringLiteral("$RADAST"), fixed ? QStringLiteral("*") : QString());
    const char* const sigmaKeys[5] = {"SIGMA", "XSIGMA", "YSIGMA", "ZSIGMA", "RSIGMA"};
    // Keys and accuracy values are paired by index, so the order of the keys must follow that of
    // GetAccuracy.
    for (int k = 0; k < 5; ++k) reports.SetListValue(QString::fromLatin1(sigmaKeys[k]), accuracy[k]);
    Extremes extremes;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const KxPoint3D p = WritePoint(reports, row);
        const double offset = OffsetOfRow(row);
        const double lateral = SphereDialogDistance(*sphere, p.x, p.y, p.z);
        reports.SetListValue(QStringLiteral("OFFSET"), offset);
        reports.SetListValue(QStringLiteral("LATERAL"), lateral);
        // With a radius of 2.000, a point 2.013 from the centre and an offset of 0.010, LATERAL is
        // 0.013 and DELTAR 0.003.
        reports.SetListValue(QStringLiteral("DELTAR"), lateral - offset);
        extremes.Add(lateral - offset);
    }
    extremes.Write(reports);
    reports.OutputList(1);
}
