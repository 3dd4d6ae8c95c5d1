/*
 * Computes legs, arcs and points for drawing and keeps no state between calls. Bearings are in
 * gon, clockwise from north, so the sine gives the east part of a step and the cosine the north
 * part.
 */
#include "traverse/KxTraversePreview.h"

#include "traverse/KxTraverseTexts.h"

#include <algorithm>
#include <cmath>

QList<KxTraversePreview::Leg> KxTraversePreview::Walk(QPointF start, double orientation, const QList<double>& angles,
                                                      const QList<double>& distances, double minDistance,
                                                      bool closing)
{
    QList<Leg> legs;
    const qsizetype n = std::min(angles.size(), distances.size());
    QPointF at = start;
    double reference = orientation;
    // The last point has an angle but no leg of its own, so its distance is not read; the first
    // distance that is too short ends the walk.
    for (qsizetype j = 0; j + 1 < n && distances[j] >= minDistance; ++j) {
        double bearing = angles[j] + reference;
        // Lifts the bearing above the reference so that the arc runs clockwise: reference 300 and
        // angle -50 give 250, then 650. An angle of 0 becomes a full circle.
        while (bearing <= reference)
            bearing += 400;
        const double t = bearing / kxtraverse::kRho;
        const QPointF next = at + QPointF(distances[j] * std::sin(t), distances[j] * std::cos(t));
        legs.append({j, at, next, reference, bearing});
        at = next;
        // The direction back to the point just left: a leg in bearing 150 gives -50, the same
        // direction as 350.
        reference = bearing - 200;
    }
    // A walk that stopped early has not reached the last point, so it gets no closing arc.
    if (closing && n > 1 && legs.size() == n - 1) {
        double bearing = angles[n - 1] + reference;
        while (bearing <= reference)
            bearing += 400;
        legs.append({n - 1, at, at, reference, bearing});
    }
    return legs;
}

double KxTraversePreview::ArcRadius(double shortest, double pixelsPerMetre)
{
    double radius = 0.3 * shortest;
    // At 1 pixel per metre a leg of 10 m would get 3 pixels, so the radius grows to 4.5 m; one of
    // 100 m would get 30 and is cut to 15 m.
    if (radius * pixelsPerMetre < 5)
        radius = 0.45 * shortest;
    if (pixelsPerMetre > 0 && radius * pixelsPerMetre > 15)
        radius = 15 / pixelsPerMetre;
    return radius;
}

QList<QPointF> KxTraversePreview::Arc(QPointF centre, double radius, double from, double to, double pixelsPerMetre)
{
    const double span = (to - from) / kxtraverse::kRho;
    int steps = 8;
    // A quarter circle of 100 pixels radius is about 157 pixels long and ends at 40 steps, which
    // is 41 points.
    while (steps < 400 && std::fabs(span) * radius * pixelsPerMetre / steps > 4)
        steps += 4;
    QList<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = from / kxtraverse::kRho + span * i / steps;
        points.append(centre + QPointF(radius * std::sin(t), radius * std::cos(t)));
    }
    return points;
}

QList<QPointF> KxTraversePreview::RightAngle(QPointF start, double first, const QList<Turn>& legs)
{
    QList<QPointF> points;
    QPointF at = start;
    double bearing = first;
    for (const Turn& leg : legs) {
        // The turn comes before the run, so the first leg too can deviate from the starting
        // bearing.
        bearing += leg.turn;
        const double t = bearing / kxtraverse::kRho;
        at += QPointF(leg.distance * std::sin(t), leg.distance * std::cos(t));
        points.append(at);
    }
    return points;
}
