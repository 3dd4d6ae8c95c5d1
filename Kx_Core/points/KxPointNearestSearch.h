#pragma once
// KxPointNearestSearch: the nearest-point search of a point store over its x-order (real indices sorted by x,
// which the store builds before each search). The first search after the x-order was built scans it; the next
// one builds a grid over the x-order (in linear time) that answers the same, and a search the grid does not suit
// (a wide radius, a dense cluster) goes through a 2-d tree built for it. Rebuilding the x-order or moving a point
// in place drops both (Drop). Distances in metres.

#include "points/KxPointNearestGrid.h"
#include "points/KxPointTree.h"

#include <cstdint>
#include <vector>

class KxPointArray;

class KxPointNearestSearch
{
public:
    explicit KxPointNearestSearch(const KxPointArray& points) : m_points(points) {}
    KxPointNearestSearch(const KxPointNearestSearch&) = delete;
    KxPointNearestSearch& operator=(const KxPointNearestSearch&) = delete;

    /// The nearest point within maxDistance, preferring one with a height within maxHeightDifference; -1 when
    /// none. The store is not empty and its x-order is built.
    std::int64_t Nearest(double x, double y, double z, double maxDistance, double maxHeightDifference);
    void Drop();

private:
    /// The nearest point by a scan of the x-order.
    std::int64_t Scan(double x, double y, double z, double maxDistance, double maxHeightDifference) const;
    /// The nearest point through the grid or the tree, built first where it is missing.
    std::int64_t SearchIndex(double x, double y, double z, double maxDistance, double maxHeightDifference);
    /// The positions and real indices at their x-order ranks; false when the x-order is not a permutation of the
    /// points.
    bool GatherPositions(std::vector<double>& xs, std::vector<double>& ys, std::vector<std::uint32_t>& keys) const;
    void BuildGrid();
    void BuildTree();

    const KxPointArray& m_points;
    KxPointNearestGrid m_grid;
    KxPointTree m_tree;
    bool m_scanned = false;
    bool m_gridTried = false;
};
