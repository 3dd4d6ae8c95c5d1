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
//
// Where the queries walk long chains (a line that runs round the same ground many times fills the cells with points
// of every round, which lie far apart in memory), the cells are made finer once, down to a sixteenth of a metre, and
// a reader of many points asks for each point's slot a few points ahead (PrefetchCell), as a table of many fine cells
// is no longer in the caches. (Asking for the cell's newest entry too, once its slot had come, cost more than it
// saved: the read of the slot for it waited, and fine cells seldom hold a point of an earlier pass that the query
// then reads.) Cells never change a result.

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
    /// Asks the processor to fetch the slot a query of a point some steps ahead starts at: a line of many points
    /// meets a new cell at almost every point, and a table of many cells is not in the caches. No effect on results.
    void PrefetchCell(double x, double y) const;

private:
    /// A point of a chain: its position and the next entry of its cell plus 1 (0 at the end). Its real index lies
    /// apart (m_points), read only for a point within reach: the chains walked stay small in memory.
    struct Entry
    {
        double x;
        double y;
        std::uint32_t next;
    };

    std::int64_t CellIndex(double v) const;
    /// The slot of the cell, or the free slot where it would go.
    std::size_t SlotOf(std::int64_t cx, std::int64_t cy) const;
    /// The first slot the cell's square and place in it choose, before any passing on.
    std::size_t HomeOf(std::int64_t cx, std::int64_t cy) const;
    /// Asks the processor to fetch the cell's first slot.
    void FetchSlot(std::int64_t cx, std::int64_t cy) const;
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
    /// Puts entry `entry` at the head of its cell's chain; `slot` is the cell's slot or the free slot for it.
    void Link(std::size_t entry, std::int64_t cx, std::int64_t cy, std::size_t slot);
    /// Counts the entries a query walked; after a number of queries that walked long chains, makes the cells finer.
    void Walked(std::int64_t entries);
    /// Divides the cells by `factor` (a power of two) and links every entry anew, oldest first.
    void Refine(double factor);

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
    /// The real index of each entry's point.
    std::vector<std::int64_t> m_points;
    /// Queries since the last count, and the chain entries they walked.
    std::int64_t m_queries = 0;
    std::int64_t m_walked = 0;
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
