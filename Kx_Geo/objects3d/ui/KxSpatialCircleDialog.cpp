// KxSpatialCircleDialog: the circle in space through measured points, with the plane it lies in.

#include "objects3d/ui/KxSpatialCircleDialog.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxBestFitPlaneDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace
{
// Fits a circle in space to the ticked points and keeps the plane it lies in as a second result.
// The base dialog holds the circle, reached through GetResult(), while m_plane is held here, so
// the two have to be renewed and dropped together. MayCompute reads the radii and clears the old
// plane, and Fit then delivers both parts. Residuals, labels, drawing and reports work from this
// pair, and the store methods name the plane and hand it to the project.
constexpr unsigned kSpatialCirclePlaneFailed = 24659;
// List column for the distance of a point from the circle's plane, filled by ShowOtherResiduals.
constexpr int kSpatialCircleDistanceColumn = 3;

} // namespace

KXW_REGISTER_RESOURCES(KxSpatialCircleDialog)
{
    using D = KxSpatialCircleDialog;
    kxw::Dlg d(D::kTemplate, u"Ausgleichender Kreis (3D)");
    // ShowLabels clears the same six ids, so a label added here must be added there as well.
    const unsigned labels[6] = {D::kRadius, D::kSigma, D::kCentreTitle, 24655, 24656, 24657};
    int y = KxO3DFitDialog::BeginTemplate(d, labels, 6, true);
    // From here y is the top of the next free row: the sphere radius sits 16 units below the fixed
    // radius, the store rows begin at 32, and AddStoreRow returns the start of the following row.
    d.check(D::kFixed, u"&Soll-Radius (m)").at(7, y + 2, 120, 10);
    d.edit(D::kFixedValue).at(156, y, 77, 12);
    d.label(D::kSphereLabel, u"&Radius der Messkugel (m)").at(7, y + 19, 120, 8);
    d.edit(D::kSphereRadius).at(156, y + 16, 77, 12);
    y = KxO3DFitDialog::AddStoreRow(d, y + 32, D::kPlane, u"&Ebene im Projekt speichern.", D::kPlaneLabel,
                                    D::kPlaneName);
    y = KxO3DFitDialog::AddStoreRow(d, y, D::kCircle, u"&Kreis im Projekt speichern.", D::kCircleLabel,
                                    D::kCircleName);
    y = KxO3DFitDialog::AddStoreRow(d, y, D::kCentre, u"Kreis&mittelpunkt ins Projekt.", D::kCentreLabel,
                                    D::kCentreName);
    KxO3DFitDialog::EndTemplate(d, y);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxSpatialCircleDialog, KxO3DFitDialog)
    .onControl(kxm::BN_CLICKED, KxSpatialCircleDialog::kFixed, &KxSpatialCircleDialog::OnFixed)
    .onControl(kxm::EN_CHANGE, KxSpatialCircleDialog::kFixedValue, &KxSpatialCircleDialog::OnRadiusTyped)
    .onControl(kxm::EN_CHANGE, KxSpatialCircleDialog::kSphereRadius, &KxSpatialCircleDialog::OnRadiusTyped)
    .onControl(kxm::BN_CLICKED, KxSpatialCircleDialog::kPlane, &KxSpatialCircleDialog::OnBox)
    .onControl(kxm::BN_CLICKED, KxSpatialCircleDialog::kCircle, &KxSpatialCircleDialog::OnBox)
    .onControl(kxm::BN_CLICKED, KxSpatialCircleDialog::kCentre, &KxSpatialCircleDialog::OnBox);

KxSpatialCircleDialog::KxSpatialCircleDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxO3DFitDialog(KindOf(kTemplate), parent, base)
{
    CreateWindow(parent);
}

KxSpatialCircleDialog::~KxSpatialCircleDialog() = default;

void KxSpatialCircleDialog::LoadOwnSettings()
{
    // Defaults come first because LoadINI gets the address of each variable; an entry that is not
    // stored leaves the default standing.
    m_strSphere = KxStdFile::FormatDist(0.0, 1, u'.', 0);
    m_nPlane = 0;
    m_nCentre = 0;
    m_strPlaneName = kxo3d::Text(24590);
    m_strCentreName = kxo3d::Text(24661);
    LoadINI(QStringLiteral("RADD"), &m_strSphere);
    LoadINI(QStringLiteral("PLANE"), &m_nPlane);
    LoadINI(QStringLiteral("CENTER"), &m_nCentre);
    LoadINI(QStringLiteral("PNAME"), &m_strPlaneName);
    LoadINI(QStringLiteral("CPNAME"), &m_strCentreName);
}

void KxSpatialCircleDialog::ShowOwnSettings()
{
    SetDlgItemText(int(kSphereRadius), m_strSphere);
    CheckDlgButton(kPlane, m_nPlane);
    CheckDlgButton(kCentre, m_nCentre);
    SetDlgItemText(int(kPlaneName), m_strPlaneName);
    SetDlgItemText(int(kCentreName), m_strCentreName);
    // The centre becomes a project point, so its name is held to the length a point name may have.
    // The plane's name has no such limit here.
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(int(kCentreName))))
        name->SetLimitText(KxPointArray::GetNameMaxLen());
}

void KxSpatialCircleDialog::TakeOwnSettings()
{
    // Kept as the text typed, not as a number; parsing happens in MayCompute.
    m_strSphere = GetDlgItemText(int(kSphereRadius));
    m_nPlane = IsDlgButtonChecked(kPlane) ? 1 : 0;
    m_nCentre = IsDlgButtonChecked(kCentre) ? 1 : 0;
    m_strPlaneName = GetDlgItemText(int(kPlaneName));
    m_strCentreName = GetDlgItemText(int(kCentreName));
}

void KxSpatialCircleDialog::OnFixed()
{
    // The plane goes first, so that nothing set off by discarding the circle still finds the plane
    // of the old fit.
    m_plane.reset();
    DiscardResult();
}

void KxSpatialCircleDialog::OnRadiusTyped()
{
    // Without a result nothing is outdated, so typing before a computation ends here.
    if (!GetResult()) return;
    m_plane.reset();
    DiscardResult(false);
}

void KxSpatialCircleDialog::OnBox()
{
    Refresh(false);
}

void KxSpatialCircleDialog::EnableOwnControls()
{
    const bool result = GetResult() != nullptr;
    // The fixed radius is an input and depends on its box alone. The items below concern storing
    // and need a result; their labels and name fields need the tick as well.
    EnableItem(kFixedValue, IsDlgButtonChecked(kFixed) != 0);
    EnableItem(kPlane, result);
    EnableItem(kPlaneLabel, result && IsDlgButtonChecked(kPlane));
    EnableItem(kPlaneName, result && IsDlgButtonChecked(kPlane));
    EnableItem(kCentre, result);
    EnableItem(kCentreLabel, result && IsDlgButtonChecked(kCentre));
    EnableItem(kCentreName, result && IsDlgButtonChecked(kCentre));
}

int KxSpatialCircleDialog::MayCompute()
{
    m_plane.reset();
    // The radius is held in a member so that Fit, Residual and Draw all use the value this
    // computation started with. Editing the field afterwards discards the result.
    m_dSphere = Number(GetDlgItemText(int(kSphereRadius)));
    return ReadFixedRadius(kFixed, kFixedValue, &m_dFixed);
}

std::unique_ptr<KxObject3D> KxSpatialCircleDialog::Fit(const KxO3DFitPoints& points)
{
    KxO3DCircleFit fit = kxo3doffsetfits::FitSpatialCircle(points, m_dSphere, m_dFixed, m_precision.tolerances[2]);
    // There are three outcomes. Without a plane the failure text is set to the plane message; with
    // a plane but no circle, null is returned with that text untouched and the plane is dropped
    // with the local fit; with both, the plane moves into m_plane and the circle is returned.
    if (!fit.plane) {
        m_nFailureText = kSpatialCirclePlaneFailed;
        return nullptr;
    }
    if (!fit.circle) return nullptr;
    m_plane = std::move(fit.plane);
    // The move is required: a member of a local object is not moved implicitly on return, and a
    // unique_ptr cannot be copied.
    return std::move(fit.circle);
}

double KxSpatialCircleDialog::Residual(const KxObject3D& result, double x, double y, double z, double offset) const
{
    double u, v, w;
    result.GlobalToLocal(x, y, z, &u, &v, &w);
    // The measured centres are expected at the circle's radius less the sphere's. With radius
    // 10.00, sphere 0.02, a centre at distance 9.97 and offset 0 the residual is 0.01, positive
    // for a point too far inside. The height w is left out, as it has its own column. The cast
    // relies on Fit returning nothing but circles.
    return static_cast<const KxO3Dcircle&>(result).GetRadius() - m_dSphere - std::hypot(u, v) + offset;
}

void KxSpatialCircleDialog::ShowOtherResiduals()
{
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // Unticked rows keep the question mark because they took no part in the fit. A ticked row
        // needs an existing result, which is used here without a test.
        QString text = QStringLiteral("?");
        if (m_pList->GetCheck(row)) {
            const KxPoint3D p = PointOfRow(row);
            double u, v, w;
            GetResult()->GlobalToLocal(p.x, p.y, p.z, &u, &v, &w);
            text = FormatResidual(w);
        }
        m_pList->SetItemText(row, kSpatialCircleDistanceColumn, text);
    }
}

void KxSpatialCircleDialog::ShowLabels(const KxObject3D* result)
{
    const auto* circle = dynamic_cast<const KxO3Dcircle*>(result);
    // A null result also ends up here, since dynamic_cast passes null through; that is how the
    // labels are emptied after a discard.
    if (!circle) {
        ClearLabels({kRadius, kSigma, kCentreTitle, 24655, 24656, 24657});
        return;
    }
    // The arrays must have the full lengths GetBaseParameters and GetAccuracy fill, although just
    // the centre and the first accuracy value are shown here.
    double params[5], accuracy[4];
    circle->GetBaseParameters(params);
    circle->GetAccuracy(accuracy);
    SetDlgItemText(kRadius, kxw::Format(kxo3d::Text(24651), FormatRadius(circle->GetRadius())));
    SetDlgItemText(kSigma, kxw::Format(kxo3d::Text(24652), FormatSigma(accuracy[0])));
    ShowCentre(params);
}

int KxSpatialCircleDialog::CheckOwnNames()
{
    if (IsDlgButtonChecked(kPlane)) {
        QString name;
        if (!CheckObjectName(kPlaneName, name)) return 0;
        // The name is set during the check because StoreOwnItems passes the plane on without
        // touching it. The plane must exist here; EnableOwnControls offers its box only with a
        // result.
        m_plane->SetName(name, nullptr);
    }
    return CheckPointName(kCentre, kCentreName);
}

int KxSpatialCircleDialog::StoresAnything() const
{
    return StoresObject() || IsDlgButtonChecked(kPlane) || IsDlgButtonChecked(kCentre);
}

void KxSpatialCircleDialog::StoreOwnItems(KxProject& project)
{
    // Ownership goes to StoreObject, so later code has to test m_plane before using it, as Draw
    // and WriteList do.
    if (IsDlgButtonChecked(kPlane) && m_plane) StoreObject(project, std::move(m_plane));
    if (!IsDlgButtonChecked(kCentre)) return;
    double params[5];
    GetResult()->GetBaseParameters(params);
    AddCentrePoint(project, kCentreName, params);
}

void KxSpatialCircleDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                 std::uint32_t colour, double size)
{
    KxO3DFitDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    if (!dc || !m_plane || !GetResult()) return;
    const KxO3DView view{pixelX, orgX, pixelY, orgY, nullptr};
    QPen dotted(kxw::ColorFromRef(colour));
    dotted.setStyle(Qt::DotLine);
    const QPen previous = dc->SelectPen(dotted);
    m_plane->Draw(*dc, view, colour, nullptr, size, -1);
    // The circle of the target centres beside the stored one, when the target radius shows at the view's scale.
    const auto* circle = dynamic_cast<const KxO3Dcircle*>(GetResult());
    // With a scale of 20 and a sphere radius of 0.02 the product is 0.4 and the second circle is
    // left out; at 50 it is 1.0 and gets drawn. The absolute value makes a negative scale work as
    // well.
    if (circle && std::fabs(pixelX * m_dSphere) > 0.6) {
        // The radius is changed on a copy, as the result itself is what gets stored and reported.
        std::unique_ptr<KxObject3D> inner = circle->Copy();
        static_cast<KxO3Dcircle&>(*inner).SetRadius(circle->GetRadius() - m_dSphere);
        inner->Draw(*dc, view, colour, nullptr, size, -1);
    }
    dc->SelectPen(previous);
}

void KxSpatialCircleDialog::WriteList(KxReports& reports)
{
    const auto* circle = dynamic_cast<const KxO3Dcircle*>(GetResult());
    // The three lists come in a fixed order, and one that cannot be loaded ends the output there;
    // those already written remain. The test here also guarantees the plane that both helper
    // methods use without checking.
    if (!circle || !m_plane || !Load(reports, "Geo.SpatialCircle1", 1)) return;
    reports.OutputList(1);
    if (!Load(reports, "Geo.SpatialCircle2", 0)) return;
    WritePlaneList(reports);
    if (!Load(reports, "Geo.SpatialCircle3", 0)) return;
    WriteCircleList(reports, *circle);
}

void KxSpatialCircleDialog::WritePlaneList(KxReports& reports)
{
    KxBestFitPlaneDialog::WriteNormal(reports, *m_plane);
    reports.SetListValue(QStringLiteral("$PNAME"), GetDlgItemText(int(kPlaneName)));
    reports.SetListValue(QStringLiteral("PTCOUNT"), GetCheckedCount());
    Extremes extremes;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const KxPoint3D p = WritePoint(reports, row);
        // The z of the local point is its distance from the plane, so the extremes cover the same
        // values as the distance column, over ticked rows alone.
        extremes.Add(WriteLocal(reports, *m_plane, p, "EASTP|NORTHP|HEIGHTP").z);
    }
    extremes.Write(reports);
    reports.OutputList(1);
}

void KxSpatialCircleDialog::WriteCircleList(KxReports& reports, const KxO3Dcircle& circle)
{
    // Read from the field again instead of m_dSphere; the two agree because a change of the field
    // discards the result, and without a result WriteList stops early.
    const double sphere = Number(GetDlgItemText(int(kSphereRadius)));
    const bool fixed = IsDlgButtonChecked(kFixed) != 0;
    double params[5], accuracy[4], normal[3], u, v, w;
    circle.GetBaseParameters(params);
    circle.GetAccuracy(accuracy);
    m_plane->GetMainVector(normal);
    reports.SetListValue(QStringLiteral("EASTC"), params[0]);
    reports.SetListValue(QStringLiteral("NORTHC"), params[1]);
    reports.SetListValue(QStringLiteral("HEIGHTC"), params[2]);
    circle.GlobalToLocal(params[0], params[1], params[2], &u, &v, &w);
    reports.SetListValue(QStringLiteral("EASTCP"), u);
    reports.SetListValue(QStringLiteral("NORTHCP"), v);
    reports.SetListValue(QStringLiteral("HEIGHTCP"), w);
    reports.SetListValue(QStringLiteral("$CPNAME"), GetDlgItemText(int(kCentreName)));
    reports.SetListValue(QStringLiteral("RADIUS"), circle.GetRadius());
    reports.SetListValue(QStringLiteral("RADD"), sphere);
    reports.SetListValue(QStringLiteral("RADIUSC"), circle.GetRadius() - sphere);
    // The order has to follow the array filled by GetAccuracy, whose first value is also the one
    // shown in the dialog.
    const char* const sigmaKeys[4] = {"SIGMA", "XSIGMA", "YSIGMA", "RSIGMA"};
    for (int k = 0; k < 4; ++k) reports.SetListValue(QString::fromLatin1(sigmaKeys[k]), accuracy[k]);
    reports.SetListValue(QStringLiteral("$RADIUS"), StrPart(kxo3d::Text(24662), fixed ? 1 : 0, u'|'));
    reports.SetListValue(QStringLiteral("$RADAST"), fixed ? QStringLiteral("*") : QString());
    reports.SetListValue(QStringLiteral("$CNAME"), m_strName);
    reports.SetListValue(QStringLiteral("PTCOUNT"), GetCheckedCount());
    const char* const normalKeys[3] = {"XNORM", "YNORM", "ZNORM"};
    for (int c = 0; c < 3; ++c) reports.SetListValue(QString::fromLatin1(normalKeys[c]), normal[c]);
    // The global origin in the plane's system gives the origin's signed distance as w, and its
    // negative is the plane's distance along the normal. For a level plane at height 5 with the
    // normal upwards, w = -5 and DNORM = 5. This overwrites the u, v and w of the centre, which
    // were already written above.
    m_plane->GlobalToLocal(0.0, 0.0, 0.0, &u, &v, &w);
    reports.SetListValue(QStringLiteral("DNORM"), -w);
    Extremes extremes;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const KxPoint3D p = WritePoint(reports, row);
        const double offset = OffsetOfRow(row);
        const KxPoint3D local = WriteLocal(reports, circle, p, "EASTP|NORTHP|HEIGHTP");
        // How far the point lies outside the circle of the sphere centres. With radius 10.00,
        // sphere 0.02 and distance 9.97 this is -0.01, and offset 0 gives DELTAR = 0.01, the same
        // value Residual yields, so report and dialog agree.
        const double later = std::hypot(local.x, local.y) - (circle.GetRadius() - sphere);
        reports.SetListValue(QStringLiteral("OFFSET"), offset);
        reports.SetListValue(QStringLiteral("LATER"), later);
        reports.SetListValue(QStringLiteral("DELTAR"), offset - later);
        extremes.Add(offset - later);
    }
    extremes.Write(reports);
    reports.OutputList(1);
}
