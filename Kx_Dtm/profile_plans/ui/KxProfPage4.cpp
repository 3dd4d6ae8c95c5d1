/*
 * Lets the user choose between fixed scales and a sheet-filling plan with an exaggeration, and
 * enables only the fields that belong to the choice. The plan height known to the wizard decides
 * at each activation whether sheet filling is offered at all. Leaving with "&Weiter >>"
 * invalidates the wizard's layout.
 */
#include "profile_plans/ui/KxProfPage4.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfPlanDialog.h"

KXW_REGISTER_RESOURCES(KxProfPage4)
{
    using P = KxProfPage4;
    kxw::Dlg d(P::kTemplateId, u"&Maßstab");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.radio(P::kGiven, u"&Vorgabe des Maßstabs", kxw::tpl::Group | kxw::tpl::TabStop).at(6, 8, 126, 10);
    d.radio(P::kFill, u"&Blattfüllend").at(6, 66, 126, 10);
    d.end();
    // The "1 :" stands in a label, so both scale fields hold only the denominator.
    d.label(-1, u"&In Längsrichtung").at(17, 26, 59, 8);
    d.label(-1, u"1 :").at(79, 26, 10, 8);
    d.edit(P::kLengthScale).at(91, 24, 50, 12);
    d.label(-1, u"In &Höhe").at(17, 44, 59, 8);
    d.label(-1, u"1 :").at(79, 44, 10, 8);
    d.edit(P::kHeightScale).at(91, 42, 50, 12);
    d.label(-1, u"&Überhöhungsfaktor").at(17, 84, 67, 8);
    d.edit(P::kExaggeration).at(91, 82, 50, 12);
    KxProfPageBands::AddAnchors(d, 110);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxProfPage4, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxProfPage4::kGiven, &KxProfPage4::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxProfPage4::kFill, &KxProfPage4::OnModeClicked);

KxProfPage4::KxProfPage4(KxProfPlanDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfPage4::~KxProfPage4() = default;

// m_nFill is 0 for given scales and 1 for sheet filling.
void KxProfPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kGiven, m_nFill);
    kxw::DDX_Text(dx, kLengthScale, m_strLength);
    kxw::DDX_Text(dx, kHeightScale, m_strHeight);
    kxw::DDX_Text(dx, kExaggeration, m_strExaggeration);
}

// Reads the radio button and not m_nFill, which is still the old value while a click is handled.
// Anything but 1 counts as given scales.
void KxProfPage4::EnableFields()
{
    const bool given = GetRadioOf(kGiven) != 1;
    for (const int id : {kLengthScale, kHeightScale})
        if (kxw::Wnd* w = GetDlgItem(id)) w->EnableWindow(given);
    if (kxw::Wnd* w = GetDlgItem(kExaggeration)) w->EnableWindow(!given);
}

bool KxProfPage4::OnInitDialog()
{
    KxProfPageBands::AddGrowAndButton(m_sizeBands);
    KxStepPage::OnInitDialog();
    EnableFields();
    return false;
}

void KxProfPage4::OnModeClicked()
{
    EnableFields();
}

// A height of 0.4 cm forces given scales, 0.5 cm still allows sheet filling. Once forced, the
// choice stays on given scales even if the height grows again.
bool KxProfPage4::OnSetActive()
{
    const bool sheetFilling = m_wizard.GetPlanHeight() >= kLeastPlanHeight;
    if (!sheetFilling) m_nFill = 0;
    const bool result = KxStepPage::OnSetActive();
    // The member was reset before the base call; the buttons are set as well, since EnableFields
    // and the next exchange read them.
    if (!sheetFilling) CheckRadioButton(kGiven, kFill, kGiven);
    if (kxw::Wnd* w = GetDlgItem(kFill)) w->EnableWindow(sheetFilling);
    EnableFields();
    return result;
}

void KxProfPage4::OnOK()
{
    m_wizard.InvalidateLayout();
    KxStepPage::OnOK();
}
