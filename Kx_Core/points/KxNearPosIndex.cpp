#include "points/KxNearPosIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace kxnearposindex
{
/// A bound a little below `value`, so that every east the scan would stop at lies above it despite rounding.
double SafelyBelow(double value)
{
    return value - 4.0 * (std::nextafter(std::fabs(value), std::numeric_limits<double>::infinity()) - std::fabs(value));
}
} // namespace kxnearposindex

KxNearPosIndex::KxNearPosIndex(std::vector<double> east, std::vector<double> north, double tolerance)
    : m_east(std::move(east)), m_north(std::move(north)), m_tolerance(tolerance)
{
    const std::size_t n = m_east.size();
    const std::size_t blocks = (n + kBlock - 1) / kBlock;
    while (m_leaves < blocks)
        m_leaves *= 2;
    m_maxEast.assign(2 * m_leaves, -std::numeric_limits<double>::infinity());
    for (std::size_t k = 0; k < n; ++k) {
        double& leaf = m_maxEast[m_leaves + k / kBlock];
        leaf = std::max(leaf, m_east[k]);
    }
    for (std::size_t i = m_leaves - 1; i > 0; --i)
        m_maxEast[i] = std::max(m_maxEast[2 * i], m_maxEast[2 * i + 1]);
    m_rows.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        m_rows[k] = RowOf(m_north[k]);
    m_next.resize(n);
    ClearTable(kFirstTableSize);
}

std::int64_t KxNearPosIndex::FirstEastBeyond(std::int64_t k, double bound) const
{
    const auto n = static_cast<std::int64_t>(m_east.size());
    if (k + 1 >= n) return n;
    const auto block = static_cast<std::size_t>(k + 1) / kBlock;
    const std::int64_t inBlock = FirstInBlockBeyond(block, k + 1, bound);
    if (inBlock < n) return inBlock;
    const std::size_t beyond = FirstBlockBeyond(block + 1, bound);
    if (beyond >= m_leaves) return n;
    return FirstInBlockBeyond(beyond, static_cast<std::int64_t>(beyond * kBlock), bound);
}

std::int64_t KxNearPosIndex::FirstInBlockBeyond(std::size_t block, std::int64_t from, double bound) const
{
    const auto n = static_cast<std::int64_t>(m_east.size());
    const std::int64_t end = std::min(n, static_cast<std::int64_t>((block + 1) * kBlock));
    for (std::int64_t j = from; j < end; ++j)
        if (m_east[static_cast<std::size_t>(j)] > bound) return j;
    return n;
}

std::size_t KxNearPosIndex::FirstBlockBeyond(std::size_t block, double bound) const
{
    if (block >= m_leaves) return m_leaves;
    // The end mostly lies a block or two on: the leaves after the block share its cache line, where the walk
    // through the tree reads a line per level.
    const std::size_t near = std::min(m_leaves - 1, block + kNearLeaves);
    for (std::size_t leaf = block; leaf <= near; ++leaf)
        if (m_maxEast[m_leaves + leaf] > bound) return leaf;
    std::size_t node = m_leaves + near;
    // Up until a right sibling holds a larger east, then down to its first leaf that does.
    while (node > 1) {
        const bool leftChild = node % 2 == 0;
        node /= 2;
        if (!leftChild || !(m_maxEast[2 * node + 1] > bound)) continue;
        node = 2 * node + 1;
        while (node < m_leaves)
            node = m_maxEast[2 * node] > bound ? 2 * node : 2 * node + 1;
        return node - m_leaves;
    }
    return m_leaves;
}

std::int64_t KxNearPosIndex::SearchStart(std::int64_t k) const
{
    // A difference rounds no larger when the east subtracted is larger: every position before the end of an
    // earlier position whose east is no larger lies within the tolerance east of k as well, so the search for
    // k's end goes on from there. Asked position by position, the end is then found in a step or two instead of
    // a walk through the tree whose height grows with the points met within the tolerance.
    const double east = m_east[static_cast<std::size_t>(k)];
    std::int64_t start = k;
    for (const Asked& asked : m_asked)
        if (asked.position >= 0 && asked.position < k && asked.end > start + 1 && east >= asked.east)
            start = asked.end - 1;
    return start;
}

// ---- The window's table of rows ----------------------------------------------------------------------

inline std::uint64_t KxNearPosIndex::HashOf(double row)
{
    // The bits of the row mixed (the finaliser of splitmix64), so that neighbouring rows spread over the table.
    auto bits = std::bit_cast<std::uint64_t>(row);
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9ULL;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebULL;
    return bits ^ (bits >> 31);
}

inline std::uint8_t KxNearPosIndex::TagOf(double row)
{
    // The top bits of the hash, which the table's entry (its low bits) leaves unused; never 0.
    return static_cast<std::uint8_t>((HashOf(row) >> 57) + 1);
}

inline std::size_t KxNearPosIndex::HomeOf(double row) const
{
    return static_cast<std::size_t>(HashOf(row)) & (m_keys.size() - 1);
}

bool KxNearPosIndex::Crowded(std::size_t taken, std::size_t size)
{
    return (size < kLargeTableSize ? 8 : 2) * taken > size;
}

inline std::size_t KxNearPosIndex::EntryOf(double row) const
{
    // The tags decide most steps, the rows only where a tag is the row's own.
    const std::size_t mask = m_keys.size() - 1;
    const std::uint64_t hash = HashOf(row);
    const auto tag = static_cast<std::uint8_t>((hash >> 57) + 1);
    std::size_t entry = static_cast<std::size_t>(hash) & mask;
    while (m_tags[entry] != 0 && !(m_tags[entry] == tag && m_keys[entry] == row))
        entry = (entry + 1) & mask;
    return entry;
}

void KxNearPosIndex::ClearTable(std::size_t size) const
{
    m_tags.assign(size, 0);
    m_keys.assign(size, 0.0);
    m_heads.assign(size, -1);
    m_tails.assign(size, -1);
}

void KxNearPosIndex::Rehash(std::size_t size) const
{
    const std::vector<std::uint8_t> tags = m_tags;
    const std::vector<double> keys = m_keys;
    const std::vector<std::int64_t> heads = m_heads, tails = m_tails;
    ClearTable(size);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (tags[k] == 0) continue;
        const std::size_t entry = EntryOf(keys[k]);
        m_tags[entry] = tags[k];
        m_keys[entry] = keys[k];
        m_heads[entry] = heads[k];
        m_tails[entry] = tails[k];
    }
}

void KxNearPosIndex::Free(std::size_t entry) const
{
    // Linear probing without marks: an entry behind the freed one moves into the gap unless its home lies
    // cyclically after the gap, up to the entry itself.
    const std::size_t mask = m_keys.size() - 1;
    std::size_t gap = entry;
    for (std::size_t next = (gap + 1) & mask; m_tags[next] != 0; next = (next + 1) & mask) {
        const std::size_t home = HomeOf(m_keys[next]);
        const bool stays = gap < next ? gap < home && home <= next : gap < home || home <= next;
        if (stays) continue;
        m_tags[gap] = m_tags[next];
        m_keys[gap] = m_keys[next];
        m_heads[gap] = m_heads[next];
        m_tails[gap] = m_tails[next];
        gap = next;
    }
    m_tags[gap] = 0;
    --m_taken;
}

void KxNearPosIndex::Enter(std::int64_t position) const
{
    const double row = m_rows[static_cast<std::size_t>(position)];
    if (std::isnan(row)) return;
    m_next[static_cast<std::size_t>(position)] = -1;
    if (Crowded(m_taken + 1, m_keys.size())) Rehash(2 * m_keys.size());
    const std::size_t entry = EntryOf(row);
    std::int64_t& tail = m_tails[entry];
    if (m_tags[entry] != 0) {
        m_next[static_cast<std::size_t>(tail)] = position;
        tail = position;
        return;
    }
    m_tags[entry] = TagOf(row);
    m_keys[entry] = row;
    m_heads[entry] = position;
    tail = position;
    ++m_taken;
}

void KxNearPosIndex::Leave(std::int64_t position) const
{
    // The positions before it have left: it heads its row.
    const double row = m_rows[static_cast<std::size_t>(position)];
    if (std::isnan(row)) return;
    const std::size_t entry = EntryOf(row);
    const std::int64_t next = m_next[static_cast<std::size_t>(position)];
    if (next >= 0)
        m_heads[entry] = next;
    else
        Free(entry);
}

void KxNearPosIndex::MoveWindow(std::int64_t k, std::int64_t end) const
{
    if (k + 1 < m_windowFrom) {
        ClearTable(kFirstTableSize);
        m_taken = 0;
        m_windowFrom = m_windowTo = k + 1;
    }
    const std::int64_t leaving = std::min(k + 1, m_windowTo);
    for (std::int64_t position = m_windowFrom; position < leaving; ++position)
        Leave(position);
    m_windowFrom = k + 1;
    m_windowTo = std::max(m_windowTo, m_windowFrom);
    for (; m_windowTo < end; ++m_windowTo)
        Enter(m_windowTo);
}

void KxNearPosIndex::ReadAhead(std::int64_t k) const
{
    const std::int64_t ahead = std::max(m_windowTo, k + 1) + kAhead;
    if (ahead >= static_cast<std::int64_t>(m_north.size())) return;
    const double row = m_rows[static_cast<std::size_t>(ahead)];
    if (!std::isnan(row)) __builtin_prefetch(&m_keys[HomeOf(row)]);
}

void KxNearPosIndex::Candidates(std::int64_t k, std::vector<std::int64_t>& out) const
{
    out.clear();
    const auto n = static_cast<std::int64_t>(m_east.size());
    const std::size_t at = static_cast<std::size_t>(k);
    const double east = m_east[at];
    // The end: the first later position where east minus this east exceeds the tolerance, tested exactly as the
    // scan tests it; the tree only skips the positions that cannot be it.
    const double bound = kxnearposindex::SafelyBelow(east + m_tolerance);
    std::int64_t end = SearchStart(k);
    do {
        end = FirstEastBeyond(end, bound);
    } while (end < n && !(m_east[static_cast<std::size_t>(end)] - east > m_tolerance));
    m_asked[m_askedNext] = Asked{k, east, end};
    m_askedNext = (m_askedNext + 1) % kAskedKept;
    MoveWindow(k, end);
    // The rows a point within the tolerance can lie in, widened a little against the rounding of the rows (more
    // candidates only; the caller tests each).
    const double north = m_north[at];
    const double reach = m_tolerance * (1.0 + 1e-6);
    const double low = RowOf(north - reach);
    const double high = RowOf(north + reach);
    for (double row = low; row <= high; row = row + 1.0) {
        const std::size_t entry = EntryOf(row);
        for (std::int64_t position = m_tags[entry] == 0 ? -1 : m_heads[entry]; position >= 0 && position < end;
             position = m_next[static_cast<std::size_t>(position)])
            out.push_back(position);
        if (row + 1.0 == row) break;
    }
    std::sort(out.begin(), out.end());
}
