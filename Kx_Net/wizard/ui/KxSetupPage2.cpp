/*
 * Offers the network's points as a tick list for choosing control points, once for plan and once
 * for height; m_heights selects template, fields and attributes. SyncPoints supplies the rows,
 * each keyed by the point's store index, and every activation sets the ticks before it refills the
 * mode combo. The ticks of the standard mode wait in m_saved while the attribute mode shows its
 * own, so ApplyAttributeSelection saves before it overwrites and RestoreSelection brings them
 * back. The standard errors are kept in the wizard and reach the fields through the data exchange.
 */
#include "wizard/ui/KxSetupPage2.h"

#include "api/KxProject.h"
#include "facade/KxNetFacade.h"
#include "list/ui/KxListCore.h"
#include "utilities/KxArrays.h"
#include "network/KxNetwork.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "wizard/ui/KxControlPtList.h"
#include "wizard/ui/KxSetupDialog.h"
#include "wizard/ui/KxSetupPageBands.h"

#include <algorithm>
#include <set>

// Both templates share the ids of hints, list, mode combo, first label and button, so the same
// methods serve either page; only the input fields and the second label differ.
KXW_REGISTER_RESOURCES(KxSetupPage2)
{
    using Page = KxSetupPage2;
    kxw::Dlg plan(Page::kPlanTemplate, u"&Lageanschluss");
    plan.font(u"Microsoft Sans Serif", 8).size(217, 186);
    plan.label(Page::kHint, u"Bitte die Lageanschlusspunkte mit einem Häkchen wählen.").at(7, 7, 203, 8);
    plan.placeholder(Page::kList, kxw::Kind::ListView).at(7, 18, 203, 110);
    plan.label(Page::kFreeHint, u"Ein freies Netz hat keine Anschlusspunkte.").at(7, 131, 203, 8);
    plan.dropList(Page::kMode).at(7, 143, 110, 60);
    plan.label(Page::kFirstLabel, u"&Ost (mm)").at(7, 160, 40, 8);
    plan.edit(Page::kEast).at(48, 158, 40, 12);
    plan.label(Page::kSecondLabel, u"N&ord (mm)").at(95, 160, 40, 8);
    plan.edit(Page::kNorth).at(136, 158, 40, 12);
    KxSetupPageBands::AddMarker(plan, Page::kButtonMarker, 174);
    plan.defButton(IDOK, u"&Weiter >>").at(150, 172, 60, 14);
    kxw::Dlg height(Page::kHeightTemplate, u"&Höhenanschluss");
    height.font(u"Microsoft Sans Serif", 8).size(217, 186);
    height.label(Page::kHint, u"Bitte die Höhenanschlusspunkte mit einem Häkchen wählen.").at(7, 7, 203, 8);
    height.placeholder(Page::kList, kxw::Kind::ListView).at(7, 18, 203, 110);
    height.label(Page::kFreeHint, u"Ein freies Netz hat keinen Höhenanschluss.").at(7, 131, 203, 8);
    height.dropList(Page::kMode).at(7, 143, 110, 60);
    height.label(Page::kFirstLabel, u"&Höhe (mm)").at(7, 160, 40, 8);
    height.edit(Page::kLevel).at(48, 158, 40, 12);
    KxSetupPageBands::AddMarker(height, Page::kButtonMarker, 174);
    height.defButton(IDOK, u"&Weiter >>").at(150, 172, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kTitle, QStringLiteral("Netzpunkt"));
    r.AddString(module, Page::kModeStandard, QStringLiteral("Standardabweichung (a priori)"));
    r.AddString(module, Page::kModeAttributes, QStringLiteral("Anschluss nach Attributen"));
    r.AddDialog(module, plan);
    r.AddDialog(module, height);
}

KXW_MAP(KxSetupPage2, KxStepPage)
    .onControl(kxm::CBN_SELENDOK, KxSetupPage2::kMode, &KxSetupPage2::OnModeSelected)
    .on(kxm::ListClick, &KxSetupPage2::OnListClick);

KxSetupPage2::KxSetupPage2(KxSetupDialog& wizard, bool heights)
    : KxStepPage(heights ? kHeightTemplate : kPlanTemplate), m_wizard(wizard), m_heights(heights),
      m_exchangeFile(heights ? QStringLiteral("HeightControl") : QStringLiteral("PlanControl"))
{}

KxSetupPage2::~KxSetupPage2()
{
    if (m_list) m_list->DestroyWindow();
}

void KxSetupPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    // The fields write straight into the wizard's members. The height template has kLevel alone,
    // so the exchange must stop before kEast and kNorth.
    if (m_heights) {
        kxw::DDX_Text(dx, kLevel, m_wizard.m_sigmaZ);
        return;
    }
    kxw::DDX_Text(dx, kEast, m_wizard.m_sigmaX);
    kxw::DDX_Text(dx, kNorth, m_wizard.m_sigmaY);
}

bool KxSetupPage2::OnInitDialog()
{
    AddBands();
    const bool focus = KxStepPage::OnInitDialog();
    m_list = std::make_unique<KxControlPtList>();
    if (!m_list->Create(kList, this, nullptr)) {
        // With m_list null, OnSetActive, SyncPoints, CatchControlPoint and OnListClick leave the
        // list alone.
        m_list.reset();
        return focus;
    }
    m_list->SetTitle(kTitle, 1.0);
    m_list->SetListMode(1, 1);
    m_list->SetSortModus(0, 2, 1);
    m_list->AllowSelMenu(1, nullptr);
    m_list->SetProject(&m_wizard.Project());
    m_list->SetFeedback(&m_wizard.Feedback());
    m_list->EnableTypeSelection(1);
    EnableSelectionFiles();
    const KxNetFacade* facade = m_wizard.NetFacade(false);
    // Only collects the existing network's control points; the ticks are set in OnSetActive,
    // because Tick reaches only rows that are already in the list.
    if (facade && facade->IsValid()) facade->GetNetwork()->CollectControlPoints(m_saved, m_heights);
    return focus;
}

void KxSetupPage2::AddBands()
{
    using Bands = KxSetupPageBands;
    Bands::AddRow(m_sizeBands, Bands::kFixed, {{kHint, Bands::kFixed}});
    Bands::AddRow(m_sizeBands, Bands::kStretching, {{kList, Bands::kStretching}});
    Bands::AddRow(m_sizeBands, Bands::kFixed, {{kFreeHint, Bands::kFixed}});
    const int bottom = m_sizeBands.AddResizingBand(Bands::kFixed);
    const std::vector<unsigned> left = m_heights ? std::vector<unsigned>{kMode, kFirstLabel, kLevel}
                                                 : std::vector<unsigned>{kMode, kFirstLabel, kEast, kSecondLabel, kNorth};
    for (const unsigned id : left) m_sizeBands.AddResizingCtrl(bottom, id, Bands::kFixed);
    // The marker alone stretches in this band: with 50 units more width the fields keep their
    // place and the button moves 50 to the right.
    m_sizeBands.AddResizingCtrl(bottom, kButtonMarker, Bands::kStretching);
    m_sizeBands.AddResizingCtrl(bottom, IDOK, Bands::kFixed);
}

void KxSetupPage2::EnableSelectionFiles()
{
    // The ticks are kept by point name, so that a control-point selection saved from one project or network
    // loads into the next one with the same points.
    KxUIntArray keys;
    keys.Add(0);
    KxUIntArray values;
    values.Add(kCheckValue);
    m_list->EnableExchange(keys, values, m_heights ? QStringLiteral("NetSetupH") : QStringLiteral("NetSetupL"),
                           &m_exchangeFile, KxListCore::ExchangeFile);
}

bool KxSetupPage2::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    if (!m_list) return active;
    KxSetupPage2* plan = m_wizard.PlanControlPage();
    const int own = m_wizard.IndexOf(this);
    // The plan page returns to m_saved on every activation. A height page with m_saved empty that
    // is already valid takes neither branch and keeps its ticks.
    if (!m_heights || !m_saved.empty()) {
        RestoreSelection();
    } else if (plan && plan->List() && m_wizard.GetValid(own - 1) && !m_wizard.GetValid(own)) {
        // Entered forward from the plan control page with nothing saved: its ticks, point by point.
        Tick(plan->List()->TickedKeys());
    }
    // Must follow the ticking: in mode 1 FillModeCombo takes the present ticks into m_saved before
    // replacing them.
    FillModeCombo();
    return active;
}

// Sets every row, so points missing from keys lose their tick: rows 3, 5, 8 with keys {5, 9} end
// with 5 ticked, and 9, having no row, is skipped.
void KxSetupPage2::Tick(const std::vector<std::int64_t>& keys)
{
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const auto key = static_cast<std::int64_t>(m_list->GetKey(row));
        m_list->SetCheck(row, std::find(keys.begin(), keys.end(), key) != keys.end() ? 1 : 0);
    }
}

void KxSetupPage2::RestoreSelection()
{
    Tick(m_saved);
    m_list->EnableTypeSelection(1);
}

bool KxSetupPage2::HasControlAttributes(std::int64_t index) const
{
    KxPointArray* points = m_wizard.Project().GetPointArray();
    tag_OBJINFO info;
    if (!points || !points->GetInfo(index, &info) || !info.pObjType) return false;
    std::vector<QString> parts;
    KxObjectType::AttributesToStrings(info.attributes, parts);
    // An unknown attribute, a position past the stored strings and a blank string all come out
    // empty: position 2 with two parts fails 2 < 2.
    const auto value = [&](int attribute) {
        const int position = info.pObjType->GetAttributePos(attribute);
        return position >= 0 && position < static_cast<int>(parts.size())
                   ? parts[static_cast<std::size_t>(position)].trimmed()
                   : QString();
    };
    // Plan control needs attributes 5 and 6 together; one alone does not count.
    return m_heights ? !value(7).isEmpty() : !value(5).isEmpty() && !value(6).isEmpty();
}

void KxSetupPage2::FillModeCombo()
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kMode));
    if (!combo) return;
    combo->ResetContent();
    // The index of an entry is the mode number, so the standard entry has to come first.
    combo->AddString(kxw::LoadString(kModeStandard));
    bool attributes = false;
    for (int row = 0; row < m_list->GetItemCount() && !attributes; ++row)
        attributes = HasControlAttributes(static_cast<std::int64_t>(m_list->GetKey(row)));
    if (attributes) combo->AddString(kxw::LoadString(kModeAttributes));
    // When no listed point has the attributes any more, the combo holds one entry and mode 1 falls
    // back to min(1, 0) = 0.
    m_mode = std::min(m_mode, combo->GetCount() - 1);
    combo->SetCurSel(m_mode);
    // Repeated on each activation, since SyncPoints may have added points, which come in unticked.
    if (m_mode == 1) ApplyAttributeSelection();
}

void KxSetupPage2::ApplyAttributeSelection()
{
    m_saved = m_list->TickedKeys();
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetCheck(row, HasControlAttributes(static_cast<std::int64_t>(m_list->GetKey(row))) ? 1 : 0);
    m_list->SetFocus(-1);
    m_list->EnableTypeSelection(0);
}

void KxSetupPage2::ChooseMode(int mode)
{
    // Choosing the present mode again must change nothing: a second ApplyAttributeSelection would
    // store the attribute ticks in m_saved and lose the user's own. A negative index means that no
    // entry is selected.
    if (mode == m_mode || mode < 0) return;
    if (mode == 1)
        ApplyAttributeSelection();
    else
        RestoreSelection();
    m_mode = mode;
}

void KxSetupPage2::OnModeSelected()
{
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kMode))) ChooseMode(combo->GetCurSel());
}

bool KxSetupPage2::SyncPoints(const std::vector<std::int64_t>& keys)
{
    if (!m_list) return false;
    // Starts as all wanted points and shrinks to those without a row. With rows 5, 7 and keys {4,
    // 7, 9}, row 5 is deleted, 7 stays with its tick, and 4 and 9 are left to insert.
    std::set<std::int64_t> missing(keys.begin(), keys.end());
    bool changed = false;
    // Runs from the last row up, because a deletion shifts the rows below it.
    for (int row = m_list->GetItemCount() - 1; row >= 0; --row) {
        const auto key = static_cast<std::int64_t>(m_list->GetKey(row));
        if (missing.erase(key)) continue;
        m_list->DeleteItem(row);
        changed = true;
    }
    for (const std::int64_t key : keys) {
        if (!missing.count(key)) continue;
        m_list->InsertItem(0, m_wizard.Project().GetPointName(key, 1).trimmed(), static_cast<std::uint64_t>(key), 0);
        changed = true;
    }
    if (changed) m_list->Sort(0, 1);
    return changed;
}

int KxSetupPage2::CatchControlPoint(std::int64_t index, bool invert)
{
    if (!m_list) return 0;
    const int row = m_list->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    if (row < 0) return 0;
    if (invert) m_list->SetCheck(row, m_list->GetCheck(row) == 1 ? 0 : 1);
    m_list->SetCurSel(row);
    return 1;
}

kxw::LRESULT KxSetupPage2::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (m_list) m_wizard.HighlightLine(*m_list, click.row);
    return 0;
}

void KxSetupPage2::OnOK()
{
    // When the exchange fails, the base class is not called and the page is not confirmed.
    if (UpdateData(true)) KxStepPage::OnOK();
}
