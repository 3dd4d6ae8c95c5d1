#pragma once
// KxSwapFilter: the diagonal-swap test of mode 0 (a shorter diagonal whose quadrilateral is convex enough) decided
// by products alone where they tell, in front of the quotients and the root that KxDtmCore forms for it
// (KxDtmCore::SwapImproves with AlternateQuality, CrossesBetweenEnds and TriangleQuality). The test runs some thirty
// times per point of a whole-net sweep; near a bound, where the products cannot tell, the answer is Unsure and the
// caller forms the quotients, so the decision is the one of the plain formulae in every case.
//
// The functions are inlined into the legalisation loop on purpose: in a unity batch the compiler calls each of them.
// UI-free; any thread.

#include "geometry/KxPoint.h"

#include <cmath>

namespace KxSwapFilter
{
/// What a filter can tell by products alone.
enum class Clearly { No, Yes, Unsure };

/// The least quality of a swapped pair of triangles.
constexpr double kMinQuality = 1e-14;
/// The crossing filter decides where t lies at least this far inside (0, 1) or outside [0, 1].
constexpr double kCrossingMargin = 2e-3;
/// The quality filter decides where 2·area / sides lies more than a billionth of it off kMinQuality.
constexpr double kQualityAbove = kMinQuality * (1.0 + 1e-9);
constexpr double kQualityBelow = kMinQuality * (1.0 - 1e-9);

/// hypot(u) > hypot(v), decided by the squared lengths unless they lie within rounding of each other.
[[gnu::always_inline]] inline bool Longer(double ux, double uy, double vx, double vy)
{
    const double u = ux * ux + uy * uy;
    const double v = vx * vx + vy * vy;
    if (u > 1e-280 && v > 1e-280 && u < 1e280 && v < 1e280) {
        if (u > v * (1.0 + 1e-12))
            return true;
        if (u < v * (1.0 - 1e-12))
            return false;
    }
    return std::hypot(ux, uy) > std::hypot(vx, vy);
}

/// The area and the sum of the squared sides of the triangle a, b, c, which its quality 2·area / sides divides.
[[gnu::always_inline]] inline void TriangleMeasures(const KxPoint& a, const KxPoint& b, const KxPoint& c, double* area,
                                                    double* sides)
{
    *area = 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    *sides = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (c.x - b.x) * (c.x - b.x) +
             (c.y - b.y) * (c.y - b.y) + (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y);
}

/// Whether t = num / den crosses a-b between its ends as KxDtmCore::CrossesBetweenEnds decides it (s = t·|ab| within
/// [tol, |ab| - tol]), told without the quotient and the root where t lies kCrossingMargin inside (0, 1) or outside
/// [0, 1] and the tolerance is at most a thousandth of the length (ab2 its square): there neither the tolerance nor
/// the roundings of the quotient, the root and their product (a few units in the last place) can move s across a
/// bound or into the margin where CrossesBetweenEnds asks hypot. Unsure elsewhere.
[[gnu::always_inline]] inline Clearly CrossingClearly(double num, double den, double ab2, double tol)
{
    if (!(tol >= 0.0 && ab2 > 1e-200 && ab2 < 1e200 && tol * tol < ab2 * 1e-6))
        return Clearly::Unsure;
    const double d = std::fabs(den);
    const double n = den > 0.0 ? num : -num;
    const double margin = kCrossingMargin * d;
    if (n > margin && n < d - margin)
        return Clearly::Yes;
    if (n < -margin || n > d + margin)
        return Clearly::No;
    return Clearly::Unsure;
}

/// Whether the quality 2·area / sides exceeds kMinQuality, told by one product where the quotient lies a billionth
/// off the bound (its rounding moves it by a unit in the last place). Unsure near the bound and for sides out of the
/// range where the product neither underflows nor overflows.
[[gnu::always_inline]] inline Clearly QualityClearly(double area, double sides)
{
    if (!(sides > 1e-250 && sides < 1e250))
        return Clearly::Unsure;
    const double twice = 2.0 * area;
    if (twice > sides * kQualityAbove)
        return Clearly::Yes;
    if (twice < sides * kQualityBelow)
        return Clearly::No;
    return Clearly::Unsure;
}

/// Whether the diagonal a-b is to be exchanged for c-d in mode 0, with the steps of KxDtmCore::AlternateQuality in
/// their order: the new diagonal not longer, the two crossing at an angle and between the ends of a-b, both new
/// triangles of some quality. Unsure where a filter cannot tell (about one test in a hundred in a random set).
[[gnu::always_inline]] inline Clearly ShorterDiagonalImproves(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc,
                                                              const KxPoint& pd, double tol)
{
    const double abx = pb.x - pa.x, aby = pb.y - pa.y;
    const double cdx = pd.x - pc.x, cdy = pd.y - pc.y;
    if (Longer(cdx, cdy, abx, aby))
        return Clearly::No;
    const double cross = cdx * aby - cdy * abx;
    if (std::fabs(cross) < 1e-8)
        return Clearly::No;
    const double num = (pc.x - pa.x) * cdy - (pc.y - pa.y) * cdx;
    const double den = abx * cdy - aby * cdx;
    const Clearly crossing = CrossingClearly(num, den, abx * abx + aby * aby, tol);
    if (crossing != Clearly::Yes)
        return crossing;
    double areas[2];
    double sides[2];
    TriangleMeasures(pa, pc, pd, &areas[0], &sides[0]);
    TriangleMeasures(pb, pc, pd, &areas[1], &sides[1]);
    const Clearly first = QualityClearly(areas[0], sides[0]);
    const Clearly second = QualityClearly(areas[1], sides[1]);
    if (first == Clearly::No || second == Clearly::No)
        return Clearly::No;
    return first == Clearly::Yes && second == Clearly::Yes ? Clearly::Yes : Clearly::Unsure;
}
} // namespace KxSwapFilter
