#pragma once
// KxRectCells: cells of equal size over a set of positions given as two coordinate arrays (metres), answering
// which positions lie in a rectangle without a walk over all of them. Each cell lists the indices of its
// positions ascending, held in 32 bits; positions that are not numbers stand apart. The point store's grid and
// the terrain-model subset's grid are built on it; the arrays stay with their owner and are handed to every query.

#include "geometry/KxRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KxRectCells
{
public:
    /// The cells over count positions (x[i], y[i]), about eight positions a cell.
    void Build(const double* x, const double* y, std::size_t count);
    /// Appends the indices of the positions in the rectangle (edges included), cell by cell; `x` and `y` are the
    /// arrays the cells were built over. Nothing for a rectangle with its edges crossed.
    void Collect(const KxRect& rect, const double* x, const double* y, std::vector<std::int64_t>& indices) const;
    /// The indices, ascending and once each, of the positions in one of the `count` rectangles (edges included)
    /// and of those that are not numbers.
    std::vector<std::int64_t> InRects(const KxRect* rects, int count, const double* x, const double* y) const;
    /// The positions that are not numbers, ascending.
    const std::vector<std::uint32_t>& Unplaced() const { return m_unplaced; }
    /// The extent of the positions that are numbers; false when none is.
    bool Extent(KxRect* extent) const;

private:
    int Column(double x) const;
    int Row(double y) const;
    void Layout(const double* x, const double* y, std::size_t count);
    void Fill(const double* x, const double* y, std::size_t count);

    double m_minX = 0.0, m_minY = 0.0, m_cellsPerX = 0.0, m_cellsPerY = 0.0;
    KxRect m_extent;
    bool m_placed = false;
    int m_columns = 0, m_rows = 0;
    /// m_cellStart[c] .. m_cellStart[c + 1] - 1: the places of cell c (column * rows + row) in m_indices.
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_indices;
    std::vector<std::uint32_t> m_unplaced;
};
