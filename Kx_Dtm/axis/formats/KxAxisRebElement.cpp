// KxAxisRebElement: the main point rule of the main-point files.

#include "axis/formats/KxAxisRebElement.h"

#include "axis/KxAxis.h"

#include <cmath>

namespace kxaxisrebelement
{
/// A clothoid parameter below this (m) means a line or an arc.
constexpr double kNoClothoid = 0.0001;
/// Radii (m) from which a line or an arc, and a clothoid, take a curvature.
constexpr double kArcRadius = 0.0005;
constexpr double kClothoidRadius = 0.0015;
/// A start radius above this and below kClothoidRadius is a curvature in disguise.
constexpr double kTinyRadius = 0.00005;
/// Differences of curvature (1/m) that count.
constexpr double kEndCurvatureDifference = 0.00001;
constexpr double kTinyDifference = 0.000001;

double Sign(double value)
{
    return value < 0.0 ? -1.0 : 1.0;
}

/// The curvature of a clothoid end radius: none up to kClothoidRadius, and with zeroSmall none below `zero`.
double ClothoidCurvature(double radius, const KxAxisRebElement::Limits& limits)
{
    if (std::fabs(radius) <= kClothoidRadius) return 0.0;
    const double k = 1.0 / radius;
    return limits.zeroSmall && std::fabs(k) < limits.zero ? 0.0 : k;
}

/// The sign that the end curvature takes when A and the length decide it.
double EndSign(const KxAxisRebMainPoint& from, double r1)
{
    if (from.radius != 0.0) return Sign(from.radius);
    if (r1 != 0.0) return Sign(r1);
    return Sign(from.a);
}

/// Whether the curvature grows in magnitude along the clothoid (+1) or falls (-1).
double Change(double k1, double k2, double a, double zero)
{
    if (std::fabs(k1) > zero) {
        if (std::fabs(k2) <= zero) return -1.0;
        return std::fabs(k2) > std::fabs(k1) && k1 * k2 >= 0.0 ? 1.0 : -1.0;
    }
    if (std::fabs(k2) > zero) return 1.0;
    return Sign(a);
}
} // namespace kxaxisrebelement

void KxAxisRebElement::Curvatures(const KxAxisRebMainPoint& from, double s1, double r1, const Limits& limits,
                                  double* k1, double* k2)
{
    using namespace kxaxisrebelement;
    if (std::fabs(from.a) < kNoClothoid) {
        *k1 = std::fabs(from.radius) > kArcRadius ? 1.0 / from.radius : 0.0;
        *k2 = *k1;
        return;
    }
    const double dk = (s1 - from.station) / (from.a * from.a);
    *k1 = ClothoidCurvature(from.radius, limits);
    *k2 = ClothoidCurvature(r1, limits);
    const double change = Change(*k1, *k2, from.a, limits.zero);
    const double k = std::fabs(*k1) + change * dk;
    if (std::fabs(k - std::fabs(*k2)) > kEndCurvatureDifference)
        *k2 = std::fabs(k) < kEndCurvatureDifference ? 0.0 : k * EndSign(from, r1);
    const double r0 = std::fabs(from.radius);
    if (r0 > kTinyRadius && r0 < kClothoidRadius && std::fabs(k - std::fabs(*k2)) > kTinyDifference) {
        if (std::fabs(r1) < kClothoidRadius) {
            *k1 = dk * Sign(from.radius);
            *k2 = 0.0;
        } else if ((r1 > 0.0) == (from.a > 0.0)) {
            *k1 = *k2 - dk;
        } else {
            *k1 = *k2 + dk;
        }
    }
}

int KxAxisRebElement::Add(KxAxis& axis, const KxAxisRebMainPoint& from, double s1, double r1, int type,
                          const Limits& limits)
{
    double k1 = 0.0;
    double k2 = 0.0;
    Curvatures(from, s1, r1, limits, &k1, &k2);
    return axis.AddHzElement(from.x, from.y, from.direction, from.station, s1, k1, k2, type);
}
