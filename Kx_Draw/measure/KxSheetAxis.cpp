/*
 * Turns a vertex list into a chain of straight legs and circular arcs and answers place, foot,
 * height and reduction queries on it. Build drops repeated vertices and lets MakeElement derive
 * each element's geometry; Restation then gives the elements their running start stations. The
 * lookups search by those stations, so Restation must follow each change of the element list.
 * Element stations count from 0, while stations passed in and out include m_dStart. PlaceOn is the
 * common step from a length on one element to a point and direction.
 */
#include "measure/KxSheetAxis.h"

#include "api/KxDatum.h"
#include "drawing/KxPolyVertex.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxsheetaxis
{
constexpr double kSamePosition = 1e-10;
// Degrees per radian: multiplying by it gives degrees, dividing gives radians for cos and sin.
constexpr double kDegrees = 180.0 / M_PI;
/// Angles on an arc a hair beyond its ends still count as on it.
constexpr double kAngleSlack = 1e-12;

// Cross product of the offset vector with the unit direction. For direction 0 at the origin, the
// point (0, -1) gives +1, which is right of the line.
double RightOffset(double px, double py, double ax, double ay, double direction)
{
    const double ux = std::cos(direction / kDegrees), uy = std::sin(direction / kDegrees);
    return (px - ax) * uy - (py - ay) * ux;
}

// Dot product with the unit direction: negative behind (ax, ay), and not limited to any element
// length.
double Along(double px, double py, double ax, double ay, double direction)
{
    return (px - ax) * std::cos(direction / kDegrees) + (py - ay) * std::sin(direction / kDegrees);
}

/// Bearing (gon, clockwise from north) of the vector.
double Bearing(double dx, double dy)
{
    return ArcTan(dx, dy, KxAngleGon, 1);
}
} // namespace kxsheetaxis

KxSheetAxis::KxSheetAxis(const std::vector<tagPOLYVERTEX>& vertices)
{
    std::vector<Vertex> real;
    // Arc points are skipped because the bulge of the real vertex before them already describes
    // the whole arc.
    for (const tagPOLYVERTEX& v : vertices)
        if (!v.arcPoint) real.push_back({v.x, v.y, v.z, v.bulge});
    Build(real);
}

KxSheetAxis::KxSheetAxis(const std::vector<Vertex>& vertices)
{
    Build(vertices);
}

void KxSheetAxis::Build(const std::vector<Vertex>& vertices)
{
    m_elements.clear();
    m_bHeights = false;
    std::vector<Vertex> distinct;
    for (const Vertex& v : vertices) {
        m_bHeights = m_bHeights || v.z != 0.0;
        // Compares with the last vertex kept, so the first of a run of repeats stays. A closing
        // vertex equal to the very first one is not a neighbour and survives, which the closed
        // test below needs.
        if (!distinct.empty() &&
            std::hypot(v.x - distinct.back().x, v.y - distinct.back().y) <= kxsheetaxis::kSamePosition)
            continue;
        distinct.push_back(v);
    }
    for (std::size_t i = 1; i < distinct.size(); ++i)
        m_elements.push_back(MakeElement(distinct[i - 1], distinct[i]));
    m_bClosed = distinct.size() > 2 &&
                std::hypot(distinct.back().x - distinct.front().x, distinct.back().y - distinct.front().y) <= 1e-8;
    Restation();
}

// The bulge is the tangent of a quarter of the sweep, positive counter-clockwise. From (0, 0) to
// (2, 0) with bulge 0.5: h = 0.75, centre (1, 0.75), radius 1.25, sweep about 1.855 radians,
// length about 2.318.
KxSheetAxis::Element KxSheetAxis::MakeElement(const Vertex& a, const Vertex& b)
{
    Element e;
    e.ax = a.x, e.ay = a.y, e.bx = b.x, e.by = b.y, e.za = a.z, e.zb = b.z;
    e.bulge = a.bulge;
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    e.length = chord;
    if (a.bulge == 0.0 || chord < kxsheetaxis::kSamePosition) return e;
    const double k = a.bulge;
    const double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
    // The centre lies on the chord's perpendicular bisector, on the left for a counter-clockwise minor arc.
    const double h = chord / 2.0 * (1.0 - k * k) / (2.0 * k);
    e.arc = true;
    e.cx = (a.x + b.x) / 2.0 - uy * h;
    e.cy = (a.y + b.y) / 2.0 + ux * h;
    e.r = chord * (1.0 + k * k) / (4.0 * std::fabs(k));
    e.sweep = 4.0 * std::atan(k);
    e.phi = std::atan2(a.y - e.cy, a.x - e.cx);
    e.length = e.r * std::fabs(e.sweep);
    return e;
}

void KxSheetAxis::Restation()
{
    double s = 0.0;
    for (Element& e : m_elements) {
        e.s0 = s;
        s += e.length;
    }
    m_dLength = s;
}

void KxSheetAxis::KeepSide(int side)
{
    // Sides count from 1, and numbers above the count mean the last element: side 5 of 3 keeps
    // index 2.
    if (m_elements.empty() || side < 1) return;
    const std::size_t keep = std::min<std::size_t>(std::size_t(side), m_elements.size()) - 1;
    m_elements = {m_elements[keep]};
    m_bClosed = false;
    m_dStart = 0.0;
    Restation();
}

void KxSheetAxis::Reverse()
{
    std::vector<Element> reversed;
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        // An element runs from its old end to its old start, so the heights swap, and the bulge
        // changes sign because the arc now turns the other way.
        const Vertex from{it->bx, it->by, it->zb, -it->bulge}, to{it->ax, it->ay, it->za, 0.0};
        reversed.push_back(MakeElement(from, to));
    }
    m_elements = std::move(reversed);
    Restation();
}

// On an arc the direction is the tangent, the radius angle turned by 90 degrees towards the sweep.
// On a leg, values outside 0 to length extrapolate along its straight line.
KxSheetAxis::Place KxSheetAxis::PlaceOn(const Element& e, double along)
{
    using namespace kxsheetaxis;
    if (!e.arc) {
        const double direction = std::atan2(e.by - e.ay, e.bx - e.ax) * kDegrees;
        const double t = e.length > 0.0 ? along / e.length : 0.0;
        return {e.ax + (e.bx - e.ax) * t, e.ay + (e.by - e.ay) * t, direction};
    }
    const double turn = e.sweep > 0.0 ? 1.0 : -1.0;
    const double angle = e.phi + turn * along / e.r;
    return {e.cx + e.r * std::cos(angle), e.cy + e.r * std::sin(angle), angle * kDegrees + turn * 90.0};
}

KxSheetAxis::Place KxSheetAxis::At(double station) const
{
    if (m_elements.empty()) return {};
    const double s = station - m_dStart;
    if (s < 0.0) {
        Place p = PlaceOn(m_elements.front(), 0.0);
        p.x += s * std::cos(p.direction / kxsheetaxis::kDegrees);
        p.y += s * std::sin(p.direction / kxsheetaxis::kDegrees);
        return p;
    }
    if (s > m_dLength) {
        Place p = PlaceOn(m_elements.back(), m_elements.back().length);
        p.x += (s - m_dLength) * std::cos(p.direction / kxsheetaxis::kDegrees);
        p.y += (s - m_dLength) * std::sin(p.direction / kxsheetaxis::kDegrees);
        return p;
    }
    // Finds the first element starting after s; the one before it contains s. The first element
    // starts at 0 and s is not negative here, so a predecessor exists.
    auto it = std::upper_bound(m_elements.begin(), m_elements.end(), s,
                               [](double value, const Element& e) { return value < e.s0; });
    const Element& e = *std::prev(it);
    return PlaceOn(e, std::min(s - e.s0, e.length));
}

// The ranges include their limits and are tested before the comparison, so a nearer foot outside
// them cannot displace a valid one. On equal distance the earlier candidate stays.
void KxSheetAxis::Consider(const Foot& candidate, double sMin, double sMax, double dMin, double dMax, Foot* best,
                           bool* found) const
{
    if (candidate.station < sMin || candidate.station > sMax) return;
    if (candidate.offset < dMin || candidate.offset > dMax) return;
    if (*found && std::fabs(candidate.offset) >= std::fabs(best->offset)) return;
    *best = candidate;
    *found = true;
}

// Collects perpendicular feet, then vertices, then prolongations, and keeps the best one in range.
// For a leg from (0, 0) to (10, 0) and the point (-3, 4), the prolongation gives station -3,
// offset -4. If sMin is 0, that is rejected and the start vertex gives station 0, offset -5. The
// output is written only on success.
bool KxSheetAxis::FindFoot(double x, double y, double sMin, double sMax, double dMin, double dMax, Foot* foot) const
{
    using namespace kxsheetaxis;
    if (m_elements.empty() || !foot) return false;
    Foot best;
    bool found = false;
    const auto consider = [&](double along, double offset, double fx, double fy) {
        Consider({m_dStart + along, offset, fx, fy}, sMin, sMax, dMin, dMax, &best, &found);
    };
    for (const Element& e : m_elements) {
        if (!e.arc) {
            const double direction = std::atan2(e.by - e.ay, e.bx - e.ax) * kDegrees;
            const double t = Along(x, y, e.ax, e.ay, direction);
            if (t < 0.0 || t > e.length) continue;
            const Place p = PlaceOn(e, t);
            consider(e.s0 + t, RightOffset(x, y, e.ax, e.ay, direction), p.x, p.y);
            continue;
        }
        const double rho = std::hypot(x - e.cx, y - e.cy);
        // At the centre every arc point is equally far, so there is no single perpendicular foot;
        // the vertices still compete.
        if (rho < kSamePosition) continue;
        const double turn = e.sweep > 0.0 ? 1.0 : -1.0;
        // Angle travelled from the arc's start in its own running direction, brought into 0 to 2
        // pi. With phi = 90 degrees, a clockwise arc and a point at 0 degrees, it is 90 degrees.
        double delta = turn * (std::atan2(y - e.cy, x - e.cx) - e.phi);
        delta = std::fmod(delta, 2.0 * M_PI);
        if (delta < 0.0) delta += 2.0 * M_PI;
        if (delta > std::fabs(e.sweep) + kAngleSlack) continue;
        const Place p = PlaceOn(e, delta * e.r);
        // Outside the circle is right of a counter-clockwise arc but left of a clockwise one,
        // hence the factor turn.
        consider(e.s0 + delta * e.r, turn * (rho - e.r), p.x, p.y);
    }
    // The vertices hold the feet of points in the wedges outside the corners.
    for (const Element& e : m_elements) {
        const Place in = PlaceOn(e, 0.0);
        const double side = RightOffset(x, y, e.ax, e.ay, in.direction);
        consider(e.s0, std::copysign(std::hypot(x - e.ax, y - e.ay), side), e.ax, e.ay);
    }
    // The loop above covers element starts only, so the end of the last element is added here.
    const Element& last = m_elements.back();
    const Place end = PlaceOn(last, last.length);
    const double endSide = RightOffset(x, y, end.x, end.y, end.direction);
    consider(m_dLength, std::copysign(std::hypot(x - end.x, y - end.y), endSide), end.x, end.y);
    if (!m_bClosed) {
        const Place start = PlaceOn(m_elements.front(), 0.0);
        const double before = Along(x, y, start.x, start.y, start.direction);
        if (before < 0.0) {
            const Place p = At(m_dStart + before);
            consider(before, RightOffset(x, y, start.x, start.y, start.direction), p.x, p.y);
        }
        const double beyond = Along(x, y, end.x, end.y, end.direction);
        if (beyond > 0.0) {
            const Place p = At(m_dStart + m_dLength + beyond);
            consider(m_dLength + beyond, endSide, p.x, p.y);
        }
    }
    if (found) *foot = best;
    return found;
}

// Heights run linearly with length, on arcs too: from 10 to 14 over 20, a station 5 into the
// element gives 11. The small tolerance admits rounding at both ends, and the clamp keeps it from
// extrapolating.
bool KxSheetAxis::Elevation(double station, double* height) const
{
    if (!m_bHeights || m_elements.empty()) return false;
    const double s = station - m_dStart;
    if (s < -1e-9 || s > m_dLength + 1e-9) return false;
    auto it = std::upper_bound(m_elements.begin(), m_elements.end(), s,
                               [](double value, const Element& e) { return value < e.s0; });
    const Element& e = it == m_elements.begin() ? m_elements.front() : *std::prev(it);
    const double t = e.length > 0.0 ? std::clamp((s - e.s0) / e.length, 0.0, 1.0) : 0.0;
    if (height) *height = e.za + (e.zb - e.za) * t;
    return true;
}

// Both lengths are relative to the element's start. Since the gradient is linear within an
// element, the mean of the two ends is the mean of the part.
double KxSheetAxis::ElementHeight(const Element& e, double from, double to, KxDatum& datum) const
{
    double a = 0.0, b = 0.0;
    const bool hasA = Elevation(m_dStart + e.s0 + from, &a), hasB = Elevation(m_dStart + e.s0 + to, &b);
    if (hasA && hasB) return (a + b) / 2.0;
    if (hasA) return a;
    if (hasB) return b;
    return datum.GetSiteLevel();
}

// Only distances from the start station are reduced; m_dStart itself is added unchanged. With
// elements of 100 and 50, s = 170 sums reduced parts of 100, 50 and 20, the last along the end
// tangent.
double KxSheetAxis::ReducedStation(double station, KxDatum& datum) const
{
    using namespace kxsheetaxis;
    if (m_elements.empty()) return station;
    const auto reduce = [&datum](const Place& at, double height, double length, double bearing) {
        if (length == 0.0) return 0.0;
        const double point[3] = {at.x, at.y, height};
        return datum.ReduceDist(point, length, bearing, 0);
    };
    const double s = station - m_dStart;
    if (s < 0.0) {
        const Element& first = m_elements.front();
        const Place start = PlaceOn(first, 0.0);
        const double height = ElementHeight(first, 0.0, 0.0, datum);
        const double direction = start.direction / kDegrees;
        // The length is passed as a positive value and subtracted, because the station lies before
        // the start.
        return m_dStart - reduce(start, height, -s, Bearing(std::cos(direction), std::sin(direction)));
    }
    double sum = 0.0;
    for (const Element& e : m_elements) {
        const double reach = std::min(s - e.s0, e.length);
        if (reach <= 0.0) break;
        const Place a = PlaceOn(e, 0.0), b = PlaceOn(e, reach);
        // An arc part passes its arc length but the bearing of its chord.
        sum += reduce(a, ElementHeight(e, 0.0, reach, datum), reach, Bearing(b.x - a.x, b.y - a.y));
    }
    if (s > m_dLength) {
        const Element& last = m_elements.back();
        const Place end = PlaceOn(last, last.length);
        const double direction = end.direction / kDegrees;
        sum += reduce(end, ElementHeight(last, last.length, last.length, datum), s - m_dLength,
                      Bearing(std::cos(direction), std::sin(direction)));
    }
    return m_dStart + sum;
}

std::vector<KxSheetAxis::Place> KxSheetAxis::Trace(double from, double to, double step) const
{
    std::vector<Place> places;
    // Written as a negation so that NaN limits also give an empty list.
    if (m_elements.empty() || !(to > from)) return places;
    places.push_back(At(from));
    const double angleStep = step > 1e-6 ? step : 0.05;
    for (const Element& e : m_elements) {
        const double a = m_dStart + e.s0, b = a + e.length;
        if (b <= from || a >= to) continue;
        if (e.arc) {
            const double stride = angleStep * e.r;
            // The stride is the angle step times the radius: 0.05 radians at radius 100 gives a
            // point every 5 units. Points at or past the element end are left to the vertex and
            // end pushes.
            for (double s = std::max(a, from) + stride; s < std::min(b, to); s += stride)
                places.push_back(At(s));
        }
        if (b < to) places.push_back(At(b));
    }
    places.push_back(At(to));
    return places;
}
