#pragma once
// KxCrossingGrid: the segments of a polyline binned in a sparse square grid whose cells are about two segments
// long, each segment's box widened beyond its own length by the reach of a rounded crossing, so that two segments
// that a crossing test can find meeting always share a cell. A segment that would fill many cells is kept apart
// and compared with every other. UI-free; one thread at a time.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class KxCrossingGrid
{
public:
    /// The segments k = 1 .. n - 1 from points[k - 1] to points[k].
    explicit KxCrossingGrid(const std::vector<KxPoint>& points);

    /// Hands every other segment whose widened box meets the one of segment i to visit, each once, until visit
    /// answers true; true when it did. The visit is called in place (an outline of close segments offers each
    /// segment thousands of others).
    template <class Visit> bool VisitNear(std::int64_t i, const Visit& visit) const;

private:
    struct Box
    {
        double xmin, xmax, ymin, ymax;
        bool Meets(const Box& other) const
        {
            return xmin <= other.xmax && other.xmin <= xmax && ymin <= other.ymax && other.ymin <= ymax;
        }
    };
    std::int64_t Cell(double value, double origin) const;
    static std::uint64_t Key(std::int64_t column, std::int64_t row);
    bool CellRange(const Box& box, std::int64_t range[4]) const;

    std::vector<Box> m_boxes;
    std::unordered_map<std::uint64_t, std::vector<std::int64_t>> m_cells;
    std::vector<std::int64_t> m_wide;
    std::vector<char> m_isWide;
    mutable std::vector<std::int64_t> m_seen;
    mutable std::int64_t m_stamp = 0;
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_cell = 1.0;
};

template <class Visit> bool KxCrossingGrid::VisitNear(std::int64_t i, const Visit& visit) const
{
    const auto count = static_cast<std::int64_t>(m_boxes.size());
    if (i < 1 || i >= count) return false;
    const Box& own = m_boxes[static_cast<std::size_t>(i)];
    const std::int64_t stamp = ++m_stamp;
    const auto offer = [&](std::int64_t j) {
        if (j == i || m_seen[static_cast<std::size_t>(j)] == stamp) return false;
        m_seen[static_cast<std::size_t>(j)] = stamp;
        return own.Meets(m_boxes[static_cast<std::size_t>(j)]) && visit(j);
    };
    if (m_isWide[static_cast<std::size_t>(i)]) {
        for (std::int64_t j = 1; j < count; ++j)
            if (offer(j)) return true;
        return false;
    }
    for (const std::int64_t j : m_wide)
        if (offer(j)) return true;
    std::int64_t range[4];
    CellRange(own, range);
    for (std::int64_t column = range[0]; column <= range[1]; ++column) {
        for (std::int64_t row = range[2]; row <= range[3]; ++row) {
            const auto found = m_cells.find(Key(column, row));
            if (found == m_cells.end()) continue;
            for (const std::int64_t j : found->second)
                if (offer(j)) return true;
        }
    }
    return false;
}
