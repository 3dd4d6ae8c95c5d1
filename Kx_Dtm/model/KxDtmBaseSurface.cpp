// KxDtmBase: the curved surface over the triangles. Per triangle a quintic patch (in the manner of Akima's
// bivariate interpolation) built from first and second derivatives estimated at each model point from its fan,
// blended with the triangle plane by the kinds of the triangle's sides; and the crossings of a level with the
// model lines along that surface.

#include "model/KxDtmBase.h"

#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>

namespace kxdtmbasesurface
{
/// One fan triangle of more than 1 m² kept for the second derivatives: its centroid and gradient.
struct FanEntry
{
    double x;
    double y;
    // The gradient is that of the triangle's plane, dz/dx here and dz/dy in zy.
    double zx;
    double zy;
};

constexpr std::size_t kMaxFanEntries = 300;

struct Xyz
{
    double x;
    double y;
    double z;
};

/// A model point by number (from 1) with its height offset.
Xyz At(const KxDtmBase& model, std::int64_t number)
{
    Xyz p{};
    model.GetPoint(number - 1, &p.x, &p.y, &p.z, nullptr, nullptr);
    return p;
}

/// The part of the derivative estimation that sums the fan: gradients weighted by plan area and, for the large
/// triangles, their centroids. False when the walk stopped at the 301st large triangle.
struct FanSums
{
    double sumX = 0.0;
    double sumY = 0.0;
    double total = 0.0;
    std::vector<FanEntry> entries;
    bool stopped = false;
};

/// Distance of (px, py) from the line through a and b (their distance when they coincide).
double ChordDistance(double px, double py, double ax, double ay, double bx, double by)
{
    // The cross product over the length gives the distance to the endless line, not to the
    // segment.
    const double length = std::hypot(bx - ax, by - ay);
    if (length <= 0.0)
        return std::hypot(px - ax, py - ay);
    return std::fabs((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / length;
}

/// Appends a traced point, or replaces the last one when it adds nothing: when the new point lies within the
/// minimal distance of the last, or the last lies within the maximal deviation of the chord from the one before.
void AddTracePoint(double x, double y, bool thinning, double minDistance, double maxDeviation, std::vector<double>& xs,
                   std::vector<double>& ys)
{
    const std::size_t count = xs.size();
    // Two points must exist before one may be replaced, so the first point of the lists is never
    // overwritten.
    if (thinning && count >= 2) {
        const double qx = xs[count - 1], qy = ys[count - 1];
        const double rx = xs[count - 2], ry = ys[count - 2];
        // With a minimal distance of 1 and a maximal deviation of 0.1, the points (0, 0), (5,
        // 0.05) and a new (10, 0) deviate by 0.05, so the new point takes the place of the middle
        // one.
        const bool straight = std::hypot(x - rx, y - ry) > minDistance && ChordDistance(qx, qy, rx, ry, x, y) < maxDeviation;
        if (straight || std::hypot(x - qx, y - qy) < minDistance) {
            xs[count - 1] = x;
            ys[count - 1] = y;
            return;
        }
    }
    xs.push_back(x);
    ys.push_back(y);
}

/// The curved surface of the level crossings and the edge range is on from 1.0001 sub-triangles per side.
bool CurveOn(double n, double s)
{
    // The cast makes s a switch with a small threshold: s = 0 gives 0 and stays flat, s = 0.001
    // gives 1.0009, cut to 1, and turns the curve on.
    return n >= 1.0001 && static_cast<int>(s + 0.9999) > 0;
}

/// The second derivatives from consecutive pairs of fan entries (each pair solves the Hessian that maps the
/// centroid offsets to the gradient offsets), weighted by the square of their determinant.
void SecondDerivatives(const std::vector<FanEntry>& entries, double vx, double vy, const double gradient[2],
                       double out[3])
{
    // The sums are for zxx, zxy and zyy in this order. The mixed derivative follows from both
    // gradient components, so the two solutions are averaged, hence the 2 in its divisor.
    double sums[3] = {0.0, 0.0, 0.0};
    double weight = 0.0;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const FanEntry& a = entries[i];
        const FanEntry& b = entries[i + 1];
        const double dax = a.x - vx;
        const double day = a.y - vy;
        const double dbx = b.x - vx;
        const double dby = b.y - vy;
        const double gax = a.zx - gradient[0];
        const double gay = a.zy - gradient[1];
        const double gbx = b.zx - gradient[0];
        const double gby = b.zy - gradient[1];
        const double det = dbx * day - dby * dax;
        // Two centroids almost in line with the vertex leave the Hessian undetermined, and the
        // division by det would blow up.
        if (std::fabs(det) < 1e-10)
            continue;
        const double det2 = det * det;
        sums[0] += det2 * -(dby * gax - gbx * day) / det;
        sums[1] += det2 * -(dby * gay - gby * day + gbx * dax - dbx * gax) / (2.0 * det);
        sums[2] += det2 * -(gby * dax - dbx * gay) / det;
        weight += det2;
    }
    // Without a usable pair out is left as it was, so the caller has to initialise it.
    if (weight <= 1e-16)
        return;
    for (int k = 0; k < 3; ++k)
        out[k] = sums[k] / weight;
}
} // namespace kxdtmbasesurface

// Hidden is tested first, so a hidden break line gives -1, not 0. The number later multiplies the
// curvature strength s at that side: 0 keeps a break line straight, 1 gives an ordinary side the
// full s.
int KxDtmBase::GetSideKind(std::int64_t info)
{
    if (info & kHidden)
        return -1;
    return (info & kBreakLine) ? 0 : 1;
}

// Fills zx, zy, zxx, zxy and zyy at a point. Consecutive ring points form the fan triangles with
// it, and a closed ring repeats its first point at the end. g is the weight of hidden triangles in
// the fan, k scales the second derivatives only.
void KxDtmBase::EstimatePartialDerivatives(std::int64_t point, const std::vector<std::int64_t>& ring, double k,
                                           double g, double derivative[5]) const
{
    std::fill(derivative, derivative + 5, 0.0);
    const kxdtmbasesurface::Xyz v = kxdtmbasesurface::At(*this, point);
    const auto sumFan = [&](double weightHidden) {
        kxdtmbasesurface::FanSums fan;
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const kxdtmbasesurface::Xyz b = kxdtmbasesurface::At(*this, ring[i]);
            const kxdtmbasesurface::Xyz c = kxdtmbasesurface::At(*this, ring[i + 1]);
            const double bx = b.x - v.x, by = b.y - v.y, bz = b.z - v.z;
            const double cx = c.x - v.x, cy = c.y - v.y, cz = c.z - v.z;
            const double nx = by * cz - bz * cy;
            const double ny = bz * cx - bx * cz;
            const double nz = bx * cy - by * cx;
            // This is twice the plan area, so the limit of 1 further down admits triangles of more
            // than half a square unit. Large triangles dominate the mean: weights 3 and 1 with zx
            // 0.2 and 0.6 give 0.3.
            double w = std::fabs(nz);
            if (weightHidden < 0.9999 && IsInvisibleTriangle(point, ring[i], ring[i + 1]) > 0)
                w *= weightHidden;
            // Besides dropping slivers, this keeps nz away from zero in the divisions that follow.
            if (w <= 1e-5)
                continue;
            const double zx = -nx / nz;
            const double zy = -ny / nz;
            fan.sumX += w * zx;
            fan.sumY += w * zy;
            fan.total += w;
            if (w <= 1.0)
                continue;
            // The triangle that meets the full list has already entered the gradient sums; only
            // its entry is left out.
            if (fan.entries.size() == kxdtmbasesurface::kMaxFanEntries) {
                fan.stopped = true;
                break;
            }
            fan.entries.push_back({(v.x + b.x + c.x) / 3.0, (v.y + b.y + c.y) / 3.0, zx, zy});
        }
        return fan;
    };
    kxdtmbasesurface::FanSums fan = sumFan(g);
    // With hidden triangles weighted zero, a point amid hidden ground would have no gradient at
    // all, so the walk is repeated with a small weight.
    if (fan.total < 1e-16 && g < 1e-10)
        fan = sumFan(0.1);
    // No triangle counted, so both sums are zero, and this divisor turns the gradient into 0
    // instead of 0 / 0.
    if (fan.total < 1e-16)
        fan.total = 0.01;
    derivative[0] = fan.sumX / fan.total;
    derivative[1] = fan.sumY / fan.total;
    // A second derivative needs a pair of entries. Returning here leaves the three values at the
    // zeros set at the start.
    if (fan.entries.size() < 2 || k <= 1e-5)
        return;
    const bool closed = ring.size() > 2 && ring.front() == ring.back() && !fan.stopped;
    // Repeating the first entry makes the last and first triangles of a closed fan a pair too.
    // After an early stop the last entry is not next to the first, so nothing is added.
    if (closed && fan.entries.size() < kxdtmbasesurface::kMaxFanEntries)
        fan.entries.push_back(fan.entries.front());
    double second[3] = {0.0, 0.0, 0.0};
    kxdtmbasesurface::SecondDerivatives(fan.entries, v.x, v.y, derivative, second);
    for (int i = 0; i < 3; ++i)
        derivative[2 + i] = second[i] * k;
}

// Derivatives are stored in corner order, side kinds in the slot of the corner opposite the side.
// Returns -1 when neighbours are wanted but a side has no line or a corner has no fan; the outputs
// are then only partly filled.
int KxDtmBase::GetVertexDerivatives(const std::int64_t tri[3], bool neighbours, double k, double g,
                                    double derivatives[3][5], int kinds[3])
{
    KxIntArray ring;
    std::vector<std::int64_t> points;
    for (int i = 0; i < 3; ++i) {
        const std::int64_t first = tri[i];
        const std::int64_t second = tri[(i + 1) % 3];
        const std::int64_t line = GetLineIndex(first, second);
        // Side P1-P2 goes to slot 2, P2-P3 to slot 0, P3-P1 to slot 1.
        kinds[(i + 2) % 3] = line != 0 ? GetSideKind(GetLineInfo(line)) : 1;
        points.clear();
        if (neighbours) {
            if (line == 0 || GetSurroundingPoints(first, ring, line, 0) == 0 || ring.GetSize() < 2)
                return -1;
            points.assign(ring.GetData(), ring.GetData() + ring.GetSize());
        } else {
            // With only the triangle itself as the fan, the gradient is that of its plane and the
            // second derivatives stay zero, as one entry makes no pair.
            points = {tri[(i + 1) % 3], tri[(i + 2) % 3]};
        }
        EstimatePartialDerivatives(first, points, k, g, derivatives[i]);
    }
    return 0;
}

// Uses the same slots as GetVertexDerivatives, and a side without a line counts as ordinary here
// too, but no derivatives are estimated.
void KxDtmBase::GetSideKinds(const std::int64_t tri[3], int kinds[3]) const
{
    for (int i = 0; i < 3; ++i) {
        const std::int64_t line = GetLineIndexAtRows(tri[i], tri[(i + 1) % 3]);
        kinds[(i + 2) % 3] = line != 0 ? GetSideKind(GetLineInfo(line)) : 1;
    }
}

// Builds z as the sum of p[j][k] * u^j * v^k for j + k up to 5, with P3 at the origin, P1 at u = 1
// and P2 at v = 1. Thus dx[1], dy[1] must lead from P3 to P1 and dx[0], dy[0] from P3 to P2.
// Value, first and second derivatives at the corners fix 18 of the 21 coefficients; a condition on
// each side fixes the rest.
void KxDtmBase::GetPatchCoefficients(const std::int64_t tri[3], const double dx[2], const double dy[2],
                                     const double derivatives[3][5], double p[6][6]) const
{
    for (int j = 0; j < 6; ++j)
        std::fill(p[j], p[j] + 6, 0.0);
    const double a = dx[1];
    const double c = dy[1];
    const double b = dx[0];
    const double d = dy[0];
    // The derivatives of P3 (0), P1 (1) and P2 (2) in the (u, v) system.
    double zu[3], zv[3], zuu[3], zuv[3], zvv[3];
    // The derivatives arrive in the order P1, P2, P3, while the patch counts from its origin P3.
    const int record[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const double* r = derivatives[record[i]];
        // Chain rule for x = x3 + a * u + b * v and y = y3 + c * u + d * v.
        zu[i] = a * r[0] + c * r[1];
        zv[i] = b * r[0] + d * r[1];
        zuu[i] = a * a * r[2] + 2.0 * a * c * r[3] + c * c * r[4];
        zuv[i] = a * b * r[2] + (a * d + b * c) * r[3] + c * d * r[4];
        zvv[i] = b * b * r[2] + 2.0 * b * d * r[3] + d * d * r[4];
    }
    const double z1 = kxdtmbasesurface::At(*this, tri[0]).z;
    const double z2 = kxdtmbasesurface::At(*this, tri[1]).z;
    const double z3 = kxdtmbasesurface::At(*this, tri[2]).z;
    // The six terms up to degree two are the Taylor expansion at P3, hence the halves on the pure
    // second derivatives.
    p[0][0] = z3;
    p[1][0] = zu[0];
    p[0][1] = zv[0];
    p[2][0] = zuu[0] / 2.0;
    p[1][1] = zuv[0];
    p[0][2] = zvv[0] / 2.0;

    // Along v = 0, h1, h2 and h3 are what the quadratic from P3 lacks at P1 in height, slope and
    // second derivative. The three higher terms supply just that: their sum is h1, their slope at
    // u = 1 is h2 and their second derivative h3.
    double h1 = z1 - p[0][0] - p[1][0] - p[2][0];
    double h2 = zu[1] - p[1][0] - zuu[0];
    double h3 = zuu[1] - zuu[0];
    p[3][0] = 10.0 * h1 - 4.0 * h2 + h3 / 2.0;
    p[4][0] = -15.0 * h1 + 7.0 * h2 - h3;
    p[5][0] = 6.0 * h1 - 3.0 * h2 + h3 / 2.0;

    // The same fit along u = 0, from P3 to P2.
    h1 = z2 - p[0][0] - p[0][1] - p[0][2];
    h2 = zv[2] - p[0][1] - zvv[0];
    h3 = zvv[2] - zvv[0];
    p[0][3] = 10.0 * h1 - 4.0 * h2 + h3 / 2.0;
    p[0][4] = -15.0 * h1 + 7.0 * h2 - h3;
    p[0][5] = 6.0 * h1 - 3.0 * h2 + h3 / 2.0;

    const double lu2 = a * a + c * c;
    const double lv2 = b * b + d * d;
    const double ls2 = (b - a) * (b - a) + (d - c) * (d - c);
    // The derivative across a side must be no more than cubic along it, so that neighbouring
    // patches sharing the corner values join smoothly. The factor is 5 times the projection of one
    // side on the other: for perpendicular sides of length 1, ls2 is 2 and the factor 0. The
    // quintic terms must be known by now.
    p[4][1] = (2.5 * (lv2 - ls2) / lu2 + 2.5) * p[5][0];
    p[1][4] = (2.5 * (lu2 - ls2) / lv2 + 2.5) * p[0][5];

    // Along v = 0, zv is a quartic in u. With p[4][1] known, the two terms left follow from zv and
    // zuv at P1: their sum is h1 and their slope h2.
    h1 = zv[1] - p[0][1] - p[1][1] - p[4][1];
    h2 = zuv[1] - p[1][1] - 4.0 * p[4][1];
    p[2][1] = 3.0 * h1 - h2;
    p[3][1] = h2 - 2.0 * h1;

    // The mirrored step for zu along u = 0, matched at P2.
    h1 = zu[2] - p[1][0] - p[1][1] - p[1][4];
    h2 = zuv[2] - p[1][1] - 4.0 * p[1][4];
    p[1][2] = 3.0 * h1 - h2;
    p[1][3] = h2 - 2.0 * h1;

    // The last three coefficients come from zvv at P1, zuu at P2 and the cubic condition across
    // side P1-P2. The first two fix p[2][2] + p[3][2] = g2 and p[2][2] + p[2][3] = g3, the third
    // p[2][2] itself. If lu2 equals lv2, kappa is 2.5 and g2 and g3 both weigh one half.
    const double kappa = 2.5 * (lu2 - lv2) / ls2 + 2.5;
    const double g2 = zvv[1] / 2.0 - p[0][2] - p[1][2];
    const double g3 = zuu[2] / 2.0 - p[2][0] - p[2][1];
    p[2][2] = (p[0][5] - p[5][0] + p[4][1] - p[1][4]) * kappa + p[1][4] - 4.0 * p[4][1] + 5.0 * p[5][0] +
              (3.0 - kappa) * g2 + (kappa - 2.0) * g3;
    p[3][2] = g2 - p[2][2];
    p[2][3] = g3 - p[2][2];
}

// Horner's scheme in v inside Horner's scheme in u. The inner loop starts at 5 - j because terms
// of a total degree above 5 do not occur.
double KxDtmBase::EvaluatePatch(const double p[6][6], double u, double v)
{
    double result = 0.0;
    for (int j = 5; j >= 0; --j) {
        double row = 0.0;
        for (int k = 5 - j; k >= 0; --k)
            row = row * v + p[j][k];
        result = result * u + row;
    }
    return result;
}

// Gives the share of the curved patch against the plane. u, v and w are the weights of P1, P2 and
// P3, each zero on the opposite side, whose kind has the same slot.
double KxDtmBase::GetCurvatureWeight(const int kinds[3], double s, double u, double v, double epsilon)
{
    const double ea = kinds[0] * s;
    const double eb = kinds[1] * s;
    const double ec = kinds[2] * s;
    const double w = 1.0 - u - v;
    // On a side only its own kind counts, so both triangles there use the same share. These
    // returns also keep the divisors below away from zero at the corners.
    if (u < epsilon)
        return ea;
    if (v < epsilon)
        return eb;
    if (w < epsilon)
        return ec;
    // Each term interpolates between two sides along a parallel to the third, and the mean of the
    // three is taken. With kinds 1, 1, 0 and s = 1, the centroid gives (0.5 + 0.5 + 1) / 3 =
    // 0.667.
    double h = ((w * ea + u * ec) / (1.0 - v) + (w * eb + v * ec) / (1.0 - u) + (u * eb + v * ea) / (u + v)) / 3.0;
    const int sum = kinds[0] + kinds[1] + kinds[2];
    // With kinds from -1 to 1, a sum of 2 means 1, 1, 0, so the root gets no negative part from a
    // hidden side. It lifts 0.667 to about 0.89, while the cube for a sum of 1 flattens the
    // inside.
    if (sum == 2)
        h = std::pow(h, 0.3);
    else if (sum == 1)
        h = h * h * h;
    return h;
}

double KxDtmBase::BlendedHeight(const double patch[6][6], const int kinds[3], const double heights[3], double s,
                                double u, double v, double epsilon)
{
    const double plane = PlaneHeight(heights, u, v);
    const double h = GetCurvatureWeight(kinds, s, u, v, epsilon);
    // A share of 0 gives the plane, which keeps break lines straight, and 1 the pure patch.
    return h * EvaluatePatch(patch, u, v) + (1.0 - h) * plane;
}

// Follows the level through a grid of n sub-triangles per side. The last point in xs, ys must lie
// on side P1-P2; crossings are appended from there until the path leaves the triangle. Returns -1
// without appending anything when there is no entry point or it lies beyond P2.
int KxDtmBase::TraceCurvedLevel(const std::int64_t tri[3], const int kinds[3], const double patch[6][6], double level,
                                double minDistance, double n, double maxDeviation, double s, std::vector<double>& xs,
                                std::vector<double>& ys, int* direction, int* exitSide) const
{
    using kxdtmbasesurface::Xyz;
    const Xyz p1 = kxdtmbasesurface::At(*this, tri[0]);
    const Xyz p2 = kxdtmbasesurface::At(*this, tri[1]);
    const Xyz p3 = kxdtmbasesurface::At(*this, tri[2]);
    const double heights[3] = {p1.z, p2.z, p3.z};
    const double step = 1.0 / n;
    // A plan distance of 1e-5 as a fraction of side P1-P2, held below half a step so that
    // neighbouring grid points stay distinct.
    const double epsilon = std::min(1e-5 / std::hypot(p2.x - p1.x, p2.y - p1.y), step / 2.0);
    const auto value = [&](double u, double v) {
        const double z = BlendedHeight(patch, kinds, heights, s, u, v, epsilon);
        // A grid height on the level is lifted off it, so that the path does not run through a
        // grid point and its next edge stays definite.
        return std::fabs(z - level) <= 1e-7 ? z + 1e-7 : z;
    };
    const auto planX = [&](double u, double v) { return p3.x + u * (p1.x - p3.x) + v * (p2.x - p3.x); };
    const auto planY = [&](double u, double v) { return p3.y + u * (p1.y - p3.y) + v * (p2.y - p3.y); };
    if (xs.empty() || ys.size() != xs.size())
        return -1;
    // The sub-segment of the entry side P1 -> P2 that holds the entry point.
    const double ex = xs.back();
    const double ey = ys.back();
    const double dX = (p2.x - p1.x) / n;
    const double dY = (p2.y - p1.y) / n;
    double c = 1.0;
    double a = 0.0;
    for (;; c -= step, a += step) {
        if (c < -epsilon)
            return -1;
        // Position of the entry along the current sub-segment, in units of its length. With n = 4
        // and an entry at 0.6 of the side, t is 2.4, 1.4 and then 0.4, so the third sub-segment is
        // taken.
        const double t = ((ex - planX(c, a)) * dX + (ey - planY(c, a)) * dY) / (dX * dX + dY * dY);
        if (t <= 1.0 + epsilon)
            break;
    }
    double su = c, sv = a, zs = value(su, sv);
    double eu = c - step, ev = a + step, ze = value(eu, ev);
    *direction = zs > ze ? -1 : 1;
    const std::size_t first = xs.size();
    // The path crosses one sub-triangle per turn. Neighbours across an edge point opposite ways,
    // so sigma flips each time to find the third corner on the far side of the edge just crossed.
    for (double sigma = 1.0;; sigma = -sigma) {
        const double nu = std::fabs(su - eu) >= epsilon ? (sigma > 0 ? std::min(su, eu) : std::max(su, eu))
                                                        : su + sigma * step;
        const double nv = std::fabs(sv - ev) >= epsilon ? (sigma > 0 ? std::min(sv, ev) : std::max(sv, ev))
                                                        : sv + sigma * step;
        // The next corner lies outside, so the last point appended is already on the triangle's
        // side. exitSide is the number of the corner opposite, and 3 means the path went back out
        // through the entry side.
        if (nu + nv > 1.0 + epsilon || nu < -epsilon || nv < -epsilon) {
            *exitSide = nu + nv > 1.0 + epsilon ? 3 : (nu < -epsilon ? 1 : 2);
            return 0;
        }
        const double zn = value(nu, nv);
        // The level passes either between the start and the new corner or between the new corner
        // and the end. The end or start is replaced accordingly, so the kept edge is the one the
        // level crosses.
        const bool onStart = !(level < zs && level < zn) && !(level > zs && level > zn);
        double au, av, az, bu, bv, bz;
        if (onStart) {
            au = su, av = sv, az = zs, bu = nu, bv = nv, bz = zn;
            eu = nu, ev = nv, ze = zn;
        } else {
            au = nu, av = nv, az = zn, bu = eu, bv = ev, bz = ze;
            su = nu, sv = nv, zs = zn;
        }
        const double f = std::fabs(bz - az) > 1e-7 ? (level - az) / (bz - az) : 0.5;
        const double u = au + f * (bu - au);
        const double v = av + f * (bv - av);
        // Thinning begins with the second crossing, so the entry point is never replaced and at
        // least one point is added.
        kxdtmbasesurface::AddTracePoint(planX(u, v), planY(u, v), xs.size() > first, minDistance, maxDeviation, xs, ys);
    }
}

// Carries a level from one crossing on the triangle's sides to the next. corners are indices from
// 0; codes and parameters run in parallel, one pair per crossing. Returns the index of the
// crossing where the path leaves, or -1.
std::int64_t KxDtmBase::TraceLevelThroughTriangle(const std::int64_t corners[3], const std::vector<int>& codes,
                                                  const std::vector<double>& parameters, std::int64_t entry,
                                                  double level, double tolerance, double n, double maxDeviation,
                                                  double s, double k, double g, std::vector<double>& xs,
                                                  std::vector<double>& ys, std::vector<double>& levels)
{
    if (entry < 0 || entry >= static_cast<std::int64_t>(codes.size()) || codes.size() != parameters.size())
        return -1;
    using kxdtmbasesurface::Xyz;
    // Side codes: 1 Q2-Q3, 2 Q3-Q1, 3 Q1-Q2 (point numbers from 1).
    const std::int64_t q[3] = {corners[0] + 1, corners[1] + 1, corners[2] + 1};
    const auto sideStart = [&](int code) { return code == 3 ? 0 : (code == 1 ? 1 : 2); };
    const auto crossing = [&](std::int64_t i, double* x, double* y) {
        const int from = sideStart(codes[i]);
        const Xyz pa = kxdtmbasesurface::At(*this, q[from]);
        const Xyz pb = kxdtmbasesurface::At(*this, q[(from + 1) % 3]);
        // Only the size of a parameter is a position along the side; its sign carries other
        // information.
        const double t = std::fabs(parameters[i]);
        *x = pa.x + t * (pb.x - pa.x);
        *y = pa.y + t * (pb.y - pa.y);
    };
    double x = 0.0, y = 0.0;
    crossing(entry, &x, &y);
    const std::size_t entryAt = xs.size();
    // A failure after this leaves the entry point and its level in the lists.
    xs.push_back(x);
    ys.push_back(y);
    levels.push_back(level);
    const int from = sideStart(codes[entry]);
    // The corners are rotated, keeping their order, so that the entry side becomes P1-P2 as
    // TraceCurvedLevel requires.
    std::int64_t tri[3] = {q[from], q[(from + 1) % 3], q[(from + 2) % 3]};
    double dx[2], dy[2], len[2], ratio = 0.0;
    CalcTriangle(tolerance, tri, dx, dy, len, &ratio);
    double derivatives[3][5];
    int kinds[3];
    // Without subdivision or strength the neighbours would not matter, so their fans are not
    // walked.
    if (GetVertexDerivatives(tri, n > 1.5 && s > 0.001, k, g, derivatives, kinds) != 0)
        return -1;
    double patch[6][6];
    GetPatchCoefficients(tri, dx, dy, derivatives, patch);
    int direction = 0;
    int exitSide = 0;
    if (TraceCurvedLevel(tri, kinds, patch, level, tolerance, n, maxDeviation, s, xs, ys, &direction, &exitSide) != 0)
        return -1;
    // One level for each point this triangle appended: a caller's level list need not run beside its points.
    levels.resize(levels.size() + (xs.size() - entryAt - 1), level);
    // The exit side as a code of the corners given: the side opposite the point that leaves it out.
    const std::int64_t opposite = tri[exitSide - 1];
    const int exitCode = opposite == q[0] ? 1 : (opposite == q[1] ? 2 : 3);
    std::int64_t best = -1;
    double bestDistance = 0.0;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(codes.size()); ++i) {
        // The far default keeps crossings on other sides from beating one on the exit side.
        double cx = 1e10, cy = 1e10;
        if (codes[i] == exitCode)
            crossing(i, &cx, &cy);
        const double distance = std::hypot(cx - xs.back(), cy - ys.back());
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// A curved edge is assumed to rise or dip by up to half its plan length times factor about the
// mean of its ends. Heights 10 and 12 over a length of 20 with factor 1 give 1 to 21. A flat edge
// gets just its end heights.
double KxDtmBase::GetEdgeHeightRange(std::int64_t a, std::int64_t b, double s, double n, double* lower,
                                     double* upper, double factor) const
{
    const kxdtmbasesurface::Xyz pa = kxdtmbasesurface::At(*this, a);
    const kxdtmbasesurface::Xyz pb = kxdtmbasesurface::At(*this, b);
    *lower = std::min(pa.z, pb.z);
    *upper = std::max(pa.z, pb.z);
    if (!kxdtmbasesurface::CurveOn(n, s))
        return 1.0001;
    const double length = std::hypot(pb.x - pa.x, pb.y - pa.y) * factor;
    *lower = std::min(*lower, (pa.z + pb.z - length) / 2.0);
    *upper = std::max(*upper, (pa.z + pb.z + length) / 2.0);
    return (pa.z + pb.z + length) / 2.0;
}

// Appends the positions from 0 to 1 along the line where the surface meets the level, negative
// where the height rises through it. line counts from 1. A hidden line has no crossings and
// returns 0; -1 means a bad line number or an end without a fan.
int KxDtmBase::GetLevelCrossingsOnLine(std::int64_t line, double nudge, double n, double k, double s, double g,
                                       double level, std::vector<double>& parameters)
{
    if (line < 1 || line > m_nLineCount)
        return -1;
    const std::int64_t* row = Row(line - 1);
    const bool curve = kxdtmbasesurface::CurveOn(n, s);
    if (!curve)
        n = 1.0;
    if (row[4] & kHidden)
        return 0;
    double lower = 0.0;
    double upper = 0.0;
    GetEdgeHeightRange(row[0], row[1], s, n, &lower, &upper, 1.0);
    // This range test is cheap and spares most lines the walk round both end points.
    if (level < lower || level > upper)
        return 0;
    const kxdtmbasesurface::Xyz p1 = kxdtmbasesurface::At(*this, row[0]);
    const kxdtmbasesurface::Xyz p2 = kxdtmbasesurface::At(*this, row[1]);
    const bool straight = !curve || (row[4] & kBreakLine);
    double c[6] = {p1.z, p2.z - p1.z, 0.0, 0.0, 0.0, 0.0};
    if (!straight) {
        KxIntArray ring;
        double d1[5];
        double d2[5];
        for (int end = 0; end < 2; ++end) {
            if (GetSurroundingPoints(row[end], ring, line, 0) == 0 || ring.GetSize() < 2)
                return -1;
            const std::vector<std::int64_t> points(ring.GetData(), ring.GetData() + ring.GetSize());
            EstimatePartialDerivatives(row[end], points, k, g, end == 0 ? d1 : d2);
        }
        const double dx = p2.x - p1.x;
        const double dy = p2.y - p1.y;
        const auto slope = [&](const double* d) { return dx * d[0] + dy * d[1]; };
        const auto bend = [&](const double* d) { return dx * dx * d[2] + 2.0 * dx * dy * d[3] + dy * dy * d[4]; };
        // The same quintic fit as along a side in GetPatchCoefficients, so crossings found here
        // lie where the patches of both triangles meet the level.
        const double h1 = p2.z - p1.z - slope(d1) - bend(d1) / 2.0;
        const double h2 = slope(d2) - slope(d1) - bend(d1);
        const double h3 = bend(d2) - bend(d1);
        c[1] = slope(d1);
        c[2] = bend(d1) / 2.0;
        c[3] = 10.0 * h1 - 4.0 * h2 + h3 / 2.0;
        c[4] = 7.0 * h2 - 15.0 * h1 - h3;
        c[5] = 6.0 * h1 - 3.0 * h2 + h3 / 2.0;
    }
    const auto value = [&](double t) {
        const double flat = p1.z + t * (p2.z - p1.z);
        if (straight)
            return flat;
        double q = 0.0;
        for (int i = 5; i >= 0; --i)
            q = q * t + c[i];
        // An ordinary side has the share s in GetCurvatureWeight, and the same mix is needed here.
        return (1.0 - s) * flat + s * q;
    };
    // The tests below are strict, so a sample lying right on the level would be missed by both of
    // its intervals; the nudge puts it on one side.
    const auto nudged = [&](double z) { return std::fabs(z - level) <= 1e-6 ? z + nudge : z; };
    const int steps = static_cast<int>(n + 0.5);
    double previous = nudged(value(0.0));
    for (int i = 1; i <= steps; ++i) {
        const double t0 = (i - 1) / n;
        const double z = nudged(value(i / n));
        const bool between = (previous < level && level < z) || (z < level && level < previous);
        if (between) {
            // With n = 4, the second interval from 10 to 14 and level 11, t is 0.25 + 0.25 / 4 =
            // 0.3125, stored as -0.3125 because the height rises.
            const double t = std::fabs(z - previous) <= 1e-6 ? t0 + 0.5 / n : t0 + (level - previous) / (z - previous) / n;
            parameters.push_back(z > previous ? -t : t);
        }
        previous = z;
    }
    return 0;
}

// Fills lines and parameters in parallel, with one entry per crossing. If a line fails, the result
// is -1 and the entries already added stay.
int KxDtmBase::GetLevelCrossings(double nudge, double n, double k, double s, double g, double level,
                                 std::vector<std::int64_t>& lines, std::vector<double>& parameters)
{
    // A straight line crosses the level only between its end heights: those are read once for all lines, in
    // model order, so that only the lines spanning the level fetch their points from the store.
    std::vector<double> heights;
    if (!kxdtmbasesurface::CurveOn(n, s)) {
        std::vector<double> x;
        std::vector<double> y;
        GetPoints(x, y, heights);
    }
    const auto outside = [&](const std::int64_t* row) {
        const auto count = static_cast<std::int64_t>(heights.size());
        // In curved mode heights is empty, so no line is ruled out here and each gets the full
        // test.
        if (row[0] < 1 || row[0] > count || row[1] < 1 || row[1] > count) return false;
        const double a = heights[static_cast<std::size_t>(row[0] - 1)];
        const double b = heights[static_cast<std::size_t>(row[1] - 1)];
        return level < std::min(a, b) || level > std::max(a, b);
    };
    std::vector<double> found;
    for (std::int64_t line = 1; line <= m_nLineCount; ++line) {
        if (outside(Row(line - 1))) continue;
        found.clear();
        if (GetLevelCrossingsOnLine(line, nudge, n, k, s, g, level, found) != 0)
            return -1;
        const std::int64_t* row = Row(line - 1);
        // A line bounds the model also when one of its two third points is missing.
        const bool edge = (row[4] & (kOuterBorder | kHoleBorder)) || row[2] == 0 || row[3] == 0;
        for (const double t : found) {
            lines.push_back(line);
            // The sign changes its meaning here: negative now marks a crossing on an edge line,
            // and the rising or falling sense is dropped.
            parameters.push_back(edge ? -std::fabs(t) : std::fabs(t));
        }
    }
    return 0;
}
