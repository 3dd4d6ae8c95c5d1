/*
 * Lets the user choose a reference alignment, the positions to calculate on it and, for each
 * position, its stations and calculation limits. The wizard's volume set holds the data; both
 * lists are views of it whose row keys are indexes into the set, so they are refilled when its
 * content changes. Control runs downwards: the alignment prepares the set, the set fills the
 * position list, and the current position fills the station list. Clicks in the drawing end in the
 * same handlers as clicks on the page. The sorted list of profiles to draw is built on demand and
 * dropped through m_drawListBuilt.
 */
#include "profile_plans/ui/KxProfVol1.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxMiniDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxProfVolume.h"
#include "profile_plans/ui/KxHorAttachDialog.h"
#include "profile_plans/ui/KxPositionDialog.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfVolumeDialog.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kxprofvol1
{
constexpr unsigned kInfoBox = 1055;
constexpr unsigned kWarning = 1085;
// Stations closer than this count as one: 125.00004 and 125.0 are the same. A limit whose begin
// and end are this close is a single station, not an interval.
constexpr double kSameStation = 1e-4;
constexpr double kSymbolSize = 0.5;
constexpr unsigned kConfirmFlags = 10;

bool CtrlDown()
{
    return kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL);
}

// The station texts of the limit rows come from here, and SelectStationRow reads them back with
// ReadStation, so the format must stay one that ReadStation understands.
QString Station(double station)
{
    return KxAxisTexts::FormatStation(station, 3, 0);
}
} // namespace kxprofvol1

KXW_REGISTER_RESOURCES(KxProfVol1)
{
    using P = KxProfVol1;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Positionen");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.label(17793, u"&Bezugsachse").at(6, 9, 48, 8);
    d.dropList(P::kAxisList, Group | TabStop).at(56, 7, 157, 80);
    d.label(17794, u"Auswahl &Positionen").at(6, 24, 100, 8);
    d.button(P::kLoad, u"Laden...").at(6, 34, 49, 12);
    d.button(P::kSave, u"Speichern...").at(57, 34, 50, 12);
    d.button(P::kNew, u"Neu...").at(6, 47, 49, 12);
    d.button(P::kEdit, u"Bearbeiten...").at(57, 47, 50, 12);
    d.button(P::kDelete, u"Löschen").at(6, 60, 49, 12);
    d.button(P::kDeleteAll, u"Alle löschen").at(57, 60, 50, 12);
    d.placeholder(P::kPositionList, kxw::Kind::ListView).at(6, 74, 101, 59);
    d.label(17795, u"Auswahl &Stationen").at(112, 24, 100, 8);
    d.button(P::kAddLimit, u"Nullprofil hinzufügen").at(112, 34, 101, 12);
    d.button(P::kDeleteLimit, u"Nullprofil löschen").at(112, 47, 101, 12);
    d.placeholder(P::kStationList, kxw::Kind::ListView).at(112, 61, 101, 72);
    d.check(P::kZeroSections, u"&Nullprofile automatisch einfügen").at(6, 137, 150, 10);
    KxProfPageBands::AddAnchors(d, 0);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    // The bar separates the columns. The four titles must keep the order of the row text built in
    // FillPositionList, and OnOK reads columns 0, 2 and 3 by number.
    r.AddString(module, static_cast<int>(P::kPositionTitles),
                QStringLiteral("Position                     |Muster     |Faktor |Winkel "));
    r.AddString(module, static_cast<int>(P::kStationTitles), QStringLiteral("Station   |Typ"));
    // The placeholders take the clicked station, then the begin and the end of the interval. The
    // buttons follow after the bars, and OnDeleteZeroProfile goes on for answer 1, the first of
    // them.
    r.AddString(module, static_cast<int>(P::kDeleteRangeText),
                QString::fromUtf8("Die Berechnungsgrenze %s gehört zu einem Intervall (%s bis %s) und kann nur "
                                  "komplett gelöscht werden. Wollen Sie das Intervall wirklich löschen?|&Ja|&Nein"));
    r.AddString(module, static_cast<int>(P::kDeleteLimitText),
                QString::fromUtf8("Möchten Sie die Berechnungsgrenze in Station %s wirklich löschen?|&Ja|&Nein"));
    r.AddString(module, static_cast<int>(P::kNewLimitPrompt), QStringLiteral("Neues Nullprofil?"));
    // The endings offered here for the second kind of file are the ones OnLoadPositions compares
    // with to pick the reader; a new ending has to be added in both places.
    r.AddString(module, static_cast<int>(P::kLoadFilterText),
                QStringLiteral("Standard (*.H)|*.H|Datenart 68 (*.068,*.D68,*.6D)|*.068;*.D68;*.6D||"));
    r.AddString(module, static_cast<int>(P::kSaveFilterText), QStringLiteral("Standard (*.H)|*.H||"));
}

KXW_MAP(KxProfVol1, KxStepPage)
    .onCommand(KxProfVol1::kLoad, &KxProfVol1::OnLoadPositions)
    .onCommand(KxProfVol1::kNew, &KxProfVol1::OnNewPosition)
    .onCommand(KxProfVol1::kEdit, &KxProfVol1::OnEditPosition)
    .onCommand(KxProfVol1::kSave, &KxProfVol1::OnSavePositions)
    .onCommand(KxProfVol1::kDelete, &KxProfVol1::OnDeletePosition)
    .onCommand(KxProfVol1::kDeleteAll, &KxProfVol1::OnDeleteAllPositions)
    .onCommand(KxProfVol1::kAddLimit, &KxProfVol1::OnAddZeroProfile)
    .onCommand(KxProfVol1::kDeleteLimit, &KxProfVol1::OnDeleteZeroProfile)
    .onControl(kxm::BN_CLICKED, KxProfVol1::kZeroSections, &KxProfVol1::OnZeroSections)
    .onControl(kxm::CBN_SELENDOK, KxProfVol1::kAxisList, &KxProfVol1::OnAxisChanged)
    .on(kxm::ListClick, &KxProfVol1::OnListClick)
    .on(kxm::ListCheck, &KxProfVol1::OnListCheck);

// The two lists are made in OnInitDialog and are null until then, which is why the methods test
// them before use.
KxProfVol1::KxProfVol1(KxProfVolumeDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfVol1::~KxProfVol1() = default;

void KxProfVol1::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kZeroSections, m_zeroSections);
}

bool KxProfVol1::OnInitDialog()
{
    KxProfPageBands::AddRow(m_sizeBands, {{17793, 0}, {kAxisList, 2}});
    const int lists = AddResizingBand(2);
    AddResizingCtrl(lists, kPositionList, 1);
    AddResizingCtrl(lists, kStationList, 1);
    KxProfPageBands::AddRow(m_sizeBands, {{kZeroSections, 2}});
    KxProfPageBands::AddButton(m_sizeBands);
    KxStepPage::OnInitDialog();
    m_positions = std::make_unique<KxListCtrl>();
    if (m_positions->Create(kPositionList, this, nullptr)) {
        m_positions->SetTitle(kPositionTitles, 1.0);
        m_positions->SetSortModus(0, 2, 1);
        m_positions->SetSortModus(1, 2, 1);
        m_positions->SetSortModus(2, 3, 1);
        m_positions->SetSortModus(3, 3, 1);
        m_positions->SetDisplayStyle(1);
        m_positions->SetListMode(1, 1);
        m_positions->ShowTooltips(nullptr, 1);
    }
    m_stations = std::make_unique<KxListCtrl>();
    if (m_stations->Create(kStationList, this, nullptr)) {
        m_stations->SetTitle(kStationTitles, 1.0);
        m_stations->SetSortModus(0, 2, 1);
        m_stations->SetSortModus(1, 3, 1);
        m_stations->SetDisplayStyle(1);
        m_stations->SetListMode(1, 1);
    }
    // The order is needed: PrepareSet reads the alignment from the combo box, and the positions
    // are listed from the set it has prepared.
    FillAxisList();
    PrepareSet();
    FillPositionList();
    // This follows the filling, which may have switched both buttons on through FillStationList,
    // so the page opens with them off until the station list is filled again.
    Enable(kAddLimit, false);
    Enable(kDeleteLimit, false);
    return false;
}

void KxProfVol1::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

// Saving, editing and deleting need at least one row; loading and creating are left alone, since
// they are the ways to get a first one.
void KxProfVol1::EnablePositionButtons()
{
    const bool rows = m_positions && m_positions->GetItemCount() > 0;
    for (const int id : {kSave, kEdit, kDelete, kDeleteAll})
        Enable(id, rows);
}

void KxProfVol1::FillAxisList()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    if (!box) return;
    box->ResetContent();
    KxProject* project = m_wizard.GetProject();
    KxAxes* axes = m_wizard.GetAxes();
    // Without a project the index is -1 and no alignment counts as active.
    const std::int64_t activeIndex = project ? project->GetActiveAxis() : -1;
    const KxAxis* active = axes && activeIndex >= 0 ? axes->GetAxis(activeIndex) : nullptr;
    for (int n = 0; n < m_wizard.GetProfAxisCount(); ++n) {
        KxAxis* axis = m_wizard.GetProfAxis(n);
        if (!axis) continue;
        const int item = box->AddString(axis->GetName());
        // The item carries the pointer itself, which GetComboAxis reads back, so an entry is valid
        // only as long as its alignment exists.
        box->SetItemData(item, static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(axis)));
    }
    // The active alignment may be missing from the box, since only those with a suitable profile
    // are listed; the first entry is then chosen.
    if (KxProfPlanDialog::SelectComboAxis(box, active) < 0 && box->GetCount() > 0) box->SetCurSel(0);
}

KxAxis* KxProfVol1::GetAxis() const
{
    return KxProfPlanDialog::GetComboAxis(GetDlgItem(kAxisList));
}

// Brings the set in line with the chosen alignment and the open projects. False means that no
// alignment is chosen or that no horizons were collected, and loading and editing then stop.
bool KxProfVol1::PrepareSet()
{
    KxProfVolume& set = m_wizard.GetVolume();
    const KxAxis* axis = GetAxis();
    if (!axis) return false;
    const std::vector<KxProfilesFacade*> open = KxProfVolumeDialog::OpenCollections();
    // An entry of a project closed meanwhile keeps its place (positions refer to it) but no longer its profiles;
    // without positions the entries are collected again from the projects open now.
    for (KxVolHorizon& entry : set.GetHorizons())
        if (std::find(open.begin(), open.end(), entry.profiles) == open.end()) entry.profiles = nullptr;
    // The horizons start afresh for another alignment or when no position refers to them;
    // otherwise the entries stay and are only added to or updated by the collecting below.
    if (set.GetAxisName() != axis->GetName() || set.GetPositionCount() == 0) {
        set.SetAxis(axis->GetName(), axis->GetDescription());
        set.GetHorizons().clear();
    }
    return set.CollectHorizons(open, KxCoreServices::Get().GetObjectTypes()) != 0;
}

void KxProfVol1::OnAxisChanged()
{
    KxAxis* axis = GetAxis();
    KxAxes* axes = m_wizard.GetAxes();
    KxProject* project = m_wizard.GetProject();
    if (!axis) return;
    // The combo box knows the alignment by pointer but the project activates by index, so the
    // index is searched for.
    for (std::int64_t i = 0; project && axes && i < axes->GetCount(); ++i)
        if (axes->GetAxis(i) == axis) project->ActivateAxis(i);
    KxProfVolume& set = m_wizard.GetVolume();
    // This must precede PrepareSet, which clears the horizons on a change of alignment while the
    // old positions still refer to them. The index -1 removes all positions.
    if (set.GetPositionCount() > 0 && set.GetAxisName() != axis->GetName()) set.RemovePosition(-1);
    PrepareSet();
    m_drawListBuilt = false;
    Enable(kAddLimit, false);
    Enable(kDeleteLimit, false);
    FillPositionList();
    // The wizard is told last, when the lists are filled, because the preview is drawn from them.
    m_wizard.NotifyChanged(0, nullptr);
}

// ---- The lists ----------------------------------------------------------------------------------------------------

void KxProfVol1::FillPositionList()
{
    if (!m_positions) return;
    m_positions->DeleteAllItems();
    KxProfVolume& set = m_wizard.GetVolume();
    // The index in the set becomes the row's key, so a row still finds its position after the list
    // has been sorted.
    for (std::int64_t i = 0; i < set.GetPositionCount(); ++i) {
        const KxPosition* position = set.GetPosition(i);
        double factor = 0.0;
        double angle = 0.0;
        // An empty pattern is shown as STANDARD. A position "Aushub" without a pattern, with
        // factor 1 and angle 45, gives "Aushub|STANDARD|1.0|45.0".
        const QString pattern = position->GetStyle(factor, angle);
        const QString text = kxw::Format(QStringLiteral("%s|%s|%.1f|%.1f"), position->GetName(),
                                         pattern.isEmpty() ? QStringLiteral("STANDARD") : pattern, factor, angle);
        m_positions->InsertItem(static_cast<int>(i), text, static_cast<std::uint64_t>(i), position->IsSelected() ? 1 : 0);
    }
    EnablePositionButtons();
    // The first row is selected before the stations are filled, since FillStationList shows those
    // of the current position.
    if (m_positions->GetItemCount() > 0) m_positions->SetCurSel(0);
    FillStationList();
}

// Goes from the row through its key to the position, because the row number is not the index in a
// sorted list. Null for a row outside the list or a key beyond the set's end.
KxPosition* KxProfVol1::GetRowPosition(int row) const
{
    if (!m_positions || row < 0 || row >= m_positions->GetItemCount()) return nullptr;
    KxProfVolume& set = m_wizard.GetVolume();
    const auto index = static_cast<std::int64_t>(m_positions->GetKey(row));
    return index < set.GetPositionCount() ? set.GetPosition(index) : nullptr;
}

KxPosition* KxProfVol1::GetCurrentPosition() const
{
    return m_positions ? GetRowPosition(m_positions->GetCurSel()) : nullptr;
}

// The opposite way, from the index to the row. The answer is the tick shown in the list; a
// position without a row counts as not ticked.
int KxProfVol1::GetPositionCheck(std::int64_t index) const
{
    const int row = m_positions ? m_positions->SeekIndexOfKey(static_cast<std::uint64_t>(index)) : -1;
    return row >= 0 ? (m_positions->GetCheck(row) ? 1 : 0) : 0;
}

// Mixes the stations of the current position and its calculation limits in one list sorted by
// station. The selection returns to the first row, so a caller that wants another row selects it
// afterwards.
void KxProfVol1::FillStationList()
{
    if (!m_stations) return;
    m_stations->DeleteAllItems();
    KxPosition* position = GetCurrentPosition();
    // Without a current position the list stays empty and the two limit buttons keep their state;
    // OnDeleteAllPositions therefore switches them off itself.
    if (!position) return;
    // The stations are built from the open projects first, since the count and the indexes used as
    // keys below refer to this result.
    position->BuildStationList(KxProfVolumeDialog::StationSources());
    for (std::int64_t i = 0; i < position->GetStationCount(); ++i)
        m_stations->InsertItem(m_stations->GetItemCount(),
                               position->GetStation(i).text + u'|' + position->GetStationMarkText(i),
                               static_cast<std::uint64_t>(i), position->IsStationSelected(i) ? 1 : 0);
    for (std::int64_t i = 0; i < position->GetLimitCount(); ++i) {
        const KxPosition::Limit& limit = position->GetLimit(i);
        // Limits of the zero profile kind follow the check box; the other kinds are listed in any
        // case.
        if (limit.kind == KxPosition::kZeroProfile && !m_zeroSections) continue;
        // The flag tells limit rows from station rows, whose key is the plain index. Limit 3 gets
        // the flag combined with 3, and masking the flag out gives 3 again.
        const std::uint64_t key = kLimitKey | static_cast<std::uint64_t>(i);
        const int check = position->IsLimitActive(i, true) ? 1 : 0;
        const QString kind = position->GetLimitKindText(i);
        m_stations->InsertItem(m_stations->GetItemCount(), kxprofvol1::Station(limit.begin) + u'|' + kind, key, check);
        // An interval gets a row for each end, both with the same key and tick: 100 to 150 makes
        // two rows, while a limit from 120 to 120 makes one. An action on either row therefore
        // concerns the whole interval.
        if (std::fabs(limit.end - limit.begin) > kxprofvol1::kSameStation)
            m_stations->InsertItem(m_stations->GetItemCount(), kxprofvol1::Station(limit.end) + u'|' + kind, key, check);
    }
    // Sorting comes after the last insertion and before row 0 is looked at; only then is row 0 the
    // lowest station and its kind right for the delete button.
    m_stations->Sort(0, 1);
    if (m_stations->GetItemCount() > 0) {
        m_stations->SetCurSel(0);
        Enable(kDeleteLimit, RowKind(0) == KxPosition::kUserLimit);
    }
    // This stands outside the test for rows, so a limit can also be added to a position that has
    // no stations.
    Enable(kAddLimit, true);
}

// 0 stands for a station row as well as for a row outside the list or a key whose limit is gone,
// so comparing with kUserLimit needs no checks of its own.
unsigned KxProfVol1::RowKind(int row) const
{
    if (!m_stations || row < 0 || row >= m_stations->GetItemCount()) return 0;
    const std::uint64_t key = m_stations->GetKey(row);
    if (!(key & kLimitKey)) return 0;
    KxPosition* position = GetCurrentPosition();
    const auto index = static_cast<std::int64_t>(key & ~kLimitKey);
    return position && index < position->GetLimitCount() ? position->GetLimitKind(index) : 0;
}

// Searches by the station read from the row's text and selects the first match, which may be a
// station or a limit row. Without a match the selection stays and -1 is returned.
int KxProfVol1::SelectStationRow(double station)
{
    for (int row = 0; m_stations && row < m_stations->GetItemCount(); ++row) {
        if (std::fabs(KxAxisTexts::ReadStation(m_stations->GetItemText(row, 0)) - station) >= kxprofvol1::kSameStation)
            continue;
        m_stations->SetCurSel(row);
        Enable(kDeleteLimit, RowKind(row) == KxPosition::kUserLimit);
        return row;
    }
    return -1;
}

void KxProfVol1::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // Both lists report to this handler; the window handle in lParam tells which one was clicked.
    if (m_positions && lParam == m_positions->GetSafeHwnd().toLParam()) {
        if (click.kind == kxw::ListClick::DoubleClick) {
            KxPosition* position = GetRowPosition(click.row);
            // The key is read only after GetRowPosition has accepted the row, so a double click
            // beside the rows opens nothing.
            if (position) EditPosition(static_cast<std::int64_t>(m_positions->GetKey(click.row)));
        } else {
            // A single click may have changed the current position, so its stations replace those
            // shown.
            FillStationList();
        }
    } else if (m_stations && lParam == m_stations->GetSafeHwnd().toLParam()) {
        Enable(kDeleteLimit, RowKind(click.row) == KxPosition::kUserLimit);
    } else {
        // A message from another list ends here without a repaint of the preview.
        return;
    }
    m_wizard.NotifyChanged(0, nullptr);
}

void KxProfVol1::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (m_positions && lParam == m_positions->GetSafeHwnd().toLParam()) {
        if (KxPosition* position = GetRowPosition(check.row)) position->SetSelected(check.state != 0);
        // The ticked positions decide which profiles are drawn, so the collected list is no longer
        // valid.
        m_drawListBuilt = false;
    } else if (m_stations && lParam == m_stations->GetSafeHwnd().toLParam()) {
        KxPosition* position = GetCurrentPosition();
        if (!position || check.row < 0 || check.row >= m_stations->GetItemCount()) return;
        const std::uint64_t key = m_stations->GetKey(check.row);
        const auto index = static_cast<std::int64_t>(key & ~kLimitKey);
        if (key & kLimitKey) {
            position->SetLimitActive(index, check.state != 0, true);
            // A limit can have a second row with the same key and may affect other rows, so the
            // whole list is built again.
            FillStationList();
            // Refilling moves the selection to row 0; it goes back to the ticked row, or to the
            // last one if the list has become shorter.
            m_stations->SetCurSel(std::min(check.row, m_stations->GetItemCount() - 1));
        } else if (index < position->GetStationCount()) {
            // A station concerns its own row only, so the list needs no refilling.
            position->SelectStation(index, check.state != 0);
        }
        m_drawListBuilt = false;
    } else {
        return;
    }
    m_wizard.NotifyChanged(0, nullptr);
}

// ---- The positions ------------------------------------------------------------------------------------------------

bool KxProfVol1::EditPosition(std::int64_t index)
{
    // The horizons must be up to date before the dialog offers them. An index outside the set,
    // such as the -1 from OnNewPosition, leads to a new position.
    if (!PrepareSet()) return false;
    KxProfVolume& set = m_wizard.GetVolume();
    KxPosition* position = index >= 0 && index < set.GetPositionCount() ? set.GetPosition(index) : nullptr;
    KxPositionDialog dialog(position, set.GetHorizons(), GetAxis(), m_wizard.Feedback(), this);
    if (dialog.DoModal() != IDOK) return false;
    if (position) {
        // The position is changed only here, after OK; a cancelled dialog leaves it as it was.
        dialog.ApplyTo(*position);
        set.SetModified(true);
    } else {
        auto made = std::make_unique<KxPosition>(set.GetHorizons(), m_wizard.GetProfiles(), set.GetAxisName(),
                                                 m_wizard.Feedback(), KxCoreServices::Get().GetReports(1));
        dialog.ApplyTo(*made);
        // The move hands the new position over to the set. A non-zero result is treated as a
        // refusal: the set is not marked as modified and the lists are not refilled.
        if (set.AddPosition(std::move(made))) return false;
        set.SetModified(true);
    }
    m_drawListBuilt = false;
    FillPositionList();
    return true;
}

void KxProfVol1::OnNewPosition()
{
    EditPosition(-1);
}

void KxProfVol1::OnEditPosition()
{
    if (!m_positions) return;
    const int row = m_positions->GetCurSel();
    if (!GetRowPosition(row)) return;
    // The key is kept because EditPosition refills the list, and a changed name can move the
    // position to another row.
    const std::uint64_t key = m_positions->GetKey(row);
    EditPosition(static_cast<std::int64_t>(key));
    const int again = m_positions->SeekIndexOfKey(key);
    if (again >= 0) m_positions->SetCurSel(again);
    // The refilling has shown the stations of the first row, so they are filled again for the row
    // selected now.
    FillStationList();
}

void KxProfVol1::OnDeletePosition()
{
    if (!m_positions) return;
    const int row = m_positions->GetCurSel();
    if (!GetRowPosition(row)) return;
    // The row's key is the index to remove. The keys are valid for the old set only, so the list
    // is refilled right after this.
    m_wizard.GetVolume().RemovePosition(static_cast<std::int64_t>(m_positions->GetKey(row)));
    m_drawListBuilt = false;
    FillPositionList();
}

void KxProfVol1::OnDeleteAllPositions()
{
    if (!m_positions || m_positions->GetItemCount() == 0) return;
    m_wizard.GetVolume().RemovePosition(-1);
    m_drawListBuilt = false;
    FillPositionList();
    // With no position left the station list returns early and does not touch these buttons.
    Enable(kAddLimit, false);
    Enable(kDeleteLimit, false);
}

// Reads positions from a file in one of two formats, chosen by the file's ending. Both readers get
// the attach callback, which opens a dialog with a horizon name, the file and the line.
void KxProfVol1::OnLoadPositions()
{
    if (!PrepareSet()) return;
    KxProfVolume& set = m_wizard.GetVolume();
    KxFileDialog dialog(1, QStringLiteral("H"), set.GetFileName(), KxFileDialog::kFileMustExist,
                        kxw::LoadString(kLoadFilterText), this);
    dialog.m_pTitle = QStringLiteral("Positionen laden");
    if (dialog.DoModal() != IDOK) return;
    double first = 0.0;
    double last = 0.0;
    if (const KxAxis* axis = GetAxis()) axis->GetMinMaxStation(&first, &last, 1);
    const std::vector<KxProfilesFacade*> collections = KxProfVolumeDialog::OpenCollections();
    // Finds the open collection whose project bears the name or alias; null when no such project
    // is open. The callback refers to local variables, so it may be used only while the reader
    // runs.
    const auto finder = [&](const QString& name) -> KxProfiles* {
        for (KxProfilesFacade* profiles : collections) {
            const KxProject* project = profiles->GetCoorBase();
            if (project && (project->GetName(0) == name || project->GetNameAlias() == name)) return profiles;
        }
        return nullptr;
    };
    const auto attach = [&](const QString& name, std::int64_t line) {
        return KxHorAttachDialog::Attach(name, dialog.GetPathName(), line, set.GetHorizons(), this);
    };
    // The ending is compared in capitals, so "plan.d68" is recognised as D68. Other endings go to
    // LoadPositions.
    const QString suffix = QFileInfo(dialog.GetPathName()).suffix().toUpper();
    const bool records068 = suffix == QStringLiteral("068") || suffix == QStringLiteral("D68") ||
                            suffix == QStringLiteral("6D");
    if (records068 ? !set.ImportDataType68(dialog.GetPathName(), m_wizard.GetProfiles(), attach)
                   : !set.LoadPositions(dialog.GetPathName(), m_wizard.GetProfiles(), first, last, finder, attach))
        return;
    // The positions are refreshed from the open projects before the lists and the drawing use
    // them.
    for (std::int64_t i = 0; i < set.GetPositionCount(); ++i)
        set.GetPosition(i)->Refresh(KxProfVolumeDialog::StationSources());
    m_drawListBuilt = false;
    FillPositionList();
}

void KxProfVol1::OnSavePositions()
{
    KxProfVolume& set = m_wizard.GetVolume();
    if (set.GetPositionCount() == 0) return;
    // The proposal comes before the dialog is built, because the dialog starts with the file name
    // of the set.
    m_wizard.ProposeFileName();
    KxFileDialog dialog(0, QStringLiteral("H"), set.GetFileName(), KxFileDialog::kOverwritePrompt,
                        kxw::LoadString(kSaveFilterText), this);
    dialog.m_pTitle = QStringLiteral("Positionen speichern");
    if (dialog.DoModal() != IDOK) return;
    set.SavePositions(dialog.GetPathName());
}

// ---- Calculation limits -------------------------------------------------------------------------------------------

QString KxProfVol1::AddLimits(KxPosition& position, const QString& text)
{
    // Parts are separated by semicolons, and each is a single station or an interval written with
    // a colon or a hyphen. "120; 150:200" adds the limit 120 and the interval 150 to 200. The
    // first part that is refused is returned, an empty string means success, and parts added
    // before a refusal stay.
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        qsizetype split = trimmed.indexOf(u':');
        // The search starts at the second character, so a leading minus remains a sign: "-10--5"
        // splits at index 3 into -10 and -5, while "-10" has no split and is a single station.
        if (split < 0) split = trimmed.indexOf(u'-', 1);
        if (split < 0) {
            if (!position.AddLimit(KxAxisTexts::ReadStation(trimmed), KxPosition::kUserLimit, true)) return trimmed;
            continue;
        }
        const double from = KxAxisTexts::ReadStation(trimmed.left(split));
        const double to = KxAxisTexts::ReadStation(trimmed.mid(split + 1));
        // The ends may be typed in either order; 200:150 gives the same interval as 150:200.
        if (!position.AddLimitRange(std::min(from, to), std::max(from, to), true)) return trimmed;
        // This follows each accepted interval, since the stations it limits are known only then.
        position.DeselectLimitedStations(true);
    }
    return QString();
}

void KxProfVol1::OnAddZeroProfile()
{
    KxPosition* position = GetCurrentPosition();
    if (!position || !m_stations) return;
    const int current = m_stations->GetCurSel();
    // The current row's station is the first proposal, so a limit near it needs little typing.
    QString text = current >= 0 ? m_stations->GetItemText(current, 0) : QString();
    QPoint at;
    if (kxw::Wnd* list = GetDlgItem(kStationList)) {
        const QRect rect = list->GetWindowRect();
        at = QPoint(rect.left(), rect.top() + rect.height() / 2);
    }
    // The question returns until the input is accepted or the user cancels.
    for (;;) {
        KxMiniDialog box(at, kNewLimitPrompt, text, this);
        if (box.DoModal() != IDOK) return;
        const QString failed = AddLimits(*position, box.GetText());
        // Set even when a part was refused, because the parts before it may already have been
        // added.
        m_wizard.GetVolume().SetModified(true);
        if (failed.isEmpty()) {
            const QStringList parts = box.GetText().split(u';', Qt::SkipEmptyParts);
            FillStationList();
            if (!parts.isEmpty()) {
                // The last part typed decides the row to select, and for an interval it is the
                // end: after "100;150:200" the row at 200 is selected. The splitting must follow
                // the same rules as in AddLimits.
                QString last = parts.last().trimmed();
                qsizetype split = last.indexOf(u':');
                if (split < 0) split = last.indexOf(u'-', 1);
                SelectStationRow(KxAxisTexts::ReadStation(split < 0 ? last : last.mid(split + 1)));
            }
            m_drawListBuilt = false;
            m_wizard.NotifyChanged(0, nullptr);
            return;
        }
        // The next round offers the refused part for correction.
        text = failed;
    }
}

void KxProfVol1::OnDeleteZeroProfile()
{
    KxPosition* position = GetCurrentPosition();
    if (!position || !m_stations) return;
    const int row = m_stations->GetCurSel();
    // Stations and limits of other kinds cannot be deleted here; the test also covers an empty
    // selection.
    if (RowKind(row) != KxPosition::kUserLimit) return;
    const auto index = static_cast<std::int64_t>(m_stations->GetKey(row) & ~kLimitKey);
    // The limit may refer to the position's own entry, so it is used for the question and not read
    // after RemoveLimit.
    const KxPosition::Limit& limit = position->GetLimit(index);
    const QString station = m_stations->GetItemText(row, 0);
    // The rows of an interval stand for one limit, and removing it takes both away, so the
    // question for an interval names both ends.
    const bool range = std::fabs(limit.end - limit.begin) > kxprofvol1::kSameStation;
    const std::int64_t answer =
        range ? m_wizard.Feedback().Ask(KxPosition::Module(), kTemplateId, kxprofvol1::kWarning,
                                        kxprofvol1::kConfirmFlags, kDeleteRangeText, station,
                                        kxprofvol1::Station(limit.begin), kxprofvol1::Station(limit.end))
              : m_wizard.Feedback().Ask(KxPosition::Module(), kTemplateId, kxprofvol1::kWarning,
                                        kxprofvol1::kConfirmFlags, kDeleteLimitText, station);
    if (answer != 1) return;
    position->RemoveLimit(index);
    m_wizard.GetVolume().SetModified(true);
    FillStationList();
    // The selection stays at the same place, or moves to the last row when the deleted one was at
    // the end.
    if (m_stations->GetItemCount() > 0) m_stations->SetCurSel(std::min(row, m_stations->GetItemCount() - 1));
    m_drawListBuilt = false;
}

void KxProfVol1::OnZeroSections()
{
    // The check box must be read into m_zeroSections first, since FillStationList decides by it
    // which limits are shown.
    UpdateData(true);
    FillStationList();
}

// ---- Clicks and the preview ---------------------------------------------------------------------------------------

int KxProfVol1::CatchAxis(std::int64_t index)
{
    KxAxes* axes = m_wizard.GetAxes();
    const KxAxis* axis = axes && index >= 0 && index < axes->GetCount() ? axes->GetAxis(index) : nullptr;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    if (!axis || !box) return 0;
    const KxAxis* before = GetAxis();
    // An alignment that is not offered in the box is not taken, and the selection stays.
    if (KxProfPlanDialog::SelectComboAxis(box, axis) < 0) return 0;
    // Choosing an entry from code sends no message to the page, so the handler is called directly.
    // Picking the alignment already chosen counts as taken but leaves the positions alone.
    if (before != axis) OnAxisChanged();
    return 1;
}

int KxProfVol1::CatchProf(std::int64_t index)
{
    KxProfilesFacade* profiles = m_wizard.GetProfiles();
    KxProfile* profile = profiles && index >= 0 && index < profiles->GetCount() ? profiles->GetProfile(index) : nullptr;
    const KxAxis* axis = GetAxis();
    // Only cross sections of the chosen alignment are taken, so the station compared below lies on
    // the right alignment.
    if (!profile || !axis || profile->GetType() != KxProfile::kCrossSection || profile->GetAxisName() != axis->GetName())
        return 0;
    if (KxProject* project = m_wizard.GetProject()) project->ActivateProfile(index);
    const int row = SelectStationRow(profile->GetStation());
    // The profile has already been activated, so the click counts as taken even when the current
    // position does not list its station.
    if (row < 0) return 1;
    if (kxprofvol1::CtrlDown()) {
        const int state = m_stations->GetCheck(row) ? 0 : 1;
        m_stations->SetCheck(row, state);
        // The handler is called with a message built like that of the list, so the tick reaches
        // the position and the drawing just as a tick by hand does.
        OnListCheck(kxw::ListCheck{row, state, 1, false}.encode(), m_stations->GetSafeHwnd().toLParam());
    }
    return 1;
}

int KxProfVol1::CatchCoords(double x, double y, double tolerance)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(m_wizard.GetAxes());
    const std::int64_t axis = axes ? axes->GetNearestAxis(x, y, -1.0, -1) : -1;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    // Alignments go before profiles: a profile is looked for only when no alignment from the box
    // was found.
    if (axis >= 0 && box && KxProfPlanDialog::SelectComboAxis(box, axes->GetAxis(axis)) >= 0) return CatchAxis(axis);
    KxProfilesFacade* profiles = m_wizard.GetProfiles();
    // A search without result needs no test here, because CatchProf refuses an index outside the
    // collection.
    return profiles ? CatchProf(profiles->GetNearestProfile(x, y, tolerance, -1)) : 0;
}

void KxProfVol1::DrawPreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY)
{
    KxPosition* position = GetCurrentPosition();
    if (!dc || !m_stations || !position) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Without layers the fallbacks are red for the selection and blue for the active profile, as
    // the value keeps red in its lowest byte.
    const QColor selection = kxw::ColorFromRef(layers ? layers->GetSelColor() : 0x0000FFu);
    const QColor active = kxw::ColorFromRef(layers ? layers->GetActiveColor() : 0xFF0000u);
    QPen dotted(active, 1);
    dotted.setStyle(Qt::DotLine);
    const QPen previous = dc->GetPen();
    const int current = m_stations->GetCurSel();
    for (int row = 0; row < m_stations->GetItemCount(); ++row) {
        const bool ticked = m_stations->GetCheck(row) != 0;
        // Limit rows have no profile to draw. Station rows are drawn when ticked, and the current
        // one also without a tick.
        if (RowKind(row) != 0 || (m_stations->GetKey(row) & kLimitKey) || (!ticked && row != current)) continue;
        KxProfile* profile = position->GetStationProfile(static_cast<std::int64_t>(m_stations->GetKey(row)));
        if (!profile) continue;
        // Ticked rows get the selection colour. The current row gets the active colour, solid when
        // ticked and dotted when not.
        dc->SelectPen(row != current ? QPen(selection, 1) : ticked ? QPen(active, 1) : dotted);
        profile->Draw(*dc, pixelX, orgX, pixelY, orgY, nullptr, kxprofvol1::kSymbolSize, 0, 0.0);
    }
    // The former pen is put back, since the device context belongs to the caller.
    dc->SelectPen(previous);
}

// Collects the profiles of the ticked stations of all ticked positions, sorted by station and with
// each station once. The result is kept until a change clears m_drawListBuilt; a change that does
// not clear it would leave old profiles in the plans.
int KxProfVol1::GetDrawProfileCount()
{
    if (m_drawListBuilt) return static_cast<int>(m_drawList.size());
    m_drawList.clear();
    KxProfVolume& set = m_wizard.GetVolume();
    for (std::int64_t i = 0; i < set.GetPositionCount(); ++i) {
        KxPosition* position = set.GetPosition(i);
        if (!position->IsSelected()) continue;
        // Only the current position had its stations built by the list, so each position is
        // brought up to date here.
        position->BuildStationList(KxProfVolumeDialog::StationSources());
        for (std::int64_t k = 0; k < position->GetStationCount(); ++k) {
            KxProfile* profile = position->GetStationProfile(k);
            if (!profile || !position->IsStationSelected(k)) continue;
            const double at = profile->GetStation();
            // Finds the first entry that is not clearly before this station. With 100 and 150 in
            // the list, 120 is inserted before 150, while 150.00005 meets 150 and is skipped, so
            // the profile of the earlier position is kept.
            auto place = std::find_if(m_drawList.begin(), m_drawList.end(),
                                      [&](const KxProfile* p) { return p->GetStation() > at - kxprofvol1::kSameStation; });
            if (place != m_drawList.end() && std::fabs((*place)->GetStation() - at) < kxprofvol1::kSameStation) continue;
            m_drawList.insert(place, profile);
        }
    }
    m_drawListBuilt = true;
    return static_cast<int>(m_drawList.size());
}

KxProfile* KxProfVol1::GetDrawProfile(int index)
{
    // The count is asked first because that call builds the list when it is out of date.
    const int count = GetDrawProfileCount();
    return index >= 0 && index < count ? m_drawList[static_cast<std::size_t>(index)] : nullptr;
}

void KxProfVol1::OnOK()
{
    if (!UpdateData(true)) return;
    KxProfVolume& set = m_wizard.GetVolume();
    bool checked = false;
    for (int row = 0; m_positions && row < m_positions->GetItemCount(); ++row)
        checked = checked || m_positions->GetCheck(row) != 0;
    // At least one position must be ticked; otherwise the page stays and nothing has been written
    // to the set yet.
    if (!checked) {
        m_wizard.Feedback().Ask(KxPosition::Module(), kTemplateId, kxprofvol1::kInfoBox, 0, KxProfVol3::kNoPositionText);
        return;
    }
    // The list exists here, since without it no row could have been ticked.
    for (int row = 0; row < m_positions->GetItemCount(); ++row) {
        const auto index = static_cast<std::int64_t>(m_positions->GetKey(row));
        if (index >= set.GetPositionCount()) continue;
        KxPosition* position = set.GetPosition(index);
        // Name, factor and angle are taken from the cells, so what the list shows is what the set
        // receives.
        set.RenamePosition(index, m_positions->GetItemText(row, 0));
        double factor = 0.0;
        double angle = 0.0;
        const QString pattern = position->GetStyle(factor, angle);
        // The pattern comes from the position and not from its cell, which may show STANDARD in
        // place of an empty name.
        position->SetStyle(pattern, GetDouble(m_positions->GetItemText(row, 2)), GetDouble(m_positions->GetItemText(row, 3)));
        position->SetSelected(m_positions->GetCheck(row) != 0);
    }
    // The ticks have just been written to the positions, so the next step must collect the
    // profiles anew.
    m_drawListBuilt = false;
    KxStepPage::OnOK();
}
