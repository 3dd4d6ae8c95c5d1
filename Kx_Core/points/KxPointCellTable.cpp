// KxPointCellTable: the flat cell table of numbered positions, its homes and its bits of taken squares.

#include "points/KxPointCellTable.h"

#include "utilities/KxLargeMemory.h"

void KxPointCellTable::Reset(std::size_t capacity, double cellSize)
{
    // At most half of the slots taken; the table of 64 slots at least leaves the group number bits of the hash.
    m_size = cellSize;
    m_cellBits = 6;
    while ((std::size_t{1} << m_cellBits) < 2 * capacity)
        ++m_cellBits;
    m_cells = KxLargeMemory::Filled(std::size_t{1} << m_cellBits, CellEntry{});
    m_squares.assign((std::size_t{1} << (m_cellBits + 2)) / 64, 0);
    m_count = 0;
}

std::uint64_t KxPointCellTable::CellKey(std::int64_t column, std::int64_t row)
{
    return (static_cast<std::uint64_t>(column) << 32) ^ static_cast<std::uint64_t>(row & 0xffffffff);
}

std::size_t KxPointCellTable::CellHome(std::int64_t column, std::int64_t row) const
{
    // The square's hash chooses the group, the cell's place in the square its slot in the group, turned by the
    // hash's next bits: squares that share a group and hold their points in like places (a run of positions on a
    // regular spacing) start their probes at different slots instead of queuing behind each other.
    constexpr int bits = kSquareBits;
    constexpr std::int64_t inSquare = (std::int64_t{1} << bits) - 1;
    constexpr std::size_t inGroup = (std::size_t{1} << (2 * bits)) - 1;
    const std::uint64_t square = CellHash(CellKey(column >> bits, row >> bits));
    const auto place = static_cast<std::size_t>((column & inSquare) << bits | (row & inSquare));
    const auto turn = static_cast<std::size_t>(square >> (64 - m_cellBits)) & inGroup;
    return static_cast<std::size_t>(square >> (64 - (m_cellBits - 2 * bits))) << (2 * bits) | (place ^ turn);
}

std::uint64_t KxPointCellTable::SquareBit(std::int64_t column, std::int64_t row) const
{
    // Four bits of the square table for each slot of the cell table: its top bits of the square's hash.
    constexpr int bits = kSquareBits;
    return CellHash(CellKey(column >> bits, row >> bits)) >> (64 - (m_cellBits + 2));
}

bool KxPointCellTable::AnySquareTaken(std::int64_t firstColumn, std::int64_t lastColumn, std::int64_t firstRow,
                                      std::int64_t lastRow) const
{
    constexpr int bits = kSquareBits;
    for (std::int64_t column = firstColumn >> bits; column <= lastColumn >> bits; ++column)
        for (std::int64_t row = firstRow >> bits; row <= lastRow >> bits; ++row) {
            const std::uint64_t bit = SquareBit(column << bits, row << bits);
            if (m_squares[bit >> 6] >> (bit & 63) & 1) return true;
        }
    return false;
}

void KxPointCellTable::Enter(double x, double y, std::uint32_t number)
{
    const std::int64_t column = Cell(x), row = Cell(y);
    std::size_t slot = CellHome(column, row);
    while (m_cells[slot].number != kFreeSlot)
        slot = (slot + 1) & (m_cells.size() - 1);
    m_cells[slot] = {CellMark(CellHash(CellKey(column, row))), number};
    const std::uint64_t bit = SquareBit(column, row);
    m_squares[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    ++m_count;
}

void KxPointCellTable::Prefetch(double x, double y) const
{
    // The cells of a run's positions lie all over the table: fetched ahead, the look-up and the entry find them in
    // the cache instead of waiting for each in turn.
    __builtin_prefetch(&m_cells[CellHome(Cell(x), Cell(y))], 1);
}
