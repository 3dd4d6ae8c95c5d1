/*
 * Lets the user tick the points that form the network and proposes the ticks from what the
 * geodetic facade finds out about them. FillList examines the points once and fills the list; the
 * check boxes and the choice of a part then go through UpdateChecks, which sets the ticks anew
 * from the same examination. Two numberings meet here: the facade's examination index, valid up to
 * m_examined, and the project point index, which serves as the list key. OnOK hands the list to
 * the wizard, which decides whether to move on.
 */
#include "wizard/ui/KxSetupPage1.h"

#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "facade/KxNetFacade.h"
#include "framework/ui/KxMiniDialog.h"
#include "network/KxNetwork.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFeedback.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxControlPtList.h"
#include "wizard/ui/KxSetupDialog.h"
#include "wizard/ui/KxSetupPageBands.h"

#include <vector>

KXW_REGISTER_RESOURCES(KxSetupPage1)
{
    using Page = KxSetupPage1;
    kxw::Dlg d(Page::kTemplate, u"&Netzpunkte");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(Page::kHint, u"Die gewünschten Netzpunkte mit einem Häkchen wählen").at(7, 7, 203, 8);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 18, 203, 120);
    d.check(Page::kNodes, u"&Knoten").at(7, 144, 60, 10);
    d.check(Page::kSideShots, u"&Seitpunkte").at(7, 156, 60, 10);
    d.button(Page::kDivision, u"&Aufteilung...").at(75, 144, 60, 14);
    d.label(Page::kPartsText, u"").at(75, 160, 135, 8);
    KxSetupPageBands::AddMarker(d, Page::kButtonMarker, 170);
    d.defButton(IDOK, u"&Weiter >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kTitles, QStringLiteral("Netzpunkt     |Kategorie         "));
    r.AddString(module, Page::kPartsCount, QStringLiteral("Es gibt %Id einzelne Netze."));
    r.AddString(module, Page::kPartPrompt, QStringLiteral("Nummer des Teilnetzes (1-%Id)"));
    r.AddDialog(module, d);
}

KXW_MAP(KxSetupPage1, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxSetupPage1::kSideShots, &KxSetupPage1::OnSideShots)
    .onControl(kxm::BN_CLICKED, KxSetupPage1::kNodes, &KxSetupPage1::OnNodes)
    .onControl(kxm::BN_CLICKED, KxSetupPage1::kDivision, &KxSetupPage1::OnDivision)
    .on(kxm::ListClick, &KxSetupPage1::OnListClick);

namespace kxsetuppage1
{
/// The validity bits the kind needs of a network point.
unsigned PointMask(unsigned kind)
{
    // The spatial mask 7 is the plan mask 3 and the height mask 4 together, so such a point needs
    // both.
    return kind == KxNetwork::kVertical ? 4u : kind == KxNetwork::kPlan ? 3u : 7u;
}
constexpr int kSideShot = 3;
} // namespace kxsetuppage1

KxSetupPage1::KxSetupPage1(KxSetupDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

// Releases the categories and nodes that FillList and UpdateChecks had the facade examine. The
// wizard owns this page, so it can still be asked for the facade here.
KxSetupPage1::~KxSetupPage1()
{
    if (m_list) m_list->DestroyWindow();
    m_list.reset();
    if (KxGeo* geo = m_wizard.Geo()) {
        geo->ReleasePointCategories();
        geo->ReleasePointNodes();
    }
}

void KxSetupPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kSideShots, m_withSideShots);
    kxw::DDX_Check(dx, kNodes, m_nodesOption);
}

bool KxSetupPage1::OnInitDialog()
{
    using Bands = KxSetupPageBands;
    // The rows are registered before the base class initializes the dialog; the list row is the
    // one that takes up extra height.
    Bands::AddRow(m_sizeBands, Bands::kFixed, {{kHint, Bands::kFixed}});
    Bands::AddRow(m_sizeBands, Bands::kStretching, {{kList, Bands::kStretching}});
    Bands::AddRow(m_sizeBands, Bands::kFixed,
                  {{kNodes, Bands::kFixed}, {kSideShots, Bands::kFixed}, {kDivision, Bands::kFixed},
                   {kPartsText, Bands::kFixed}, {kButtonMarker, Bands::kStretching}, {IDOK, Bands::kFixed}});
    const bool focus = KxStepPage::OnInitDialog();
    m_list = std::make_unique<KxControlPtList>();
    if (!m_list->Create(kList, this, nullptr)) {
        // With no list the page stays usable as a window: the click handlers, UpdateChecks and
        // OnOK test m_list. FillList does not, so it runs only after a successful Create.
        m_list.reset();
        return focus;
    }
    m_list->SetTitle(kTitles, 1.3);
    m_list->SetListMode(1, 1);
    m_list->SetSortModus(0, 2, 1);
    m_list->SetSortModus(1, 2, 1);
    m_list->AllowSelMenu(1, nullptr);
    m_list->SetProject(&m_wizard.Project());
    m_list->SetFeedback(&m_wizard.Feedback());
    m_list->EnableTypeSelection(1);
    FillList();
    return focus;
}

void KxSetupPage1::FillList()
{
    KxGeo* geo = m_wizard.Geo();
    const unsigned kind = m_wizard.Kind();
    const unsigned mask = kxsetuppage1::PointMask(kind);
    const KxNetFacade* facade = m_wizard.NetFacade(false);
    // A valid project network, when there is one, decides the first ticks in the loop below.
    const KxNetwork* network = facade && facade->IsValid() ? facade->GetNetwork() : nullptr;
    m_examined = geo ? geo->ExaminePointCategories(mask, mask, kind == KxNetwork::kSpatial ? 1 : 0, 0) : 0;
    m_sideShots = 0;
    for (std::int64_t i = 0; i < m_examined; ++i) {
        QString text;
        const int category = geo->GetPointCategory(i, &text);
        // Negative categories mark points that do not take part; UpdateChecks skips them in the
        // same way.
        if (category < 0) continue;
        const bool sideShot = category == kxsetuppage1::kSideShot;
        m_sideShots += sideShot ? 1 : 0;
        const QString name = geo->GetPointName(i).trimmed();
        const std::int64_t key = m_wizard.Project().GetPointIndex(name, nullptr);
        if (key < 0) continue;
        // With a network, the points it contains are ticked. Without one, all but side shots are:
        // category 3 with the option off gives false, with it on true. The next line then drops
        // points outside the chosen part.
        bool ticked = network ? network->GetNetIndexOfPoint(key) >= 0 : !sideShot || m_withSideShots;
        ticked = ticked && geo->GetPointNetwork(i) == m_part;
        m_list->InsertItem(m_list->GetItemCount(), name + u'|' + text, static_cast<std::uint64_t>(key), ticked ? 1 : 0,
                           -1, 1);
    }
    m_parts = geo ? geo->GetNetworkCount() : 0;
    // Sorting breaks the link between row and examination index, so later code finds points by
    // key.
    m_list->Sort(0, 0);
    EnableControls(m_examined);
}

// The general rules come first and the limit for fewer than two examined points last, because it
// must override them: side shots enabled above are disabled again, and OK with them.
void KxSetupPage1::EnableControls(std::int64_t examined)
{
    const bool vertical = m_wizard.Kind() == KxNetwork::kVertical;
    KxGeo* geo = m_wizard.Geo();
    KxAdjustControls::Enable(*this, {kDivision}, m_parts >= 2);
    if (m_parts >= 2) SetDlgItemText(kPartsText, kxw::Format(kxw::LoadString(kPartsCount), m_parts));
    // The node option needs levelling lines, so it shows only for the vertical kind and when
    // observations of type 6 exist.
    KxAdjustControls::Show(*this, {kNodes}, vertical && geo && geo->HasObsType(6));
    KxAdjustControls::Enable(*this, {kSideShots}, m_sideShots > 0);
    if (examined >= 2) return;
    KxAdjustControls::Enable(*this, {kSideShots, IDOK}, false);
    if (vertical) KxAdjustControls::Enable(*this, {kNodes}, false);
}

// Sets the ticks entirely from the options and the part, so ticks the user set by hand are lost.
// Flags are first collected by project point index and then carried over to the rows, since the
// sorted rows do not follow the examination order.
void KxSetupPage1::UpdateChecks()
{
    kxw::WaitCursor wait;
    KxGeo* geo = m_wizard.Geo();
    if (!geo || !m_list || m_list->GetItemCount() <= 1) return;
    // The nodes are examined on first use and only once; GetPointNode below is read only with the
    // option on, thus after this step.
    if (m_nodesOption && !m_nodesExamined) {
        geo->ExaminePointNodes();
        m_nodesExamined = true;
    }
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetCheck(row, 0);
    // The lower bound 0 keeps a negative count from turning into a huge unsigned size.
    std::vector<char> flags(static_cast<std::size_t>(std::max<std::int64_t>(m_wizard.Project().GetPointCount(), 0)));
    for (std::int64_t i = 0; i < m_examined; ++i) {
        const int category = geo->GetPointCategory(i, nullptr);
        if (category < 0) continue;
        if (m_parts >= 2 && geo->GetPointNetwork(i) != m_part) continue;
        const std::int64_t key = m_wizard.Project().GetPointIndex(geo->GetPointName(i).trimmed(), nullptr);
        // The key serves as an index into flags, so a point not found (negative) or beyond the
        // count is skipped.
        if (key < 0 || key >= static_cast<std::int64_t>(flags.size())) continue;
        bool flag = m_withSideShots || category != kxsetuppage1::kSideShot;
        if (flag && m_nodesOption) {
            // Only line ends (one levelling neighbour) and junctions (three or more).
            const int node = geo->GetPointNode(i);
            flag = node == 1 || node == 3;
        }
        flags[static_cast<std::size_t>(key)] = flag ? 1 : 0;
    }
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const auto key = static_cast<std::size_t>(m_list->GetKey(row));
        if (key < flags.size() && flags[key]) m_list->SetCheck(row, 1);
    }
    m_list->Invalidate();
}

void KxSetupPage1::OnSideShots()
{
    // Brings the check box state into the members, which UpdateChecks reads.
    UpdateData(true);
    UpdateChecks();
}

void KxSetupPage1::OnNodes()
{
    UpdateData(true);
    UpdateChecks();
}

// Parts count from 1. With three parts, 4 is refused with a message and m_part keeps its value; so
// is text that is no number, since toInt makes it 0.
bool KxSetupPage1::SelectPart(int part)
{
    if (part < 1 || part > m_parts) {
        m_wizard.Feedback().Ask(QStringLiteral("SetupDlg"), 0, 1050, 0, 1004u);
        return false;
    }
    UpdateData(true);
    m_part = part;
    UpdateChecks();
    return true;
}

void KxSetupPage1::OnDivision()
{
    if (m_parts < 2) return;
    QPoint corner;
    // Places the small dialog just inside the button's top left corner; without the button it
    // opens at the default point.
    if (kxw::Ctrl* button = GetDlgItem(kDivision)) corner = button->GetWindowRect().topLeft() + QPoint(4, 2);
    KxMiniDialog ask(corner, kxw::Format(kxw::LoadString(kPartPrompt), m_parts), QString::number(m_part), this);
    ask.SetHelpID(kTemplate);
    if (ask.DoModal() != IDOK) return;
    SelectPart(ask.GetText().trimmed().toInt());
}

// The index is a project point index, the same as the list key. A point not listed gives 0 and
// changes nothing.
int KxSetupPage1::CatchNetPoint(std::int64_t index, bool invert)
{
    if (!m_list) return 0;
    const int row = m_list->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    if (row < 0) return 0;
    // A state other than 1 becomes ticked, so inverting ends in 0 or 1.
    if (invert) m_list->SetCheck(row, m_list->GetCheck(row) == 1 ? 0 : 1);
    m_list->SetCurSel(row);
    return 1;
}

kxw::LRESULT KxSetupPage1::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (m_list) m_wizard.HighlightLine(*m_list, click.row);
    return 0;
}

void KxSetupPage1::OnOK()
{
    // A failed data exchange stops here, before the wizard changes a step's validity.
    if (!m_list || !UpdateData(true)) return;
    m_wizard.AcceptNetPoints(*m_list);
}

bool KxSetupPage1::OnKillActive()
{
    const bool leave = KxStepPage::OnKillActive();
    // Choice takes the node option from the wizard, not from this page, so it is handed over on
    // leaving, even when the base class refuses to leave.
    m_wizard.SetNodeOption(m_nodesOption);
    return leave;
}
