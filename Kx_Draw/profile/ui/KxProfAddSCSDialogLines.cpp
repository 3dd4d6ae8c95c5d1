// KxProfAddSCSDialog: the line list of the standard cross section with the project combo, the preview of its ticked
// lines at the hanging point, and the two checks of their identifiers before the insertion.

#include "profile/ui/KxProfAddSCSDialog.h"

#include "api/KxAxisLink.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxEditBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <set>

namespace kxprofaddscsdialoglines
{
constexpr unsigned kInformation = 1050;
// Horizon numbers and Elling positions run from 0 to 99 here. This is the size of the counting
// arrays and of the bitsets, so a number has to be within it before it serves as an index.
constexpr int kNumbers = 100;
/// The flags of a point with offset, station and elevation.
constexpr unsigned kComplete = 7;
/// The line type of the preview.
constexpr int kPreviewLineType = 1;
// Separates the project names in m_strProjects and closes each name in the combo's label text, so
// it must not occur in a name itself.
constexpr QChar kLabelEnd = QChar(127);

QString StationText(double station)
{
    // Without an axis link the station is written as a plain number with three decimals.
    if (KxAxisLink* link = KxAxisLink::Get()) return link->FormatStation(station, 3);
    return FormatDouble(station, 3, 0, 0);
}

QString DescriptionOf(const QString& code)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    KxObjectType* type = types ? types->GetObjectType(code, 0, 1) : nullptr;
    return type ? type->GetDescription() : QString();
}

/// The display name of an open project: its alias, else its name.
QString ProjectName(const KxCoorBase& project)
{
    const QString alias = project.GetNameAlias();
    return alias.isEmpty() ? project.GetName(0) : alias;
}

/// The horizons and the Elling positions that the cross sections of the alignment use in one project.
struct ProjectNumbers
{
    QString name;
    std::array<int, kNumbers> horizons{};
    std::array<int, kNumbers> positions{};
};

// The same two arrays are handed to every cross section of the axis, so that their numbers gather
// for the whole project; CheckProjectAssignment then asks whether a count is above 0. Profiles of
// another type or axis are passed over, and a project without profiles leaves both arrays at zero.
ProjectNumbers CountNumbers(KxCoorBase& project, const QString& axisName)
{
    ProjectNumbers numbers;
    numbers.name = ProjectName(project);
    const KxProfiles* profiles = project.GetProfiles(0);
    for (std::int64_t i = 0; profiles && i < profiles->GetCount(); ++i) {
        const KxProfile* profile = profiles->GetProfile(i);
        if (!profile || profile->GetType() != KxProfile::kCrossSection || profile->GetAxisName() != axisName) continue;
        profile->GetHorizons(numbers.horizons.data(), 0);
        profile->GetEllingPositions(numbers.positions.data(), 0, nullptr, 0);
    }
    return numbers;
}
} // namespace kxprofaddscsdialoglines

int KxProfAddSCSDialog::NumberOfId(const QString& id, bool* elling)
{
    // Horizon 5 and Elling position 5 share a number but are counted in separate tables, so a
    // caller needs the flag to pick the right one.
    const bool isElling = KxObjectTypes::IsEllingCode(id, 0) != 0;
    if (elling) *elling = isElling;
    return isElling ? KxObjectTypes::GetEllingPos(id) : KxObjectTypes::GetHorizon(id);
}

QString KxProfAddSCSDialog::UsedIdEntry(const QString& id, const QStringList& stations)
{
    // HZ05 with the stations 100.000 and 200.000 gives "HZ05|100.000, 200.000", and without
    // stations "HZ05|". The '|' stays in both cases, so that the identifier and the stations can
    // be split there later.
    QString entry = (id + QLatin1Char('|') + stations.join(QStringLiteral(", "))).trimmed();
    while (entry.endsWith(QLatin1Char(',')))
        entry = entry.left(entry.size() - 1).trimmed();
    return entry;
}

void KxProfAddSCSDialog::FillSCSList()
{
    using namespace kxprofaddscsdialoglines;
    if (!m_pLineList || !m_pSCS) return;
    m_strSCSName = KxStandardSections::GetName(*m_pSCS);
    SetDlgItemText(kSCSNameText, m_strSCSName);
    const QStringList open = m_strProjects.split(kLabelEnd, Qt::SkipEmptyParts);
    QStringList further;
    for (int line = 0; line < KxStandardSections::GetLineCount(*m_pSCS); ++line) {
        const QString key = KxStandardSections::GetLineKey(*m_pSCS, line);
        const QString project = KxStandardSections::GetLineProject(*m_pSCS, line);
        const QString text = key + QLatin1Char('|') + DescriptionOf(key) + QLatin1Char('|') + project;
        m_pLineList->InsertItem(line, text, static_cast<std::uint64_t>(line), 1);
        // Projects that the section names but that are not open are offered too, once each, after
        // the open ones.
        if (!open.contains(project) && !further.contains(project)) further << project;
    }
    EnableControls(1);
    if (m_pProjectCombo) {
        QString labels;
        for (const QString& name : open + further)
            labels += name + kLabelEnd;
        m_pProjectCombo->ResetContent();
        m_pProjectCombo->SetAllLabels(labels, KxEditBox::kMaxLabels, 0);
    }
    if (m_pLineList->GetItemCount() > 0) {
        m_pLineList->SetCurSel(0);
        // Called with the list's own handle to show the first row's label and project. Any other
        // lParam would be taken for the station list.
        OnListSelChanged(0, m_pLineList->GetSafeHwnd().toLParam());
    }
}

void KxProfAddSCSDialog::FreeSCS()
{
    // The rows go together with the section, since their keys are line indexes that mean nothing
    // without it.
    if (!m_pSCS) return;
    m_pSCS.reset();
    if (m_pLineList) m_pLineList->DeleteAllItems();
}

std::vector<std::pair<int, bool>> KxProfAddSCSDialog::LineRows() const
{
    std::vector<std::pair<int, bool>> rows;
    if (!m_pLineList) return rows;
    for (int row = 0; row < m_pLineList->GetItemCount(); ++row)
        rows.emplace_back(static_cast<int>(m_pLineList->GetKey(row)), m_pLineList->GetCheck(row) != 0);
    return rows;
}

void KxProfAddSCSDialog::BuildSCSPreview()
{
    if (!m_pSCS) return;
    DeletePreviewArray();
    // The array exists from here on even when no hanging point can be calculated, which leaves an
    // empty preview. AddLinePreview appends to it without testing the pointer.
    m_pPreviewArray = std::make_unique<std::vector<tagDRAWDESC*>>();
    ReadNewPointInputs(&m_dDist, &m_dElev);
    KxPoint at;
    if (!CalcNewPoint(&at)) return;
    for (const auto& [line, ticked] : LineRows()) {
        KxProfile* points = ticked ? KxStandardSections::GetLineProfile(*m_pSCS, line) : nullptr;
        if (points) AddLinePreview(*points, KxStandardSections::GetLineKey(*m_pSCS, line), at);
    }
}

void KxProfAddSCSDialog::AddLinePreview(KxProfile& points, const QString& key, const KxPoint& at)
{
    using namespace kxprofaddscsdialoglines;
    std::vector<std::vector<KxPoint>> runs(1);
    if (KxObjectTypes::IsEllingCode(key, 0)) {
        const int position = KxObjectTypes::GetEllingPos(key);
        int previous = 0;
        // GetEllingIndex turns a place in the Elling order into a point index. A point of another
        // position or a new sub-number starts a new run; a point without a position or without all
        // three flags is left out and does not break the run. For position 3 with the sub-numbers
        // 1, 1, 2, 2 the first two points form one run and the last two another.
        for (std::int64_t place = 0; place < points.GetPointCount(); ++place) {
            const std::int64_t index = points.GetEllingIndex(place);
            int sub = 0;
            const int own = points.GetPointEllingPos(index, &sub, nullptr);
            const PTPROF& record = points.GetPoint(index);
            if (own < 0 || (record.flags & kComplete) != kComplete) continue;
            if (own != position || (!runs.back().empty() && sub != previous)) runs.emplace_back();
            if (own != position) continue;
            runs.back().emplace_back(at.x + record.offset, at.y + record.elevation);
            previous = sub;
        }
    } else {
        for (std::int64_t k = 0; k < points.GetPointCount(); ++k) {
            const PTPROF& record = points.GetPoint(k);
            // Offset and elevation count from the hanging point: with that at (10, 200), a point
            // with offset -2.5 and elevation 0.1 lands at (7.5, 200.1).
            runs.back().emplace_back(at.x + record.offset, at.y + record.elevation);
        }
    }
    // Points of other positions can leave empty runs behind. A run for which BuildPolylinePreview
    // returns null adds nothing to the preview.
    for (const std::vector<KxPoint>& run : runs)
        if (tagDRAWDESC* polyline = BuildPolylinePreview(m_pSheet, run, kPreviewLineType))
            m_pPreviewArray->push_back(polyline);
}

std::intptr_t KxProfAddSCSDialog::OnListSelChanged(kxw::WPARAM, kxw::LPARAM lParam)
{
    // A click in the line list just refreshes the label and the combo, as the geometry stays the
    // same. A click in the station list can change the profile, so the previews are rebuilt.
    if (m_pLineList && lParam == m_pLineList->GetSafeHwnd().toLParam()) {
        const int row = m_pLineList->GetCurSel();
        if (row < 0) return 0;
        SetDlgItemText(kLineIdText, m_pLineList->GetItemText(row, 0));
        if (m_pProjectCombo) m_pProjectCombo->SetWindowText(m_pLineList->GetItemText(row, 2));
        return 0;
    }
    OnStationSelChanged();
    BuildSCSPreview();
    OnProfileChanged();
    return 0;
}

std::intptr_t KxProfAddSCSDialog::OnListCheckChanged(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (m_pLineList && lParam == m_pLineList->GetSafeHwnd().toLParam()) {
        BuildSCSPreview();
        OnProfileChanged();
        return 0;
    }
    return OnStationCheckChanged();
}

void KxProfAddSCSDialog::OnProjectChanged()
{
    if (!m_pLineList || !m_pProjectCombo) return;
    const int row = m_pLineList->GetCurSel();
    // The choice is kept in the row's text alone; the section receives it in TrimSCS, just before
    // the insertion.
    if (row >= 0) m_pLineList->SetItemText(row, 2, m_pProjectCombo->GetText());
}

int KxProfAddSCSDialog::CheckProjectAssignment()
{
    using namespace kxprofaddscsdialoglines;
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    // Without the list, the application or an axis there is nothing to compare with, and 1 lets
    // OnOK go on.
    if (!m_pLineList || !app || !m_pProfileSet || !m_pProfileSet->GetBestAxis()) return 1;
    std::vector<ProjectNumbers> projects;
    for (int i = 0; i < app->GetCoorDocCount(); ++i) {
        KxCoorDoc* doc = app->GetCoorDoc(i);
        KxCoorBase* project = doc ? doc->GetBase() : nullptr;
        if (project && project->GetProfiles(0)) projects.push_back(CountNumbers(*project, m_pProfileSet->GetAxisName()));
    }
    QString corrections;
    for (int row = 0; row < m_pLineList->GetItemCount(); ++row) {
        if (!m_pLineList->GetCheck(row)) continue;
        const QString id = m_pLineList->GetItemText(row, 0);
        bool elling = false;
        const int number = NumberOfId(id, &elling);
        // The number indexes arrays of 100 counters, so -1 or 100 has to be caught here. Such a
        // row keeps its project.
        if (number < 0 || number >= kNumbers) continue;
        const auto holder = std::find_if(projects.begin(), projects.end(), [&](const ProjectNumbers& p) {
            return (elling ? p.positions : p.horizons)[static_cast<std::size_t>(number)] > 0;
        });
        const QString assigned = m_pLineList->GetItemText(row, 2);
        if (holder == projects.end() || holder->name == assigned) continue;
        corrections += QLatin1Char('\n') + QStringLiteral("%1: %2 -> %3").arg(id, assigned, holder->name);
        m_pLineList->SetItemText(row, 2, holder->name);
    }
    if (corrections.isEmpty()) return 1;
    Feedback().Ask(Module(), 0, kInformation, 0, kProjectsCorrectedText, corrections);
    return 0;
}

int KxProfAddSCSDialog::CheckUsedIDs(QStringList& texts)
{
    using namespace kxprofaddscsdialoglines;
    texts.clear();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // StartSumReport and EndSumReport bracket the entries of one check. There is no return between
    // them, and a new early exit would have to close the report as well.
    if (reports) reports->StartSumReport();
    std::vector<std::set<int>> alongHorizons;
    std::vector<std::set<int>> alongPositions;
    if (m_pProfileSet) {
        m_pProfileSet->CountUsedHorNo(alongHorizons, nullptr, nullptr);
        m_pProfileSet->CountUsedEllPos(alongPositions, nullptr, nullptr);
    }
    // The ticked stations are counted together, each station alone.
    std::vector<double> stations;
    for (int row = 0; m_pStationList && row < m_pStationList->GetItemCount(); ++row) {
        const auto* sheet = reinterpret_cast<KxDrawSheet*>(m_pStationList->GetKey(row));
        const KxProfileSet* set = sheet ? sheet->GetProfileSet() : nullptr;
        if (m_pStationList->GetCheck(row) && set) stations.push_back(set->GetStation());
    }
    // After the count, entry k of both vectors belongs to stations[k]; the loop below relies on
    // this to name the stations of an identifier.
    std::vector<std::bitset<kNumbers>> horizons;
    std::vector<std::bitset<kNumbers>> positions;
    if (m_pProfileSet) m_pProfileSet->CountUsedPerStation(stations, horizons, positions);
    for (int row = 0; m_pLineList && row < m_pLineList->GetItemCount(); ++row) {
        if (!m_pLineList->GetCheck(row)) continue;
        const QString id = m_pLineList->GetItemText(row, 0);
        bool elling = false;
        // A negative number becomes a huge size_t and so fails the size test below, just like a
        // number past the end.
        const auto number = static_cast<std::size_t>(NumberOfId(id, &elling));
        const std::vector<std::set<int>>& along = elling ? alongPositions : alongHorizons;
        // An identifier counts as used when its set along the plan is not empty. If none of the
        // ticked stations uses it, it is still listed, with nothing after its '|'.
        if (number >= along.size() || along[number].empty()) continue;
        const std::vector<std::bitset<kNumbers>>& at = elling ? positions : horizons;
        QStringList where;
        for (std::size_t k = 0; k < stations.size() && k < at.size(); ++k)
            if (at[k][number]) where << StationText(stations[k]);
        const QString entry = UsedIdEntry(id, where);
        texts << entry;
        if (reports)
            reports->WriteError(1, Module(),
                                kxw::Format(kxw::LoadString(kUsedIdText), id, entry.section(QLatin1Char('|'), 1)));
    }
    if (reports) reports->EndSumReport(QString());
    return static_cast<int>(texts.size());
}

void KxProfAddSCSDialog::TrimSCS()
{
    if (!m_pSCS || !m_pLineList) return;
    std::vector<int> dropped;
    for (int row = 0; row < m_pLineList->GetItemCount(); ++row) {
        const int line = static_cast<int>(m_pLineList->GetKey(row));
        if (!m_pLineList->GetCheck(row)) {
            dropped.push_back(line);
            continue;
        }
        const QString project = m_pLineList->GetItemText(row, 2);
        // Projects are written while the keys still match the section's lines, that is, before the
        // deletions below. An empty text leaves the line with the project it had.
        if (!project.isEmpty()) KxStandardSections::SetLineProject(*m_pSCS, line, project);
    }
    std::sort(dropped.rbegin(), dropped.rend());
    for (int line : dropped)
        KxStandardSections::DeleteLine(*m_pSCS, line);
}
