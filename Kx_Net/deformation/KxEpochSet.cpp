/*
 * Turns a list of open projects into time-ordered epochs and a table that says, row by row, which
 * point of each epoch carries the same name. BuildEpochs fills and sorts m_epochs, then
 * MatchPoints or MatchDeformationPairs fills m_matches, whose columns run parallel to m_epochs,
 * and CollectLines derives the polylines from the reference column. The read methods go through
 * GetPointIndex, so they depend on that sequence and on the epochs not being reordered after
 * matching. A set deformation analysis switches the dimension rule, the range tolerances and the
 * messages. The edit locks taken by the constructor are handed back by UnlockProjects, at the
 * latest in the destructor.
 */
#include "deformation/KxEpochSet.h"

#include "api/KxProject.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxDeformation.h"
#include "geometry/KxRect.h"
#include "network/KxNetwork.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace kxepochset
{
// Plan position takes two further bits, tested together as (v & 3) == 3, so a point with just one
// of them has no usable position.
constexpr unsigned kHeightBit = 4;
// Seeds the range in CheckHeightAndPlan before an epoch has been taken; a separate flag marks that
// state, so the number itself is not measured against real ranges.
constexpr double kEmpty = 1e100;

struct EpochString
{
    unsigned id;
    // UTF-8, converted at registration. The two %s stand for the project list and the reference
    // project, in that order.
    const char* text;
};

// The range messages form two runs of three consecutive ids, ordered height, plan, both.
// CheckRanges computes the id as base plus 0, 1 or 2, so a text moved to another id within a run
// would appear for the wrong kind of range.
const EpochString kEpochStrings[] = {
    {28752, "No point was found that exists in all the selected projects.\n\nPlease try to restrict the selection of "
            "projects."},
    {28767, "The elevation ranges in the projects\n\n%s\ndo not overlap with the range of the first project %s. Hence "
            "it is not suitable to compare the elevations.\n\nPlease revise the elevation ranges of the projects "
            "listed above."},
    {28768, "The plan coordinate ranges in the projects\n\n%s\ndo not overlap with the range of the first project %s. "
            "Hence it is not suitable to compare the plan coordinates.\n\nPlease revise the plan coordinate ranges of "
            "the projects listed above."},
    {28769, "The spatial coordinate ranges in the projects\n\n%s\ndo not overlap with the range of the first project "
            "%s. Hence it is not suitable to compare the spatial coordinates.\n\nPlease revise the spatial coordinate "
            "ranges of the projects listed above."},
    {28901, "SIGNIFICANT"},
    {29163, "The elevation ranges in the projects\n\n%s\ndo not overlap with the range of the first project %s. Hence "
            "it is not suitable to compare the elevations.\n\nPlease revise the elevation ranges of the projects "
            "listed above."},
    {29164, "The plan coordinate ranges in the projects\n\n%s\ndo not overlap with the range of the first project %s. "
            "Hence it is not suitable to compare the plan coordinates.\n\nPlease revise the plan coordinate ranges of "
            "the projects listed above."},
    {29165, "The spatial coordinate ranges in the projects\n\n%s\ndo not overlap with the range of the first project "
            "%s. Hence it is not suitable to compare the spatial coordinates.\n\nPlease revise the spatial coordinate "
            "ranges of the projects listed above."},
};

QString String(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

bool Overlaps(double lowA, double highA, double lowB, double highB)
{
    return lowA <= highB && lowB <= highA;
}
} // namespace kxepochset

KXW_REGISTER_RESOURCES(KxEpochSet)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxepochset::EpochString& s : kxepochset::kEpochStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

KxEpochSet::KxEpochSet(std::vector<KxProject*> projects, KxFeedback& feedback)
    : m_projects(std::move(projects)), m_feedback(feedback)
{
    // Starts at 1 because the current project stays editable. The lock of project i is therefore
    // kept in m_locks[i - 1], a shift that UnlockProjects has to undo.
    for (std::size_t i = 1; i < m_projects.size(); ++i)
        m_locks.push_back(m_projects[i]->LockEdit(1));
}

KxEpochSet::~KxEpochSet()
{
    // Calling UnlockProjects here is fine even after an explicit call, because the first call
    // empties m_locks and no old lock state is applied twice.
    FreeMatches();
    UnlockProjects();
}

// BuildEpochs hands the networks to the analysis, so both values must be in place before it runs.
// An empty networkOf is allowed: callers test it and treat the network as null.
void KxEpochSet::SetDeformation(KxDeformation* deformation, std::function<KxNetwork*(KxProject*)> networkOf)
{
    m_deformation = deformation;
    m_networkOf = std::move(networkOf);
}

int KxEpochSet::GetCount(int flag) const
{
    return static_cast<int>(flag ? m_epochs.size() : m_projects.size());
}

KxProject* KxEpochSet::GetProject(int index, int flag) const
{
    const std::vector<KxProject*>& list = flag ? m_epochs : m_projects;
    if (index < 0 || index >= static_cast<int>(list.size())) throw std::invalid_argument("KxEpochSet: no such project");
    return list[static_cast<std::size_t>(index)];
}

// The first column speaks for the table, since each way of building it gives all columns the same
// length.
std::int64_t KxEpochSet::GetRowCount() const
{
    return m_matches.empty() ? 0 : static_cast<std::int64_t>(m_matches.front().size());
}

std::int64_t KxEpochSet::GetPointIndex(std::int64_t row, int epoch) const
{
    // A negative epoch is replaced before the range check, so -1 reads the reference column. On an
    // empty table this still throws, which is why callers such as GetRowName and GetRowLabel test
    // m_matches first.
    if (epoch < 0) epoch = m_refEpoch;
    if (epoch >= static_cast<int>(m_matches.size()) || row < 0 || row >= GetRowCount())
        throw std::invalid_argument("KxEpochSet: no such row");
    return m_matches[static_cast<std::size_t>(epoch)][static_cast<std::size_t>(row)];
}

KxProject* KxEpochSet::GetRowName(std::int64_t row, QString& name) const
{
    if (m_matches.empty()) return nullptr;
    // Leaves name untouched when the epoch lacks the row, so the caller's text survives if no
    // epoch has it.
    auto nameIn = [this, row, &name](int epoch) -> KxProject* {
        const std::int64_t index = GetPointIndex(row, epoch);
        if (index < 0) return nullptr;
        KxProject* project = m_epochs[static_cast<std::size_t>(epoch)];
        name = GetPointName(project, index);
        return project;
    };
    // The reference epoch is asked first so that a row is named from it wherever possible. The
    // others matter for partial rows and for pairs whose reference column is -1.
    if (KxProject* project = nameIn(m_refEpoch)) return project;
    for (int e = 0; e < static_cast<int>(m_epochs.size()); ++e)
        if (e != m_refEpoch)
            if (KxProject* project = nameIn(e)) return project;
    return nullptr;
}

QString KxEpochSet::GetRowName(std::int64_t row) const
{
    QString name;
    GetRowName(row, name);
    return name;
}

// A linear search that fetches a name for each row it passes, so the cost grows with the table;
// look a row up once and keep its number rather than calling this per value.
std::int64_t KxEpochSet::FindRow(const QString& name) const
{
    for (std::int64_t row = 0; row < GetRowCount(); ++row)
        if (KxPointArray::CompareName(GetRowName(row), name) == 0) return row;
    return -1;
}

std::uint32_t KxEpochSet::GetPoint(KxProject* project, std::int64_t index, double* x, double* y, double* z)
{
    // Reading into a local array lets callers pass null for coordinates they don't want, and lets
    // z be forced to 0 when the height bit is missing. x and y are handed on whatever the validity
    // says.
    double at[3] = {};
    const std::uint32_t validity = project->GetPointArray()->GetPoint(index, &at[0], &at[1], &at[2]);
    if (x) *x = at[0];
    if (y) *y = at[1];
    if (z) *z = (validity & kxepochset::kHeightBit) ? at[2] : 0.0;
    return validity;
}

QString KxEpochSet::GetPointName(KxProject* project, std::int64_t index)
{
    return project->GetPointArray()->GetName(index);
}

// The result tells whether the value belongs to the asked epoch, not whether value was written. If
// epoch 0 lacks the point and epoch 2 holds it, value comes from epoch 2 and the result is 0.
int KxEpochSet::GetEpochValue(const QString& name, int component, int epoch, double& value) const
{
    const std::int64_t row = FindRow(name);
    if (row < 0) return 0;
    auto component_of = [this, row, component](int e) {
        double c[3] = {};
        GetPoint(m_epochs[static_cast<std::size_t>(e)], GetPointIndex(row, e), &c[0], &c[1], &c[2]);
        return component == 1 ? c[0] : component == 2 ? c[1] : c[2];
    };
    if (epoch >= 0 && epoch < static_cast<int>(m_epochs.size()) && GetPointIndex(row, epoch) >= 0) {
        value = component_of(epoch);
        return 1;
    }
    // For later epochs a gap stays a gap: value is left as the caller set it. Epoch numbers past
    // the end also leave here.
    if (epoch > 0) return 0;
    // A negative epoch is clamped to 0 first, so the search starts at epoch 1 for both -1 and 0.
    for (int e = std::max(epoch, 0) + 1; e < static_cast<int>(m_epochs.size()); ++e)
        if (GetPointIndex(row, e) >= 0) {
            value = component_of(e);
            return 0;
        }
    return 0;
}

int KxEpochSet::GetPreviousValue(const QString& name, int component, int epoch, double& value) const
{
    const std::int64_t row = FindRow(name);
    if (row < 0) return 0;
    double c[3] = {};
    std::uint32_t validity = 0;
    if (!GetPreviousPoint(row, epoch, &validity, &c[0], &c[1], &c[2])) return 0;
    value = component == 1 ? c[0] : component == 2 ? c[1] : c[2];
    return 1;
}

// Columns are in time order, so the lowest epoch is also the earliest survey. Without a holder,
// project becomes null but the coordinates are not written.
std::uint32_t KxEpochSet::GetFirstPoint(std::int64_t row, double* x, double* y, double* z, KxProject** project) const
{
    if (project) *project = nullptr;
    for (int e = 0; e < static_cast<int>(m_matches.size()); ++e) {
        const std::int64_t index = GetPointIndex(row, e);
        if (index < 0) continue;
        if (project) *project = m_epochs[static_cast<std::size_t>(e)];
        return GetPoint(m_epochs[static_cast<std::size_t>(e)], index, x, y, z);
    }
    return 0;
}

KxProject* KxEpochSet::GetPreviousPoint(std::int64_t row, int epoch, std::uint32_t* validity, double* x, double* y,
                                        double* z) const
{
    // Clamping to the column count lets a caller pass a large epoch to get the latest holder: with
    // 3 columns, epoch 9 starts at column 2. Epoch 0 starts at -1 and yields null at once.
    for (int e = std::min(epoch, static_cast<int>(m_matches.size())) - 1; e >= 0; --e) {
        const std::int64_t index = GetPointIndex(row, e);
        if (index < 0) continue;
        KxProject* project = m_epochs[static_cast<std::size_t>(e)];
        const std::uint32_t v = GetPoint(project, index, x, y, z);
        if (validity) *validity = v;
        return project;
    }
    return nullptr;
}

// The analysis decides by the kind of network, without looking at points. Otherwise the points of
// the current project are scanned, and the scan ends at the first one with both position and
// height.
int KxEpochSet::GetDimension() const
{
    if (m_projects.empty()) return 0;
    if (m_deformation) {
        KxNetwork* network = m_networkOf ? m_networkOf(m_projects.front()) : nullptr;
        const unsigned kind = network ? network->GetType() : 0;
        return kind == 1 ? 4 : kind == 2 ? 3 : kind == 3 ? 7 : 0;
    }
    KxPointArray& points = *m_projects.front()->GetPointArray();
    bool plan = false, height = false;
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        const std::uint32_t v = points.GetValidity(i);
        const bool p = (v & 3u) == 3u, h = (v & kxepochset::kHeightBit) != 0;
        if (p && h) return 7;
        plan = plan || p;
        height = height || h;
    }
    // Reached when no single point has both kinds. If some points have position and others height,
    // position wins and the result is 3, whereas GetCommonDimension would count such a project as
    // 7.
    return plan ? 3 : height ? 4 : 0;
}

int KxEpochSet::GetCommonDimension() const
{
    // Starts with all bits and loses those an epoch lacks: epochs with 7 and 3 give 3, epochs with
    // 3 and 4 give 0. Without epochs it stays 7.
    int mask = 7;
    for (KxProject* project : m_epochs) {
        KxPointArray* points = project->GetPointArray();
        int own = 0;
        // Stops as soon as this epoch has reached 7, since more points cannot add a bit. A project
        // without a point array contributes 0.
        for (std::int64_t i = 0; points && i < points->GetCount() && own != 7; ++i) {
            const std::uint32_t validity = GetPoint(project, i, nullptr, nullptr, nullptr);
            const bool plan = (validity & 3u) == 3u, height = (validity & kxepochset::kHeightBit) != 0;
            own |= plan && height ? 7 : (plan ? 3 : 0) | (height ? 4 : 0);
        }
        mask &= own;
    }
    return mask;
}

bool KxEpochSet::HasTimes()
{
    // -1 means not yet computed. The answer is cached until BuildEpochs resets it, so a project
    // time changed in between is not noticed.
    if (m_timesKnown < 0) {
        m_timesKnown = 0;
        for (KxProject* project : m_epochs) {
            const double t = project->GetTime();
            // The fraction of the day count is the time of day: noon gives .5, midnight gives 0.
            // The tolerance of 1e-6 day, about 0.09 seconds, keeps rounding from passing as a
            // time.
            if (t - std::floor(t) > 1e-6) m_timesKnown = 1;
        }
    }
    return m_timesKnown == 1;
}

// Row i describes project i, and surplus rows or projects are ignored. The old table goes first
// because its columns belong to the old epochs. After a result of 0 the epoch list is incomplete
// and unsorted, and no networks have been passed on.
int KxEpochSet::BuildEpochs(const std::vector<KxEpochRow>& rows)
{
    m_epochs.clear();
    FreeMatches();
    m_timesKnown = -1;
    for (std::size_t i = 0; i < rows.size() && i < m_projects.size(); ++i) {
        if (!rows[i].ticked) continue;
        KxProject* project = m_projects[i];
        // Matching looks points up by name and expects one index per name, so duplicates have to
        // be settled before the project becomes an epoch.
        if (!project->NeedUniquePointNames(m_feedback)) return 0;
        m_epochs.push_back(project);
        KxTime time;
        time.SetUserTime(rows[i].date + QStringLiteral(", ") + rows[i].time, 1);
        // The parsed time is stored in the project itself, and it must be there before SortByTime,
        // which compares the projects' own times.
        project->SetTime(time.GetTime(0));
    }
    SortByTime(m_epochs);
    if (m_deformation) {
        // Drops the networks of the previous epochs before adding the new ones. This comes after
        // the sort, so the analysis receives its networks in time order.
        m_deformation->ReleaseNetworks(true);
        for (KxProject* project : m_epochs)
            if (KxNetwork* network = m_networkOf ? m_networkOf(project) : nullptr) m_deformation->AddNetwork(network);
    }
    return 1;
}

// The filters are consulted while matching and collecting lines, so a change shows after the next
// MatchPoints; an existing table is not filtered again.
void KxEpochSet::SetExcluded(ItemFilter point, ItemFilter line)
{
    m_excludedPoint = std::move(point);
    m_excludedLine = std::move(line);
}

// Column e of the match table belongs to m_epochs[e], so m_epochs may be sorted only before
// matching, as BuildEpochs does.
void KxEpochSet::SortByTime(std::vector<KxProject*>& projects)
{
    // Neighbour exchange only when strictly later: equal times keep the list's order.
    std::stable_sort(projects.begin(), projects.end(),
                     [](const KxProject* a, const KxProject* b) { return a->GetTime() < b->GetTime(); });
}

// The lines are derived from the matches and go with them. m_refEpoch keeps its value until the
// next MatchPoints.
void KxEpochSet::FreeMatches()
{
    m_matches.clear();
    m_lines.clear();
}

void KxEpochSet::SetAxisReference(std::unique_ptr<KxAxisReference> reference)
{
    m_axisReference = std::move(reference);
}

void KxEpochSet::SelectAxisRow(std::int64_t row)
{
    if (m_axisReference) m_axisReference->SelectRow(row);
}

bool KxEpochSet::Passes(KxProject* project, std::int64_t index, int mask) const
{
    // Along an alignment a point counts only inside the reference's window.
    const bool along = m_axisMode != 0 && !m_deformation;
    // Without a reference no point can be placed along the alignment, so none passes and the table
    // comes out empty.
    if (along && !m_axisReference) return false;
    const std::uint32_t validity = along ? m_axisReference->GetPoint(project, index, nullptr, nullptr, nullptr, false)
                                         : project->GetPointArray()->GetValidity(index);
    // Every bit of the mask must be present: validity 3 fails mask 7, validity 7 passes mask 3,
    // and mask 0 lets each point through.
    return (validity & static_cast<std::uint32_t>(mask)) == static_cast<std::uint32_t>(mask);
}

// Builds the table in three steps: the reference epoch's candidates fill its column, batched name
// look-ups fill the others, and the rows some epoch lacks are squeezed out. Partial rows and lines
// follow, as both need the finished table.
int KxEpochSet::MatchPoints(int mask)
{
    // The columns of the last table lend their memory to the new one: a table rebuilt for another mask or page
    // takes no memory that the system has to clear for it again.
    std::vector<std::vector<std::int64_t>> columns = std::move(m_matches);
    FreeMatches();
    m_refEpoch = 0;
    const int count = static_cast<int>(m_epochs.size());
    if (count == 0) return 0;
    // The current project is the reference if it is among the epochs; otherwise the earliest
    // epoch, column 0, serves.
    for (int e = 0; e < count; ++e)
        if (!m_projects.empty() && m_epochs[static_cast<std::size_t>(e)] == m_projects.front()) m_refEpoch = e;
    columns.resize(static_cast<std::size_t>(count));
    // Clearing keeps the capacity but drops the old indices, to which the candidates would
    // otherwise be appended.
    for (std::vector<std::int64_t>& column : columns)
        column.clear();
    m_matches = std::move(columns);
    KxProject* reference = m_epochs[static_cast<std::size_t>(m_refEpoch)];
    KxPointArray& refPoints = *reference->GetPointArray();
    // The reference epoch's candidates in name order are its column; every other epoch's column gets the index of
    // each candidate's name, looked up in batches of names (the names are unique in every epoch). The rows that
    // some epoch lacks go at the end. The columns are the only arrays of the candidates' size.
    std::vector<std::int64_t>& candidates = m_matches[static_cast<std::size_t>(m_refEpoch)];
    candidates.reserve(static_cast<std::size_t>(refPoints.GetCount()));
    for (std::int64_t s = 0; s < refPoints.GetCount(); ++s) {
        // Walks the name order, not the storage order, so the rows come out sorted by name;
        // MergePartialRows relies on that.
        const std::int64_t index = refPoints.GetRealIndex(static_cast<std::uint64_t>(s), 0);
        if (index >= 0 && !IsExcludedPoint(reference, index) && Passes(reference, index, mask))
            candidates.push_back(index);
    }
    const std::size_t rows = candidates.size();
    for (int e = 0; e < count; ++e)
        if (e != m_refEpoch) m_matches[static_cast<std::size_t>(e)].resize(rows);
    std::vector<bool> everywhere(rows, true);
    constexpr std::size_t kBatch = 4096;
    // Sixteen characters of a name plus the terminator. The buffers are not resized afterwards, so
    // the pointers taken from them stay valid for every batch.
    std::vector<std::array<char16_t, 17>> names(std::min(rows, kBatch));
    std::vector<const char16_t*> namePointers(names.size());
    for (std::size_t first = 0; first < rows; first += kBatch) {
        // The last batch takes the remainder: 10000 rows run as 4096, 4096 and 1808.
        const std::size_t batch = std::min(kBatch, rows - first);
        for (std::size_t k = 0; k < batch; ++k) {
            refPoints.GetPoint(candidates[first + k], names[k].data());
            names[k][16] = 0;
            namePointers[k] = names[k].data();
        }
        for (int e = 0; e < count; ++e) {
            if (e == m_refEpoch) continue;
            KxProject* project = m_epochs[static_cast<std::size_t>(e)];
            // The look-up writes straight into this epoch's column at the batch's offset, which is
            // why the columns were resized to the row count beforehand.
            std::int64_t* at = m_matches[static_cast<std::size_t>(e)].data() + first;
            project->GetPointArray()->GetIndices(namePointers.data(), static_cast<std::int64_t>(batch), at);
            for (std::size_t k = 0; k < batch; ++k)
                if (everywhere[first + k] && (at[k] < 0 || !Passes(project, at[k], mask))) everywhere[first + k] = false;
        }
    }
    // Squeezes each column in place. The write position never overtakes the read position, and the
    // shared flags keep the columns aligned: 5, 9, 2 with the middle row dropped becomes 5, 2.
    for (std::vector<std::int64_t>& column : m_matches) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < rows; ++k)
            if (everywhere[k]) column[kept++] = column[k];
        column.resize(kept);
    }
    if (m_allPoints && !m_deformation) AddPartialRows(mask);
    const bool made = GetRowCount() > 0;
    if (!made && m_deformation)
        m_feedback.Ask(QStringLiteral("DefoDlg"), 28760, 0, 0, 28752u);
    // CollectLines stands first so that it runs even when no row was made. It returns 1 on each
    // path, so the result depends on made, which also counts partial rows.
    return CollectLines() && made ? 1 : 0;
}

int KxEpochSet::MatchDeformationPairs()
{
    FreeMatches();
    const std::int64_t pairs = m_deformation ? m_deformation->GetPairCount() : 0;
    if (pairs == 0 || m_epochs.empty()) {
        m_feedback.Ask(QStringLiteral("DefoDlg"), 28760, 0, 0, 28752u);
        return 0;
    }
    m_matches.assign(m_epochs.size(), {});
    for (std::size_t e = 0; e < m_epochs.size(); ++e) {
        const KxNetwork* network = m_networkOf ? m_networkOf(m_epochs[e]) : nullptr;
        bool epochOfAnalysis = false;
        // Looks for the network among those of the analysis; only then is it asked for the pair's
        // point.
        for (std::int64_t k = 0; network && k < m_deformation->GetNetworkCount(); ++k)
            epochOfAnalysis = epochOfAnalysis || m_deformation->GetNetwork(k) == network;
        // Pushes an entry for every pair, -1 included, because a shorter column would break the
        // equal length that GetRowCount builds on.
        for (std::int64_t i = 0; i < pairs; ++i)
            m_matches[e].push_back(epochOfAnalysis ? network->GetPointIndex(m_deformation->GetNetIndexOfPair(i, network))
                                                   : -1);
    }
    return CollectLines();
}

struct KxEpochSet::PartialRow
{
    QString name;
    // One entry per epoch; -1 where the epoch lacks the point or its point fails the mask.
    std::vector<std::int64_t> indices;
};

void KxEpochSet::AddPartialRows(int mask)
{
    const int count = static_cast<int>(m_epochs.size());
    // Visited points per epoch (the user slot of the design, kept here so that no project changes).
    std::vector<std::vector<bool>> visited(static_cast<std::size_t>(count));
    for (int e = 0; e < count; ++e)
        visited[static_cast<std::size_t>(e)].assign(
            static_cast<std::size_t>(m_epochs[static_cast<std::size_t>(e)]->GetPointArray()->GetCount()), false);
    std::vector<PartialRow> partial;
    // Epoch 0 needs no pass of its own: a partial row spans at least two epochs, so one of them is
    // numbered 1 or higher and finds the point of epoch 0. With three epochs, a name held by 0 and
    // 2 is found in pass 2.
    for (int k = 1; k < count; ++k)
        CollectPartialRows(k, mask, visited, partial);
    if (!partial.empty()) MergePartialRows(partial);
}

void KxEpochSet::CollectPartialRows(int k, int mask, std::vector<std::vector<bool>>& visited,
                                    std::vector<PartialRow>& partial) const
{
    // The epoch's unvisited points in name order are looked up in the other epochs in batches: a batch marks only
    // the other epochs' points, so each of its points sees the marks it would have seen looked up alone.
    const int count = static_cast<int>(m_epochs.size());
    KxProject* project = m_epochs[static_cast<std::size_t>(k)];
    KxPointArray& points = *project->GetPointArray();
    std::vector<bool>& own = visited[static_cast<std::size_t>(k)];
    constexpr std::size_t kBatch = 4096;
    std::vector<std::int64_t> batch;
    batch.reserve(kBatch);
    std::vector<std::array<char16_t, 17>> names(kBatch);
    std::vector<const char16_t*> pointers(kBatch);
    std::vector<std::vector<std::int64_t>> found(static_cast<std::size_t>(count), std::vector<std::int64_t>(kBatch));
    const auto lookUp = [&]() {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            points.GetPoint(batch[i], names[i].data());
            names[i][16] = 0;
            pointers[i] = names[i].data();
        }
        for (int l = 0; l < count; ++l)
            if (l != k)
                m_epochs[static_cast<std::size_t>(l)]->GetPointArray()->GetIndices(
                    pointers.data(), static_cast<std::int64_t>(batch.size()), found[static_cast<std::size_t>(l)].data());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            std::vector<std::int64_t> indices(static_cast<std::size_t>(count), -1);
            indices[static_cast<std::size_t>(k)] = batch[i];
            // Starts at 1 for the point of epoch k itself, which passed its checks before it
            // entered the batch.
            int present = 1;
            for (int l = 0; l < count; ++l) {
                const std::int64_t at = l == k ? -1 : found[static_cast<std::size_t>(l)][i];
                if (at < 0) continue;
                // Marked before the mask test, so that a later pass does not start a second row
                // for a name already handled here.
                visited[static_cast<std::size_t>(l)][static_cast<std::size_t>(at)] = true;
                const std::uint32_t v = m_epochs[static_cast<std::size_t>(l)]->GetPointArray()->GetValidity(at);
                if ((v & static_cast<std::uint32_t>(mask)) != static_cast<std::uint32_t>(mask)) continue;
                indices[static_cast<std::size_t>(l)] = at;
                ++present;
            }
            // Rows present in all epochs are already in the table from MatchPoints. With just two
            // epochs the condition cannot hold, so such a comparison gains no partial rows.
            if (present >= 2 && present < count) partial.push_back({points.GetName(batch[i]), std::move(indices)});
        }
        batch.clear();
    };
    for (std::int64_t s = 0; s < points.GetCount(); ++s) {
        const std::int64_t index = points.GetRealIndex(static_cast<std::uint64_t>(s), 0);
        // Skips points that the pass of an earlier epoch has already met under the same name.
        if (index < 0 || own[static_cast<std::size_t>(index)]) continue;
        own[static_cast<std::size_t>(index)] = true;
        if (IsExcludedPoint(project, index) || !Passes(project, index, mask)) continue;
        batch.push_back(index);
        if (batch.size() == kBatch) lookUp();
    }
    // Handles the last batch, which is usually not full; without it the final points in name order
    // would be lost.
    lookUp();
}

void KxEpochSet::MergePartialRows(std::vector<PartialRow>& partial)
{
    const int count = static_cast<int>(m_epochs.size());
    // Each new row goes after the last row whose name sorts before it: a merge of the rows in name order.
    std::stable_sort(partial.begin(), partial.end(), [](const PartialRow& a, const PartialRow& b) {
        return KxPointArray::CompareName(a.name, b.name) < 0;
    });
    const std::int64_t full = GetRowCount();
    // The row names are fetched once up front, because the merge compares a row's name again for
    // each partial row placed before it.
    std::vector<QString> names(static_cast<std::size_t>(full));
    for (std::int64_t r = 0; r < full; ++r)
        names[static_cast<std::size_t>(r)] = GetRowName(r);
    std::vector<std::vector<std::int64_t>> merged(static_cast<std::size_t>(count));
    std::size_t p = 0;
    auto addPartial = [&merged, &partial, count](std::size_t at) {
        for (int e = 0; e < count; ++e)
            merged[static_cast<std::size_t>(e)].push_back(partial[at].indices[static_cast<std::size_t>(e)]);
    };
    // Both inputs must be in the order of CompareName. Table rows A, C, E and partial rows B, F
    // give A, B, C, E, F: B goes in just before C, and F is left for the loop after this one.
    for (std::int64_t r = 0; r < full; ++r) {
        while (p < partial.size() && KxPointArray::CompareName(names[static_cast<std::size_t>(r)], partial[p].name) >= 0)
            addPartial(p++);
        for (int e = 0; e < count; ++e)
            merged[static_cast<std::size_t>(e)].push_back(m_matches[static_cast<std::size_t>(e)][static_cast<std::size_t>(r)]);
    }
    while (p < partial.size())
        addPartial(p++);
    // The merged columns replace the table in one step, since the old columns are read until the
    // last row has been copied.
    m_matches = std::move(merged);
}

int KxEpochSet::CollectLines()
{
    m_lines.clear();
    if (m_projects.empty() || m_matches.empty()) return 1;
    KxProject* current = m_projects.front();
    std::vector<bool> matched(static_cast<std::size_t>(current->GetPointArray()->GetCount()), false);
    // Point indices mean something only within their own project. If another project is the
    // reference, nothing is flagged and no line is collected.
    const bool referenceIsCurrent = m_epochs[static_cast<std::size_t>(m_refEpoch)] == current;
    for (const std::int64_t index : m_matches[static_cast<std::size_t>(m_refEpoch)])
        if (referenceIsCurrent && index >= 0 && index < static_cast<std::int64_t>(matched.size()))
            matched[static_cast<std::size_t>(index)] = true;
    for (std::int64_t line = 0; line < current->GetLineCount(0); ++line) {
        if (m_excludedLine && m_excludedLine(*current, line)) continue;
        int hits = 0;
        // Two hits settle the question, so the remaining vertices of a long polyline are not read.
        for (std::int64_t n = 0; n < current->GetLineVertexCount(line) && hits < 2; ++n) {
            const std::int64_t vertex = current->GetLineVertex(line, n);
            // The range check protects the flag array from vertices without a valid point index.
            if (vertex >= 0 && vertex < static_cast<std::int64_t>(matched.size()) &&
                matched[static_cast<std::size_t>(vertex)])
                ++hits;
        }
        if (hits >= 2) m_lines.push_back(line);
    }
    return 1;
}

// Pads narrow axes first, then scales about the centre. With below 0.005 and factor 1.05, the axis
// 10.000..10.002 becomes 9.5..10.502 and then about 9.475..10.527. Padding first matters, as
// scaling alone would leave a range of zero width at zero.
void KxEpochSet::Widen(Range& r, int axes, double below, double factor) const
{
    for (int a = 0; a < axes; ++a) {
        if (SpanOf(r, a) < below) {
            r.low[a] -= 0.5;
            r.high[a] += 0.5;
        }
    }
    for (int a = 0; a < axes; ++a) {
        // The centre and half width are taken before either end moves; afterwards SpanOf would mix
        // old and new ends.
        const double centre = (r.low[a] + r.high[a]) / 2, half = SpanOf(r, a) / 2 * factor;
        r.low[a] = centre - half;
        r.high[a] = centre + half;
    }
}

void KxEpochSet::ListOutside(const std::vector<Range>& ranges, std::size_t reference, int axes, QString& list) const
{
    const double factor = m_deformation ? 1.05 : 1.0;
    // The walk appended the reference range as it left it.
    const Range& r = ranges.back();
    // Runs up to the entry before the last, which is the appended reference range. The position in
    // ranges is also the epoch number, so the name can be taken from m_epochs.
    for (std::size_t e = 0; e + 1 < ranges.size(); ++e) {
        if (e == reference) continue;
        Range own = ranges[e];
        // The -1 turns off the padding of narrow axes, since a span with high at or above low is
        // not below it; only the scaling applies.
        if (factor != 1.0) Widen(own, axes, -1, factor);
        bool overlap = true;
        // Every axis has to overlap: two boxes side by side share a range of y but not of x, and
        // are listed.
        for (int a = 0; a < axes; ++a)
            overlap = overlap && kxepochset::Overlaps(own.low[a], own.high[a], r.low[a], r.high[a]);
        if (!overlap) list += m_epochs[e]->GetName(0) + u'\n';
    }
}

int KxEpochSet::CheckHeightAndPlan(int mask, QString& list, KxProject*& reference) const
{
    const double factor = m_deformation ? 1.05 : 1.001;
    auto walk = [this, factor](std::vector<Range>& ranges, int axes, double below) {
        Range r{{kxepochset::kEmpty, kxepochset::kEmpty}, {kxepochset::kEmpty, kxepochset::kEmpty}};
        bool empty = true;
        std::size_t reference = 0;
        auto area = [axes](const Range& b) { return axes == 2 ? SpanOf(b, 0) * SpanOf(b, 1) : SpanOf(b, 0); };
        for (std::size_t e = 0; e < ranges.size(); ++e) {
            // The held range grows at each step, so a later epoch must beat it clearly. With
            // factor 1.05 and spans 100, 102, 90, the first grows to 105 and beats 102, then grows
            // to 110.25 and stays the reference.
            if (!empty) Widen(r, axes, below, factor);
            if (empty || area(ranges[e]) > area(r)) {
                r = ranges[e];
                reference = e;
                empty = false;
            }
        }
        ranges.push_back(r);
        return reference;
    };
    std::size_t planReference = 0, heightReference = 0;
    bool anyReference = false;
    if (mask & 3) {
        std::vector<Range> boxes;
        for (KxProject* project : m_epochs) {
            KxRect box;
            project->GetPointArray()->GetMinMaxBox(&box, 1);
            boxes.push_back({{box.left, box.bottom}, {box.right, box.top}});
        }
        planReference = walk(boxes, 2, 0.005);
        ListOutside(boxes, planReference, 2, list);
        anyReference = true;
    }
    if (mask & 4) {
        std::vector<Range> heights;
        for (KxProject* project : m_epochs) {
            double low = 0, high = 0;
            project->GetPointArray()->GetMinMaxHeight(&low, &high);
            // Heights use axis 0 alone; the second axis is filled with zeros and not read, because
            // walk and ListOutside get one axis.
            heights.push_back({{low, 0}, {high, 0}});
        }
        heightReference = walk(heights, 1, m_deformation ? 1.0 : 0.005);
        ListOutside(heights, heightReference, 1, list);
        // When both kinds are checked, the message names the plan reference, although the heights
        // were compared with their own reference.
        if (!anyReference) planReference = heightReference;
    }
    reference = m_epochs.empty() ? nullptr : m_epochs[planReference];
    return list.isEmpty() ? 1 : 0;
}

int KxEpochSet::CheckRanges(int mask)
{
    QString list;
    KxProject* reference = nullptr;
    if (CheckHeightAndPlan(mask, list, reference)) return 1;
    const unsigned base = m_deformation ? 28767 : 29163;
    // With an analysis, mask 7 gives 28769; without one, mask 3 gives 29164 and mask 4 gives
    // 29163.
    const unsigned text = mask == 7 ? base + 2 : mask == 3 ? base + 1 : base;
    m_feedback.Ask(m_deformation ? QStringLiteral("DefoDlg") : QStringLiteral("CompEpo"), m_deformation ? 28760 : 0, 0,
                   0, text, list,
                   reference ? reference->GetName(0) : QString());
    return 0;
}

void KxEpochSet::UnlockProjects()
{
    // Each other project gets back the lock it had (another task may hold it), once; the current one is free.
    if (!m_projects.empty()) m_projects.front()->LockEdit(0);
    // m_locks[i] belongs to project i + 1, the counterpart of the constructor's loop.
    for (std::size_t i = 0; i < m_locks.size() && i + 1 < m_projects.size(); ++i)
        m_projects[i + 1]->LockEdit(m_locks[i]);
    m_locks.clear();
}

QString KxEpochSet::GetRowLabel(const QString& text, std::int64_t row) const
{
    if (!m_deformation || !m_labelSignificant || m_matches.empty()) return text;
    // The -1 asks for the reference epoch's point, whose index is what IsDisplaced receives. A row
    // without a point there keeps its plain text.
    const std::int64_t index = GetPointIndex(row, -1);
    return index >= 0 && m_deformation->IsDisplaced(index) ? kxepochset::String(28901) : text;
}
