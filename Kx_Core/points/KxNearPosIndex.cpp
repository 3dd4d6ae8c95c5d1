#include "points/KxNearPosIndex.h"

#include <algorithm>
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
    GatherRows();
}

void KxNearPosIndex::GatherRows()
{
    if (!GatherDenseRows()) GatherHashedRows();
}

bool KxNearPosIndex::GatherDenseRows()
{
    // Rows are whole numbers; a table from the lowest to the highest row takes the place of the map when it holds
    // at most a few entries a position: a lookup is then one read of the table instead of a walk through a bucket
    // and a node of the map, which in a large store miss the cache each time. A row without a number (an unset
    // north) joins no run.
    const std::size_t n = m_east.size();
    if (n >= std::numeric_limits<std::uint32_t>::max()) return false;
    constexpr double kExact = 4503599627370496.0; // 2^52: below it, rows and their differences are exact
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (std::size_t k = 0; k < n; ++k) {
        const double row = RowOf(m_north[k]);
        if (std::isnan(row)) continue;
        if (!(std::fabs(row) < kExact)) return false;
        low = std::min(low, row);
        high = std::max(high, row);
    }
    if (!(low <= high)) return true;
    if (high - low > 8.0 * static_cast<double>(n) + 64.0) return false;
    m_firstRow = low;
    m_lastRow = high;
    m_rowStarts.assign(static_cast<std::size_t>(high - low) + 2, 0);
    // Counts land one entry further on, so that the running sum leaves each row's start in its own entry.
    for (std::size_t k = 0; k < n; ++k) {
        const double row = RowOf(m_north[k]);
        if (!std::isnan(row)) ++m_rowStarts[static_cast<std::size_t>(row - low) + 1];
    }
    for (std::size_t i = 1; i < m_rowStarts.size(); ++i)
        m_rowStarts[i] += m_rowStarts[i - 1];
    m_rowMembers.resize(m_rowStarts.back());
    std::vector<std::uint32_t> next(m_rowStarts.begin(), m_rowStarts.end() - 1);
    for (std::size_t k = 0; k < n; ++k) {
        const double row = RowOf(m_north[k]);
        if (!std::isnan(row)) m_rowMembers[next[static_cast<std::size_t>(row - low)]++] = static_cast<std::int64_t>(k);
    }
    return true;
}

void KxNearPosIndex::GatherHashedRows()
{
    // A counting pass instead of a sort: each row's run is found by its count, and the positions go into their
    // runs in ascending order, which is the order a sort by (row, position) gives.
    const std::size_t n = m_east.size();
    std::vector<std::pair<std::size_t, std::size_t>*> runOf(n, nullptr);
    m_rows.reserve(n / 4 + 1);
    for (std::size_t k = 0; k < n; ++k) {
        const double row = RowOf(m_north[k]);
        if (std::isnan(row)) continue;
        auto& run = m_rows.try_emplace(row, 0, 0).first->second;
        ++run.second;
        runOf[k] = &run;
    }
    std::size_t start = 0;
    for (auto& [row, run] : m_rows) {
        const std::size_t count = run.second;
        run = {start, start};
        start += count;
    }
    m_rowMembers.resize(start);
    for (std::size_t k = 0; k < n; ++k)
        if (runOf[k]) m_rowMembers[runOf[k]->second++] = static_cast<std::int64_t>(k);
}

std::pair<std::size_t, std::size_t> KxNearPosIndex::RunOfRow(double row) const
{
    if (m_rowStarts.empty()) {
        const auto found = m_rows.find(row);
        return found == m_rows.end() ? std::pair<std::size_t, std::size_t>{0, 0} : found->second;
    }
    if (!(row >= m_firstRow && row <= m_lastRow)) return {0, 0};
    const auto i = static_cast<std::size_t>(row - m_firstRow);
    return {m_rowStarts[i], m_rowStarts[i + 1]};
}

double KxNearPosIndex::RowOf(double north) const
{
    return std::floor(north / m_tolerance);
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
    std::size_t node = m_leaves + block;
    if (m_maxEast[node] > bound) return block;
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

bool KxNearPosIndex::TableEntryOf(std::size_t k, std::size_t* entry) const
{
    if (m_rowStarts.empty() || k >= m_north.size()) return false;
    const double row = RowOf(m_north[k]);
    if (!(row >= m_firstRow && row <= m_lastRow)) return false;
    *entry = static_cast<std::size_t>(row - m_firstRow);
    return true;
}

void KxNearPosIndex::ReadAhead(std::int64_t k) const
{
    // A point's candidates lie in its own row and the two beside it, whose runs follow each other.
    const auto at = static_cast<std::size_t>(k);
    std::size_t entry = 0;
    if (TableEntryOf(at + kTableAhead, &entry)) __builtin_prefetch(&m_rowStarts[entry]);
    if (!TableEntryOf(at + kRunAhead, &entry)) return;
    const std::size_t first = m_rowStarts[entry == 0 ? 0 : entry - 1];
    const std::size_t beyond = m_rowStarts[std::min(entry + 2, m_rowStarts.size() - 1)];
    if (first < beyond) {
        __builtin_prefetch(&m_rowMembers[first]);
        __builtin_prefetch(&m_rowMembers[beyond - 1]);
    }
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
    std::int64_t end = k;
    do {
        end = FirstEastBeyond(end, bound);
    } while (end < n && !(m_east[static_cast<std::size_t>(end)] - east > m_tolerance));
    // The rows a point within the tolerance can lie in, widened a little against the rounding of the rows (more
    // candidates only; the caller tests each).
    const double north = m_north[at];
    const double reach = m_tolerance * (1.0 + 1e-6);
    const double low = RowOf(north - reach);
    const double high = RowOf(north + reach);
    for (double row = low; row <= high; row = row + 1.0) {
        const auto [first, beyond] = RunOfRow(row);
        const auto last = m_rowMembers.begin() + static_cast<std::ptrdiff_t>(beyond);
        for (auto it = std::upper_bound(m_rowMembers.begin() + static_cast<std::ptrdiff_t>(first), last, k);
             it != last && *it < end; ++it)
            out.push_back(*it);
        if (row + 1.0 == row) break;
    }
    std::sort(out.begin(), out.end());
}
