// KxBestFitCylindDialog: the cylinder through measured points, through the model's fit with offsets.

#include "objects3d/ui/KxBestFitCylindDialog.h"

#include "app/KxReports.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dcylinder.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

// Fits a cylinder to the ticked points and carries it from the input dialog to the printed lists.
// The constructor opens the template registered here, Fit builds the cylinder, and the object then
// held as the result feeds the labels, the residuals and the lists. Residual and WriteList both
// work out radial deviation less offset on their own, so a change to that rule has to be made in
// both. ReverseResult turns the held object in place instead of fitting again.
KXW_REGISTER_RESOURCES(KxBestFitCylindDialog)
{
    using D = KxBestFitCylindDialog;
    kxw::Dlg d(D::kTemplate, u"Ausgleichender Zylinder");
    const unsigned labels[6] = {D::kRadius, D::kRadiusSigma, D::kAnglesTitle, D::kBearingLabel, D::kZenithLabel,
                                D::kSigma};
    // The inner call runs first and lays out the upper part; the position it returns is where the
    // closing rows go on.
    KxO3DFitDialog::EndAxisTemplate(d, KxO3DFitDialog::BeginTemplate(d, labels, 6, true), D::kStore, D::kNameLabel, D::kName);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxBestFitCylindDialog::KxBestFitCylindDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxO3DFitDialog(KindOf(kTemplate), parent, base)
{
    // The window is made in this body because virtual calls reach this class's overrides only
    // after the base constructor has finished.
    CreateWindow(parent);
}

std::unique_ptr<KxObject3D> KxBestFitCylindDialog::Fit(const KxO3DFitPoints& points)
{
    auto cylinder = std::make_unique<KxO3Dcylinder>(points.x, points.y, points.z, points.offsets, points.weights,
                                                    points.count, m_precision.tolerances[2], *m_pFeedback);
    // A constructor cannot return a failure, so IsValid carries it, and null stands for no result.
    if (!cylinder->IsValid()) return nullptr;
    return cylinder;
}

double KxBestFitCylindDialog::Residual(const KxObject3D& result, double x, double y, double z, double offset) const
{
    // The cast is unchecked: the result must come from this class's Fit. A point 0.012 outside the
    // mantle with an offset of 0.010 leaves 0.002.
    return static_cast<const KxO3Dcylinder&>(result).GetRadialDeviation(x, y, z, nullptr) - offset;
}

void KxBestFitCylindDialog::ReverseResult()
{
    static_cast<KxO3Dcylinder*>(m_result.get())->Reverse();
}

void KxBestFitCylindDialog::ShowLabels(const KxObject3D* result)
{
    const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(result);
    // A null result and an object of another type both end here, so old figures do not stay on the
    // labels.
    if (!cylinder) {
        ClearLabels({kRadius, kRadiusSigma, kAnglesTitle, kBearingLabel, kZenithLabel, kSigma});
        return;
    }
    double accuracy[7];
    cylinder->GetAccuracy(accuracy);
    SetDlgItemText(kRadius, kxw::Format(kxo3d::Text(24651), FormatRadius(cylinder->GetRadius())));
    SetDlgItemText(kRadiusSigma, kxw::Format(kxo3d::Text(24652), FormatSigma(accuracy[6])));
    ShowAngles(24701, *cylinder);
    SetDlgItemText(kSigma, kxw::Format(kxo3d::Text(24674), FormatSigma(accuracy[0])));
}

void KxBestFitCylindDialog::WriteList(KxReports& reports)
{
    const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(GetResult());
    // The two lists are loaded and put out one after the other, so if the second does not load,
    // the first has already gone out.
    if (!cylinder || !Load(reports, "O3D.BestFitCylinder1", 1)) return;
    reports.OutputList(1);
    if (!Load(reports, "O3D.BestFitCylinder2", 0)) return;
    double start[3], end[3], params[5], accuracy[7];
    cylinder->GetStartingPoint(start);
    cylinder->GetEndPoint(end);
    cylinder->GetBaseParameters(params);
    cylinder->GetAccuracy(accuracy);
    reports.SetListValue(QStringLiteral("$CNAME"), m_strName);
    reports.SetListValue(QStringLiteral("PTCOUNT"), GetCheckedCount());
    const char* const pointKeys[6] = {"EAST1", "NORTH1", "HEIGHT1", "EAST2", "NORTH2", "HEIGHT2"};
    for (int c = 0; c < 3; ++c) {
        reports.SetListValue(QString::fromLatin1(pointKeys[c]), start[c]);
        // The key array holds the start keys and then the end keys: c = 1 fills NORTH1 here above
        // and, through index 4, NORTH2.
        reports.SetListValue(QString::fromLatin1(pointKeys[c + 3]), end[c]);
    }
    reports.SetListValue(QStringLiteral("BEARING"), params[3]);
    reports.SetListValue(QStringLiteral("ZENITH"), params[4]);
    reports.SetListValue(QStringLiteral("HSIGMA"), accuracy[4]);
    reports.SetListValue(QStringLiteral("VSIGMA"), accuracy[5]);
    reports.SetListValue(QStringLiteral("LENGTH"), cylinder->GetLength());
    reports.SetListValue(QStringLiteral("RADIUS"), cylinder->GetRadius());
    reports.SetListValue(QStringLiteral("SIGMA"), accuracy[0]);
    reports.SetListValue(QStringLiteral("RSIGMA"), accuracy[6]);
    Extremes extremes;
    // Without a list control the loop body is skipped, but the extremes and the closing output
    // still run.
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const KxPoint3D p = WritePoint(reports, row);
        const double offset = OffsetOfRow(row);
        WriteLocal(reports, *cylinder, p, "UVAL|VVAL|WVAL");
        const double lateral = cylinder->GetRadialDeviation(p.x, p.y, p.z, nullptr);
        reports.SetListValue(QStringLiteral("OFFSET"), offset);
        reports.SetListValue(QStringLiteral("LATERAL"), lateral);
        reports.SetListValue(QStringLiteral("RESID"), lateral - offset);
        reports.SetListValue(QStringLiteral("RADIUST"), cylinder->GetRadius());
        // The extremes are taken from the residuals, not from the raw radial deviations.
        extremes.Add(lateral - offset);
    }
    extremes.Write(reports);
    reports.OutputList(1);
}
