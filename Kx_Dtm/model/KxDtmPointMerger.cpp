/*
 * Merges file points by plan position through a hash table of square cells, each heading a chain
 * of the points added in it. Add and Find turn a position into its cell and first ask the
 * occupancy grid whether anything was added nearby; only if that cannot be ruled out do they walk
 * the chains of the nine surrounding cells. A new point is appended to the caller's vector, then
 * linked into its chain and marked in the grid. Chains hold positions in that vector, so nothing
 * else may insert into or remove from it while the merger is in use.
 */
#include "model/KxDtmPointMerger.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <cmath>

// The last shift folds the high bits down, because the callers keep only the low bits as slot
// number. Negative cell numbers wrap to unsigned, which is well defined.
std::size_t KxDtmPointMerger::Hash(const Cell& cell)
{
    const auto a = static_cast<std::uint64_t>(cell.first) * 0x9E3779B97F4A7C15ull;
    const std::uint64_t b = (a ^ (static_cast<std::uint64_t>(cell.second) + (a >> 29))) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(b ^ (b >> 31));
}

std::size_t KxDtmPointMerger::SlotOf(const Cell& cell) const
{
    // The mask replaces a modulo and needs a power of two as table size. The probing ends because
    // Chain keeps at least half of the slots free.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = Hash(cell) & mask;
    while (m_slots[slot].last >= 0 && m_slots[slot].cell != cell)
        slot = (slot + 1) & mask;
    return slot;
}

std::int64_t KxDtmPointMerger::LastIn(const Cell& cell) const
{
    return m_slots[SlotOf(cell)].last;
}

std::int64_t KxDtmPointMerger::Chain(const Cell& cell, std::int64_t position)
{
    std::size_t slot = SlotOf(cell);
    const std::int64_t before = m_slots[slot].last;
    if (before < 0) {
        // Growth comes before the insertion: with 16 slots the ninth cell gives 18 > 16 and
        // doubles the table. Every cell may move then, so the slot is looked up again.
        if (2 * (m_cells + 1) > m_slots.size()) {
            Grow();
            slot = SlotOf(cell);
        }
        ++m_cells;
        m_slots[slot].cell = cell;
    }
    m_slots[slot].last = position;
    return before;
}

void KxDtmPointMerger::Grow()
{
    std::vector<Slot> old = KxLargeMemory::Filled(m_slots.size() * 2, Slot{});
    // After the swap m_slots is the empty larger table, so SlotOf below already probes with the
    // new mask. The chains need no change, as they do not refer to slots.
    old.swap(m_slots);
    for (const Slot& slot : old)
        if (slot.last >= 0) m_slots[SlotOf(slot.cell)] = slot;
}

KxDtmPointMerger::KxDtmPointMerger(std::vector<KxDtmFilePoint>& merged, const std::vector<KxDtmFilePoint>& expected,
                                   double distance)
    : m_merged(merged), m_first(merged.size()), m_distance(distance)
{
    // At least two slots an expected point, so 1000 points give 2048 and the table does not grow
    // while no more than those are added.
    std::size_t tableSize = 16;
    while (tableSize < 2 * expected.size()) tableSize *= 2;
    // The table, the chains and the merged points are filled from start to end (the table at once): on large pages.
    m_slots = KxLargeMemory::Filled(tableSize, Slot{});
    KxLargeMemory::Reserve(m_before, expected.size());
    KxLargeMemory::Reserve(m_merged, m_merged.size() + expected.size());
    // Without a grid CoarseOf answers -1 and every lookup takes the nine cells.
    if (expected.empty()) return;
    std::int64_t maxX = 0, maxY = 0;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Cell cell = CellOf(expected[k].x, expected[k].y);
        m_minX = k == 0 ? cell.first : std::min(m_minX, cell.first);
        m_minY = k == 0 ? cell.second : std::min(m_minY, cell.second);
        maxX = k == 0 ? cell.first : std::max(maxX, cell.first);
        maxY = k == 0 ? cell.second : std::max(maxY, cell.second);
    }
    // A margin of one cell, so that the nine cells around every expected point lie in the grid.
    --m_minX;
    --m_minY;
    ++maxX;
    ++maxY;
    // About sixteen coarse cells an expected point, so that most points find their coarse cells empty and skip the
    // cell lookups, and never more coarse cells than sixty-four a point (one bit each).
    const double spanX = static_cast<double>(maxX - m_minX) + 1.0, spanY = static_cast<double>(maxY - m_minY) + 1.0;
    // The bound matters for long thin extents. For 100 points over 3 x 1000000 cells the side
    // starts at 44 with 22728 coarse cells, above the budget of 6464, and doubles to 176 with
    // 5682.
    const double budget = 64.0 * static_cast<double>(expected.size()) + 64.0;
    double side =
        std::max(1.0, std::ceil(std::sqrt(spanX * spanY / (16.0 * static_cast<double>(expected.size()) + 1.0))));
    while ((std::floor(spanX / side) + 1.0) * (std::floor(spanY / side) + 1.0) > budget)
        side *= 2.0;
    if (side > 4e15) return;
    m_side = static_cast<std::int64_t>(side);
    m_columns = (maxX - m_minX) / m_side + 1;
    m_rows = (maxY - m_minY) / m_side + 1;
    m_occupied.assign(static_cast<std::size_t>((m_columns * m_rows + 63) / 64), 0);
}

KxDtmPointMerger::Cell KxDtmPointMerger::CellOf(double x, double y) const
{
    return {static_cast<std::int64_t>(std::floor(x / m_distance)),
            static_cast<std::int64_t>(std::floor(y / m_distance))};
}

std::int64_t KxDtmPointMerger::CoarseOf(std::int64_t cx, std::int64_t cy) const
{
    // The lower bounds are tested before dividing, since integer division rounds towards zero and
    // would put a cell just below m_minX into column 0.
    if (m_occupied.empty() || cx < m_minX || cy < m_minY) return -1;
    const std::int64_t column = (cx - m_minX) / m_side, row = (cy - m_minY) / m_side;
    if (column >= m_columns || row >= m_rows) return -1;
    return row * m_columns + column;
}

bool KxDtmPointMerger::Occupied(std::int64_t coarse) const
{
    return (m_occupied[static_cast<std::size_t>(coarse / 64)] >> (coarse % 64) & 1u) != 0;
}

bool KxDtmPointMerger::NoneAddedNear(const Cell& centre) const
{
    // The corners of the nine cells lie in at most four coarse cells; any of them outside the grid: no answer.
    const std::int64_t low = CoarseOf(centre.first - 1, centre.second - 1);
    const std::int64_t high = CoarseOf(centre.first + 1, centre.second + 1);
    // Add sets no bit for a point outside the grid, so clear bits prove nothing there.
    if (low < 0 || high < 0) return false;
    const std::int64_t firstColumn = low % m_columns, lastColumn = high % m_columns;
    for (std::int64_t row = low / m_columns; row <= high / m_columns; ++row)
        for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
            if (Occupied(row * m_columns + column)) return false;
    return true;
}

std::int64_t KxDtmPointMerger::Add(const KxDtmFilePoint& point)
{
    const Cell cell = CellOf(point.x, point.y);
    if (!NoneAddedNear(cell)) {
        const std::int64_t found = FindInCells(point.x, point.y, cell);
        if (found >= 0) return found;
    }
    const auto position = static_cast<std::int64_t>(m_merged.size());
    // The earlier point is kept unchanged when one is found, and comparison is with stored points
    // only: at 0, 0.8 and 1.6 distances in a row, the second joins the first and the third is
    // appended.
    m_merged.push_back(point);
    m_before.push_back(Chain(cell, position));
    if (const std::int64_t coarse = CoarseOf(cell.first, cell.second); coarse >= 0)
        m_occupied[static_cast<std::size_t>(coarse / 64)] |= std::uint64_t{1} << (coarse % 64);
    return position;
}

void KxDtmPointMerger::Prefetch(double x, double y) const
{
    const Cell cell = CellOf(x, y);
    __builtin_prefetch(&m_slots[Hash(cell) & (m_slots.size() - 1)]);
    if (const std::int64_t coarse = CoarseOf(cell.first, cell.second); coarse >= 0)
        __builtin_prefetch(&m_occupied[static_cast<std::size_t>(coarse / 64)]);
}

std::int64_t KxDtmPointMerger::Find(double x, double y) const
{
    const Cell cell = CellOf(x, y);
    return NoneAddedNear(cell) ? -1 : FindInCells(x, y, cell);
}

std::int64_t KxDtmPointMerger::FindInCells(double x, double y, const Cell& centre) const
{
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            // The chain runs from the newest to the oldest point, so the last match written is the
            // earliest added. A cell can hold several points, as its diagonal is longer than the
            // distance.
            std::int64_t first = -1;
            for (std::int64_t k = LastIn({centre.first + dx, centre.second + dy}); k >= 0;
                 k = m_before[static_cast<std::size_t>(k) - m_first]) {
                const KxDtmFilePoint& p = m_merged[static_cast<std::size_t>(k)];
                if (std::hypot(p.x - x, p.y - y) <= m_distance) first = k;
            }
            if (first >= 0) return first;
        }
    return -1;
}
