// KxMiddleLine: pairing the vertices of two polylines and the middle line's vertices and arcs.

#include "linecons/KxMiddleLine.h"

#include "api/KxProject.h"
#include "drawing/KxDrawArcs.h"
#include "geometry/KxPoint3D.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>

namespace kxmiddleline
{
/// Bulges of at most this magnitude are straight segments.
constexpr double kStraight = 1e-16;
/// The tolerance of the mean arc between two middle vertices (m).
constexpr double kMeanArcTolerance = 1e-4;
/// The tolerance with which a stored arc becomes a bulge (m).
constexpr double kStoredArcTolerance = 5e-5;
/// The arc markers of KxProject::GetLineEntries.
constexpr std::int64_t kShortArcMarker = -1;
// Both markers are negative, as is the number of a vertex without a point, so entries can be told
// apart only once IsFull2D has passed the line.
constexpr std::int64_t kLongArcMarker = -2;

int TurnOf(double bulge)
{
    // Sign of the bulge with a dead band: 1 counter-clockwise, -1 clockwise, 0 for anything that
    // counts as straight.
    return bulge > kStraight ? 1 : bulge < -kStraight ? -1 : 0;
}
} // namespace kxmiddleline

bool KxMiddleLine::IsFull2D(const KxProject& project, std::int64_t line)
{
    const std::int64_t count = project.GetLineVertexCount(line);
    if (count < 2) return false;
    for (std::int64_t n = 0; n < count; ++n) {
        const std::int64_t point = project.GetLineVertex(line, n);
        // The position consists of several bits and all must be set, hence the comparison with the
        // mask instead of a test for non-zero.
        if (point < 0 || (project.GetPointValidity(point) & KxPointArray::kPosition) != KxPointArray::kPosition)
            return false;
    }
    return true;
}

std::vector<KxMiddleLine::Vertex> KxMiddleLine::FromProject(const KxProject& project, std::int64_t line)
{
    using namespace kxmiddleline;
    if (!IsFull2D(project, line)) return {};
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project.GetLineEntries(line, entries, radii);
    std::vector<Vertex> vertices;
    std::size_t radius = 0;
    int pendingArc = 0; // 0 none, 1 short, 2 long: the arc that ends at the next vertex
    for (const std::int64_t entry : entries) {
        if (entry == kShortArcMarker || entry == kLongArcMarker) {
            // The marker comes before the vertex that ends the arc, but a bulge belongs to the
            // vertex that starts it. The kind is therefore held until the end vertex is read and
            // then written to the vertex before.
            pendingArc = entry == kShortArcMarker ? 1 : 2;
            continue;
        }
        const KxPoint3D p = project.GetPoint3D(entry);
        Vertex v;
        v.x = p.x;
        v.y = p.y;
        v.z = (project.GetPointValidity(entry) & KxPointArray::kHeight) ? p.z : kNoHeight;
        v.point = entry;
        v.name = project.GetPointName(entry, 0).trimmed();
        // A marker without a start vertex or without a radius leaves the segment straight, as does
        // a radius that RadiusToBulge cannot convert.
        if (pendingArc && !vertices.empty() && radius < radii.size()) {
            Vertex& from = vertices.back();
            double bulge = 0.0;
            if (KxDrawArcs::RadiusToBulge(from.x, from.y, v.x, v.y, radii[radius], pendingArc == 2 ? 1u : 0u, &bulge,
                                          kStoredArcTolerance))
                from.bulge = bulge;
        }
        // Advances for every arc that was announced, even if it gave no bulge; otherwise all later
        // arcs would take the radius of their predecessor.
        if (pendingArc) ++radius;
        pendingArc = 0;
        vertices.push_back(v);
    }
    return vertices;
}

int KxMiddleLine::NearestVertex(const std::vector<Vertex>& line, double x, double y)
{
    int nearest = -1;
    double best = 0.0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const double d = std::hypot(line[k].x - x, line[k].y - y);
        // The strict comparison keeps the first of equally near vertices.
        if (nearest < 0 || d < best) {
            nearest = int(k);
            best = d;
        }
    }
    return nearest;
}

bool KxMiddleLine::RunsAgainst(const std::vector<Vertex>& line1, const std::vector<Vertex>& line2)
{
    if (line1.empty() || line2.empty()) return false;
    const int j = NearestVertex(line2, line1.front().x, line1.front().y);
    const int k = NearestVertex(line2, line1.back().x, line1.back().y);
    return j > k;
}

std::vector<KxMiddleLine::Vertex> KxMiddleLine::Reversed(const std::vector<Vertex>& line)
{
    std::vector<Vertex> reversed(line.rbegin(), line.rend());
    const std::size_t n = line.size();
    // A bulge sits at the start of its segment, so reversing shifts it by one vertex as well as
    // changing its sign. For bulges b0, b1, 0 the result is -b1, -b0, 0; a bulge on the last
    // vertex is dropped.
    for (std::size_t m = 0; m < n; ++m)
        reversed[m].bulge = m + 1 < n ? -line[n - 2 - m].bulge : 0.0;
    return reversed;
}

std::vector<KxMiddleLine::Vertex> KxMiddleLine::Kept(const std::vector<Vertex>& line, const std::vector<bool>& keep)
{
    std::vector<Vertex> kept = line;
    // Runs from the end so that erasing does not shift the indices still to come. With marks 1, 0,
    // 1 the middle vertex goes together with its own bulge, and vertex 0 then leads straight to
    // the last one.
    for (std::size_t n = std::min(line.size(), keep.size()); n-- > 0;) {
        if (keep[n]) continue;
        kept.erase(kept.begin() + std::ptrdiff_t(n));
        // The arc of the vertex before ended at the vertex left out.
        if (n > 0) kept[n - 1].bulge = 0.0;
    }
    return kept;
}

double KxMiddleLine::MiddleHeight(const Vertex& a, const Vertex& b, int heightRule)
{
    // Mean, lower and higher need both heights, while the rules for one line ignore the other. For
    // 100 and 102 they give 101, 100 and 102; an unknown rule gives no height.
    const bool both = a.HasHeight() && b.HasHeight();
    switch (heightRule) {
    case kMeanHeight:
        return both ? (a.z + b.z) / 2.0 : kNoHeight;
    case kLowerHeight:
        return both ? std::min(a.z, b.z) : kNoHeight;
    case kHigherHeight:
        return both ? std::max(a.z, b.z) : kNoHeight;
    case kHeightOfLine1:
        return a.HasHeight() ? a.z : kNoHeight;
    case kHeightOfLine2:
        return b.HasHeight() ? b.z : kNoHeight;
    default:
        return kNoHeight;
    }
}

std::vector<KxMiddleLine::Pair> KxMiddleLine::PairUp(const std::vector<Vertex>& line1, const std::vector<Vertex>& line2,
                                                     int heightRule)
{
    using namespace kxmiddleline;
    const std::size_t count = std::min(line1.size(), line2.size());
    std::vector<Pair> pairs(count);
    for (std::size_t i = 0; i < count; ++i) {
        Pair& p = pairs[i];
        p.first = line1[i];
        p.second = line2[i];
        p.middle.x = (p.first.x + p.second.x) / 2.0;
        p.middle.y = (p.first.y + p.second.y) / 2.0;
        p.middle.z = MiddleHeight(p.first, p.second, heightRule);
    }
    // A second pass, because the bulge of a middle vertex depends on the position of the next
    // middle vertex.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Vertex& a1 = line1[i];
        const Vertex& a2 = line2[i];
        const int turn = TurnOf(a1.bulge);
        // Lines that turn opposite ways would have radii of opposite sign, whose mean says nothing
        // about a middle arc; such a segment stays straight.
        if (turn == 0 || turn != TurnOf(a2.bulge)) continue;
        const Arc arc1 = ArcOf(a1, line1[i + 1]);
        const Arc arc2 = ArcOf(a2, line2[i + 1]);
        if (arc1.longArc != arc2.longArc) continue;
        Vertex& m = pairs[i].middle;
        const Vertex& next = pairs[i + 1].middle;
        double bulge = 0.0;
        // Radii of 10 and 14 give 12, fitted between the two middle vertices. If no such arc fits
        // within the tolerance, the bulge keeps its 0.
        if (KxDrawArcs::RadiusToBulge(m.x, m.y, next.x, next.y, (arc1.radius + arc2.radius) / 2.0,
                                      arc1.longArc ? 1u : 0u, &bulge, kMeanArcTolerance))
            m.bulge = bulge;
    }
    return pairs;
}

KxMiddleLine::Arc KxMiddleLine::ArcOf(const Vertex& a, const Vertex& b)
{
    Arc arc;
    // Radius 0 stands for a straight segment; WriteToProject relies on it when it decides whether
    // to write a marker.
    if (kxmiddleline::TurnOf(a.bulge) == 0) return arc;
    unsigned longArc = 0;
    KxDrawArcs::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &arc.radius, &longArc);
    arc.longArc = longArc != 0;
    return arc;
}

std::vector<KxMiddleLine::Arc> KxMiddleLine::MiddleArcs(const std::vector<Pair>& pairs)
{
    // Entry i belongs to the segment from pair i to i + 1, so there is one arc fewer than pairs,
    // and none for an empty list.
    std::vector<Arc> arcs;
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
        arcs.push_back(ArcOf(pairs[i].middle, pairs[i + 1].middle));
    return arcs;
}
