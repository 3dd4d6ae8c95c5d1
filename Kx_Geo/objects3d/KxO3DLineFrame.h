#pragma once
// KxO3DLineFrame: the frame in which detail points are entered along a spatial line: L along the line from its
// start to its end, M horizontal to the right of it and N perpendicular to it in its vertical plane, upwards. A
// point is start + lambda L + mu M + nu N, or with a vertical nu start + lambda L + mu M raised by nu. A vertical
// line has no horizontal length: a horizontal distance along it is refused.

struct KxO3DLineFrame
{
    /// The frame of the line from start to end (east, north, height in m).
    KxO3DLineFrame(const double start[3], const double end[3]);

    /// The point of the entry into point.
    void Point(double lambda, double mu, double nu, bool vertical, double point[3]) const;
    /// The foot of the point on the unbounded line.
    void Foot(const double point[3], double foot[3]) const;
    /// The horizontal length of a distance along the line.
    double Horizontal(double distance) const { return distance * sinZenith; }
    /// The distance along the line of a horizontal length into distance; false on a line whose horizontal part
    /// is below the tolerance (m per m), the distance untouched.
    bool Distance(double horizontal, double tolerance, double* distance) const;

    double start[3];
    double l[3];
    double m[3];
    double n[3];
    /// The factor from a distance along the line to its horizontal length.
    double sinZenith;
};
