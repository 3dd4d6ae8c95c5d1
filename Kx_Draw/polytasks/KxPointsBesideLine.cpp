// KxPointsBesideLine: points within a band beside a line, found through the store's rectangle grid.

#include "polytasks/KxPointsBesideLine.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "drawing/KxDrawArcs.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

namespace kxpointsbesideline
{
constexpr double kSmallestBulge = 1e-16;
constexpr double kDegreesPerRadian = 57.2957795;
/// The longest piece of a leg whose rectangle is asked of the grid (m), and the most pieces of one leg.
constexpr double kSmallestPiece = 0.25;
constexpr int kMostPieces = 4096;

/// One leg of the line: straight from a to b, or an arc of the circle (centre, radius r) from the start angle
/// through the signed sweep (radians, positive counter-clockwise).
struct BesideLeg
{
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    bool arc = false;
    double cx = 0.0, cy = 0.0, r = 0.0, start = 0.0, sweep = 0.0;
    double length = 0.0;
    double station = 0.0;

    void PlaceAt(double t, double* x, double* y) const
    {
        if (!arc) {
            *x = ax + (bx - ax) * t;
            *y = ay + (by - ay) * t;
            return;
        }
        *x = cx + r * std::cos(start + sweep * t);
        *y = cy + r * std::sin(start + sweep * t);
    }
};

/// The nearest place of a point on a leg: its share t of the leg (0 to 1), the distance and the side.
struct BesideFoot
{
    double t = 0.0;
    double distance = 0.0;
    double offset = 0.0;
};

BesideLeg MakeBesideLeg(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, double station)
{
    BesideLeg leg;
    leg.ax = a.x;
    leg.ay = a.y;
    leg.bx = b.x;
    leg.by = b.y;
    leg.station = station;
    leg.length = std::hypot(b.x - a.x, b.y - a.y);
    if (std::abs(a.bulge) <= kSmallestBulge) return leg;
    double radius = 0.0, length = 0.0, sweep = 0.0;
    unsigned large = 0;
    KxDrawArcs::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, &large, &leg.cx, &leg.cy, &length, nullptr,
                              nullptr, &sweep);
    if (!(std::abs(radius) > 0.0) || !(std::abs(sweep) > 0.0)) return leg;
    leg.arc = true;
    leg.r = std::abs(radius);
    leg.start = std::atan2(a.y - leg.cy, a.x - leg.cx);
    leg.sweep = (a.bulge > 0.0 ? 1.0 : -1.0) * std::abs(sweep) / kDegreesPerRadian;
    leg.length = leg.r * std::abs(leg.sweep);
    return leg;
}

BesideFoot StraightFoot(const BesideLeg& leg, double x, double y)
{
    BesideFoot foot;
    const double dx = leg.bx - leg.ax, dy = leg.by - leg.ay;
    const double square = dx * dx + dy * dy;
    foot.t = square > 0.0 ? std::clamp(((x - leg.ax) * dx + (y - leg.ay) * dy) / square, 0.0, 1.0) : 0.0;
    double fx = 0.0, fy = 0.0;
    leg.PlaceAt(foot.t, &fx, &fy);
    foot.distance = std::hypot(x - fx, y - fy);
    // Right of the leg's direction is positive.
    const double side = (x - leg.ax) * dy - (y - leg.ay) * dx;
    foot.offset = side < 0.0 ? -foot.distance : foot.distance;
    return foot;
}

BesideFoot ArcFoot(const BesideLeg& leg, double x, double y)
{
    BesideFoot foot;
    const double fromCentre = std::hypot(x - leg.cx, y - leg.cy);
    double turn = std::atan2(y - leg.cy, x - leg.cx) - leg.start;
    if (leg.sweep < 0.0) turn = -turn;
    turn = std::remainder(turn, 2.0 * std::numbers::pi);
    if (turn < 0.0) turn += 2.0 * std::numbers::pi;
    const double span = std::abs(leg.sweep);
    if (turn <= span) {
        foot.t = turn / span;
        foot.distance = std::abs(fromCentre - leg.r);
        // The centre of a counter-clockwise arc lies on its left: outside the circle is right.
        const double outside = fromCentre - leg.r;
        foot.offset = leg.sweep > 0.0 ? outside : -outside;
        return foot;
    }
    // Beyond the arc: the nearer of its ends.
    const double toStart = std::hypot(x - leg.ax, y - leg.ay), toEnd = std::hypot(x - leg.bx, y - leg.by);
    foot.t = toStart <= toEnd ? 0.0 : 1.0;
    foot.distance = std::min(toStart, toEnd);
    const double outside = fromCentre - leg.r;
    foot.offset = (leg.sweep > 0.0 ? outside : -outside) < 0.0 ? -foot.distance : foot.distance;
    return foot;
}

/// The nearest place of a point on the line so far; one at an end of an open line lies outside its length.
struct BesidePlace
{
    double distance = 0.0;
    double offset = 0.0;
    double station = 0.0;
    bool atOpenEnd = false;

    /// Whether the other place is nearer, or as near and within the line's length while this one is not.
    bool IsFartherThan(const BesidePlace& other) const
    {
        return other.distance < distance || (other.distance == distance && atOpenEnd && !other.atOpenEnd);
    }
};

/// The rectangles along the leg that hold every point within `band` of it.
std::vector<KxRect> PieceRects(const BesideLeg& leg, double band)
{
    const double piece = std::max(4.0 * band, kSmallestPiece);
    const int pieces = int(std::clamp(std::ceil(leg.length / piece), 1.0, double(kMostPieces)));
    const double reach = band + leg.length / double(pieces) / 2.0;
    std::vector<KxRect> rects;
    double px = 0.0, py = 0.0;
    leg.PlaceAt(0.0, &px, &py);
    for (int i = 1; i <= pieces; ++i) {
        double qx = 0.0, qy = 0.0;
        leg.PlaceAt(double(i) / double(pieces), &qx, &qy);
        rects.emplace_back(std::min(px, qx) - reach, std::min(py, qy) - reach, std::max(px, qx) + reach,
                           std::max(py, qy) + reach);
        px = qx;
        py = qy;
    }
    return rects;
}
} // namespace kxpointsbesideline

KxPointsBesideLine::KxPointsBesideLine(double left, double right, bool selectedOnly)
    : m_left(left), m_right(right), m_selectedOnly(selectedOnly)
{
}

std::vector<KxPointsBesideLine::Found> KxPointsBesideLine::Find(KxCoorBase& project, KxCoorLine& line) const
{
    using namespace kxpointsbesideline;
    std::vector<Found> found;
    KxPointArray* store = project.GetPointArray();
    std::vector<tagPOLYVERTEX> vertices;
    const std::int64_t count = line.GetVertexCount();
    if (!store || m_left > m_right || count < 2 || !line.GetPolyVertices(vertices, nullptr, 1) ||
        std::int64_t(vertices.size()) != count)
        return found;
    std::unordered_set<std::int64_t> own;
    for (std::int64_t v = 0; v < count; ++v)
        own.insert(line.GetIndexOfVertex(v));
    const bool closed = line.IsClosed() != 0;
    const double band = std::max(std::abs(m_left), std::abs(m_right));
    std::unordered_map<std::int64_t, BesidePlace> nearest;
    double station = 0.0;
    for (std::int64_t k = 0; k + 1 < count; ++k) {
        const BesideLeg leg = MakeBesideLeg(vertices[size_t(k)], vertices[size_t(k + 1)], station);
        station += leg.length;
        const std::vector<KxRect> rects = PieceRects(leg, band);
        for (const std::int64_t point : store->GetPointsInRects(rects.data(), int(rects.size()))) {
            if (own.count(point) || (store->GetValidity(point) & 3u) != 3u) continue;
            if (m_selectedOnly && !project.IsSelPoint(point)) continue;
            double x = 0.0, y = 0.0, z = 0.0;
            store->GetPoint(point, &x, &y, &z);
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            const BesideFoot foot = leg.arc ? ArcFoot(leg, x, y) : StraightFoot(leg, x, y);
            const bool atOpenEnd = !closed && ((k == 0 && foot.t <= 0.0) || (k + 2 == count && foot.t >= 1.0));
            const BesidePlace place{foot.distance, foot.offset, leg.station + foot.t * leg.length, atOpenEnd};
            const auto [it, added] = nearest.emplace(point, place);
            if (!added && it->second.IsFartherThan(place)) it->second = place;
        }
    }
    for (const auto& [point, place] : nearest) {
        if (place.atOpenEnd || place.offset < m_left || place.offset > m_right) continue;
        found.push_back({point, place.station, place.offset});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.station < b.station || (a.station == b.station && a.point < b.point);
    });
    return found;
}

std::vector<std::int64_t> KxPointsBesideLine::FindIndices(KxCoorBase& project, KxCoorLine& line) const
{
    std::vector<std::int64_t> indices;
    for (const Found& f : Find(project, line))
        indices.push_back(f.point);
    return indices;
}
