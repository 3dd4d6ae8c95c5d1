/*
 * Answers nearest-point queries over points numbered by place, by walking a k-d tree built once in
 * the constructor. Marks change through SetMark, which keeps the counts of unmarked points right
 * from a leaf up to the root; Nearest reads those counts to skip whole subtrees. A query travels
 * as one Query object through Seed and Search, and each hit taken shrinks the bound that prunes
 * the rest. The positions never change after construction, so boxes and tree order stay fixed
 * while flags and counts move.
 */
#include "sonar/KxSonarNeighbours.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxsonarneighbours
{
// A range of at most 8 points stays a leaf; 9 points split into 4 and 5.
constexpr std::int64_t kLeafSize = 8;
/// The places on either side whose points start a search.
constexpr std::int64_t kSeeds = 2;
/// The squared distances of boxes and points are a filter only: a point is taken on its distance (the square root),
/// compared as the scan compares it. The margin keeps every point whose distance equals the best one.
constexpr double kSquareMargin = 1.0 + 1e-9;
} // namespace kxsonarneighbours

// The state of one search. The bound is compared with squared distances and stays infinite until
// the first Take, so nothing is pruned before there is a hit.
struct KxSonarNeighbours::Query
{
    std::int64_t place;
    double x;
    double y;
    bool bothWays;
    std::uint8_t wanted;
    Found best;
    double bound = std::numeric_limits<double>::infinity();

    /// Whether the point at place q, at distance d, comes before the best one so far: nearer, or as near and met
    /// earlier by the scan (forward before backward, nearer places first).
    bool Better(double d, std::int64_t q) const
    {
        // Seen from place 10, equal distances rank 11 before 12, and 12 before 9. The same point
        // met twice is not better than itself, so a seed found again in the tree changes nothing.
        if (d != best.distance) return d < best.distance;
        if (best.place < 0) return false;
        const bool forward = q > place;
        const bool bestForward = best.place > place;
        if (forward != bestForward) return forward;
        return forward ? q < best.place : q > best.place;
    }
    void Take(double d, std::int64_t q)
    {
        best = Found{q, d};
        // Squaring a rounded root can land just below the original square; without the margin a
        // point at an equal distance could be dropped before Better decides the tie.
        bound = d * d * kxsonarneighbours::kSquareMargin;
    }
};

KxSonarNeighbours::KxSonarNeighbours(const std::vector<double>& xs, const std::vector<double>& ys,
                                     const std::vector<bool>& withHeight)
    : m_xs(xs), m_ys(ys), m_marks(xs.size(), 0), m_entries(xs.size()), m_entryOf(xs.size(), -1), m_leafOf(xs.size(), -1)
{
    for (std::size_t k = 0; k < m_entries.size(); ++k)
        m_entries[k] = Entry{xs[k], ys[k], static_cast<std::int64_t>(k),
                             static_cast<std::uint8_t>(kUnmarked | (withHeight[k] ? kWithHeight : 0))};
    // Only an estimate: 36 points reserve 11 nodes but give 15. Growth does no harm because Build
    // keeps indices, not references, across its recursion.
    m_nodes.reserve(2 * m_entries.size() / static_cast<std::size_t>(kxsonarneighbours::kLeafSize) + 2);
    if (!m_entries.empty()) Build(0, GetCount(), -1);
}

std::int32_t KxSonarNeighbours::Build(std::int64_t begin, std::int64_t end, std::int32_t parent)
{
    const auto id = static_cast<std::int32_t>(m_nodes.size());
    const Entry& first = m_entries[static_cast<std::size_t>(begin)];
    Node node{first.x, first.x, first.y, first.y, first.place, first.place, begin, end};
    node.parent = parent;
    for (std::int64_t k = begin; k < end; ++k) {
        const Entry& e = m_entries[static_cast<std::size_t>(k)];
        node.minX = std::min(node.minX, e.x);
        node.maxX = std::max(node.maxX, e.x);
        node.minY = std::min(node.minY, e.y);
        node.maxY = std::max(node.maxY, e.y);
        node.minPlace = std::min(node.minPlace, e.place);
        node.maxPlace = std::max(node.maxPlace, e.place);
        ++node.unmarked;
        if (e.flags & kWithHeight) ++node.unmarkedWithHeight;
    }
    // The node is stored before its children, so its id is fixed; the links follow by index below,
    // since the recursion may move the vector.
    m_nodes.push_back(node);
    if (end - begin <= kxsonarneighbours::kLeafSize) {
        for (std::int64_t k = begin; k < end; ++k) {
            const auto place = static_cast<std::size_t>(m_entries[static_cast<std::size_t>(k)].place);
            // The lookups can be filled only at a leaf, when no further partition will move these
            // entries.
            m_leafOf[place] = id;
            m_entryOf[place] = k;
        }
        return id;
    }
    const bool alongX = node.maxX - node.minX >= node.maxY - node.minY;
    const std::int64_t middle = begin + (end - begin) / 2;
    // Splits at the median of the longer box side. Equal coordinates may fall on both sides, which
    // is fine because each child takes its box from its own entries.
    std::nth_element(m_entries.begin() + begin, m_entries.begin() + middle, m_entries.begin() + end,
                     [alongX](const Entry& a, const Entry& b) { return alongX ? a.x < b.x : a.y < b.y; });
    const std::int32_t left = Build(begin, middle, id);
    const std::int32_t right = Build(middle, end, id);
    m_nodes[static_cast<std::size_t>(id)].left = left;
    m_nodes[static_cast<std::size_t>(id)].right = right;
    return id;
}

void KxSonarNeighbours::SetMark(std::int64_t place, std::int64_t mark)
{
    const auto k = static_cast<std::size_t>(place);
    const bool wasFree = m_marks[k] == 0;
    m_marks[k] = mark;
    // The counts change only when a mark goes from zero to non-zero or back; replacing -3 by 5
    // just stores the value.
    if (wasFree == (mark == 0)) return;
    Entry& entry = m_entries[static_cast<std::size_t>(m_entryOf[k])];
    entry.flags = static_cast<std::uint8_t>(mark == 0 ? entry.flags | kUnmarked : entry.flags & ~kUnmarked);
    Count(k, mark == 0 ? 1 : -1);
}

void KxSonarNeighbours::Count(std::size_t place, std::int64_t change)
{
    const bool height = (m_entries[static_cast<std::size_t>(m_entryOf[place])].flags & kWithHeight) != 0;
    // Climbs from the leaf to the root, whose parent is -1, so every box holding the point is
    // adjusted.
    for (std::int32_t node = m_leafOf[place]; node >= 0; node = m_nodes[static_cast<std::size_t>(node)].parent) {
        Node& n = m_nodes[static_cast<std::size_t>(node)];
        n.unmarked += change;
        if (height) n.unmarkedWithHeight += change;
    }
}

double KxSonarNeighbours::BoxSquare(const Node& node, double x, double y)
{
    // Inside the box's range an axis adds nothing. For a box from 0 to 10 on both axes, the point
    // (13, 14) gives 3 and 4, hence 25.
    const double dx = node.minX > x ? node.minX - x : (x > node.maxX ? x - node.maxX : 0.0);
    const double dy = node.minY > y ? node.minY - y : (y > node.maxY ? y - node.maxY : 0.0);
    return dx * dx + dy * dy;
}

KxSonarNeighbours::Found KxSonarNeighbours::Nearest(std::int64_t place, bool bothWays, bool heightsOnly) const
{
    if (place < 0 || place >= GetCount()) return Found();
    const auto k = static_cast<std::size_t>(place);
    const std::uint8_t wanted = heightsOnly ? kUnmarked | kWithHeight : kUnmarked;
    Query query{place, m_xs[k], m_ys[k], bothWays, wanted, Found()};
    // The neighbours in the easting order first: mostly near, they bound the tree search from its start.
    for (std::int64_t step = 1; step <= kxsonarneighbours::kSeeds; ++step) {
        Seed(place + step, query);
        if (bothWays) Seed(place - step, query);
    }
    // From the place's own leaf upwards: each step searches the sibling subtree, until the circle of the best
    // distance lies inside the box reached, beyond which every point is farther.
    std::int32_t node = m_leafOf[k];
    // The own leaf's box contains the point, so its distance is 0.
    Search(node, 0.0, query);
    for (;;) {
        const Node& reached = m_nodes[static_cast<std::size_t>(node)];
        if (reached.parent < 0 || Encloses(reached, query)) break;
        const Node& parent = m_nodes[static_cast<std::size_t>(reached.parent)];
        const std::int32_t sibling = parent.left == node ? parent.right : parent.left;
        Search(sibling, BoxSquare(m_nodes[static_cast<std::size_t>(sibling)], query.x, query.y), query);
        node = reached.parent;
    }
    return query.best;
}

bool KxSonarNeighbours::Encloses(const Node& node, const Query& query)
{
    const double r = query.best.distance;
    // The comparisons are strict, so a point outside the box at exactly the best distance is still
    // visited and can win the tie. Without a hit the climb goes on to the root.
    return query.best.place >= 0 && query.x - node.minX > r && node.maxX - query.x > r && query.y - node.minY > r &&
           node.maxY - query.y > r;
}

void KxSonarNeighbours::Seed(std::int64_t place, Query& query) const
{
    if (place < 0 || place >= GetCount()) return;
    const Entry& e = m_entries[static_cast<std::size_t>(m_entryOf[static_cast<std::size_t>(place)])];
    if ((e.flags & query.wanted) != query.wanted) return;
    const double dx = query.x - e.x;
    const double dy = query.y - e.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (query.Better(d, place)) query.Take(d, place);
}

void KxSonarNeighbours::Search(std::int32_t id, double boxSquare, Query& query) const
{
    const Node& node = m_nodes[static_cast<std::size_t>(id)];
    if (boxSquare > query.bound) return;
    if ((query.wanted & kWithHeight ? node.unmarkedWithHeight : node.unmarked) == 0) return;
    // From place 10 a forward search skips a subtree of places 2 to 9. With bothWays only a
    // subtree holding nothing but the place itself is skipped.
    if (node.maxPlace <= query.place && (!query.bothWays || node.minPlace >= query.place)) return;
    if (node.left < 0) {
        for (std::int64_t k = node.begin; k < node.end; ++k) {
            const Entry& e = m_entries[static_cast<std::size_t>(k)];
            if ((e.flags & query.wanted) != query.wanted || e.place == query.place) continue;
            if (!query.bothWays && e.place < query.place) continue;
            const double dx = query.x - e.x;
            const double dy = query.y - e.y;
            const double square = dx * dx + dy * dy;
            if (square > query.bound) continue;
            const double d = std::sqrt(square);
            if (query.Better(d, e.place)) query.Take(d, e.place);
        }
        return;
    }
    const double left = BoxSquare(m_nodes[static_cast<std::size_t>(node.left)], query.x, query.y);
    const double right = BoxSquare(m_nodes[static_cast<std::size_t>(node.right)], query.x, query.y);
    // The nearer child goes first, as its hits may lower the bound enough to reject the other one.
    if (left <= right) {
        Search(node.left, left, query);
        Search(node.right, right, query);
    } else {
        Search(node.right, right, query);
        Search(node.left, left, query);
    }
}
