/*
 * Turns the lines among a crossing polygon's points into an ordered list of entry pairs and walks
 * a cursor through it. The constructor sorts the set entries by point and indexes them once; that
 * list stays fixed afterwards, so iterators into it remain valid. Restart and Add both look up a
 * line's two end points there and let Collect form the pairs. The cursor is kept as an index and
 * as the last pair handed out, so that the list can be rebuilt or grow during a pass.
 */
#include "dtm/KxDtmCrossingPairs.h"

#include "utilities/KxArrays.h"

#include <algorithm>

KxDtmCrossingPairs::KxDtmCrossingPairs(const KxIntArray& polygon, std::int64_t k, const Lines& lines) : m_k(k)
{
    for (std::int64_t j = 1; j + 1 < polygon.GetSize(); ++j) {
        if (j != k && polygon[j] > 0)
            m_entries.emplace_back(polygon[j], j);
    }
    // Sorting puts all entries of a repeated point side by side, which both the index ranges and
    // the walk in Restart rely on.
    std::sort(m_entries.begin(), m_entries.end());
    IndexEntries();
    Restart(lines);
}

void KxDtmCrossingPairs::IndexEntries()
{
    // The size stays a power of two because SlotOf masks with size - 1, and at least half the
    // slots stay free so that every probe ends. Nine entries, for example, need 18 slots and get
    // 32.
    std::size_t size = 16;
    while (size < 2 * m_entries.size())
        size *= 2;
    m_ranges.assign(size, Range());
    for (std::size_t j = 0; j < m_entries.size();) {
        std::size_t last = j + 1;
        while (last < m_entries.size() && m_entries[last].first == m_entries[j].first)
            ++last;
        m_ranges[SlotOf(m_entries[j].first)] = {m_entries[j].first, static_cast<std::uint32_t>(j),
                                                 static_cast<std::uint32_t>(last)};
        j = last;
    }
}

// The slot of the point, or the free one where its probe ends (points are at least 1).
std::size_t KxDtmCrossingPairs::SlotOf(std::int64_t point) const
{
    const std::size_t mask = m_ranges.size() - 1;
    std::size_t at = static_cast<std::size_t>((static_cast<std::uint64_t>(point) * 0x9e3779b97f4a7c15ull) >> 32) & mask;
    while (m_ranges[at].point != 0 && m_ranges[at].point != point)
        at = (at + 1) & mask;
    return at;
}

void KxDtmCrossingPairs::Start()
{
    m_current = {0, 0};
    m_next = 0;
}

// The lines come in the order of their first points, so the entries of those are found by walking along.
void KxDtmCrossingPairs::Restart(const Lines& lines)
{
    m_pairs.clear();
    auto first = m_entries.cbegin();
    for (const Pair& line : lines) {
        for (; first != m_entries.cend() && first->first < line.first; ++first) {
        }
        // The walk leaves `first` at the start of the point's entries, so further lines with the
        // same lower point find them again.
        auto last = first;
        for (; last != m_entries.cend() && last->first == line.first; ++last) {
        }
        Collect(first, last, line.second, m_pairs);
    }
    std::sort(m_pairs.begin(), m_pairs.end(), &KxDtmCrossingPairs::Before);
    m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end()), m_pairs.end());
    // The current pair may be absent from the new list; searching by order rather than equality
    // still lands on the first pair behind it.
    m_next = static_cast<std::size_t>(
        std::upper_bound(m_pairs.begin(), m_pairs.end(), m_current, &KxDtmCrossingPairs::Before) - m_pairs.begin());
}

bool KxDtmCrossingPairs::Next(std::int64_t* l, std::int64_t* r)
{
    if (m_next >= m_pairs.size())
        return false;
    m_current = m_pairs[m_next++];
    *l = m_current.first;
    *r = m_current.second;
    return true;
}

void KxDtmCrossingPairs::Add(std::int64_t a, std::int64_t b)
{
    std::vector<Pair> pairs;
    const auto [from, to] = EntriesOf(a);
    Collect(from, to, b, pairs);
    for (const Pair& pair : pairs) {
        const auto at = std::lower_bound(m_pairs.begin(), m_pairs.end(), pair, &KxDtmCrossingPairs::Before);
        if (at != m_pairs.end() && *at == pair)
            continue;
        // An insertion ahead of the cursor shifts the pair to come by one. With (2,7) current, a
        // new (2,9) sorts before it and moves the cursor along, while (2,5) sorts behind it and
        // will still come up.
        if (static_cast<std::size_t>(at - m_pairs.begin()) < m_next)
            ++m_next;
        m_pairs.insert(at, pair);
    }
}

bool KxDtmCrossingPairs::OnChain(const KxIntArray& polygon, std::int64_t point, bool left) const
{
    return (ChainsOf(polygon, point) & (left ? kLeftChain : kRightChain)) != 0;
}

unsigned KxDtmCrossingPairs::ChainsOf(const KxIntArray& polygon, std::int64_t point) const
{
    const auto [from, to] = EntriesOf(point);
    unsigned chains = 0;
    for (auto entry = from; entry != to; ++entry) {
        // An entry cleared since construction no longer matches the point and is ignored. Entry k
        // was never stored, so anything not below k lies on the right chain.
        if (polygon[entry->second] == point)
            chains |= entry->second < m_k ? kLeftChain : kRightChain;
    }
    return chains;
}

bool KxDtmCrossingPairs::Before(const Pair& u, const Pair& v)
{
    return u.first < v.first || (u.first == v.first && u.second > v.second);
}

std::pair<KxDtmCrossingPairs::Entry, KxDtmCrossingPairs::Entry> KxDtmCrossingPairs::EntriesOf(std::int64_t point) const
{
    // Zero marks a free slot and cannot be searched for as a point.
    if (point <= 0)
        return {m_entries.cend(), m_entries.cend()};
    const Range& range = m_ranges[SlotOf(point)];
    if (range.point != point)
        return {m_entries.cend(), m_entries.cend()};
    return {m_entries.cbegin() + range.first, m_entries.cbegin() + range.last};
}

void KxDtmCrossingPairs::Collect(Entry from, Entry to, std::int64_t b, std::vector<Pair>& pairs) const
{
    if (from == to)
        return;
    const auto [bFrom, bTo] = EntriesOf(b);
    for (auto u = from; u != to; ++u) {
        for (auto v = bFrom; v != bTo; ++v) {
            // Either end of the line may lie on the left chain, so the entries are ordered first.
            // With k = 4, entries 6 and 2 give (2,6), while 2 and 3 lie on one chain and give
            // nothing.
            const std::int64_t left = std::min(u->second, v->second), right = std::max(u->second, v->second);
            if (left < m_k && right > m_k)
                pairs.emplace_back(left, right);
        }
    }
}
