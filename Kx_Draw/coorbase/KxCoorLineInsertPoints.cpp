// KxCoorLine: points inserted into a copy of the polyline at their stations. The stations are the polyline's own
// (its legs and arcs, the ends extended by their tangents), the same that an alignment made of the polyline gives.

#include "coorbase/KxCoorLine.h"

#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"

#include <cmath>
#include <vector>

namespace kxcoorlineinsert
{
/// Stations closer than this count as equal (m).
constexpr double kSameStation = 0.00001;
/// Radii up to this are no arc (m).
constexpr double kNoArc = 0.0001;
/// How far a vertex and a given point may lie beside the polyline, and a given point before or beyond it (m).
constexpr double kVertexOffset = 1.0;
constexpr double kPointOffset = 1000.0;
constexpr double kBeyondEnds = 1000.0;

/// One entry of the merged list: a point, its station and, for a vertex of the source, its vertex number.
struct Entry
{
    std::int64_t point;
    double station;
    std::int64_t vertex;
};

/// The arc kind of a piece of an arc of radius r from station sa to sb with chord c: 1 when the piece is longer
/// than the short arc over the chord (by more than 100 distance tolerances of the services), else 0.
unsigned PieceKind(double r, double sa, double sb, double c, KxCoreServices& services)
{
    const double half = c / (2.0 * r);
    if (std::abs(half) > 1.0) return 0;
    const double tolerance = services.GetTolerance(2, 0);
    return std::abs((sb - sa) - std::abs(2.0 * r * std::asin(half))) > 100.0 * tolerance ? 1u : 0u;
}
} // namespace kxcoorlineinsert

double KxCoorLine::StationOfPoint(std::int64_t point, double maxOffset, int extend, bool* found)
{
    double x = 0.0, y = 0.0, z = 0.0;
    double result[kOffsetResultSize] = {};
    std::int64_t vertices[2] = {-1, -1};
    *found = m_pPoints && (m_pPoints->GetValidity(point) & 3u) && m_pPoints->GetPoint(point, &x, &y, &z) &&
             OffsetPoint(x, y, result, vertices, extend) != 0 && std::abs(result[kOffset]) <= maxOffset;
    return result[kStation];
}

std::unique_ptr<KxCoorLine> KxCoorLine::IntegratePoints(const std::vector<std::int64_t>& points)
{
    using namespace kxcoorlineinsert;
    const std::int64_t n = GetVertexCount();
    if (n < 2 || points.empty() || !m_pPoints) return nullptr;
    const double end = GetLength();
    // The stations of the vertices; a middle vertex off its own line keeps the station before it.
    std::vector<Entry> vertices;
    for (std::int64_t v = 0; v < n; ++v) {
        bool found = false;
        const std::int64_t point = GetIndexOfVertex(v);
        double station = v == 0 ? 0.0 : v == n - 1 ? end : StationOfPoint(point, kVertexOffset, 0, &found);
        if (v > 0 && v < n - 1 && !found) station = vertices.back().station;
        vertices.push_back({point, station, v});
    }
    std::vector<Entry> given;
    for (std::int64_t point : points) {
        bool found = false;
        const double station = StationOfPoint(point, kPointOffset, 1, &found);
        if (found && station >= -kBeyondEnds && station <= end + kBeyondEnds) given.push_back({point, station, -1});
    }
    // Leg by leg, the points between its vertices in their given order; the scan of a leg stops at the first point
    // beyond it, where the next leg goes on. Points before the line go in front of the first vertex, in their
    // order, those beyond it at the end.
    std::vector<Entry> merged;
    std::size_t front = 0;
    std::size_t next = 0;
    std::int64_t inserted = 0;
    for (std::int64_t v = 0; v + 1 < n; ++v) {
        merged.push_back(vertices[static_cast<std::size_t>(v)]);
        const double from = vertices[static_cast<std::size_t>(v)].station;
        const double to = vertices[static_cast<std::size_t>(v + 1)].station;
        for (; next < given.size(); ++next) {
            const double s = given[next].station;
            if (s > to + kSameStation) break;
            if (s > from + kSameStation && s < to - kSameStation) {
                merged.push_back(given[next]);
                ++inserted;
            } else if (v == 0 && s < from - kSameStation) {
                merged.insert(merged.begin() + static_cast<std::ptrdiff_t>(front++), given[next]);
                ++inserted;
            }
        }
    }
    merged.push_back(vertices.back());
    for (; next < given.size(); ++next) {
        if (given[next].station <= end + kSameStation) continue;
        merged.push_back(given[next]);
        ++inserted;
    }
    if (inserted == 0) return nullptr;

    std::unique_ptr<KxCoorLine> result(CopyLine(0, 0, 1));
    if (!result) return nullptr;
    result->RemoveAll();
    // An arc after a source vertex goes on through the points inserted behind it, up to the next vertex.
    double radius = 0.0;
    const Entry* previous = nullptr;
    for (const Entry& entry : merged) {
        if (previous && std::abs(radius) > kNoArc) {
            double xa = 0.0, ya = 0.0, za = 0.0, xb = 0.0, yb = 0.0, zb = 0.0;
            m_pPoints->GetPoint(previous->point, &xa, &ya, &za);
            m_pPoints->GetPoint(entry.point, &xb, &yb, &zb);
            result->AddRadius(
                radius, PieceKind(radius, previous->station, entry.station, std::hypot(xb - xa, yb - ya), m_services));
        }
        result->AddPoint(entry.point);
        if (entry.vertex >= 0) radius = GetRadiusOfVertex(entry.vertex);
        previous = &entry;
    }
    return result;
}
