#pragma once
// KxOkstraPointLookup: the nearest point of a store within a distance while a reader adds points to it, as
// KxPointArray::GetNearestPoint (x, y only; the project's position tolerance added) answers it, without the
// store's re-sorting after each point added: a grid over the store's points, built on first use and kept up to
// date with the points the reader adds through it. Valid while only its user adds points to the store.
//
// The cells stand in one open-addressed table of 8 bytes a slot (the newest entry of the cell's chain and a check
// value of the cell), in which the cells of a square of 4 x 4 lie side by side: the table of a million points fits
// in the processor's cache, and the queries of a line, which walk from cell to neighbouring cell, mostly read memory
// the query before read. A slot whose check value matches is confirmed by its entry's position. Up to 2^32 - 2
// entries (points far beyond what a store holds).

#include "utilities/KxLargePageBlock.h"

#include <cstdint>
#include <vector>

class KxPointArray;

class KxOkstraPointLookup
{
public:
    /// `distance` (m) without the project's tolerance.
    KxOkstraPointLookup(KxPointArray& store, double distance);

    /// The nearest point within the distance, -1 when none (the first of equal distances).
    std::int64_t Nearest(double x, double y);
    /// A point the reader added.
    void Added(std::int64_t index, double x, double y);
    /// Room for `more` points to be added (their cells are made room for as they come).
    void Reserve(std::size_t more);

private:
    /// A point of a chain: its position, its real index and the next entry of its cell (-1 at the end).
    struct Entry
    {
        double x;
        double y;
        std::int64_t point;
        std::int64_t next;
    };

    std::int64_t CellIndex(double v) const;
    /// The slot of the cell, or the free slot where it would go.
    std::size_t SlotOf(std::int64_t cx, std::int64_t cy) const;
    /// The first slot the cell's square and place in it choose, before any passing on.
    std::size_t HomeOf(std::int64_t cx, std::int64_t cy) const;
    /// The check value of a cell, never 0.
    static std::uint32_t CheckOf(std::int64_t cx, std::int64_t cy);
    /// A slot: the newest entry of its cell plus 1 (0 for a free slot) and the cell's check value.
    struct Slot
    {
        std::uint32_t head = 0;
        std::uint32_t check = 0;
    };
    /// Makes the table hold `cells` cells at most half full.
    void GrowCells(std::size_t cells);
    void Build();

    KxPointArray& m_store;
    double m_distance;
    double m_cell;
    /// 1 / m_cell where that multiplies exactly as m_cell divides (a power of two), else 0.
    double m_cellScale;
    bool m_built = false;
    /// Read at random: on large pages of its own.
    std::vector<Slot, KxLargePageBlock::Allocator<Slot>> m_cells;
    std::size_t m_usedCells = 0;
    std::vector<Entry> m_entries;
    /// The last query that lay in one cell, its cell and that cell's slot, for the point added there next; the
    /// slot holds while no cell is added.
    struct LastQuery
    {
        double x = 0.0;
        double y = 0.0;
        std::int64_t cx = 0;
        std::int64_t cy = 0;
        std::size_t slot = 0;
        bool valid = false;
    } m_last;
};
