#pragma once
// KxSonarNeighbours: the nearest-point search of the sonar filter over the points in their easting order
// (places 0 to n-1). A search from a place looks among the unmarked points only - forward at the later places, with
// bothWays also backward at the earlier ones, with heightsOnly only at points with a height - and gives the nearest
// one by horizontal distance. Of points at the same distance the first one met walking away from the place in
// easting order wins, forward before backward: the result of a scan along the easting order from the place, found
// here through a k-d tree whose nodes count their unmarked points, so that points of equal easting (survey lines)
// and far points cost a logarithmic search instead of a strip scan. A search starts at the place's neighbours in the
// easting order and climbs the tree from the place's own leaf.
//
//     KxSonarNeighbours index(xs, ys, withHeight);
//     index.SetMark(place, -3);
//     const KxSonarNeighbours::Found near = index.Nearest(place, true, false);
//
// Marks are the filter's values (0 unmarked); the index keeps its own copy, set through SetMark.

#include <cstdint>
#include <vector>

class KxSonarNeighbours
{
public:
    /// The nearest point found: its place (-1 when none) and distance (1e20 when none).
    struct Found
    {
        std::int64_t place = -1;
        double distance = 1e20;
    };

    /// Over the eastings, northings and height flags of the places (equal lengths).
    KxSonarNeighbours(const std::vector<double>& xs, const std::vector<double>& ys,
                      const std::vector<bool>& withHeight);

    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_xs.size()); }
    std::int64_t GetMark(std::int64_t place) const { return m_marks[static_cast<std::size_t>(place)]; }
    void SetMark(std::int64_t place, std::int64_t mark);

    /// The nearest unmarked point of another place (see above).
    Found Nearest(std::int64_t place, bool bothWays, bool heightsOnly) const;

private:
    struct Node
    {
        double minX, maxX, minY, maxY;
        std::int64_t minPlace, maxPlace;
        std::int64_t begin, end; ///< range of the tree order
        std::int64_t unmarked = 0;
        std::int64_t unmarkedWithHeight = 0;
        std::int32_t left = -1, right = -1, parent = -1;
    };
    /// A point in the tree order: its position, its place and whether it is unmarked (1) and has a height (2).
    struct Entry
    {
        double x;
        double y;
        std::int64_t place;
        std::uint8_t flags;
    };
    struct Query;
    static constexpr std::uint8_t kUnmarked = 1;
    static constexpr std::uint8_t kWithHeight = 2;

    std::int32_t Build(std::int64_t begin, std::int64_t end, std::int32_t parent);
    void Count(std::size_t place, std::int64_t change);
    void Seed(std::int64_t place, Query& query) const;
    static bool Encloses(const Node& node, const Query& query);
    void Search(std::int32_t node, double boxSquare, Query& query) const;
    static double BoxSquare(const Node& node, double x, double y);

    std::vector<double> m_xs;
    std::vector<double> m_ys;
    std::vector<std::int64_t> m_marks;
    std::vector<Entry> m_entries;        ///< the points grouped by leaf
    std::vector<std::int64_t> m_entryOf; ///< the entry of each place
    std::vector<std::int32_t> m_leafOf;  ///< the leaf of each place
    std::vector<Node> m_nodes;
};
