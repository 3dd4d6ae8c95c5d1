#pragma once
// KxDistLeg: one leg between two project points as the distance click tool measures it - the coordinate
// differences, the coordinate distance and the bearing (gon, clockwise from grid north, [0, 400)), the horizontal
// distance in the observation horizon when a reference system reduces it (KxDatum::ReduceDist at the from-point and
// the mean of the known heights, else the one known height, else the site level) with its scale, and with both
// heights the height difference, the slope distances and the vertical angles (gon, atan2 of the height difference
// over the horizontal distance, not normalised). Metres; x east, y north.
//
// Values that would divide by zero (a slope over a leg of no length, the inverse slope of a level leg) are not
// given: their flags stay false. A plain value; no window, no service.

#include <QString>
#include <cstdint>

class KxDatum;

/// One end of a leg: a project point.
struct KxLegEnd
{
    QString name;
    double east = 0.0;   ///< m
    double north = 0.0;  ///< m
    double height = 0.0; ///< m, meaningful with validity bit 4
    std::uint32_t validity = 0;

    bool HasHeight() const { return (validity & 4u) != 0; }
};

struct KxDistLeg
{
    double dEast = 0.0, dNorth = 0.0;
    double coordDist = 0.0; ///< w: from the coordinates (m)
    double bearing = 0.0;   ///< t (gon)
    double dist = 0.0;      ///< d: w, or reduced into the observation horizon (m)
    double scale = 1.0;     ///< d / w (1 for a leg of no length)
    int reduced = 0;
    int heights = 0;                              ///< both ends have heights
    double dH = 0.0;                              ///< to minus from (m)
    double slopeDist = 0.0, slopeDistCoord = 0.0; ///< √(d² + dH²), √(w² + dH²); 0 without heights
    double vAngle = 0.0, vAngleCoord = 0.0;       ///< atan2(dH, d), atan2(dH, w) in gon
    bool hasSlope = false;                        ///< d > 0: dH / d × 100 can be given
    bool hasSlopeCoord = false;
    bool hasInverse = false; ///< dH != 0 and d > 0: the inverse slope d / dH can be given

    /// The leg from `from` to `to`; reduced through the datum when it is given (null: plain coordinates).
    static KxDistLeg Compute(const KxLegEnd& from, const KxLegEnd& to, KxDatum* datum);
    /// The distance reduced at the point (east, north, height) along the bearing (gon); w itself without datum.
    static double Reduce(KxDatum* datum, double east, double north, double height, double w, double bearing);

    double Slope() const { return dH / dist * 100.0; }           ///< % (hasSlope)
    double SlopeCoord() const { return dH / coordDist * 100.0; } ///< % (hasSlopeCoord)
    double Inverse() const { return 1.0 / (Slope() * 0.01); }    ///< 1 : n (hasInverse)
    double InverseCoord() const { return 1.0 / (SlopeCoord() * 0.01); }
};
