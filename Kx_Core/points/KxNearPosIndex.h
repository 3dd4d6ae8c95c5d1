#pragma once
// KxNearPosIndex: the neighbour search of the equal-position groups over a store's east order. The groups take, for
// each point at order position k, the points after it in that order up to the first one more than the tolerance
// east of it (the order sorts by east only within its tolerance, so that end is found as the scan meets it); of
// those only the ones within the tolerance north or south can lie within the tolerance. A tree of east maxima over
// blocks of the order finds the end in log n, and rows of the tolerance's height keep each row's order positions,
// so that a point sees only its neighbours in its own and the two adjacent rows, in order, whatever the shape of
// the data.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class KxNearPosIndex
{
public:
    /// east and north in the order's sequence (position k holds the k-th point of the order); tolerance > 0.
    KxNearPosIndex(std::vector<double> east, std::vector<double> north, double tolerance);

    /// East and north of order position k.
    double East(std::size_t k) const { return m_east[k]; }
    double North(std::size_t k) const { return m_north[k]; }

    /// The order positions after k, before the first one more than the tolerance east of position k, whose north
    /// lies within the tolerance of position k's (candidates only: the caller applies its own tests), ascending.
    void Candidates(std::int64_t k, std::vector<std::int64_t>& out) const;
    /// For a caller that asks Candidates position by position: fetches early the rows that the positions a few
    /// after k will read (their table entries, then their runs), so that their cache misses overlap.
    void ReadAhead(std::int64_t k) const;

private:
    /// The first position after k whose east exceeds the bound; the count when none.
    std::int64_t FirstEastBeyond(std::int64_t k, double bound) const;
    /// The first position from `from` on in the block whose east exceeds the bound; the count when none.
    std::int64_t FirstInBlockBeyond(std::size_t block, std::int64_t from, double bound) const;
    /// The first block from `block` on whose largest east exceeds the bound; m_leaves when none.
    std::size_t FirstBlockBeyond(std::size_t block, double bound) const;
    double RowOf(double north) const;
    /// Fills m_rowMembers and the rows' runs from the north of every position: a table over the rows from the
    /// lowest to the highest when they lie close enough together, else m_rows.
    void GatherRows();
    bool GatherDenseRows();
    void GatherHashedRows();
    /// The run of m_rowMembers of a row, empty when no position lies in it.
    std::pair<std::size_t, std::size_t> RunOfRow(double row) const;
    /// The table entry of position k's row; false when the rows have no table or the position has no row there.
    bool TableEntryOf(std::size_t k, std::size_t* entry) const;
    /// Positions ahead whose table entries, and nearer ones whose runs, ReadAhead fetches.
    static constexpr std::size_t kTableAhead = 16;
    static constexpr std::size_t kRunAhead = 8;

    std::vector<double> m_east;
    std::vector<double> m_north;
    double m_tolerance;
    /// Positions a leaf of the tree stands for: a block is read through, so the tree stays small.
    static constexpr std::size_t kBlock = 16;
    std::size_t m_leaves = 1;
    std::vector<double> m_maxEast;          ///< the tree of the blocks' east maxima, leaves from m_leaves on
    std::vector<std::int64_t> m_rowMembers; ///< positions row by row, ascending
    /// The table of rows: row m_firstRow + i runs from m_rowStarts[i] to m_rowStarts[i + 1]; empty when m_rows
    /// holds them instead (rows spread too far apart for a table).
    std::vector<std::uint32_t> m_rowStarts;
    double m_firstRow = 0.0;
    double m_lastRow = -1.0;
    std::unordered_map<double, std::pair<std::size_t, std::size_t>> m_rows; ///< row: its run of m_rowMembers
};
