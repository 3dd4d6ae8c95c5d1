// KxAxis: the tree of element extents that the station of a point, the nearest element and the line crossings use
// to search only the elements near a point or a segment. Each node holds the union of the extents (offset 0) of a
// run of consecutive elements and splits it in halves down to runs of a few elements; an alignment runs on, so near
// elements share few nodes.

#include "axis/KxAxis.h"

#include "axis/KxHzElement.h"
#include "geometry/KxRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxaxisextents
{
/// Sagitta of the extents' arc refinement (m); the searches widen their boxes by more than this.
constexpr double kExtentTolerance = 0.01;
/// The most elements of a leaf: its elements' extents are read one after the other, which costs less than the
/// nodes of a deeper tree (few enough nodes stay in the processor's cache).
constexpr std::int64_t kLeafElements = 16;
/// The turn (rad) from which the ends of an element no longer rule out a foot on it: its foot search brackets the
/// roots in pieces that turn less than 1.5 rad.
constexpr double kMuchTurn = 1.4;
/// How much of an element's extent is made.
constexpr std::uint8_t kExtentWhole = 0;
constexpr std::uint8_t kExtentPart = 1;
constexpr std::uint8_t kExtentNone = 2;
/// The part and the frame of an element's extent whose refinement runs out of positions (KxHzElement::ExtentFrame).
constexpr std::uint8_t kExtentFramed = 3;
/// The positions of an extent's part: an element of a few kilometres takes no more for its whole extent, one
/// thousands of kilometres long takes the part instead of the up to 32,768 of its whole where the part meets the box.
constexpr std::int64_t kPartPositions = 64;
/// The grid of leaves: at most this many cells and places per leaf (else the tree alone is searched), and at most
/// this many cells looked at by one search (a wider box descends the tree).
constexpr double kGridCellsPerLeaf = 16.0;
constexpr std::size_t kGridPlacesPerLeaf = 64;
constexpr std::int64_t kMostGridCells = 16;
} // namespace kxaxisextents

void KxAxis::BuildExtents() const
{
    m_extents.clear();
    m_elementExtents.clear();
    m_elementEnds.clear();
    m_gridStarts.clear();
    m_gridLeaves.clear();
    if (m_hz.empty()) return;
    using namespace kxaxisextents;
    m_elementExtents.resize(m_hz.size());
    m_elementEnds.resize(m_hz.size());
    // A single leaf's box would only repeat its elements' tests: their extents wait for a search, which may need
    // no more than a part of them. An extent already cached, or one at another offset, is taken as before.
    m_extentLeafRoot = GetHzElementCount() <= kLeafElements;
    m_extentMade.assign(m_hz.size(), kExtentWhole);
    for (std::size_t i = 0; i < m_hz.size(); ++i) {
        const KxHzElement& element = *m_hz[i];
        if (m_extentLeafRoot && element.ExtentPending()) {
            m_extentMade[i] = kExtentNone;
        } else {
            KxRect rect;
            element.GetExtent(rect, kExtentTolerance, 0.0);
            m_elementExtents[i] = ElementExtent{rect.left, rect.bottom, rect.right, rect.top};
        }
        ElementEnds& ends = m_elementEnds[i];
        ends.s1 = element.GetStartStation();
        ends.s2 = element.GetEndStation();
        element.GetStart(&ends.start, &ends.startTangent);
        element.GetEnd(&ends.end, &ends.endTangent);
        ends.turnsMuch = std::max(std::fabs(element.GetStartCurvature()), std::fabs(element.GetEndCurvature())) *
                             element.GetLength() >=
                         kMuchTurn;
    }
    if (m_extentLeafRoot) {
        m_extents.push_back(ExtentNode{0.0, 0.0, 0.0, 0.0, 0, GetHzElementCount(), 0});
        return;
    }
    m_extents.reserve(2 * m_hz.size() / kLeafElements + 2);
    BuildNode(0, GetHzElementCount());
    BuildLeafGrid();
}

// The leaves follow one another along the alignment, so a grid of cells about a leaf's size holds few of them each;
// a search box of the size of a few cells then looks at a few leaves instead of descending the tree from its root.
// Any leaf that meets the box lies in a cell of the box's cells (the cells of a span are monotone in its ends), and
// a leaf's ancestors meet whatever it meets: the leaves found are those the descent finds.
void KxAxis::BuildLeafGrid() const
{
    using namespace kxaxisextents;
    m_gridStarts.clear();
    m_gridLeaves.clear();
    const ExtentNode& root = m_extents.front();
    std::vector<std::uint32_t> leaves;
    double sizes = 0.0;
    for (std::size_t k = 0; k < m_extents.size(); ++k) {
        const ExtentNode& n = m_extents[k];
        if (n.second != 0) continue;
        leaves.push_back(static_cast<std::uint32_t>(k));
        sizes += std::max(n.right - n.left, n.top - n.bottom);
    }
    const double width = root.right - root.left, height = root.top - root.bottom;
    const double count = static_cast<double>(leaves.size());
    const double cell = std::max({sizes / count, std::sqrt(width * height / (4.0 * count)), 1e-3});
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(cell) ||
        m_extents.size() >= std::numeric_limits<std::uint32_t>::max())
        return;
    const double columns = std::floor(width / cell) + 1.0, rows = std::floor(height / cell) + 1.0;
    if (columns * rows > kGridCellsPerLeaf * count + 1024.0) return;
    m_gridLeft = root.left;
    m_gridBottom = root.bottom;
    m_gridCell = cell;
    m_gridColumns = static_cast<std::int64_t>(columns);
    m_gridRows = static_cast<std::int64_t>(rows);
    // Counted first, then placed: each cell's leaves ascend as the leaves do.
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(m_gridColumns * m_gridRows) + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::uint32_t leaf : leaves) {
            const ExtentNode& n = m_extents[leaf];
            std::int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
            GridSpan(n.left, n.right, m_gridLeft, m_gridColumns, c0, c1);
            GridSpan(n.bottom, n.top, m_gridBottom, m_gridRows, r0, r1);
            for (std::int64_t r = r0; r <= r1; ++r)
                for (std::int64_t c = c0; c <= c1; ++c) {
                    const auto at = static_cast<std::size_t>(r * m_gridColumns + c);
                    if (pass == 0)
                        ++starts[at + 1];
                    else
                        m_gridLeaves[starts[at]++] = leaf;
                }
        }
        if (pass == 0) {
            for (std::size_t k = 1; k < starts.size(); ++k)
                starts[k] += starts[k - 1];
            if (starts.back() > kGridPlacesPerLeaf * leaves.size()) return;
            m_gridLeaves.resize(starts.back());
            m_gridStarts = starts;
        }
    }
}

bool KxAxis::GridSpan(double low, double high, double origin, std::int64_t count, std::int64_t& first,
                      std::int64_t& last) const
{
    const double a = std::floor((low - origin) / m_gridCell), b = std::floor((high - origin) / m_gridCell);
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    const double top = static_cast<double>(count - 1);
    first = static_cast<std::int64_t>(std::clamp(a, 0.0, top));
    last = static_cast<std::int64_t>(std::clamp(b, 0.0, top));
    return true;
}

bool KxAxis::CollectThroughGrid(const Box& box, std::vector<std::int64_t>& found) const
{
    std::int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!GridSpan(box.left, box.right, m_gridLeft, m_gridColumns, c0, c1) ||
        !GridSpan(box.bottom, box.top, m_gridBottom, m_gridRows, r0, r1) ||
        (c1 - c0 + 1) * (r1 - r0 + 1) > kxaxisextents::kMostGridCells)
        return false;
    std::vector<std::uint32_t>& leaves = m_gridFound;
    leaves.clear();
    for (std::int64_t r = r0; r <= r1; ++r) {
        const auto row = static_cast<std::size_t>(r * m_gridColumns);
        leaves.insert(leaves.end(), m_gridLeaves.begin() + m_gridStarts[row + static_cast<std::size_t>(c0)],
                      m_gridLeaves.begin() + m_gridStarts[row + static_cast<std::size_t>(c1) + 1]);
    }
    std::sort(leaves.begin(), leaves.end());
    leaves.erase(std::unique(leaves.begin(), leaves.end()), leaves.end());
    for (const std::uint32_t leaf : leaves) {
        const ExtentNode& n = m_extents[leaf];
        if (!Meets(n, box) || n.last <= box.firstElement || n.first > box.lastElement) continue;
        CollectLeaf(leaf, box, found);
    }
    return true;
}

std::size_t KxAxis::BuildNode(std::int64_t first, std::int64_t last) const
{
    const std::size_t node = m_extents.size();
    m_extents.push_back(ExtentNode{0.0, 0.0, 0.0, 0.0, first, last, 0});
    ElementExtent box = m_elementExtents[static_cast<std::size_t>(first)];
    const auto unite = [&box](const auto& other) {
        box = ElementExtent{std::min(box.left, other.left), std::min(box.bottom, other.bottom),
                            std::max(box.right, other.right), std::max(box.top, other.top)};
    };
    if (last - first > kxaxisextents::kLeafElements) {
        const std::int64_t middle = first + (last - first) / 2;
        const std::size_t one = BuildNode(first, middle);
        const std::size_t two = BuildNode(middle, last);
        m_extents[node].second = two;
        box = ElementExtent{m_extents[one].left, m_extents[one].bottom, m_extents[one].right, m_extents[one].top};
        unite(m_extents[two]);
    } else {
        for (std::int64_t i = first + 1; i < last; ++i)
            unite(m_elementExtents[static_cast<std::size_t>(i)]);
    }
    ExtentNode& self = m_extents[node];
    self.left = box.left;
    self.bottom = box.bottom;
    self.right = box.right;
    self.top = box.top;
    return node;
}

template <class Extent> bool KxAxis::Meets(const Extent& e, const Box& box)
{
    if (e.left > box.right || e.right < box.left || e.bottom > box.top || e.top < box.bottom) return false;
    if (box.reach < 0.0) return true;
    const double x = (box.left + box.right) / 2.0, y = (box.bottom + box.top) / 2.0;
    const double dx = std::max({e.left - x, 0.0, x - e.right});
    const double dy = std::max({e.bottom - y, 0.0, y - e.top});
    return !(dx * dx + dy * dy > box.reach * box.reach);
}

void KxAxis::ElementsNear(const Box& box, std::vector<std::int64_t>& found) const
{
    found.clear();
    UpdateCache();
    if (m_extents.empty()) return;
    if (!m_gridStarts.empty() && CollectThroughGrid(box, found)) return;
    CollectNear(0, box, found);
}

// Element i's window is [max(s1, sMin), min(s2, sMax)], reaching out only on the side where the first or last
// element has no neighbour; it is empty for every element that ends before sMin (the ends' running maximum lies
// below it) and for every one that starts after sMax.
void KxAxis::NarrowToWindow(double sMin, double sMax, Box& box) const
{
    UpdateCache();
    if (!m_ascending || std::isnan(sMin) || std::isnan(sMax)) return;
    // The points of one task share their window: its range is kept from one to the next.
    WindowRange& range = m_windowRange;
    if (!(range.valid && range.sMin == sMin && range.sMax == sMax)) {
        range.first = std::lower_bound(m_endMax.begin(), m_endMax.end(), sMin) - m_endMax.begin();
        range.last = (std::upper_bound(m_starts.begin(), m_starts.end(), sMax) - m_starts.begin()) - 1;
        range.sMin = sMin;
        range.sMax = sMax;
        range.valid = true;
    }
    box.firstElement = range.first;
    box.lastElement = range.last;
}

void KxAxis::CollectNear(std::size_t node, const Box& box, std::vector<std::int64_t>& found) const
{
    const ExtentNode& n = m_extents[node];
    // A leaf root has no box: an element meeting the box would meet its box too.
    const bool boxed = !(m_extentLeafRoot && node == 0);
    if ((boxed && !Meets(n, box)) || n.last <= box.firstElement || n.first > box.lastElement) return;
    if (n.second != 0) {
        CollectNear(node + 1, box, found);
        CollectNear(n.second, box, found);
        return;
    }
    CollectLeaf(node, box, found);
}

void KxAxis::CollectLeaf(std::size_t node, const Box& box, std::vector<std::int64_t>& found) const
{
    const ExtentNode& n = m_extents[node];
    const std::int64_t from = std::max(n.first, box.firstElement);
    const std::int64_t to = std::min(n.last - 1, box.lastElement);
    if (m_extentLeafRoot) {
        for (std::int64_t i = from; i <= to; ++i)
            if (ElementMeets(i, box)) found.push_back(i);
        return;
    }
    // Below a boxed node every element's whole extent is made.
    for (std::int64_t i = from; i <= to; ++i)
        if (Meets(m_elementExtents[static_cast<std::size_t>(i)], box)) found.push_back(i);
}

bool KxAxis::ElementMeets(std::int64_t i, const Box& box) const
{
    using namespace kxaxisextents;
    const auto at = static_cast<std::size_t>(i);
    std::uint8_t& made = m_extentMade[at];
    const KxHzElement& element = *m_hz[at];
    const auto extentOf = [](const KxRect& rect) {
        return ElementExtent{rect.left, rect.bottom, rect.right, rect.top};
    };
    if (made == kExtentNone) {
        bool whole = false;
        const KxRect part = element.ExtentPart(kExtentTolerance, kPartPositions, whole);
        // A rectangle that a coordinate of 1e100 left unset grows no further: only a set one bounds from within.
        if (!whole && part.IsRectEmpty()) {
            m_elementExtents[at] = extentOf(element.UncachedExtent(kExtentTolerance));
            made = kExtentWhole;
        } else {
            m_elementExtents[at] = extentOf(part);
            made = whole ? kExtentWhole : kExtentPart;
        }
    }
    // The part lies within the whole extent: where it meets the box so does the whole, which need not be made.
    if (Meets(m_elementExtents[at], box)) return true;
    if (made == kExtentWhole) return false;
    if (made == kExtentPart && FrameMeets(i, box)) return true;
    m_elementExtents[at] = extentOf(element.UncachedExtent(kExtentTolerance));
    made = kExtentWhole;
    return Meets(m_elementExtents[at], box);
}

bool KxAxis::FrameMeets(std::int64_t i, const Box& box) const
{
    // The frame of an element that runs out of positions holds the bounds of the pieces its refinement leaves: on
    // a long element they are most of the extent. With the part it lies within the whole extent as the part does.
    const auto at = static_cast<std::size_t>(i);
    m_extentMade[at] = kxaxisextents::kExtentFramed;
    bool found = false;
    const KxRect frame = m_hz[at]->ExtentFrame(kxaxisextents::kExtentTolerance, found);
    if (!found) return false;
    ElementExtent& extent = m_elementExtents[at];
    extent = ElementExtent{std::min(extent.left, frame.left), std::min(extent.bottom, frame.bottom),
                           std::max(extent.right, frame.right), std::max(extent.top, frame.top)};
    return Meets(extent, box);
}
