#pragma once
// KxPoint3D: a plan position with height (x east, y north, z height, metres).
//
// The plan part and the height are judged separately: ValidXY as KxPoint::Valid, ValidZ when z is
// not 1e100, Valid when both hold. Angle units and tolerances are those of KxPoint.

#include "geometry/KxPoint.h"

class KxPoint3D : public KxPoint
{
public:
    /// All three unset.
    KxPoint3D();
    KxPoint3D(double x, double y, double z);
    /// Slope construction by bearing: plan part the polar point (slope·sin(zenith), bearing),
    /// z = slope·cos(zenith); all unset when any of the three is 1e100.
    KxPoint3D(double slope, double bearing, double zenith, unsigned unit);
    /// Plan part the polar point by bearing, z as given.
    KxPoint3D(double length, double bearing, unsigned unit, double z);
    /// Slope construction by direction.
    KxPoint3D(unsigned unit, double slope, double direction, double zenith);
    /// Plan part the polar point by direction, z as given.
    KxPoint3D(double z, unsigned unit, double length, double direction);

    int Valid() const;
    int ValidXY() const;
    int ValidZ() const;
    void Invalidate();
    void InvalidateXY();
    void InvalidateZ();

    /// Writes x and y only when valid in plan, z only when the pointer is given and z is set.
    void GetCoords(double* outX, double* outY, double* outZ) const;

    double Length3D() const;
    double Dist3DTo(double x, double y, double z) const;
    double Dist3DTo(const KxPoint3D& other) const;
    using KxPoint::BearingTo;
    using KxPoint::DirectionTo;
    double BearingTo(const KxPoint3D& other, unsigned unit, int normalise) const;
    double DirectionTo(const KxPoint3D& other, unsigned unit, int normalise) const;

    /// Zenith angle of the vector: 0 when the plan length is below 1e-7, a quarter circle when |z| is.
    double ZenithAngle(unsigned unit) const;
    /// Elevation angle: a quarter circle when the plan length is below 1e-7, 0 when |z| is.
    double ElevAngle(unsigned unit) const;

    /// This plus (polar point by bearing, height difference); (x, y, z + dz) for |distance| < 1e-7.
    KxPoint3D CalcPolar(double distance, double heightDifference, double bearing, unsigned unit) const;
    /// This plus the slope construction by bearing; a copy of this for |slope| < 1e-7.
    KxPoint3D CalcPolar3D(double slope, double bearing, double zenith, unsigned unit) const;
    KxPoint3D CalcPolarDir(double distance, double heightDifference, double direction, unsigned unit) const;
    KxPoint3D CalcPolarDir3D(double slope, double direction, double zenith, unsigned unit) const;
    /// KxPoint::CalcNormal of the plan parts.
    KxPoint CalcNormal(const KxPoint3D& other) const;
    /// Cross product; all unset when the points lie closer than 1e-7 m in space.
    KxPoint3D CrossProduct(const KxPoint3D& other) const;

    /// Scales x and y, and z when it is set.
    void Scale(double factor);
    using KxPoint::Rotate;

    /// Both fully valid: 3D distance < 1e-7; else both valid in plan: plan distance < 1e-7; else
    /// equal when both are unset in plan.
    int operator==(const KxPoint3D& other) const;
    int operator!=(const KxPoint3D& other) const;
    /// Plan parts componentwise; z only when both heights are set (else the left z stays).
    KxPoint3D operator+(const KxPoint3D& other) const;
    KxPoint3D operator-(const KxPoint3D& other) const;
    KxPoint3D& operator+=(const KxPoint3D& other);
    KxPoint3D& operator-=(const KxPoint3D& other);
    KxPoint3D operator*(double factor) const;

    double z;

private:
    void SetSlope(double slope, double angle, double zenith, unsigned unit, bool byBearing);
    double PlanLength() const { return KxPoint::Length(); }
};
