#pragma once
// KxOkstraPointLookup: the nearest point of a store within a distance while a reader adds points to it, as
// KxPointArray::GetNearestPoint (x, y only; the project's position tolerance added) answers it, without the
// store's re-sorting after each point added: a grid over the store's points, built on first use and kept up to
// date with the points the reader adds through it. Valid while only its user adds points to the store.

#include <cstdint>
#include <unordered_map>
#include <vector>

class KxPointArray;

class KxOkstraPointLookup
{
public:
    /// `distance` (m) without the project's tolerance.
    KxOkstraPointLookup(KxPointArray& store, double distance);

    /// The nearest point within the distance, -1 when none (the first of equal distances).
    std::int64_t Nearest(double x, double y);
    /// A point the reader added.
    void Added(std::int64_t index, double x, double y);
    /// Room for `more` points to be added.
    void Reserve(std::size_t more);

private:
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy);
    std::int64_t CellIndex(double v) const;
    void Build();

    KxPointArray& m_store;
    double m_distance;
    double m_cell;
    bool m_built = false;
    /// Per cell the first entry of its chain; per entry the next entry of its cell, the point and its position.
    std::unordered_map<std::uint64_t, std::int64_t> m_heads;
    std::vector<std::int64_t> m_next;
    std::vector<std::int64_t> m_points;
    std::vector<double> m_xy;
};
