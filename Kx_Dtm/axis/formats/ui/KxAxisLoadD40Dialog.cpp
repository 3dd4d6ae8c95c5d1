// KxAxisLoadD40Dialog: the load options of REB data type 040.

#include "axis/formats/ui/KxAxisLoadD40Dialog.h"

#include "axis/formats/KxAxisRebFile.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

// The Group style on the first check box and again on OK delimits the check boxes as one group for
// the arrow keys.
KXW_REGISTER_RESOURCES(KxAxisLoadD40Dialog)
{
    using namespace kxw::tpl;
    using D = KxAxisLoadD40Dialog;
    kxw::Dlg d(D::kTemplateId, u"Achse von Datenart DA40 laden");
    d.font(u"Microsoft Sans Serif", 8).size(200, 82);
    d.check(D::kNameFromFile, u"&Name der Achse von Dateiname ableiten", Group | TabStop).at(7, 8, 186, 10);
    d.check(D::kGradientFile, u"&Auch Gradientendatei (DA21) laden", TabStop).at(7, 22, 186, 10);
    d.check(D::kCircular, u"&Kreisförmige Ausrundung der Gradiente", TabStop).at(7, 36, 186, 10);
    d.defButton(IDOK, u"OK", Group).at(89, 60, 50, 14).button(IDCANCEL, u"Abbrechen").at(143, 60, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxAxisLoadD40Dialog::KxAxisLoadD40Dialog(kxw::Wnd* parent) : KxDialog(kTemplateId, parent) {}

// The slots are addressed by the constants of KxAxisRebFile, so the order of the check boxes may
// change without touching the reader. The values come from the members, not from the controls, and
// so can be read after the dialog has closed.
void KxAxisLoadD40Dialog::GetOptions(int options[3]) const
{
    options[KxAxisRebFile::kNameFromFile] = m_nameFromFile;
    options[KxAxisRebFile::kWithGradientFile] = m_gradientFile;
    options[KxAxisRebFile::kCircularRoundings] = m_circular;
}

bool KxAxisLoadD40Dialog::OnInitDialog()
{
    // The settings are loaded before the base class initialises the dialog, so that the members
    // are current when the check boxes are first filled. A member's initial value serves as the
    // default of its key.
    LoadINI(QStringLiteral("DA00"), &m_nameFromFile);
    LoadINI(QStringLiteral("DA21"), &m_gradientFile);
    LoadINI(QStringLiteral("VTCIRCLE"), &m_circular);
    LoadINI(1, QStringLiteral("AxisLoadD40Dialog"));
    return KxDialog::OnInitDialog();
}

// Serves both directions: filling the check boxes from the members and, through UpdateData(true)
// in OnOK, reading them back.
void KxAxisLoadD40Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kNameFromFile, m_nameFromFile);
    kxw::DDX_Check(dx, kGradientFile, m_gradientFile);
    kxw::DDX_Check(dx, kCircular, m_circular);
}

void KxAxisLoadD40Dialog::OnOK()
{
    // SaveINI stores the members, so they must be refreshed from the check boxes first. If the
    // exchange fails, nothing is stored and the dialog stays open.
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}
