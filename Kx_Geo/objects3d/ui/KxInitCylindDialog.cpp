// KxInitCylindDialog: the start values of a cylinder fit, confirmed by the user.

#include "objects3d/ui/KxInitCylindDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "objects3d/KxO3DCylinderStart.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QRect>

namespace
{
// Asks the user to confirm or correct the start values of a cylinder fit. The resource
// registration installs InitCylindDecide as the decision for KxO3DCylinderStart; it runs the
// dialog modally on the record and either writes the typed values back or marks the record
// cancelled. The values travel as text: the constructor formats them, the data exchange moves them
// between strings and edit fields, and GetValues parses the strings after OK.
bool InitCylindDecide(KxO3DCylinderStart& start)
{
    KxInitCylindDialog dialog(start.azimuth, start.zenith, start.radius, nullptr);
    if (dialog.DoModal() != IDOK) {
        start.cancelled = true;
        return false;
    }
    dialog.GetValues(&start.azimuth, &start.zenith, &start.radius);
    return true;
}
} // namespace

KXW_REGISTER_RESOURCES(KxInitCylindDialog)
{
    using D = KxInitCylindDialog;
    kxw::Dlg d(D::kTemplate, u"Anfangswerte für Zylinder");
    d.font(u"Microsoft Sans Serif", 8).size(190, 76).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    d.label(-1, u"&RiWi der Zylinderachse").at(7, 9, 100, 8);
    d.edit(D::kBearing).at(110, 7, 73, 12);
    d.label(-1, u"&Zenitwinkel der Zylinderachse").at(7, 25, 100, 8);
    d.edit(D::kZenith).at(110, 23, 73, 12);
    d.label(-1, u"&Radius (m)").at(7, 41, 100, 8);
    d.edit(D::kRadius).at(110, 39, 73, 12);
    d.defButton(IDOK, u"OK").at(79, 57, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(133, 57, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    KxDecisionDialogs::Install<KxO3DCylinderStart>(&InitCylindDecide);
}

KxInitCylindDialog::KxInitCylindDialog(double bearing, double zenith, double radius, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_strBearing(FormatDouble(bearing, 3)), m_strZenith(FormatDouble(zenith, 3)),
      m_strRadius(FormatDouble(radius, 3))
{
    // Without a parent, as when InitCylindDecide asks, both offsets stay 0 and OnInitDialog skips
    // SetTopLeft.
    if (parent) {
        const QRect frame = parent->GetWindowRect();
        m_nLeft = frame.left() + 120;
        m_nTop = frame.top() + 80;
    }
    SetHelpID(kHelp);
}

void KxInitCylindDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Text(dx, kBearing, m_strBearing);
    kxw::DDX_Text(dx, kZenith, m_strZenith);
    kxw::DDX_Text(dx, kRadius, m_strRadius);
}

bool KxInitCylindDialog::OnInitDialog()
{
    if (m_nLeft > 0 && m_nTop > 0) SetTopLeft(m_nLeft, m_nTop, nullptr);
    KxDialog::OnInitDialog();
    return true;
}

void KxInitCylindDialog::OnOK()
{
    // The edit texts must reach the strings before the dialog closes, because GetValues reads the
    // strings and not the controls.
    UpdateData(true);
    EndDialog(IDOK);
}

// Parses the three-decimal texts, so even an untouched start value comes back rounded: 12.34567 is
// shown and returned as 12.346.
void KxInitCylindDialog::GetValues(double* bearing, double* zenith, double* radius) const
{
    *bearing = GetDouble(m_strBearing, 0, 0, 1);
    *zenith = GetDouble(m_strZenith, 0, 0, 1);
    *radius = GetDouble(m_strRadius, 0, 0, 1);
}
