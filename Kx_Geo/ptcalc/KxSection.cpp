/*
 * Solves the plane cuts of a bearing with another bearing, a direction-difference circle or a
 * distance circle, and derives heights from zenith angles or height differences. The cuts share
 * one form: a signed parameter is computed along the bearing and AlongSection turns it into a
 * point. The circle cuts filter their parameters and fill s1 before s2, so a caller may read only
 * as many points as the returned count. Nothing is kept between calls.
 */
#include "ptcalc/KxSection.h"

#include "ptcalc/KxPtCalcTexts.h"
#include "ptcalc/KxResection.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
using kxptcalc::kRho;

/// The point at `parameter` along the unit vector of the bearing from `p`.
KxPoint AlongSection(const KxPoint& p, double sinT, double cosT, double parameter)
{
    return KxPoint(p.x + parameter * sinT, p.y + parameter * cosT);
}
} // namespace

KxPoint KxSection::ForwardIntersect(const KxPoint& a, const KxPoint& b, double tA, double tB, double minSine,
                                    KxFeedback* messages)
{
    // The sine is near 0 when the bearings are almost parallel or opposite, and it is the divisor
    // below. A limit of 0.02 refuses crossings flatter than about 1.27 gon, and the negated
    // comparison also refuses NaN.
    const double s = std::sin((tA - tB) / kRho);
    if (!(std::fabs(s) >= minSine)) {
        kxptcalc::Tell(messages, kHelpId, 22860);
        return KxPoint();
    }
    // Signed distance from A. For A (0, 0), B (100, 0), tA = 50 and tB = 350 gon, s is 1 and
    // lambda 70.71, giving the point (50, 50).
    const double lambda = (std::cos(tB / kRho) * (b.x - a.x) - std::sin(tB / kRho) * (b.y - a.y)) / s;
    return AlongSection(a, std::sin(tA / kRho), std::cos(tA / kRho), lambda);
}

int KxSection::IntersectBearingCircle(const KxPoint& p, const KxPoint& a, const KxPoint& b, double tP, double rA,
                                      double rB, KxPoint& s1, KxPoint& s2, double minTangent)
{
    const double t1 = std::tan((rB - rA) / kRho);
    const double c = a.DistTo(b);
    if (!(std::fabs(t1) > minTangent) || !(c > 0)) return 0;
    // Signed offset of the circle's centre from the middle of the chord; its sign selects the
    // side. With A (0, 0), B (100, 0) and a difference of 50 gon, e is 50, the centre (50, -50)
    // and radius2 5000.
    const double e = c / (2 * t1);
    const KxPoint m(a.x + (b.x - a.x) / 2 + e * (b.y - a.y) / c, a.y + (b.y - a.y) / 2 - e * (b.x - a.x) / c);
    const double radius2 = c * c / 4 + e * e;
    const double sinT = std::sin(tP / kRho), cosT = std::cos(tP / kRho);
    const double qx = p.x - m.x, qy = p.y - m.y;
    // Distance of the centre from the line of the bearing; a line that merely touches the circle
    // is refused with those that miss it.
    const double o = qx * cosT - qy * sinT;
    if (!(radius2 - o * o > 0)) return 0;
    const double r = std::sqrt(radius2 - o * o);
    const double k = qx * sinT + qy * cosT;
    int count = 0;
    for (const double parameter : {r - k, -r - k}) {
        if (!(parameter >= 0)) continue;
        const KxPoint candidate = AlongSection(p, sinT, cosT, parameter);
        // The other arc of the circle sees the supplementary angle: no solution of these observations.
        if (!KxResection::SeesAngle(candidate, a, b, rA, rB)) continue;
        (count == 0 ? s1 : s2) = candidate;
        ++count;
    }
    return count;
}

int KxSection::IntersectBearingDist(const KxPoint& p, const KxPoint& q, double tP, double d, KxPoint& s1, KxPoint& s2,
                                    double minRatio)
{
    const double sinT = std::sin(tP / kRho), cosT = std::cos(tP / kRho);
    const double w = cosT * (q.x - p.x) - sinT * (q.y - p.y);
    const double g = d * d - w * w;
    // The half chord must reach minRatio times d: with ratio 0.1 and d = 50 m, at least 5 m. This
    // keeps out cuts whose position along the ray would be poorly determined.
    if (!(g >= (minRatio * d) * (minRatio * d))) return 0;
    const double l = std::sqrt(g);
    const double k = (q.x - p.x) * sinT + (q.y - p.y) * cosT;
    // Only the cuts ahead of P lie along the observed bearing.
    int count = 0;
    // With Q 30 m ahead on the ray and d = 50 m, the parameters are 80 and -20, so one point
    // remains.
    for (const double parameter : {k + l, k - l}) {
        if (!(parameter > 0)) continue;
        (count == 0 ? s1 : s2) = AlongSection(p, sinT, cosT, parameter);
        ++count;
    }
    return count;
}

double KxSection::HeightDiffFromZenith(double s, double zenith, double ihth, bool curvature, double k, double radius)
{
    double dh = ihth + s / std::tan(zenith / kRho);
    // For s = 1000 m, k = 0.13 and a radius of 6371000 m this adds about 0.068 m. A radius of 0
    // leaves the term out instead of dividing by it.
    if (curvature && radius > 0) dh += (1 - k) * s * s / (2 * radius);
    return dh;
}

double KxSection::ZenithFromHeightDiff(double s, double heightDiff, double ihth)
{
    return ArcTan(s, heightDiff - ihth, KxAngleGon, 1);
}

int KxSection::Height(const HeightRow& left, const HeightRow& right, double& height, double& spread,
                      double& reportSigma)
{
    spread = 0;
    reportSigma = 0;
    const double viaL = left.stationHeight + left.heightDiff;
    const double viaR = right.stationHeight + right.heightDiff;
    if (left.contributes && right.contributes) {
        height = (viaL + viaR) / 2;
        // Heights of 100.00 and 100.04 give the mean 100.02, a spread of 0.02 and a reportSigma of
        // about 0.028; the two differ by the factor root 2.
        const double squares = (height - viaL) * (height - viaL) + (height - viaR) * (height - viaR);
        spread = std::sqrt(squares / 2);
        reportSigma = std::sqrt(squares);
        return 1;
    }
    // The height argument is left untouched in this case, so the return value must be tested
    // before it is used.
    if (!left.contributes && !right.contributes) return 0;
    height = left.contributes ? viaL : viaR;
    return 1;
}
