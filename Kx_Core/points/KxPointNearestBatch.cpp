// The batch of nearest-point searches over a grid of the store's points. A cell is a monotone function of the
// coordinate, so the cells of the bounds of a square hold every point inside it; the bounds get a margin far above
// their rounding, so that no point the store's search could choose is missed. Every candidate within the radius is
// judged by KxPointNearestChoice with the search's own arithmetic, so the order of the visit does not matter.

#include "points/KxPointNearestBatch.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxpointnearestbatch
{
/// About this many points share a cell.
constexpr double kPointsPerCell = 2.0;
/// A search meeting more cells, or cells holding more points, is left to the store's own search.
constexpr std::int64_t kMaxCells = 256;
constexpr std::uint32_t kMaxEntries = 128;
/// How many queries ahead of the visit their memory is fetched.
constexpr std::size_t kFetchAhead = 32;
/// The points of the next column fetched with every query: cache lines and points to a line.
constexpr int kLinesPerQuery = 2;
constexpr std::uint32_t kSitesPerLine = 2;
/// Cell starts and rank entries (4 bytes each) to a line.
constexpr std::size_t kEntriesPerLine = 16;

} // namespace kxpointnearestbatch

bool KxPointNearestBatch::Build(std::vector<Site> sites)
{
    m_built = false;
    m_sites = std::move(sites);
    m_cellStart = {};
    m_ranks = {};
    if (m_sites.size() >= std::numeric_limits<std::uint32_t>::max() || !Layout()) return false;
    std::vector<double> xs = KxLargeMemory::Filled(m_sites.size(), 0.0);
    for (std::size_t r = 0; r < m_sites.size(); ++r)
        xs[r] = m_sites[r].x;
    m_span = KxPointNearestChoice::Span::Of(xs);
    Fill();
    m_built = true;
    return true;
}

bool KxPointNearestBatch::Layout()
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    std::size_t finite = 0;
    for (const Site& p : m_sites) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        minX = finite ? std::min(minX, p.x) : p.x;
        maxX = finite ? std::max(maxX, p.x) : p.x;
        minY = finite ? std::min(minY, p.y) : p.y;
        maxY = finite ? std::max(maxY, p.y) : p.y;
        ++finite;
    }
    return KxPointGridAxis::Lay(minX, maxX, minY, maxY, finite, kxpointnearestbatch::kPointsPerCell, m_columns, m_rows);
}

std::size_t KxPointNearestBatch::CellOf(double x, double y) const
{
    return static_cast<std::size_t>(m_columns.Cell(x)) * static_cast<std::size_t>(m_rows.cells) +
           static_cast<std::size_t>(m_rows.Cell(y));
}

void KxPointNearestBatch::Fill()
{
    // Counting in rank order twice: the cell sizes, then the ranks, which so stand ascending in each cell.
    const std::size_t cellCount = static_cast<std::size_t>(m_columns.cells) * static_cast<std::size_t>(m_rows.cells);
    constexpr std::uint32_t outside = std::numeric_limits<std::uint32_t>::max();
    m_cellStart = KxLargeMemory::Filled(cellCount + 1, std::uint32_t{0});
    std::vector<std::uint32_t> cellOf = KxLargeMemory::Filled(m_sites.size(), outside);
    for (std::size_t r = 0; r < m_sites.size(); ++r) {
        const Site& p = m_sites[r];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        cellOf[r] = static_cast<std::uint32_t>(CellOf(p.x, p.y));
        ++m_cellStart[cellOf[r] + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    FindColumnRanks(cellOf);
    m_ranks = KxLargeMemory::Filled(static_cast<std::size_t>(m_cellStart[cellCount]), std::uint32_t{0});
    // Each cell's start moves on as the cell is filled, up to the start of the next cell; the starts then move back
    // by one cell.
    for (std::size_t r = 0; r < m_sites.size(); ++r)
        if (cellOf[r] != outside) m_ranks[m_cellStart[cellOf[r]]++] = static_cast<std::uint32_t>(r);
    for (std::size_t c = cellCount; c > 0; --c)
        m_cellStart[c] = m_cellStart[c - 1];
    m_cellStart[0] = 0;
}

void KxPointNearestBatch::FindColumnRanks(const std::vector<std::uint32_t>& cellOf)
{
    const auto rows = static_cast<std::uint32_t>(m_rows.cells);
    m_columnRanks.assign(static_cast<std::size_t>(m_columns.cells), {std::numeric_limits<std::uint32_t>::max(), 0});
    for (std::size_t r = 0; r < cellOf.size(); ++r) {
        if (cellOf[r] == std::numeric_limits<std::uint32_t>::max()) continue;
        auto& [first, end] = m_columnRanks[cellOf[r] / rows];
        first = std::min(first, static_cast<std::uint32_t>(r));
        end = std::max(end, static_cast<std::uint32_t>(r) + 1);
    }
}

std::vector<std::uint32_t> KxPointNearestBatch::VisitOrder(const std::vector<Query>& queries) const
{
    // Counting by columns: a column's points and cells are few enough to stay at hand while its queries are
    // answered in any order, and the counts of so few columns stay at hand while the queries are sorted.
    const auto columns = static_cast<std::size_t>(m_columns.cells);
    std::vector<std::uint32_t> start(columns + 1, 0);
    std::vector<std::uint32_t> columnOf = KxLargeMemory::Filled(queries.size(), std::uint32_t{0});
    for (std::size_t q = 0; q < queries.size(); ++q) {
        columnOf[q] = static_cast<std::uint32_t>(m_columns.Cell(queries[q].x));
        ++start[columnOf[q] + 1];
    }
    for (std::size_t c = 0; c < columns; ++c)
        start[c + 1] += start[c];
    std::vector<std::uint32_t> order = KxLargeMemory::Filled(queries.size(), std::uint32_t{0});
    for (std::size_t q = 0; q < queries.size(); ++q)
        order[start[columnOf[q]]++] = static_cast<std::uint32_t>(q);
    return order;
}

std::uint32_t KxPointNearestBatch::ColumnBegin(int column, int first) const
{
    return m_cellStart[static_cast<std::size_t>(column) * m_rows.cells + static_cast<std::size_t>(first)];
}

std::uint32_t KxPointNearestBatch::ColumnEnd(int column, int last) const
{
    return m_cellStart[static_cast<std::size_t>(column) * m_rows.cells + static_cast<std::size_t>(last) + 1];
}

std::vector<KxPointNearestBatch::Found> KxPointNearestBatch::Nearest(const std::vector<Query>& queries) const
{
    using namespace kxpointnearestbatch;
    std::vector<Found> found = KxLargeMemory::Filled(queries.size(), Found{});
    if (!m_built || queries.size() >= std::numeric_limits<std::uint32_t>::max()) {
        for (Found& f : found)
            f.key = kUnanswered;
        return found;
    }
    const KxPointNearestChoice::RecordAt recordAt = [this](std::int64_t rank) {
        const Site& p = m_sites[static_cast<std::size_t>(rank)];
        return Record{p.x, p.y, p.z, p.validity};
    };
    // The queries and their answers stand in the caller's order: fetched ahead of the visit, they are at hand
    // when their turn comes. While the visit is in one column, the points of the next column are fetched a little
    // with every query.
    const std::vector<std::uint32_t> order = VisitOrder(queries);
    int column = -1;
    std::uint32_t next = 0, nextEnd = 0;
    // The next column's cell starts and rank entries, fetched a line with every query as its points are.
    std::size_t nextCell = 0, nextCellEnd = 0, nextEntry = 0, nextEntryEnd = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k + kFetchAhead < order.size()) {
            const std::uint32_t ahead = order[k + kFetchAhead];
            // A query of 40 bytes lies across two cache lines in two cases of five: both are fetched.
            const auto* query = reinterpret_cast<const char*>(&queries[ahead]);
            __builtin_prefetch(query);
            __builtin_prefetch(query + sizeof(Query) - 1);
            __builtin_prefetch(&found[ahead], 1);
        }
        const Query& query = queries[order[k]];
        if (const int here = m_columns.Cell(query.x); here != column) {
            column = here;
            const bool last = column + 1 >= m_columns.cells;
            next = last ? 0 : m_columnRanks[static_cast<std::size_t>(column) + 1].first;
            nextEnd = last ? 0 : m_columnRanks[static_cast<std::size_t>(column) + 1].second;
            nextCell = last ? 0 : static_cast<std::size_t>(column + 1) * m_rows.cells;
            nextCellEnd = last ? 0 : nextCell + static_cast<std::size_t>(m_rows.cells) + 1;
            nextEntry = last ? 0 : m_cellStart[nextCell];
            nextEntryEnd = last ? 0 : m_cellStart[nextCellEnd - 1];
        }
        for (int line = 0; line < kLinesPerQuery && next < nextEnd; ++line, next += kSitesPerLine)
            __builtin_prefetch(&m_sites[next]);
        if (nextCell < nextCellEnd) __builtin_prefetch(&m_cellStart[nextCell]);
        if (nextEntry < nextEntryEnd) __builtin_prefetch(&m_ranks[nextEntry]);
        nextCell += kEntriesPerLine;
        nextEntry += kEntriesPerLine;
        found[order[k]] = Answer(query, recordAt);
    }
    return found;
}

KxPointNearestBatch::Found KxPointNearestBatch::Answer(const Query& query,
                                                       const KxPointNearestChoice::RecordAt& recordAt) const
{
    const std::int64_t rank = AnswerRank(query, recordAt);
    if (rank < 0) return {rank, 0.0};
    const Site& p = m_sites[static_cast<std::size_t>(rank)];
    return {p.key, std::hypot(query.x - p.x, query.y - p.y)};
}

std::int64_t KxPointNearestBatch::AnswerRank(const Query& query, const KxPointNearestChoice::RecordAt& recordAt) const
{
    using namespace kxpointnearestbatch;
    KxPointNearestChoice choice(m_span, query, recordAt);
    if (!choice.CanFind()) return -1;
    if (!choice.HasRadius()) return choice.ChooseWithoutRadius();
    if (choice.Radius2() < 0.0) return choice.Answer();
    int columns[2], rows[2];
    m_columns.Range(query.x, query.maxDistance, &columns[0], &columns[1]);
    m_rows.Range(query.y, query.maxDistance, &rows[0], &rows[1]);
    if (static_cast<std::int64_t>(columns[1] - columns[0] + 1) * (rows[1] - rows[0] + 1) > kMaxCells)
        return kUnanswered;
    std::uint32_t entries = 0;
    for (int column = columns[0]; column <= columns[1]; ++column) {
        entries += ColumnEnd(column, rows[1]) - ColumnBegin(column, rows[0]);
        if (entries > kMaxEntries) return kUnanswered;
    }
    for (int column = columns[0]; column <= columns[1]; ++column) {
        const std::uint32_t end = ColumnEnd(column, rows[1]);
        for (std::uint32_t k = ColumnBegin(column, rows[0]); k < end; ++k) {
            const std::uint32_t rank = m_ranks[k];
            const Site& p = m_sites[rank];
            const double dx = p.x - query.x, dy = p.y - query.y;
            if (!(dx * dx + dy * dy <= choice.Radius2())) continue;
            choice.Consider(rank, p.x, p.y);
        }
    }
    return choice.Answer();
}
