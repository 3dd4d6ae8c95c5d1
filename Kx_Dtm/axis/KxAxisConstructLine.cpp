// KxAxisConstruct: the alignment along a project polyline (CreateFromLine).

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisConstruct.h"
#include "geometry/KxPoint3D.h"
#include "utilities/KxAngles.h"

#include <cmath>
#include <numbers>

namespace kxaxisconstructline
{
constexpr double kShortSegment = 0.001;
constexpr double kNoRadius = 0.005;
// Coordinates and heights of this magnitude or more count as missing; ReadVertices also stores
// this value as the mark of a vertex without height.
constexpr double kUnset = 1e99;

/// A vertex of the polyline as read: its position and height and the arc that ends at it (radius 0: a straight).
struct LineVertex
{
    double x = 0.0, y = 0.0, z = 0.0;
    double radius = 0.0;
    bool longArc = false;
};

// Brings a bearing into 0 up to but not including 400, so -50 becomes 350 and 400 becomes 0.
double Normalised400(double gon)
{
    while (gon >= 400.0)
        gon -= 400.0;
    while (gon < 0.0)
        gon += 400.0;
    return gon;
}

// Brings a difference of bearings into -200..200, so a turn from 390 to 10 gon gives 20 and not
// -380.
double NormalisedGon(double gon)
{
    while (gon > 200.0)
        gon -= 400.0;
    while (gon < -200.0)
        gon += 400.0;
    return gon;
}

/// The vertices of the polyline with positions; false when a vertex has none.
bool ReadVertices(const KxProject& project, std::int64_t line, std::vector<LineVertex>& vertices)
{
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project.GetLineEntries(line, entries, radii);
    if (entries.size() < 2) return false;
    std::size_t nextRadius = 0;
    double radius = 0.0;
    bool longArc = false;
    for (const std::int64_t entry : entries) {
        // A negative entry is no point but announces an arc to the next point. It takes the next
        // radius in order; with none left the radius is 0 and the segment becomes a straight.
        if (entry < 0) {
            radius = nextRadius < radii.size() ? radii[nextRadius++] : 0.0;
            longArc = entry == -2;
            continue;
        }
        const KxPoint3D p = project.GetPoint3D(entry);
        // Written as a negated "less than" so that NaN coordinates are rejected too.
        if (!(std::fabs(p.x) < kUnset && std::fabs(p.y) < kUnset)) return false;
        // Measured from the last vertex kept, so a run of tiny steps still yields a vertex once it
        // adds up to more than the limit.
        const bool tooShort =
            !vertices.empty() && std::hypot(p.x - vertices.back().x, p.y - vertices.back().y) <= kShortSegment;
        if (!tooShort)
            vertices.push_back(
                {p.x, p.y, std::fabs(p.z) < kUnset ? p.z : kUnset, vertices.empty() ? 0.0 : radius, longArc});
        // The arc data holds for one segment only and is cleared even when the point was dropped.
        radius = 0.0;
        longArc = false;
    }
    return true;
}
} // namespace kxaxisconstructline

int KxAxis::CreateFromLine(const KxProject& project, std::int64_t line, int withGradient, double kinkRadius,
                           double roundingRadius)
{
    return KxAxisConstruct(*this).CreateFromLine(project, line, withGradient, kinkRadius, roundingRadius);
}

double KxAxisConstruct::RoundKink(Piece& pending, Piece& next, double radius, double* station)
{
    using namespace kxaxisconstructline;
    if (radius <= kNoRadius) return -1.0;
    const double kappa = NormalisedGon(next.phi - pending.phi) / kRhoGon;
    // Tangent length from the vertex to each end of the arc: radius 100 and a kink of 50 gon give
    // 41.42 m.
    const double u = radius * std::tan(std::fabs(kappa) / 2.0);
    if (u <= kShortSegment) return -1.0;
    pending.length -= u;
    AppendPiece(pending, station);
    const double rho = pending.phi / kRhoGon;
    const double curvature = std::copysign(1.0 / radius, kappa);
    // The arc starts u before the vertex, seen along the pending straight; next.x and next.y must
    // still hold the vertex here, so next is moved on only afterwards.
    Piece arc{next.x - u * std::sin(rho),
              next.y - u * std::cos(rho),
              pending.phi,
              std::fabs(kappa) * radius,
              curvature,
              curvature};
    const double arcStart = *station;
    AppendPiece(arc, station);
    const double out = next.phi / kRhoGon;
    next.x += u * std::sin(out);
    next.y += u * std::cos(out);
    next.length -= u;
    return arcStart + arc.length / 2.0;
}

int KxAxisConstruct::CreateFromLine(const KxProject& project, std::int64_t line, int withGradient, double kinkRadius,
                                    double roundingRadius)
{
    using namespace kxaxisconstructline;
    std::vector<LineVertex> vertices;
    // The count is checked again because arc markers and dropped points can leave fewer than two
    // vertices from two or more entries.
    if (!ReadVertices(project, line, vertices) || vertices.size() < 2) return 0;
    std::vector<double> stations(vertices.size(), 0.0);
    double station = 0.0;
    Piece pending;
    bool hasPending = false;
    std::size_t pendingEnd = 0; // the vertex at the end of the pending straight
    // Appends the held-back straight at its present length and gives its end vertex the station
    // reached; does nothing when none is pending.
    const auto flush = [&]() {
        if (!hasPending) return;
        AppendPiece(pending, &station);
        stations[pendingEnd] = station;
        hasPending = false;
    };
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const LineVertex& a = vertices[i - 1];
        const LineVertex& b = vertices[i];
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        // With the x difference as first argument the angle runs clockwise from the y axis: a
        // segment along +x gets 100 gon.
        const double bearing = Normalised400(std::atan2(b.x - a.x, b.y - a.y) * kRhoGon);
        if (std::fabs(b.radius) > 0.0) {
            flush();
            // Signed sine of half the central angle. Chord 100 and radius 100 give 0.5, so the arc
            // starts 33.33 gon left of the chord and is 104.72 m long; the long arc takes 150
            // instead of 30 degrees and is 523.60 m long.
            const double q = chord / (2.0 * b.radius);
            Piece arc{a.x, a.y, 0.0, 0.0, 0.0, 0.0};
            if (std::fabs(q) <= 1.0) {
                const double half = std::asin(q);
                const double angle = b.longArc ? std::copysign(std::numbers::pi - std::fabs(half), half) : half;
                arc.phi = Normalised400(bearing - angle * kRhoGon);
                arc.length = std::fabs(2.0 * angle * b.radius);
                arc.k1 = arc.k2 = 1.0 / b.radius;
            } else {
                // The chord exceeds the diameter, so no arc of this radius fits; a semicircle over
                // the chord replaces it, keeping the turning side. Chord 10 with radius 4 gives
                // radius 5 and length 15.71.
                arc.phi = Normalised400(bearing - std::copysign(100.0, b.radius));
                arc.length = std::numbers::pi * chord / 2.0;
                arc.k1 = arc.k2 = std::copysign(2.0 / chord, b.radius);
            }
            AppendPiece(arc, &station);
            stations[i] = station;
            continue;
        }
        Piece next{a.x, a.y, bearing, chord, 0.0, 0.0};
        if (hasPending) {
            // A straight is held back until its successor is known, because rounding shortens
            // both. On success RoundKink has already appended the pending one, so the flag is
            // cleared to keep flush from appending it twice.
            const double middle = RoundKink(pending, next, kinkRadius, &station);
            if (middle >= 0.0) {
                stations[pendingEnd] = middle;
                hasPending = false;
            }
            flush();
        }
        pending = next;
        hasPending = true;
        pendingEnd = i;
    }
    flush();
    if (!withGradient) return 1;
    const double k = roundingRadius > kNoRadius ? 1.0 / roundingRadius : 0.0;
    // An index past the end means that no vertex with a height has been met yet.
    std::size_t previous = vertices.size();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A vertex without height is passed over, so the gradient runs straight between its
        // neighbours that have one.
        if (vertices[i].z >= kUnset) continue;
        if (previous < vertices.size() && stations[i] > stations[previous])
            m_axis.AddVtElement(vertices[previous].z, vertices[i].z, stations[previous], stations[i], k, k);
        previous = i;
    }
    return 1;
}
