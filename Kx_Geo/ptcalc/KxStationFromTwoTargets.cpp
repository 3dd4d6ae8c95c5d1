#include "ptcalc/KxStationFromTwoTargets.h"

#include "ptcalc/KxPtCalcTexts.h"

#include <cmath>

KxPoint StationFromTwoTargets(KxPoint& result, const KxPoint& a, const KxPoint& b, double directionA, double directionB,
                              double distanceA, double distanceB, double& scale, double scaleTolerance,
                              double degeneracyFactor)
{
    result = KxPoint();
    const double g = a.DistTo(b);
    double h = directionB - directionA;
    if (h < 0) h += 400;
    const double bb = distanceA, cc = distanceB;
    const double r = std::sqrt(bb * bb + cc * cc - 2 * bb * cc * std::cos(h / kxptcalc::kRho));
    if (!(r >= (bb + cc) * degeneracyFactor / 2) || !(r > 0)) return result;
    scale = g / r;
    if (!(std::fabs(scale - 1) <= scaleTolerance)) return result;
    const double m = (bb * bb - cc * cc + r * r) / (2 * r);
    const double t = std::sqrt(std::fmax(bb * bb - m * m, 0.0));
    const double v = h <= 200 ? t : -t;
    result = KxPoint(a.x + (v * (b.y - a.y) + m * (b.x - a.x)) / r, a.y + (m * (b.y - a.y) - v * (b.x - a.x)) / r);
    return result;
}
