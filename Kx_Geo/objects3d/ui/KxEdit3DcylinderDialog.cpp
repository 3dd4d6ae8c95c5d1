// KxEdit3DcylinderDialog: a cylinder along its axis with its radius.

#include "objects3d/ui/KxEdit3DcylinderDialog.h"

#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3Dcylinder.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace
{
// The same number as kTemplate but a separate use: this one goes to LoadBaseSettings, not to
// Create.
constexpr unsigned kCylinderUnnamed = 24610;
}

KXW_REGISTER_RESOURCES(KxEdit3DcylinderDialog)
{
    kxw::Dlg d(KxEdit3DcylinderDialog::kTemplate, u"Zylinder");
    // With true the template gets the kRadius edit. DoDataExchange and the message map below rely
    // on that control.
    KxEdit3DlineDialog::BuildTemplate(d, true);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Chained to the line dialog's map, which goes on handling points, direction and length. A changed
// radius only needs a new preview, as it does not move the end point.
KXW_MAP(KxEdit3DcylinderDialog, KxEdit3DlineDialog)
    .onControl(kxm::EN_CHANGE, KxEdit3DcylinderDialog::kRadius, &KxEdit3DcylinderDialog::OnRadiusChanged)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DcylinderDialog::kRadius, &KxEdit3DcylinderDialog::OnFocusField);

KxEdit3DcylinderDialog::KxEdit3DcylinderDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index)
    : KxEdit3DlineDialog(kTemplate, parent, base)
{
    // Without an object facade a stored index cannot be read, so that case also starts a new
    // cylinder.
    if (index < 0 || !m_pObjects) {
        LoadBaseSettings(kCylinderUnnamed);
        m_strRadius = QStringLiteral("10.0");
        m_strLength = QStringLiteral("70.0");
        LoadINI(QStringLiteral("RAD"), &m_strRadius);
        LoadINI(QStringLiteral("LEN"), &m_strLength);
        LoadINI(1, QStringLiteral("Edit3DcylinderDialog"));
        // Radius first, then length: the defaults append "10.0|70.0|" to the base definition.
        const QString definition = BaseDefinition(KxObject3D::kCylinder) + m_strRadius + u'|' + m_strLength + u'|';
        m_object = std::make_unique<KxO3Dcylinder>(definition, nullptr);
    } else {
        m_nEditIndex = index;
        m_object = m_pObjects->CopyObject3D(index);
    }
    // The window is made in this body and not in the base constructor, where virtual calls would
    // still reach the line's versions of AxisLength and ShowOwnParameters. m_object has to be set
    // before, since OnInitDialog fills the texts from it.
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

KxEdit3DcylinderDialog::KxEdit3DcylinderDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object)
    : KxEdit3DlineDialog(kTemplate, parent, base)
{
    m_object = object.Copy();
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

void KxEdit3DcylinderDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEdit3DlineDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kRadius, m_strRadius);
}

double KxEdit3DcylinderDialog::AxisLength() const
{
    // An object of another type, or none, gives length 0 instead of a bad access.
    const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(m_object.get());
    return cylinder ? cylinder->GetLength() : 0.0;
}

void KxEdit3DcylinderDialog::SetAxisLength(double length)
{
    if (auto* cylinder = dynamic_cast<KxO3Dcylinder*>(m_object.get())) cylinder->SetLength(length);
}

void KxEdit3DcylinderDialog::ShowOwnParameters()
{
    // The base call fills the length text through the virtual AxisLength, so it already shows the
    // cylinder's length; only the radius is left to do.
    KxEdit3DlineDialog::ShowOwnParameters();
    const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(m_object.get());
    m_strRadius = Format(cylinder ? cylinder->GetRadius() : 0.0, 2);
}

void KxEdit3DcylinderDialog::ApplyOwnParameters()
{
    // Sets the length by way of SetAxisLength above, then the radius follows.
    KxEdit3DlineDialog::ApplyOwnParameters();
    if (auto* cylinder = dynamic_cast<KxO3Dcylinder*>(m_object.get())) cylinder->SetRadius(Number(m_strRadius));
}

void KxEdit3DcylinderDialog::TakeFromObject(const QString& size, int code)
{
    // Code 2 brings a length, code 3 a radius, and the focus moves on to the other of the two.
    // Other codes change neither text. This replaces the line's version, which would send the
    // focus to OK after a length.
    if (code == 2) {
        m_strLength = size;
        PutText(kLength, m_strLength);
        GotoCtrl(kRadius, 0, 0, 0);
    } else if (code == 3) {
        m_strRadius = size;
        PutText(kRadius, m_strRadius);
        GotoCtrl(kLength, 0, 0, 0);
    }
    ShowEndPoint();
}
