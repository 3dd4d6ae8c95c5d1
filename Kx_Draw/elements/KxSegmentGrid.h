#pragma once
// KxSegmentGrid: a uniform grid over the boxes of the segments of a line (plan units), so that the segments near
// a point are found without looking at all of them. Segment i runs from point i to point i + 1; segments are added
// in order, the last ones also one by one while a line grows. A segment whose box spans very many cells is kept in
// a list of its own that every query returns.
//
// Qt Core only; no shared state.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class KxSegmentGrid
{
public:
    /// No segment indexed.
    void Clear();
    /// Indexes the segments 0 to points.size() - 2, the cell size taken from their extent and lengths.
    void Build(const std::vector<KxPoint>& points);
    /// Adds segment `index` from a to b; ignored unless it is the next one in order (after Build).
    void Add(int index, const KxPoint& a, const KxPoint& b);
    /// The number of segments indexed (0 before Build).
    int Count() const { return m_nCount; }
    /// The segments whose box comes within `reach` of (x, y) or may (never fewer), ascending, each once.
    std::vector<int> Candidates(double x, double y, double reach) const;

private:
    std::int64_t Cell(double x, double y) const;
    std::int64_t Key(std::int64_t column, std::int64_t row) const;
    std::int64_t Column(double x) const;
    std::int64_t Row(double y) const;
    /// Both corners of the box have cell numbers that can be keyed.
    bool InRange(double x0, double y0, double x1, double y1) const;

    double m_dOriginX = 0.0;
    double m_dOriginY = 0.0;
    double m_dCell = 0.0;
    int m_nCount = 0;
    std::unordered_map<std::int64_t, std::vector<int>> m_cells;
    /// Segments spanning more cells than a query should visit.
    std::vector<int> m_wide;
};
