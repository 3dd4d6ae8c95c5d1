// KxDistLeg: distance, bearing, reduction and slope of one leg.

#include "clicktools/KxDistLeg.h"

#include "api/KxDatum.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>

// Computes the measures of a leg between two ends, first in the plane, then reduced through the
// datum, then with heights. Without a datum the reduced distance equals the coordinate distance;
// without both heights Compute returns before the slope values.
double KxDistLeg::Reduce(KxDatum* datum, double east, double north, double height, double w, double bearing)
{
    if (!datum) return w;
    const double point[3] = {east, north, height};
    return datum->ReduceDist(point, w, bearing, 0);
}

KxDistLeg KxDistLeg::Compute(const KxLegEnd& from, const KxLegEnd& to, KxDatum* datum)
{
    KxDistLeg leg;
    leg.dEast = to.east - from.east;
    leg.dNorth = to.north - from.north;
    leg.coordDist = std::hypot(leg.dEast, leg.dNorth);
    leg.bearing = ArcTan(leg.dEast, leg.dNorth, KxAngleGon, 1);
    leg.dist = leg.coordDist;
    if (datum) {
        // The reduction height is the mean of both ends (100 and 120 give 110), else the one known
        // height, else the site level.
        double height = datum->GetSiteLevel();
        if (from.HasHeight() && to.HasHeight())
            height = (from.height + to.height) / 2.0;
        else if (to.HasHeight())
            height = to.height;
        else if (from.HasHeight())
            height = from.height;
        leg.dist = Reduce(datum, from.east, from.north, height, leg.coordDist, leg.bearing);
        leg.scale = leg.coordDist > 0.0 ? leg.dist / leg.coordDist : 1.0;
        leg.reduced = 1;
    }
    leg.heights = from.HasHeight() && to.HasHeight() ? 1 : 0;
    if (!leg.heights) return leg;
    leg.dH = to.height - from.height;
    leg.slopeDist = std::hypot(leg.dist, leg.dH);
    leg.slopeDistCoord = std::hypot(leg.coordDist, leg.dH);
    leg.vAngle = ArcTan(leg.dH, leg.dist, KxAngleGon, 0);
    leg.vAngleCoord = ArcTan(leg.dH, leg.coordDist, KxAngleGon, 0);
    leg.hasSlope = leg.dist > 0.0;
    leg.hasSlopeCoord = leg.coordDist > 0.0;
    // A level leg (dH 0) has a slope but no inverse; a leg with dist 0 has neither.
    leg.hasInverse = leg.hasSlope && leg.dH != 0.0;
    return leg;
}
