#include "obs/KxNetObsPooling.h"

#include "obs/KxObsSet.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
bool PoolIsHeightDifference(int32_t type)
{
    return type == kxNetLevelled || type == kxNetHeight;
}

using KxPoolPairKey = std::pair<int64_t, int64_t>;

/// The unordered point pair of a record.
KxPoolPairKey PoolPairOf(const KxNetObs& r)
{
    return {std::min(r.from, r.to), std::max(r.from, r.to)};
}

/// The records ordered by point pair and, within a pair, by position: the partners of a record are the ones
/// after it in its pair's run, found without scanning the block or allocating per pair.
struct KxPoolOrder
{
    std::vector<qsizetype> order; ///< positions of the block, grouped by pair, ascending within a pair
    std::vector<qsizetype> slot;  ///< where each position stands in `order`
    std::vector<qsizetype> runEnd; ///< for each slot, the end of its pair's run in `order`
};

KxPoolOrder OrderByPair(const QList<KxNetObs>& block)
{
    const auto n = static_cast<size_t>(block.size());
    std::vector<std::pair<KxPoolPairKey, qsizetype>> keyed(n);
    for (size_t i = 0; i < n; ++i)
        keyed[i] = {PoolPairOf(block[static_cast<qsizetype>(i)]), static_cast<qsizetype>(i)};
    std::sort(keyed.begin(), keyed.end());
    KxPoolOrder o{std::vector<qsizetype>(n), std::vector<qsizetype>(n), std::vector<qsizetype>(n)};
    size_t runStart = 0;
    for (size_t k = 0; k < n; ++k) {
        o.order[k] = keyed[k].second;
        o.slot[static_cast<size_t>(keyed[k].second)] = static_cast<qsizetype>(k);
        if (k + 1 < n && keyed[k + 1].first == keyed[k].first)
            continue;
        for (size_t r = runStart; r <= k; ++r)
            o.runEnd[r] = static_cast<qsizetype>(k + 1);
        runStart = k + 1;
    }
    return o;
}

/// Gathers the later partners of block[first] into a set; true when a partner in reverse direction was taken.
bool PoolGatherPartners(QList<KxNetObs>& block, qsizetype first, const KxPoolOrder& o, KxObsSet& set)
{
    const KxNetObs& base = block[first];
    bool turned = false;
    const qsizetype slot = o.slot[static_cast<size_t>(first)];
    for (qsizetype k = slot + 1; k < o.runEnd[static_cast<size_t>(slot)]; ++k) {
        const qsizetype j = o.order[static_cast<size_t>(k)];
        KxNetObs& other = block[j];
        if (other.group != 0)
            continue;
        const bool same = other.from == base.from && other.to == base.to;
        const bool reverse = other.from == base.to && other.to == base.from;
        if (!same && !(reverse && base.type != kxNetZenith))
            continue;
        const double value = reverse && PoolIsHeightDifference(base.type) ? -other.value : other.value;
        set.Add(value, other.sigma, j);
        other.group = -1;
        turned = turned || reverse;
    }
    return turned;
}

void PoolFrom(QList<KxNetObs>& block, qsizetype first, const KxPoolOrder& o, KxObsSet& set)
{
    set.Empty();
    set.Add(block[first].value, block[first].sigma, first);
    const bool turned = PoolGatherPartners(block, first, o, set);
    if (set.GetCount() < 2)
        return;
    KxNetObs& pooled = block[first];
    pooled.value = set.GetMean();
    pooled.sigma = set.GetEffectiveSigma();
    pooled.group = set.GetCount();
    if (!turned || pooled.from <= pooled.to)
        return;
    std::swap(pooled.from, pooled.to);
    if (PoolIsHeightDifference(pooled.type))
        pooled.value = -pooled.value;
}
} // namespace

int KxNetObsPooling::Pool(QList<KxNetObs>& block)
{
    if (block.isEmpty() || block.front().type == kxNetDirection)
        return static_cast<int>(block.size());
    const KxPoolOrder order = OrderByPair(block);
    KxObsSet set;
    for (qsizetype i = 0; i < block.size(); ++i) {
        if (block[i].group == 0)
            PoolFrom(block, i, order, set);
    }
    block.removeIf([](const KxNetObs& r) { return r.group == -1; });
    return static_cast<int>(block.size());
}

void KxNetObsPooling::Finish(QList<KxNetObs>& block)
{
    for (KxNetObs& r : block) {
        r.sigma = std::max(r.sigma, kMinSigma);
        r.group = 0;
    }
}
