// KxPointRectGrid: the points of a store inside rectangles through a grid over their positions.

#include "points/KxPointRectGrid.h"

#include "points/KxGridShape.h"

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>

namespace
{
/// About this many points share a cell of the grid.
constexpr double kRectPointsPerCell = 8.0;
/// Upper bound of columns and rows, so that cell numbers stay within 32 bits.
constexpr double kRectMaxCellsPerAxis = 32768.0;

/// The cell of a position along one axis: a monotone function of the position, so that a cell strictly
/// between the cells of two edges holds only positions between the edges.
int RectGridCell(double value, double minimum, double cellsPerUnit, int cells)
{
    const double cell = std::floor((value - minimum) * cellsPerUnit);
    if (!(cell > 0.0)) return 0;
    return cell >= cells - 1 ? cells - 1 : static_cast<int>(cell);
}
} // namespace

int KxPointRectGrid::Column(double x) const
{
    return RectGridCell(x, m_cells.minX, m_cells.cellsPerX, m_cells.columns);
}

int KxPointRectGrid::Row(double y) const
{
    return RectGridCell(y, m_cells.minY, m_cells.cellsPerY, m_cells.rows);
}

void KxPointRectGrid::Ensure()
{
    // Real indices are held in 32 bits: a store of 2^32 points would take more than half a terabyte.
    if (m_cells.stamp == m_points.m_changeStamp && m_cells.count == m_points.m_count) return;
    m_cells = Cells();
    Layout();
    Fill();
    m_cells.stamp = m_points.m_changeStamp;
    m_cells.count = m_points.m_count;
}

void KxPointRectGrid::Layout()
{
    Cells& grid = m_cells;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool any = false;
    for (const auto& block : m_points.m_blocks)
        for (const KxPointArray::Point& p : block->points) {
            if (std::isnan(p.x) || std::isnan(p.y)) continue;
            minX = any ? std::min(minX, p.x) : p.x;
            maxX = any ? std::max(maxX, p.x) : p.x;
            minY = any ? std::min(minY, p.y) : p.y;
            maxY = any ? std::max(maxY, p.y) : p.y;
            any = true;
        }
    const double width = maxX - minX, height = maxY - minY;
    // Infinite positions or an extent beyond the double range leave a single cell, which is slow but exact.
    const KxGridShape shape = KxGridShape::Of(static_cast<double>(m_points.m_count) / kRectPointsPerCell, width, height,
                                              kRectMaxCellsPerAxis);
    grid.columns = shape.columns;
    grid.rows = shape.rows;
    grid.minX = minX;
    grid.minY = minY;
    if (any) grid.extent = KxRect(minX, minY, maxX, maxY);
    grid.cellsPerX = width > 0.0 && std::isfinite(width) ? grid.columns / width : 0.0;
    grid.cellsPerY = height > 0.0 && std::isfinite(height) ? grid.rows / height : 0.0;
}

void KxPointRectGrid::Fill()
{
    // Two passes in storage order: the cell sizes, then the points, which so stand ascending in each cell.
    Cells& grid = m_cells;
    const std::size_t cellCount = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
    grid.cellStart.assign(cellCount + 1, 0);
    std::vector<std::uint32_t> cellOf(static_cast<std::size_t>(m_points.m_count));
    std::uint32_t index = 0;
    for (const auto& block : m_points.m_blocks)
        for (const KxPointArray::Point& p : block->points) {
            if (std::isnan(p.x) || std::isnan(p.y)) {
                cellOf[index] = static_cast<std::uint32_t>(cellCount);
                grid.unplaced.push_back(index);
            } else {
                cellOf[index] = static_cast<std::uint32_t>(Row(p.y)) * static_cast<std::uint32_t>(grid.columns) +
                                static_cast<std::uint32_t>(Column(p.x));
                ++grid.cellStart[cellOf[index] + 1];
            }
            ++index;
        }
    for (std::size_t c = 0; c < cellCount; ++c)
        grid.cellStart[c + 1] += grid.cellStart[c];
    grid.points.resize(grid.cellStart[cellCount]);
    std::vector<std::uint32_t> next(grid.cellStart.begin(), grid.cellStart.end() - 1);
    for (std::uint32_t i = 0; i < index; ++i)
        if (cellOf[i] < cellCount) grid.points[next[cellOf[i]]++] = i;
}

void KxPointRectGrid::CollectCells(const KxRect& rect, std::vector<std::int64_t>& indices) const
{
    if (!(rect.left <= rect.right && rect.bottom <= rect.top)) return;
    const Cells& grid = m_cells;
    const int column1 = Column(rect.left), column2 = Column(rect.right);
    const int row1 = Row(rect.bottom), row2 = Row(rect.top);
    for (int row = row1; row <= row2; ++row) {
        const bool edgeRow = row == row1 || row == row2;
        const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns);
        for (int column = column1; column <= column2; ++column) {
            const std::size_t cell = rowStart + static_cast<std::size_t>(column);
            const bool edge = edgeRow || column == column1 || column == column2;
            for (std::uint32_t k = grid.cellStart[cell]; k < grid.cellStart[cell + 1]; ++k) {
                const std::uint32_t point = grid.points[k];
                if (edge) {
                    const KxPointArray::Point& p = m_points.At(point);
                    if (p.x < rect.left || p.x > rect.right || p.y < rect.bottom || p.y > rect.top) continue;
                }
                indices.push_back(point);
            }
        }
    }
}

std::vector<std::int64_t> KxPointRectGrid::PointsInRects(const KxRect* rects, int count)
{
    std::vector<std::int64_t> indices;
    if (m_points.m_count == 0) return indices;
    Ensure();
    for (int r = 0; r < count; ++r)
        CollectCells(rects[r], indices);
    indices.insert(indices.end(), m_cells.unplaced.begin(), m_cells.unplaced.end());
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

bool KxPointRectGrid::PositionExtent(KxRect* extent)
{
    if (m_points.m_count == 0) return false;
    Ensure();
    if (!m_cells.unplaced.empty()) return false;
    *extent = m_cells.extent;
    return true;
}
