#pragma once
// KxRingTree: a closed ring of plan positions (the first repeated at the end) with its edges in a tree of boxes over
// runs of consecutive edges, so that a position or a segment is classed against the ring as the walk of the whole
// ring classes it (KxDtmCore::PosToRing, KxDtmCore::LinePosToRing) while looking only at the edges that can count:
// those within reach of the position or the segment, and those the position's ray towards growing x can cross.
// A run of consecutive edges along a boundary has a tight box, so a long segment across the ring meets few of them.
// UI-free; any thread.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <vector>

class KxRingTree
{
public:
    explicit KxRingTree(std::vector<KxPoint> closedRing);

    /// 0 within tol of an edge, 2 inside, 1 outside.
    int PosToRing(double x, double y, double tol) const;
    /// 0 along, 1 outside, 2 inside, -1/-2 touching, 3 crossing (KxRingPosition::LinePosToRing).
    int LinePosToRing(double x1, double y1, double x2, double y2, double tol) const;

private:
    struct Box
    {
        double xmin, xmax, ymin, ymax;
    };
    struct Node
    {
        Box box;
        /// The edges first .. last - 1 (edge k runs from vertex k to vertex k + 1).
        std::int64_t first, last;
        std::int32_t left = -1, right = -1;
    };
    std::int32_t Build(std::int64_t first, std::int64_t last);
    /// The edges whose node boxes pass the test, in ring order.
    template <class Test, class Visit> void Walk(const Test& test, const Visit& visit) const;

    std::vector<KxPoint> m_ring;
    std::vector<Node> m_nodes;
};
