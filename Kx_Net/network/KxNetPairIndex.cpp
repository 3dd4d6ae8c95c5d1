#include "network/KxNetPairIndex.h"

#include <algorithm>

std::uint64_t KxNetPairIndex::PairKey(std::int64_t a, std::int64_t b)
{
    const auto lo = static_cast<std::uint64_t>(std::min(a, b));
    const auto hi = static_cast<std::uint64_t>(std::max(a, b));
    return (lo << 32) | (hi & 0xFFFFFFFFu);
}

void KxNetPairIndex::Lookup::Add(std::vector<Entry> entries)
{
    // A stable sort keeps the table order among the records of one key.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
    keys.reserve(entries.size());
    positions.reserve(entries.size());
    for (const Entry& e : entries) {
        keys.push_back(e.key);
        positions.push_back(e.position);
    }
}

std::span<const std::int64_t> KxNetPairIndex::Lookup::Find(std::uint64_t key) const
{
    const auto range = std::equal_range(keys.begin(), keys.end(), key);
    const auto first = static_cast<std::size_t>(range.first - keys.begin());
    return {positions.data() + first, static_cast<std::size_t>(range.second - range.first)};
}

KxNetPairIndex::KxNetPairIndex(const std::vector<KxNetObs>& table, const std::vector<unsigned>& setSizes)
{
    std::vector<Entry> distances;
    std::vector<Entry> heights;
    std::vector<Entry> baselines;
    std::int64_t firstDirection = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const KxNetObs& r = table[i];
        const Entry entry{PairKey(r.from, r.to), static_cast<std::int64_t>(i)};
        if (r.type == kxNetDistance)
            distances.push_back(entry);
        else if (r.type == kxNetHeight)
            heights.push_back(entry);
        else if (r.type == kxNetDirection && firstDirection < 0)
            firstDirection = static_cast<std::int64_t>(i);
    }
    // Baselines are triples of DX, DY, DZ records from the start of their block.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].type != kxNetBaseline)
            continue;
        for (std::size_t k = i; k + 2 < table.size() && table[k].type == kxNetBaseline; k += 3)
            baselines.push_back({PairKey(table[k].from, table[k].to), static_cast<std::int64_t>(k)});
        break;
    }
    std::vector<Entry> sets;
    std::int64_t start = firstDirection;
    for (std::size_t s = 0; start >= 0 && s < setSizes.size(); ++s) {
        if (static_cast<std::size_t>(start) >= table.size())
            break;
        sets.push_back({static_cast<std::uint64_t>(table[static_cast<std::size_t>(start)].from),
                        static_cast<std::int64_t>(s)});
        start += setSizes[s];
    }
    m_distances.Add(std::move(distances));
    m_heights.Add(std::move(heights));
    m_baselines.Add(std::move(baselines));
    m_sets.Add(std::move(sets));
}

const KxNetPairIndex::Lookup* KxNetPairIndex::LookupOf(int kind) const
{
    if (kind == kxNetDistance) return &m_distances;
    if (kind == kxNetHeight) return &m_heights;
    if (kind == kxNetBaseline) return &m_baselines;
    return nullptr;
}

std::span<const std::int64_t> KxNetPairIndex::Between(int kind, std::int64_t a, std::int64_t b) const
{
    const Lookup* lookup = LookupOf(kind);
    return lookup ? lookup->Find(PairKey(a, b)) : std::span<const std::int64_t>();
}

std::span<const std::int64_t> KxNetPairIndex::SetsOf(std::int64_t station) const
{
    return m_sets.Find(static_cast<std::uint64_t>(station));
}
