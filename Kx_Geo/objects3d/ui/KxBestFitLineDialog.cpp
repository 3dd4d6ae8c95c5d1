// KxBestFitLineDialog: the spatial line through measured points.

#include "objects3d/ui/KxBestFitLineDialog.h"

#include "api/KxGeoO3Dline.h"
#include "app/KxReports.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3DTexts.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>
#include <cmath>

// Fits a spatial line to the ticked points and reports how far each lies from it. The constructor
// opens the template registered here, Fit builds the line from coordinates and weights, and the
// held result then feeds the labels, the residuals and the two lists. Offsets play no part: Fit
// does not pass them on and Residual leaves its last parameter unnamed. The distance formula
// stands in both Residual and WriteList and must stay the same in both.
KXW_REGISTER_RESOURCES(KxBestFitLineDialog)
{
    using D = KxBestFitLineDialog;
    kxw::Dlg d(D::kTemplate, u"Ausgleichende Raumgerade");
    const unsigned labels[4] = {D::kAnglesTitle, D::kBearingLabel, D::kZenithLabel, D::kSigma};
    KxO3DFitDialog::EndAxisTemplate(d, KxO3DFitDialog::BeginTemplate(d, labels, 4, false), D::kStore, D::kNameLabel, D::kName);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxBestFitLineDialog::KxBestFitLineDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxO3DFitDialog(KindOf(kTemplate), parent, base)
{
    // Opened here and not in the base, so that the overrides of this class are already in force
    // while the window is built.
    CreateWindow(parent);
}

std::unique_ptr<KxObject3D> KxBestFitLineDialog::Fit(const KxO3DFitPoints& points)
{
    auto line = std::make_unique<KxO3Dline>(points.x, points.y, points.z, points.weights, points.count);
    // An unusable fit is turned into null, which ShowLabels and WriteList treat as no result.
    if (!line->IsValid()) return nullptr;
    return line;
}

double KxBestFitLineDialog::Residual(const KxObject3D& result, double x, double y, double z, double) const
{
    double u, v, w;
    result.GlobalToLocal(x, y, z, &u, &v, &w);
    // The third local coordinate runs along the line and is left out. With u = 0.003 and v = 0.004
    // the distance is 0.005 at whatever w; it has no sign.
    return std::hypot(u, v);
}

void KxBestFitLineDialog::ReverseResult()
{
    static_cast<KxO3Dline*>(m_result.get())->Reverse();
}

void KxBestFitLineDialog::ShowLabels(const KxObject3D* result)
{
    const auto* line = dynamic_cast<const KxO3Dline*>(result);
    if (!line) {
        ClearLabels({kAnglesTitle, kBearingLabel, kZenithLabel, kSigma});
        return;
    }
    double accuracy[6];
    line->GetAccuracy(accuracy);
    ShowAngles(24701, *line);
    SetDlgItemText(kSigma, kxw::Format(kxo3d::Text(24674), FormatSigma(accuracy[0])));
}

void KxBestFitLineDialog::WriteList(KxReports& reports)
{
    const auto* line = dynamic_cast<const KxO3Dline*>(GetResult());
    if (!line || !Load(reports, "O3D.BestFitLine1", 1)) return;
    reports.OutputList(1);
    if (!Load(reports, "O3D.BestFitLine2", 0)) return;
    double params[5], end[3], accuracy[6];
    line->GetBaseParameters(params);
    line->GetEndPoint(end);
    line->GetAccuracy(accuracy);
    const char* const pointKeys[6] = {"EAST1", "NORTH1", "HEIGHT1", "EAST2", "NORTH2", "HEIGHT2"};
    // The first three base parameters serve as the starting point and the next two as bearing and
    // zenith angle; the end point needs its own call.
    for (int c = 0; c < 3; ++c) reports.SetListValue(QString::fromLatin1(pointKeys[c]), params[c]);
    for (int c = 0; c < 3; ++c) reports.SetListValue(QString::fromLatin1(pointKeys[c + 3]), end[c]);
    reports.SetListValue(QStringLiteral("BEARING"), params[3]);
    reports.SetListValue(QStringLiteral("ZENITH"), params[4]);
    reports.SetListValue(QStringLiteral("HSIGMA"), accuracy[4]);
    reports.SetListValue(QStringLiteral("VSIGMA"), accuracy[5]);
    reports.SetListValue(QStringLiteral("LENGTH"), line->GetLength());
    reports.SetListValue(QStringLiteral("SIGMA"), accuracy[0]);
    Extremes extremes;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const KxPoint3D p = WritePoint(reports, row);
        const KxPoint3D local = WriteLocal(reports, *line, p, "UVAL|VVAL|WVAL");
        // WriteLocal returns the local coordinates it worked out, so the residual needs no second
        // transformation.
        const double resid = std::hypot(local.x, local.y);
        reports.SetListValue(QStringLiteral("RESID"), resid);
        extremes.Add(resid);
    }
    extremes.Write(reports);
    reports.OutputList(1);
}
