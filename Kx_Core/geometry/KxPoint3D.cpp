/*
 * Adds an optional height to the plan point, so plan position and height can be missing
 * independently. Slope constructors split a slope distance into plan length and height through
 * SetSlope, and the polar methods build such a vector and add it with operator+. Sums and
 * differences change the height only where both sides have one, while comparison falls back to the
 * plan when a height is missing.
 */
#include "geometry/KxPoint3D.h"

#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
constexpr double kMinLengthPoint3D = 1e-7;
}

KxPoint3D::KxPoint3D() : KxPoint(), z(kxUnset) {}

KxPoint3D::KxPoint3D(double xValue, double yValue, double zValue) : KxPoint(xValue, yValue), z(zValue) {}

// The four polar constructors differ only in the order of their arguments: the place of the
// unsigned unit decides which one is called.
KxPoint3D::KxPoint3D(double slope, double bearing, double zenith, unsigned unit)
{
    SetSlope(slope, bearing, zenith, unit, true);
}

KxPoint3D::KxPoint3D(double length, double bearing, unsigned unit, double zValue)
    : KxPoint(length, bearing, unit), z(zValue)
{
}

KxPoint3D::KxPoint3D(unsigned unit, double slope, double direction, double zenith)
{
    SetSlope(slope, direction, zenith, unit, false);
}

KxPoint3D::KxPoint3D(double zValue, unsigned unit, double length, double direction)
    : KxPoint(unit, length, direction), z(zValue)
{
}

void KxPoint3D::SetSlope(double slope, double angle, double zenith, unsigned unit, bool byBearing)
{
    // The zenith must be tested here, because SetPos sees only the plan length and the angle.
    if (slope == kxUnset || angle == kxUnset || zenith == kxUnset) {
        Invalidate();
        return;
    }
    // The zenith angle is measured from the vertical: slope 10 at 60 degrees gives plan length
    // 8.66 and height 5.
    const double zenithRadian = ToRadian(zenith, unit);
    const double planLength = slope * std::sin(zenithRadian);
    if (byBearing)
        SetPos(planLength, angle, unit);
    else
        SetPos(unit, planLength, angle);
    z = slope * std::cos(zenithRadian);
}

// Hides the base method and is not virtual: through a KxPoint reference the same object is judged
// by its plan position alone.
int KxPoint3D::Valid() const
{
    return ValidXY() && ValidZ() ? 1 : 0;
}

int KxPoint3D::ValidXY() const
{
    // The qualification is needed: a plain Valid() would be the one of this class, which calls
    // ValidXY again without end.
    return KxPoint::Valid();
}

int KxPoint3D::ValidZ() const
{
    return z != kxUnset ? 1 : 0;
}

void KxPoint3D::Invalidate()
{
    InvalidateXY();
    InvalidateZ();
}

void KxPoint3D::InvalidateXY()
{
    // Qualified for the same reason as in ValidXY. The height stays, which the Douglas-Peucker
    // thinning relies on.
    KxPoint::Invalidate();
}

void KxPoint3D::InvalidateZ()
{
    z = kxUnset;
}

// Missing coordinates leave the caller's variables as they were. outZ may be null; outX and outY
// must point to variables.
void KxPoint3D::GetCoords(double* outX, double* outY, double* outZ) const
{
    if (ValidXY()) {
        *outX = x;
        *outY = y;
    }
    if (outZ && ValidZ())
        *outZ = z;
}

double KxPoint3D::Length3D() const
{
    return std::sqrt(x * x + y * y + z * z);
}

// Heights missing on both sides cancel to 0 and leave the plan distance; missing on one side only,
// they make the result about 1e100.
double KxPoint3D::Dist3DTo(double otherX, double otherY, double otherZ) const
{
    return KxPoint3D(otherX - x, otherY - y, otherZ - z).Length3D();
}

double KxPoint3D::Dist3DTo(const KxPoint3D& other) const
{
    return Dist3DTo(other.x, other.y, other.z);
}

double KxPoint3D::BearingTo(const KxPoint3D& other, unsigned unit, int normalise) const
{
    return KxPoint::BearingTo(other.x, other.y, unit, normalise);
}

double KxPoint3D::DirectionTo(const KxPoint3D& other, unsigned unit, int normalise) const
{
    return KxPoint::DirectionTo(other.x, other.y, unit, normalise);
}

double KxPoint3D::ZenithAngle(unsigned unit) const
{
    const double planLength = PlanLength();
    if (planLength < kMinLengthPoint3D)
        return 0.0;
    // A level vector gets the exact quarter circle, 100 in gon, where ElevAngle answers 0.
    if (std::fabs(z) < kMinLengthPoint3D)
        return QuarterCircle(unit);
    return ArcTan(planLength, z, unit, 0);
}

double KxPoint3D::ElevAngle(unsigned unit) const
{
    const double planLength = PlanLength();
    if (planLength < kMinLengthPoint3D)
        return QuarterCircle(unit);
    if (std::fabs(z) < kMinLengthPoint3D)
        return 0.0;
    return ArcTan(z, planLength, unit, 0);
}

KxPoint3D KxPoint3D::CalcPolar(double distance, double heightDifference, double bearing, unsigned unit) const
{
    // Without a plan distance the height difference still applies, so a purely vertical step
    // works.
    if (std::fabs(distance) < kMinLengthPoint3D)
        return KxPoint3D(x, y, z + heightDifference);
    return *this + KxPoint3D(distance, bearing, unit, heightDifference);
}

KxPoint3D KxPoint3D::CalcPolar3D(double slope, double bearing, double zenith, unsigned unit) const
{
    if (std::fabs(slope) < kMinLengthPoint3D)
        return *this;
    return *this + KxPoint3D(slope, bearing, zenith, unit);
}

KxPoint3D KxPoint3D::CalcPolarDir(double distance, double heightDifference, double direction,
                                  unsigned unit) const
{
    if (std::fabs(distance) < kMinLengthPoint3D)
        return KxPoint3D(x, y, z + heightDifference);
    return *this + KxPoint3D(heightDifference, unit, distance, direction);
}

KxPoint3D KxPoint3D::CalcPolarDir3D(double slope, double direction, double zenith, unsigned unit) const
{
    if (std::fabs(slope) < kMinLengthPoint3D)
        return *this;
    return *this + KxPoint3D(unit, slope, direction, zenith);
}

// Heights play no part, so two points above one another give an unset normal.
KxPoint KxPoint3D::CalcNormal(const KxPoint3D& other) const
{
    return KxPoint::CalcNormal(KxPoint(other.x, other.y));
}

KxPoint3D KxPoint3D::CrossProduct(const KxPoint3D& other) const
{
    // Compares the tips of the two vectors, not their directions: (1,0,0) and (2,0,0) pass and
    // give (0,0,0), not an unset point.
    if (Dist3DTo(other) < kMinLengthPoint3D)
        return KxPoint3D();
    return KxPoint3D(y * other.z - z * other.y, other.x * z - x * other.z, x * other.y - other.x * y);
}

void KxPoint3D::Scale(double factor)
{
    KxPoint::Scale(factor);
    // Scaling 1e100 would turn a missing height into a number that passes as set.
    if (ValidZ())
        z *= factor;
}

int KxPoint3D::operator==(const KxPoint3D& other) const
{
    if (Valid() && other.Valid())
        return Dist3DTo(other) < kMinLengthPoint3D ? 1 : 0;
    // A height missing on either side is ignored: (1,2,5) equals (1,2) without height, which
    // equals (1,2,9), although the two with heights differ.
    if (ValidXY() && other.ValidXY())
        return DistTo(other.x, other.y) < kMinLengthPoint3D ? 1 : 0;
    return !ValidXY() && !other.ValidXY() ? 1 : 0;
}

int KxPoint3D::operator!=(const KxPoint3D& other) const
{
    return *this == other ? 0 : 1;
}

KxPoint3D KxPoint3D::operator+(const KxPoint3D& other) const
{
    KxPoint3D sum(*this);
    sum += other;
    return sum;
}

KxPoint3D KxPoint3D::operator-(const KxPoint3D& other) const
{
    KxPoint3D difference(*this);
    difference -= other;
    return difference;
}

KxPoint3D& KxPoint3D::operator+=(const KxPoint3D& other)
{
    x += other.x;
    y += other.y;
    // Otherwise the left side keeps its own height, so order matters: (1,1,5) plus (1,2) without
    // height is (2,3,5), while the reverse has no height.
    if (ValidZ() && other.ValidZ())
        z += other.z;
    return *this;
}

KxPoint3D& KxPoint3D::operator-=(const KxPoint3D& other)
{
    x -= other.x;
    y -= other.y;
    if (ValidZ() && other.ValidZ())
        z -= other.z;
    return *this;
}

KxPoint3D KxPoint3D::operator*(double factor) const
{
    return KxPoint3D(factor * x, factor * y, factor * z);
}
