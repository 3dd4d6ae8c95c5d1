#include "dtm/KxDtmCrossingPairs.h"

#include "utilities/KxArrays.h"

#include <algorithm>

KxDtmCrossingPairs::KxDtmCrossingPairs(const KxIntArray& polygon, std::int64_t k, const Lines& lines) : m_k(k)
{
    for (std::int64_t j = 1; j + 1 < polygon.GetSize(); ++j) {
        if (j != k && polygon[j] > 0)
            m_entries.emplace_back(polygon[j], j);
    }
    std::sort(m_entries.begin(), m_entries.end());
    Restart(lines);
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
        auto last = first;
        for (; last != m_entries.cend() && last->first == line.first; ++last) {
        }
        Collect(first, last, line.second, m_pairs);
    }
    std::sort(m_pairs.begin(), m_pairs.end(), &KxDtmCrossingPairs::Before);
    m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end()), m_pairs.end());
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
    return std::equal_range(m_entries.cbegin(), m_entries.cend(), Pair(point, 0),
                            [](const Pair& u, const Pair& v) { return u.first < v.first; });
}

void KxDtmCrossingPairs::Collect(Entry from, Entry to, std::int64_t b, std::vector<Pair>& pairs) const
{
    if (from == to)
        return;
    const auto [bFrom, bTo] = EntriesOf(b);
    for (auto u = from; u != to; ++u) {
        for (auto v = bFrom; v != bTo; ++v) {
            const std::int64_t left = std::min(u->second, v->second), right = std::max(u->second, v->second);
            if (left < m_k && right > m_k)
                pairs.emplace_back(left, right);
        }
    }
}
