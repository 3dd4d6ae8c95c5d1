// KxSegmentGrid: cells of segment boxes and the queries around a point.

#include "elements/KxSegmentGrid.h"

#include <algorithm>
#include <cmath>

namespace kxsegmentgrid
{
/// A segment covering more cells goes to the wide list.
constexpr std::int64_t kMaxCells = 256;
/// Cells per axis of the key (the row in the low half).
constexpr std::int64_t kRowSpan = std::int64_t(1) << 31;
// Lower bound of the cell size. Points that all coincide have no length and no extent, and the
// divisions by the cell size need a divisor above zero.
constexpr double kMinCell = 1e-9;
/// Cell numbers beyond this are not keyed (the segment counts as wide, the query takes every segment).
constexpr double kMaxIndex = double(std::int64_t(1) << 30);

bool Keyable(double a, double b)
{
    // A NaN fails both comparisons, so a segment with such a corner goes to the wide list instead
    // of getting a key.
    return std::abs(a) < kMaxIndex && std::abs(b) < kMaxIndex;
}
} // namespace kxsegmentgrid

void KxSegmentGrid::Clear()
{
    m_cells.clear();
    m_wide.clear();
    m_nCount = 0;
    m_dCell = 0.0;
}

std::int64_t KxSegmentGrid::Column(double x) const
{
    // Floor, not truncation, so that -0.5 cells lands in column -1 and does not share column 0
    // with +0.5. The clamp comes before the cast because converting a double beyond the integer
    // range is undefined, and Candidates asks for columns even when its box is out of range.
    const double column = std::floor((x - m_dOriginX) / m_dCell);
    return std::int64_t(std::clamp(column, -kxsegmentgrid::kMaxIndex, kxsegmentgrid::kMaxIndex));
}

std::int64_t KxSegmentGrid::Row(double y) const
{
    const double row = std::floor((y - m_dOriginY) / m_dCell);
    return std::int64_t(std::clamp(row, -kxsegmentgrid::kMaxIndex, kxsegmentgrid::kMaxIndex));
}

bool KxSegmentGrid::InRange(double x0, double y0, double x1, double y1) const
{
    using kxsegmentgrid::Keyable;
    return Keyable((x0 - m_dOriginX) / m_dCell, (y0 - m_dOriginY) / m_dCell) &&
           Keyable((x1 - m_dOriginX) / m_dCell, (y1 - m_dOriginY) / m_dCell);
}

std::int64_t KxSegmentGrid::Key(std::int64_t column, std::int64_t row) const
{
    // The shift makes the row positive and keeps it below 2^32, the factor of the column, so two
    // different cells never share a key: column 0, row 0 gives 2^31, and column 1, row -1 gives
    // 2^32 + 2^31 - 1.
    return column * kxsegmentgrid::kRowSpan * 2 + (row + kxsegmentgrid::kRowSpan);
}

void KxSegmentGrid::Build(const std::vector<KxPoint>& points)
{
    using namespace kxsegmentgrid;
    Clear();
    if (points.size() < 2) return;
    double left = points[0].x, right = left, bottom = points[0].y, top = bottom, length = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        bottom = std::min(bottom, points[i].y);
        top = std::max(top, points[i].y);
        if (i > 0) length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    // Example for the cell size: (0,0), (10,0), (10,10) have a mean length of 10 and a shared
    // extent of sqrt(100 / 2) = 7.07, so the cells are 10 wide.
    const double segments = double(points.size() - 1);
    // about one segment per cell: the mean length, or the extent shared out when the segments are short
    m_dCell = std::max({length / segments, std::sqrt((right - left) * (top - bottom) / segments), kMinCell});
    m_dOriginX = left;
    m_dOriginY = bottom;
    m_cells.reserve(points.size());
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Add(int(i), points[i], points[i + 1]);
}

void KxSegmentGrid::Add(int index, const KxPoint& a, const KxPoint& b)
{
    // Dropping an index out of order keeps the indexed segments exactly 0 to m_nCount - 1, which
    // Candidates relies on when it lists them all by counting.
    if (m_dCell <= 0.0 || index != m_nCount) return;
    ++m_nCount;
    if (!InRange(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y))) {
        m_wide.push_back(index);
        return;
    }
    const std::int64_t c0 = Column(std::min(a.x, b.x));
    const std::int64_t c1 = Column(std::max(a.x, b.x));
    const std::int64_t r0 = Row(std::min(a.y, b.y));
    const std::int64_t r1 = Row(std::max(a.y, b.y));
    // A diagonal over 20 by 20 cells counts 400 and goes to the wide list, while a level segment
    // across 200 cells is still entered in each of them.
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > kxsegmentgrid::kMaxCells) {
        m_wide.push_back(index);
        return;
    }
    for (std::int64_t c = c0; c <= c1; ++c)
        for (std::int64_t r = r0; r <= r1; ++r)
            m_cells[Key(c, r)].push_back(index);
}

std::vector<int> KxSegmentGrid::Candidates(double x, double y, double reach) const
{
    std::vector<int> found = m_wide;
    if (m_dCell <= 0.0) return found;
    reach = std::abs(reach);
    const bool all = !InRange(x - reach, y - reach, x + reach, y + reach);
    const std::int64_t c0 = Column(x - reach);
    const std::int64_t c1 = Column(x + reach);
    const std::int64_t r0 = Row(y - reach);
    const std::int64_t r1 = Row(y + reach);
    // Once the query box has more cells than are occupied, probing them costs more than returning
    // everything. A reach of 5 cells spans 11 by 11 = 121 cells, too many for a grid with 100
    // occupied ones.
    if (all || (c1 - c0 + 1) * (r1 - r0 + 1) > std::int64_t(m_cells.size())) {
        // a reach wider than the line: every segment
        found.clear();
        for (int i = 0; i < m_nCount; ++i)
            found.push_back(i);
        return found;
    }
    for (std::int64_t c = c0; c <= c1; ++c)
        for (std::int64_t r = r0; r <= r1; ++r) {
            const auto at = m_cells.find(Key(c, r));
            if (at != m_cells.end()) found.insert(found.end(), at->second.begin(), at->second.end());
        }
    // A segment is stored in every cell its box touches, so it can be collected several times;
    // unique removes only neighbouring duplicates and therefore needs the sort.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}
