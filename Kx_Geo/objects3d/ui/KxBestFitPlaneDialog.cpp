// KxBestFitPlaneDialog: the plane through measured points, their offsets taken into account.

#include "objects3d/ui/KxBestFitPlaneDialog.h"

#include "app/KxReports.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dplane.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

// Fits a plane to the ticked points with their offsets and reports the heights left over. Fit
// hands the work to the shared offset fit, and the held plane then feeds the labels, the residuals
// and the two lists. WriteNormal is static and takes the plane as an argument, so it needs no open
// dialog. Residuals are signed heights along the normal less the offset, worked out alike in
// Residual and WriteList.
KXW_REGISTER_RESOURCES(KxBestFitPlaneDialog)
{
    using D = KxBestFitPlaneDialog;
    kxw::Dlg d(D::kTemplate, u"Ausgleichende Ebene");
    const unsigned labels[4] = {D::kTitle, D::kBearing, D::kZenith, D::kSigma};
    const int y = KxO3DFitDialog::BeginTemplate(d, labels, 4, true);
    // The store row is added first; the position it returns tells EndTemplate where to go on.
    KxO3DFitDialog::EndTemplate(
        d, KxO3DFitDialog::AddStoreRow(d, y, D::kStore, u"&Ebene im Projekt speichern.", D::kNameLabel, D::kName));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxBestFitPlaneDialog::KxBestFitPlaneDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxO3DFitDialog(KindOf(kTemplate), parent, base)
{
    CreateWindow(parent);
}

std::unique_ptr<KxObject3D> KxBestFitPlaneDialog::Fit(const KxO3DFitPoints& points)
{
    // This fit takes entry 0 of the tolerances, while the cylinder and sphere dialogs pass entry
    // 2.
    return kxo3doffsetfits::FitPlane(points, m_precision.tolerances[0]);
}

double KxBestFitPlaneDialog::Residual(const KxObject3D& result, double x, double y, double z, double offset) const
{
    double u, v, w;
    result.GlobalToLocal(x, y, z, &u, &v, &w);
    // The sign is kept: w = 0.015 with an offset of 0.010 gives 0.005, and w = 0.005 gives -0.005.
    return w - offset;
}

void KxBestFitPlaneDialog::ShowLabels(const KxObject3D* result)
{
    const auto* plane = dynamic_cast<const KxO3Dplane*>(result);
    if (!plane) {
        ClearLabels({kTitle, kBearing, kZenith, kSigma});
        return;
    }
    double accuracy[3];
    plane->GetAccuracy(accuracy);
    ShowAngles(24671, *plane);
    SetDlgItemText(kSigma, kxw::Format(kxo3d::Text(24674), FormatSigma(accuracy[0])));
}

void KxBestFitPlaneDialog::WriteNormal(KxReports& reports, const KxO3Dplane& plane)
{
    double normal[3], params[5], accuracy[3], u, v, w;
    plane.GetMainVector(normal);
    plane.GetBaseParameters(params);
    plane.GetAccuracy(accuracy);
    // The global origin is transformed to find its height over the plane. For a level plane at
    // height 5 with its normal upwards, w is -5 and DNORM, written with the sign turned, is 5.
    plane.GlobalToLocal(0.0, 0.0, 0.0, &u, &v, &w);
    double azimuth = params[3] - 100.0;
    // Brings the difference back into the full circle of 400 gon: a bearing of 30 gives -70 and
    // then 330, while 250 gives 150 and stays.
    AdaptCyclically(200.0, &azimuth, 400.0, 200.0);
    const char* const normalKeys[3] = {"XNORM", "YNORM", "ZNORM"};
    for (int c = 0; c < 3; ++c) reports.SetListValue(QString::fromLatin1(normalKeys[c]), normal[c]);
    reports.SetListValue(QStringLiteral("DNORM"), -w);
    reports.SetListValue(QStringLiteral("SIGMA"), accuracy[0]);
    reports.SetListValue(QStringLiteral("HSIGMA"), accuracy[1]);
    reports.SetListValue(QStringLiteral("VSIGMA"), accuracy[2]);
    reports.SetListValue(QStringLiteral("HZBEAR"), params[3]);
    reports.SetListValue(QStringLiteral("ZENITH"), params[4]);
    reports.SetListValue(QStringLiteral("AZIMUTH"), azimuth);
}

void KxBestFitPlaneDialog::WriteList(KxReports& reports)
{
    const auto* plane = dynamic_cast<const KxO3Dplane*>(m_result.get());
    if (!plane || !Load(reports, "O3D.BestFitPlane1", 1)) return;
    reports.OutputList(1);
    if (!Load(reports, "O3D.BestFitPlane2", 0)) return;
    // The normal's values are set after the second list is loaded, since they belong to that list
    // and not to the first.
    WriteNormal(reports, *plane);
    reports.SetListValue(QStringLiteral("$PNAME"), m_strName);
    reports.SetListValue(QStringLiteral("PTCOUNT"), GetCheckedCount());
    Extremes extremes;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const KxPoint3D p = WritePoint(reports, row);
        const double offset = OffsetOfRow(row);
        reports.SetListValue(QStringLiteral("OFFSET"), offset);
        const double w = WriteLocal(reports, *plane, p, "EASTP|NORTHP|LATERAL").z;
        // The raw height goes out through WriteLocal; HEIGHTP and the extremes take it less the
        // offset.
        reports.SetListValue(QStringLiteral("HEIGHTP"), w - offset);
        extremes.Add(w - offset);
    }
    extremes.Write(reports);
    reports.OutputList(1);
}
