#include "obs/KxNetObsPooling.h"

#include "obs/KxObsSet.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace
{
bool IsHeightDifference(int32_t type)
{
    return type == kxNetLevelled || type == kxNetHeight;
}

using KxPoolPairKey = std::pair<int64_t, int64_t>;

/// The unordered point pair of a record.
KxPoolPairKey PairOf(const KxNetObs& r)
{
    return {std::min(r.from, r.to), std::max(r.from, r.to)};
}

/// Positions of the records of each point pair, in block order, so that a record's partners are found without
/// scanning the whole block.
QHash<KxPoolPairKey, QList<qsizetype>> RecordsByPair(const QList<KxNetObs>& block)
{
    QHash<KxPoolPairKey, QList<qsizetype>> pairs;
    for (qsizetype i = 0; i < block.size(); ++i)
        pairs[PairOf(block[i])].append(i);
    return pairs;
}

/// Gathers the later partners of block[first] into a set; true when a partner in reverse direction was taken.
bool GatherPartners(QList<KxNetObs>& block, qsizetype first, const QList<qsizetype>& candidates, KxObsSet& set)
{
    const KxNetObs& base = block[first];
    bool turned = false;
    for (const qsizetype j : candidates) {
        if (j <= first)
            continue;
        KxNetObs& other = block[j];
        if (other.group != 0)
            continue;
        const bool same = other.from == base.from && other.to == base.to;
        const bool reverse = other.from == base.to && other.to == base.from;
        if (!same && !(reverse && base.type != kxNetZenith))
            continue;
        const double value = reverse && IsHeightDifference(base.type) ? -other.value : other.value;
        set.Add(value, other.sigma, j);
        other.group = -1;
        turned = turned || reverse;
    }
    return turned;
}

void PoolFrom(QList<KxNetObs>& block, qsizetype first, const QList<qsizetype>& candidates)
{
    KxObsSet set;
    set.Add(block[first].value, block[first].sigma, first);
    const bool turned = GatherPartners(block, first, candidates, set);
    if (set.GetCount() < 2)
        return;
    KxNetObs& pooled = block[first];
    pooled.value = set.GetMean();
    pooled.sigma = set.GetEffectiveSigma();
    pooled.group = set.GetCount();
    if (!turned || pooled.from <= pooled.to)
        return;
    std::swap(pooled.from, pooled.to);
    if (IsHeightDifference(pooled.type))
        pooled.value = -pooled.value;
}
} // namespace

int KxNetObsPooling::Pool(QList<KxNetObs>& block)
{
    if (block.isEmpty() || block.front().type == kxNetDirection)
        return static_cast<int>(block.size());
    const QHash<KxPoolPairKey, QList<qsizetype>> pairs = RecordsByPair(block);
    for (qsizetype i = 0; i < block.size(); ++i) {
        if (block[i].group == 0)
            PoolFrom(block, i, pairs.value(PairOf(block[i])));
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
