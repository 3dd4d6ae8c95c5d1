#include "dtm/KxRingTree.h"

#include "dtm/KxRingPosition.h"

#include <algorithm>
#include <cmath>

namespace kxringtree
{
/// Edges of a leaf.
constexpr std::int64_t kLeafEdges = 8;
/// What a segment's reach is widened by beyond the tolerance, for the rounding of the crossings along it.
constexpr double kRounding = 1e-3;

/// Whether the segment meets the box widened by the margin (a box widened by a square holds the positions within
/// the margin of the box).
template <class Box> bool SegmentMeets(const Box& box, double x1, double y1, double x2, double y2, double margin)
{
    const double xmin = box.xmin - margin, xmax = box.xmax + margin, ymin = box.ymin - margin, ymax = box.ymax + margin;
    if (std::max(x1, x2) < xmin || std::min(x1, x2) > xmax || std::max(y1, y2) < ymin || std::min(y1, y2) > ymax)
        return false;
    double t0 = 0.0, t1 = 1.0;
    const double d[2] = {x2 - x1, y2 - y1};
    const double p[2] = {x1, y1};
    const double low[2] = {xmin, ymin}, high[2] = {xmax, ymax};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0.0) {
            if (p[axis] < low[axis] || p[axis] > high[axis]) return false;
            continue;
        }
        double a = (low[axis] - p[axis]) / d[axis], b = (high[axis] - p[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}
} // namespace kxringtree

KxRingTree::KxRingTree(std::vector<KxPoint> closedRing) : m_ring(std::move(closedRing))
{
    const auto edges = static_cast<std::int64_t>(m_ring.size()) - 1;
    if (edges < 1) return;
    m_nodes.reserve(static_cast<std::size_t>(2 * (edges / kxringtree::kLeafEdges + 1)));
    Build(0, edges);
}

std::int32_t KxRingTree::Build(std::int64_t first, std::int64_t last)
{
    const auto index = static_cast<std::int32_t>(m_nodes.size());
    m_nodes.push_back(Node{Box{0.0, 0.0, 0.0, 0.0}, first, last});
    if (last - first > kxringtree::kLeafEdges) {
        const std::int64_t middle = first + (last - first) / 2;
        const std::int32_t left = Build(first, middle);
        const std::int32_t right = Build(middle, last);
        Node& node = m_nodes[static_cast<std::size_t>(index)];
        node.left = left;
        node.right = right;
        const Box& a = m_nodes[static_cast<std::size_t>(left)].box;
        const Box& b = m_nodes[static_cast<std::size_t>(right)].box;
        node.box = Box{std::min(a.xmin, b.xmin), std::max(a.xmax, b.xmax), std::min(a.ymin, b.ymin),
                       std::max(a.ymax, b.ymax)};
        return index;
    }
    Box box{m_ring[static_cast<std::size_t>(first)].x, m_ring[static_cast<std::size_t>(first)].x,
            m_ring[static_cast<std::size_t>(first)].y, m_ring[static_cast<std::size_t>(first)].y};
    for (std::int64_t k = first + 1; k <= last; ++k) {
        const KxPoint& p = m_ring[static_cast<std::size_t>(k)];
        box = Box{std::min(box.xmin, p.x), std::max(box.xmax, p.x), std::min(box.ymin, p.y), std::max(box.ymax, p.y)};
    }
    m_nodes[static_cast<std::size_t>(index)].box = box;
    return index;
}

template <class Test, class Visit> void KxRingTree::Walk(const Test& test, const Visit& visit) const
{
    if (m_nodes.empty()) return;
    std::vector<std::int32_t> stack{0};
    while (!stack.empty()) {
        const Node& node = m_nodes[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        if (!test(node.box)) continue;
        if (node.left < 0) {
            for (std::int64_t k = node.first; k < node.last; ++k)
                visit(k);
            continue;
        }
        // Right first on the stack, so that the left runs, earlier on the ring, come out first.
        stack.push_back(node.right);
        stack.push_back(node.left);
    }
}

int KxRingTree::PosToRing(double x, double y, double tol) const
{
    // An edge within tol of the position has the position within tol of its box.
    const double margin = 2.0 * tol;
    bool on = false;
    Walk(
        [&](const Box& b) {
            return !on && x >= b.xmin - margin && x <= b.xmax + margin && y >= b.ymin - margin && y <= b.ymax + margin;
        },
        [&](std::int64_t k) {
            on = on || KxRingPosition::OnEdge(m_ring[static_cast<std::size_t>(k)],
                                              m_ring[static_cast<std::size_t>(k + 1)], x, y, tol);
        });
    if (on) return 0;
    // An edge crossing the ray towards growing x straddles y and reaches beyond x.
    bool inside = false;
    Walk([&](const Box& b) { return y >= b.ymin && y <= b.ymax && x <= b.xmax; },
         [&](std::int64_t k) {
             if (KxRingPosition::CrossesRay(m_ring[static_cast<std::size_t>(k)],
                                            m_ring[static_cast<std::size_t>(k + 1)], x, y))
                 inside = !inside;
         });
    return inside ? 2 : 1;
}

int KxRingTree::LinePosToRing(double x1, double y1, double x2, double y2, double tol) const
{
    // The walk of the whole ring changes its state only at edges within tol of the segment: a vertex touching the
    // segment, an edge crossing it, the vertex before a run of touching ones. Behind an edge farther away it goes on
    // as it would start afresh, so the edges near the segment, in ring order, stand for the whole ring.
    const double reach = 2.0 * (tol + kxringtree::kRounding);
    std::vector<KxRingPosition::Stretch> stretches;
    std::int64_t previous = -2;
    Walk([&](const Box& b) { return kxringtree::SegmentMeets(b, x1, y1, x2, y2, reach); },
         [&](std::int64_t k) {
             const KxPoint& a = m_ring[static_cast<std::size_t>(k)];
             const KxPoint& b = m_ring[static_cast<std::size_t>(k + 1)];
             const KxRingTree::Box edge{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
             if (!kxringtree::SegmentMeets(edge, x1, y1, x2, y2, reach)) return;
             if (k == previous + 1)
                 ++stretches.back().count;
             else
                 stretches.push_back({&m_ring[static_cast<std::size_t>(k)], 2});
             previous = k;
         });
    return KxRingPosition::LinePosToRing(
        stretches, [&](double x, double y) { return PosToRing(x, y, tol); }, x1, y1, x2, y2, tol);
}
