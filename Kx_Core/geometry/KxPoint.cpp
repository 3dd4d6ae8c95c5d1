/*
 * Implements plan vectors and positions on two doubles, where 1e100 marks a missing coordinate.
 * Polar construction goes through the two SetPos forms, and the angle queries are its counterpart;
 * the To methods form the difference vector and hand it to the plain ones. Lengths below 1e-7 m
 * count as zero throughout, so such vectors get no angle and no normal. Arithmetic does not test
 * for unset values, so callers check Valid where it matters.
 */
#include "geometry/KxPoint.h"

#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
constexpr double kMinLengthPoint = 1e-7;
}

KxPoint::KxPoint() : x(kxUnset), y(kxUnset) {}

KxPoint::KxPoint(double xValue, double yValue) : x(xValue), y(yValue) {}

KxPoint::KxPoint(double length, double bearing, unsigned unit)
{
    SetPos(length, bearing, unit);
}

KxPoint::KxPoint(unsigned unit, double length, double direction)
{
    SetPos(unit, length, direction);
}

double KxPoint::ToRadian(double angle, unsigned unit)
{
    if (unit == KxAngleDegree)
        return angle / kRhoDeg;
    if (unit == KxAngleGon)
        return angle / kRhoGon;
    return angle;
}

double KxPoint::QuarterCircle(unsigned unit)
{
    if (unit == KxAngleDegree)
        return 90.0;
    if (unit == KxAngleGon)
        return 100.0;
    return kTwoPiSpec / 4.0;
}

// The place of the unsigned argument selects bearing or direction, which exchanges sine and
// cosine: length 10 at 100 gon gives (10,0) here and (0,10) in the other form.
void KxPoint::SetPos(double length, double angle, unsigned unit)
{
    if (length == kxUnset || angle == kxUnset) {
        Invalidate();
        return;
    }
    const double radian = ToRadian(angle, unit);
    x = length * std::sin(radian);
    y = length * std::cos(radian);
}

void KxPoint::SetPos(unsigned unit, double length, double angle)
{
    if (length == kxUnset || angle == kxUnset) {
        Invalidate();
        return;
    }
    const double radian = ToRadian(angle, unit);
    x = length * std::cos(radian);
    y = length * std::sin(radian);
}

// One missing coordinate is enough to make the whole position unset.
int KxPoint::Valid() const
{
    return x != kxUnset && y != kxUnset ? 1 : 0;
}

void KxPoint::Invalidate()
{
    x = kxUnset;
    y = kxUnset;
}

double KxPoint::Length() const
{
    return std::sqrt(x * x + y * y);
}

double KxPoint::Bearing(unsigned unit, int normalise) const
{
    if (Length() < kMinLengthPoint)
        return kxUnset;
    // x goes first because a bearing is measured from north; Direction passes y first to measure
    // from east.
    return ArcTan(x, y, unit, normalise);
}

double KxPoint::Direction(unsigned unit, int normalise) const
{
    if (Length() < kMinLengthPoint)
        return kxUnset;
    return ArcTan(y, x, unit, normalise);
}

double KxPoint::DistTo(double otherX, double otherY) const
{
    return KxPoint(otherX - x, otherY - y).Length();
}

double KxPoint::DistTo(const KxPoint& other) const
{
    return DistTo(other.x, other.y);
}

double KxPoint::BearingTo(double otherX, double otherY, unsigned unit, int normalise) const
{
    return KxPoint(otherX - x, otherY - y).Bearing(unit, normalise);
}

double KxPoint::BearingTo(const KxPoint& other, unsigned unit, int normalise) const
{
    return BearingTo(other.x, other.y, unit, normalise);
}

double KxPoint::DirectionTo(double otherX, double otherY, unsigned unit, int normalise) const
{
    return KxPoint(otherX - x, otherY - y).Direction(unit, normalise);
}

double KxPoint::DirectionTo(const KxPoint& other, unsigned unit, int normalise) const
{
    return DirectionTo(other.x, other.y, unit, normalise);
}

KxPoint KxPoint::CalcPolar(double distance, double bearing, unsigned unit) const
{
    // Tested on the absolute value, since a negative distance is allowed and goes the opposite
    // way.
    if (std::fabs(distance) < kMinLengthPoint)
        return *this;
    return *this + KxPoint(distance, bearing, unit);
}

KxPoint KxPoint::CalcPolarDir(double distance, double direction, unsigned unit) const
{
    if (std::fabs(distance) < kMinLengthPoint)
        return *this;
    return *this + KxPoint(unit, distance, direction);
}

// Turns the unit vector by a quarter clockwise: from (0,0) to (0,5), dx is 0 and dy 5, so the
// normal is (1,0), east of a line running north.
KxPoint KxPoint::CalcNormal(const KxPoint& other) const
{
    if (!Valid() || !other.Valid())
        return KxPoint();
    const double dx = other.x - x;
    const double dy = other.y - y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < kMinLengthPoint)
        return KxPoint();
    return KxPoint(dy / length, -dx / length);
}

void KxPoint::Scale(double factor)
{
    x *= factor;
    y *= factor;
}

void KxPoint::Rotate(double angle, unsigned unit)
{
    const double length = Length();
    if (length < kMinLengthPoint)
        return;
    // Bearings grow clockwise, so adding the angle turns clockwise: (0,2) has bearing 0, and 90
    // degrees more give (2,0). The length test above guarantees that Bearing does not answer
    // 1e100.
    SetPos(length, Bearing(unit, 1) + angle, unit);
}

int KxPoint::operator==(const KxPoint& other) const
{
    // Validity comes first, as two unset points would have distance 0. Closeness does not carry
    // over: x values 0, 0.6e-7 and 1.2e-7 are equal pairwise in sequence, yet the first and last
    // differ.
    if (Valid() && other.Valid())
        return DistTo(other) < kMinLengthPoint ? 1 : 0;
    return !Valid() && !other.Valid() ? 1 : 0;
}

int KxPoint::operator!=(const KxPoint& other) const
{
    return *this == other ? 0 : 1;
}

// A set coordinate of ordinary size plus 1e100 rounds to 1e100, so CalcPolar with an unset bearing
// gives an unset point.
KxPoint KxPoint::operator+(const KxPoint& other) const
{
    return KxPoint(x + other.x, y + other.y);
}

KxPoint KxPoint::operator-(const KxPoint& other) const
{
    return KxPoint(x - other.x, y - other.y);
}

KxPoint& KxPoint::operator+=(const KxPoint& other)
{
    x += other.x;
    y += other.y;
    return *this;
}

KxPoint& KxPoint::operator-=(const KxPoint& other)
{
    x -= other.x;
    y -= other.y;
    return *this;
}

KxPoint KxPoint::operator*(double factor) const
{
    return KxPoint(factor * x, factor * y);
}
