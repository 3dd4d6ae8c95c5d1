#pragma once
// KxLine: the directed plan segment of the suite, from (x1, y1) to (x2, y2) in metres (x east, y north),
// with the operations on one segment (bearing, length, points by station and offset, perpendicular feet,
// intersections, parallels, the bisector, a regression line) and, as static functions, the thinning of
// polylines (Douglas-Peucker and a three-point walk).
//
// Line frame: a position relative to the line is a KxPoint whose y is the station (metres from the
// start towards the end) and whose x is the offset (metres, positive to the right of start -> end).
//
// A line is Valid when none of its four values is 1e100 and usable (IsValid) when it is valid and at
// least 1e-7 m long; every operation that needs a direction answers an unset result for a line that is
// not usable. A plain value: no base class, no virtual operations.
//
// The Douglas-Peucker reduction works with an explicit work stack in the order of the recursive
// formulation, so its depth does not follow the data (millions of points cannot exhaust the stack).

#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"

#include <cstdint>
#include <vector>

class KxLine
{
public:
    /// All four values unset (1e100).
    KxLine();
    /// Plain values (metres), no check.
    KxLine(const KxPoint& start, const KxPoint& end);
    KxLine(double startX, double startY, double endX, double endY);

    /// 1 when none of the four values is 1e100.
    int Valid() const;
    /// 1 when valid and at least 1e-7 m long.
    int IsValid() const;

    /// Both valid: start equals start and end equals end (KxPoint equality, 1e-7 m); otherwise equal
    /// when both are not valid.
    int operator==(const KxLine& other) const;
    int operator!=(const KxLine& other) const;

    KxPoint Start() const;
    KxPoint End() const;
    /// The mean of start and end.
    KxPoint CenterPoint() const;
    /// Length of end - start (metres).
    double Length() const;
    /// Bearing (clockwise from north) of end - start in the unit (1 degrees, 2 gon, else radians);
    /// 1e100 when shorter than 1e-7 m.
    double Bearing(unsigned unit, int normalise) const;
    /// Direction (counter-clockwise from east) of end - start; 1e100 when shorter than 1e-7 m.
    double Direction(unsigned unit, int normalise) const;

    void SetLine(double startX, double startY, double endX, double endY);
    void SetLine(const KxPoint& start, const KxPoint& end);
    /// Adds the shift (metres) to both points.
    void Move(const KxPoint& shift);
    void Move(double dx, double dy);
    /// Turns the end point clockwise about the start point by the angle in the unit.
    void Rotate(double angle, unsigned unit);
    /// end = start + factor * (end - start).
    void Scale(double factor);

    /// The plan point of a line-frame position (x offset, y station); unset for a line not usable.
    KxPoint CalcPoint(const KxPoint& offsetStation) const;
    KxPoint CalcPoint(double offset, double station) const;
    /// The line-frame position (x offset, y station) of a plan point. With unbounded 0 the result is
    /// unset unless the foot lies on the segment, both ends included (1e-9 m of rounding allowed).
    /// Unset for a line not usable or an unset point.
    KxPoint OffsetPoint(const KxPoint& point, int unbounded) const;
    KxPoint OffsetPoint(double x, double y, int unbounded) const;

    /// Intersection by parameters. With unbounded 0 the point must lie on both segments, each lengthened
    /// by tol metres at both ends. Parallel lines (|cross product| <= 1e-9 m²) meet only where this
    /// line's end touches the other's start or this line's start touches the other's end (1e-4 m).
    /// Unset when there is no intersection.
    KxPoint Intersect(const KxLine& other, int unbounded, double tol) const;
    /// Intersection by distances along both lines. A mode allows extension: bit 1 before the start, a
    /// mode of 2 or more beyond the end (0 on the segment, 3 both). The result is the mean of the two
    /// points found on the lines; unset when a line is shorter than 1e-5 m, the lines are parallel
    /// (|sine| < 1e-8) or a distance fails its mode. Pass unsigned modes (1u, 3u) to pick this form.
    KxPoint Intersect(const KxLine& other, unsigned modeThis, unsigned modeOther) const;

    /// Both points moved by the distance (metres) along the right-hand normal (negative: to the left);
    /// an unset line for a line not usable.
    KxLine CalcParallel(double distance) const;
    /// The parallel through the point (by its unbounded offset).
    KxLine CalcParallel(const KxPoint& through) const;
    /// End and start exchanged.
    KxLine CreateReverse() const;
    /// The perpendicular bisector of the same length, from left to right through the centre; an unset
    /// line for a line not usable.
    KxLine CreateBisector() const;

    /// Regression line y = a·x + b through the leading points (x stations, y heights). Sets the line
    /// from the first x to the last accepted x and returns the number of points it stands for: 1 (line
    /// unchanged) for fewer than two points, 2 when only the first two fit (or mode 2). Mode 0 also
    /// stops where the mean residual grows by more than 15 %. Points of equal x end the run (the fit is
    /// undefined there).
    int DefineByPoints(const KxPoint* pts, int count, double tol, int mode);

    /// Thins a copy of `in` (method != 0 Douglas-Peucker, 0 the three-point walk) with the tolerance
    /// (metres) and stores the kept points in order in `out`; returns their number.
    static std::int64_t ReducePoints(const std::vector<KxPoint>& in, std::vector<KxPoint>& out, double tol,
                                     unsigned method);
    /// The same thinning; `keep` is resized to the input size (new entries true) and the entry of every
    /// removed point set false; returns the number of points minus the removed ones.
    static std::int64_t ReducePoints(const std::vector<KxPoint>& in, std::vector<bool>& keep, double tol,
                                     unsigned method);
    /// 3D forms: points with a height are never removed.
    static std::int64_t ReducePoints(const std::vector<KxPoint3D>& in, std::vector<KxPoint3D>& out, double tol,
                                     unsigned method);
    static std::int64_t ReducePoints(const std::vector<KxPoint3D>& in, std::vector<bool>& keep, double tol,
                                     unsigned method);

    /// Douglas-Peucker between the two indices, in place: removed points are made unset. Returns the
    /// number of valid points of the whole vector.
    static std::int64_t ReducePointsDP(std::vector<KxPoint>& pts, std::int64_t first, std::int64_t last,
                                       double tol);
    /// 3D form: removed points lose their plan position only; points with a height split the run and
    /// remain. Returns the number of points valid in plan.
    static std::int64_t ReducePointsDP(std::vector<KxPoint3D>& pts, std::int64_t first, std::int64_t last,
                                       double tol);
    /// Three-point walk, in place; returns the number of valid points.
    static std::int64_t ReducePoints3Pt(std::vector<KxPoint>& pts, double tol);
    /// 3D form: stops at points with a height; returns the number of points valid in plan.
    static std::int64_t ReducePoints3Pt(std::vector<KxPoint3D>& pts, double tol);

    double x1;
    double y1;
    double x2;
    double y2;
};
