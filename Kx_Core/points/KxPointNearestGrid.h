#pragma once
// KxPointNearestGrid: a uniform grid over the positions of a point store in x-order, for the store's nearest-point
// search with a small radius. It answers exactly as the scan of the x-order does (the rules in
// KxPointNearestChoice.h) and is built in linear time: cells of equal size over the extent of the finite positions,
// about two points to a cell, filled by counting. A search looks at the cells the square around its radius meets;
// where that square meets too many cells (Suits), the store's 2-d tree serves instead. Like the tree, the grid keeps
// copies of x and y only and reads heights and validity from the store while searching.
//
// Memory: 24 bytes per point (x, y, rank and key) plus 4 bytes per cell, about 26 bytes per point.

#include "points/KxPointGridAxis.h"
#include "points/KxPointNearestChoice.h"

#include <cstdint>
#include <vector>

class KxPointNearestGrid
{
public:
    using Record = KxPointNearestChoice::Record;
    using RecordAt = KxPointNearestChoice::RecordAt;
    using Query = KxPointNearestChoice::Query;

    /// Builds over the positions in x-order: (xs[r], ys[r]) is the point of rank r, keys[r] the number the store
    /// reads it by (its real index, below 2^32). Points with a coordinate that is not finite are left out (the scan
    /// never chooses them). Nothing is built when the finite positions span more than the double range or there are
    /// 2^32 points or more.
    void Build(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<std::uint32_t>& keys);
    void Clear();
    bool IsBuilt() const { return m_built; }
    /// Whether the grid serves the search quickly: the square around its radius meets few cells holding few
    /// points (a dense cluster or a wide radius is the tree's).
    bool Suits(const Query& query) const;
    /// The rank of the point the scan of the x-order answers, -1 when none; any radius gives the right answer. The
    /// points are read by rank (recordAt) without a radius, else by key (recordOf).
    std::int64_t Nearest(const Query& query, const RecordAt& recordAt, const RecordAt& recordOf) const;
    /// The bytes the grid holds.
    std::size_t MemoryBytes() const;

private:
    struct Entry
    {
        double x;
        double y;
        std::uint32_t rank;
        std::uint32_t key;
    };
    using Axis = KxPointGridAxis;

    bool Layout(const std::vector<double>& xs, const std::vector<double>& ys);
    void Fill(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<std::uint32_t>& keys);
    /// The cell ranges of a search (columns and rows, first and last); false when there are too many cells.
    bool SearchCells(const Query& query, int cells[4]) const;
    /// The entries of the cells from column first to column last of a row.
    std::uint32_t RowBegin(int row, int first) const;
    std::uint32_t RowEnd(int row, int last) const;

    bool m_built = false;
    KxPointNearestChoice::Span m_span;
    Axis m_columns;
    Axis m_rows;
    /// cellStart[c] .. cellStart[c + 1] - 1: the entries of cell c (row-major), ascending in rank.
    std::vector<std::uint32_t> m_cellStart;
    std::vector<Entry> m_entries;
};
