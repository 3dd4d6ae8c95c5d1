#pragma once
// KxPlanGrid: a uniform grid over plan positions (m, x east, y north) for the searches by distance. Each cell keeps
// the indices of its points; a query visits only the cells that meet a ring around a position, so a search by
// distance costs about the ring's share of the points instead of all of them. Building costs one pass and one
// counting sort.

#include <cstdint>
#include <functional>
#include <vector>

class KxPlanGrid
{
public:
    /// Grids the points of `indices` (positions in x, y) with cells of about `cellSize` metres; the cell count is
    /// kept below four per point, so a tiny cell size over a wide area does not blow up the grid.
    KxPlanGrid(const std::vector<double>& x, const std::vector<double>& y, const std::vector<std::int64_t>& indices,
               double cellSize);

    /// Calls `visit` with every gridded index whose cell meets the ring inner <= distance <= outer (m) around
    /// (px, py); points outside the ring may come too (the caller tests them), no point inside it is left out.
    void ForRing(double px, double py, double inner, double outer,
                 const std::function<void(std::int64_t)>& visit) const;

private:
    double m_x0 = 0, m_y0 = 0, m_cell = 1;
    std::int64_t m_columns = 1, m_rows = 1;
    std::vector<std::int64_t> m_start;   ///< per cell (row major) the first entry in m_entries; one more at the end
    std::vector<std::int64_t> m_entries; ///< the gridded indices, cell by cell
};
