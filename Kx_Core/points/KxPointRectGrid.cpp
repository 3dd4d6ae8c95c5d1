// KxPointRectGrid: the points of a store inside rectangles through a grid over their positions.

#include "points/KxPointRectGrid.h"

#include "points/KxPointArray.h"

void KxPointRectGrid::Ensure()
{
    // Real indices are held in 32 bits: a store of 2^32 points would take more than half a terabyte.
    if (m_stamp == m_points.m_changeStamp && m_count == m_points.m_count) return;
    GatherPositions();
    m_cells.Build(m_x.data(), m_y.data(), m_x.size());
    m_stamp = m_points.m_changeStamp;
    m_count = m_points.m_count;
}

void KxPointRectGrid::GatherPositions()
{
    m_x.clear();
    m_y.clear();
    m_x.reserve(static_cast<std::size_t>(m_points.m_count));
    m_y.reserve(static_cast<std::size_t>(m_points.m_count));
    for (const auto& block : m_points.m_blocks)
        for (const KxPointArray::Point& p : block->points) {
            m_x.push_back(p.x);
            m_y.push_back(p.y);
        }
}

std::vector<std::int64_t> KxPointRectGrid::PointsInRects(const KxRect* rects, int count)
{
    if (m_points.m_count == 0) return {};
    Ensure();
    return m_cells.InRects(rects, count, m_x.data(), m_y.data());
}

bool KxPointRectGrid::PositionExtent(KxRect* extent)
{
    if (m_points.m_count == 0) return false;
    Ensure();
    if (!m_cells.Unplaced().empty()) return false;
    return m_cells.Extent(extent);
}
