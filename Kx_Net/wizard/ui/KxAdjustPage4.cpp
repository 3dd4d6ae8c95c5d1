#include "wizard/ui/KxAdjustPage4.h"

#include "network/KxNetwork.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustDialog.h"

namespace kxadjustpage4
{
QString Part(const char16_t* texts, int part)
{
    return QString::fromUtf16(texts).split(u'|').value(part);
}
} // namespace kxadjustpage4

KXW_REGISTER_RESOURCES(KxAdjustPage4)
{
    using Page = KxAdjustPage4;
    kxw::Dlg d(Page::kTemplate, u"&Koordinaten");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.check(Page::kApply, u"Ausgeglichene Koordinaten &übernehmen");
    d.group(Page::kControlGroup, u"&Koordinaten der Datumspunkte");
    d.radio(Page::kKeep, u"&Nicht ändern", kxw::tpl::Group)
        .radio(Page::kIntroduce, u"Ausgeglichene Koordinaten &einführen");
    d.end();
    d.group(-1, u"Punkte außerhalb des Netzes");
    d.radio(Page::kInvalidate, u"&Höhe ungültig setzen", kxw::tpl::Group).radio(Page::kLeave, u"&Unverändert lassen");
    d.end();
    d.defButton(IDOK, u"&Weiter >>");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAdjustPage4, KxStepPage).onControl(kxm::BN_CLICKED, KxAdjustPage4::kApply, &KxAdjustPage4::UpdateControls);

KxAdjustPage4::KxAdjustPage4(KxAdjustDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

bool KxAdjustPage4::OnInitDialog()
{
    using kxadjustpage4::Part;
    m_apply = m_datum = m_outside = 0;
    KxStepPage::OnInitDialog();
    const unsigned kind = m_wizard.Kind();
    const int vertical = kind == KxNetwork::kVertical ? 1 : 0;
    SetDlgItemText(kApply, Part(u"Ausgeglichene Koordinaten &übernehmen|Ausgeglichene Höhen &übernehmen", vertical));
    SetDlgItemText(kControlGroup, Part(u"&Koordinaten der Datumspunkte|&Höhen der Datumspunkte|Gewichtete "
                                       u"&Anschlusskoordinaten|Gewichtete Anschluss&höhen",
                                       vertical + (m_wizard.GetNetwork().IsFreeNetwork() ? 0 : 2)));
    SetDlgItemText(kIntroduce, Part(u"Ausgeglichene Koordinaten &einführen|Ausgeglichene Höhen &einführen", vertical));
    SetDlgItemText(kInvalidate, Part(u"&Höhe ungültig setzen|&Lagekoordinaten ungültig setzen|&Lagekoordinaten "
                                     u"und Höhe ungültig setzen",
                                     static_cast<int>(kind) - 1));
    UpdateControls();
    return false;
}

bool KxAdjustPage4::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    UpdateControls();
    return active;
}

void KxAdjustPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kApply, m_apply);
    kxw::DDX_Radio(dx, kKeep, m_datum);
    kxw::DDX_Radio(dx, kInvalidate, m_outside);
}

std::int64_t KxAdjustPage4::KeptCount() const
{
    KxNetwork& network = m_wizard.GetNetwork();
    const std::vector<std::int64_t>* datum = m_wizard.Session().GetDatumPoints(false);
    if (network.IsFreeNetwork() && datum && static_cast<std::int64_t>(datum->size()) < network.GetNetPointCount())
        return static_cast<std::int64_t>(datum->size());
    return network.GetCount(3);
}

void KxAdjustPage4::UpdateControls()
{
    const KxNetwork& network = m_wizard.GetNetwork();
    if (network.GetState() < KxNetwork::kAdjusted) return;
    m_apply = IsDlgButtonChecked(kApply) == 1 ? 1 : 0;
    KxAdjustControls::Enable(*this, {kKeep, kIntroduce}, m_apply && KeptCount() >= 1);
    KxAdjustControls::Enable(*this, {kInvalidate, kLeave}, m_apply && network.GetCount(1) > 0);
}

void KxAdjustPage4::OnOK()
{
    if (!UpdateData(true)) return;
    // The lists are committed on the way to the plan page; an accuracy page may still come first.
    if (m_wizard.IndexOf(this) == m_wizard.GetPageCount() - 2 && !m_wizard.CommitForPlan()) return;
    KxStepPage::OnOK();
}

void KxAdjustPage4::ApplyCoordinates()
{
    KxNetwork& network = m_wizard.GetNetwork();
    if (network.GetState() < KxNetwork::kAdjusted) return;
    UpdateData(true);
    if (!m_apply) return;
    network.ApplyCoordinates(m_datum == 0 ? 1 : 0, m_outside == 0 ? 1 : 0, m_wizard.Feedback());
}
