/*
 * Sorts points into square cells over their bounding box and finds those near a ring row by row.
 * The constructor does all the building: it fixes the cell size, counts the points per cell and
 * turns the counts into start positions in one shared entry array. ForRing only reads these
 * arrays; it narrows each row to the columns the ring can touch and hands over whole cells without
 * testing single points.
 */
#include "obstasks/KxPlanGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The distance (m) from a coordinate to the interval [lo, hi]; 0 inside.
double GapToPlanCell(double p, double lo, double hi)
{
    return p < lo ? lo - p : (p > hi ? p - hi : 0.0);
}
} // namespace

KxPlanGrid::KxPlanGrid(const std::vector<double>& x, const std::vector<double>& y,
                       const std::vector<std::int64_t>& indices, double cellSize)
{
    if (indices.empty()) {
        // One empty cell keeps m_start consistent with the default single row and column.
        m_start.assign(2, 0);
        return;
    }
    double x1 = x[indices[0]], y1 = y[indices[0]];
    m_x0 = x1;
    m_y0 = y1;
    for (std::int64_t i : indices) {
        m_x0 = std::min(m_x0, x[i]);
        m_y0 = std::min(m_y0, y[i]);
        x1 = std::max(x1, x[i]);
        y1 = std::max(y1, y[i]);
    }
    const double width = x1 - m_x0, height = y1 - m_y0;
    const double n = static_cast<double>(indices.size());
    // The smallest cell that keeps the grid within 4 cells per point.
    const double smallest = std::sqrt(width * height / (4.0 * n));
    // The last term covers points on a line, where the area and so smallest are 0: 10 points along
    // 100 m give cells of at least 2.5 m, hence at most 41 columns. The 1e-6 avoids a division by
    // zero when all points coincide.
    m_cell = std::max({cellSize, smallest, 1e-6, std::max(width, height) / (4.0 * n)});
    m_columns = static_cast<std::int64_t>(width / m_cell) + 1;
    m_rows = static_cast<std::int64_t>(height / m_cell) + 1;

    std::vector<std::int64_t> cellOf(indices.size());
    m_start.assign(static_cast<std::size_t>(m_columns * m_rows + 1), 0);
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const auto c = static_cast<std::int64_t>((x[indices[k]] - m_x0) / m_cell);
        const auto r = static_cast<std::int64_t>((y[indices[k]] - m_y0) / m_cell);
        cellOf[k] = std::min(r, m_rows - 1) * m_columns + std::min(c, m_columns - 1);
        // Counting one place further on lets the running sum yield the starts: counts 2, 0, 3
        // become 0, 2, 2, 5.
        ++m_start[cellOf[k] + 1];
    }
    for (std::size_t c = 1; c < m_start.size(); ++c)
        m_start[c] += m_start[c - 1];
    m_entries.resize(indices.size());
    // A copy advances while filling, so m_start keeps the cell starts; points of one cell stay in
    // the order of indices.
    std::vector<std::int64_t> fill(m_start.begin(), m_start.end() - 1);
    for (std::size_t k = 0; k < indices.size(); ++k)
        m_entries[fill[cellOf[k]]++] = indices[k];
}

void KxPlanGrid::ForRing(double px, double py, double inner, double outer,
                         const std::function<void(std::int64_t)>& visit) const
{
    // Written as a negation so that a NaN radius is turned away too.
    if (m_entries.empty() || !(outer >= 0)) return;
    // A point is put into its cell by a division: widen the ring by more than that rounding.
    const double pad = 1e-9 + 1e-12 * (std::abs(m_x0) + std::abs(m_y0) + m_cell + outer);
    outer += pad;
    inner -= pad;
    const auto firstRow =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor((py - outer - m_y0) / m_cell)));
    const auto lastRow =
        std::min<std::int64_t>(m_rows - 1, static_cast<std::int64_t>(std::floor((py + outer - m_y0) / m_cell)));
    for (std::int64_t r = firstRow; r <= lastRow; ++r) {
        const double lo = m_y0 + static_cast<double>(r) * m_cell;
        const double near = GapToPlanCell(py, lo, lo + m_cell);
        const double far = std::max(std::abs(py - lo), std::abs(py - lo - m_cell));
        // Half the chord that the outer circle cuts at the row's nearest edge: outer 5 and near 3
        // reach 4 to either side.
        const double reach = std::sqrt(std::max(0.0, outer * outer - near * near));
        // Cells whose farthest corner lies inside the inner circle hold no point of the ring.
        const double hole = inner > far ? std::sqrt(inner * inner - far * far) : -1.0;
        const auto firstColumn =
            std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor((px - reach - m_x0) / m_cell)));
        const auto lastColumn =
            std::min<std::int64_t>(m_columns - 1, static_cast<std::int64_t>(std::floor((px + reach - m_x0) / m_cell)));
        for (std::int64_t c = firstColumn; c <= lastColumn; ++c) {
            const double left = m_x0 + static_cast<double>(c) * m_cell;
            const double farX = std::max(std::abs(px - left), std::abs(px - left - m_cell));
            // A hole of -1 skips nothing, since farX is never negative.
            if (farX < hole) continue;
            const std::int64_t cell = r * m_columns + c;
            for (std::int64_t e = m_start[cell]; e < m_start[cell + 1]; ++e)
                visit(m_entries[e]);
        }
    }
}
