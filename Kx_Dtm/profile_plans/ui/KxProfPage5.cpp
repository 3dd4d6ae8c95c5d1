/*
 * Asks for the shown width of the cross sections, the position of the axis and the order of the
 * points. Order and ring go through DoDataExchange, whereas width and position are read from their
 * controls in OnOK. The ring box is usable only with the order by point number.
 */
#include "profile_plans/ui/KxProfPage5.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfPlanDialog.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace kxprofpage5
{
constexpr unsigned kHint = 1055;
// Must equal the number of parts in kPositionTexts, because the combo box is filled part by part.
constexpr int kPositions = 5;
// Smaller widths count as not given: 0.00005 is refused for a centred axis, 0.0001 is accepted.
constexpr double kLeastWidth = 0.0001;
} // namespace kxprofpage5

KXW_REGISTER_RESOURCES(KxProfPage5)
{
    using P = KxProfPage5;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Breite");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.label(-1, u"Wieviele &Meter Querprofil sind darzustellen (alles = frei)?").at(6, 7, 160, 18);
    d.edit(P::kWidth).at(168, 7, 45, 12);
    d.label(-1, u"&Position der Achse").at(6, 28, 76, 8);
    d.dropList(P::kPosition).at(84, 26, 84, 80);
    d.group(-1, u"Punktreihenfolge").at(6, 48, 207, 58);
    d.radio(P::kByOffset, u"&Nach wachsendem Achsabstand", kxw::tpl::Group | kxw::tpl::TabStop).at(12, 62, 168, 10);
    d.radio(P::kByNumber, u"&Aufsteigende Punktnummer").at(12, 76, 168, 10);
    d.end();
    d.check(P::kCloseRing, u"&Umring schließen").at(24, 90, 126, 10);
    d.end();
    KxProfPageBands::AddAnchors(d, 120);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    // The place in this list is the stored position, and kCentred = 1 means "Mittig". New entries
    // belong at the end, or stored choices change their meaning.
    r.AddString(module, static_cast<int>(P::kPositionTexts), QStringLiteral("Frei|Mittig|Links|Rechts|Innerhalb QP"));
    r.AddString(module, static_cast<int>(P::kCentredText),
                QString::fromUtf8("Die Option 'zentrierte Achse' ist nur möglich, wenn die Profillänge angegeben "
                                  "wird."));
}

KXW_MAP(KxProfPage5, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxProfPage5::kByOffset, &KxProfPage5::OnOrderClicked)
    .onControl(kxm::BN_CLICKED, KxProfPage5::kByNumber, &KxProfPage5::OnOrderClicked);

KxProfPage5::KxProfPage5(KxProfPlanDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfPage5::~KxProfPage5() = default;

void KxProfPage5::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kByOffset, m_nOrder);
    kxw::DDX_Check(dx, kCloseRing, m_nCloseRing);
}

bool KxProfPage5::OnInitDialog()
{
    KxProfPageBands::AddGrowAndButton(m_sizeBands);
    KxStepPage::OnInitDialog();
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kPosition))) {
        const QString texts = kxw::LoadString(kPositionTexts);
        for (int i = 0; i < kxprofpage5::kPositions; ++i)
            combo->AddString(StrPart(texts, i, u'|'));
        // The selection can only be set once the entries exist.
        combo->SetCurSel(m_nPosition);
    }
    if (kxw::Wnd* w = GetDlgItem(kCloseRing)) w->EnableWindow(m_nOrder == 1);
    return false;
}

// Takes the state from the button because m_nOrder isn't updated by a click. A tick left in the
// disabled box does no harm: PointOrder() gives 0 for order 0 whatever the ring says, and 2 for
// order 1 with the ring.
void KxProfPage5::OnOrderClicked()
{
    if (kxw::Wnd* w = GetDlgItem(kCloseRing)) w->EnableWindow(GetRadioOf(kByOffset) == 1);
}

void KxProfPage5::OnOK()
{
    if (!UpdateData(true)) return;
    m_strWidth = GetTextOf(kWidth);
    m_nPosition = GetIndexOf(kPosition);
    // Only the centred position needs a width. The entries are already in the members when the
    // warning comes, and the page stays open for correction.
    if (m_nPosition == kCentred && GetDouble(m_strWidth) < kxprofpage5::kLeastWidth) {
        m_wizard.Warn(kTemplateId, kxprofpage5::kHint, kCentredText);
        return;
    }
    KxStepPage::OnOK();
}
