// KxAxis: the alignment along a drawn polyline, with the gradient through its vertex elevations.

#include "axis/KxAxis.h"

#include "axis/KxHzElement.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"

#include <cmath>
#include <vector>

namespace kxaxispolyline
{
constexpr double kNoBulge = 1e-16;
// From this radius on an arc is entered with curvature 0, that is as a straight, though its length
// and direction still come from the arc.
constexpr double kFlatRadius = 1e12;
// Rounding radii up to this value, zero and negative ones included, mean a gradient without
// rounding, which also keeps 1 / roundingRadius from dividing by zero.
constexpr double kNoRounding = 0.005;
} // namespace kxaxispolyline

KxAxis::KxAxis(const tagDRAWDESC* polyline, const QString& name, int withGradient, double roundingRadius)
{
    SetName(name);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(polyline, vertices, 1);
    std::vector<double> stations(vertices.size(), 0.0);
    double station = 0.0;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const tagPOLYVERTEX& a = vertices[i];
        const tagPOLYVERTEX& b = vertices[i + 1];
        const KxPoint start(a.x, a.y);
        double length = start.DistTo(b.x, b.y);
        double direction = length > 0.0 ? start.BearingTo(b.x, b.y, 2, 1) : 0.0;
        double curvature = 0.0;
        if (std::fabs(a.bulge) > kxaxispolyline::kNoBulge) {
            double radius = 0.0, cx = 0.0, cy = 0.0;
            unsigned largeArc = 0;
            KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, &largeArc, &cx, &cy, &length);
            // The tangent is square to the line to the centre: with a positive radius and the
            // centre due east (100 gon) the arc starts due north (0 gon).
            direction = start.BearingTo(cx, cy, 2, 1) + (radius >= 0.0 ? -100.0 : 100.0);
            curvature = std::fabs(radius) < kxaxispolyline::kFlatRadius ? 1.0 / radius : 0.0;
        }
        // The station advances only when the element was accepted, so a refused segment leaves no
        // gap in the stationing and its end vertex shares the station of its start.
        if (AddHzElement(a.x, a.y, direction, station, station + length, curvature, curvature, kHzLinear))
            station += length;
        stations[i + 1] = station;
    }
    if (!withGradient) return;
    const double k = roundingRadius > kxaxispolyline::kNoRounding ? 1.0 / roundingRadius : 0.0;
    std::size_t previous = vertices.size();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A height of exactly 0 counts as no height: the gradient then runs straight from the last
        // vertex with a height to the next one.
        if (vertices[i].z == 0.0) continue;
        if (previous < vertices.size())
            AddVtElement(vertices[previous].z, vertices[i].z, stations[previous], stations[i], k, k);
        previous = i;
    }
}
