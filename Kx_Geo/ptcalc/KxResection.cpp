#include "ptcalc/KxResection.h"

#include "app/KxCoreServices.h"
#include "obs/KxObsSet.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
using kxptcalc::kRho;

/// Centre of the circle through `from` and `from + (dx, dy)` on which that chord is seen under the angle
/// whose tangent is `tangent`.
KxPoint CircleCentreResection(const KxPoint& from, double dx, double dy, double tangent)
{
    return KxPoint(from.x + 0.5 * (dx + dy / tangent), from.y + 0.5 * (dy - dx / tangent));
}

KxPoint RefusedResection(KxFeedback* messages, unsigned textId)
{
    kxptcalc::Tell(messages, KxResection::kHelpId, textId);
    return KxPoint();
}

/// The standard deviation (gon) of the mean orientation of the station towards the three points.
double OrientationScatter(const KxPoint& n, const KxPoint* points, const double* directions)
{
    KxObsSet orientations(400);
    for (int k = 0; k < 3; ++k)
        orientations.Add(n.BearingTo(points[k], KxAngleGon, 1) - directions[k], 1);
    return orientations.GetMeanSigma();
}
} // namespace

KxPoint KxResection::Resect(const KxPoint& a, const KxPoint& b, const KxPoint& c, double rA, double rB, double rC,
                            double minTangent, double minRatio, KxFeedback* messages)
{
    const double t1 = std::tan((rB - rA) / kRho);
    const double t2 = std::tan((rC - rB) / kRho);
    if (!(std::fabs(t1) >= minTangent && std::fabs(t2) >= minTangent)) return RefusedResection(messages, 22852);
    const double dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - b.x, dy2 = c.y - b.y;
    const double d = std::hypot(dx1, dy1);
    const double f = std::hypot(dx2, dy2);
    if (d < 0.01 || f < 0.01) return RefusedResection(messages, 22852);
    // The station lies on the circle through A and B that sees A-B under rB - rA and on the one through B and C;
    // the two circles meet in B and in the station.
    const KxPoint m1 = CircleCentreResection(a, dx1, dy1, t1);
    const KxPoint m2 = CircleCentreResection(b, dx2, dy2, t2);
    const double radius1 = m1.DistTo(a);
    const double radius2 = m2.DistTo(b);
    const double gx = m2.x - m1.x, gy = m2.y - m1.y;
    const double q = std::hypot(gx, gy);
    if (q < minRatio * (d + f)) return RefusedResection(messages, 22860);
    const double p = (radius1 * radius1 - radius2 * radius2 + q * q) / (2 * q);
    const double h2 = radius1 * radius1 - p * p;
    if (minRatio * p > h2) return RefusedResection(messages, 22852);
    const double h = std::sqrt(h2);
    KxPoint n(m1.x + (p * gx + h * gy) / q, m1.y + (p * gy - h * gx) / q);
    if (n.DistTo(b) < 0.001) n = KxPoint(m1.x + (p * gx - h * gy) / q, m1.y + (h * gx + p * gy) / q);
    const KxPoint points[3] = {a, b, c};
    const double directions[3] = {rA, rB, rC};
    if (!(OrientationScatter(n, points, directions) <= 0.5)) return RefusedResection(messages, 22852);
    return n;
}

int KxResection::ResectCircleDist(const KxPoint& a, const KxPoint& b, const KxPoint& p, double rA, double rB, double d,
                                  KxPoint& s1, KxPoint& s2, double minTangent)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double c = std::hypot(dx, dy);
    if (!(c >= 0.1)) return 0;
    const double tolerance = 10 * KxCoreServices::Get().GetTolerance(2, 0);
    if (p.DistTo(a) < tolerance) return ResectFromEnd(a, b, rA, rB, d, s1);
    if (p.DistTo(b) < tolerance) return ResectFromEnd(b, a, rB, rA, d, s1);
    const double t1 = std::tan((rB - rA) / kRho);
    if (!(std::fabs(t1) > minTangent)) return 0;
    const KxPoint m = CircleCentreResection(a, dx, dy, t1);
    const double radius = m.DistTo(a);
    const double gx = m.x - p.x, gy = m.y - p.y;
    const double s = std::hypot(gx, gy);
    if (!(s > d * minTangent / 2)) return 0;
    const double u = (s * s + d * d - radius * radius) / (2 * s);
    const double h2 = d * d - u * u;
    if (!(h2 > minTangent * minTangent * s * s)) return 0;
    const double v = std::sqrt(h2);
    const KxPoint candidates[2] = {KxPoint(p.x + (u * gx + v * gy) / s, p.y + (u * gy - v * gx) / s),
                                   KxPoint(p.x + (u * gx - v * gy) / s, p.y + (u * gy + v * gx) / s)};
    // The circle is whole; only its arc that sees the measured difference holds stations.
    int count = 0;
    for (const KxPoint& candidate : candidates) {
        if (!SeesAngle(candidate, a, b, rA, rB)) continue;
        (count == 0 ? s1 : s2) = candidate;
        ++count;
    }
    return count;
}

int KxResection::ResectFromEnd(const KxPoint& a, const KxPoint& b, double rA, double rB, double d, KxPoint& station)
{
    const double c = a.DistTo(b);
    if (!(c > 0)) return 0;
    double s = std::sin((rB - rA) / kRho) * d / c;
    if (!(std::fabs(s) <= 1.00000001)) return 0;
    s = std::clamp(s, -1.0, 1.0);
    const double beta = std::asin(s) * kRho;
    const double bearing = 200 - (rB - rA) - beta + a.BearingTo(b, KxAngleGon, 1);
    station = a.CalcPolar(d, bearing, KxAngleGon);
    return 1;
}

int KxResection::SeesAngle(const KxPoint& station, const KxPoint& a, const KxPoint& b, double rA, double rB)
{
    const double toA = station.BearingTo(a, KxAngleGon, 1);
    const double toB = station.BearingTo(b, KxAngleGon, 1);
    if (toA == kxUnset || toB == kxUnset) return 0;
    double off = toB - toA - (rB - rA);
    AdaptCyclically(0, &off, 400, 0);
    return std::fabs(off) < 100 ? 1 : 0;
}
