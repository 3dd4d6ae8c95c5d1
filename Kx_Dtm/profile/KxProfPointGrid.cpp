/*
 * Sorts points into equal cells over their extent, so that a rectangle query looks at few of them,
 * and marks the cells that a set of rectangles touches. The point grid derives its cell layout
 * from the extent and then fills the cells by counting, so Layout must run before Fill. Grid and
 * mask find their cells with the same Cell function, which puts each position into the first cell
 * of an axis whose cells per unit are 0.
 */
#include "profile/KxProfPointGrid.h"

#include "points/KxGridShape.h"

#include <algorithm>

namespace kxprofpointgrid
{
/// About this many points share a cell.
constexpr double kPointsPerCell = 8.0;
/// Upper bound of columns and rows, so that cell numbers stay within 32 bits.
constexpr double kMaxCellsPerAxis = 32768.0;

/// The cells of a box mask for each rectangle, and their upper bound (bytes of the mask).
constexpr double kMaskCellsPerBox = 1024.0;
// Reached from 4096 rectangles on; more rectangles share the same number of cells, so the mask
// gets coarser but rules out no position wrongly.
constexpr double kMaxMaskCells = 4194304.0;

// An infinite coordinate counts as placed; only a coordinate that is not a number sends a point to
// m_unplaced.
bool IsPlaced(const KxProfPointGrid::Entry& point)
{
    return !std::isnan(point.x) && !std::isnan(point.y);
}
} // namespace kxprofpointgrid

KxProfPointGrid::BoxMask::BoxMask(const std::vector<KxRect>& boxes)
{
    bool any = false;
    for (const KxRect& box : boxes) {
        // A rectangle with swapped edges, or with an edge that is not a number, fails this test
        // and takes part neither here nor in the marking below.
        if (!(box.left <= box.right && box.bottom <= box.top)) continue;
        m_minX = any ? std::min(m_minX, box.left) : box.left;
        m_maxX = any ? std::max(m_maxX, box.right) : box.right;
        m_minY = any ? std::min(m_minY, box.bottom) : box.bottom;
        m_maxY = any ? std::max(m_maxY, box.top) : box.top;
        any = true;
    }
    // Without a usable rectangle m_columns stays 0, and MayHold then refuses each position that is
    // a number.
    if (!any) return;
    const double width = m_maxX - m_minX, height = m_maxY - m_minY;
    const double cells = std::clamp(kxprofpointgrid::kMaskCellsPerBox * static_cast<double>(boxes.size()), 1.0,
                                    kxprofpointgrid::kMaxMaskCells);
    const bool finite = std::isfinite(width) && std::isfinite(height);
    double columns = 1.0, rows = 1.0;
    if (finite && width > 0.0 && height > 0.0) {
        // The columns follow the shape of the extent, so that the cells come out about square: one
        // rectangle 40 wide and 10 high gives 1024 cells, sqrt(1024 x 40 / 10) = 64 columns and 16
        // rows, both 1.6 cells per unit.
        columns = std::clamp(std::ceil(std::sqrt(cells * width / height)), 1.0, cells);
        rows = std::clamp(std::ceil(cells / columns), 1.0, cells);
    } else if (finite && width > 0.0) {
        columns = cells;
    } else if (finite && height > 0.0) {
        rows = cells;
    }
    m_columns = static_cast<int>(std::min(columns, kxprofpointgrid::kMaxCellsPerAxis));
    m_rows = static_cast<int>(std::min(rows, kxprofpointgrid::kMaxCellsPerAxis));
    m_cellsPerX = finite && width > 0.0 ? m_columns / width : 0.0;
    m_cellsPerY = finite && height > 0.0 ? m_rows / height : 0.0;
    m_marked.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0);
    // The cell function is monotone: a position inside a box falls into a cell between those of its edges.
    for (const KxRect& box : boxes) {
        if (!(box.left <= box.right && box.bottom <= box.top)) continue;
        const int column1 = Cell(box.left, m_minX, m_cellsPerX, m_columns);
        const int column2 = Cell(box.right, m_minX, m_cellsPerX, m_columns);
        const int row1 = Cell(box.bottom, m_minY, m_cellsPerY, m_rows);
        const int row2 = Cell(box.top, m_minY, m_cellsPerY, m_rows);
        for (int row = row1; row <= row2; ++row)
            std::fill_n(m_marked.begin() + static_cast<std::ptrdiff_t>(row) * m_columns + column1,
                        column2 - column1 + 1, static_cast<unsigned char>(1));
    }
}

KxProfPointGrid::KxProfPointGrid(const std::vector<Entry>& points)
{
    Layout(points);
    Fill(points);
}

void KxProfPointGrid::Layout(const std::vector<Entry>& points)
{
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool any = false;
    std::size_t placed = 0;
    for (const Entry& p : points) {
        if (!kxprofpointgrid::IsPlaced(p)) continue;
        minX = any ? std::min(minX, p.x) : p.x;
        maxX = any ? std::max(maxX, p.x) : p.x;
        minY = any ? std::min(minY, p.y) : p.y;
        maxY = any ? std::max(maxY, p.y) : p.y;
        any = true;
        ++placed;
    }
    const double width = maxX - minX, height = maxY - minY;
    // Infinite positions or an extent beyond the double range leave a single cell, which is slow but exact.
    const KxGridShape shape = KxGridShape::Of(static_cast<double>(placed) / kxprofpointgrid::kPointsPerCell, width,
                                              height, kxprofpointgrid::kMaxCellsPerAxis);
    m_columns = shape.columns;
    m_rows = shape.rows;
    m_minX = minX;
    m_minY = minY;
    m_cellsPerX = width > 0.0 && std::isfinite(width) ? m_columns / width : 0.0;
    m_cellsPerY = height > 0.0 && std::isfinite(height) ? m_rows / height : 0.0;
}

void KxProfPointGrid::Fill(const std::vector<Entry>& points)
{
    // Two passes: the cell sizes, then the points, which so keep their given order in each cell.
    const std::size_t cellCount = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
    // Sizes are counted one place further on, so that the running sum turns them into starts:
    // cells of 2, 0 and 3 points give 0, 2, 2, 5, the last entry being the number of placed
    // points.
    m_cellStart.assign(cellCount + 1, 0);
    std::vector<std::uint32_t> cellOf(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Entry& p = points[i];
        if (!kxprofpointgrid::IsPlaced(p)) {
            cellOf[i] = static_cast<std::uint32_t>(cellCount);
            m_unplaced.push_back(p);
            continue;
        }
        cellOf[i] = static_cast<std::uint32_t>(Row(p.y)) * static_cast<std::uint32_t>(m_columns) +
                    static_cast<std::uint32_t>(Column(p.x));
        ++m_cellStart[cellOf[i] + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_points.resize(m_cellStart[cellCount]);
    std::vector<std::uint32_t> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i)
        if (cellOf[i] < cellCount) m_points[next[cellOf[i]]++] = points[i];
}

// Walks m_points before m_unplaced, so old[n] is the former slot of the entry now numbered n.
// Slots 7, 2, 5 in grid order become 0, 1, 2 and the answer is 7, 2, 5. The entries change at
// once, so a caller must reorder its own data with the answer before it uses a slot again.
std::vector<std::uint32_t> KxProfPointGrid::RenumberInCellOrder()
{
    std::vector<std::uint32_t> old;
    old.reserve(GetCount());
    for (std::vector<Entry>* part : {&m_points, &m_unplaced})
        for (Entry& point : *part) {
            old.push_back(point.slot);
            point.slot = static_cast<std::uint32_t>(old.size() - 1);
        }
    return old;
}
