#pragma once
// KxCrossingGrid: the segments of a polyline binned in a sparse square grid whose cells are about two segments
// long, each segment's box widened beyond its own length by the reach of a rounded crossing, so that two segments
// that a crossing test can find meeting always share a cell. A segment that would fill many cells is kept apart
// and compared with every other. UI-free; one thread at a time.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class KxCrossingGrid
{
public:
    /// The segments k = 1 .. n - 1 from points[k - 1] to points[k].
    explicit KxCrossingGrid(const std::vector<KxPoint>& points);

    /// Hands every other segment whose widened box meets the one of segment i to visit, each once, until visit
    /// answers true; true when it did.
    bool VisitNear(std::int64_t i, const std::function<bool(std::int64_t)>& visit) const;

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
