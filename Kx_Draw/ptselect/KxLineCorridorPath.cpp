/*
 * Turns a polyline into stationed straight and arc elements and finds, for a point, its foot on
 * that line as station and offset. Construction fixes the elements, the vertex stations and the
 * heights; nothing later changes them. Prepare then stores the station and offset windows and
 * sorts the elements, corners and end tangents that matter into a grid, which FindFoot reads.
 * FindFoot therefore finds nothing until Prepare has succeeded, and a new Prepare replaces the
 * earlier windows. Elevations, the station range and offset curves need only the constructed line.
 * Offsets are positive to the right of the direction of travel.
 */
#include "ptselect/KxLineCorridorPath.h"

#include "coorbase/KxCoorLine.h"
#include "drawing/KxPolyVertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxlinecorridor
{
constexpr double kUnset = 1e99;        ///< coordinates at or above are not set
constexpr double kEndWidening = 0.001; ///< m, the station window's widening at the ends of an open line
constexpr double kFootSlack = 1e-9;    ///< m, a foot this close beyond an element's end still counts
// Caps the grid at 2048 x 2048 cells, about 4.2 million, however many items there are.
constexpr int kMaxCellsPerSide = 2048;

// Brings an angle into one turn counted from 0. fmod keeps the sign of its argument, so -pi/2
// stays negative and needs the added turn to become 3 pi/2.
double Angle(double a)
{
    const double full = 2.0 * std::numbers::pi;
    a = std::fmod(a, full);
    return a < 0.0 ? a + full : a;
}
} // namespace kxlinecorridor

// The best foot so far in one search, passed by reference through the Consider methods. onLine
// separates feet on elements and corners from those on the end tangents.
struct KxLineCorridorPath::Candidate
{
    bool found = false;
    bool onLine = false;
    double station = 0.0;
    double offset = 0.0;
};

// Builds elements only between distinct vertices, so AddElement can divide by the chord. With
// fewer than two distinct vertices the element list stays empty and IsUsable is false.
KxLineCorridorPath::KxLineCorridorPath(const std::vector<Vertex>& vertices)
{
    std::vector<Vertex> used;
    for (const Vertex& v : vertices) {
        // A vertex on its predecessor adds no element.
        if (!used.empty() && std::hypot(v.x - used.back().x, v.y - used.back().y) < 1e-9) {
            // The merged vertex keeps its first known height; a repeated vertex only fills in a
            // missing one.
            if (used.back().z >= kxlinecorridor::kUnset) used.back().z = v.z;
            // The bulge describes the arc to the next vertex, so the last of several coincident
            // vertices decides the shape of the leg that leaves them.
            used.back().bulge = v.bulge;
            continue;
        }
        used.push_back(v);
    }
    if (used.size() < 2) return;
    m_bGradient = true;
    m_vertexStation.push_back(0.0);
    m_vertexHeight.push_back(used.front().z);
    for (std::size_t i = 0; i + 1 < used.size(); ++i) {
        AddElement(used[i], used[i + 1]);
        // AddElement has just advanced m_dLength, so this is the station of the element's end
        // vertex. Both vertex arrays end up one entry longer than the element list and share their
        // indices.
        m_vertexStation.push_back(m_dLength);
        m_vertexHeight.push_back(used[i + 1].z);
    }
    // One missing height switches off the gradient of the whole line, as GetElevation does not
    // bridge gaps.
    for (double z : m_vertexHeight)
        if (z >= kxlinecorridor::kUnset) m_bGradient = false;
    const Vertex& first = used.front();
    const Vertex& last = used.back();
    m_bClosed = used.size() > 2 && std::hypot(first.x - last.x, first.y - last.y) < 1e-6;
}

KxLineCorridorPath::~KxLineCorridorPath() = default;

std::unique_ptr<KxLineCorridorPath> KxLineCorridorPath::FromLine(KxCoorLine& line)
{
    if (line.GetVertexCount() < 2 || !line.IsFull2D()) return nullptr;
    std::vector<tagPOLYVERTEX> poly;
    if (!line.GetPolyVertices(poly, nullptr, 1) || poly.size() < 2) return nullptr;
    std::vector<Vertex> vertices;
    vertices.reserve(poly.size());
    for (const tagPOLYVERTEX& p : poly)
        vertices.push_back(Vertex{p.x, p.y, p.z, p.bulge});
    auto path = std::make_unique<KxLineCorridorPath>(vertices);
    // Vertices that all coincide pass the count checks above but leave no element.
    if (!path->IsUsable()) return nullptr;
    return path;
}

// Appends the element from a to b at the current end of the line; the order of calls defines the
// stations. Example: a chord of 10 with bulge 0.41421 has a sweep of pi/2, so h is 5, the radius
// 7.071 and the length 11.107. A negative bulge makes h negative and puts the centre on the right.
void KxLineCorridorPath::AddElement(const Vertex& a, const Vertex& b)
{
    Element e{};
    e.ax = a.x;
    e.ay = a.y;
    e.bx = b.x;
    e.by = b.y;
    e.s0 = m_dLength;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    e.ux = dx / chord;
    e.uy = dy / chord;
    const double sweep = 4.0 * std::atan(a.bulge);
    // An almost flat arc is treated as straight, because its tangent would be near zero and the
    // division below would throw the centre towards infinity.
    e.arc = std::abs(sweep) > 1e-12;
    if (!e.arc) {
        e.length = chord;
        e.tix = e.tox = e.ux;
        e.tiy = e.toy = e.uy;
    } else {
        // The centre lies on the chord's left normal at (chord / 2) / tan(sweep / 2) from its middle.
        const double h = 0.5 * chord / std::tan(0.5 * sweep);
        e.cx = 0.5 * (a.x + b.x) - e.uy * h;
        e.cy = 0.5 * (a.y + b.y) + e.ux * h;
        e.r = std::hypot(a.x - e.cx, a.y - e.cy);
        e.sweep = sweep;
        e.phiA = std::atan2(a.y - e.cy, a.x - e.cx);
        e.length = e.r * std::abs(sweep);
        // Tangents: the radius turned a quarter in the sense of travel.
        const double sense = sweep > 0.0 ? 1.0 : -1.0;
        const double phiB = e.phiA + sweep;
        e.tix = -std::sin(e.phiA) * sense;
        e.tiy = std::cos(e.phiA) * sense;
        e.tox = -std::sin(phiB) * sense;
        e.toy = std::cos(phiB) * sense;
    }
    m_dLength += e.length;
    m_elements.push_back(e);
}

int KxLineCorridorPath::GetStationRange(double* first, double* last) const
{
    if (m_elements.empty()) return 0;
    if (first) *first = 0.0;
    if (last) *last = m_dLength;
    return 1;
}

// Interpolates linearly between the two vertices around the station; 0 without a gradient or
// outside the line. With stations 0, 10 and 30, station 10 gives k = 2 and t = 0, which is the
// middle vertex's own height.
int KxLineCorridorPath::GetElevation(double station, double* height) const
{
    if (!m_bGradient || station < 0.0 || station > m_dLength) return 0;
    const auto it = std::upper_bound(m_vertexStation.begin(), m_vertexStation.end(), station);
    std::size_t k = static_cast<std::size_t>(it - m_vertexStation.begin());
    // At the very end of the line upper_bound finds no later vertex; stepping back selects the
    // last interval, where t becomes 1.
    if (k >= m_vertexStation.size()) k = m_vertexStation.size() - 1;
    if (k == 0) k = 1;
    const double s0 = m_vertexStation[k - 1];
    const double s1 = m_vertexStation[k];
    const double z0 = m_vertexHeight[k - 1];
    const double z1 = m_vertexHeight[k];
    const double t = s1 > s0 ? (station - s0) / (s1 - s0) : 0.0;
    if (height) *height = z0 + t * (z1 - z0);
    return 1;
}

// Gives a box that holds every point whose foot on the element can lie within reach. It may be too
// large but must not be too small, since FindFoot skips an item whose box misses the point.
KxCorridorBox KxLineCorridorPath::ElementBox(const Element& e, double reach) const
{
    KxCorridorBox box;
    box.Add(e.ax, e.ay);
    box.Add(e.bx, e.by);
    if (e.arc) {
        const double half = 0.5 * std::abs(e.sweep);
        if (half > 0.25 * std::numbers::pi || reach >= e.r) {
            // A wide arc, or a reach that finds feet on the far side of the circle: the whole circle.
            box.Add(e.cx - e.r, e.cy - e.r);
            box.Add(e.cx + e.r, e.cy + e.r);
        } else {
            // The arc leaves its chord by at most the sagitta. With radius 100 and a sweep of 60
            // degrees, half is 30 degrees and the box grows by 13.4.
            box.Inflate(e.r * (1.0 - std::cos(half)));
        }
    }
    box.Inflate(reach);
    return box;
}

// Sets the windows for the following FindFoot calls. The old grid is cleared before the arguments
// are checked, so after a failure FindFoot returns 0 instead of answering from earlier windows.
// The negated comparisons also reject NaN limits.
bool KxLineCorridorPath::Prepare(double sMin, double sMax, double dMin, double dMax)
{
    m_items.clear();
    m_box = KxCorridorBox();
    m_cellStart.clear();
    m_cellItems.clear();
    if (m_elements.empty() || !(sMin <= sMax) || !(dMin <= dMax)) return false;
    const bool open = !m_bClosed;
    // Only a window that reaches an end of an open line is widened there. sMin = 0 gives m_sLo =
    // -0.001, which brings in the start tangent below; sMin = 5 stays 5 and does not.
    m_sLo = open && sMin <= 1e-9 ? sMin - kxlinecorridor::kEndWidening : sMin;
    m_sHi = open && sMax >= m_dLength - 1e-9 ? sMax + kxlinecorridor::kEndWidening : sMax;
    m_dMin = dMin;
    m_dMax = dMax;
    // The larger offset limit counts for both sides, and the small addition keeps points exactly
    // on the limit from being lost to rounding in the box tests.
    const double reach = std::max(std::abs(dMin), std::abs(dMax)) + 1e-6;
    std::vector<Item> items;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const Element& e = m_elements[i];
        if (e.s0 + e.length < m_sLo || e.s0 > m_sHi) continue;
        items.push_back(Item{kElement, int(i), ElementBox(e, reach)});
    }
    // A corner item carries the index of the element that ends there; ConsiderCorner takes the
    // next element from it.
    for (std::size_t i = 0; i + 1 < m_elements.size(); ++i) {
        const Element& e = m_elements[i];
        const double station = e.s0 + e.length;
        if (station < m_sLo || station > m_sHi) continue;
        KxCorridorBox box;
        box.Add(e.bx, e.by);
        box.Inflate(reach);
        items.push_back(Item{kCorner, int(i), box});
    }
    if (!open && m_elements.size() > 2) {
        // The corner where a closed line meets its start, at station 0.
        KxCorridorBox box;
        box.Add(m_elements.front().ax, m_elements.front().ay);
        box.Inflate(reach);
        items.push_back(Item{kCorner, int(m_elements.size()) - 1, box});
    }
    if (open && m_sLo < 0.0) {
        KxCorridorBox box;
        box.Add(m_elements.front().ax, m_elements.front().ay);
        // m_sLo is negative here, so subtracting it enlarges the box by the length of tangent that
        // the window allows.
        box.Inflate(reach - m_sLo);
        items.push_back(Item{kStartTangent, 0, box});
    }
    if (open && m_sHi > m_dLength) {
        KxCorridorBox box;
        box.Add(m_elements.back().bx, m_elements.back().by);
        box.Inflate(reach + m_sHi - m_dLength);
        items.push_back(Item{kEndTangent, 0, box});
    }
    if (items.empty()) return false;
    for (const Item& item : items)
        m_box.Add(item.box);
    BuildGrid(items);
    return true;
}

// Fills the grid in two passes: the first counts the items per cell, the second writes their
// indices into one shared array. An item is entered in each cell its box touches, so a search
// needs to read a single cell.
void KxLineCorridorPath::BuildGrid(const std::vector<Item>& items)
{
    m_items = items;
    const double w = std::max(m_box.maxX - m_box.minX, 1e-6);
    const double h = std::max(m_box.maxY - m_box.minY, 1e-6);
    // About four cells per item, square where the box allows.
    const double cell = std::sqrt(w * h / (4.0 * double(items.size())));
    m_nx = std::clamp(int(std::ceil(w / cell)), 1, kxlinecorridor::kMaxCellsPerSide);
    m_ny = std::clamp(int(std::ceil(h / cell)), 1, kxlinecorridor::kMaxCellsPerSide);
    // The cell size is recomputed from the rounded counts so that the cells cover the box exactly.
    // FindFoot must use the same division and clamping, or it would look in the wrong cell.
    m_cellW = w / m_nx;
    m_cellH = h / m_ny;
    const auto cellRange = [&](const KxCorridorBox& b, int& i0, int& i1, int& j0, int& j1) {
        i0 = std::clamp(int((b.minX - m_box.minX) / m_cellW), 0, m_nx - 1);
        i1 = std::clamp(int((b.maxX - m_box.minX) / m_cellW), 0, m_nx - 1);
        j0 = std::clamp(int((b.minY - m_box.minY) / m_cellH), 0, m_ny - 1);
        j1 = std::clamp(int((b.maxY - m_box.minY) / m_cellH), 0, m_ny - 1);
    };
    // The extra last entry stays zero in the counts and lets m_cellStart end with the total.
    // Counts of 2, 0, 3 give starts 0, 2, 2, 5, so an empty cell has equal start and end.
    std::vector<int> counts(std::size_t(m_nx) * std::size_t(m_ny) + 1, 0);
    for (const Item& item : m_items) {
        int i0, i1, j0, j1;
        cellRange(item.box, i0, i1, j0, j1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                ++counts[std::size_t(j) * std::size_t(m_nx) + std::size_t(i)];
    }
    m_cellStart.assign(counts.size(), 0);
    for (std::size_t c = 1; c < counts.size(); ++c)
        m_cellStart[c] = m_cellStart[c - 1] + counts[c - 1];
    m_cellItems.assign(std::size_t(m_cellStart.back()), 0);
    // A moving write position per cell; m_cellStart itself must stay unchanged for the searches.
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        int i0, i1, j0, j1;
        cellRange(m_items[k].box, i0, i1, j0, j1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                m_cellItems[std::size_t(fill[std::size_t(j) * std::size_t(m_nx) + std::size_t(i)]++)] = int(k);
    }
}

// Keeps a foot only if it lies in both windows, limits included. A foot on the line beats one on
// an end tangent whatever their offsets: 3.0 on the line wins over 0.5 on a tangent. Within the
// same class the smaller absolute offset wins, and on a tie the earlier candidate stays.
void KxLineCorridorPath::Consider(double station, double offset, bool onLine, Candidate& best) const
{
    if (station < m_sLo || station > m_sHi || offset < m_dMin || offset > m_dMax) return;
    const bool better =
        !best.found || (onLine && !best.onLine) || (onLine == best.onLine && std::abs(offset) < std::abs(best.offset));
    if (!better) return;
    best.found = true;
    best.onLine = onLine;
    best.station = station;
    best.offset = offset;
}

void KxLineCorridorPath::ConsiderElement(const Element& e, double x, double y, Candidate& best) const
{
    if (!e.arc) {
        const double px = x - e.ax;
        const double py = y - e.ay;
        const double t = px * e.ux + py * e.uy;
        if (t < -kxlinecorridor::kFootSlack || t > e.length + kxlinecorridor::kFootSlack) return;
        // The cross product is positive to the right: on a leg heading east, a point 2 south of it
        // gets offset +2. Clamping keeps a foot accepted by the slack from having a station beyond
        // the element.
        Consider(e.s0 + std::clamp(t, 0.0, e.length), px * e.uy - py * e.ux, true, best);
        return;
    }
    const double dx = x - e.cx;
    const double dy = y - e.cy;
    const double d = std::hypot(dx, dy);
    // At the centre all points of the arc are equally far away, so there is no single foot.
    if (d < 1e-12) return;
    const double phi = std::atan2(dy, dx);
    // Right of a counter-clockwise arc is its outside.
    const double outside = e.sweep > 0.0 ? 1.0 : -1.0;
    const double span = std::abs(e.sweep);
    const double slack = kxlinecorridor::kFootSlack / e.r;
    // The line through the centre meets the circle twice, and both points are perpendicular feet.
    // The second pass tests the far one, whose distance is d + r and which always lies on the
    // inner side.
    for (int far = 0; far < 2; ++far) {
        const double angle = far ? phi + std::numbers::pi : phi;
        // The angle travelled from the arc's start to the foot. On a left-turning arc of radius 10
        // starting at angle 0, a point at 30 degrees and distance 12 gives station s0 + 5.236 and
        // offset +2.
        double delta = kxlinecorridor::Angle(e.sweep > 0.0 ? angle - e.phiA : e.phiA - angle);
        if (delta > span + slack) {
            // An angle just short of a full turn is a foot barely before the start; within the
            // slack it counts as the start itself.
            if (delta < 2.0 * std::numbers::pi - slack) continue;
            delta = 0.0;
        }
        delta = std::min(delta, span);
        const double offset = far ? -outside * (d + e.r) : outside * (d - e.r);
        Consider(e.s0 + e.r * delta, offset, true, best);
    }
}

// Gives the corner vertex as foot for points that neither adjoining leg reaches. Example: a leg
// east to (10, 0) followed by one north; point (13, -4) lies 3 beyond the first and 4 before the
// second, so it gets station 10 and offset +5.
void KxLineCorridorPath::ConsiderCorner(int corner, double x, double y, Candidate& best) const
{
    const std::size_t next = (std::size_t(corner) + 1) % m_elements.size();
    const Element& in = m_elements[std::size_t(corner)];
    const Element& out = m_elements[next];
    const double px = x - in.bx;
    const double py = y - in.by;
    // The wedge outside the corner: beyond the end of the leg before, before the start of the leg after.
    if (px * in.tox + py * in.toy <= 0.0 || px * out.tix + py * out.tiy >= 0.0) return;
    const double distance = std::hypot(px, py);
    const double side = px * in.toy - py * in.tox;
    // The corner that closes the ring is given station 0, not the full length.
    Consider(next == 0 ? 0.0 : in.s0 + in.length, side >= 0.0 ? distance : -distance, true, best);
}

// Prolongs an open line straight beyond its end. Stations continue there, negative before the
// start and above m_dLength after the end, and Consider cuts them at the widened window.
void KxLineCorridorPath::ConsiderTangent(bool atStart, double x, double y, Candidate& best) const
{
    const Element& e = atStart ? m_elements.front() : m_elements.back();
    const double ex = atStart ? e.ax : e.bx;
    const double ey = atStart ? e.ay : e.by;
    const double tx = atStart ? e.tix : e.tox;
    const double ty = atStart ? e.tiy : e.toy;
    const double px = x - ex;
    const double py = y - ey;
    const double along = px * tx + py * ty;
    if (atStart ? along >= 0.0 : along <= 0.0) return;
    Consider((atStart ? 0.0 : m_dLength) + along, px * ty - py * tx, false, best);
}

// Returns 1 for a foot on the line, -1 for one on an end tangent and 0 for none. result receives
// the offset first and then the station, and is left untouched when 0 is returned.
int KxLineCorridorPath::FindFoot(double x, double y, double result[2]) const
{
    if (m_items.empty() || !m_box.Contains(x, y)) return 0;
    // The clamp puts a point on the box's upper edge into the last cell instead of one past it.
    const int i = std::clamp(int((x - m_box.minX) / m_cellW), 0, m_nx - 1);
    const int j = std::clamp(int((y - m_box.minY) / m_cellH), 0, m_ny - 1);
    const std::size_t c = std::size_t(j) * std::size_t(m_nx) + std::size_t(i);
    Candidate best;
    for (int k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k) {
        const Item& item = m_items[std::size_t(m_cellItems[std::size_t(k)])];
        if (!item.box.Contains(x, y)) continue;
        switch (item.kind) {
        case kElement:
            ConsiderElement(m_elements[std::size_t(item.index)], x, y, best);
            break;
        case kCorner:
            ConsiderCorner(item.index, x, y, best);
            break;
        case kStartTangent:
            ConsiderTangent(true, x, y, best);
            break;
        case kEndTangent:
            ConsiderTangent(false, x, y, best);
            break;
        }
    }
    if (!best.found) return 0;
    result[0] = best.offset;
    result[1] = best.station;
    return best.onLine ? 1 : -1;
}

// Samples the parallel at the given offset between two stations, cut to the line's own range. Each
// element adds its own points, so at a corner the curve simply runs from the end of one parallel
// to the start of the next. An empty range or a step that is not positive gives an empty curve.
std::vector<std::pair<double, double>> KxLineCorridorPath::OffsetCurve(double offset, double from, double to,
                                                                       double step) const
{
    std::vector<std::pair<double, double>> curve;
    from = std::max(from, 0.0);
    to = std::min(to, m_dLength);
    if (!(from < to) || !(step > 0.0)) return curve;
    for (const Element& e : m_elements) {
        const double a = std::max(from, e.s0);
        const double b = std::min(to, e.s0 + e.length);
        if (a > b || e.length <= 0.0) continue;
        if (!e.arc) {
            for (const double s : {a, b}) {
                const double t = s - e.s0;
                curve.emplace_back(e.ax + t * e.ux + offset * e.uy, e.ay + t * e.uy - offset * e.ux);
            }
            continue;
        }
        // On an arc the parallel is a concentric arc: the radius grows outward to the right of a left turn.
        const double sense = e.sweep > 0.0 ? 1.0 : -1.0;
        // For an inner offset larger than the radius this turns negative, which places the points
        // beyond the centre, where that parallel really runs.
        const double radius = e.r + sense * offset;
        const double span = (b - a) / e.r;
        // step is the largest angle per piece in radians, not a length. A quarter circle with step
        // 0.1 gives 16 pieces and 17 points.
        const int pieces = std::max(1, int(std::ceil(span / step)));
        for (int k = 0; k <= pieces; ++k) {
            const double phi = e.phiA + sense * ((a - e.s0) / e.r + span * k / pieces);
            curve.emplace_back(e.cx + radius * std::cos(phi), e.cy + radius * std::sin(phi));
        }
    }
    return curve;
}
