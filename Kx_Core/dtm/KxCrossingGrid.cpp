/*
 * Files the segments of a polyline into square cells, so that each need only be compared with
 * those near it. The constructor gives each segment a widened box, derives one origin and cell
 * size from all the boxes, and then enters the segment's number in the cells its box covers or,
 * where that fails, in the wide list. VisitNear works out the same cells again later, so origin
 * and cell size must stay as they were when the cells were filled.
 */
#include "dtm/KxCrossingGrid.h"

#include <algorithm>
#include <cmath>

namespace kxcrossinggrid
{
/// What a box is widened by: the distance within which touching ends count, and a tenth of the segment's length
/// for the rounding of a crossing between nearly parallel segments.
constexpr double kTouch = 2e-4;
constexpr double kLengthShare = 0.1;
/// A segment covering more cells than this is compared with every other.
constexpr std::int64_t kMaxCells = 64;
/// Cells along a side of the whole box at most.
constexpr double kMaxColumns = 1048576.0;
} // namespace kxcrossinggrid

KxCrossingGrid::KxCrossingGrid(const std::vector<KxPoint>& points)
{
    using namespace kxcrossinggrid;
    const std::size_t n = points.size();
    m_boxes.resize(n, Box{0.0, -1.0, 0.0, -1.0});
    m_isWide.assign(n, 0);
    m_seen.assign(n, 0);
    if (n < 2) return;
    double length = 0.0;
    double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
    for (std::size_t k = 1; k < n; ++k) {
        const KxPoint& a = points[k - 1];
        const KxPoint& b = points[k];
        const double own = std::hypot(b.x - a.x, b.y - a.y);
        const double margin = kTouch + kLengthShare * own;
        m_boxes[k] = Box{std::min(a.x, b.x) - margin, std::max(a.x, b.x) + margin, std::min(a.y, b.y) - margin,
                         std::max(a.y, b.y) + margin};
        if (std::isfinite(own)) length += own;
        xmin = std::min(xmin, m_boxes[k].xmin);
        ymin = std::min(ymin, m_boxes[k].ymin);
        xmax = std::max(xmax, m_boxes[k].xmax);
        ymax = std::max(ymax, m_boxes[k].ymax);
    }
    const bool finite = std::isfinite(xmin) && std::isfinite(ymin) && std::isfinite(xmax) && std::isfinite(ymax);
    m_x0 = finite ? xmin : 0.0;
    m_y0 = finite ? ymin : 0.0;
    const double side = finite ? std::max({xmax - xmin, ymax - ymin, 1e-9}) : 1.0;
    // Twice the mean segment length: 4 segments with a total length of 20 give cells of 10. The
    // second term limits the columns across the whole box, the third sets a smallest cell for
    // points that coincide.
    m_cell = std::max({2.0 * length / static_cast<double>(n - 1), side / kMaxColumns, 1e-9});
    for (std::size_t k = 1; k < n; ++k) {
        std::int64_t range[4];
        // 8 by 8 cells are still entered, 9 by 8 make 72 and go to the wide list. CellRange is
        // asked first because it leaves range unset when it fails.
        if (!CellRange(m_boxes[k], range) || (range[1] - range[0] + 1) * (range[3] - range[2] + 1) > kMaxCells) {
            m_isWide[k] = 1;
            m_wide.push_back(static_cast<std::int64_t>(k));
            continue;
        }
        for (std::int64_t column = range[0]; column <= range[1]; ++column)
            for (std::int64_t row = range[2]; row <= range[3]; ++row)
                m_cells[Key(column, row)].push_back(static_cast<std::int64_t>(k));
    }
}

std::int64_t KxCrossingGrid::Cell(double value, double origin) const
{
    return static_cast<std::int64_t>(std::floor((value - origin) / m_cell));
}

std::uint64_t KxCrossingGrid::Key(std::int64_t column, std::int64_t row)
{
    // Both numbers stay far below 32 bits thanks to CellRange's limit, so different cells get
    // different keys.
    return (static_cast<std::uint64_t>(column) << 32) ^ static_cast<std::uint64_t>(row);
}

bool KxCrossingGrid::CellRange(const Box& box, std::int64_t range[4]) const
{
    // Tested as doubles, before Cell casts: casting a NaN or a value too large for the integer is
    // undefined.
    const double limit = 2.0 * kxcrossinggrid::kMaxColumns;
    const double columns[2] = {(box.xmin - m_x0) / m_cell, (box.xmax - m_x0) / m_cell};
    const double rows[2] = {(box.ymin - m_y0) / m_cell, (box.ymax - m_y0) / m_cell};
    for (double v : {columns[0], columns[1], rows[0], rows[1]})
        if (!std::isfinite(v) || v < -limit || v > limit) return false;
    range[0] = Cell(box.xmin, m_x0);
    range[1] = Cell(box.xmax, m_x0);
    range[2] = Cell(box.ymin, m_y0);
    range[3] = Cell(box.ymax, m_y0);
    return true;
}
