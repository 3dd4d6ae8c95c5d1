#pragma once
// KxPoint: a plan position (x east, y north, metres) with the suite's unset value and tolerances.
//
// A coordinate equal to 1e100 is not set; every test for it is an exact comparison. Two positions are
// equal when they lie less than 1e-7 m apart; a vector shorter than 1e-7 m has no direction.
// Angles: a bearing runs clockwise from north (polar point length·sin, length·cos), a direction
// counter-clockwise from east (length·cos, length·sin). The unit argument is 1 degrees, 2 gon, any
// other value radians; a non-zero normalise flag maps a negative angle into one full circle.
// A plain value: copied freely, no virtual operations.

class KxPoint
{
public:
    /// Both coordinates unset.
    KxPoint();
    /// Plain values (metres), no check.
    KxPoint(double x, double y);
    /// Polar point by bearing: (length·sin, length·cos); unset when length or bearing is 1e100.
    KxPoint(double length, double bearing, unsigned unit);
    /// Polar point by direction: (length·cos, length·sin); unset when length or direction is 1e100.
    KxPoint(unsigned unit, double length, double direction);

    /// 1 when both coordinates are set.
    int Valid() const;
    void Invalidate();

    /// √(x² + y²) (metres).
    double Length() const;
    /// Bearing of the vector (x, y) in the unit; 1e100 when shorter than 1e-7 m.
    double Bearing(unsigned unit, int normalise) const;
    /// Direction of the vector (x, y) in the unit; 1e100 when shorter than 1e-7 m.
    double Direction(unsigned unit, int normalise) const;

    double DistTo(double x, double y) const;
    double DistTo(const KxPoint& other) const;
    double BearingTo(double x, double y, unsigned unit, int normalise) const;
    double BearingTo(const KxPoint& other, unsigned unit, int normalise) const;
    double DirectionTo(double x, double y, unsigned unit, int normalise) const;
    double DirectionTo(const KxPoint& other, unsigned unit, int normalise) const;

    /// This plus the polar point by bearing; a copy of this when |distance| < 1e-7.
    KxPoint CalcPolar(double distance, double bearing, unsigned unit) const;
    /// This plus the polar point by direction; a copy of this when |distance| < 1e-7.
    KxPoint CalcPolarDir(double distance, double direction, unsigned unit) const;
    /// Unit normal to the right of the line from this to other; unset when either point is unset or
    /// they lie closer than 1e-7 m.
    KxPoint CalcNormal(const KxPoint& other) const;

    void Scale(double factor);
    /// Turns the vector clockwise about the origin by the angle; unchanged when shorter than 1e-7 m.
    void Rotate(double angle, unsigned unit);

    /// Both valid: closer than 1e-7 m; otherwise equal when both are unset.
    int operator==(const KxPoint& other) const;
    int operator!=(const KxPoint& other) const;
    KxPoint operator+(const KxPoint& other) const;
    KxPoint operator-(const KxPoint& other) const;
    KxPoint& operator+=(const KxPoint& other);
    KxPoint& operator-=(const KxPoint& other);
    KxPoint operator*(double factor) const;

    double x;
    double y;

    /// An angle in the unit converted to radians (factors 57.2957795 and 63.66197723).
    static double ToRadian(double angle, unsigned unit);
    /// A quarter circle in the unit.
    static double QuarterCircle(unsigned unit);

protected:
    /// Polar construction by bearing from (length, angle, unit).
    void SetPos(double length, double angle, unsigned unit);
    /// Polar construction by direction from (unit, length, angle).
    void SetPos(unsigned unit, double length, double angle);
};
