#pragma once
// KxPointRectGrid: the grid over the positions of a point store that answers which points lie in rectangles
// without a walk over all points: the cells of KxRectCells over the points' positions in storage order, so a
// cell lists real indices. It is built by the first query after any change of the points (the store's change
// stamp) and never patched.

#include "geometry/KxRect.h"
#include "points/KxRectCells.h"

#include <cstdint>
#include <vector>

class KxPointArray;

class KxPointRectGrid
{
public:
    explicit KxPointRectGrid(const KxPointArray& points) : m_points(points) {}
    KxPointRectGrid(const KxPointRectGrid&) = delete;
    KxPointRectGrid& operator=(const KxPointRectGrid&) = delete;

    /// The real indices, ascending and once each, of the points whose position lies in one of the `count`
    /// rectangles (edges included), and of the points whose position is not a number. Empty for an empty store.
    std::vector<std::int64_t> PointsInRects(const KxRect* rects, int count);
    /// The smallest rectangle holding every point's position; false for an empty store or one with a position
    /// that is not a number.
    bool PositionExtent(KxRect* extent);

private:
    /// Builds the grid where the points changed since it was built.
    void Ensure();
    /// The positions in storage order, read block by block.
    void GatherPositions();

    const KxPointArray& m_points;
    std::uint64_t m_stamp = ~std::uint64_t(0);
    std::int64_t m_count = -1;
    /// The positions the cells were built over (16 bytes a point while the grid is current).
    std::vector<double> m_x, m_y;
    KxRectCells m_cells;
};
