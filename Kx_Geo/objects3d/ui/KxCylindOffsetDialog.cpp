// KxCylindOffsetDialog: the project's points related to a cylinder and dropped onto its mantle.

#include "objects3d/ui/KxCylindOffsetDialog.h"

#include "app/KxReports.h"
#include "objects3d/KxO3Dcylinder.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxCylindOffsetDialog)
{
    kxw::Dlg d(KxCylindOffsetDialog::kTemplate, u"Lote Punkte auf Zylinder");
    KxPlaneOffsetDialog::BuildTemplate(d);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxCylindOffsetDialog::KxCylindOffsetDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                                           std::int64_t index)
    : KxPlaneOffsetDialog(kTemplate, objects, parent, base, index,
                          {"O3D.OffsetCylinder1", "O3D.OffsetCylinder2", "O3D.OffsetCylinder3", 24774,
                           "CylindOffsetDialog"})
{
    if (m_object && m_object->GetType() != KxObject3D::kCylinder) m_object = nullptr;
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

KxO3DSurfaceOffset KxCylindOffsetDialog::OffsetOf(double x, double y, double z) const
{
    const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(m_object);
    return cylinder ? KxO3DOffsets::OfCylinder(*cylinder, x, y, z) : KxO3DSurfaceOffset();
}

void KxCylindOffsetDialog::SetRowValues(KxReports& reports, const KxO3DSurfaceOffset& o) const
{
    const std::pair<const char*, double> values[] = {
        {"LAM", o.w}, {"NUE", o.v}, {"MUE", o.u}, {"ANGLE", o.angle}, {"DIST", o.radial}};
    for (const auto& [name, value] : values) reports.SetListValue(QString::fromLatin1(name), value);
}

void KxCylindOffsetDialog::SetFootValues(KxReports& reports, const KxO3DSurfaceOffset& o) const
{
    double u = 0.0, v = 0.0, w = 0.0;
    m_object->GlobalToLocal(o.foot[0], o.foot[1], o.foot[2], &u, &v, &w);
    reports.SetListValue(QStringLiteral("MUEP"), u);
    reports.SetListValue(QStringLiteral("NUEP"), v);
}

std::vector<double> KxCylindOffsetDialog::ResultValues(const KxO3DSurfaceOffset& o) const
{
    return {o.w, o.v, o.u, o.radial};
}
