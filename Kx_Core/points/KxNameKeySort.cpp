// KxNameKeySort: point names sorted by packed keys of their primary characters, ties by the caller's comparison.

#include "points/KxNameKeySort.h"

#include "utilities/KxLargeMemory.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace kxnamekeysort
{
/// A name's packed key, the most significant word first, and its position in the order of adding.
template <int Words> struct KeyEntry
{
    std::array<std::uint64_t, Words> key;
    std::int64_t index;
};

constexpr int kDigitBits = 11;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

/// Digit d (0 the least significant) of the key.
template <int Words> std::size_t DigitOf(const KeyEntry<Words>& entry, int d)
{
    unsigned __int128 key = entry.key[0];
    if constexpr (Words == 2) key = key << 64 | entry.key[1];
    return static_cast<std::size_t>(key >> (kDigitBits * d)) & (kBuckets - 1);
}

/// The weights of the characters up to U+00FF (0 for those without one), made once.
const std::array<std::uint8_t, 256>& CharacterWeights()
{
    static const std::array<std::uint8_t, 256> weights = [] {
        std::array<std::uint8_t, 256> table{};
        for (char16_t w = u' '; w <= 0xFF; ++w)
            table[w] = static_cast<std::uint8_t>(ToUpper(w));
        for (char16_t expanding : {u'\u00C4', u'\u00E4', u'\u00D6', u'\u00F6', u'\u00DC', u'\u00FC', u'\u00DF'})
            table[expanding] = 0;
        table[u'_'] = 0x20;
        return table;
    }();
    return weights;
}

/// Sorts the entries by their keys, stably, one pass per digit that is not the same in all of them.
template <int Words> void RadixSort(std::vector<KeyEntry<Words>>& entries, int digits)
{
    std::vector<std::array<std::size_t, kBuckets>> counts(static_cast<std::size_t>(digits));
    for (auto& count : counts)
        count.fill(0);
    for (const KeyEntry<Words>& entry : entries)
        for (int d = 0; d < digits; ++d)
            ++counts[static_cast<std::size_t>(d)][DigitOf(entry, d)];
    std::vector<KeyEntry<Words>> buffer = KxLargeMemory::Filled(entries.size(), KeyEntry<Words>{});
    for (int d = 0; d < digits; ++d) {
        std::array<std::size_t, kBuckets>& count = counts[static_cast<std::size_t>(d)];
        if (std::find(count.begin(), count.end(), entries.size()) != count.end()) continue;
        std::size_t start = 0;
        for (std::size_t& bucket : count)
            start += std::exchange(bucket, start);
        for (const KeyEntry<Words>& entry : entries)
            buffer[count[DigitOf(entry, d)]++] = entry;
        entries.swap(buffer);
    }
}
} // namespace kxnamekeysort

KxNameKeySort::KxNameKeySort(bool skipLeadingBlanks, std::size_t count) : m_skip(skipLeadingBlanks)
{
    KxLargeMemory::Reserve(m_weights, count);
}

std::uint8_t KxNameKeySort::Weight(char16_t c)
{
    return c <= 0xFF ? kxnamekeysort::CharacterWeights()[c] : 0;
}

bool KxNameKeySort::Add(const char16_t* name)
{
    // With the leading blanks skipped the rest stands at the left; the positions behind it keep weight 0, below
    // every character, as a rest that ends first sorts first.
    Weights weights{};
    int from = 0;
    if (m_skip)
        while (from < kLength && name[from] == u' ')
            ++from;
    const std::array<std::uint8_t, 256>& table = kxnamekeysort::CharacterWeights();
    for (int i = from; i < kLength; ++i) {
        const char16_t c = name[i];
        const std::uint8_t weight = c <= 0xFF ? table[c] : 0;
        if (weight == 0) return false;
        weights[static_cast<std::size_t>(i - from)] = weight;
    }
    for (std::size_t p = 0; p < kLength; ++p)
        m_used[p][weights[p] >> 6] |= std::uint64_t{1} << (weights[p] & 63);
    m_weights.push_back(weights);
    return true;
}

std::array<KxNameKeySort::Position, KxNameKeySort::kLength> KxNameKeySort::Positions() const
{
    std::array<Position, kLength> positions;
    for (std::size_t p = 0; p < kLength; ++p) {
        unsigned used = 0;
        for (unsigned w = 0; w < 256; ++w)
            if (m_used[p][w >> 6] >> (w & 63) & 1) positions[p].code[w] = static_cast<std::uint8_t>(used++);
        positions[p].bits = used <= 1 ? 0 : static_cast<int>(std::bit_width(used - 1));
    }
    return positions;
}

std::vector<std::int64_t> KxNameKeySort::Sort(const std::function<bool(std::int64_t, std::int64_t)>& tieLess) const
{
    const std::array<Position, kLength> positions = Positions();
    int bits = 0;
    for (const Position& position : positions)
        bits += position.bits;
    return bits <= 64 ? SortKeys<1>(positions, bits, tieLess) : SortKeys<2>(positions, bits, tieLess);
}

template <int Words>
std::vector<std::int64_t> KxNameKeySort::SortKeys(const std::array<Position, kLength>& positions, int bits,
                                                  const std::function<bool(std::int64_t, std::int64_t)>& tieLess) const
{
    using Entry = kxnamekeysort::KeyEntry<Words>;
    std::vector<Entry> entries;
    KxLargeMemory::Reserve(entries, m_weights.size());
    for (const Weights& weights : m_weights) {
        unsigned __int128 packed = 0;
        for (std::size_t p = 0; p < kLength; ++p)
            if (positions[p].bits > 0) packed = packed << positions[p].bits | positions[p].code[weights[p]];
        Entry entry{{}, static_cast<std::int64_t>(entries.size())};
        entry.key[Words - 1] = static_cast<std::uint64_t>(packed);
        if constexpr (Words == 2) entry.key[0] = static_cast<std::uint64_t>(packed >> 64);
        entries.push_back(entry);
    }
    kxnamekeysort::RadixSort(entries, (bits + kxnamekeysort::kDigitBits - 1) / kxnamekeysort::kDigitBits);
    // Equal keys stand in the order of adding; the caller's comparison orders them as the stable sort would.
    for (std::size_t first = 0; first < entries.size();) {
        std::size_t end = first + 1;
        while (end < entries.size() && entries[end].key == entries[first].key)
            ++end;
        if (end - first > 1)
            std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(first),
                             entries.begin() + static_cast<std::ptrdiff_t>(end),
                             [&](const Entry& a, const Entry& b) { return tieLess(a.index, b.index); });
        first = end;
    }
    std::vector<std::int64_t> order(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k)
        order[k] = entries[k].index;
    return order;
}
