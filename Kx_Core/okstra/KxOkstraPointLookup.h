#pragma once
// KxOkstraPointLookup: the nearest point of a store within a distance while a reader adds points to it, as
// KxPointArray::GetNearestPoint (x, y only; the project's position tolerance added) answers it, without the
// store's re-sorting after each point added: a grid over the store's points, built on first use and kept up to
// date with the points the reader adds through it. Valid while only its user adds points to the store.

#include <cstdint>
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
    /// A cell of the table: its key and the first entry of its chain (-1: the slot is free).
    struct Slot
    {
        std::uint64_t key = 0;
        std::int64_t head = -1;
    };

    static std::uint64_t Key(std::int64_t cx, std::int64_t cy);
    std::int64_t CellIndex(double v) const;
    void Build();
    static std::uint64_t Mix(std::uint64_t key);
    /// The slot of the key (`mixed` its Mix): the one holding it, else the free one where it would go.
    std::size_t SlotOf(std::uint64_t key, std::uint64_t mixed) const;
    /// Makes the table hold `cells` cells at most half full.
    void Grow(std::size_t cells);

    KxPointArray& m_store;
    double m_distance;
    double m_cell;
    bool m_built = false;
    /// The cells, found by their mixed key with linear probing (one memory access per query mostly, where a
    /// table of nodes took two); a power of two long.
    std::vector<Slot> m_slots;
    std::size_t m_cells = 0;
    /// Per entry the next entry of its cell, the point and its position.
    std::vector<std::int64_t> m_next;
    std::vector<std::int64_t> m_points;
    std::vector<double> m_xy;
};
