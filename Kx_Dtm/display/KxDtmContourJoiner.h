#pragma once
// KxDtmContourJoiner: the straight contour segments of one level joined into polylines. A segment is left out when
// its ends lie within 0.0001 m of each other or when a segment with both ends within 0.0001 m of its ends (either
// direction) came before; otherwise it is attached to the first polyline (in the order they were started) with an
// end near one of its ends - its first point near A: B goes in front; near B: A in front; its last point near A: B
// is appended; near B: A is appended - or starts a polyline of its own. Join then takes each polyline in order and,
// while a later one has an end near one of its ends (the later one's first point at its last, its first at its
// first, its last at its first, its last at its last), joins that one into it, keeping its direction. "Near" is a
// distance of at most 0.0001 m. The ends and segments are found through a hash grid of 0.0001 m cells, so that the
// work grows with the number of segments, not with its square.

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

class KxDtmContourJoiner
{
public:
    /// Attaches the segment A-B (m).
    void Add(double ax, double ay, double bx, double by);
    /// Joins the polylines and hands them out, each as x, y, x, y ...; the joiner is empty afterwards.
    std::vector<std::vector<double>> Finish();

private:
    struct Vertex
    {
        double x;
        double y;
    };
    struct Polyline
    {
        std::deque<Vertex> points;
        bool alive = true;
    };
    using CellMap = std::unordered_map<std::uint64_t, std::vector<std::int64_t>>;

    static std::uint64_t CellKey(std::int64_t cx, std::int64_t cy);
    static std::int64_t CellOf(double v);
    static bool Near(const Vertex& a, const Vertex& b);
    /// Every entry of the map in the 3 x 3 cells around the position.
    template <class F>
    static void ForNeighbours(const CellMap& map, const Vertex& v, F&& f);
    bool IsDuplicate(const Vertex& a, const Vertex& b) const;
    /// The lowest polyline with an end near the position, above `after`; -1 when none.
    std::int64_t FirstEndNear(const Vertex& v, std::int64_t after) const;
    void IndexEnd(std::int64_t line, const Vertex& v);
    void UnindexEnd(std::int64_t line, const Vertex& v);
    void IndexEnds(std::int64_t line);
    void UnindexEnds(std::int64_t line);
    /// Joins the later polyline q into p (the four cases in order); false when no end of q meets an end of p.
    bool JoinInto(Polyline& p, Polyline& q);

    std::vector<Polyline> m_lines;
    std::vector<Vertex> m_segments; ///< two vertices per accepted segment
    CellMap m_segmentCells;         ///< cell of a segment's first end -> segment numbers
    CellMap m_endCells;             ///< cell of a polyline end -> polyline numbers (one entry per end)
};
