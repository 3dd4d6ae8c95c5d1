/*
 * Sorts the texts' anchors into square cells and answers a rectangle query by widening the
 * rectangle by the reach of the boxes, so no box is stored. Build starts from a blank grid and
 * clears the reach; Note may then only widen it or set m_unbounded, after which Find returns every
 * position until the next Build. Find appends candidates, some of which may not overlap the
 * rectangle.
 */
#include "sheet/KxSheetTextGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
/// About four texts per cell, at most 2048 cells a side.
constexpr double kTextGridSide = 2048.0;
} // namespace

bool KxSheetTextGrid::Reach(double x, double y, const KxRect& box)
{
    // An empty box counts as held: it neither widens the reach nor sets m_unbounded.
    if (box.IsRectEmpty()) return true;
    const double left = x - box.left;
    const double right = box.right - x;
    const double down = y - box.bottom;
    const double up = box.top - y;
    const double spread = box.Width() + box.Height();
    // Tested before any member changes, as an infinite reach would stay for good and std::max
    // would silently pass over a NaN.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(down) || !std::isfinite(up) ||
        !std::isfinite(spread))
        return false;
    // The reach starts at 0 and only grows. Anchor x 10 with a box from 12 to 20 gives left -2,
    // which changes nothing, and right 10.
    m_left = std::max(m_left, left);
    m_right = std::max(m_right, right);
    m_down = std::max(m_down, down);
    m_up = std::max(m_up, up);
    m_spread = std::max(m_spread, spread);
    return true;
}

void KxSheetTextGrid::Build(const std::vector<Entry>& texts)
{
    *this = KxSheetTextGrid();
    KxRect extent;
    std::int64_t anchored = 0;
    for (const Entry& text : texts) {
        m_all.push_back(text.position);
        if (!Reach(text.x, text.y, text.box)) m_unbounded = true;
        // Such an anchor has no cell. With a box that is not empty it has already set m_unbounded,
        // so m_always matters for those with an empty box.
        if (!std::isfinite(text.x) || !std::isfinite(text.y)) {
            m_always.push_back(text.position);
            continue;
        }
        extent.AddPoint(text.x, text.y, 1);
        ++anchored;
    }
    // m_nx stays 0 here, which Find takes as a grid without cells.
    if (anchored == 0) return;
    // 400 anchors give sqrt(100) = 10 cells along the longer side of the extent.
    const double side = std::clamp(std::sqrt(static_cast<double>(anchored) / 4.0), 1.0, kTextGridSide);
    m_x0 = extent.left;
    m_y0 = extent.bottom;
    // The larger quotient keeps the cells square; 1e-6 avoids a division by zero when all anchors
    // coincide.
    m_cell = std::max({extent.Width() / side, extent.Height() / side, 1e-6});
    // The extra column takes the anchors on the far edge: width 100 and cell 10 give 11 columns,
    // and x = 100 falls into column 10.
    m_nx = static_cast<std::int64_t>(extent.Width() / m_cell) + 1;
    m_ny = static_cast<std::int64_t>(extent.Height() / m_cell) + 1;
    const auto cellOf = [this](const Entry& text) {
        const auto cx = std::clamp<std::int64_t>(static_cast<std::int64_t>((text.x - m_x0) / m_cell), 0, m_nx - 1);
        const auto cy = std::clamp<std::int64_t>(static_cast<std::int64_t>((text.y - m_y0) / m_cell), 0, m_ny - 1);
        return static_cast<std::size_t>(cy * m_nx + cx);
    };
    // Two rounds: count the texts of each cell, then place them (in ascending order of position).
    m_start.assign(static_cast<std::size_t>(m_nx * m_ny + 1), 0);
    // Counting one slot further on lets the sums below become start offsets: counts 2, 0, 3 give
    // 0, 2, 2, 5.
    for (const Entry& text : texts) {
        if (std::isfinite(text.x) && std::isfinite(text.y)) ++m_start[cellOf(text) + 1];
    }
    for (std::size_t c = 1; c < m_start.size(); ++c)
        m_start[c] += m_start[c - 1];
    m_items.resize(static_cast<std::size_t>(m_start.back()));
    // The cursors advance in a copy, because Find needs m_start unchanged.
    std::vector<std::int64_t> fill(m_start.begin(), m_start.end() - 1);
    for (const Entry& text : texts) {
        if (std::isfinite(text.x) && std::isfinite(text.y))
            m_items[static_cast<std::size_t>(fill[cellOf(text)]++)] = text.position;
    }
}

void KxSheetTextGrid::Note(double x, double y, const KxRect& box)
{
    if (!Reach(x, y, box)) m_unbounded = true;
}

void KxSheetTextGrid::Find(const KxRect& rect, std::vector<std::int32_t>& positions) const
{
    if (m_unbounded || rect.IsRectEmpty()) {
        positions.insert(positions.end(), m_all.begin(), m_all.end());
        return;
    }
    positions.insert(positions.end(), m_always.begin(), m_always.end());
    if (m_nx == 0) return;
    // A box overlapping the rectangle has its anchor at most m_right left of the rectangle, m_left right of it,
    // m_up below and m_down above it.
    const double left = (rect.left - m_right - m_x0) / m_cell;
    const double right = (rect.right + m_left - m_x0) / m_cell;
    const double bottom = (rect.bottom - m_up - m_y0) / m_cell;
    const double top = (rect.top + m_down - m_y0) / m_cell;
    // Written as a negation so that a NaN bound enters this branch too.
    if (!(right >= 0.0 && top >= 0.0 && left < static_cast<double>(m_nx) && bottom < static_cast<double>(m_ny))) {
        // Nothing near, or a rectangle that is not finite: then every text is tested.
        if (!(std::isfinite(left) && std::isfinite(right) && std::isfinite(bottom) && std::isfinite(top)))
            positions.insert(positions.end(), m_items.begin(), m_items.end());
        return;
    }
    // One cell of margin covers rounding: left 3.4 starts at column 2.
    const auto x1 = static_cast<std::int64_t>(std::max(left - 1.0, 0.0));
    // Limited before the cast, since a huge double does not fit the integer.
    const auto x2 = std::min(static_cast<std::int64_t>(std::min(right, static_cast<double>(m_nx))), m_nx - 1);
    const auto y1 = static_cast<std::int64_t>(std::max(bottom - 1.0, 0.0));
    const auto y2 = std::min(static_cast<std::int64_t>(std::min(top, static_cast<double>(m_ny))), m_ny - 1);
    // The cells of a row lie side by side in m_items, so one range covers x1 to x2.
    for (std::int64_t cy = y1; cy <= y2; ++cy) {
        const auto row = static_cast<std::size_t>(cy * m_nx);
        const auto from = static_cast<std::size_t>(m_start[row + static_cast<std::size_t>(x1)]);
        const auto to = static_cast<std::size_t>(m_start[row + static_cast<std::size_t>(x2) + 1]);
        positions.insert(positions.end(), m_items.begin() + static_cast<std::ptrdiff_t>(from),
                         m_items.begin() + static_cast<std::ptrdiff_t>(to));
    }
}
