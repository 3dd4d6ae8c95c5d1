#pragma once
// KxPointNearestSearch: the nearest-point search of a point store over its x-order (real indices sorted by x,
// which the store builds before each search). The first search after the x-order was built scans it; the next
// one builds a 2-d tree over the x-order that answers the same. Rebuilding the x-order or moving a point in place
// drops the tree (Drop). Distances in metres.

#include "points/KxPointTree.h"

#include <cstdint>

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
    /// The nearest point through the tree, built first where it is missing.
    std::int64_t SearchTree(double x, double y, double z, double maxDistance, double maxHeightDifference);
    void BuildTree();

    const KxPointArray& m_points;
    KxPointTree m_tree;
    bool m_scanned = false;
};
