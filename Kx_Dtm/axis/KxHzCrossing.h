#pragma once
// KxHzCrossing: the two steps every crossing of two plan elements ends with: the crossing of two chords, and
// Newton steps from there onto the exact crossing of the two offset lines. Written once for any pair of element
// types with KxHzElement's GetPosition (the element itself, KxHzStraight), so that the intersection walk of the
// elements and the cut of many segments with one straight give the same crossings bit for bit.

#include "axis/KxHzElement.h"
#include "geometry/KxPoint.h"

#include <cmath>

class KxHzCrossing
{
public:
    /// Crossing of the edges p0-p1 and q0-q1: 1 with the parameters on both within [0, 1] (tp along p, tq along
    /// q); 0 for edges closer to parallel than a cross product of 1e-8 m² or crossing outside.
    static int CrossEdges(const KxPoint& p0, const KxPoint& p1, const KxPoint& q0, const KxPoint& q1, double& tp,
                          double& tq)
    {
        const double ux = p1.x - p0.x, uy = p1.y - p0.y;
        const double vx = q1.x - q0.x, vy = q1.y - q0.y;
        const double det = ux * vy - uy * vx;
        if (std::fabs(det) < 1e-8) return 0;
        const double wx = q0.x - p0.x, wy = q0.y - p0.y;
        tp = (wx * vy - wy * vx) / det;
        tq = (wx * uy - wy * ux) / det;
        return tp >= 0.0 && tp <= 1.0 && tq >= 0.0 && tq <= 1.0 ? 1 : 0;
    }

    /// KxPoint::DistTo from a to b, √(Δx² + Δy²) (m), in the same operations, where the compiler can see them.
    static double Distance(const KxPoint& a, double bx, double by)
    {
        const double dx = bx - a.x, dy = by - a.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    /// Whether std::hypot(fx, fy) < 1e-10 (m), without the root where the components decide it alone: the root lies
    /// between the larger one and √2 times it (within an ulp); NaN goes to the root.
    static bool Met(double fx, double fy)
    {
        const double ax = std::fabs(fx), ay = std::fabs(fy);
        if (ax >= 2e-10 || ay >= 2e-10) return false;
        if (ax < 5e-11 && ay < 5e-11) return true;
        return std::hypot(fx, fy) < 1e-10;
    }

    /// Newton steps from the estimate (sa on first at firstOffset, sb on second at secondOffset, m) onto the exact
    /// crossing of the two offset lines, at most 20, until the points lie within 1e-10 m; the estimate is kept when
    /// an evaluation fails, the steps do not meet within 1e-6 m, or the crossing lies farther than reach (m) from
    /// it on either line (it is then another one).
    template <class First, class Second>
    static void Refine(const First& first, double firstOffset, const Second& second, double secondOffset, double& sa,
                       double& sb, double reach)
    {
        double a = sa, b = sb;
        KxPoint pa, ta, pb, tb;
        bool placed = false; // pa and pb are the positions at a and b
        for (int i = 0; i < 20; ++i) {
            double ka = 0.0, kb = 0.0;
            if (first.GetPosition(a, firstOffset, pa, ta, &ka) < kHzAfter ||
                second.GetPosition(b, secondOffset, pb, tb, &kb) < kHzAfter)
                return;
            const double fx = pa.x - pb.x, fy = pa.y - pb.y;
            if (Met(fx, fy)) {
                placed = true;
                break;
            }
            // Derivatives of the offset points by station: T·(1 − k·d) (k is 0 on the extended tangents).
            const double wa = 1.0 - ka * firstOffset;
            const double wb = 1.0 - kb * secondOffset;
            const double j11 = ta.x * wa, j12 = -tb.x * wb;
            const double j21 = ta.y * wa, j22 = -tb.y * wb;
            const double det = j11 * j22 - j12 * j21;
            if (std::fabs(det) < 1e-12) return;
            a -= (fx * j22 - j12 * fy) / det;
            b -= (j11 * fy - fx * j21) / det;
        }
        if (!placed && (first.GetPosition(a, firstOffset, pa, ta) < kHzAfter ||
                        second.GetPosition(b, secondOffset, pb, tb) < kHzAfter))
            return;
        if (Distance(pa, pb.x, pb.y) < 1e-6 && std::fabs(a - sa) <= reach && std::fabs(b - sb) <= reach) {
            sa = a;
            sb = b;
        }
    }
};
