// KxLineReduction: the reduction of a length between two world points.

#include "elements/KxLineReduction.h"

#include "api/KxDatum.h"
#include "geometry/KxPoint.h"

#include <cmath>

namespace kxlinereduction
{
// Chooses a height for the midpoint of two world points and has the datum reduce the length there.
bool HeightSet(double z)
{
    return z != 0.0 && z != 1e100;
}
} // namespace kxlinereduction

double KxLineReduction::ReduceLength(KxDatum* datum, const KxPoint& a, double zA, const KxPoint& b, double zB,
                                     double length, int direction)
{
    using kxlinereduction::HeightSet;
    if (!datum) return length;
    double z = datum->GetSiteLevel();
    // Heights 100 and 104 give 102, while 100 and 0 give 100 rather than 50.
    if (HeightSet(zA) && HeightSet(zB))
        z = (zA + zB) / 2.0;
    else if (HeightSet(zA))
        z = zA;
    else if (HeightSet(zB))
        z = zB;
    const double point[3] = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, z};
    // The datum gets the magnitude: -50 goes in as 50, and the result is negated afterwards.
    const double reduced = datum->ReduceDist(point, std::abs(length), 0.0, direction);
    return length < 0.0 ? -reduced : reduced;
}
