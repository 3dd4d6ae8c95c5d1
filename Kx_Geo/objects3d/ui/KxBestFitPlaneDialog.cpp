// KxBestFitPlaneDialog: the plane through measured points, their offsets taken into account.

#include "objects3d/ui/KxBestFitPlaneDialog.h"

#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dplane.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <limits>

namespace
{
KxO3DFitKind BestFitPlaneKind()
{
    KxO3DFitKind kind;
    kind.templateId = KxBestFitPlaneDialog::kTemplate;
    kind.titles = 24670;
    kind.minimum = 3;
    kind.failure = 24659;
    kind.storeBox = KxBestFitPlaneDialog::kStore;
    kind.nameLabel = KxBestFitPlaneDialog::kNameLabel;
    kind.nameEdit = KxBestFitPlaneDialog::kName;
    kind.unnamed = 24590;
    kind.section = "BestFitPlane";
    kind.nameKey = "PNAME";
    return kind;
}
} // namespace

KXW_REGISTER_RESOURCES(KxBestFitPlaneDialog)
{
    using D = KxBestFitPlaneDialog;
    kxw::Dlg d(D::kTemplate, u"Ausgleichende Ebene");
    const unsigned labels[4] = {D::kTitle, D::kBearing, D::kZenith, D::kSigma};
    const int y = KxO3DFitDialog::BeginTemplate(d, labels, 4, true);
    d.check(D::kStore, u"&Ebene im Projekt speichern.").at(7, y + 2, 120, 10);
    d.label(D::kNameLabel, u"Name").at(130, y + 3, 24, 8);
    d.edit(D::kName).at(156, y, 77, 12);
    KxO3DFitDialog::EndTemplate(d, y + 16);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxBestFitPlaneDialog::KxBestFitPlaneDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxO3DFitDialog(BestFitPlaneKind(), parent, base)
{
    CreateWindow(parent);
}

std::unique_ptr<KxObject3D> KxBestFitPlaneDialog::Fit(const KxO3DFitPoints& points)
{
    return kxo3doffsetfits::FitPlane(points, m_precision.tolerances[0]);
}

double KxBestFitPlaneDialog::Residual(const KxObject3D& result, double x, double y, double z, double offset) const
{
    double u, v, w;
    result.GlobalToLocal(x, y, z, &u, &v, &w);
    return w - offset;
}

void KxBestFitPlaneDialog::ShowLabels(const KxObject3D* result)
{
    const auto* plane = dynamic_cast<const KxO3Dplane*>(result);
    if (!plane) {
        for (const unsigned id : {kTitle, kBearing, kZenith, kSigma}) SetDlgItemText(int(id), QString());
        return;
    }
    double params[5], accuracy[3];
    plane->GetBaseParameters(params);
    plane->GetAccuracy(accuracy);
    SetDlgItemText(kTitle, kxo3d::Text(24671));
    SetDlgItemText(kBearing, kxw::Format(kxo3d::Text(24672), KxHexEdit::GonToUser(params[3], -1, 0)));
    SetDlgItemText(kZenith, kxw::Format(kxo3d::Text(24673), KxHexEdit::GonToUser(params[4], -1, 0)));
    SetDlgItemText(kSigma, kxw::Format(kxo3d::Text(24674), FormatSigma(accuracy[0])));
}

void KxBestFitPlaneDialog::WriteList(KxReports& reports)
{
    const auto* plane = dynamic_cast<const KxO3Dplane*>(m_result.get());
    if (!plane || !Load(reports, "O3D.BestFitPlane1", 1)) return;
    reports.OutputList(1);
    if (!Load(reports, "O3D.BestFitPlane2", 0)) return;
    double normal[3], params[5], accuracy[3], u, v, w;
    plane->GetMainVector(normal);
    plane->GetBaseParameters(params);
    plane->GetAccuracy(accuracy);
    plane->GlobalToLocal(0.0, 0.0, 0.0, &u, &v, &w);
    double azimuth = params[3] - 100.0;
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
    reports.SetListValue(QStringLiteral("$PNAME"), m_strName);
    reports.SetListValue(QStringLiteral("PTCOUNT"), GetCheckedCount());
    double least = std::numeric_limits<double>::infinity(), most = -least;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const KxPoint3D p = PointOfRow(row);
        const double offset = OffsetOfRow(row);
        plane->GlobalToLocal(p.x, p.y, p.z, &u, &v, &w);
        reports.SetListValue(QStringLiteral("$NAME"), m_pList->GetItemText(row, 0).trimmed());
        reports.SetListValue(QStringLiteral("EAST"), p.x);
        reports.SetListValue(QStringLiteral("NORTH"), p.y);
        reports.SetListValue(QStringLiteral("HEIGHT"), p.z);
        reports.SetListValue(QStringLiteral("OFFSET"), offset);
        reports.SetListValue(QStringLiteral("EASTP"), u);
        reports.SetListValue(QStringLiteral("NORTHP"), v);
        reports.SetListValue(QStringLiteral("LATERAL"), w);
        reports.SetListValue(QStringLiteral("HEIGHTP"), w - offset);
        least = std::min(least, w - offset);
        most = std::max(most, w - offset);
    }
    reports.SetListValue(QStringLiteral("MIN"), least);
    reports.SetListValue(QStringLiteral("MAX"), most);
    reports.OutputList(1);
}
