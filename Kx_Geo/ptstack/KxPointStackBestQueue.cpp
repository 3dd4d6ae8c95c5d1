#include "ptstack/KxPointStackBestQueue.h"

#include "obs/KxObsData.h"
#include "obsanalysis/KxBestPoint.h"
#include "obsanalysis/KxObsNameTable.h"
#include "obsanalysis/KxPointCategories.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <QSet>
#include <algorithm>

namespace kxpointstackbestqueue
{
constexpr std::uint32_t kQueuePlan = 3;
constexpr std::uint32_t kQueueHeight = 4;
constexpr std::uint32_t kQueueAll = 7;
constexpr int kQueueNone = -1;

bool QueueHasPlan(std::uint32_t validity)
{
    return (validity & kQueuePlan) == kQueuePlan;
}
} // namespace kxpointstackbestqueue

/// Where a store name occurs: as the station of a set-up (target -1) or as one of its targets.
struct KxPointStackBestQueue::Occurrence
{
    qsizetype station;
    qsizetype target;
};

/// One competing entry, in candidate order.
struct KxPointStackBestQueue::Leaf
{
    std::int64_t name = -1;      ///< index into the names
    std::int64_t storeName = -1; ///< index into the store's names, -1 when it occurs in no set-up
    bool active = false;
    bool polar = false;
    std::uint32_t validity = 0;
    int o = 0; ///< plan score
    int t = 0; ///< height score
};

/// The highest key of each kind of entry below a branch: lacking only a height (compared by the height score),
/// lacking only a position (by the plan score), lacking both (by the sum).
struct KxPointStackBestQueue::Node
{
    int onlyHeight = kxpointstackbestqueue::kQueueNone;
    int onlyPlan = kxpointstackbestqueue::kQueueNone;
    int both = kxpointstackbestqueue::kQueueNone;
};

KxPointStackBestQueue::KxPointStackBestQueue(const KxObsData* store, const KxPointCategories* categories,
                                             const QStringList& names, KxPointArray& working, unsigned asked,
                                             const KxIntArray* candidates)
    : m_store(store), m_categories(categories), m_names(names), m_working(working), m_asked(asked),
      m_allNames(candidates == nullptr)
{
    if (!m_store || (m_asked & kxpointstackbestqueue::kQueueAll) == 0) return;
    BuildOccurrences();
    if (candidates) {
        for (std::int64_t k = 0; k < candidates->GetSize(); ++k)
            AddCompeting(candidates->GetAt(k));
    } else {
        for (qsizetype i = 0; i < m_names.size(); ++i)
            AddCompeting(i);
    }
    qsizetype size = 1;
    while (size < qsizetype(m_leaves.size()))
        size *= 2;
    m_tree.assign(std::size_t(2 * size), Node());
    m_holdPolar = m_polar > 0 && m_polar < m_active;
    for (qsizetype p = 0; p < qsizetype(m_leaves.size()); ++p) {
        ScoreLeaf(p);
        SetLeaf(p);
    }
}

KxPointStackBestQueue::~KxPointStackBestQueue() = default;

void KxPointStackBestQueue::BuildOccurrences()
{
    m_storeNames = std::make_unique<KxObsNameTable>(KxObsNameTable::OfStore(*m_store));
    const std::int64_t count = m_storeNames->GetCount();
    m_storeValidity.reserve(count);
    for (std::int64_t i = 0; i < count; ++i)
        m_storeValidity.append(ValidityOf(m_storeNames->GetName(i)));
    m_occurrences.resize(count);
    const QList<KxObsStationRecord>& stations = m_store->GetStations();
    m_oriented = QList<bool>(stations.size(), false);
    for (qsizetype s = 0; s < stations.size(); ++s) {
        m_occurrences[m_storeNames->Find(stations[s].name)].append({s, -1});
        for (qsizetype j = 0; j < stations[s].targets.size(); ++j)
            m_occurrences[m_storeNames->Find(stations[s].targets[j].name)].append({s, j});
    }
    for (qsizetype s = 0; s < stations.size(); ++s)
        m_oriented[s] = IsOriented(s);
}

/// An entry of the candidates (or of every name); entries outside the names take no part.
void KxPointStackBestQueue::AddCompeting(std::int64_t nameIndex)
{
    if (nameIndex < 0 || nameIndex >= m_names.size()) return;
    Leaf leaf;
    leaf.name = nameIndex;
    leaf.storeName = m_storeNames->Find(m_names[nameIndex]);
    leaf.validity = ValidityOf(m_names[nameIndex]);
    leaf.active = !m_allNames || (leaf.validity & m_asked) == 0;
    leaf.polar = m_categories && m_categories->GetPointCategory(m_categories->GetPointIndex(m_names[nameIndex])) ==
                                     KxPointCategories::kPolar;
    const qsizetype position = qsizetype(m_leaves.size());
    m_leaves.push_back(leaf);
    m_positionsOfName[nameIndex].append(position);
    m_positionsOfText[m_names[nameIndex].trimmed()].append(position);
    if (leaf.storeName >= 0) m_positionsOfStoreName[leaf.storeName].append(position);
    if (leaf.active) {
        ++m_active;
        m_polar += leaf.polar ? 1 : 0;
    }
}

std::uint32_t KxPointStackBestQueue::ValidityOf(const QString& name) const
{
    return KxBestPoint::GetPointValidity(m_working, name);
}

/// A station is oriented when its own point has a plan position and it has a direction to a target that has one.
bool KxPointStackBestQueue::IsOriented(qsizetype station) const
{
    using namespace kxpointstackbestqueue;
    if ((m_asked & kQueuePlan) == 0) return false;
    const KxObsStationRecord& record = m_store->GetStations()[station];
    if ((m_storeValidity[m_storeNames->Find(record.name)] & kQueuePlan) == 0) return false;
    for (const KxObsTarget& target : record.targets) {
        if (target.Has(kxObsDirection) && (m_storeValidity[m_storeNames->Find(target.name)] & kQueuePlan) != 0)
            return true;
    }
    return false;
}

/// The plan and height scores of the entry's observations to known ends.
void KxPointStackBestQueue::ScoreLeaf(qsizetype position)
{
    using namespace kxpointstackbestqueue;
    Leaf& leaf = m_leaves[std::size_t(position)];
    leaf.o = 0;
    leaf.t = 0;
    if (leaf.storeName < 0) return;
    const QList<KxObsStationRecord>& stations = m_store->GetStations();
    const auto link = [&](const KxObsTarget& target, std::uint32_t known, int directionScore, bool oriented) {
        if ((known & m_asked) == 0) return;
        if (QueueHasPlan(known)) {
            if (target.Has(kxObsDistance)) leaf.o += 3;
            if (target.Has(kxObsDirection) && oriented) leaf.o += directionScore;
        }
        if (target.Has(kxObsHeight) && (known & kQueueHeight) != 0) leaf.t += 6;
        if (target.Has(kxObsZenith) && (known & kQueueAll) == kQueueAll && QueueHasPlan(leaf.validity)) leaf.t += 6;
    };
    for (const Occurrence& occ : m_occurrences[leaf.storeName]) {
        const KxObsStationRecord& station = stations[occ.station];
        const bool oriented = m_oriented[occ.station];
        if (occ.target < 0) {
            for (const KxObsTarget& target : station.targets)
                link(target, m_storeValidity[m_storeNames->Find(target.name)], 2, oriented);
        } else {
            link(station.targets[occ.target], m_storeValidity[m_storeNames->Find(station.name)], 3, oriented);
        }
    }
}

/// The entry's key in the tree by what is asked and what the point lacks.
void KxPointStackBestQueue::SetLeaf(qsizetype position)
{
    using namespace kxpointstackbestqueue;
    const Leaf& leaf = m_leaves[std::size_t(position)];
    const std::size_t at = m_tree.size() / 2 + std::size_t(position);
    Node node;
    const bool held = m_holdPolar && leaf.polar;
    const int o = held ? 0 : leaf.o;
    const int t = held ? 0 : leaf.t;
    const bool plan = (m_asked & kQueuePlan) != 0;
    const bool height = (m_asked & kQueueHeight) != 0;
    const bool hasPlan = QueueHasPlan(leaf.validity);
    const bool hasHeight = (leaf.validity & kQueueHeight) != 0;
    if (!leaf.active) {
    } else if (height && !plan) {
        if (!hasHeight) node.onlyHeight = t;
    } else if (plan && !height) {
        if (!hasPlan) node.onlyPlan = o;
    } else if (hasPlan && !hasHeight) {
        node.onlyHeight = t;
    } else if (hasHeight && !hasPlan) {
        node.onlyPlan = o;
    } else if (!hasPlan && !hasHeight) {
        node.both = o + t;
    }
    m_tree[at] = node;
    for (std::size_t i = at / 2; i >= 1; i /= 2) {
        const Node& a = m_tree[2 * i];
        const Node& b = m_tree[2 * i + 1];
        m_tree[i] = {std::max(a.onlyHeight, b.onlyHeight), std::max(a.onlyPlan, b.onlyPlan), std::max(a.both, b.both)};
    }
}

std::int64_t KxPointStackBestQueue::Best() const
{
    if (m_tree.empty()) return -1;
    // The scan of the choice: an entry replaces the best so far when it improves on the scores kept, ties keeping
    // the earlier one. Each replacement raises the sum of the kept scores, so the jumps are few.
    int bestO = 0;
    int bestT = 0;
    std::int64_t best = -1;
    for (qsizetype from = 0;;) {
        const qsizetype p = FirstImproving(from, bestO, bestT);
        if (p < 0) return best;
        const Node& node = m_tree[m_tree.size() / 2 + std::size_t(p)];
        const Leaf& leaf = m_leaves[std::size_t(p)];
        const bool held = m_holdPolar && leaf.polar;
        const int o = held ? 0 : leaf.o;
        const int t = held ? 0 : leaf.t;
        if (node.onlyHeight != kxpointstackbestqueue::kQueueNone) {
            bestT = t;
        } else if (node.onlyPlan != kxpointstackbestqueue::kQueueNone) {
            bestO = o;
        } else {
            bestO = o;
            bestT = t;
        }
        best = leaf.name;
        from = p + 1;
    }
}

qsizetype KxPointStackBestQueue::FirstImproving(qsizetype from, int bestO, int bestT) const
{
    const qsizetype leaves = qsizetype(m_tree.size() / 2);
    if (from >= leaves) return -1;
    return FirstImproving(1, 0, leaves, from, bestO, bestT);
}

qsizetype KxPointStackBestQueue::FirstImproving(qsizetype node, qsizetype lo, qsizetype hi, qsizetype from, int bestO,
                                                int bestT) const
{
    if (hi <= from) return -1;
    const Node& n = m_tree[std::size_t(node)];
    if (n.onlyHeight <= bestT && n.onlyPlan <= bestO && n.both <= bestO + bestT) return -1;
    if (hi - lo == 1) return lo;
    const qsizetype mid = (lo + hi) / 2;
    const qsizetype left = FirstImproving(2 * node, lo, mid, from, bestO, bestT);
    return left >= 0 ? left : FirstImproving(2 * node + 1, mid, hi, from, bestO, bestT);
}

bool KxPointStackBestQueue::Remove(std::int64_t nameIndex)
{
    for (const qsizetype p : m_positionsOfName.value(nameIndex)) {
        Leaf& leaf = m_leaves[std::size_t(p)];
        if (!leaf.active) continue;
        leaf.active = false;
        --m_active;
        m_polar -= leaf.polar ? 1 : 0;
        SetLeaf(p);
        RefreshPolarHold();
        return true;
    }
    return false;
}

void KxPointStackBestQueue::PointChanged(const QString& name)
{
    if (m_tree.empty()) return;
    const QString trimmed = name.trimmed();
    QSet<qsizetype> touched;
    const std::int64_t storeName = m_storeNames->Find(trimmed);
    if (storeName >= 0) {
        m_storeValidity[storeName] = ValidityOf(m_storeNames->GetName(storeName));
        QList<std::int64_t> affected;
        const QList<KxObsStationRecord>& stations = m_store->GetStations();
        // A target's score reads its station's validity and orientation, the station's score its targets'
        // validities: the point itself and the stations it is seen from change, and every target of a station
        // that it stands on or whose orientation it changes.
        affected.append(storeName);
        for (const Occurrence& occ : m_occurrences[storeName]) {
            const bool oriented = IsOriented(occ.station);
            const bool all = occ.target < 0 || oriented != m_oriented[occ.station];
            m_oriented[occ.station] = oriented;
            affected.append(m_storeNames->Find(stations[occ.station].name));
            if (!all) continue;
            for (const KxObsTarget& target : stations[occ.station].targets)
                affected.append(m_storeNames->Find(target.name));
        }
        for (const std::int64_t a : affected)
            for (const qsizetype p : m_positionsOfStoreName.value(a))
                touched.insert(p);
    }
    for (const qsizetype p : m_positionsOfText.value(trimmed))
        touched.insert(p);
    for (const qsizetype p : touched) {
        Leaf& leaf = m_leaves[std::size_t(p)];
        leaf.validity = ValidityOf(m_names[leaf.name]);
        if (m_allNames) {
            const bool active = (leaf.validity & m_asked) == 0;
            if (active != leaf.active) {
                m_active += active ? 1 : -1;
                m_polar += leaf.polar ? (active ? 1 : -1) : 0;
                leaf.active = active;
            }
        }
        ScoreLeaf(p);
        SetLeaf(p);
    }
    RefreshPolarHold();
}

/// Polar points are held back while other candidates compete; when that changes their keys change with it.
void KxPointStackBestQueue::RefreshPolarHold()
{
    const bool hold = m_polar > 0 && m_polar < m_active;
    if (hold == m_holdPolar) return;
    m_holdPolar = hold;
    for (qsizetype p = 0; p < qsizetype(m_leaves.size()); ++p)
        if (m_leaves[std::size_t(p)].polar) SetLeaf(p);
}
