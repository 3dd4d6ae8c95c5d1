#include "display/ui/KxReportSlopeDialog.h"

#include "display/KxDtmViewTables.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxReportSlopeDialog)
{
    using namespace kxw::tpl;
    using D = KxReportSlopeDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM-Neigungsklassen");
    d.font(u"Microsoft Sans Serif", 8).size(230, 150);
    d.label(-1, u"&Bis Neigung;Beschreibung;Farbe je Zeile:").at(7, 7, 200, 10);
    d.edit(D::kClasses, u"",
           Style(kxw::ws::EsMultiLine | kxw::ws::EsAutoVScroll | kxw::ws::EsWantReturn | kxw::ws::VScroll) | TabStop)
        .at(7, 19, 216, 80);
    d.radio(D::kShort, u"&Kurz", Group | TabStop).at(7, 107, 60, 10);
    d.radio(D::kDetailed, u"&Ausführlich").at(80, 107, 80, 10);
    d.defButton(IDOK, u"OK", Group).at(55, 128, 50, 14).button(IDCANCEL, u"Abbrechen").at(125, 128, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxReportSlopeDialog::KxReportSlopeDialog(const std::vector<KxDtmSlopeClass>& classes, kxw::Wnd* parent)
    : KxDtmViewDialog(kTemplateId, parent), m_classes(classes)
{}

bool KxReportSlopeDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("REPORTMODE"), &m_reportMode);
    LoadINI(1, QStringLiteral("ReportSlopeDialog"));
    m_reportMode = m_reportMode == 1 ? 1 : 0;
    KxDialog::OnInitDialog();
    return true;
}

void KxReportSlopeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kShort, m_reportMode);
    kxw::Ctrl* classes = dx.PrepareEditCtrl(kClasses);
    if (!classes) return;
    if (!dx.m_bSaveAndValidate) {
        classes->SetWindowText(KxDtmViewTables::SlopeClassesText(m_classes));
        return;
    }
    std::vector<KxDtmSlopeClass> read;
    if (!KxDtmViewTables::ParseSlopeClasses(classes->GetWindowText(), read) || read.empty())
        dx.Fail(kxw::DataExchange::MsgNumber());
    std::stable_sort(read.begin(), read.end(),
                     [](const KxDtmSlopeClass& a, const KxDtmSlopeClass& b) { return a.inclination < b.inclination; });
    m_classes = read;
}
