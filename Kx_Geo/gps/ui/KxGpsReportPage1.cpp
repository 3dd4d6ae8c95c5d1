/*
 * Shows the two list switches and the form of the set-up check, and keeps the combination valid
 * while the user clicks. Each click handler reads the controls into the sheet's variables,
 * corrects them and writes them back, so the sheet holds the current choice without waiting for
 * OK. The radio buttons are usable only while the set-up check is on.
 */
#include "gps/ui/KxGpsReportPage1.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxGpsReportPage1)
{
    using namespace kxw::tpl;
    using P = KxGpsReportPage1;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(P::kTemplateId, u"Protokoll")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(260, 112)
                                                     .check(P::kChron, u"&Chronologische Liste")
                                                     .at(7, 8, 150, 12)
                                                     .check(P::kSetup, u"&Aufbau-Kontrolle")
                                                     .at(7, 26, 150, 12)
                                                     .radio(P::kDetailed, u"Aus&führlich", Group | TabStop)
                                                     .at(20, 42, 120, 12)
                                                     .radio(P::kShort, u"&Kurz")
                                                     .at(20, 56, 120, 12)
                                                     .end());
}

KXW_MAP(KxGpsReportPage1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxGpsReportPage1::kChron, &KxGpsReportPage1::OnChron)
    .onControl(kxm::BN_CLICKED, KxGpsReportPage1::kSetup, &KxGpsReportPage1::OnSetup);

KxGpsReportPage1::KxGpsReportPage1(int* chron, int* setup, int* verbose)
    : KxPropertyPage(kTemplateId), m_chron(chron), m_setup(setup), m_verbose(verbose)
{}

bool KxGpsReportPage1::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    // Running the click handler once applies its rules to the loaded settings too: with both
    // switches stored as 0, the chronological list comes on.
    OnSetup();
    return result;
}

void KxGpsReportPage1::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Check(dx, kChron, *m_chron);
    kxw::DDX_Check(dx, kSetup, *m_setup);
    // The value is the index within the radio group: 0 for detailed, 1 for short.
    kxw::DDX_Radio(dx, kDetailed, *m_verbose);
}

void KxGpsReportPage1::OnChron()
{
    UpdateData(true);
    // This has to come before EnableForms, which reads the set-up value to decide on the radio
    // buttons.
    if (!*m_chron) *m_setup = 1;
    EnableForms();
    UpdateData(false);
}

void KxGpsReportPage1::OnSetup()
{
    UpdateData(true);
    EnableForms();
    // EnableForms may run before this line because it does not depend on the chronological switch.
    if (!*m_setup) *m_chron = 1;
    UpdateData(false);
}

void KxGpsReportPage1::EnableForms()
{
    for (const int id : {kDetailed, kShort})
        if (kxw::Wnd* radio = GetDlgItem(id)) radio->EnableWindow(*m_setup != 0);
}
