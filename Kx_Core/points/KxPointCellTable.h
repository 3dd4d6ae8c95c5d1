#pragma once
// KxPointCellTable: numbered positions kept in square plan cells of one size, for look-ups of the positions near a
// place in very large runs. One flat table of (cell, number) entries (open addressing over a power of two of slots,
// probing forward from the cell's home slot, at most half of them taken), so that a look-up reads a cache line or
// two per cell instead of a node, its list and its entries, and an entry allocates nothing. An entry holds 32 bits
// of its cell's hash as its mark (8 bytes a slot, so that the table of a million positions stays in the cache) and
// its number (below 2^32 - 1). The cells of a square of 4 x 4 have their homes side by side; one bit per square
// (four bits a slot, a sixteenth of the table) tells where nothing was entered without a read of the large table.
//
// Lengths in metres, x east, y north. The caller keeps positions and places within 2^52 cells of the origin.
//
//     KxPointCellTable cells;
//     cells.Reset(count, 2.0 * radius);
//     cells.Enter(x, y, k);
//     cells.ForEachNear(qx, qy, radius, [&](std::uint32_t k) { ... });   // also numbers of other cells, rarely

#include <cmath>
#include <cstdint>
#include <vector>

class KxPointCellTable
{
public:
    /// An empty table of cells of `cellSize` (> 0) with room for `capacity` entries.
    void Reset(std::size_t capacity, double cellSize);
    bool IsEmpty() const { return m_count == 0; }
    /// Enters the number at the cell of (x, y).
    void Enter(double x, double y, std::uint32_t number);
    /// Asks the processor to fetch the home slot of the cell of (x, y) into the cache.
    void Prefetch(double x, double y) const;
    /// Calls visit(number) for each entry of the cells that the square of half-width `reach` around (x, y) meets,
    /// and for the rare entry of another cell that shares the mark of one of them: the caller judges every number
    /// by its own position. Nothing is visited where no square of 4 x 4 cells that it meets holds an entry.
    template <class Visit> void ForEachNear(double x, double y, double reach, const Visit& visit) const;

private:
    struct CellEntry
    {
        std::uint32_t mark = 0;
        std::uint32_t number = kFreeSlot;
    };
    /// The number of a free slot.
    static constexpr std::uint32_t kFreeSlot = 0xFFFFFFFFu;
    /// The cells of a square of 4 x 4 share a group of slots: the 2 x 2 cells of a look-up mostly lie in one.
    static constexpr int kSquareBits = 2;

    std::int64_t Cell(double coordinate) const { return static_cast<std::int64_t>(std::floor(coordinate / m_size)); }
    static std::uint64_t CellKey(std::int64_t column, std::int64_t row);
    static std::uint64_t CellHash(std::uint64_t key) { return key * 0x9E3779B97F4A7C15ull; }
    static std::uint32_t CellMark(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 16); }
    /// The first slot probed for a cell.
    std::size_t CellHome(std::int64_t column, std::int64_t row) const;
    /// The bit of the square that the cell lies in, and whether an entry lies in any square that the cells from
    /// (firstColumn, firstRow) to (lastColumn, lastRow) lie in.
    std::uint64_t SquareBit(std::int64_t column, std::int64_t row) const;
    bool AnySquareTaken(std::int64_t firstColumn, std::int64_t lastColumn, std::int64_t firstRow,
                        std::int64_t lastRow) const;

    double m_size = 1.0;
    std::vector<CellEntry> m_cells;
    std::vector<std::uint64_t> m_squares;
    int m_cellBits = 0;
    std::size_t m_count = 0;
};

template <class Visit> void KxPointCellTable::ForEachNear(double x, double y, double reach, const Visit& visit) const
{
    if (m_count == 0) return;
    const std::int64_t firstColumn = Cell(x - reach), lastColumn = Cell(x + reach);
    const std::int64_t firstRow = Cell(y - reach), lastRow = Cell(y + reach);
    if (!AnySquareTaken(firstColumn, lastColumn, firstRow, lastRow)) return;
    const std::size_t mask = m_cells.size() - 1;
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
        for (std::int64_t row = firstRow; row <= lastRow; ++row) {
            const std::uint32_t mark = CellMark(CellHash(CellKey(column, row)));
            for (std::size_t slot = CellHome(column, row); m_cells[slot].number != kFreeSlot; slot = (slot + 1) & mask)
                if (m_cells[slot].mark == mark) visit(m_cells[slot].number);
        }
}
