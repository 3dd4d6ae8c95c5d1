/*
 * Lets the user choose between an own crossfall and the one of the previous lane. The caller
 * passes unit, choice and availability in, runs the dialog modally and reads GetChoice afterwards;
 * nothing is stored in the settings.
 */
#include "surface/ui/KxSurfElevOriginDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

KXW_REGISTER_RESOURCES(KxSurfElevOriginDialog)
{
    using D = KxSurfElevOriginDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kUnitTexts, QStringLiteral("Querneigung|Neigung 1 : x|Tangens|Delta-H"));
    kxw::Dlg d(D::kTemplateId, u"Querneigung");
    d.font(u"Microsoft Sans Serif", 8).size(180, 62);
    d.radio(D::kOwnValue, u"&Wert einzeln angeben", Group | TabStop).at(7, 7, 166, 10);
    d.radio(D::kPreviousLane, QString::fromUtf8("&Wert aus vorheriger Spur übernehmen")).at(7, 21, 166, 10);
    d.defButton(IDOK, u"OK").at(67, 41, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(123, 41, 50, 14);
    r.AddDialog(module, d);
}

KxSurfElevOriginDialog::KxSurfElevOriginDialog(int unit, int choice, bool hasPrevious, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_unit(unit), m_choice(choice), m_bHasPrevious(hasPrevious)
{}

void KxSurfElevOriginDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kOwnValue, m_choice);
}

bool KxSurfElevOriginDialog::OnInitDialog()
{
    // The unit is the zero-based position in the text list, so 2 gives the caption "Tangens". The
    // order of the list must therefore match the unit indexes of the caller.
    SetWindowText(kxw::LoadString(kUnitTexts).section(u'|', m_unit, m_unit));
    KxDialog::OnInitDialog();
    // Without a previous lane there is nothing to take over, so that button is greyed.
    if (kxw::Wnd* previous = GetDlgItem(kPreviousLane)) previous->EnableWindow(m_bHasPrevious);
    return true;
}

void KxSurfElevOriginDialog::OnOK()
{
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}
