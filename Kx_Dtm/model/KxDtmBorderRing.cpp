/*
 * Keeps a closed ring as a linked list inside a vector and classes positions and segments against
 * it through a sparse grid of its edges. An edge is known by the corner it starts at, and its
 * cells are worked out from the current links, so it must leave the grid before a link changes and
 * be binned again afterwards. Queries gather candidate edges from occupied cells and leave the
 * exact tests to KxRingPosition. Labels ascending from the head put the gathered corners back in
 * ring order. Even const queries write the shared visit stamps.
 */
#include "model/KxDtmBorderRing.h"

#include "dtm/KxRingPosition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxdtmborderring
{
/// Room between the labels of neighbouring corners, so that many corners go in between before a relabelling.
constexpr std::int64_t kLabelGap = std::int64_t(1) << 24;
/// What an edge box is widened by beyond the tolerance, for the rounding of the crossings along the segment.
constexpr double kRounding = 1e-3;

/// The squared distance of the position from the segment a-b.
double SquaredToSegment(const KxPoint& p, const KxPoint& a, const KxPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    // The clamp makes an end the nearest point when the foot falls outside: for a (0,0), b (10,0),
    // p (13,4), t is 1.3, cut to 1, and the result is 9 + 16 = 25. A segment of no length takes t
    // = 0, the distance to a.
    const double t = squared > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
    const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

// Twice the signed area of a, b, p: positive left of a-b, negative right, zero on its line. For a
// (0,0), b (2,0), p (1,3) it is 6.
double Side(const KxPoint& a, const KxPoint& b, const KxPoint& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

/// Whether the boxes of p-q and a-b come within the reach of each other.
bool BoxesMeet(const KxPoint& p, const KxPoint& q, const KxPoint& a, const KxPoint& b, double reach)
{
    return std::min(p.x, q.x) <= std::max(a.x, b.x) + reach && std::min(a.x, b.x) <= std::max(p.x, q.x) + reach &&
           std::min(p.y, q.y) <= std::max(a.y, b.y) + reach && std::min(a.y, b.y) <= std::max(p.y, q.y) + reach;
}

/// Whether the edge p-q comes within the reach of the segment a-b: crossing it, or an end of one within reach of
/// the other.
bool WithinReach(const KxPoint& p, const KxPoint& q, const KxPoint& a, const KxPoint& b, double reach)
{
    // Not only a shortcut: two segments on one line give four zero sides and would pass the
    // crossing test below however far apart they lie.
    if (!BoxesMeet(p, q, a, b, reach)) return false;
    const double s1 = Side(a, b, p), s2 = Side(a, b, q), s3 = Side(p, q, a), s4 = Side(p, q, b);
    if (((s1 <= 0.0 && s2 >= 0.0) || (s1 >= 0.0 && s2 <= 0.0)) && ((s3 <= 0.0 && s4 >= 0.0) || (s3 >= 0.0 && s4 <= 0.0)))
        return true;
    // Segments that do not cross are closest at one of their four ends, so these four distances
    // suffice.
    const double squared = reach * reach;
    return SquaredToSegment(p, a, b) <= squared || SquaredToSegment(q, a, b) <= squared ||
           SquaredToSegment(a, p, q) <= squared || SquaredToSegment(b, p, q) <= squared;
}
} // namespace kxdtmborderring

KxDtmBorderRing::KxDtmBorderRing(const std::vector<std::int64_t>& points, std::function<KxPoint(std::int64_t)> position)
    : m_position(std::move(position))
{
    const auto n = static_cast<std::int64_t>(points.size());
    // An empty ring keeps head -1 and size 0, and every position is then outside it.
    if (n == 0) return;
    m_corners.resize(points.size());
    for (std::int64_t k = 0; k < n; ++k) {
        CornerRecord& corner = m_corners[static_cast<std::size_t>(k)];
        corner.point = points[static_cast<std::size_t>(k)];
        corner.position = m_position(corner.point);
        // Adding n before the modulo keeps the first corner's predecessor from going negative:
        // with n = 4, corner 0 gets 3.
        corner.prev = (k + n - 1) % n;
        corner.next = (k + 1) % n;
        corner.label = k * kxdtmborderring::kLabelGap;
        // A count and not a flag, since the same point may stand at several corners.
        ++m_onRing[corner.point];
    }
    m_head = 0;
    m_size = n;
    double xmin = m_corners[0].position.x, xmax = xmin, ymin = m_corners[0].position.y, ymax = ymin;
    for (const CornerRecord& corner : m_corners) {
        xmin = std::min(xmin, corner.position.x);
        xmax = std::max(xmax, corner.position.x);
        ymin = std::min(ymin, corner.position.y);
        ymax = std::max(ymax, corner.position.y);
    }
    m_x0 = xmin;
    m_y0 = ymin;
    double perimeter = 0.0;
    for (const CornerRecord& corner : m_corners) {
        const KxPoint& next = m_corners[static_cast<std::size_t>(corner.next)].position;
        perimeter += std::hypot(next.x - corner.position.x, next.y - corner.position.y);
    }
    // Cells about two edges long; at most 2^20 of them along a side of the box.
    const double side = std::max({xmax - xmin, ymax - ymin, 1e-9});
    // The second bound limits the number of cells, the last keeps the divisor above zero when all
    // points coincide. A square of side 10 with four corners has perimeter 40 and gets cells of 2
    // * 40 / 4 = 20.
    m_cell = std::max({2.0 * perimeter / static_cast<double>(n), side / 1048576.0, 1e-9});
    // Columns and rows are not updated by later insertions. They only steer the choice of the ray;
    // corners outside this box are still binned, in cells below 0 or past these counts.
    m_columns = CellX(xmax) + 1;
    m_rows = CellY(ymax) + 1;
    // Binning needs the finished links, the origin and the cell size, so it comes last.
    for (Corner corner = 0; corner < n; ++corner)
        AddEdge(corner);
}

bool KxDtmBorderRing::Holds(std::int64_t point) const
{
    // Erase leaves an entry with count 0 behind, so finding the point is not enough.
    const auto found = m_onRing.find(point);
    return found != m_onRing.end() && found->second > 0;
}

// The corner must be on the ring. The new handle is the record's index in m_corners, which only
// grows, so no other handle changes.
KxDtmBorderRing::Corner KxDtmBorderRing::InsertAfter(Corner corner, std::int64_t point)
{
    const Corner next = Next(corner);
    // Must run while the corner still links to its old neighbour; after Link the cells of the old
    // edge could no longer be worked out.
    RemoveEdge(corner);
    CornerRecord added;
    added.point = point;
    added.position = m_position(point);
    const std::int64_t label = m_corners[static_cast<std::size_t>(corner)].label;
    const bool last = next == m_head;
    const std::int64_t following = m_corners[static_cast<std::size_t>(next)].label;
    // Halfway between the neighbours: 0 and 16777216 give 8388608. After the last corner there is
    // no higher label to stay below, so a whole gap is added. Inserting again and again behind the
    // same corner uses up the gap at the 25th time, when the half rounds to 0.
    added.label = last ? label + kxdtmborderring::kLabelGap : label + (following - label) / 2;
    const auto made = static_cast<Corner>(m_corners.size());
    m_corners.push_back(added);
    Link(corner, made);
    Link(made, next);
    ++m_size;
    ++m_onRing[point];
    AddEdge(corner);
    AddEdge(made);
    // Relabel walks the links from the head over m_size corners, so the new corner must already be
    // linked and counted.
    if (!last && (added.label == label || added.label == following)) Relabel();
    return made;
}

// Both edges at the corner leave the grid before the links change; the one edge that joins its
// neighbours then takes their place.
void KxDtmBorderRing::Erase(Corner corner)
{
    const Corner prev = Prev(corner), next = Next(corner);
    RemoveEdge(prev);
    RemoveEdge(corner);
    Link(prev, next);
    AddEdge(prev);
    --m_onRing[Point(corner)];
    --m_size;
    if (corner == m_head) {
        m_head = next;
        // The new head keeps its label: labels only need to ascend from it.
    }
    Unlink(corner);
}

void KxDtmBorderRing::Link(Corner corner, Corner next)
{
    m_corners[static_cast<std::size_t>(corner)].next = next;
    m_corners[static_cast<std::size_t>(next)].prev = corner;
}

void KxDtmBorderRing::Unlink(Corner corner)
{
    // The record stays in m_corners, so its slot is not reused and later handles cannot coincide
    // with this one.
    CornerRecord& record = m_corners[static_cast<std::size_t>(corner)];
    record.prev = record.next = -1;
}

// Walks the whole ring, spacing the labels evenly again from 0 at the head; the order and the
// handles stay as they are.
void KxDtmBorderRing::Relabel()
{
    std::int64_t label = 0;
    Corner corner = m_head;
    for (std::int64_t k = 0; k < m_size; ++k, corner = Next(corner)) {
        m_corners[static_cast<std::size_t>(corner)].label = label;
        label += kxdtmborderring::kLabelGap;
    }
}

std::int64_t KxDtmBorderRing::CellX(double x) const
{
    // The floor matters left of the origin: with m_x0 100 and cell 20, x = 95 gives -0.25 and cell
    // -1, where a plain cast would put it into cell 0.
    return static_cast<std::int64_t>(std::floor((x - m_x0) / m_cell));
}

std::int64_t KxDtmBorderRing::CellY(double y) const
{
    return static_cast<std::int64_t>(std::floor((y - m_y0) / m_cell));
}

std::int64_t KxDtmBorderRing::Key(std::int64_t column, std::int64_t row)
{
    // Row in the upper 32 bits, column in the lower. The cast to 32 bits stops a negative column's
    // sign bits from spilling into the row: row 2, column -1 gives 0x2FFFFFFFF. Keys are distinct
    // as long as both numbers fit 32 bits.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(row) << 32) ^ static_cast<std::uint32_t>(column));
}

void KxDtmBorderRing::CellRange(const KxPoint& a, const KxPoint& b, double margin, std::int64_t range[4]) const
{
    // Lowest column, lowest row, highest column, highest row, both ends included.
    range[0] = CellX(std::min(a.x, b.x) - margin);
    range[1] = CellY(std::min(a.y, b.y) - margin);
    range[2] = CellX(std::max(a.x, b.x) + margin);
    range[3] = CellY(std::max(a.y, b.y) + margin);
}

// Enters the edge in every cell of its box, including cells a slanting edge does not pass through;
// the exact tests of the queries sort those out.
void KxDtmBorderRing::AddEdge(Corner corner)
{
    std::int64_t range[4];
    CellRange(m_corners[static_cast<std::size_t>(corner)].position,
              m_corners[static_cast<std::size_t>(Next(corner))].position, 0.0, range);
    for (std::int64_t row = range[1]; row <= range[3]; ++row)
        for (std::int64_t column = range[0]; column <= range[2]; ++column) {
            std::vector<Corner>& cell = m_cells[Key(column, row)];
            // The row and column sets change only when a cell becomes occupied or, in RemoveEdge,
            // empty, so they list exactly the keys of m_cells.
            if (cell.empty()) {
                m_rowCells[row].insert(column);
                m_columnCells[column].insert(row);
            }
            cell.push_back(corner);
        }
}

void KxDtmBorderRing::RemoveEdge(Corner corner)
{
    std::int64_t range[4];
    CellRange(m_corners[static_cast<std::size_t>(corner)].position,
              m_corners[static_cast<std::size_t>(Next(corner))].position, 0.0, range);
    for (std::int64_t row = range[1]; row <= range[3]; ++row)
        for (std::int64_t column = range[0]; column <= range[2]; ++column) {
            const auto found = m_cells.find(Key(column, row));
            if (found == m_cells.end()) continue;
            std::vector<Corner>& cell = found->second;
            // The order within a cell carries no meaning, so the last entry can fill the hole.
            const auto at = std::find(cell.begin(), cell.end(), corner);
            if (at == cell.end()) continue;
            *at = cell.back();
            cell.pop_back();
            if (!cell.empty()) continue;
            m_cells.erase(found);
            m_rowCells[row].erase(column);
            m_columnCells[column].erase(row);
        }
}

template <class Visit> void KxDtmBorderRing::VisitCell(std::int64_t column, std::int64_t row, const Visit& visit) const
{
    const auto found = m_cells.find(Key(column, row));
    if (found == m_cells.end()) return;
    for (const Corner corner : found->second) {
        std::uint32_t& seen = m_seen[static_cast<std::size_t>(corner)];
        // An edge can lie in several cells. Counting it twice on a ray would flip the inside state
        // back and lose the crossing.
        if (seen == m_stamp) continue;
        seen = m_stamp;
        visit(corner);
    }
}

bool KxDtmBorderRing::NewStamp() const
{
    // New corners start at 0, which is never a current stamp, so they count as not yet seen.
    if (m_seen.size() < m_corners.size()) m_seen.resize(m_corners.size(), 0);
    // When the counter wraps round, old marks could match new stamps, so all are cleared and
    // counting resumes at 1.
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    return true;
}

std::vector<KxDtmBorderRing::Corner> KxDtmBorderRing::EdgesNear(const KxPoint& a, const KxPoint& b, double margin) const
{
    // The edges come in cell order, not ring order. They are collected before returning, so a
    // caller may start another query, with a new stamp, while using them.
    std::vector<Corner> found;
    if (m_size == 0) return found;
    NewStamp();
    std::int64_t range[4];
    CellRange(a, b, margin, range);
    const auto take = [&found](Corner corner) { found.push_back(corner); };
    // Along the shorter side of the box, the occupied cells of each row or column.
    if (range[3] - range[1] <= range[2] - range[0]) {
        // A box of 3 rows and 1000 columns takes 3 lookups this way, and lower_bound skips
        // straight to the first occupied column.
        for (std::int64_t row = range[1]; row <= range[3]; ++row) {
            const auto cells = m_rowCells.find(row);
            if (cells == m_rowCells.end()) continue;
            for (auto column = cells->second.lower_bound(range[0]);
                 column != cells->second.end() && *column <= range[2]; ++column)
                VisitCell(*column, row, take);
        }
    } else {
        for (std::int64_t column = range[0]; column <= range[2]; ++column) {
            const auto cells = m_columnCells.find(column);
            if (cells == m_columnCells.end()) continue;
            for (auto row = cells->second.lower_bound(range[1]); row != cells->second.end() && *row <= range[3]; ++row)
                VisitCell(column, *row, take);
        }
    }
    return found;
}

int KxDtmBorderRing::PosToRing(double x, double y, double tol) const
{
    using namespace kxdtmborderring;
    const KxPoint at(x, y);
    // Positions on the ring are settled first, so the ray below only has to tell inside from
    // outside.
    for (const Corner corner : EdgesNear(at, at, tol + kRounding)) {
        const KxPoint& from = m_corners[static_cast<std::size_t>(corner)].position;
        const KxPoint& to = m_corners[static_cast<std::size_t>(Next(corner))].position;
        // Within tol of the edge lies within tol of its box.
        if (BoxesMeet(from, to, at, at, tol + kRounding) && KxRingPosition::OnEdge(from, to, x, y, tol)) return 0;
    }
    if (m_size == 0) return 1;
    // The ray leaves the box of the first corners by its nearest side; every edge it crosses touches the occupied
    // cells of the position's row (or column) from the position's cell on.
    const std::int64_t column = CellX(x), row = CellY(y);
    // Cells between the position and each side of the box. With 10 columns, column 7 gives east 2
    // and west 7. Outside the box one of them is negative and wins: column -2 sends the ray west.
    const std::int64_t east = m_columns - 1 - column, west = column, north = m_rows - 1 - row, south = row;
    const std::int64_t shortest = std::min({east, west, north, south});
    using KxRingPosition::Ray;
    const Ray ray = shortest == east    ? Ray::East
                    : shortest == west  ? Ray::West
                    : shortest == north ? Ray::North
                                        : Ray::South;
    bool inside = false;
    const auto cross = [&](Corner corner) {
        if (KxRingPosition::CrossesRay(m_corners[static_cast<std::size_t>(corner)].position,
                                       m_corners[static_cast<std::size_t>(Next(corner))].position, x, y, ray))
            inside = !inside;
    };
    // EdgesNear has marked the edges near the position; under its stamp VisitCell would skip them
    // and their crossings would go uncounted.
    NewStamp();
    const bool alongX = ray == Ray::East || ray == Ray::West;
    const auto line = alongX ? m_rowCells.find(row) : m_columnCells.find(column);
    // No occupied cell in this row or column means no edge for the ray to cross.
    if (line == (alongX ? m_rowCells.end() : m_columnCells.end())) return 1;
    const std::set<std::int64_t>& cells = line->second;
    const auto visit = [&](std::int64_t k) {
        if (alongX)
            VisitCell(k, row, cross);
        else
            VisitCell(column, k, cross);
    };
    switch (ray) {
    case Ray::East:
        // Starting slightly behind the position keeps an edge that rounding has put into the
        // neighbouring cell. Extra edges do no harm, as CrossesRay decides on each.
        for (auto k = cells.lower_bound(CellX(x - kRounding)); k != cells.end(); ++k)
            visit(*k);
        break;
    case Ray::North:
        for (auto k = cells.lower_bound(CellY(y - kRounding)); k != cells.end(); ++k)
            visit(*k);
        break;
    case Ray::West:
        // Starts past the last cell to be visited and steps back before each visit, so the
        // position's own cell is included.
        for (auto k = cells.upper_bound(CellX(x + kRounding)); k != cells.begin();)
            visit(*--k);
        break;
    case Ray::South:
        for (auto k = cells.upper_bound(CellY(y + kRounding)); k != cells.begin();)
            visit(*--k);
        break;
    }
    // An odd number of crossings leaves the position inside.
    return inside ? 2 : 1;
}

KxDtmBorderRing::Place KxDtmBorderRing::PlaceOf(Corner corner, bool closing) const
{
    const std::int64_t label =
        closing ? std::numeric_limits<std::int64_t>::max() : m_corners[static_cast<std::size_t>(corner)].label;
    return Place{label, corner, closing};
}

int KxDtmBorderRing::LinePosToRing(const KxPoint& a, const KxPoint& b, double tol) const
{
    // The corners the walk of the closed ring must meet: both ends of every edge near the segment, in ring order.
    // An edge that keeps farther than the tolerance from the segment neither touches nor crosses it, and the walk
    // starts afresh behind it as the whole walk would go on.
    using namespace kxdtmborderring;
    // Wider than the search margin, since an edge kept needlessly costs only a test while one
    // dropped could change the answer.
    const double reach = 2.0 * (tol + kRounding);
    std::vector<Place> places;
    for (const Corner corner : EdgesNear(a, b, tol + kRounding)) {
        const Corner next = Next(corner);
        if (!WithinReach(m_corners[static_cast<std::size_t>(corner)].position,
                         m_corners[static_cast<std::size_t>(next)].position, a, b, reach))
            continue;
        places.push_back(PlaceOf(corner, false));
        // The edge from the last corner ends at the head, which then stands at the end of the
        // walk. The head can so appear twice, first under its own label and last as the closing
        // place.
        places.push_back(PlaceOf(next, next == m_head));
    }
    std::sort(places.begin(), places.end(), [](const Place& p, const Place& q) { return p.label < q.label; });
    // Neighbouring edges share a corner: 4-5 and 5-6 both bring 5. Sorting has put the equal
    // labels side by side.
    places.erase(
        std::unique(places.begin(), places.end(), [](const Place& p, const Place& q) { return p.label == q.label; }),
        places.end());
    // Consecutive places form stretches.
    std::vector<KxPoint> positions;
    positions.reserve(places.size());
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t k = 0; k < places.size(); ++k) {
        const Place& place = places[k];
        // Corners 2, 3, 4, 8, 9 make two spans, (0, 3) and (3, 2). Two corners that follow each
        // other are joined even if the edge between them was not gathered; it is an edge of the
        // ring all the same.
        const bool follows = k > 0 && !places[k - 1].closing && Next(places[k - 1].corner) == place.corner &&
                             (place.closing || place.corner != m_head);
        if (!follows) spans.emplace_back(positions.size(), 0);
        positions.push_back(m_corners[static_cast<std::size_t>(place.corner)].position);
        ++spans.back().second;
    }
    // The stretches point into positions, which is complete by now and must not grow until the
    // call below has returned.
    std::vector<KxRingPosition::Stretch> stretches;
    stretches.reserve(spans.size());
    for (const auto& [first, count] : spans)
        stretches.push_back({positions.data() + first, count});
    // The stretches hold only the ring near the segment; the callback classes a position against
    // the whole ring.
    return KxRingPosition::LinePosToRing(
        stretches, [&](double x, double y) { return PosToRing(x, y, tol); }, a.x, a.y, b.x, b.y, tol);
}

std::vector<std::int64_t> KxDtmBorderRing::Points() const
{
    std::vector<std::int64_t> points;
    points.reserve(static_cast<std::size_t>(m_size));
    Corner corner = m_head;
    // Counting corners instead of waiting for the head to return also covers a ring built empty,
    // whose head is -1.
    for (std::int64_t k = 0; k < m_size; ++k, corner = Next(corner))
        points.push_back(Point(corner));
    return points;
}
