#pragma once
// KxSlopeHatching: the geometry of slope hatching - the hatch lines between a slope's upper edge (line 1) and lower
// edge (line 2), computed on plain coordinate arrays. A position on a line of n vertices is a vertex parameter t
// from 1 to n: segment k = t truncated (kept in 1 .. n - 1) runs from vertex k - 1 to vertex k. Sheet units
// (centimetres); elevations as given. Static functions only; KxDrawSheet offers them as its own.

#include "utilities/KxArrays.h"

class KxFeedback;

class KxSlopeHatching
{
public:
    /// Fills the output arrays with two points per hatch line (short from the upper end A a `ratio` of the way,
    /// long from B to A, in turn, beginning with a short one): at a fixed spacing (at most `spacing`), or with
    /// `spacing` below 1e-8 at half the local width but at least `minSpacing`. The edges are read from x, y, z
    /// (line 1 at 0 .. n1 - 1, line 2 right behind; `capacity` places) and rewritten in place: repeats dropped,
    /// rings (both ends within `minSpacing`) closed, oriented alike and line 2 turned to start opposite line 1,
    /// an open line 2 reversed to run along line 1. `position` (0 .. 1) places the reference point between the
    /// edges; with higherFirst the end A is the higher one. 0, or -1 when closing a ring would exceed the
    /// capacity (after the note).
    static int HatchSlope(double* x, double* y, double* z, int capacity, int n1, int n2, double spacing,
                          KxDoubleArray* outX, KxDoubleArray* outY, KxDoubleArray* outZ, double ratio,
                          double minSpacing, double position, int higherFirst, KxFeedback& feedback);
    /// (dx, dy) = point 2 - point 1, made a unit vector when normalise > 0 and the length exceeds 1e-4; the length.
    static double GetVector(double x1, double y1, double x2, double y2, double* dx, double* dy, int normalise);
    /// The point at the vertex parameter (fractions beyond the segment by more than 1e-4 clamped); its segment.
    static int ParamToPos(const double* x, const double* y, int n, double t, double* px, double* py);
    static double ParamToElevation(const double* z, int n, double t);
    /// The parameter reached by walking `length` (in the plane) forward from t; never past the last vertex.
    static double LenToParam(const double* x, const double* y, int n, double t, double length);
    /// The length along the line from t1 to t2; the straight distance when t2 lies in an earlier segment.
    static double ParamToLen(const double* x, const double* y, int n, double t1, double t2);
    /// The parameter where the line through (px, py) with direction (dx, dy) cuts the polyline, segments tried
    /// outward from the start parameter's; 0 when none does.
    static double IntersectSlope(const double* x, const double* y, int n, double px, double py, double dx, double dy,
                                 double start, double* ix, double* iy, double* distance);
    /// The foot of the perpendicular from (px, py), searched forward from the start parameter's segment: 1 right
    /// of a segment, 2 left, 3 beyond a convex corner, 4 before the start, 5 beyond the end, 0 none (t kept).
    static int Perpendicular(const double* x, const double* y, int n, double px, double py, double start, double* t,
                             double* fx, double* fy);
    /// The next cross line ahead of the spots at t1 and t2 into out {t1, x1, y1, t2, x2, y2}: 0 found, 1 the ends
    /// of the lines reached, -1 none found.
    static int SeekNextSpot(const double* x1, const double* y1, int n1, const double* x2, const double* y2, int n2,
                            double position, double step1, double step2, double t1, double t2, double width,
                            double* out);

private:
};
