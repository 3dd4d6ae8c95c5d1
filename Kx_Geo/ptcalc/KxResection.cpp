#include "ptcalc/KxResection.h"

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

/// The standard deviation (gon) of the mean orientation of the station towards the three points.
double OrientationScatter(const KxPoint& n, const KxPoint* points, const double* directions)
{
    KxObsSet orientations(400);
    for (int k = 0; k < 3; ++k)
        orientations.Add(n.BearingTo(points[k], KxAngleGon, 1) - directions[k], 1);
    return orientations.GetMeanSigma();
}

/// One pass of the construction: the station, or the message that refuses it (0 with a station).
struct ResectionPass
{
    KxPoint station;
    unsigned refusal = 0;
};

ResectionPass RefusedResectionPass(unsigned textId)
{
    return ResectionPass{KxPoint(), textId};
}

/// The construction about the middle point B: the circle through A and B that sees A-B under rB - rA and the one
/// through B and C meet in B and in the station.
ResectionPass ResectAboutMiddle(const KxPoint* points, const double* directions, double minTangent, double minRatio)
{
    const KxPoint& a = points[0];
    const KxPoint& b = points[1];
    const KxPoint& c = points[2];
    const double t1 = std::tan((directions[1] - directions[0]) / kRho);
    const double t2 = std::tan((directions[2] - directions[1]) / kRho);
    if (!(std::fabs(t1) >= minTangent && std::fabs(t2) >= minTangent)) return RefusedResectionPass(22852);
    const double dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - b.x, dy2 = c.y - b.y;
    const double d = std::hypot(dx1, dy1);
    const double f = std::hypot(dx2, dy2);
    if (d < 0.01 || f < 0.01) return RefusedResectionPass(22852);
    const KxPoint m1 = CircleCentreResection(a, dx1, dy1, t1);
    const KxPoint m2 = CircleCentreResection(b, dx2, dy2, t2);
    const double radius1 = m1.DistTo(a);
    const double radius2 = m2.DistTo(b);
    const double gx = m2.x - m1.x, gy = m2.y - m1.y;
    const double q = std::hypot(gx, gy);
    if (q < minRatio * (d + f)) return RefusedResectionPass(22860);
    const double p = (radius1 * radius1 - radius2 * radius2 + q * q) / (2 * q);
    const double h2 = radius1 * radius1 - p * p;
    if (minRatio * p > h2) return RefusedResectionPass(22852);
    const double h = std::sqrt(h2);
    KxPoint n(m1.x + (p * gx + h * gy) / q, m1.y + (p * gy - h * gx) / q);
    if (n.DistTo(b) < 0.001) n = KxPoint(m1.x + (p * gx - h * gy) / q, m1.y + (h * gx + p * gy) / q);
    // A station on one of the points sees that point in no direction: directions that fit only such a place (the
    // construction about another middle can land there) have no station.
    if (n.DistTo(a) < 0.001 || n.DistTo(b) < 0.001 || n.DistTo(c) < 0.001) return RefusedResectionPass(22852);
    if (!(OrientationScatter(n, points, directions) <= 0.5)) return RefusedResectionPass(22852);
    return ResectionPass{n, 0};
}
} // namespace

KxPoint KxResection::Resect(const KxPoint& a, const KxPoint& b, const KxPoint& c, double rA, double rB, double rC,
                            double minTangent, double minRatio, KxFeedback* messages)
{
    // The construction about a middle point fails when its direction differs from a neighbour's by almost 0 or
    // 200 gon (the two in line with the station) or when the station stands next to it, while it may hold about
    // another middle. So the three points take the middle in turn, the given middle first, and the first station
    // found counts. The danger circle does not depend on the order: when any turn finds the points and the
    // station on one circle, no station is offered.
    const KxPoint given[3] = {a, b, c};
    const double observed[3] = {rA, rB, rC};
    KxPoint station;
    unsigned refusal = 22852;
    for (int turn = 0; turn < 3; ++turn) {
        const KxPoint points[3] = {given[turn], given[(turn + 1) % 3], given[(turn + 2) % 3]};
        const double directions[3] = {observed[turn], observed[(turn + 1) % 3], observed[(turn + 2) % 3]};
        const ResectionPass pass = ResectAboutMiddle(points, directions, minTangent, minRatio);
        if (pass.refusal == 22860) refusal = 22860;
        if (!pass.refusal && !station.Valid()) station = pass.station;
    }
    if (refusal != 22860 && station.Valid()) return station;
    kxptcalc::Tell(messages, KxResection::kHelpId, refusal);
    return KxPoint();
}

int KxResection::ResectCircleDist(const KxPoint& a, const KxPoint& b, const KxPoint& p, double rA, double rB, double d,
                                  KxPoint& s1, KxPoint& s2, double minTangent, const KxPtCalcTolerances& tolerances)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double c = std::hypot(dx, dy);
    if (!(c >= 0.1)) return 0;
    const double tolerance = 10 * tolerances.distance;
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
