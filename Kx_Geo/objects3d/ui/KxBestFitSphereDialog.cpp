// KxBestFitSphereDialog: the sphere through measured points, their offsets taken into account.

#include "objects3d/ui/KxBestFitSphereDialog.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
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
#include <limits>

namespace
{
constexpr double kSphereDialogLeastRadius = 1e-6;
constexpr unsigned kSphereDialogNoRadius = 24663;
/// The decision on a point name that exists: asked afresh.
constexpr int kSphereDialogAskName = 10;

KxO3DFitKind BestFitSphereKind()
{
    KxO3DFitKind kind;
    kind.templateId = KxBestFitSphereDialog::kTemplate;
    kind.titles = 24770;
    kind.minimum = 4;
    kind.failure = 24820;
    kind.storeBox = KxBestFitSphereDialog::kStore;
    kind.nameLabel = KxBestFitSphereDialog::kNameLabel;
    kind.nameEdit = KxBestFitSphereDialog::kName;
    kind.unnamed = 24612;
    kind.section = "BestFitSphere";
    kind.nameKey = "SNAME";
    return kind;
}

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
    int y = KxO3DFitDialog::BeginTemplate(d, labels, 6, true);
    d.check(D::kFixed, u"&Soll-Radius (m)").at(7, y + 2, 120, 10);
    d.edit(D::kFixedValue).at(156, y, 77, 12);
    y += 16;
    d.check(D::kStore, u"&Kugel im Projekt speichern.").at(7, y + 2, 120, 10);
    d.label(D::kNameLabel, u"Name").at(130, y + 3, 24, 8);
    d.edit(D::kName).at(156, y, 77, 12);
    y += 16;
    d.check(D::kCentre, u"&Mittelpunkt ins Projekt.").at(7, y + 2, 120, 10);
    d.label(D::kCentreLabel, u"Name").at(130, y + 3, 24, 8);
    d.edit(D::kCentreName).at(156, y, 77, 12);
    KxO3DFitDialog::EndTemplate(d, y + 16);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxBestFitSphereDialog, KxO3DFitDialog)
    .onControl(kxm::BN_CLICKED, KxBestFitSphereDialog::kFixed, &KxBestFitSphereDialog::OnFixed)
    .onControl(kxm::EN_CHANGE, KxBestFitSphereDialog::kFixedValue, &KxBestFitSphereDialog::OnFixedValue)
    .onControl(kxm::BN_CLICKED, KxBestFitSphereDialog::kCentre, &KxBestFitSphereDialog::OnCentreBox)
    .onControl(kxm::BN_CLICKED, KxBestFitSphereDialog::kStore, &KxBestFitSphereDialog::OnCentreBox);

KxBestFitSphereDialog::KxBestFitSphereDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxO3DFitDialog(BestFitSphereKind(), parent, base)
{
    CreateWindow(parent);
}

void KxBestFitSphereDialog::LoadOwnSettings()
{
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
    if (GetResult()) DiscardResult(false);
}

void KxBestFitSphereDialog::OnCentreBox()
{
    Refresh(false);
}

void KxBestFitSphereDialog::EnableOwnControls()
{
    const bool result = GetResult() != nullptr;
    EnableItem(kFixedValue, IsDlgButtonChecked(kFixed) != 0);
    EnableItem(kCentre, result);
    EnableItem(kCentreLabel, result && IsDlgButtonChecked(kCentre));
    EnableItem(kCentreName, result && IsDlgButtonChecked(kCentre));
}

int KxBestFitSphereDialog::MayCompute()
{
    m_dFixed = 0.0;
    if (!IsDlgButtonChecked(kFixed)) return 1;
    m_dFixed = Number(GetDlgItemText(int(kFixedValue)));
    if (m_dFixed >= kSphereDialogLeastRadius) return 1;
    GotoDlgCtrl(int(kFixedValue), 0);
    Tell(kSphereDialogNoRadius);
    return 0;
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
        for (const unsigned id : {kSigma, kRadius, kTitle, kEast, kNorth, kHeight}) SetDlgItemText(int(id), QString());
        return;
    }
    double centre[3], accuracy[5];
    sphere->GetCenter(centre);
    sphere->GetAccuracy(accuracy);
    SetDlgItemText(kSigma, kxw::Format(kxo3d::Text(24674), FormatSigma(accuracy[0])));
    SetDlgItemText(kRadius, kxw::Format(kxo3d::Text(24651), FormatRadius(sphere->GetRadius())));
    SetDlgItemText(kTitle, kxo3d::Text(24653));
    SetDlgItemText(kEast, kxw::Format(kxo3d::Text(24654), FormatCoordinate(centre[0], 0)));
    SetDlgItemText(kNorth, kxw::Format(kxo3d::Text(24655), FormatCoordinate(centre[1], 0)));
    SetDlgItemText(kHeight, kxw::Format(kxo3d::Text(24656), FormatCoordinate(centre[2], 1)));
}

int KxBestFitSphereDialog::CheckOwnNames()
{
    if (!IsDlgButtonChecked(kCentre)) return 1;
    if (KxPointArray::CheckName(GetDlgItemText(int(kCentreName)), 1, *m_pFeedback)) return 1;
    GotoDlgCtrl(int(kCentreName), 0);
    return 0;
}

int KxBestFitSphereDialog::StoresAnything() const
{
    return StoresObject() || IsDlgButtonChecked(kCentre);
}

void KxBestFitSphereDialog::StoreOwnItems(KxProject& project)
{
    const auto* sphere = dynamic_cast<const KxO3Dsphere*>(GetResult());
    if (!sphere || !IsDlgButtonChecked(kCentre)) return;
    double centre[3];
    sphere->GetCenter(centre);
    int mode = kSphereDialogAskName;
    project.AddTaskPoint(GetDlgItemText(int(kCentreName)).trimmed(), KxPoint3D(centre[0], centre[1], centre[2]),
                         KxPointArray::kPosition | KxPointArray::kHeight, tag_OBJINFO{}, &mode, *m_pFeedback);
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
    reports.SetListValue(QStringLiteral("$RADIUS"), StrPart(kxo3d::Text(24662), fixed ? 1 : 0, u'|'));
    reports.SetListValue(QStringLiteral("$RADAST"), fixed ? QStringLiteral("*") : QString());
    const char* const sigmaKeys[5] = {"SIGMA", "XSIGMA", "YSIGMA", "ZSIGMA", "RSIGMA"};
    for (int k = 0; k < 5; ++k) reports.SetListValue(QString::fromLatin1(sigmaKeys[k]), accuracy[k]);
    double least = std::numeric_limits<double>::infinity(), most = -least;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const KxPoint3D p = PointOfRow(row);
        const double offset = OffsetOfRow(row);
        const double lateral = SphereDialogDistance(*sphere, p.x, p.y, p.z);
        reports.SetListValue(QStringLiteral("$NAME"), m_pList->GetItemText(row, 0).trimmed());
        reports.SetListValue(QStringLiteral("EAST"), p.x);
        reports.SetListValue(QStringLiteral("NORTH"), p.y);
        reports.SetListValue(QStringLiteral("HEIGHT"), p.z);
        reports.SetListValue(QStringLiteral("OFFSET"), offset);
        reports.SetListValue(QStringLiteral("LATERAL"), lateral);
        reports.SetListValue(QStringLiteral("DELTAR"), lateral - offset);
        least = std::min(least, lateral - offset);
        most = std::max(most, lateral - offset);
    }
    reports.SetListValue(QStringLiteral("MIN"), least);
    reports.SetListValue(QStringLiteral("MAX"), most);
    reports.OutputList(1);
}
