#pragma once
// KxRotBaseCoords: the rotation of points about a rotation point, so that a zero direction comes to lie on a target
// direction - the parameters, the bearings and the rotation angle, the preview figure (two rays, an arc and its
// arrow head) and the list "Trans.Rotate".
//
// Plan coordinates in m, x east, y north; bearings and angles in gon, clockwise from north, reduced to 0..400. For a
// rotation point (x0, y0) and the angle w (c = cos w, s = sin w): x' = x0 + c·(x - x0) + s·(y - y0),
// y' = y0 - s·(x - x0) + c·(y - y0), heights unchanged; bearings about the rotation point grow by w.

#include "geometry/KxPoint.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxProject;
class KxReports;
class KxTransformation;

class KxRotBaseCoords
{
public:
    /// The value moved by whole turns into 0..400 gon.
    static double ReduceGon(double gon);
    /// Target minus zero bearing, both reduced, the difference reduced (gon).
    static double RotationAngle(double zeroBearing, double targetBearing);
    /// The bearing (gon, 0..400) from the rotation point to the point.
    static double Bearing(const KxPoint& centre, const KxPoint& point);
    /// The point at the bearing (gon) and distance (m) from the centre.
    static KxPoint PolarPoint(const KxPoint& centre, double bearing, double length);
    /// The eight parameters (tx, ty, tz, a11, a12, a21, a22, a33) of the rotation by the angle (gon) about
    /// the rotation point; type 9 of KxTransformation.
    static void Params(const KxPoint& centre, double angle, double params[8]);

    /// The preview in plan metres: the rays, the arc of radius min(ray lengths) / 3 from the zero to the target
    /// ray (clockwise), and, when that radius exceeds 20 pixels, the arrow head at the arc's target end (its tip
    /// and two corners 7.5 pixels away at bearings target + 250 and target + 350 gon).
    struct Figure
    {
        KxPoint centre;
        KxPoint zeroEnd;   ///< end of the zero ray
        KxPoint targetEnd; ///< end of the target ray
        double arcRadius = 0.0;
        KxPoint arcZero;   ///< the arc's end on the zero ray
        KxPoint arcTarget; ///< the arc's end on the target ray, the arrow's tip
        bool arrow = false;
        KxPoint arrowCorners[2];
    };
    /// pixelsPerMetre is the view scale (> 0).
    static Figure MakeFigure(const KxPoint& centre, double zeroBearing, double zeroLength, double targetBearing,
                             double targetLength, double pixelsPerMetre);

    /// The head of the list: the rotation point as typed and its position, the bearings and the angle (gon).
    struct ReportHead
    {
        QString project;
        QString name;
        KxPoint centre;
        double zeroBearing = 0.0;
        double targetBearing = 0.0;
        double angle = 0.0;
    };
    /// Lists "Trans.Rotate": the head, then every chosen point (in the order given) that has a position and that
    /// the parameters change (KxTransformation::HasEffect), old and new position. 0 when the template is missing
    /// (nothing listed), else 1.
    static int WriteReport(KxReports& reports, const KxProject& project, const KxTransformation& transformation,
                           const ReportHead& head, const std::vector<std::int64_t>& points);
};
