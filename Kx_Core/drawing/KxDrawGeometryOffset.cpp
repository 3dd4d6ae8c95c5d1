// KxDrawGeometry::GetLineOffset: the signed offset of a point from a polyline or area, positive to the right of
// the line's direction.
//
// A first pass runs over the real segments (arcs by their circles) and takes the segment of the smallest
// offset whose station range (or arc sweep) holds the point's foot; with `extend` an open line continues
// straight beyond its end segments, or along the tangents of end arcs. A second pass over the stored
// chords (arc points included) catches points beside a corner that no segment's range holds: without a
// first-pass result it takes the chord nearest by its end distance, with one it only lets a chord replace
// it that lies nearer both sideways and in all.

#include "drawing/KxDrawGeometry.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double kOffsetTwoPi = 2.0 * 3.141592653;

/// The best segment found so far.
struct OffsetBest
{
    bool found = false;
    double offset = 0.0;
    std::int64_t segment = 0; ///< real index of the segment's start
};

/// Direction from the centre to the point in 0 .. 2 pi.
double OffsetAngle(double cx, double cy, double x, double y)
{
    double a = std::atan2(y - cy, x - cx);
    if (a < 0.0) a += kOffsetTwoPi;
    return a;
}

/// Whether the direction ap lies in the sweep of the arc from a1 to a2 (R > 0 clockwise).
bool OffsetInSweep(double radius, double a1, double a2, double ap)
{
    if (radius > 0.0) {
        if (a1 > a2) return a2 <= ap && ap <= a1;
        return a2 > a1 && (ap <= a1 || ap >= a2);
    }
    if (a2 > a1) return a1 <= ap && ap <= a2;
    return a1 > a2 && (ap <= a2 || ap >= a1);
}

/// Offset from a tangent extension when the point's foot lies on it; `towardsLine` takes the extension's
/// direction back to the line's end vertex.
bool OffsetFromExtension(const KxLine& extension, bool towardsLine, double x, double y, double& candidate)
{
    const KxLine directed = towardsLine ? KxLine(extension.End(), extension.Start()) : extension;
    const KxPoint foot = directed.OffsetPoint(x, y, 0);
    if (!foot.Valid()) return false;
    candidate = foot.x;
    return true;
}

/// First-pass candidate of the straight segment a -> b; false when it does not qualify.
bool OffsetStraight(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, double x, double y, bool openBefore, bool openAfter,
                    double& candidate)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length <= 1e-6) return false;
    const double r = ((x - a.x) * dx + (y - a.y) * dy) / length;
    if ((r < 0.0 && !openBefore) || (r > length && !openAfter)) return false;
    candidate = ((x - a.x) * dy - (y - a.y) * dx) / length;
    return true;
}

/// First-pass candidate of the arc a -> b; false when the point lies outside its sweep.
bool OffsetArc(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, double x, double y, double& candidate)
{
    double radius = 0.0;
    unsigned large = 0;
    double cx = 0.0;
    double cy = 0.0;
    KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, &large, &cx, &cy);
    if (radius == 0.0) return false;
    const double a1 = OffsetAngle(cx, cy, a.x, a.y);
    const double a2 = OffsetAngle(cx, cy, b.x, b.y);
    if (!OffsetInSweep(radius, a1, a2, OffsetAngle(cx, cy, x, y))) return false;
    candidate = std::hypot(x - cx, y - cy) - std::fabs(radius);
    if (radius > 0.0) candidate = -candidate;
    return true;
}

/// Real index of the real vertex at or before each stored vertex.
std::vector<std::int64_t> OffsetRealBefore(const std::vector<tagPOLYVERTEX>& stored)
{
    std::vector<std::int64_t> real(stored.size(), 0);
    std::int64_t index = -1;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (!stored[i].arcPoint) ++index;
        real[i] = index < 0 ? 0 : index;
    }
    return real;
}
} // namespace

int KxDrawGeometry::GetLineOffset(double x, double y, const tagDRAWDESC* e, double* offset, std::int64_t* index,
                                  int extend)
{
    if (!e || !KxDrawDesc::IsLine(e->nType)) return 0;
    std::vector<tagPOLYVERTEX> real;
    KxDrawArcs::GetVerticesOfPolyline(e, real, 1);
    const auto count = static_cast<std::int64_t>(real.size());
    if (count < 2) return 0;
    const bool open = !IsClosedLine(e);
    const bool extendEnds = extend && open;
    KxLine startExtension;
    KxLine endExtension;
    const bool tangents = extendEnds && KxDrawArcs::GetTangentialExtensions(real, &startExtension, &endExtension);

    OffsetBest best;
    for (std::int64_t k = 0; k + 1 < count; ++k) {
        const tagPOLYVERTEX& a = real[static_cast<size_t>(k)];
        const tagPOLYVERTEX& b = real[static_cast<size_t>(k + 1)];
        const bool first = k == 0;
        const bool last = k + 2 == count;
        double candidate = 0.0;
        bool qualifies = false;
        if (a.bulge == 0.0) {
            qualifies = OffsetStraight(a, b, x, y, extendEnds && first, extendEnds && last, candidate);
        } else {
            if (tangents && first)
                qualifies = OffsetFromExtension(startExtension, true, x, y, candidate);
            else if (tangents && last)
                qualifies = OffsetFromExtension(endExtension, false, x, y, candidate);
            if (!qualifies) qualifies = OffsetArc(a, b, x, y, candidate);
        }
        if (qualifies && (!best.found || std::fabs(candidate) < std::fabs(best.offset))) {
            best.found = true;
            best.offset = candidate;
            best.segment = k;
        }
    }

    // Second pass over the stored chords.
    std::vector<tagPOLYVERTEX> stored;
    KxDrawArcs::GetVerticesOfPolyline(e, stored, 0);
    const std::vector<std::int64_t> realBefore = OffsetRealBefore(stored);
    const bool firstPassFound = best.found;
    const double limit = std::fabs(best.offset);
    double bestDistance = 1e20;
    double bestOutside = 1e20;
    for (size_t i = 0; i + 1 < stored.size(); ++i) {
        const tagPOLYVERTEX& a = stored[i];
        const double dx = stored[i + 1].x - a.x;
        const double dy = stored[i + 1].y - a.y;
        const double length = std::hypot(dx, dy);
        if (length <= 1e-4) continue;
        const double t = ((x - a.x) * dx + (y - a.y) * dy) / length;
        const double outside = t < 0.0 ? -t : (t > length ? t - length : 0.0);
        const double l = ((x - a.x) * dy - (y - a.y) * dx) / length;
        const double distance = std::hypot(outside, l);
        bool replace = false;
        if (!firstPassFound) {
            replace =
                distance < bestDistance - 1e-6 || (std::fabs(distance - bestDistance) <= 1e-6 && outside < bestOutside);
            if (replace) bestDistance = distance;
        } else {
            replace = outside < bestOutside && std::fabs(l) < limit && distance < limit;
        }
        if (!replace) continue;
        best.found = true;
        best.offset = l;
        best.segment = realBefore[i];
        bestOutside = outside;
    }
    if (!best.found) return 0;

    if (index) {
        const std::int64_t k = std::min(best.segment, count - 2);
        const tagPOLYVERTEX& a = real[static_cast<size_t>(k)];
        const tagPOLYVERTEX& b = real[static_cast<size_t>(k + 1)];
        *index = std::hypot(x - a.x, y - a.y) < std::hypot(x - b.x, y - b.y) ? k : k + 1;
        const double toFirst = std::hypot(x - real.front().x, y - real.front().y);
        const double toLast = std::hypot(x - real.back().x, y - real.back().y);
        const double magnitude = std::fabs(best.offset);
        if (toFirst < magnitude && toFirst < toLast)
            *index = 0;
        else if (toLast < magnitude && toLast < toFirst)
            *index = count - 1;
    }
    *offset = best.offset;
    return 1;
}
