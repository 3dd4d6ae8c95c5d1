#pragma once
// KxTraversePreview: the geometry of the traverse preview in the view, in project coordinates (x east, y north, m):
// the legs as they follow from the start orientation, the measured angles and distances, with the angle arc at every
// point from the direction back to the previous point (or the start orientation) clockwise to the next leg, and the
// closing arc at the last point when the end has an orientation.

#include <QList>
#include <QPointF>

class KxTraversePreview
{
public:
    /// One drawn leg: from (east, north) of point `index` to the next point, with the arc at its start from bearing
    /// `arcFrom` clockwise to `arcTo` (gon).
    struct Leg
    {
        qsizetype index = 0;
        QPointF from, to;
        double arcFrom = 0, arcTo = 0;
    };

    /// The legs from `start` with the start orientation (gon), angle i at point i (gon) and distance i of the leg
    /// from it (m), as long as the distances reach `minDistance`; with `closing` (an end orientation) and every leg
    /// drawn, a last entry of zero length carries the closing arc at the last point.
    static QList<Leg> Walk(QPointF start, double orientation, const QList<double>& angles,
                           const QList<double>& distances, double minDistance, bool closing);
    /// The arc radius (m) for the shortest drawn leg at `pixelsPerMetre`: 0.3 of it, 0.45 when that is under
    /// 5 pixels, at most 15 pixels.
    static double ArcRadius(double shortest, double pixelsPerMetre);
    /// The polyline of an arc about `centre` from bearing `from` clockwise to `to` (gon): the span is cut into 8, 12,
    /// 16, ... (at most 400) equal steps until one step is at most 4 pixels long.
    static QList<QPointF> Arc(QPointF centre, double radius, double from, double to, double pixelsPerMetre);

    /// A leg of a right-angle traverse as entered: its length (m) and its turn (gon: 0, -100 left, +100 right).
    struct Turn
    {
        double distance = 0, turn = 0;
    };
    /// The points a right-angle traverse reaches from `start` leaving in bearing `first` (gon) before it is
    /// computed: each leg turns the bearing by its turn and runs its length on.
    static QList<QPointF> RightAngle(QPointF start, double first, const QList<Turn>& legs);
};
