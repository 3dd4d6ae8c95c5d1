#pragma once
// KxDtmContourJoiner: the straight contour segments of one level joined into polylines. Each end of a segment is a
// crossing of the level with a model line or a model point at the level, named by a key (the line's two model
// indices, or kCornerKey plus the point's model index), so that ends that meet are found by their key in a small
// table of the level instead of by their distance. A segment is left out when a segment between the same two model
// points came before (a model line on the level, given by both its triangles); a segment shorter than 0.0001 m
// joins its two ends into one. Otherwise it is attached to the first polyline (in the order they were started)
// with an end at one of its ends - its first point at A: B goes in front; at B: A in front; its last point at A: B
// is appended; at B: A is appended - or starts a polyline of its own. Finish takes each polyline in order and,
// while a later one has an end at one of its ends (the later one's first point at its last, its first at its
// first, its last at its first, its last at its last), joins that one into it, keeping its direction. The
// vertices of a level sit in one pool, each linked to its neighbours, so that growing and joining never copies.

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class KxDtmContourJoiner
{
public:
    /// The key of a model point at the level is this bit plus its model index.
    static constexpr std::uint64_t kCornerKey = std::uint64_t{1} << 63;
    /// The key of the model line between the model indices.
    static std::uint64_t LineKey(std::int64_t a, std::int64_t b)
    {
        const auto low = static_cast<std::uint64_t>(a < b ? a : b);
        const auto high = static_cast<std::uint64_t>(a < b ? b : a);
        return (low << 32) | high;
    }

    /// Forgets the polylines and keys of the level before; segments the number of segments the level will get.
    void Start(std::size_t segments);
    /// Attaches the segment from A (key ka) to B (key kb).
    void Add(std::uint64_t ka, double ax, double ay, std::uint64_t kb, double bx, double by);
    /// Joins the polylines and hands them out, each as x, y, x, y ...
    std::vector<std::vector<double>> Finish();

private:
    /// A vertex of the pool: its position and its two neighbours (-1 where the polyline ends).
    struct Node
    {
        double x;
        double y;
        std::int32_t link[2];
    };
    /// A polyline runs from the node first to the node last; front and back are the keys of its ends.
    struct Polyline
    {
        std::int32_t first;
        std::int32_t last;
        std::uint64_t front;
        std::uint64_t back;
        std::int64_t size;
        bool alive;
    };
    /// What is known of a key in the current level, kept together so that one look-up reaches all of it.
    struct KeySlot
    {
        std::uint64_t key;
        std::uint64_t alias;
        std::int32_t owner[2];
    };

    /// An empty table of at least that many places (a power of two).
    void Allocate(std::size_t places);
    /// Puts the slot of a key the table lacks in its place.
    KeySlot& Place(const KeySlot& slot);
    /// The slot of the key; null when the level has not seen it.
    KeySlot* Find(std::uint64_t key);
    const KeySlot* Find(std::uint64_t key) const;
    /// Room for that many more keys (a larger table when the level brings more keys than it announced).
    void Reserve(std::size_t keys);
    /// The slot of the key, made when the level has not seen it.
    KeySlot& Touch(std::uint64_t key);
    /// The slot of the key the ones joined by short segments stand for.
    KeySlot& RootSlot(std::uint64_t key);
    void AddOwner(KeySlot& slot, std::int32_t line);
    void RemoveOwner(KeySlot& slot, std::int32_t line);
    void RemoveOwner(std::uint64_t key, std::int32_t line);
    /// The lowest polyline above `after` with an end at the key; -1 when none.
    std::int32_t FirstOwner(const KeySlot& slot, std::int32_t after) const;
    std::int32_t FirstOwner(std::uint64_t key, std::int32_t after) const;
    /// Makes b's ends a's (a short segment between them).
    void Unite(std::uint64_t a, std::uint64_t b);
    void JoinInto(std::int32_t p, std::int32_t q);
    std::int32_t NewNode(double x, double y);
    /// Links the end node to the node in its free place.
    void Link(std::int32_t end, std::int32_t node);
    /// Drops the end node of a polyline: its one neighbour, whose place for it becomes free.
    std::int32_t Unlink(std::int32_t end);

    std::vector<KeySlot> m_slots;
    std::size_t m_mask = 0;
    int m_bits = 4;
    std::size_t m_used = 0;
    std::vector<Node> m_nodes;
    /// Owners beyond two of a key (model points where many segments meet).
    std::unordered_multimap<std::uint64_t, std::int32_t> m_moreOwners;
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_cornerSegments;
    std::vector<Polyline> m_lines;
};
