/*
 * Asks which way several stacked points are to be computed and keeps the answer as a radio index
 * that GetChoice returns. The constructor stores the count and the two permissions, OnInitDialog
 * applies them to the window, and OnOK reads the radios back.
 */
#include "ptcalc/ui/KxMultiOptDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

KXW_REGISTER_RESOURCES(KxMultiOptDialog)
{
    using D = KxMultiOptDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Replaces the template's fixed title at start-up; a count of 5 gives "5 Punkte im Stapel".
    r.AddString(module, int(D::kCaption), QStringLiteral("%d Punkte im Stapel"));
    kxw::Dlg d(D::kTemplate, u"Punkte im Stapel");
    d.font(u"Microsoft Sans Serif", 8).size(170, 82);
    d.group(-1, u"Berechnung").at(7, 7, 156, 50);
    d.radio(D::kIndividually, u"&Mehrfache Einzelpunkte", kxw::tpl::Group | kxw::tpl::TabStop).at(14, 18, 140, 10);
    d.radio(D::kTraverses, u"Mit &Polygonzug").at(14, 30, 140, 10);
    d.radio(D::kLocalSystem, u"Mit lokalem &System").at(14, 42, 140, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(58, 62, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(113, 62, 50, 14);
    r.AddDialog(module, d);
}

KxMultiOptDialog::KxMultiOptDialog(int count, int localSystemAllowed, int traversesAllowed, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_nCount(count), m_bLocalSystem(localSystemAllowed), m_bTraverses(traversesAllowed)
{}

bool KxMultiOptDialog::OnInitDialog()
{
    // Set before the base call, so that a data exchange made there already ticks the first radio,
    // the one choice that is never disabled.
    m_nChoice = kChoiceIndividually;
    KxDialog::OnInitDialog();
    SetWindowText(kxw::Format(kxw::StringTable::Load(kCaption), m_nCount));
    if (kxw::Wnd* traverses = GetDlgItem(int(kTraverses))) traverses->EnableWindow(m_bTraverses != 0);
    if (kxw::Wnd* local = GetDlgItem(int(kLocalSystem))) local->EnableWindow(m_bLocalSystem != 0);
    return true;
}

void KxMultiOptDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // The radio group runs in control order 24231, 24233, 24232: its index is the choice.
    kxw::DDX_Radio(dx, kIndividually, m_nChoice);
}

void KxMultiOptDialog::OnOK()
{
    // When the exchange fails the base OnOK is not reached.
    if (!UpdateData(true)) return;
    KxDialog::OnOK();
}
