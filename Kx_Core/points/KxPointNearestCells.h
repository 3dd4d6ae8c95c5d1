#pragma once
// KxPointNearestCells: many nearest-point searches of one radius and height limit in a point store that does not
// change meanwhile, each answered as the store's own KxPointArray::GetNearestPoint(x, y, z, radius, heightLimit,
// true) answers it, without the store's x-order (a sort of every point before the first search). The points lie in
// a cell table (KxPointCellTable) of cells twice the radius wide, so that a search judges the few points of the
// 2 x 2 cells its circle meets, by the store's rules (KxPointNearestChoice.h): the nearest point within the radius,
// one with a full position and height within the height limit preferred.
//
// Those rules give the first of the candidates in x-order where two lie at the same distance, and the scan stops at
// the first candidate within 1e-8 m in plan and height of the place sought that improves on the ones before it:
// where such ties or a second point that close could let the x-order decide, the search is the store's own, so
// that the answer stays the same in every case. A radius that is not a positive finite number, and a store or a
// place too far from the origin for the cells, go to the store's own search as well.
//
// Memory: 8 bytes a slot, between two and four slots per point.
//
//     KxPointNearestCells cells(store, radius, heightLimit);   // radius and limit with the tolerances added
//     const std::int64_t found = cells.Nearest(x, y, z);       // as store.GetNearestPoint(x, y, z, ..., true)

#include "points/KxPointCellTable.h"

#include <cstdint>

class KxPointArray;

class KxPointNearestCells
{
public:
    /// Keeps the store's points; the store must not change while the searches last.
    KxPointNearestCells(KxPointArray& store, double radius, double heightLimit);

    /// The real index of the nearest point, -1 when none.
    std::int64_t Nearest(double x, double y, double z) const;
    /// Asks the processor to fetch the cells of a place searched a little later.
    void Prefetch(double x, double y) const;

private:
    /// Whether a place lies where the cells reach (finite, well within 2^52 cells of the origin).
    bool Covers(double x, double y) const;
    /// The answer of the store's rules over the points near the place; false where the x-order could decide it.
    bool Choose(double x, double y, double z, std::int64_t& found) const;

    KxPointArray& m_store;
    double m_radius;
    double m_heightLimit;
    bool m_built = false;
    KxPointCellTable m_cells;
};
