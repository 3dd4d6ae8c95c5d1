/*
 * Converts two end points into the angles and length of their axis and turns such angles end for
 * end; both functions work on their arguments alone.
 */
#include "objects3d/KxO3DEntry.h"

#include "utilities/KxNumbers.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kEntryGonPerRadian = 200.0 / std::numbers::pi;
}

KxO3DDirection kxo3dentry::Direction(double x1, double y1, double z1, double x2, double y2, double z2)
{
    const double de = x2 - x1, dn = y2 - y1, dh = z2 - z1;
    const double s = std::hypot(de, dn);
    KxO3DDirection d;
    d.length = std::hypot(s, dh);
    if (s > 0.0) {
        d.bearing = std::atan2(de, dn) * kEntryGonPerRadian;
        if (d.bearing < 0.0) d.bearing += 400.0;
    }
    if (d.length > 0.0) d.zenith = std::atan2(s, dh) * kEntryGonPerRadian;
    return d;
}

void kxo3dentry::Swap(double* bearing, double* zenith)
{
    const double z = *zenith;
    // A negative zenith already points the opposite way in plan, so reversing keeps the bearing:
    // 50 and −80 become 450 and 120, then 50 and 120.
    double hz = *bearing + (z < 0.0 ? 400.0 : 200.0);
    double zen = 200.0 - std::fabs(z);
    AdaptCyclically(200.0, &hz, 400.0, 200.0);
    AdaptCyclically(100.0, &zen, 400.0, 200.0);
    *bearing = hz;
    *zenith = zen;
}
