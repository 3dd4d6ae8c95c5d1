#pragma once
// KxChainSet: the lines that connecting points make, while line building joins them. Each line is a run
// of point nodes linked both ways (a node knows its two neighbours, not which way the line runs), so
// joining two lines and turning one round cost the same whatever their length; the line knows its front
// and back node. The lines are indexed by end point (the ids of the lines with an end at each point, in
// ascending order), so the first later line that touches a line is found without a scan.
//
// A join never gives a point more line ends than it had at the start, so each point's id list keeps the
// room it got at the start.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class KxChainSet
{
public:
    using Segment = std::pair<std::int64_t, std::int64_t>;

    /// One line (first, second) per segment, ids in segment order; the points are indices below `points`.
    KxChainSet(const std::vector<Segment>& segments, std::int64_t points);

    std::int64_t Size() const { return static_cast<std::int64_t>(m_lines.size()); }
    /// False once the line has been joined into another.
    bool Alive(std::int64_t id) const { return m_lines[static_cast<size_t>(id)].front >= 0; }
    std::int64_t Front(std::int64_t id) const { return m_lines[static_cast<size_t>(id)].frontPoint; }
    std::int64_t Back(std::int64_t id) const { return m_lines[static_cast<size_t>(id)].backPoint; }

    /// The first line after `id` with an end at the back or the front of line `id`; -1 when none.
    std::int64_t FirstTouching(std::int64_t id) const;
    /// Joins line `other` into line `id` at the first shared end, in the order: other's first at id's last,
    /// other's last at id's last, other's last at id's first, other's first at id's first; the shared
    /// point is not repeated. Line `other` is no longer alive.
    void Join(std::int64_t id, std::int64_t other);
    /// The points of a live line from front to back.
    std::vector<std::int64_t> Points(std::int64_t id) const;

private:
    struct Node
    {
        std::int64_t point = -1;
        std::array<std::int64_t, 2> links{-1, -1};
    };
    /// A line's end nodes and their points.
    struct Ends
    {
        std::int64_t front = -1;
        std::int64_t back = -1;
        std::int64_t frontPoint = -1;
        std::int64_t backPoint = -1;
    };
    /// A point's id list in m_endIds.
    struct EndList
    {
        std::int64_t start = 0;
        std::int64_t count = 0;
    };

    std::int64_t PointOf(std::int64_t node) const { return m_nodes[static_cast<size_t>(node)].point; }
    std::int64_t Neighbour(std::int64_t endNode) const;
    void Relink(std::int64_t node, std::int64_t from, std::int64_t to);
    void Attach(std::int64_t end, std::int64_t dropped);
    void SetFront(Ends& line, std::int64_t node) const;
    void SetBack(Ends& line, std::int64_t node) const;
    void AddEnd(std::int64_t point, std::int64_t id);
    void RemoveEnd(std::int64_t point, std::int64_t id);
    std::int64_t NextAt(std::int64_t point, std::int64_t id) const;

    std::vector<Node> m_nodes;
    std::vector<Ends> m_lines;
    std::vector<EndList> m_endLists; ///< per point
    std::vector<std::int64_t> m_endIds;
};
