// KxDtmReb58Crossings: crossing triangle sides of an REB file.

#include "model/KxDtmReb58Crossings.h"

#include "geometry/KxLine.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_set>

namespace kxdtmreb58crossings
{
/// Sides whose rectangle covers more cells than this are tested against all sides instead of entering the grid.
constexpr std::int64_t kMaxCellsOfSide = 64;
// Bounds the grid at 4096 x 4096 cells, reached from about 16.8 million sides on.
constexpr std::int64_t kMaxCellsPerAxis = 4096;
constexpr std::int64_t kProgressStep = 1000;

// Bounding rectangle of a side with x0 <= x1 and y0 <= y1; an axis-parallel side gives one of zero
// width or height.
struct SideBox
{
    double x0, y0, x1, y1;
};

struct SideKeyHash
{
    std::size_t operator()(const KxDtmReb58Crossings::Side& side) const
    {
        return std::hash<std::int64_t>()(side[0] * 1000003 + side[1]);
    }
};

bool Overlap(const SideBox& a, const SideBox& b)
{
    // Touching rectangles count as overlapping, otherwise axis-parallel sides with their flat
    // rectangles could be lost.
    return a.x1 >= b.x0 && b.x1 >= a.x0 && a.y1 >= b.y0 && b.y1 >= a.y0;
}

/// The grid of cells over the sides' rectangles.
class SideGrid
{
public:
    SideGrid(const std::vector<SideBox>& boxes)
    {
        // With no boxes these start values stay, the widths below fall back to 1 and the grid is a
        // single empty cell.
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const SideBox& box : boxes) {
            x0 = std::min(x0, box.x0);
            y0 = std::min(y0, box.y0);
            x1 = std::max(x1, box.x1);
            y1 = std::max(y1, box.y1);
        }
        m_x0 = x0;
        m_y0 = y0;
        // About one cell a side: 10000 sides give 100 x 100 cells.
        m_cells = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::sqrt(static_cast<double>(boxes.size()))), 1,
                                           kMaxCellsPerAxis);
        // An extent of zero takes width 1, so that Column and Row never divide by zero.
        m_width = x1 > x0 ? (x1 - x0) / static_cast<double>(m_cells) : 1.0;
        m_height = y1 > y0 ? (y1 - y0) / static_cast<double>(m_cells) : 1.0;
        m_members.resize(static_cast<std::size_t>(m_cells * m_cells));
    }

    std::int64_t Column(double x) const { return Clamp((x - m_x0) / m_width); }
    std::int64_t Row(double y) const { return Clamp((y - m_y0) / m_height); }
    std::int64_t CellCount(const SideBox& box) const
    {
        return (Column(box.x1) - Column(box.x0) + 1) * (Row(box.y1) - Row(box.y0) + 1);
    }
    // Enters the side in every cell its rectangle touches, not only those the segment passes
    // through. The cost grows with the area, so Find tests CellCount first.
    void Add(std::int64_t side, const SideBox& box)
    {
        for (std::int64_t r = Row(box.y0); r <= Row(box.y1); ++r)
            for (std::int64_t c = Column(box.x0); c <= Column(box.x1); ++c)
                m_members[static_cast<std::size_t>(r * m_cells + c)].push_back(side);
    }
    std::int64_t Size() const { return m_cells * m_cells; }
    const std::vector<std::int64_t>& Members(std::int64_t cell) const
    {
        return m_members[static_cast<std::size_t>(cell)];
    }
    std::int64_t CellOf(double x, double y) const { return Row(y) * m_cells + Column(x); }

private:
    std::int64_t Clamp(double t) const
    {
        // Written as a negation so that a NaN also ends in cell 0 before the cast, which would be
        // undefined for it.
        if (!(t > 0.0))
            return 0;
        // The right or upper edge of the extent gives t equal to m_cells, one past the end, and
        // belongs to the last cell.
        return std::min(static_cast<std::int64_t>(t), m_cells - 1);
    }

    double m_x0 = 0.0, m_y0 = 0.0, m_width = 1.0, m_height = 1.0;
    std::int64_t m_cells = 1;
    std::vector<std::vector<std::int64_t>> m_members;
};

/// A crossing found with the list positions of its sides.
struct FoundCrossing
{
    // Positions in the list of sides, not point indices; i is the smaller one, which the final
    // sort relies on.
    std::int64_t i, j;
    KxPoint at;
};

/// The pair test of two sides (i before j); appends the crossing when they cross.
void TestPair(std::int64_t i, std::int64_t j, const std::vector<KxDtmReb58Crossings::Side>& sides,
              const std::vector<SideBox>& boxes, const std::vector<KxPoint>& positions,
              std::vector<FoundCrossing>& found)
{
    if (!Overlap(boxes[static_cast<std::size_t>(i)], boxes[static_cast<std::size_t>(j)]))
        return;
    const auto& a = sides[static_cast<std::size_t>(i)];
    const auto& b = sides[static_cast<std::size_t>(j)];
    const KxPoint& a0 = positions[static_cast<std::size_t>(a[0])];
    const KxPoint& a1 = positions[static_cast<std::size_t>(a[1])];
    const KxPoint& b0 = positions[static_cast<std::size_t>(b[0])];
    const KxPoint& b1 = positions[static_cast<std::size_t>(b[1])];
    // Neighbouring sides meet at their common corner, which is no crossing. Positions are
    // compared, so two point numbers at the same place count as one corner.
    if (a0 == b0 || a0 == b1 || a1 == b0 || a1 == b1)
        return;
    const KxPoint at = KxLine(a0, a1).Intersect(KxLine(b0, b1), 0, 0.0);
    if (at.Valid())
        found.push_back({i, j, at});
}

bool Report(KxFeedback& feedback, std::int64_t k, std::int64_t n, double start, double span)
{
    // Asks the feedback only at every thousandth step, starting with step 0. With n 2500, start 0
    // and span 50, step 2000 reports 40.
    if (k % kProgressStep != 0)
        return true;
    return feedback.Progress(start + span * static_cast<double>(k) / static_cast<double>(std::max<std::int64_t>(n, 1)));
}
} // namespace kxdtmreb58crossings

bool KxDtmReb58Crossings::DistinctSides(const std::vector<std::array<std::int64_t, 3>>& triangles,
                                        std::vector<Side>& sides, KxFeedback& feedback, double start, double span)
{
    using namespace kxdtmreb58crossings;
    sides.clear();
    // The set only answers whether a side was met before; the order comes from the vector, as the
    // set has none.
    std::unordered_set<Side, SideKeyHash> seen;
    const auto n = static_cast<std::int64_t>(triangles.size());
    for (std::int64_t t = 0; t < n; ++t) {
        if (!Report(feedback, t, n, start, span))
            return false;
        const auto& corners = triangles[static_cast<std::size_t>(t)];
        for (const auto& [p, q] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
            const std::int64_t a = corners[static_cast<std::size_t>(p)];
            const std::int64_t b = corners[static_cast<std::size_t>(q)];
            // A triangle with corners 7, 3, 7 gives only the side 3-7: first-third is dropped here
            // and second-third is already known.
            if (a == b)
                continue;
            // Ordering the two indices makes the common side of two triangles the same key,
            // whichever way round each triangle runs.
            const Side side{std::min(a, b), std::max(a, b)};
            if (seen.insert(side).second)
                sides.push_back(side);
        }
    }
    return true;
}

bool KxDtmReb58Crossings::Find(const std::vector<Side>& sides, const std::vector<KxPoint>& positions,
                               std::vector<KxDtmReb58Crossing>& crossings, KxFeedback& feedback, double start,
                               double span)
{
    using namespace kxdtmreb58crossings;
    // The result is filled only at the very end, so a stopped search leaves it empty. The point
    // indices of the sides are used unchecked and must lie within positions.
    crossings.clear();
    const auto n = static_cast<std::int64_t>(sides.size());
    std::vector<SideBox> boxes;
    boxes.reserve(sides.size());
    for (const Side& side : sides) {
        const KxPoint& a = positions[static_cast<std::size_t>(side[0])];
        const KxPoint& b = positions[static_cast<std::size_t>(side[1])];
        boxes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    SideGrid grid(boxes);
    // A rectangle over 8 x 8 cells still enters the grid, one over 9 x 8 does not. This keeps a
    // side to at most 64 entries, at the price of one pass over all sides for each long one.
    std::vector<char> large(sides.size(), 0);
    for (std::int64_t i = 0; i < n; ++i)
        large[static_cast<std::size_t>(i)] = grid.CellCount(boxes[static_cast<std::size_t>(i)]) > kMaxCellsOfSide;
    std::vector<FoundCrossing> found;
    for (std::int64_t i = 0; i < n; ++i) {
        if (!Report(feedback, i, n, start, span * 0.5))
            return false;
        // Grid pairs can be tested only after this loop, when all short sides have been entered.
        if (!large[static_cast<std::size_t>(i)]) {
            grid.Add(i, boxes[static_cast<std::size_t>(i)]);
            continue;
        }
        // A long side meets the others directly; of two long sides the earlier one takes the pair.
        for (std::int64_t j = 0; j < n; ++j)
            if (j != i && (!large[static_cast<std::size_t>(j)] || j > i))
                TestPair(std::min(i, j), std::max(i, j), sides, boxes, positions, found);
    }
    const std::int64_t cells = grid.Size();
    for (std::int64_t cell = 0; cell < cells; ++cell) {
        if (!Report(feedback, cell, cells, start + span * 0.5, span * 0.5))
            return false;
        const std::vector<std::int64_t>& members = grid.Members(cell);
        for (std::size_t u = 0; u < members.size(); ++u) {
            for (std::size_t v = u + 1; v < members.size(); ++v) {
                const std::int64_t i = std::min(members[u], members[v]);
                const std::int64_t j = std::max(members[u], members[v]);
                // That corner lies in both rectangles and Add uses the same Column and Row, so
                // both sides are members of its cell: no pair is lost or found twice. If two
                // rectangles share columns 3 to 4 and rows 5 to 6, only the cell in column 3, row
                // 5 tests them.
                const SideBox& a = boxes[static_cast<std::size_t>(i)];
                const SideBox& b = boxes[static_cast<std::size_t>(j)];
                // Each pair is judged in the one cell that holds the lower left corner of the rectangles' overlap.
                if (!Overlap(a, b) || grid.CellOf(std::max(a.x0, b.x0), std::max(a.y0, b.y0)) != cell)
                    continue;
                TestPair(i, j, sides, boxes, positions, found);
            }
        }
    }
    // Crossings of long sides were found first and the others cell by cell, so sorting restores
    // the order of a plain pair loop. Each pair occurs once, which makes the order unambiguous.
    std::sort(found.begin(), found.end(),
              [](const FoundCrossing& l, const FoundCrossing& r) { return std::tie(l.i, l.j) < std::tie(r.i, r.j); });
    crossings.reserve(found.size());
    for (const FoundCrossing& f : found)
        crossings.push_back({sides[static_cast<std::size_t>(f.i)], sides[static_cast<std::size_t>(f.j)], f.at});
    return true;
}
