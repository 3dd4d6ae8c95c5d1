#pragma once
// KxProfPointGrid: the points a profile generation may take, copied once per run into the cells of a grid over
// their positions. Each point keeps its position, height, validity and project index; the points of a cell stand
// side by side (ascending by index), so that a query of a rectangle reads contiguous memory and the point store
// is touched only for the points a profile takes. Cells of equal size over the extent of the positions, about
// eight points to a cell; a point whose position is not a number stands in no cell and is met by every query
// (no comparison excludes it), as in the store's own rectangle grid.

#include "geometry/KxRect.h"

#include <cmath>
#include <cstdint>
#include <vector>

class KxProfPointGrid
{
public:
    /// One point: its plan position and height as stored, its validity and its project index (held in 32 bits,
    /// as in the store's rectangle grid: a store of 2^32 points would take more than half a terabyte).
    struct Entry
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
        std::uint32_t index = 0;
        /// The point's place among those the grid was made of (for the data a caller keeps beside the grid).
        std::uint32_t slot = 0;
    };

    /// Which positions may lie in one of a set of rectangles (edges included): a grid of cells over their extent,
    /// each cell marked when a rectangle meets it. A position it rules out lies in none of the rectangles; one it
    /// lets pass is tested exactly later. A position that is not a number always passes.
    class BoxMask
    {
    public:
        explicit BoxMask(const std::vector<KxRect>& boxes);
        bool MayHold(double x, double y) const
        {
            if (std::isnan(x) || std::isnan(y)) return true;
            if (m_columns == 0 || x < m_minX || x > m_maxX || y < m_minY || y > m_maxY) return false;
            return m_marked[static_cast<std::size_t>(Cell(y, m_minY, m_cellsPerY, m_rows)) *
                                static_cast<std::size_t>(m_columns) +
                            static_cast<std::size_t>(Cell(x, m_minX, m_cellsPerX, m_columns))] != 0;
        }

    private:
        double m_minX = 0.0, m_minY = 0.0, m_maxX = 0.0, m_maxY = 0.0;
        double m_cellsPerX = 0.0, m_cellsPerY = 0.0;
        int m_columns = 0, m_rows = 0;
        std::vector<unsigned char> m_marked;
    };

    KxProfPointGrid() = default;
    /// The grid over the points (any order; each entry's slot as the caller numbered it).
    explicit KxProfPointGrid(const std::vector<Entry>& points);

    std::size_t GetCount() const { return m_points.size() + m_unplaced.size(); }
    /// Renumbers the slots in the grid's own order (cell by cell, then the points without position) and answers
    /// the old slot of each new one, so that data kept beside the grid can be put in the same order: a query then
    /// reads that data contiguously too.
    std::vector<std::uint32_t> RenumberInCellOrder();
    /// Calls visit(entry) for each point whose position lies in the rectangle box = {left, bottom, right, top}
    /// (edges included) and for each point whose position is not a number; cell by cell, not in index order.
    template <class Visit> void ForEachInBox(const double box[4], Visit&& visit) const;

private:
    void Layout(const std::vector<Entry>& points);
    void Fill(const std::vector<Entry>& points);
    int Column(double x) const { return Cell(x, m_minX, m_cellsPerX, m_columns); }
    int Row(double y) const { return Cell(y, m_minY, m_cellsPerY, m_rows); }
    /// The cell of a position along one axis: a monotone function of the position, so that a cell strictly
    /// between the cells of two edges holds only positions between the edges.
    static int Cell(double value, double minimum, double cellsPerUnit, int cells)
    {
        const double cell = std::floor((value - minimum) * cellsPerUnit);
        if (!(cell > 0.0)) return 0;
        return cell >= cells - 1 ? cells - 1 : static_cast<int>(cell);
    }

    double m_minX = 0.0;
    double m_minY = 0.0;
    double m_cellsPerX = 0.0;
    double m_cellsPerY = 0.0;
    int m_columns = 0;
    int m_rows = 0;
    /// m_cellStart[c] .. m_cellStart[c + 1] - 1: the places of cell c's points in m_points.
    std::vector<std::uint32_t> m_cellStart;
    std::vector<Entry> m_points;
    /// Points whose position is not a number.
    std::vector<Entry> m_unplaced;
};

template <class Visit> void KxProfPointGrid::ForEachInBox(const double box[4], Visit&& visit) const
{
    for (const Entry& point : m_unplaced)
        visit(point);
    if (m_points.empty() || !(box[0] <= box[2] && box[1] <= box[3])) return;
    const int column1 = Column(box[0]);
    const int column2 = Column(box[2]);
    const int row1 = Row(box[1]);
    const int row2 = Row(box[3]);
    for (int row = row1; row <= row2; ++row) {
        const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns);
        // The cells of a row's run stand one after the other: one contiguous stretch of points.
        const std::uint32_t from = m_cellStart[rowStart + static_cast<std::size_t>(column1)];
        const std::uint32_t to = m_cellStart[rowStart + static_cast<std::size_t>(column2) + 1];
        for (std::uint32_t k = from; k < to; ++k) {
            const Entry& point = m_points[k];
            if (point.x < box[0] || point.x > box[2] || point.y < box[1] || point.y > box[3]) continue;
            visit(point);
        }
    }
}
