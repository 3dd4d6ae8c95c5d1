/*
 * Finds the plane point at two given distances from two reference points by way of the foot of its
 * perpendicular on the base; a failure gives an invalid point.
 */
#include "ptcalc/KxCut2Dist.h"

#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>

KxPoint KxCut2Dist::Intersect(const KxPoint& p1, const KxPoint& p2, double r1, double r2, double* angle, double minSine,
                              double tolerance, KxFeedback* messages)
{
    const double c = p1.DistTo(p2);
    // Written so that a NaN distance fails as well.
    if (!(c >= tolerance && r1 >= tolerance && r2 >= tolerance && c + tolerance <= r1 + r2)) {
        kxptcalc::Tell(messages, kHelpId, 22852);
        return KxPoint();
    }
    const double e = (c * c + r1 * r1 - r2 * r2) / (2 * c);
    const double h2 = r1 * r1 - e * e;
    // One circle inside the other passes the sum test above and ends here: c = 1, r1 = 10, r2 = 2
    // give e = 48.5 and a negative h2.
    if (!(h2 > 0)) {
        kxptcalc::Tell(messages, kHelpId, 22852);
        return KxPoint();
    }
    const double h = std::sqrt(h2);
    double g = ArcTan(e - c, h, KxAngleGon, 0) - ArcTan(e, h, KxAngleGon, 0);
    if (g < 0) g += 400;
    if (angle) *angle = g;
    if (std::fabs(std::sin(g / kxptcalc::kRho)) < minSine) {
        kxptcalc::Tell(messages, kHelpId, 22860);
        return KxPoint();
    }
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    // Example: (0, 0) and (10, 0) with distances 6 and 8 give e = 3.6, h = 4.8 and the point (3.6,
    // -4.8).
    return KxPoint(p1.x + (dy * h + dx * e) / c, p1.y + (dy * e - dx * h) / c);
}

double KxCut2Dist::DistanceTolerance(const KxPtCalcTolerances& tolerances)
{
    return 10 * tolerances.distance;
}
