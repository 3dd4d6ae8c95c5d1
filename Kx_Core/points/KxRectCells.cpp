// KxRectCells: the positions inside rectangles through a grid over them.

#include "points/KxRectCells.h"

#include "points/KxGridShape.h"

#include <algorithm>
#include <cmath>

namespace kxrectcells
{
/// About this many positions share a cell.
constexpr double kPositionsPerCell = 8.0;
/// Upper bound of columns and rows, so that cell numbers stay within 32 bits.
constexpr double kMaxCellsPerAxis = 32768.0;

/// The cell of a position along one axis: a monotone function of the position, so that a cell strictly
/// between the cells of two edges holds only positions between the edges.
int CellAlong(double value, double minimum, double cellsPerUnit, int cells)
{
    // Truncation is the floor of a positive number.
    const double cell = (value - minimum) * cellsPerUnit;
    if (!(cell > 0.0)) return 0;
    return cell >= cells - 1 ? cells - 1 : static_cast<int>(cell);
}

bool IsPlaced(double x, double y)
{
    return !std::isnan(x) && !std::isnan(y);
}
} // namespace kxrectcells

int KxRectCells::Column(double x) const
{
    return kxrectcells::CellAlong(x, m_minX, m_cellsPerX, m_columns);
}

int KxRectCells::Row(double y) const
{
    return kxrectcells::CellAlong(y, m_minY, m_cellsPerY, m_rows);
}

void KxRectCells::Build(const double* x, const double* y, std::size_t count)
{
    *this = KxRectCells();
    Layout(x, y, count);
    Fill(x, y, count);
}

void KxRectCells::Layout(const double* x, const double* y, std::size_t count)
{
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!kxrectcells::IsPlaced(x[i], y[i])) continue;
        minX = m_placed ? std::min(minX, x[i]) : x[i];
        maxX = m_placed ? std::max(maxX, x[i]) : x[i];
        minY = m_placed ? std::min(minY, y[i]) : y[i];
        maxY = m_placed ? std::max(maxY, y[i]) : y[i];
        m_placed = true;
    }
    const double width = maxX - minX, height = maxY - minY;
    // Infinite positions or an extent beyond the double range leave a single cell, which is slow but exact.
    const KxGridShape shape = KxGridShape::Of(static_cast<double>(count) / kxrectcells::kPositionsPerCell, width,
                                              height, kxrectcells::kMaxCellsPerAxis);
    m_columns = shape.columns;
    m_rows = shape.rows;
    m_minX = minX;
    m_minY = minY;
    if (m_placed) m_extent = KxRect(minX, minY, maxX, maxY);
    m_cellsPerX = width > 0.0 && std::isfinite(width) ? m_columns / width : 0.0;
    m_cellsPerY = height > 0.0 && std::isfinite(height) ? m_rows / height : 0.0;
}

void KxRectCells::Fill(const double* x, const double* y, std::size_t count)
{
    // Two passes in index order: the cell sizes, then the positions, which so stand ascending in each cell. The
    // cells are numbered column by column, so positions in x order (the terrain-model subset's) fill a few
    // neighbouring cells at a time.
    const std::size_t cellCount = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
    m_cellStart.assign(cellCount + 1, 0);
    std::vector<std::uint32_t> cellOf(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!kxrectcells::IsPlaced(x[i], y[i])) {
            cellOf[i] = static_cast<std::uint32_t>(cellCount);
            m_unplaced.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        cellOf[i] = static_cast<std::uint32_t>(Column(x[i])) * static_cast<std::uint32_t>(m_rows) +
                    static_cast<std::uint32_t>(Row(y[i]));
        ++m_cellStart[cellOf[i] + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_indices.resize(m_cellStart[cellCount]);
    std::vector<std::uint32_t> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < count; ++i)
        if (cellOf[i] < cellCount) m_indices[next[cellOf[i]]++] = static_cast<std::uint32_t>(i);
}

void KxRectCells::Collect(const KxRect& rect, const double* x, const double* y,
                          std::vector<std::int64_t>& indices) const
{
    if (!(rect.left <= rect.right && rect.bottom <= rect.top) || m_cellStart.empty()) return;
    const int column1 = Column(rect.left), column2 = Column(rect.right);
    const int row1 = Row(rect.bottom), row2 = Row(rect.top);
    for (int column = column1; column <= column2; ++column) {
        const bool edgeColumn = column == column1 || column == column2;
        const std::size_t columnStart = static_cast<std::size_t>(column) * static_cast<std::size_t>(m_rows);
        for (int row = row1; row <= row2; ++row) {
            const std::size_t cell = columnStart + static_cast<std::size_t>(row);
            // Only the edge cells hold positions outside the rectangle.
            const bool edge = edgeColumn || row == row1 || row == row2;
            for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                const std::uint32_t i = m_indices[k];
                if (edge && (x[i] < rect.left || x[i] > rect.right || y[i] < rect.bottom || y[i] > rect.top)) continue;
                indices.push_back(i);
            }
        }
    }
}

std::vector<std::int64_t> KxRectCells::InRects(const KxRect* rects, int count, const double* x, const double* y) const
{
    std::vector<std::int64_t> indices;
    for (int r = 0; r < count; ++r)
        Collect(rects[r], x, y, indices);
    indices.insert(indices.end(), m_unplaced.begin(), m_unplaced.end());
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

bool KxRectCells::Extent(KxRect* extent) const
{
    if (!m_placed) return false;
    *extent = m_extent;
    return true;
}
