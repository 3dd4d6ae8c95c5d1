#pragma once
// KxRectCompletion: the rectangle through three measured corners in the plane: the two sides the corners span and
// the seven completions (0 to 2 on the long side, 3 to 5 on the short side, 6 the best-fit rectangle). The drawing's
// rectangle adjustment and the geodetic library's plane geometry (KxGeometry) both compute with it. It holds no data
// and is never instantiated.
//
// Metres, x east, y north; a coordinate of 1e100 is not set; two valid points are equal when closer than 1e-7.
// 1 means success, 0 failure; on failure the outputs stay untouched.

#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"

class KxFeedback;

class KxRectCompletion
{
public:
    KxRectCompletion() = delete;

    /// Completes a rectangle from three measured corners by solution 0 to 6: 0 to 2 on the long side, 3 to
    /// 5 on the short side (0/3 the other side through the measured corner, 1/4 both moved by half, 2/5
    /// through the far point), 6 the best-fit rectangle. c1 to c4 are the corners in order around it;
    /// shifts[0..2] run from a measured point to its adjusted position (unset lines where nothing moves).
    /// 0 with an unset or two equal points, a solution outside 0 to 6 or a failed best fit; the outputs
    /// stay untouched then. The best fit tells the feedback when it stops at its pass limit.
    static int GetRect3P(int solution, const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, KxPoint& c1,
                         KxPoint& c2, KxPoint& c3, KxPoint& c4, KxLine shifts[3], KxFeedback& feedback);
    /// The two sides that three corners span, each starting at the right-angle corner: side1 the longer
    /// with the diagonal's other end far1, side2 the shorter with far2. 0 (outputs untouched) when a point
    /// is unset; equal points are accepted.
    static int DetectRectSides(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, KxLine& side1, KxPoint& far1,
                               KxLine& side2, KxPoint& far2);

private:
    /// The least-squares rectangle through far point, corner and end of the reference side: params a (side
    /// length), b (signed width, positive with the far point on the right), c (direction of the side,
    /// radians counter-clockwise from east), x0, y0 (the corner). 0 when the normal equations are
    /// singular or the iteration does not settle within its pass limit.
    static int BestFitRectangle(const KxPoint& far, const KxPoint& corner, const KxPoint& end, double params[5],
                                KxFeedback& feedback);
};
