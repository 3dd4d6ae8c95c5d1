/*
 * Scans the observation table once in the constructor, files each useful record under a numeric
 * key, and lets Lookup::Add pack the positions of equal keys into one array whose group starts
 * stand in a FlatTable. Queries build the same key, look up the group start and hand out a view
 * into that array. Names take a separate path: SetNames fills a table by hash, and until it has
 * run NetIndexOf finds nothing. Neither part follows later changes of the observation table.
 */
#include "network/KxNetPairIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace
{
// The 64-bit finalizer of MurmurHash3. The slot is taken from the low bits alone, while a pair key
// holds its smaller point in the upper half, so the high bits must be folded down first. Each step
// is reversible, so different keys stay different.
std::uint64_t PairIndexMix(std::uint64_t k)
{
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}
} // namespace

// ---- Open-addressing table ---------------------------------------------------------------------------------------

void KxNetPairIndex::FlatTable::Reserve(std::size_t count)
{
    // At most half full, so that probes stay short.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * count, 16));
    // Drops any former content. The power of two lets the mask stand in for a modulo: 9 keys ask
    // for 18 slots and get 32, mask 31.
    m_slots.assign(size, Slot());
    m_mask = size - 1;
}

// Needs a Reserve for at least the number of distinct keys beforehand. The table does not grow
// here, and the probe ends only at the same key or at an empty slot.
void KxNetPairIndex::FlatTable::Insert(std::uint64_t key, std::int64_t value)
{
    for (std::size_t s = PairIndexMix(key) & m_mask;; s = (s + 1) & m_mask) {
        Slot& slot = m_slots[s];
        if (slot.value >= 0 && slot.key == key)
            return;
        if (slot.value < 0) {
            slot = {key, value};
            return;
        }
    }
}

std::int64_t KxNetPairIndex::FlatTable::Find(std::uint64_t key) const
{
    // Without a Reserve there is no slot to probe, as for the names before SetNames.
    if (m_slots.empty())
        return -1;
    for (std::size_t s = PairIndexMix(key) & m_mask;; s = (s + 1) & m_mask) {
        const Slot& slot = m_slots[s];
        // Keys are not removed one by one, so an empty slot proves that the key was not placed
        // further along.
        if (slot.value < 0)
            return -1;
        if (slot.key == key)
            return slot.value;
    }
}

// ---- Pair and station lookups ------------------------------------------------------------------------------------

std::uint64_t KxNetPairIndex::PairKey(std::int64_t a, std::int64_t b)
{
    // Ordering the two points makes both directions share a key: (7, 3) and (3, 7) both give
    // 0x0000000300000007. Keys are unique as long as the point numbers fit in 32 bits.
    const auto lo = static_cast<std::uint64_t>(std::min(a, b));
    const auto hi = static_cast<std::uint64_t>(std::max(a, b));
    return (lo << 32) | (hi & 0xFFFFFFFFu);
}

// Entries A:4, B:6, A:9 become groupData {2, 4, 9, 1, 6}, with A starting at 0 and B at 3. Run it
// once per lookup: Reserve empties groups, so a second call would lose the earlier keys.
void KxNetPairIndex::Lookup::Add(std::vector<Entry> entries)
{
    // A stable sort keeps the table order among the records of one key.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
    std::vector<std::pair<std::uint64_t, std::int64_t>> keys; // each key with the start of its group
    groupData.reserve(2 * entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i == 0 || entries[i].key != entries[i - 1].key) {
            keys.emplace_back(entries[i].key, static_cast<std::int64_t>(groupData.size()));
            groupData.push_back(0);
        }
        ++groupData[static_cast<std::size_t>(keys.back().second)];
        groupData.push_back(entries[i].position);
    }
    // The groups are entered last because the number of distinct keys is known only now.
    groups.Reserve(keys.size());
    for (const auto& [key, start] : keys)
        groups.Insert(key, start);
}

std::span<const std::int64_t> KxNetPairIndex::Lookup::Find(std::uint64_t key) const
{
    const std::int64_t start = groups.Find(key);
    if (start < 0)
        return {};
    const std::int64_t* group = groupData.data() + start;
    // The view skips the leading count and points into groupData, so it is valid only while this
    // index lives unchanged.
    return {group + 1, static_cast<std::size_t>(group[0])};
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
    const auto block = std::find_if(table.begin(), table.end(), [](const KxNetObs& r) { return r.type == kxNetBaseline; });
    // Without baselines block is the end of the table and the loop does not run. The test of k + 2
    // leaves out a triple that the table's end cuts short.
    for (auto k = static_cast<std::size_t>(block - table.begin());
         k + 2 < table.size() && table[k].type == kxNetBaseline; k += 3)
        baselines.push_back({PairKey(table[k].from, table[k].to), static_cast<std::int64_t>(k)});
    std::vector<Entry> sets;
    // Set starts are running sums: a first direction at 10 with set sizes 3 and 2 puts the sets at
    // 10 and 13. A start of -1, for no directions, skips the loop.
    std::int64_t start = firstDirection;
    for (std::size_t s = 0; start >= 0 && s < setSizes.size(); ++s) {
        // Stops when the set sizes add up to more records than the table holds.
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

// ---- Names -------------------------------------------------------------------------------------------------------

std::uint64_t KxNetPairIndex::NameHash(const NameKey& name)
{
    // The 16 characters as four words, each multiplied by its own odd constant and folded: the products do not
    // wait for one another, and the table mixes the sum before it takes a slot.
    constexpr std::uint64_t kFactors[4] = {0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull,
                                           0xd6e8feb86659fd93ull};
    std::uint64_t h = 0;
    for (std::size_t w = 0; w < 4; ++w) {
        // Packs four characters, the first in the lowest 16 bits.
        std::uint64_t word = 0;
        for (std::size_t c = 0; c < 4; ++c)
            word |= static_cast<std::uint64_t>(name[4 * w + c]) << (16 * c);
        h += std::rotl(word * kFactors[w], static_cast<int>(17 * w));
    }
    return h;
}

void KxNetPairIndex::SetNames(const std::vector<NameKey>& names, const std::vector<std::int64_t>& first)
{
    // Reserve clears the table, so each call replaces the whole name list.
    m_names.Reserve(names.size());
    for (std::size_t k = 0; k < names.size() && k < first.size(); ++k)
        m_names.Insert(NameHash(names[k]), first[k]);
}

std::int64_t KxNetPairIndex::NetIndexOf(const NameKey& name) const
{
    return m_names.Find(NameHash(name));
}
