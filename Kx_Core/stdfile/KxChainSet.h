#pragma once
// KxChainSet: the lines that connecting points make, while line building joins them. Each line is a run
// of point nodes linked both ways (a node knows its two neighbours, not which way the line runs), so
// joining two lines and turning one round cost the same whatever their length; the line knows its front
// and back node. The lines are indexed by end point (the ids of the lines with an end at each point, in
// ascending order), so the first later line that touches a line is found without a scan.
//
// A join never gives a point more line ends than it had at the start, so each point's id list keeps the
// room it got at the start: up to two ids in the list itself (a line's end, or the point two lines share),
// so that reading the list is one access; more in a common array.
//
// Nodes, lines and end lists are kept in 32 bits (fewer than 2^31 segments and points; a store of that size
// would need 200 GB): at 10^6 points the set is half the size and its random reads miss the caches less.
// PrepareAhead starts loading the end lists a later FirstTouching reads and the line a later Join takes in,
// since at that size almost every one of them is a miss and the lines taken in order read them in an order
// the processor cannot foresee.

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
    /// The points of every live line from front to back, the lines in id order. The walks of several lines go
    /// on side by side, so that their reads of scattered nodes overlap.
    std::vector<std::vector<std::int64_t>> LivePoints() const;
    /// Starts loading what FirstTouching and Join of the lines a few ids after `id` read, in a set too large for
    /// the caches; changes no line.
    void PrepareAhead(std::int64_t id);

private:
    using Index = std::int32_t;
    struct Node
    {
        Index point = -1;
        std::array<Index, 2> links{-1, -1};
    };
    /// A line's end nodes and their points.
    struct Ends
    {
        Index front = -1;
        Index back = -1;
        Index frontPoint = -1;
        Index backPoint = -1;
    };
    /// A point's id list: in `inPlace` while `start` is -1, else in m_endIds from `start`.
    struct EndList
    {
        Index start = -1;
        Index count = 0;
        std::array<Index, 2> inPlace{-1, -1};
    };

    Index PointOf(Index node) const { return m_nodes[static_cast<size_t>(node)].point; }
    Index Neighbour(Index endNode) const;
    void Relink(Index node, Index from, Index to);
    void Attach(Index end, Index dropped);
    void SetFront(Ends& line, Index node) const;
    void SetBack(Ends& line, Index node) const;
    Index* IdsOf(EndList& list) { return list.start < 0 ? list.inPlace.data() : m_endIds.data() + list.start; }
    const Index* IdsOf(const EndList& list) const
    {
        return list.start < 0 ? list.inPlace.data() : m_endIds.data() + list.start;
    }
    void AddEnd(Index point, Index id);
    void RemoveEnd(Index point, Index id);
    Index NextAt(Index point, Index id) const;

    /// The line that touched each of the last few lines PrepareAhead looked at, by id modulo the size.
    std::array<Index, 8> m_touchingAhead{};
    std::vector<Node> m_nodes;
    std::vector<Ends> m_lines;
    std::vector<EndList> m_endLists; ///< per point
    std::vector<Index> m_endIds;
};
