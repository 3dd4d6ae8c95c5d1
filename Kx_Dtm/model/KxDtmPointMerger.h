#pragma once
// KxDtmPointMerger: file points of one plan position put together as they are added - a point within the
// distance (m) in plan of one added before is that one, the first one added of the first of the nine cells
// (side the distance, in the order dx, then dy from -1 to 1) around its cell that has one; any other point is
// appended to the merged points. The points of a cell are chained from the last one added.
//
// An occupancy grid of coarse cells over the positions handed over at construction lets a point with no point
// added near it skip the nine cell lookups; the answer is the same. Positions in metres, x east and y north.

#include "model/KxDtmNativeFile.h"

#include <cstdint>
#include <utility>
#include <vector>

class KxDtmPointMerger
{
public:
    /// Merges into `merged` (the positions there so far are not looked at); `expected` the positions that will be
    /// added, for the extent of the occupancy grid.
    KxDtmPointMerger(std::vector<KxDtmFilePoint>& merged, const std::vector<KxDtmFilePoint>& expected, double distance);

    /// The position in the merged points of the point: of the one added before within the distance, or of the
    /// point appended.
    std::int64_t Add(const KxDtmFilePoint& point);
    /// The position of the point added before within the distance of (x, y); -1 when none.
    std::int64_t Find(double x, double y) const;
    /// Starts reading the memory that adding a point at (x, y) looks at, so that a caller handing over many
    /// points can announce the ones a few ahead. Memory only: no answer changes.
    void Prefetch(double x, double y) const;

private:
    using Cell = std::pair<std::int64_t, std::int64_t>;
    /// A cell of the open-addressing table (linear probing, at most half full) and the position added last in it;
    /// a free slot has none (-1).
    struct Slot
    {
        Cell cell{0, 0};
        std::int64_t last = -1;
    };

    static std::size_t Hash(const Cell& cell);
    /// The slot of the cell, or the free slot where it would go.
    std::size_t SlotOf(const Cell& cell) const;
    /// The position added last in the cell, -1 for none.
    std::int64_t LastIn(const Cell& cell) const;
    /// Notes the position as the last one added in the cell; the one added there before it, -1 for none.
    std::int64_t Chain(const Cell& cell, std::int64_t position);
    /// Doubles the table.
    void Grow();

    Cell CellOf(double x, double y) const;
    /// The nine cells searched in their order.
    std::int64_t FindInCells(double x, double y, const Cell& centre) const;
    /// Whether no point was added in the coarse cells over the nine cells around the cell; false when the cells
    /// leave the grid.
    bool NoneAddedNear(const Cell& centre) const;
    /// Whether a point was added in the coarse cell.
    bool Occupied(std::int64_t coarse) const;
    /// The coarse cell of a cell, -1 outside the grid.
    std::int64_t CoarseOf(std::int64_t cx, std::int64_t cy) const;

    std::vector<KxDtmFilePoint>& m_merged;
    std::vector<KxDtmFilePoint>::size_type m_first;
    double m_distance;
    /// Per cell the position added last; per added position the one added before it in its cell, -1 for none.
    std::vector<Slot> m_slots;
    std::size_t m_cells = 0;
    std::vector<std::int64_t> m_before;
    /// The occupancy grid: cells from (m_minX, m_minY), m_side cells a coarse cell, m_columns x m_rows of them.
    std::int64_t m_minX = 0;
    std::int64_t m_minY = 0;
    std::int64_t m_side = 1;
    std::int64_t m_columns = 0;
    std::int64_t m_rows = 0;
    /// One bit a coarse cell, row by row.
    std::vector<std::uint64_t> m_occupied;
};
