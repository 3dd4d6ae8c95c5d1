/*
 * Extends the slope-class editor with a choice between a short and a detailed report. The stored
 * mode and column factor are loaded before the base builds its list, and the two radios then
 * exchange the mode through m_reportMode.
 */
#include "display/ui/KxReportSlopeDialog.h"

#include "display/KxDtmViewSections.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxReportSlopeDialog)
{
    using namespace kxw::tpl;
    using D = KxReportSlopeDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM-Neigungsklassen");
    d.font(u"Microsoft Sans Serif", 8).size(250, 218);
    // The class group is 150 units high, so from 7 it ends at 157, just above the report group at
    // 160.
    KxSlopeDialog::AddClassGroup(d, 7);
    d.group(-1, u"Protokoll").at(7, 160, 236, 28);
    d.radio(D::kShort, u"&Kurz", Group | TabStop).at(13, 172, 60, 10);
    d.radio(D::kDetailed, u"&Ausführlich").at(80, 172, 80, 10);
    d.end();
    d.button(IDOK, u"OK", Group | TabStop).at(100, 196, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxReportSlopeDialog::KxReportSlopeDialog(const KxDtmViewSettings& current, kxw::Wnd* parent, KxFeedback* feedback)
    : KxSlopeDialog(kTemplateId, current, parent, feedback)
{}

bool KxReportSlopeDialog::OnInitDialog()
{
    m_listFactor = 1.0;
    m_reportMode = 0;
    LoadINI(QStringLiteral("REPORTMODE"), &m_reportMode);
    // Must be loaded before KxSlopeDialog::OnInitDialog, which passes the factor to the list's
    // column titles.
    LoadINI(QStringLiteral("FACTOR"), &m_listFactor);
    LoadINI(1, KxDtmViewSections::ReportSlope());
    // The stored number may be anything, but there are two radios: 1 stays 1, and 7 or -1 becomes
    // 0.
    m_reportMode = m_reportMode == 1 ? 1 : 0;
    return KxSlopeDialog::OnInitDialog();
}

void KxReportSlopeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSlopeDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kShort, m_reportMode);
}
