// The nearest-point grid of the point store. A cell is a monotone function of the coordinate, so the cells of the
// bounds of a square hold every point inside it; the bounds get a margin far above their rounding, so that no point
// the scan could choose is missed. The choice judges every point within its radius (KxPointNearestChoice).

#include "points/KxPointNearestGrid.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// About this many points share a cell.
constexpr double kNearestGridPointsPerCell = 2.0;
/// A search meeting more cells, or cells holding more points, is left to the tree.
constexpr std::int64_t kNearestGridMaxCells = 256;
constexpr std::uint32_t kNearestGridMaxEntries = 128;
} // namespace

void KxPointNearestGrid::Clear()
{
    m_built = false;
    m_span = {};
    m_columns = {};
    m_rows = {};
    m_cellStart = {};
    m_entries = {};
}

void KxPointNearestGrid::Build(const std::vector<double>& xs, const std::vector<double>& ys,
                               const std::vector<std::uint32_t>& keys)
{
    Clear();
    if (xs.size() != ys.size() || xs.size() != keys.size() || xs.size() >= std::numeric_limits<std::uint32_t>::max())
        return;
    if (!Layout(xs, ys)) return;
    m_span = KxPointNearestChoice::Span::Of(xs);
    Fill(xs, ys, keys);
    m_built = true;
}

bool KxPointNearestGrid::Layout(const std::vector<double>& xs, const std::vector<double>& ys)
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    std::size_t finite = 0;
    for (std::size_t r = 0; r < xs.size(); ++r) {
        if (!std::isfinite(xs[r]) || !std::isfinite(ys[r])) continue;
        minX = finite ? std::min(minX, xs[r]) : xs[r];
        maxX = finite ? std::max(maxX, xs[r]) : xs[r];
        minY = finite ? std::min(minY, ys[r]) : ys[r];
        maxY = finite ? std::max(maxY, ys[r]) : ys[r];
        ++finite;
    }
    return KxPointGridAxis::Lay(minX, maxX, minY, maxY, finite, kNearestGridPointsPerCell, m_columns, m_rows);
}

void KxPointNearestGrid::Fill(const std::vector<double>& xs, const std::vector<double>& ys,
                              const std::vector<std::uint32_t>& keys)
{
    // Counting in rank order twice: the cell sizes, then the entries, which so stand ascending in rank in each cell.
    const std::size_t cellCount = static_cast<std::size_t>(m_columns.cells) * static_cast<std::size_t>(m_rows.cells);
    constexpr std::uint32_t outside = std::numeric_limits<std::uint32_t>::max();
    // Searches read both tables at random places: large pages spare them most misses of the address cache.
    KxLargeMemory::Reserve(m_cellStart, cellCount + 1);
    m_cellStart.assign(cellCount + 1, 0);
    std::vector<std::uint32_t> cellOf(xs.size(), outside);
    for (std::size_t r = 0; r < xs.size(); ++r) {
        if (!std::isfinite(xs[r]) || !std::isfinite(ys[r])) continue;
        cellOf[r] = static_cast<std::uint32_t>(static_cast<std::size_t>(m_rows.Cell(ys[r])) * m_columns.cells +
                                               static_cast<std::size_t>(m_columns.Cell(xs[r])));
        ++m_cellStart[cellOf[r] + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    KxLargeMemory::Reserve(m_entries, m_cellStart[cellCount]);
    m_entries.resize(m_cellStart[cellCount]);
    std::vector<std::uint32_t> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t r = 0; r < xs.size(); ++r)
        if (cellOf[r] != outside) m_entries[next[cellOf[r]]++] = {xs[r], ys[r], static_cast<std::uint32_t>(r), keys[r]};
}

std::uint32_t KxPointNearestGrid::RowBegin(int row, int first) const
{
    return m_cellStart[static_cast<std::size_t>(row) * m_columns.cells + static_cast<std::size_t>(first)];
}

std::uint32_t KxPointNearestGrid::RowEnd(int row, int last) const
{
    return m_cellStart[static_cast<std::size_t>(row) * m_columns.cells + static_cast<std::size_t>(last) + 1];
}

bool KxPointNearestGrid::SearchCells(const Query& query, int cells[4]) const
{
    m_columns.Range(query.x, query.maxDistance, &cells[0], &cells[1]);
    m_rows.Range(query.y, query.maxDistance, &cells[2], &cells[3]);
    return static_cast<std::int64_t>(cells[1] - cells[0] + 1) * (cells[3] - cells[2] + 1) <= kNearestGridMaxCells;
}

bool KxPointNearestGrid::Suits(const Query& query) const
{
    if (!m_built) return false;
    // Without a radius, with a negative one or without a position the search looks at no cell.
    if (!(query.maxDistance >= 0.0) || !std::isfinite(query.x) || !std::isfinite(query.y)) return true;
    int cells[4];
    if (!SearchCells(query, cells)) return false;
    std::uint32_t entries = 0;
    for (int row = cells[2]; row <= cells[3]; ++row) {
        entries += RowEnd(row, cells[1]) - RowBegin(row, cells[0]);
        if (entries > kNearestGridMaxEntries) return false;
    }
    return true;
}

std::int64_t KxPointNearestGrid::Nearest(const Query& query, const RecordAt& recordAt, const RecordAt& recordOf) const
{
    if (!m_built) return -1;
    KxPointNearestChoice choice(m_span, query, recordAt);
    if (!choice.CanFind()) return -1;
    if (!choice.HasRadius()) return choice.ChooseWithoutRadius();
    if (choice.Radius2() < 0.0) return choice.Answer();
    int cells[4];
    SearchCells(query, cells);
    for (int row = cells[2]; row <= cells[3]; ++row) {
        const std::uint32_t end = RowEnd(row, cells[1]);
        for (std::uint32_t k = RowBegin(row, cells[0]); k < end; ++k) {
            const Entry& entry = m_entries[k];
            const double dx = entry.x - query.x, dy = entry.y - query.y;
            if (!(dx * dx + dy * dy <= choice.Radius2())) continue;
            choice.Consider(entry.rank, entry.x, entry.y, recordOf, entry.key);
        }
    }
    return choice.Answer();
}

std::size_t KxPointNearestGrid::MemoryBytes() const
{
    return m_cellStart.capacity() * sizeof(std::uint32_t) + m_entries.capacity() * sizeof(Entry);
}
