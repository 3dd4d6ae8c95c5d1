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
    // A counting pass instead of a sort: each row's run is found by its count, and the positions go into their
    // runs in ascending order, which is the order a sort by (row, position) gives. A row without a number (an
    // unset north) is never looked up, so its points join no run.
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
        const auto found = m_rows.find(row);
        if (found != m_rows.end()) {
            const auto last = m_rowMembers.begin() + static_cast<std::ptrdiff_t>(found->second.second);
            for (auto it =
                     std::upper_bound(m_rowMembers.begin() + static_cast<std::ptrdiff_t>(found->second.first), last, k);
                 it != last && *it < end; ++it)
                out.push_back(*it);
        }
        if (row + 1.0 == row) break;
    }
    std::sort(out.begin(), out.end());
}
