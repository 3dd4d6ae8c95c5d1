// KxEqualPoints: the working store of the equal-point tasks, its groups, merges, renames and averages. The project
// is read here and written only by CommitToProject (KxEqualPointsCommit.cpp).

#include "ptnames/KxEqualPoints.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointReports.h"
#include "ptnames/KxEqualPosDecision.h"
#include "ptnames/KxEqualPointTexts.h"
#include "ptnames/KxEqualValues.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>

namespace kxequalpoints
{
// All bits set, which Slot reads back as -1. The slots are unsigned in the store, while this class
// tests them for being negative.
constexpr std::uint64_t kNone = ~std::uint64_t{0};

bool HasHeight(std::uint32_t validity)
{
    return (validity & KxPointArray::kHeight) != 0;
}
} // namespace kxequalpoints

// Keeps a reference, so the project has to outlive the task. The working store comes into being
// only with the first grouping.
KxEqualPoints::KxEqualPoints(KxCoorBase& project, Mode mode) : m_project(project), m_mode(mode) {}

KxEqualPoints::~KxEqualPoints() = default;

// Creates the store on the first call and returns the same one afterwards. Callers that refill it
// have to empty it themselves.
KxPointArray* KxEqualPoints::EnsureWorkStore()
{
    if (!m_pWork) {
        m_pWork = std::make_unique<KxPointArray>(200, 0);
        // The store exists to hold points of equal name, so it must not ask about duplicates, and
        // its messages are silenced because its additions are internal steps.
        m_pWork->AskUniqueNames(0);
        m_pWork->SetFeedback(&KxFeedback::Silent());
    }
    return m_pWork.get();
}

// Slots of a working point: 0 the project index, negative for a derived point; 1 the group's head,
// or for a derived point the one it was made from; 2 the point that replaced it; 3 the group,
// counted from 1; 4 the check mark. The store must exist.
std::int64_t KxEqualPoints::Slot(std::int64_t point, int slot) const
{
    return static_cast<std::int64_t>(m_pWork->GetUserData(point, slot));
}

void KxEqualPoints::SetSlot(std::int64_t point, int slot, std::int64_t value)
{
    m_pWork->SetUserData(point, static_cast<std::uint64_t>(value), slot);
}

// ---- Forming the groups -----------------------------------------------------------------------------------

bool KxEqualPoints::BuildFromMultipleNames()
{
    KxPointArray* source = m_project.GetPointArray();
    KxPointArray* work = EnsureWorkStore();
    // False means failure. A project without equal names gives true with an empty store, so
    // callers have to look at the number of groups.
    if (!source || !work)
        return false;
    // Discards derived points of an earlier run too, so working point numbers kept from before are
    // no longer valid.
    work->Empty();
    m_groups = 0;
    // Called twice: with null it only counts, then it fills a buffer of exactly that size. The
    // project must not change in between.
    const std::int64_t count = source->GetMultipleNames(nullptr);
    if (count < 1)
        return true;
    std::vector<std::int64_t> indices(static_cast<std::size_t>(count));
    source->GetMultipleNames(indices.data());
    for (std::int64_t index : indices) {
        tagPTITEM item;
        if (!source->GetPoint(index, &item))
            continue;
        // The copied item brings along the slots of the project's store, which mean something else
        // there. Slot 3 stays 0, "no group", until GroupByName.
        std::fill(std::begin(item.userSlots), std::end(item.userSlots), 0);
        item.userSlots[0] = static_cast<std::uint64_t>(index);
        item.userSlots[1] = kxequalpoints::kNone;
        item.userSlots[2] = kxequalpoints::kNone;
        item.userSlots[4] = 1;
        if (work->AddPoint(&item, -1, nullptr, 1) < 0)
            return false;
    }
    return true;
}

std::int64_t KxEqualPoints::GroupByName()
{
    // Walks the store in name order, where equal names are neighbours, and opens a group at each
    // change: A, A, B, B, B become 1, 1, 2, 2, 2. Replaced points are left out, so it can be
    // repeated after renames and merges.
    m_groups = 0;
    if (!m_pWork)
        return 0;
    char16_t previous[KxPointArray::kNameLength + 1] = {};
    char16_t name[KxPointArray::kNameLength + 1] = {};
    for (std::int64_t k = 0; k < m_pWork->GetCount(); ++k) {
        const std::int64_t i = m_pWork->GetRealIndex(static_cast<std::uint64_t>(k), 0);
        if (!IsCurrent(i))
            continue;
        m_pWork->GetName(i, name);
        // The test for 0 opens group 1 at the first current point even if its name compares equal
        // to the still empty previous name.
        if (m_groups == 0 || KxPointArray::CompareName(name, previous, KxPointArray::kNameLength) != 0)
            ++m_groups;
        std::copy(std::begin(name), std::end(name), std::begin(previous));
        SetSlot(i, 3, m_groups);
    }
    HeadGroups(false);
    return m_groups;
}

std::vector<std::int64_t> KxEqualPoints::NameRanks() const
{
    // Turns the name order round, from rank to point into point to rank. If the order reads points
    // 2, 0, 1, the ranks are 1, 2, 0.
    const std::int64_t n = m_pWork->GetCount();
    std::vector<std::int64_t> ranks(static_cast<std::size_t>(n), 0);
    for (std::int64_t k = 0; k < n; ++k)
        ranks[static_cast<std::size_t>(m_pWork->GetRealIndex(static_cast<std::uint64_t>(k), 0))] = k;
    return ranks;
}

void KxEqualPoints::HeadGroups(bool byNameOrder)
{
    // The head of a group is its first current point in the order asked. The ranks of the name order are read in
    // one pass over it, and the store is then walked in storage order: a walk in name order reads every point's
    // slots out of place.
    const std::vector<std::int64_t> ranks = byNameOrder ? NameRanks() : std::vector<std::int64_t>{};
    const auto rank = [&](std::int64_t i) { return byNameOrder ? ranks[static_cast<std::size_t>(i)] : i; };
    // Indexed by the group number itself. Entry 0 stays unused, hence the extra element.
    std::vector<std::int64_t> heads(static_cast<std::size_t>(m_groups + 1), -1);
    const std::int64_t n = m_pWork->GetCount();
    // Remembers the group of each current point for the second pass; 0 marks points to be passed
    // over.
    std::vector<std::int64_t> groups(static_cast<std::size_t>(n), 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t group = IsCurrent(i) ? Slot(i, 3) : 0;
        if (group < 1 || group > m_groups)
            continue;
        groups[static_cast<std::size_t>(i)] = group;
        std::int64_t& head = heads[static_cast<std::size_t>(group)];
        if (head < 0 || rank(i) < rank(head))
            head = i;
    }
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t group = groups[static_cast<std::size_t>(i)];
        // A derived point keeps the point it was made from, by which its project index is found.
        if (group < 1 || Slot(i, 0) < 0)
            continue;
        const std::int64_t head = heads[static_cast<std::size_t>(group)];
        // Of equal names the head itself has none; of equal positions every point names the head.
        SetSlot(i, 1, head == i && m_mode == kNames ? -1 : head);
    }
}

// Returns the number of groups, 0 if no points lie within the tolerances and -1 on failure, in
// which case m_groups stays 0.
std::int64_t KxEqualPoints::GroupByPosition(double hz, double vt, int selectedOnly, int sameTypeOnly)
{
    KxPointArray* source = m_project.GetPointArray();
    KxPointArray* work = EnsureWorkStore();
    m_groups = 0;
    if (!source || !work)
        return -1;
    const std::int64_t groups = KxPointReports(*source).GetNearPosPoints(hz, vt, work, selectedOnly, sameTypeOnly);
    if (groups < 0)
        return -1;
    // Slots 0 and 3 are left as GetNearPosPoints filled them, because HeadGroups reads the project
    // index and the group from them right after.
    for (std::int64_t i = 0; i < work->GetCount(); ++i) {
        SetSlot(i, 1, -1);
        SetSlot(i, 2, -1);
        SetSlot(i, 4, 1);
        SetSlot(i, 5, 0);
    }
    // Has to be set before HeadGroups, which sizes its table by it and skips points of higher
    // groups.
    m_groups = groups;
    HeadGroups(true);
    return groups;
}

std::int64_t KxEqualPoints::GroupByPosition(KxFeedback& feedback)
{
    // Repeats until there are groups or the user gives up. The result is therefore never 0: it is
    // a number of groups, or -1 after a cancel or a failure.
    KxPointArray* source = m_project.GetPointArray();
    for (;;) {
        KxEqualPosDecision decision(source);
        if (!feedback.Decide(decision))
            return -1;
        const std::int64_t groups = GroupByPosition(decision.hzTolerance, decision.vtTolerance,
                                                    decision.selectedOnly, decision.sameTypeOnly);
        if (groups != 0)
            return groups;
        if (feedback.Ask(QStringLiteral("NameDlg"), kxequaltexts::kPosHelp, 1055, 0, kxequaltexts::kNoEqualPos) != 1)
            return -1;
    }
}

// ---- The list ---------------------------------------------------------------------------------------------

KxEqualPoints::GroupMean KxEqualPoints::StartMean() const
{
    // The extremes start beyond any real height, so the first height replaces them: min(1e20,
    // 265.1) is 265.1. A mean starts at zero, as a sum must.
    GroupMean mean;
    if (heightMode == kLowestHeight)
        mean.height = 1e20;
    else if (heightMode == kHighestHeight)
        mean.height = -1e20;
    return mean;
}

void KxEqualPoints::AddToMean(GroupMean& mean, std::uint32_t validity, double x, double y, double z) const
{
    if (KxEqualPositionSets::IsFull(validity)) {
        // The first full position ends the mean of partial ones.
        if (mean.weight > 5e-7 && mean.weight < 0.5)
            mean.east = mean.north = mean.weight = 0.0;
        mean.east += x;
        mean.north += y;
        mean.weight += 1.0;
    } else if (mean.weight < 0.5) {
        // A partial position counts 1e-6 in the weight, so that the mean divides by the number of them.
        mean.east += x;
        mean.north += y;
        mean.weight += 1e-6;
    }
    if (!kxequalpoints::HasHeight(validity))
        return;
    // An extreme is not a sum, so the count is set to 1 instead of being raised; it only records
    // that there is a height.
    if (heightMode == kLowestHeight || heightMode == kHighestHeight) {
        mean.height = heightMode == kLowestHeight ? std::min(mean.height, z) : std::max(mean.height, z);
        mean.heightCount = 1.0;
        return;
    }
    mean.height += z;
    mean.heightCount += 1.0;
}

std::vector<KxEqualPoints::GroupMean> KxEqualPoints::GroupMeans(const std::function<bool(std::int64_t)>& take) const
{
    // The table is sized by the highest group number among the points taken, if that exceeds
    // m_groups, so the index in the second loop is always within it.
    std::int64_t groups = m_groups;
    for (std::int64_t i = 0; i < m_pWork->GetCount(); ++i)
        if (take(i))
            groups = std::max(groups, Slot(i, 3));
    std::vector<GroupMean> means(static_cast<std::size_t>(groups + 1), StartMean());
    for (std::int64_t i = 0; i < m_pWork->GetCount(); ++i) {
        const std::int64_t group = Slot(i, 3);
        if (!take(i) || group < 1)
            continue;
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = m_pWork->GetPoint(i, &x, &y, &z);
        AddToMean(means[static_cast<std::size_t>(group)], validity, x, y, z);
    }
    return means;
}

std::vector<KxEqualPoints::Row> KxEqualPoints::GetRows() const
{
    std::vector<Row> rows;
    if (!m_pWork || m_groups < 1)
        return rows;
    // The differences refer to the mean of all current points of the group, checked or not.
    // MergeGroup and MergeAllGroups average the checked ones only, so their result can differ from
    // the mean behind the list.
    const std::vector<GroupMean> means = GroupMeans([this](std::int64_t i) { return IsCurrent(i); });
    KxCoreServices& services = m_project.Services();
    // One decimal fewer than the project's setting, but never below zero: 3 becomes 2, and 0 stays
    // 0.
    const int hzDecimals = std::max(0, services.GetDecimals(2) - 1);
    const int vtDecimals = std::max(0, services.GetDecimals(4) - 1);
    const int attributes = KxObjectTypes::GetMaxAtt();
    for (std::int64_t k = 0; k < m_pWork->GetCount(); ++k) {
        const std::int64_t i = m_pWork->GetRealIndex(static_cast<std::uint64_t>(k), 0);
        const std::int64_t group = Slot(i, 3);
        if (!IsCurrent(i) || group < 1 || group >= static_cast<std::int64_t>(means.size()))
            continue;
        const GroupMean& mean = means[static_cast<std::size_t>(group)];
        tagPTITEM p;
        m_pWork->GetPoint(i, &p);
        Row row;
        row.point = i;
        row.group = group;
        row.name = m_pWork->GetName(i).trimmed();
        row.east = KxPointArray::FormatX(p.x, p.validity, 0, u'.', 0);
        row.north = KxPointArray::FormatY(p.y, p.validity, 0, u'.', 0);
        row.height = KxPointArray::FormatZ(p.z, p.validity, 0, u'.', 0);
        // Without a full position, or without a mean, the text stays empty. MergeAllGroups takes
        // the empty text as "no difference known", so it must not be replaced by a zero.
        if (mean.HasPosition() && KxEqualPositionSets::IsFull(p.validity)) {
            // A distance without sign: mean (100, 200) and point (97, 196) give 5.
            row.hzDiffValue = std::hypot(mean.MeanEast() - p.x, mean.MeanNorth() - p.y);
            row.hzDiff = QString::number(row.hzDiffValue, 'f', hzDecimals);
        }
        if (kxequalpoints::HasHeight(p.validity) && mean.HasHeight()) {
            // This one keeps its sign, mean minus point: mean 50.00 and point 50.02 give -0.02.
            // Comparisons with a tolerance have to take the absolute value.
            row.vtDiffValue = mean.MeanHeight() - p.z;
            row.vtDiff = FormatDouble(row.vtDiffValue, vtDecimals);
        }
        row.code = KxObjectTypes::CodeFromObjInfo(p.info);
        for (int j = 0; j < attributes; ++j)
            row.attributes << KxObjectTypes::GetValueOfAtt(p.info, j);
        row.checked = Slot(i, 4) != 0;
        rows.push_back(std::move(row));
    }
    // The rows were collected in name order and a stable sort keeps that order within each group.
    // MergeAllGroups takes the first row as leader and SelectGroupFirsts checks it, so both depend
    // on it.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.group < b.group; });
    return rows;
}

void KxEqualPoints::SetChecked(std::int64_t point, bool checked)
{
    if (m_pWork && point >= 0 && point < m_pWork->GetCount())
        SetSlot(point, 4, checked ? 1 : 0);
}

bool KxEqualPoints::IsChecked(std::int64_t point) const
{
    return m_pWork && point >= 0 && point < m_pWork->GetCount() && Slot(point, 4) != 0;
}

bool KxEqualPoints::ConfirmChecks(KxFeedback& feedback)
{
    // Unchecked points are to be deleted, so the user is asked first: with 0 of 4 checked whether
    // all may go, with 3 of 4 whether that 1 may. If nothing is unchecked no question appears.
    std::int64_t checked = 0, unchecked = 0;
    for (const Row& row : GetRows())
        ++(row.checked ? checked : unchecked);
    const QString module = QStringLiteral("NameDlg");
    const unsigned help = m_mode == kNames ? kxequaltexts::kNameHelp : kxequaltexts::kPosHelp;
    if (checked == 0 && unchecked > 0 && feedback.Ask(module, help, 1085, 0, kxequaltexts::kNoneChecked) != 1)
        return false;
    if (checked > 0 && unchecked > 0 &&
        feedback.Ask(module, help, 1085, 0, kxequaltexts::kUncheckedDeleted, unchecked) != 1)
        return false;
    return true;
}

// ---- Working on the groups --------------------------------------------------------------------------------

std::int64_t KxEqualPoints::AppendDerived(tagPTITEM& item, std::int64_t from)
{
    // The item is a copy of a working point, so all its slots are overwritten. The new point has
    // no project index, refers back to its origin and inherits its group. The caller links the
    // origin forward through slot 2, and only after success, so a failed addition leaves the
    // origin current.
    item.userSlots[0] = kxequalpoints::kNone;
    item.userSlots[1] = static_cast<std::uint64_t>(from);
    item.userSlots[2] = kxequalpoints::kNone;
    item.userSlots[3] = static_cast<std::uint64_t>(Slot(from, 3));
    item.userSlots[4] = 1;
    item.userSlots[5] = kxequalpoints::kNone;
    return m_pWork->AddPoint(&item, -1, nullptr, 1);
}

std::vector<std::int64_t> KxEqualPoints::CollectChecked(std::int64_t group, KxEqualPositionSets& sets) const
{
    // Goes through GetRows, so points already replaced are left out. Fills the sets for the mean
    // and returns the members that the caller has to link to the result.
    std::vector<std::int64_t> members;
    for (const Row& row : GetRows()) {
        if (row.group != group || !row.checked)
            continue;
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = m_pWork->GetPoint(row.point, &x, &y, &z);
        sets.Add(validity, x, y, z);
        members.push_back(row.point);
    }
    return members;
}

std::int64_t KxEqualPoints::MergeGroup(std::int64_t group, std::int64_t leader, int ask, KxFeedback& feedback)
{
    if (!m_pWork || leader < 0 || leader >= m_pWork->GetCount())
        return -1;
    const QString module = QStringLiteral("NameDlg");
    const unsigned help = m_mode == kNames ? kxequaltexts::kNameHelp : kxequaltexts::kPosHelp;
    KxEqualPositionSets sets;
    const std::vector<std::int64_t> members = CollectChecked(group, sets);
    // At least one checked member needs a position, full or partial; heights alone are not enough
    // here.
    if (sets.East().Empty()) {
        feedback.Ask(module, help, 1085, 0, kxequaltexts::kNothingToMean);
        return -1;
    }
    if (ask) {
        const double dE = sets.fullEast.MaxDiff();
        const double dN = sets.fullNorth.MaxDiff();
        const double dH = sets.heights.Empty() ? 0.0 : sets.heights.MaxDiff();
        // The tolerance is compared with the spread along each axis, while the question shows the
        // combined length: 0.03 and 0.04 are reported as 0.05.
        if (dE > hzTolerance || dN > hzTolerance || dH > vtTolerance) {
            const double dP = std::hypot(dE, dN);
            if (feedback.Ask(module, help, 1080, 0, kxequaltexts::kLargeDeviation, dP, dH) != 1)
                return -1;
            // After consent the tolerances grow to the accepted size, so the next group with
            // deviations no larger is merged without another question.
            hzTolerance = std::max(hzTolerance, dP);
            vtTolerance = std::max(vtTolerance, dH);
        }
    }
    tagPTITEM item;
    // Name, object type and everything else not set below come from the leader; position and
    // height come from the checked members.
    m_pWork->GetPoint(leader, &item);
    item.x = sets.East().Mean();
    item.y = sets.North().Mean();
    // The leader's validity is replaced, not extended. A mean of partial positions has coordinates
    // but no position flag, so it does not pass as a valid position.
    item.validity = sets.UsesFull() ? KxPointArray::kPosition : 0u;
    item.z = 0.0;
    if (!sets.heights.Empty()) {
        item.validity |= KxPointArray::kHeight;
        item.z = sets.heights.ByMode(heightMode);
    }
    const std::int64_t made = AppendDerived(item, leader);
    if (made < 0)
        return -1;
    // Only the checked members are replaced. Unchecked ones stay current in the group, unlike in
    // MergeAllGroups.
    for (std::int64_t member : members)
        SetSlot(member, 2, made);
    return made;
}

std::int64_t KxEqualPoints::MergeAllGroups(int ask, KxFeedback& feedback)
{
    if (!m_pWork)
        return 0;
    // A snapshot: the points appended below do not show up in it, and the loops stay on the rows
    // as they were before the merge.
    const std::vector<Row> rows = GetRows();
    if (ask) {
        std::int64_t beyond = 0;
        double hzLargest = 0.0, vtLargest = 0.0;
        for (const Row& row : rows) {
            if (!row.checked)
                continue;
            // Measured against the group's mean, not as a spread between members as in MergeGroup.
            // One question with the largest values covers all groups, and a refusal leaves the
            // store unchanged.
            if (!row.hzDiff.isEmpty() && row.hzDiffValue > hzTolerance)
                ++beyond;
            if (!row.vtDiff.isEmpty() && std::fabs(row.vtDiffValue) > vtTolerance)
                ++beyond;
            if (!row.hzDiff.isEmpty())
                hzLargest = std::max(hzLargest, row.hzDiffValue);
            if (!row.vtDiff.isEmpty())
                vtLargest = std::max(vtLargest, std::fabs(row.vtDiffValue));
        }
        const unsigned help = m_mode == kNames ? kxequaltexts::kNameHelp : kxequaltexts::kPosHelp;
        if (beyond > 0 && feedback.Ask(QStringLiteral("NameDlg"), help, 1080, 0, kxequaltexts::kLargeDeviations,
                                       hzLargest, vtLargest) != 1)
            return 0;
    }
    std::vector<std::int64_t> leaders(static_cast<std::size_t>(m_groups + 1), -1);
    std::vector<GroupMean> means(static_cast<std::size_t>(m_groups + 1), StartMean());
    for (const Row& row : rows) {
        const auto g = static_cast<std::size_t>(row.group);
        // Taken before the check mark is looked at, so the first row by name leads its group even
        // when it is unchecked and adds nothing to the mean.
        if (leaders[g] < 0)
            leaders[g] = row.point;
        if (!row.checked)
            continue;
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = m_pWork->GetPoint(row.point, &x, &y, &z);
        AddToMean(means[g], validity, x, y, z);
    }
    std::vector<std::int64_t> made(static_cast<std::size_t>(m_groups + 1), -1);
    std::int64_t merged = 0;
    for (std::size_t g = 1; g < leaders.size(); ++g) {
        const GroupMean& mean = means[g];
        // A full position or a height gives at least 1 and passes. Two partial positions without
        // height give 2e-6, and the group stays as it is.
        if (leaders[g] < 0 || mean.weight + mean.heightCount <= 0.5)
            continue;
        tagPTITEM item;
        m_pWork->GetPoint(leaders[g], &item);
        item.x = item.y = item.z = 0.0;
        item.validity = 0;
        if (mean.HasPosition()) {
            item.x = mean.MeanEast();
            item.y = mean.MeanNorth();
            item.validity = mean.weight > 0.5 ? KxPointArray::kPosition : 0u;
        }
        if (mean.HasHeight()) {
            item.z = mean.MeanHeight();
            item.validity |= KxPointArray::kHeight;
        }
        made[g] = AppendDerived(item, leaders[g]);
        // Groups merged before the failure are kept, and the loop below still links their rows.
        // The result counts just these.
        if (made[g] < 0)
            break;
        ++merged;
    }
    for (const Row& row : rows) {
        const std::int64_t to = made[static_cast<std::size_t>(row.group)];
        // Unchecked rows get the successor as well, though their values did not enter the mean, so
        // no old point of a merged group stays current.
        if (to >= 0)
            SetSlot(row.point, 2, to);
    }
    return merged;
}

std::int64_t KxEqualPoints::RenamePoint(std::int64_t point, const QString& newName, KxFeedback& feedback)
{
    // Only a current point can be renamed; renaming a replaced one would split its chain in two.
    if (!m_pWork || point < 0 || point >= m_pWork->GetCount() || !IsCurrent(point))
        return -1;
    tagPTITEM item;
    m_pWork->GetPoint(point, &item);
    char16_t name[KxPointArray::kNameLength + 1] = {};
    StrEntry(name, KxPointArray::kNameLength, newName.trimmed(), 0, 0, 1, 0);
    // Compared after the new name has been brought into stored form. An unchanged name makes no
    // derived point and, since the test precedes CheckName, no message.
    if (KxPointArray::CompareName(name, item.name, KxPointArray::kNameLength) == 0)
        return -1;
    if (!KxPointArray::CheckName(name, 1, feedback))
        return -1;
    std::copy(std::begin(name), std::end(name), std::begin(item.name));
    // The renamed copy inherits the old group number although its name may no longer fit.
    // GroupByName has to run again to form the groups anew.
    const std::int64_t made = AppendDerived(item, point);
    if (made >= 0)
        SetSlot(point, 2, made);
    return made;
}

bool KxEqualPoints::AverageInGroup(std::int64_t group, AverageKind kind, KxFeedback& feedback)
{
    if (!m_pWork)
        return false;
    // Unlike a merge this keeps every checked point: each gets a successor of its own with its own
    // name, and only the averaged position or height is shared.
    KxEqualPositionSets sets;
    const std::vector<std::int64_t> members = CollectChecked(group, sets);
    if (kind == kAverageHeight && sets.heights.Empty()) {
        feedback.Ask(QStringLiteral("NameDlg"), kxequaltexts::kPosHelp, 1085, 0, kxequaltexts::kNothingToMean);
        return false;
    }
    if (kind == kAveragePosition && sets.East().Empty())
        return false;
    const double east = sets.East().Mean();
    const double north = sets.North().Mean();
    const double height = kind == kAverageHeight ? sets.heights.ByMode(heightMode) : 0.0;
    for (std::int64_t member : members) {
        tagPTITEM item;
        m_pWork->GetPoint(member, &item);
        if (kind == kAveragePosition) {
            item.x = east;
            item.y = north;
            // An average of partial positions leaves each member's flags as they were.
            if (sets.UsesFull())
                item.validity |= KxPointArray::kPosition;
        } else {
            item.z = height;
            item.validity |= KxPointArray::kHeight;
        }
        const std::int64_t made = AppendDerived(item, member);
        // Members handled before the failure stay replaced; false does not mean that nothing
        // changed.
        if (made < 0)
            return false;
        SetSlot(member, 2, made);
    }
    return true;
}

void KxEqualPoints::SelectGroupFirsts()
{
    // No group has the number -1, so the first row always starts a group. Checks the first row of
    // each group and clears the others, relying on the group order of GetRows.
    std::int64_t previous = -1;
    for (const Row& row : GetRows()) {
        SetChecked(row.point, row.group != previous);
        previous = row.group;
    }
}

// ---- Following the chains ---------------------------------------------------------------------------------

std::int64_t KxEqualPoints::GetProjectIndex(std::int64_t point) const
{
    // Follows slot 1 backwards. If project point 12 is working point 0, renamed to 5 and then
    // merged with 5 as leader into 8, the walk goes 8, 5, 0 and returns 12.
    if (!m_pWork)
        return -1;
    // Each step goes to an earlier point, so the walk ends within the store's size.
    for (std::int64_t steps = 0; point >= 0 && point < m_pWork->GetCount() && steps <= m_pWork->GetCount(); ++steps) {
        const std::int64_t index = Slot(point, 0);
        if (index >= 0)
            return index;
        point = Slot(point, 1);
    }
    return -1;
}

std::int64_t KxEqualPoints::FindCurrentPoint(std::int64_t projectIndex) const
{
    if (!m_pWork || projectIndex < 0)
        return -1;
    // The opposite direction, along slot 2 to the point that is current now. The step limit ends
    // the walk even if the links should form a ring.
    for (std::int64_t i = 0; i < m_pWork->GetCount(); ++i) {
        if (Slot(i, 0) != projectIndex)
            continue;
        std::int64_t point = i;
        for (std::int64_t steps = 0; !IsCurrent(point) && steps <= m_pWork->GetCount(); ++steps)
            point = Slot(point, 2);
        return IsCurrent(point) ? point : -1;
    }
    return -1;
}

std::vector<std::int64_t> KxEqualPoints::GetLastSuccessors() const
{
    // Indexed by project index, but the values are point numbers of the working store. -1 marks
    // project points that are not in it. One pass does for all points what FindCurrentPoint does
    // for one.
    std::vector<std::int64_t> last(static_cast<std::size_t>(std::max<std::int64_t>(0, m_project.GetPointCount())),
                                   -1);
    if (!m_pWork)
        return last;
    for (std::int64_t i = 0; i < m_pWork->GetCount(); ++i) {
        const std::int64_t index = Slot(i, 0);
        if (index < 0 || index >= static_cast<std::int64_t>(last.size()))
            continue;
        std::int64_t point = i;
        for (std::int64_t steps = 0; !IsCurrent(point) && steps <= m_pWork->GetCount(); ++steps)
            point = Slot(point, 2);
        last[static_cast<std::size_t>(index)] = point;
        kxw::Trace(QStringLiteral("NameDlg.GetLastSuccessors: pLast[%Id] = %Id"), index, point);
    }
    return last;
}

// ---- The list-only command --------------------------------------------------------------------------------

int KxEqualPoints::ListOnly(KxFeedback& feedback)
{
    // Both settings are overwritten, so the list shows plain height means whatever was chosen
    // before.
    list = 1;
    heightMode = kMeanHeight;
    if (m_mode == kNames) {
        // The names have to be collected before they are grouped. Equal names need no input, while
        // positions ask for tolerances first; a cancel there and an empty result both return 0.
        if (!BuildFromMultipleNames() || GroupByName() < 1)
            return 0;
    } else if (GroupByPosition(feedback) < 1) {
        return 0;
    }
    return ListEqualPoints(1, feedback);
}
