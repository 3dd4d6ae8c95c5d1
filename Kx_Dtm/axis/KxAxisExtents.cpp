// KxAxis: the tree of element extents that the station of a point, the nearest element and the line crossings use
// to search only the elements near a point or a segment. Each node holds the union of the extents (offset 0) of a
// run of consecutive elements and splits it in halves; an alignment runs on, so near elements share few nodes.

#include "axis/KxAxis.h"

#include "axis/KxHzElement.h"
#include "geometry/KxRect.h"

#include <algorithm>
#include <cmath>

namespace kxaxisextents
{
/// Sagitta of the extents' arc refinement (m); the searches widen their boxes by more than this.
constexpr double kExtentTolerance = 0.01;
} // namespace kxaxisextents

void KxAxis::BuildExtents() const
{
    m_extents.clear();
    if (m_hz.empty()) return;
    std::vector<Box> boxes(m_hz.size());
    for (std::size_t i = 0; i < m_hz.size(); ++i) {
        KxRect rect;
        m_hz[i]->GetExtent(rect, kxaxisextents::kExtentTolerance, 0.0);
        boxes[i] = Box{rect.left, rect.bottom, rect.right, rect.top};
    }
    m_extents.reserve(2 * m_hz.size());
    BuildNode(0, GetHzElementCount(), boxes);
}

std::size_t KxAxis::BuildNode(std::int64_t first, std::int64_t last, const std::vector<Box>& boxes) const
{
    const std::size_t node = m_extents.size();
    m_extents.push_back(ExtentNode{0.0, 0.0, 0.0, 0.0, first, last, 0});
    Box box = boxes[static_cast<std::size_t>(first)];
    if (last - first > 1) {
        const std::int64_t middle = first + (last - first) / 2;
        const std::size_t one = BuildNode(first, middle, boxes);
        const std::size_t two = BuildNode(middle, last, boxes);
        m_extents[node].second = two;
        const ExtentNode& a = m_extents[one];
        const ExtentNode& b = m_extents[two];
        box = Box{std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
                  std::max(a.top, b.top)};
    }
    ExtentNode& self = m_extents[node];
    self.left = box.left;
    self.bottom = box.bottom;
    self.right = box.right;
    self.top = box.top;
    return node;
}

void KxAxis::ElementsNear(const Box& box, std::vector<std::int64_t>& found) const
{
    found.clear();
    UpdateCache();
    if (!m_extents.empty()) CollectNear(0, box, found);
}

// Element i's window is [max(s1, sMin), min(s2, sMax)], reaching out only on the side where the first or last
// element has no neighbour; it is empty for every element that ends before sMin (the ends' running maximum lies
// below it) and for every one that starts after sMax.
void KxAxis::NarrowToWindow(double sMin, double sMax, Box& box) const
{
    UpdateCache();
    if (!m_ascending || std::isnan(sMin) || std::isnan(sMax)) return;
    box.firstElement = std::lower_bound(m_endMax.begin(), m_endMax.end(), sMin) - m_endMax.begin();
    box.lastElement = (std::upper_bound(m_starts.begin(), m_starts.end(), sMax) - m_starts.begin()) - 1;
}

void KxAxis::CollectNear(std::size_t node, const Box& box, std::vector<std::int64_t>& found) const
{
    const ExtentNode& n = m_extents[node];
    if (n.left > box.right || n.right < box.left || n.bottom > box.top || n.top < box.bottom) return;
    if (n.last <= box.firstElement || n.first > box.lastElement) return;
    if (n.last - n.first == 1) {
        found.push_back(n.first);
        return;
    }
    CollectNear(node + 1, box, found);
    CollectNear(n.second, box, found);
}
