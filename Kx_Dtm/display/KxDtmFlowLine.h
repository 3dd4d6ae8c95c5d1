#pragma once
// KxDtmFlowLine: the steps of a flow line down a terrain model - from a position the next position along the line
// of steepest descent: through a triangle to the side where the descent leaves it, along a line when that falls
// more steeply, around a point through the best of its triangles and lines. A flow line ends on an outer-border or
// hidden line, at a point of the outer border, at the hull and where the ground is flat. Plan coordinates and heights
// in metres. UI thread only.

#include <cstdint>

class KxDtmBase;

/// One candidate step: the next position, its height and the gradient (rise over run) that leads there.
struct KxDtmDescent
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double gradient = 0.0;
};

class KxDtmFlowLine
{
public:
    /// The next flow-line position from (x, y) (height z, not used) on the model: 1 with the position and its
    /// plane height, 0 when there is no further descent.
    static int GetSteepestDescent(KxDtmBase& model, double x, double y, double z, double* nx, double* ny, double* nz);
    /// The descent in the triangle of the point numbers (from 1): along its upward normal's plan direction to the
    /// first side (1-2, 1-3, 2-3) that the ray meets ahead; false for a flat or vertical triangle, no side ahead or
    /// a step shorter than 0.0001 m.
    static bool DescentInTriangle(KxDtmBase& model, const std::int64_t corners[3], double x, double y,
                                  KxDtmDescent& step);
    /// The descent along the line between the point numbers to its lower end; false on an outer-border line or a
    /// line hidden outside, a line shorter than 0.0001 m, ends within 0.0001 m in height or a lower end at (x, y).
    static bool DescentAlongLine(KxDtmBase& model, std::int64_t a, std::int64_t b, double x, double y,
                                 KxDtmDescent& step);

private:
    /// The upward unit normal of the triangle; false when its vertical part or its length is below 1e-6.
    static bool TriangleNormal(KxDtmBase& model, const std::int64_t corners[3], double normal[3]);
    /// The crossing of the ray from (x, y) along (dx, dy) with the side from a to b, ahead of (x, y) and on the
    /// side; false when there is none or it lies at (x, y).
    static bool IntersectDescent(double x, double y, double dx, double dy, double ax, double ay, double bx, double by,
                                 double* cx, double* cy);
};
