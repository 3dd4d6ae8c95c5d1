/*
 * Answers point-in-ring, crossing and self-crossing questions by testing just the ring segments
 * filed in the grid cells that a query box covers. The constructor closes the ring, sums its
 * stations and files each segment under the cells of its box; m_starts and m_entries stay fixed
 * after that. SegmentsNear turns a box into candidate segments, and the exact tests in
 * kxdtmringindex decide on them. PosToRing also walks one grid row itself to count crossings.
 * Queries are const but write the shared stamps in m_seen, so calls on one index must not overlap
 * in time.
 */
#include "tasks/KxDtmRingIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxdtmringindex
{
double Cross(double ax, double ay, double bx, double by, double cx, double cy)
{
    // Twice the signed area of the triangle a, b, c: positive when c lies left of a-b, zero when
    // the three are in line. For a (0,0), b (4,0), c (1,2) it is 4 * 2 - 0 * 1 = 8.
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // A zero-length segment takes t = 0, which avoids the division and measures to a. For p (7,4)
    // and the segment (0,0)-(4,0), t is 28 / 16 = 1.75; the clamp makes it 1 and the distance to
    // that end is 5.
    double t = len2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool OnSegment(double ax, double ay, double bx, double by, double px, double py)
{
    // Just a box test: it proves the point is on the segment only when the point is already known
    // to be in line with a-b, so callers check for a zero cross product first.
    return std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py && py <= std::max(ay, by);
}

/// Whether the closed segments a-b and c-d have a point in common.
bool SegmentsMeet(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const double d1 = Cross(cx, cy, dx, dy, ax, ay);
    const double d2 = Cross(cx, cy, dx, dy, bx, by);
    const double d3 = Cross(ax, ay, bx, by, cx, cy);
    const double d4 = Cross(ax, ay, bx, by, dx, dy);
    // Strictly opposite sides both ways is a proper crossing. A zero product puts an end point on
    // the other line, and the box tests below settle those cases, collinear overlap included.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (d1 == 0 && OnSegment(cx, cy, dx, dy, ax, ay)) return true;
    if (d2 == 0 && OnSegment(cx, cy, dx, dy, bx, by)) return true;
    if (d3 == 0 && OnSegment(ax, ay, bx, by, cx, cy)) return true;
    return d4 == 0 && OnSegment(ax, ay, bx, by, dx, dy);
}

/// The parameters (t along a-b, u along c-d) of a proper or end-point crossing; false for parallel segments.
bool CrossingParameters(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                        double* t, double* u)
{
    const double rx = bx - ax;
    const double ry = by - ay;
    const double sx = dx - cx;
    const double sy = dy - cy;
    const double denominator = rx * sy - ry * sx;
    // Also zero when either segment has no length. t and u are then left unwritten, so callers
    // must check the result.
    if (denominator == 0.0) return false;
    *t = ((cx - ax) * sy - (cy - ay) * sx) / denominator;
    *u = ((cx - ax) * ry - (cy - ay) * rx) / denominator;
    return true;
}
} // namespace kxdtmringindex

KxDtmRingIndex::KxDtmRingIndex(const std::vector<double>& xs, const std::vector<double>& ys) : m_xs(xs), m_ys(ys)
{
    const std::size_t n = std::min(m_xs.size(), m_ys.size());
    m_xs.resize(n);
    m_ys.resize(n);
    // The comparison is exact: a last vertex that is off by rounding gets a closing segment of its
    // own.
    if (n > 0 && (m_xs.front() != m_xs.back() || m_ys.front() != m_ys.back())) {
        m_xs.push_back(m_xs.front());
        m_ys.push_back(m_ys.front());
    }
    m_stations.assign(m_xs.size(), 0.0);
    for (std::size_t k = 1; k < m_xs.size(); ++k)
        m_stations[k] = m_stations[k - 1] + std::hypot(m_xs[k] - m_xs[k - 1], m_ys[k] - m_ys[k - 1]);
    const std::int64_t segments = std::max<std::int64_t>(static_cast<std::int64_t>(m_xs.size()) - 1, 0);
    m_seen.assign(static_cast<std::size_t>(segments), 0);
    if (segments == 0) {
        // An empty or one-point ring has no segments. m_entries stays empty, which is what the
        // queries test before they touch the grid.
        m_starts.assign(2, 0);
        return;
    }
    const auto [xmin, xmax] = std::minmax_element(m_xs.begin(), m_xs.end());
    const auto [ymin, ymax] = std::minmax_element(m_ys.begin(), m_ys.end());
    m_x0 = *xmin;
    m_y0 = *ymin;
    // The lower limit keeps the cell size above zero for a ring without extent in one direction.
    const double width = std::max(*xmax - *xmin, 1e-9);
    const double height = std::max(*ymax - *ymin, 1e-9);
    // Aims at about one cell per segment. The second term limits each axis to 4097 cells, however
    // long and thin the ring is.
    m_cell = std::max(std::sqrt(width * height / static_cast<double>(segments)), std::max(width, height) / 4096.0);
    // The extra column holds the largest coordinate: a 10 by 10 square of 4 segments gets cells of
    // 5 and 3 columns, so x = 10 falls in column 2.
    m_nx = std::max(1, static_cast<int>(width / m_cell) + 1);
    m_ny = std::max(1, static_cast<int>(height / m_cell) + 1);
    // Counting pass, then the entries per cell in segment order.
    std::vector<std::int64_t> counts(static_cast<std::size_t>(m_nx) * m_ny + 1, 0);
    int range[4];
    for (std::int64_t s = 0; s < segments; ++s) {
        CellRange(m_xs[s], m_ys[s], m_xs[s + 1], m_ys[s + 1], range);
        for (int cy = range[1]; cy <= range[3]; ++cy)
            for (int cx = range[0]; cx <= range[2]; ++cx)
                ++counts[static_cast<std::size_t>(cy) * m_nx + cx];
    }
    // Running sums over the counts: counts 2, 0, 3 give starts 0, 2, 2, 5, so cell 2 owns entries
    // 2 to 4 and an empty cell has equal start and end.
    m_starts.assign(counts.size(), 0);
    for (std::size_t c = 1; c < counts.size(); ++c)
        m_starts[c] = m_starts[c - 1] + counts[c - 1];
    m_entries.assign(static_cast<std::size_t>(m_starts.back()), 0);
    // One write position per cell, copied so that m_starts keeps the beginnings.
    std::vector<std::int64_t> fill(m_starts.begin(), m_starts.end() - 1);
    for (std::int64_t s = 0; s < segments; ++s) {
        CellRange(m_xs[s], m_ys[s], m_xs[s + 1], m_ys[s + 1], range);
        for (int cy = range[1]; cy <= range[3]; ++cy)
            for (int cx = range[0]; cx <= range[2]; ++cx)
                m_entries[static_cast<std::size_t>(fill[static_cast<std::size_t>(cy) * m_nx + cx]++)] = s;
    }
}

int KxDtmRingIndex::CellX(double x) const
{
    // Positions outside the grid go to the edge cells. The clamp comes before the cast because a
    // double beyond the range of int must not be converted.
    const double c = std::floor((x - m_x0) / m_cell);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_nx - 1)));
}

int KxDtmRingIndex::CellY(double y) const
{
    const double c = std::floor((y - m_y0) / m_cell);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_ny - 1)));
}

void KxDtmRingIndex::CellRange(double x0, double y0, double x1, double y1, int range[4]) const
{
    range[0] = CellX(std::min(x0, x1));
    range[1] = CellY(std::min(y0, y1));
    range[2] = CellX(std::max(x0, x1));
    range[3] = CellY(std::max(y0, y1));
}

std::vector<std::int64_t> KxDtmRingIndex::SegmentsNear(double x0, double y0, double x1, double y1) const
{
    std::vector<std::int64_t> found;
    if (m_entries.empty()) return found;
    // A segment counts as seen when its stamp equals the current one, so nothing has to be cleared
    // per query. When the counter wraps to 0, old stamps could match again, hence the reset.
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    int range[4];
    CellRange(x0, y0, x1, y1, range);
    for (int cy = range[1]; cy <= range[3]; ++cy)
        for (int cx = range[0]; cx <= range[2]; ++cx) {
            const std::size_t cell = static_cast<std::size_t>(cy) * m_nx + cx;
            for (std::int64_t e = m_starts[cell]; e < m_starts[cell + 1]; ++e) {
                const std::int64_t s = m_entries[static_cast<std::size_t>(e)];
                if (m_seen[static_cast<std::size_t>(s)] == m_stamp) continue;
                m_seen[static_cast<std::size_t>(s)] = m_stamp;
                found.push_back(s);
            }
        }
    // Cells yield segments in grid order; Crossings and IsSimplePolygon rely on ring order for
    // their results.
    std::sort(found.begin(), found.end());
    return found;
}

int KxDtmRingIndex::PosToRing(double x, double y, double tolerance) const
{
    using namespace kxdtmringindex;
    if (m_entries.empty()) return 1;
    for (const std::int64_t s : SegmentsNear(x - tolerance, y - tolerance, x + tolerance, y + tolerance))
        if (SegmentDistance(x, y, m_xs[s], m_ys[s], m_xs[s + 1], m_ys[s + 1]) <= tolerance) return 0;
    const double left = m_x0 + m_cell * m_nx;
    // CellX and CellY would pull an outside point into an edge cell, so it has to be settled
    // before the ray. Despite its name, left is the grid's right edge.
    if (y < m_y0 || y > m_y0 + m_cell * m_ny || x < m_x0 || x > left) return 1;
    // A ray towards the nearer side of the grid; each crossing is counted in the cell that holds it.
    const int row = CellY(y);
    const int start = CellX(x);
    const bool east = start >= m_nx / 2;
    int crossings = 0;
    for (int cx = start; cx >= 0 && cx < m_nx; cx += east ? 1 : -1) {
        const std::size_t cell = static_cast<std::size_t>(row) * m_nx + cx;
        for (std::int64_t e = m_starts[cell]; e < m_starts[cell + 1]; ++e) {
            const std::int64_t s = m_entries[static_cast<std::size_t>(e)];
            const double ya = m_ys[s];
            const double yb = m_ys[s + 1];
            // Each segment includes just one of its ends in height, so a ray through a vertex is
            // not counted twice. Horizontal segments drop out, which keeps yb - ya from being zero
            // below.
            if ((ya > y) == (yb > y)) continue;
            const double xc = m_xs[s] + (y - ya) / (yb - ya) * (m_xs[s + 1] - m_xs[s]);
            // A segment is filed in several cells of the row but counted just in the one holding
            // its crossing. In the 10 by 10 square, the ray east from (5,5) meets x = 10 in column
            // 2: one crossing, odd, so inside.
            if (CellX(xc) != cx) continue;
            if (east ? xc > x : xc < x) ++crossings;
        }
    }
    return crossings % 2 ? 2 : 1;
}

std::vector<KxDtmRingCrossing> KxDtmRingIndex::Crossings(double ax, double ay, double bx, double by) const
{
    using namespace kxdtmringindex;
    std::vector<KxDtmRingCrossing> found;
    for (const std::int64_t s : SegmentsNear(ax, ay, bx, by)) {
        const double cx = m_xs[s];
        const double cy = m_ys[s];
        const double dx = m_xs[s + 1];
        const double dy = m_ys[s + 1];
        // Needed before the parameters, which belong to the endless lines and would also exist for
        // segments that miss each other.
        if (!SegmentsMeet(ax, ay, bx, by, cx, cy, dx, dy)) continue;
        double t = 0.0;
        double u = 0.0;
        if (!CrossingParameters(ax, ay, bx, by, cx, cy, dx, dy, &t, &u)) continue;
        // The ring's segments are half-open: a crossing at a vertex belongs to the segment that starts there.
        if (u >= 1.0) continue;
        KxDtmRingCrossing c;
        c.t = std::clamp(t, 0.0, 1.0);
        c.x = ax + c.t * (bx - ax);
        c.y = ay + c.t * (by - ay);
        // Linear between the vertex stations: with stations 10 and 14 and u = 0.25 the crossing is
        // at 11.
        c.ringStation = m_stations[s] + std::clamp(u, 0.0, 1.0) * (m_stations[s + 1] - m_stations[s]);
        found.push_back(c);
    }
    return found;
}

bool KxDtmRingIndex::Meets(double ax, double ay, double bx, double by) const
{
    using namespace kxdtmringindex;
    // Unlike Crossings, this keeps parallel contact: a segment lying along the ring meets it.
    for (const std::int64_t s : SegmentsNear(ax, ay, bx, by))
        if (SegmentsMeet(ax, ay, bx, by, m_xs[s], m_ys[s], m_xs[s + 1], m_ys[s + 1])) return true;
    return false;
}

std::vector<KxDtmRingCrossing> KxDtmRingIndex::PolylineCrossings(const std::vector<double>& xs,
                                                                 const std::vector<double>& ys,
                                                                 std::vector<double>& lineStations) const
{
    std::vector<KxDtmRingCrossing> all;
    lineStations.clear();
    double station = 0.0;
    for (std::size_t k = 0; k + 1 < xs.size() && k + 1 < ys.size(); ++k) {
        const double length = std::hypot(xs[k + 1] - xs[k], ys[k + 1] - ys[k]);
        for (const KxDtmRingCrossing& c : Crossings(xs[k], ys[k], xs[k + 1], ys[k + 1])) {
            // The polyline's segments are half-open too.
            if (c.t >= 1.0) continue;
            all.push_back(c);
            // Kept in step with the returned list, one station per crossing; c.t itself stays the
            // parameter within its own polyline segment. After a first segment of length 5, t =
            // 0.5 on one of length 4 gives 7.
            lineStations.push_back(station + c.t * length);
        }
        station += length;
    }
    return all;
}

int KxDtmRingIndex::IsSimplePolygon(const std::int64_t* indices, std::int64_t count, const double* xs,
                                    const double* ys, std::int64_t crossing[2])
{
    using namespace kxdtmringindex;
    if (count <= 4) return 1;
    std::vector<double> rx(static_cast<std::size_t>(count));
    std::vector<double> ry(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k) {
        rx[static_cast<std::size_t>(k)] = xs[indices[k]];
        ry[static_cast<std::size_t>(k)] = ys[indices[k]];
    }
    const KxDtmRingIndex ring(rx, ry);
    const std::int64_t segments = ring.GetVertexCount() - 1;
    for (std::int64_t i = 0; i < segments; ++i) {
        const double ax = ring.X(i);
        const double ay = ring.Y(i);
        const double bx = ring.X(i + 1);
        const double by = ring.Y(i + 1);
        for (const std::int64_t j : ring.SegmentsNear(ax, ay, bx, by)) {
            // Takes each pair once, from its lower segment, and skips neighbours, which always
            // share a vertex; the first and last segments share the closing one. With five
            // segments, segment 0 is tested against 2 and 3.
            if (j <= i + 1 || (i == 0 && j == segments - 1)) continue;
            if (!SegmentsMeet(ax, ay, bx, by, ring.X(j), ring.Y(j), ring.X(j + 1), ring.Y(j + 1))) continue;
            if (crossing) {
                // Positions in the closed ring, not values from indices.
                crossing[0] = i;
                crossing[1] = j;
            }
            return 0;
        }
    }
    return 1;
}
