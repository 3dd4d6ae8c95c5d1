/*
 * Finds a single step downhill; following a whole flow line takes repeated calls, each from the
 * position the last one gave. GetSteepestDescent asks the model what lies at the position and
 * collects candidate steps through the triangles and along the lines there, of which the one with
 * the largest gradient wins. Point numbers count from 1 with 0 for none, while GetPoint takes an
 * index from 0, hence the subtraction of 1.
 */
#include "display/KxDtmFlowLine.h"

#include "model/KxDtmBase.h"
#include "utilities/KxArrays.h"

#include <cmath>

namespace
{
constexpr double kFlowLineMinimal = 0.0001;

/// Keeps the candidate when it falls more steeply than the best so far.
void FlowLineKeepBest(bool found, const KxDtmDescent& candidate, KxDtmDescent& best, bool* any)
{
    // A rejected candidate can still hold values, as DescentAlongLine fills the step before its
    // last test, so found decides. On equal gradients the earlier candidate stays.
    if (found && (!*any || candidate.gradient > best.gradient)) {
        best = candidate;
        *any = true;
    }
}
} // namespace

bool KxDtmFlowLine::TriangleNormal(KxDtmBase& model, const std::int64_t corners[3], double normal[3])
{
    double x[3], y[3], z[3];
    for (int k = 0; k < 3; ++k)
        model.GetPoint(corners[k] - 1, &x[k], &y[k], &z[k], nullptr, nullptr);
    const double u[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double v[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
    double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Before scaling, n[2] is twice the triangle's plan area, so this drops slivers as well as
    // vertical triangles.
    if (std::fabs(n[2]) < 1e-6 || length < 1e-6) return false;
    const double up = n[2] < 0.0 ? -1.0 : 1.0;
    for (int k = 0; k < 3; ++k)
        normal[k] = up * n[k] / length;
    return true;
}

bool KxDtmFlowLine::IntersectDescent(double x, double y, double dx, double dy, double ax, double ay, double bx,
                                     double by, double* cx, double* cy)
{
    const double sx = bx - ax;
    const double sy = by - ay;
    const double denominator = dx * sy - dy * sx;
    const double length = std::hypot(sx, sy);
    // Scaled by both lengths, the limit bounds the sine of the angle between ray and side,
    // whatever their size. A side of length 0 makes both sides of the first comparison 0 and needs
    // the second test.
    if (std::fabs(denominator) < 1e-12 * std::hypot(dx, dy) * length || length <= 0.0) return false;
    // Position along the side (0 at a, 1 at b) and along the ray.
    const double t = ((ax - x) * dy - (ay - y) * dx) / denominator;
    // For a ray from (0, 0) along (1, 0) and a side from (2, -1) to (2, 3), t is 0.25 and s is 2,
    // which gives (2, 0).
    const double s = ((ax - x) * sy - (ay - y) * sx) / denominator;
    if (t < 0.0 || t > 1.0 || s < 0.0) return false;
    *cx = ax + t * sx;
    *cy = ay + t * sy;
    return std::fabs(*cx - x) > 1e-12 || std::fabs(*cy - y) > 1e-12;
}

bool KxDtmFlowLine::DescentInTriangle(KxDtmBase& model, const std::int64_t corners[3], double x, double y,
                                      KxDtmDescent& step)
{
    double n[3];
    if (!TriangleNormal(model, corners, n) || !(n[2] > 1e-6)) return false;
    // The upward normal leans downhill, so its plan part gives direction and slope: (0.6, 0, 0.8)
    // falls towards +x with 0.6 / 0.8 = 0.75.
    const double gradient = std::hypot(n[0], n[1]) / n[2];
    if (gradient == 0.0) return false;
    KxPoint p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = model.GetPoint(corners[k] - 1);
    static constexpr int sides[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& side : sides) {
        double cx = 0.0;
        double cy = 0.0;
        // The factor 50 only lengthens the direction; t stays the same and s keeps its sign, so
        // the crossing does not move.
        if (!IntersectDescent(x, y, 50.0 * n[0], 50.0 * n[1], p[side[0]].x, p[side[0]].y, p[side[1]].x, p[side[1]].y,
                              &cx, &cy))
            continue;
        if (std::fabs(cx - x) < kFlowLineMinimal && std::fabs(cy - y) < kFlowLineMinimal) return false;
        step.x = cx;
        step.y = cy;
        step.gradient = gradient;
        model.InterpolateElevation(cx, cy, &step.z, 0.001);
        return true;
    }
    return false;
}

bool KxDtmFlowLine::DescentAlongLine(KxDtmBase& model, std::int64_t a, std::int64_t b, double x, double y,
                                     KxDtmDescent& step)
{
    const std::int64_t info = model.GetLineInfo(model.GetLineIndex(a, b));
    if (info & (KxDtmCore::kOutside | KxDtmCore::kOuterBorder)) return false;
    double ax, ay, az, bx, by, bz;
    model.GetPoint(a - 1, &ax, &ay, &az, nullptr, nullptr);
    model.GetPoint(b - 1, &bx, &by, &bz, nullptr, nullptr);
    const double length = std::hypot(bx - ax, by - ay);
    if (std::fabs(bz - az) < kFlowLineMinimal || length < kFlowLineMinimal) return false;
    const bool aLower = az < bz;
    step.x = aLower ? ax : bx;
    step.y = aLower ? ay : by;
    step.z = aLower ? az : bz;
    step.gradient = std::fabs(bz - az) / length;
    return !(std::fabs(step.x - x) < kFlowLineMinimal && std::fabs(step.y - y) < kFlowLineMinimal);
}

int KxDtmFlowLine::GetSteepestDescent(KxDtmBase& model, double x, double y, double /*z*/, double* nx, double* ny,
                                      double* nz)
{
    std::int64_t hit[3] = {0, 0, 0};
    model.GetTriangle(x, y, hit, 1e-6);
    if (hit[0] == 0) return 0;
    KxDtmDescent best;
    bool any = false;
    KxDtmDescent candidate;
    // The filled entries of hit tell the case: three for a triangle, two for a line, one for a
    // point.
    if (hit[2] != 0) {
        any = DescentInTriangle(model, hit, x, y, best);
    } else if (hit[1] != 0) {
        const std::int64_t line = model.GetLineIndex(hit[0], hit[1]);
        const std::int64_t info = model.GetLineInfo(line);
        if (line == 0 || (info & (KxDtmCore::kOuterBorder | KxDtmCore::kHidden))) return 0;
        std::int64_t count = 0;
        // A row of the line table has five values: the two end points, then in slots 2 and 3 the
        // third points of the adjoining triangles, not above 0 where there is none.
        const std::int64_t* row = model.GetLineTable(&count) + 5 * (line - 1);
        for (int slot = 2; slot <= 3; ++slot) {
            const std::int64_t corners[3] = {row[0], row[1], row[slot]};
            if (row[slot] > 0)
                FlowLineKeepBest(DescentInTriangle(model, corners, x, y, candidate), candidate, best, &any);
        }
        FlowLineKeepBest(DescentAlongLine(model, hit[0], hit[1], x, y, candidate), candidate, best, &any);
    } else {
        KxIntArray ring;
        if (!model.GetSurroundingPoints(hit[0], ring, 0, 0)) return 0;
        // A point of the outer border ends the flow line as its lines do.
        for (std::int64_t k = 0; k < ring.GetSize(); ++k) {
            if (model.GetLineInfo(model.GetLineIndex(hit[0], ring[k])) & KxDtmCore::kOuterBorder) return 0;
        }
        // The line to ring[k] is tried when the triangle gives no step. Nothing is lost by that,
        // as a side of a triangle cannot fall more steeply than its plane.
        for (std::int64_t k = 0; k < ring.GetSize(); ++k) {
            const std::int64_t corners[3] = {hit[0], ring[k], k > 0 ? ring[k - 1] : 0};
            const bool inTriangle = k > 0 && model.GetLineIndex(ring[k], ring[k - 1]) != 0 &&
                                    DescentInTriangle(model, corners, x, y, candidate);
            FlowLineKeepBest(inTriangle || DescentAlongLine(model, hit[0], ring[k], x, y, candidate), candidate, best,
                             &any);
        }
    }
    if (!any || !(best.gradient > 0.0)) return 0;
    *nx = best.x;
    *ny = best.y;
    *nz = best.z;
    return 1;
}
