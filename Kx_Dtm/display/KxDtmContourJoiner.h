#pragma once
// KxDtmContourJoiner: the straight contour segments of one level joined into polylines. Each end of a segment is a
// crossing of the level with a model line or a model point at the level, named by a key (the line's row, or the
// line count plus the point's model index), so that ends that meet are found by their key in arrays instead of by
// their distance. A segment is left out when a segment between the same two model points came before (a model
// line on the level, given by both its triangles); a segment shorter than 0.0001 m joins its two ends into one.
// Otherwise it is attached to the first polyline (in the order they were started) with an end at one of its ends -
// its first point at A: B goes in front; at B: A in front; its last point at A: B is appended; at B: A is appended
// - or starts a polyline of its own. Finish takes each polyline in order and, while a later one has an end at one
// of its ends (the later one's first point at its last, its first at its first, its last at its first, its last
// at its last), joins that one into it, keeping its direction. Start begins the next level with the same arrays.

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class KxDtmContourJoiner
{
public:
    /// Keys run from 0 to keyCount - 1.
    explicit KxDtmContourJoiner(std::int64_t keyCount);

    /// Forgets the polylines and keys of the level before.
    void Start();
    /// Attaches the segment from A (key ka) to B (key kb); corner keys are those from cornerKeys on.
    void Add(std::int64_t ka, double ax, double ay, std::int64_t kb, double bx, double by, std::int64_t cornerKeys);
    /// Joins the polylines and hands them out, each as x, y, x, y ...
    std::vector<std::vector<double>> Finish();

private:
    struct Vertex
    {
        double x;
        double y;
    };
    /// The points run from the last of head to its first, then through tail (cheap at both ends).
    struct Polyline
    {
        std::vector<Vertex> head;
        std::vector<Vertex> tail;
        std::int64_t front = 0;
        std::int64_t back = 0;
        bool alive = true;

        std::size_t Size() const { return head.size() + tail.size(); }
        const Vertex& At(std::size_t k) const
        {
            return k < head.size() ? head[head.size() - 1 - k] : tail[k - head.size()];
        }
    };

    /// What is known of a key in the current level, kept together so that one look-up reaches all of it.
    struct KeySlot
    {
        std::uint32_t stamp = 0;
        std::int32_t owner[2] = {-1, -1};
        std::int64_t alias = 0;
    };

    KeySlot& Slot(std::int64_t key) { return m_slots[static_cast<std::size_t>(key)]; }
    const KeySlot& Slot(std::int64_t key) const { return m_slots[static_cast<std::size_t>(key)]; }
    bool Current(std::int64_t key) const { return Slot(key).stamp == m_level; }
    void Touch(std::int64_t key);
    /// The key the ones joined by short segments stand for.
    std::int64_t Root(std::int64_t key) const;
    void AddOwner(std::int64_t key, std::int32_t line);
    void RemoveOwner(std::int64_t key, std::int32_t line);
    /// The lowest polyline above `after` with an end at the key; -1 when none.
    std::int32_t FirstOwner(std::int64_t key, std::int32_t after) const;
    /// Makes b's ends a's (a short segment between them).
    void Unite(std::int64_t a, std::int64_t b);
    void JoinInto(std::int32_t p, std::int32_t q);

    std::uint32_t m_level = 0;
    std::vector<KeySlot> m_slots;
    /// Owners beyond two of a key (model points where many segments meet).
    std::unordered_multimap<std::int64_t, std::int32_t> m_moreOwners;
    std::set<std::pair<std::int64_t, std::int64_t>> m_cornerSegments;
    std::vector<Polyline> m_lines;
};
