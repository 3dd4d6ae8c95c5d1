// KxCylindOffsetDialog: the project's points related to a cylinder and dropped onto its mantle.

#include "objects3d/ui/KxCylindOffsetDialog.h"

#include "app/KxReports.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/ui/KxCylindProjDlg.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

// Supplies the cylinder's own mathematics and list columns to the point dropping of
// KxPlaneOffsetDialog, and runs the development dialog as a child. OffsetOf relates one point to
// the cylinder, and the other overrides spread that result over the report and result columns. At
// most one development runs at a time: OnDevelop creates it, Draw passes drawing on to it, and
// OnDevelopmentEnded retires it.
KXW_REGISTER_RESOURCES(KxCylindOffsetDialog)
{
    kxw::Dlg d(KxCylindOffsetDialog::kTemplate, u"Lote Punkte auf Zylinder");
    KxPlaneOffsetDialog::BuildTemplate(d);
    d.button(KxCylindOffsetDialog::kDevelop, u"&Projekt...").at(130, 80, 63, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxCylindOffsetDialog, KxPlaneOffsetDialog)
    .onControl(kxm::BN_CLICKED, KxCylindOffsetDialog::kDevelop, &KxCylindOffsetDialog::OnDevelop)
    .on(kxm::TaskEnded, &KxCylindOffsetDialog::OnDevelopmentEnded);

KxCylindOffsetDialog::KxCylindOffsetDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                                           std::int64_t index)
    : KxPlaneOffsetDialog(kTemplate, objects, parent, base, index,
                          {"O3D.OffsetCylinder1", "O3D.OffsetCylinder2", "O3D.OffsetCylinder3", 24774,
                           "CylindOffsetDialog"})
{
    // An object of another type is dropped, so OffsetOf returns an empty offset and OnDevelop does
    // nothing.
    if (m_object && m_object->GetType() != KxObject3D::kCylinder) m_object = nullptr;
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
    if (kxw::Wnd* develop = GetDlgItem(int(kDevelop))) develop->EnableWindow(false);
}

KxCylindOffsetDialog::~KxCylindOffsetDialog() = default;

void KxCylindOffsetDialog::OnDevelop()
{
    const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(m_object);
    // The controls are read first, since CheckSelection and GetSelectionMode depend on the current
    // choice.
    UpdateData(true);
    if (!cylinder || m_pDevelopment || !CheckSelection()) return;
    // The previous child's end message has long returned by now, so it can be destroyed.
    m_pEnded.reset();
    m_pDevelopment = std::make_unique<KxCylindProjDlg>(GetParent(), this, m_pBase, Objects(), *cylinder,
                                                       GetSelectionMode(), Feedback());
    m_pDevelopment->SetReports(Reports());
}

kxw::LRESULT KxCylindOffsetDialog::OnDevelopmentEnded()
{
    if (!m_pDevelopment) return 0;
    // Must be read before the move, which leaves m_pDevelopment null. That null also stops Draw
    // from showing the cut line and lets OnDevelop start again.
    const int stored = m_pDevelopment->IsStored();
    // The child is still in its own end message: it goes later.
    m_pEnded = std::move(m_pDevelopment);
    if (stored)
        OnCancel();
    else
        NotifyChanged(0, nullptr);
    return 0;
}

void KxCylindOffsetDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double size)
{
    KxPlaneOffsetDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    if (m_pDevelopment) m_pDevelopment->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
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
    // The foot is held in world coordinates, so it is turned back into the cylinder's system; only
    // the two values across the axis are listed.
    m_object->GlobalToLocal(o.foot[0], o.foot[1], o.foot[2], &u, &v, &w);
    reports.SetListValue(QStringLiteral("MUEP"), u);
    reports.SetListValue(QStringLiteral("NUEP"), v);
}

std::vector<double> KxCylindOffsetDialog::ResultValues(const KxO3DSurfaceOffset& o) const
{
    // Same order as the report columns LAM, NUE, MUE and DIST, but without the angle.
    return {o.w, o.v, o.u, o.radial};
}
