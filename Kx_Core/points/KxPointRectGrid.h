#pragma once
// KxPointRectGrid: the grid over the positions of a point store that answers which points lie in rectangles
// without a walk over all points. Cells of equal size over the extent of the positions (metres); each cell
// lists the real indices of its points ascending, held in 32 bits. It is built by the first query after any
// change of the points (the store's change stamp) and never patched.

#include "geometry/KxRect.h"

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
    struct Cells
    {
        std::uint64_t stamp = ~std::uint64_t(0);
        std::int64_t count = -1;
        double minX = 0.0, minY = 0.0, cellsPerX = 0.0, cellsPerY = 0.0;
        /// The extent of the positions that are numbers.
        KxRect extent;
        int columns = 0, rows = 0;
        /// cellStart[c] .. cellStart[c + 1] - 1: the places of cell c's points in `points`.
        std::vector<std::uint32_t> cellStart;
        std::vector<std::uint32_t> points;
        /// Points whose position is not a number.
        std::vector<std::uint32_t> unplaced;
    };

    /// Builds the grid where the points changed since it was built.
    void Ensure();
    /// The column and row counts and the scale of the cells over the extent of the positions.
    void Layout();
    /// Sorts the points into their cells, each cell ascending.
    void Fill();
    int Column(double x) const;
    int Row(double y) const;
    /// Appends the points of the cells the rectangle meets, testing those of the edge cells.
    void CollectCells(const KxRect& rect, std::vector<std::int64_t>& indices) const;

    const KxPointArray& m_points;
    Cells m_cells;
};
