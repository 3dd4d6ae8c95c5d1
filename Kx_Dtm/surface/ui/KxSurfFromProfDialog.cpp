/*
 * Derives the lanes of a pavement book from the cross sections of an alignment. The choices
 * cascade: the alignment determines the horizons, the horizon the stations, and the checked
 * stations the number of lanes that can be offered on each side. The station list carries the
 * profile pointers as row keys, and the second column of the lane lists carries the point masks;
 * OnOK reads both back from the lists to build the book. An existing book is edited as a copy and
 * replaced at the end, so a cancelled question leaves it as it was. While the dialog fills a list
 * itself, m_bBuilding keeps the check messages from starting the cascade again.
 */
#include "surface/ui/KxSurfFromProfDialog.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxProjectOf.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "surface/KxSurfaceFromSections.h"
#include "surface/KxSurfaceTasks.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxsurffromprofdialog
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kQuestionPicture = 1075;
/// The filter of cross sections (KxProfiles::GetHorizons) and their profile type.
constexpr int kCrossSections = 3;
/// Stations this close are one (m).
constexpr double kSameStation = 0.001;

// Each step needs the one before: project, profiles facade, start alignment. If one is missing the
// result is null and no dialog opens.
KxTaskDialog* Start(KxTaskCall& call)
{
    KxProject* project = call.project ? KxProjectOf(call.project) : nullptr;
    const auto* profiles =
        project ? dynamic_cast<const KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
    const KxAxis* start = profiles ? KxSurfFromProfDialog::FindStartAxis(*profiles) : nullptr;
    return start ? new KxSurfFromProfDialog(call.project, start, static_cast<kxw::Wnd*>(call.view)) : nullptr;
}

bool Near(const std::vector<double>& stations, double station)
{
    return std::any_of(stations.begin(), stations.end(),
                       [station](double s) { return std::fabs(s - station) <= kSameStation; });
}
} // namespace kxsurffromprofdialog

KXW_REGISTER_RESOURCES(KxSurfFromProfDialog)
{
    using D = KxSurfFromProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, int(id), QString::fromUtf8(text)); };
    add(D::kStationTitles, "Stationen|Punkt Links|Punkt Rechts");
    add(D::kLeftTitles, "Spuren Links|Punkt");
    add(D::kRightTitles, "Spuren Rechts|Punkt");
    add(D::kLeftCountText, "Links ergeben sich maximal %d Spur(en)");
    add(D::kRightCountText, "Rechts ergeben sich maximal %d Spur(en)");
    // The parts after the first "|" are the buttons, and AskTreatment tests the answer by their
    // position from 1. Reordering them here would swap overwriting and adding without any error.
    add(D::kExistingText, "Zu dieser Achse existiert schon ein Deckenbuch.\nWollen Sie das vorhandene Deckenbuch "
                          "überschreiben oder ergänzen?|&Überschreiben|&Ergänzen|&Abbrechen");
    add(D::kSameStationsText, "Es wurden identische Stationen im Deckenbuch gefunden.\nWollen Sie die vorhandenen "
                              "Stationen behalten oder überschreiben?|&Behalten|&Überschreiben|&Abbrechen");
    kxw::Dlg d(D::kTemplateId, u"Deckenbuch von Querprofil ableiten");
    d.font(u"Microsoft Sans Serif", 8).size(280, 230);
    d.label(18125, u"&Bezugsachse").at(7, 9, 60, 8).dropList(D::kAxisBox).at(70, 7, 203, 80);
    d.label(18108, u"&Horizont").at(7, 25, 60, 8).dropList(D::kHorizon).at(70, 23, 203, 80);
    d.placeholder(D::kStationList, kxw::Kind::ListView).at(7, 40, 266, 80);
    d.label(D::kLeftCount, u"Linke Spur").at(7, 124, 130, 8).label(D::kRightCount, u"Rechte Spur").at(143, 124, 130, 8);
    d.placeholder(D::kLeftList, kxw::Kind::ListView).at(7, 134, 130, 70);
    d.placeholder(D::kRightList, kxw::Kind::ListView).at(143, 134, 130, 70);
    d.defButton(IDOK, u"OK").at(223, 209, 50, 14);
    r.AddDialog(module, d);
    KxSurfaceTasks::SetStarter(KxSurfaceTasks::kFromSections, &kxsurffromprofdialog::Start);
}

KXW_MAP(KxSurfFromProfDialog, KxSurfTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxSurfFromProfDialog::kHorizon, &KxSurfFromProfDialog::OnHorizonChanged)
    .on(kxm::ListCheck, &KxSurfFromProfDialog::OnListCheck);

KxSurfFromProfDialog::KxSurfFromProfDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent)
    : KxSurfTaskDialog(kTemplateId, base, start, parent)
{
    Create(kTemplateId, parent);
}

KxSurfFromProfDialog::~KxSurfFromProfDialog()
{
    for (KxListCtrl* list : {m_pStations.get(), m_pLeft.get(), m_pRight.get()})
        if (list) list->DeleteAllItems();
}

const KxAxis* KxSurfFromProfDialog::FindStartAxis(const KxProfilesFacade& profiles)
{
    // The active alignment first, then the first one with a gradient and cross sections with horizons.
    return profiles.GetSurfaceSourceAxis();
}

// An alignment is offered only if it has a gradient and at least one horizon in its cross
// sections. The counts are needed just for the call here; the array has to hold 100 entries, the
// range FillHorizons walks through.
std::vector<const KxAxis*> KxSurfFromProfDialog::Candidates() const
{
    std::vector<const KxAxis*> axes;
    const KxAxesFacade* all = Axes();
    const KxProfilesFacade* profiles = Profiles();
    for (std::int64_t i = 0; all && profiles && i < all->GetCount(); ++i) {
        const KxAxis* axis = all->GetAxis(i);
        int counts[100] = {};
        if (axis->GetVtElementCount() > 0 &&
            profiles->GetHorizons(axis->GetName(), counts, kxsurffromprofdialog::kCrossSections, nullptr) > 0)
            axes.push_back(axis);
    }
    return axes;
}

bool KxSurfFromProfDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, QStringLiteral("KxSurfFromProfDialog"));
    KxSurfTaskDialog::OnInitDialog();
    const QRect frame = GetWindowRect();
    // A saved size is used only when both values are positive, so the template size stays until
    // one has been saved. The template's 280 by 230 units, converted to pixels, are the lower
    // limit.
    if (m_width > 0 && m_height > 0)
        MoveWindow(frame.left(), frame.top(), std::max(int(m_width), xPixel(280)), std::max(int(m_height), yPixel(230)));
    const struct
    {
        std::unique_ptr<KxListCtrl>* list;
        int id;
        unsigned titles;
    } lists[] = {{&m_pStations, kStationList, kStationTitles}, {&m_pLeft, kLeftList, kLeftTitles},
                 {&m_pRight, kRightList, kRightTitles}};
    for (const auto& entry : lists) {
        *entry.list = std::make_unique<KxListCtrl>();
        if (!(*entry.list)->Create(unsigned(entry.id), this, nullptr)) return false;
        (*entry.list)->SetTitle(kxw::LoadString(entry.titles), 1.0);
        (*entry.list)->SetListMode(1, 1);
        (*entry.list)->ShowTooltips(nullptr, 1);
    }
    // All three columns get a sort mode, so a row number does not identify a section; later steps
    // take the profile from the row key.
    for (int column = 0; column < 3; ++column)
        m_pStations->SetSortModus(column, 3, 1);
    // Comes after the lists have been created, because FillStations and OnStationChecks return at
    // once while they are missing.
    InitAxes();
    return true;
}

void KxSurfFromProfDialog::OnAxisChanged()
{
    FillHorizons();
    OnHorizonChanged();
}

void KxSurfFromProfDialog::FillHorizons()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHorizon);
    const KxAxis* axis = SelectedAxis();
    const KxProfilesFacade* profiles = Profiles();
    if (!box) return;
    // Emptied before the check for an alignment, so that no horizons of an earlier choice remain
    // when there is none.
    box->ResetContent();
    int counts[100] = {};
    if (!axis || !profiles) return;
    profiles->GetHorizons(axis->GetName(), counts, kxsurffromprofdialog::kCrossSections, nullptr);
    for (int n = 0; n < 100; ++n) {
        // A horizon must occur more than once to be offered: a count of 1 is skipped, 2 is listed.
        if (counts[n] <= 1) continue;
        const int item = box->AddString(KxObjectTypes::GetHorizonCode(n, 1));
        // Skipped horizons make the position in the box differ from the horizon number, so the
        // number is kept with the item. With counts only at 3 and 7, the items hold 3 and 7.
        if (item >= 0) box->SetItemData(item, n);
    }
    if (box->GetCount() > 0) box->SetCurSel(0);
}

void KxSurfFromProfDialog::OnHorizonChanged()
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kHorizon);
    const int horizon = box && box->GetCurSel() >= 0 ? int(box->GetItemData(box->GetCurSel())) : -1;
    if (horizon == m_horizon) return;
    m_horizon = horizon;
    FillStations();
}

void KxSurfFromProfDialog::FillStations()
{
    if (!m_pStations) return;
    // Inserting rows can raise check messages; OnListCheck ignores them while this is set,
    // otherwise the lanes would be recomputed from a half-filled list.
    m_bBuilding = true;
    m_pStations->DeleteAllItems();
    const KxAxis* axis = SelectedAxis();
    KxProfilesFacade* profiles = Profiles();
    if (m_horizon >= 0 && axis && profiles) {
        for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
            KxProfile* profile = profiles->GetProfile(i);
            // Sections belong to the alignment by name, not by pointer, and must contain the
            // chosen horizon.
            if (profile->GetType() != KxProfile::kCrossSection || profile->GetAxisName() != axis->GetName() ||
                !profile->HasHorizon(m_horizon))
                continue;
            QString left, right;
            // A section for which no outer masks can be found gets no row and so cannot contribute
            // to the book.
            if (!KxSurfaceFromSections::OuterMasks(*profile, m_horizon, left, right)) continue;
            const QString station = Axes()->FormatStation(profile->GetStation(), 3, 0);
            // The text fills the three columns station, left mask and right mask; OnStationChecks
            // reads the masks back from columns 1 and 2. The key is a plain pointer to a profile
            // the facade still holds, so the rows are valid only as long as those profiles exist.
            m_pStations->InsertItem(m_pStations->GetItemCount(), station + u'|' + left + u'|' + right,
                                    std::uint64_t(reinterpret_cast<std::uintptr_t>(profile)), 1);
        }
    }
    m_bBuilding = false;
    if (m_horizon >= 0) OnStationChecks();
}

// Offers on each side as many lanes as every checked section can supply, which is the minimum of
// their lane counts. Checked sections with 3, 2 and 4 lanes on the left give 2; unchecked rows do
// not count.
void KxSurfFromProfDialog::OnStationChecks()
{
    if (!m_pStations || !m_pLeft || !m_pRight) return;
    // -1 stands for "no checked row yet", so that a real count of 0 is not mistaken for it and
    // keeps the minimum at 0.
    int left = -1, right = -1;
    for (int row = 0; row < m_pStations->GetItemCount(); ++row) {
        if (!m_pStations->GetCheck(row)) continue;
        const int l = KxSurfaceFromSections::LaneCount(m_pStations->GetItemText(row, 1).trimmed());
        const int r = KxSurfaceFromSections::LaneCount(m_pStations->GetItemText(row, 2).trimmed());
        left = left < 0 ? l : std::min(left, l);
        right = right < 0 ? r : std::min(right, r);
    }
    // With no row checked the -1 is still there and becomes 0, which empties the lane list.
    left = std::max(left, 0);
    right = std::max(right, 0);
    SetDlgItemText(kLeftCount, kxw::Format(kxw::LoadString(kLeftCountText), left));
    SetDlgItemText(kRightCount, kxw::Format(kxw::LoadString(kRightCountText), right));
    RebuildLanes(*m_pLeft, left, false);
    RebuildLanes(*m_pRight, right, true);
}

// Adjusts the list at its end instead of refilling it, so the lanes that remain keep their check
// marks. Going from 2 to 4 leaves rows 1 and 2 alone and appends "L3|3A" and "L4|4A" on the left,
// or "R3|A3" and "R4|A4" on the right.
void KxSurfFromProfDialog::RebuildLanes(KxListCtrl& list, int count, bool right)
{
    m_bBuilding = true;
    if (count == 0) list.DeleteAllItems();
    while (list.GetItemCount() > count)
        list.DeleteItem(list.GetItemCount() - 1);
    for (int n = list.GetItemCount() + 1; n <= count; ++n) {
        const QString row = right ? QStringLiteral("R%1|A%1").arg(n) : QStringLiteral("L%1|%1A").arg(n);
        list.InsertItem(list.GetItemCount(), row, std::uint64_t(n - 1), 1);
    }
    Renumber(list, right);
    m_bBuilding = false;
}

// Numbers the checked rows without gaps and blanks the name of the others. If the second of three
// left rows is unchecked, the names are L1, blank and L2, while the masks stay 1A, 2A and 3A; the
// third mask then supplies the second lane.
void KxSurfFromProfDialog::Renumber(KxListCtrl& list, bool right)
{
    int number = 0;
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemText(row, 0,
                         list.GetCheck(row) ? QString(right ? u'R' : u'L') + QString::number(++number) : QString());
}

void KxSurfFromProfDialog::OnLaneChecks()
{
    if (m_pLeft) Renumber(*m_pLeft, false);
    if (m_pRight) Renumber(*m_pRight, true);
}

void KxSurfFromProfDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // Changes made by the dialog itself are ignored; the code that makes them updates the lanes
    // afterwards.
    if (m_bBuilding || !m_pStations) return;
    // A change of several rows is answered once, after its last row.
    const kxw::ListCheck change = kxw::ListCheck::decode(wParam);
    if (!change.rangeEnd && !change.single) return;
    // The message names its list by window handle. A station change can alter the number of lanes,
    // a lane change only their numbering.
    if (lParam == m_pStations->GetSafeHwnd().toLParam())
        OnStationChecks();
    else
        OnLaneChecks();
}

// Returns the sections in the current row order of the list. The pointers come from the row keys
// and are not owned by the caller.
std::vector<KxProfile*> KxSurfFromProfDialog::CheckedSections() const
{
    std::vector<KxProfile*> sections;
    for (int row = 0; m_pStations && row < m_pStations->GetItemCount(); ++row)
        if (m_pStations->GetCheck(row))
            sections.push_back(reinterpret_cast<KxProfile*>(std::uintptr_t(m_pStations->GetKey(row))));
    return sections;
}

QStringList KxSurfFromProfDialog::CheckedMasks(KxListCtrl& list)
{
    QStringList masks;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetCheck(row)) masks << list.GetItemText(row, 1).trimmed();
    return masks;
}

// The result steers OnOK: 0 stops, 1 empties the book, 2 keeps the stations it already has, 3 lets
// the sections replace them.
int KxSurfFromProfDialog::AskTreatment(const KxSurface& existing)
{
    using namespace kxsurffromprofdialog;
    const std::int64_t answer = Feedback().Ask(kModule, kTemplateId, kQuestionPicture, 0, kExistingText);
    if (answer == 1) return 1;
    if (answer != 2) return 0;
    const std::vector<double> stations = existing.GetStations(1, 0, 1, 0);
    for (const KxProfile* section : CheckedSections()) {
        // The first shared station is enough to ask, and the answer holds for all of them, so the
        // question appears at most once.
        if (!Near(stations, section->GetStation())) continue;
        const std::int64_t keep = Feedback().Ask(kModule, kTemplateId, kQuestionPicture, 0, kSameStationsText);
        return keep == 1 ? 2 : keep == 2 ? 3 : 0;
    }
    return 3;
}

// Everything that can be cancelled comes before the edit lock; from there on the method runs
// through to the replacement.
void KxSurfFromProfDialog::OnOK()
{
    using namespace kxsurffromprofdialog;
    KxProfilesFacade* profiles = Profiles();
    const KxAxis* axis = SelectedAxis();
    if (!UpdateData(true) || !profiles || !axis || !m_pStations) return;
    KxSurface* existing = profiles->GetSurface(axis);
    // -1 marks a book that is not in the project yet; ReplaceSurface gets this index at the end.
    const std::int64_t index = existing ? profiles->GetSurfaceIndex(existing) : -1;
    const int treatment = existing ? AskTreatment(*existing) : 1;
    if (treatment == 0) return;
    KxProject* project = GetProject();
    // The former lock state is remembered and put back after the replacement; a return added in
    // between would have to restore it too.
    const int locked = project ? project->LockEdit(0) : 0;
    std::unique_ptr<KxSurface> book =
        existing ? KxSurface::CopySurface(*existing) : std::make_unique<KxSurface>(Axes(), axis->GetName());
    if (treatment == 1) {
        book->Empty();
        book->Trim();
    } else if (treatment == 2) {
        // The sections at the book's stations add nothing; the lanes follow the sections that are left.
        const std::vector<double> stations = book->GetStations(1, 0, 1, 0);
        // Clearing the check marks is what leaves these sections out, because CheckedSections
        // reads the list again for the build.
        for (int row = 0; row < m_pStations->GetItemCount(); ++row) {
            const auto* section = reinterpret_cast<const KxProfile*>(std::uintptr_t(m_pStations->GetKey(row)));
            if (m_pStations->GetCheck(row) && Near(stations, section->GetStation())) m_pStations->SetCheck(row, 0);
        }
        // Must run before the masks are collected. If the only section with 2 lanes was just
        // unchecked and the others have 3, a third lane row appears.
        OnStationChecks();
    } else {
        std::vector<double> replaced;
        for (const KxProfile* section : CheckedSections())
            replaced.push_back(section->GetStation());
        // Clears the way for the new values: points within 1 mm of a checked section are removed
        // from the lanes on both sides, the others stay.
        for (int side : {-1, 1})
            for (int p = 0; p < (side < 0 ? book->GetLlaneCount() : book->GetRlaneCount()); ++p) {
                KxLane* lane = side < 0 ? book->GetLlane(p) : book->GetRlane(p);
                // Runs from the last point to the first, since removing one moves the later ones
                // down. After point 4 is removed, the old point 5 takes its place but has already
                // been tested.
                for (int i = lane->GetPointCount(); i-- > 0;)
                    if (Near(replaced, lane->GetPoint(i).station)) lane->RemovePoint(i);
            }
    }
    KxSurfaceFromSections::Build(*book, CheckedMasks(*m_pLeft), CheckedMasks(*m_pRight), CheckedSections(),
                                 m_horizon);
    // Hands the finished book over; `book` is empty afterwards and must not be used again.
    profiles->ReplaceSurface(index, std::move(book), -1, 1);
    if (project) project->LockEdit(locked);
    EndTask();
    // The size is taken while the window still exists and goes into the members that were tied to
    // WIDTH and HEIGHT at the start.
    m_width = GetWindowRect().width();
    m_height = GetWindowRect().height();
    SaveINI(1);
    KxTaskDialog::OnOK();
}
