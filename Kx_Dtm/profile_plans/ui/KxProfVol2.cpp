/*
 * Builds the options step of the volume wizard and keeps its choices. DoDataExchange moves the
 * choices between the controls and the page's public members. The volume dialog fills most of
 * these members from its settings before it opens the pages, and reads them when it draws and
 * computes. The check box for the position lists governs the side and text size controls, which
 * are brought into line at creation, at activation and on a click.
 */
#include "profile_plans/ui/KxProfVol2.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/KxPosition.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfPlanDialog.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace kxprofvol2
{
constexpr unsigned kWarning = 1085;
constexpr int kStationGroup = 17793;
constexpr int kListGroup = 17794;
constexpr int kListFrame = 17792;
constexpr int kSizeRow = 17797;
} // namespace kxprofvol2

KXW_REGISTER_RESOURCES(KxProfVol2)
{
    using P = KxProfVol2;
    using namespace kxprofvol2;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Optionen");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.check(P::kCurvature, u"&Volumenkorrektur infolge Achskrümmung").at(6, 4, 207, 10);
    d.group(kStationGroup, u"Stationierung").at(6, 15, 207, 22);
    // Group starts a run of radio buttons that lasts until the next Group flag, on kShortList. So
    // the two station kinds exclude each other without touching the left and right buttons further
    // down.
    d.radio(P::kNominal, u"&Nennstation", Group | TabStop).at(12, 24, 80, 10);
    d.radio(P::kPointStation, u"&Punktstation").at(100, 24, 100, 10);
    d.end();
    d.group(kListGroup, u"Ergebnisliste").at(6, 38, 207, 88);
    d.check(P::kShortList, u"&Einfacher Nachweis", Group | TabStop).at(12, 48, 95, 10);
    d.check(P::kCutList, u"&Mit Schnittpunkten").at(12, 59, 95, 10);
    d.check(P::kAllList, u"&Alle Profilpunkte").at(12, 70, 95, 10);
    d.check(P::kByStations, u"&Nach Stationen geordnet").at(110, 48, 100, 10);
    d.check(P::kOverview, u"Zeichne &Ergebnisübersicht").at(110, 59, 100, 10);
    d.check(P::kPositionLists, u"Zeichne Liste der &Positionen in Profile").at(12, 83, 150, 10);
    d.label(kListFrame, u"").at(12, 94, 195, 28);
    // The ids 17757 and 17760 are not consecutive; the template order and the Group flags here and
    // on kTextSize hold the pair together.
    d.radio(P::kLeft, u"&Links", Group | TabStop).at(18, 97, 50, 10);
    d.radio(P::kRight, u"&Rechts").at(70, 97, 50, 10);
    d.end();
    d.label(P::kSizeLabel, u"Textgröße (mm)").at(18, 110, 60, 8);
    d.edit(P::kTextSize, u"", Group | TabStop).at(80, 108, 40, 12);
    d.end();
    d.label(kSizeRow, u"", Hidden).at(130, 110, 1, 1);
    d.check(P::kReb, u"Erzeuge &Datenarten nach REB 21.013").at(6, 130, 207, 10);
    KxProfPageBands::AddAnchors(d, 142);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(P::kNoListText),
                QString::fromUtf8("Bitte wählen Sie zumindest eine der Optionen für die Ausgabe der Ergebnisliste."));
}

KXW_MAP(KxProfVol2, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxProfVol2::kPositionLists, &KxProfVol2::EnableListOptions);

KxProfVol2::KxProfVol2(KxProfPlanDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfVol2::~KxProfVol2() = default;

void KxProfVol2::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kShortList, m_shortList);
    kxw::DDX_Check(dx, kCutList, m_cutList);
    kxw::DDX_Check(dx, kAllList, m_allList);
    kxw::DDX_Check(dx, kByStations, m_byStations);
    kxw::DDX_Check(dx, kOverview, m_overview);
    kxw::DDX_Check(dx, kPositionLists, m_positionLists);
    kxw::DDX_Check(dx, kReb, m_reb);
    kxw::DDX_Check(dx, kCurvature, m_curvature);
    // The first button of a group stands for the group and the value is an index in it: 0 is
    // kNominal, 1 is kPointStation. Likewise 0 is kLeft and 1 is kRight below.
    kxw::DDX_Radio(dx, kNominal, m_stationKind);
    kxw::DDX_Radio(dx, kLeft, m_layout);
    // The size passes through text with one decimal, so 2.54 is shown rounded and comes back as
    // 2.5. It is parsed only when saving, so that filling the controls does not round the member.
    QString size = FormatDouble(m_textSize, 1);
    kxw::DDX_Text(dx, kTextSize, size);
    if (dx.m_bSaveAndValidate) m_textSize = GetDouble(size);
}

bool KxProfVol2::OnInitDialog()
{
    KxProfPageBands::AddRow(m_sizeBands, {{kCurvature, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kxprofvol2::kStationGroup, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kxprofvol2::kListGroup, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kReb, 2}});
    KxProfPageBands::AddGrowAndButton(m_sizeBands);
    const bool result = KxStepPage::OnInitDialog();
    // Must follow the base call, because the check box has to exist and be filled before its state
    // can be read.
    EnableListOptions();
    return result;
}

bool KxProfVol2::OnSetActive()
{
    const bool result = KxStepPage::OnSetActive();
    EnableListOptions();
    return result;
}

void KxProfVol2::EnableListOptions()
{
    // Asks the control and not m_positionLists, which is still the old value right after a click.
    // A missing box counts as unchecked.
    const auto* box = GetDlgItemAs<kxw::Button>(kPositionLists);
    const bool on = box && box->GetCheck() != 0;
    for (const int id : {kLeft, kRight, kTextSize, kSizeLabel})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void KxProfVol2::OnOK()
{
    if (!UpdateData(true)) return;
    // Needs the members that UpdateData has just refreshed. The order by stations and the overview
    // do not count as a list kind.
    if (!m_shortList && !m_cutList && !m_allList) {
        m_wizard.Feedback().Ask(KxPosition::Module(), kTemplateId, kxprofvol2::kWarning, 0, kNoListText);
        return;
    }
    KxStepPage::OnOK();
}
