#pragma once
// The plane geometry shared by the parallel of a polyline and its clean-up (KxSheetParallels::CalcParallel,
// KxSheetParallels::IntersectPara): one straight or circular segment of a vertex list, exact meeting points of two
// segments' carriers and positions along a segment.

#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace sheetparallel
{
inline constexpr double kStraight = 1e-16;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// The core application's tolerance of kind 0 (0.001 without an application).
double Tolerance();

/// One segment from A to B: straight, or an arc around C of radius r (ccw: counter-clockwise) and sweep.
struct Segment
{
    double ax = 0, ay = 0, bx = 0, by = 0;
    bool arc = false;
    bool ccw = false;
    double cx = 0, cy = 0, r = 0, sweep = 0;

    double Length() const { return arc ? r * sweep : std::hypot(bx - ax, by - ay); }
    /// Signed radius: negative for a counter-clockwise arc, as bulges count it.
    double SignedRadius() const { return ccw ? -r : r; }
};

/// A meeting point of two segments with its positions (lengths from each segment's start; negative before
/// the start, beyond the length past the end).
struct Meeting
{
    KxPoint at;
    double along1 = 0.0, along2 = 0.0;
};

/// The segment from a (with its bulge) to b; a bulge of 1e-16 or less, a chord below 1e-10 or a radius of 1e-6
/// or less is straight.
Segment MakeSegment(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b);
/// The position of (x, y) along the segment (see Meeting); on an arc past its end by less than half the rest of
/// the circle counts as beyond the end, else before the start.
double PositionOn(const Segment& s, double x, double y);
/// The points where the full lines or circles of the two segments meet, with their positions.
std::vector<Meeting> Meetings(const Segment& s, const Segment& t);
/// True when the position lies inside the segment's length by more than the tolerance.
bool Inside(double along, double length, double tolerance);
/// The bulge of the arc around (cx, cy) from A to B in the given direction.
double ArcBulge(double cx, double cy, double ax, double ay, double bx, double by, bool ccw);
} // namespace sheetparallel
