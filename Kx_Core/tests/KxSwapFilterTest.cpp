// The filtered swap test of mode 0 answers as the plain formulae do (kept here as the reference: the crossing
// parameter by its quotient and the length by its root, the two qualities by their quotients) wherever it answers at all: on random quadrilaterals at scales from millimetres to kilometres and
// at Gauss-Krüger coordinates, and on quadrilaterals built to lie a few units in the last place either side of each
// bound (crossing at the tolerance from an end, at the filter's own margin, qualities at the least quality). Off the
// bounds it answers nearly always, so the quotients are formed rarely.

#include "dtm/KxSwapFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
using KxSwapFilter::Clearly;

constexpr double kTolerance = 5e-5;

double SwapReferenceQuality(const KxPoint& a, const KxPoint& b, const KxPoint& c)
{
    const double area = 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    const double sides = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (c.x - b.x) * (c.x - b.x) +
                         (c.y - b.y) * (c.y - b.y) + (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y);
    return sides > 0.0 ? 2.0 * area / sides : 0.0;
}

bool SwapReferenceCrosses(double t, double abx, double aby, double tol)
{
    const double squared = abx * abx + aby * aby;
    if (squared > 1e-280 && squared < 1e280) {
        const double ab = std::sqrt(squared);
        const double s = t * ab;
        const double margin = 1e-12 * (std::fabs(s) + ab + std::fabs(tol));
        const double toEnd = s - (ab - tol);
        const double toStart = s - tol;
        if (std::isfinite(s) && std::fabs(toEnd) > margin && std::fabs(toStart) > margin)
            return !(toEnd > 0.0 || toStart < 0.0);
    }
    const double ab = std::hypot(abx, aby);
    const double s = t * ab;
    return !(s > ab - tol || s < tol);
}

// The swap criterion of mode 0 as the plain formulae decide it.
bool SwapReference(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc, const KxPoint& pd, double tol)
{
    // The length test is the one the filter runs first (no quotient there).
    if (KxSwapFilter::Longer(pd.x - pc.x, pd.y - pc.y, pb.x - pa.x, pb.y - pa.y))
        return false;
    const double abx = pb.x - pa.x, aby = pb.y - pa.y;
    const double cdx = pd.x - pc.x, cdy = pd.y - pc.y;
    const double cross = cdx * aby - cdy * abx;
    double quality = 0.0;
    if (std::fabs(cross) >= 1e-8) {
        const double t = ((pc.x - pa.x) * cdy - (pc.y - pa.y) * cdx) / (abx * cdy - aby * cdx);
        if (SwapReferenceCrosses(t, abx, aby, tol))
            quality = std::min(SwapReferenceQuality(pa, pc, pd), SwapReferenceQuality(pb, pc, pd));
    }
    return !(std::fabs(quality) <= KxSwapFilter::kMinQuality);
}

struct SwapFilterCount
{
    int decided = 0;
    int total = 0;
};

// Checks one quadrilateral; counts whether the filter answered.
void CheckSwap(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc, const KxPoint& pd, SwapFilterCount& count)
{
    const Clearly filtered = KxSwapFilter::ShorterDiagonalImproves(pa, pb, pc, pd, kTolerance);
    ++count.total;
    if (filtered == Clearly::Unsure)
        return;
    ++count.decided;
    ASSERT_EQ(filtered == Clearly::Yes, SwapReference(pa, pb, pc, pd, kTolerance))
        << std::hexfloat << "a " << pa.x << " " << pa.y << ", b " << pb.x << " " << pb.y << ", c " << pc.x << " "
        << pc.y << ", d " << pd.x << " " << pd.y;
}

// Values a few units in the last place, then a few margins of the bounds, either side of v.
std::vector<double> AroundValue(double v, double scale)
{
    std::vector<double> values;
    double below = v, above = v;
    for (int k = 0; k < 6; ++k) {
        values.push_back(below);
        values.push_back(above);
        below = std::nextafter(below, -1e300);
        above = std::nextafter(above, 1e300);
    }
    for (const double rel : {1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-6, 1e-3}) {
        values.push_back(v - rel * scale);
        values.push_back(v + rel * scale);
    }
    return values;
}

TEST(KxSwapFilterTest, RandomQuadrilateralsAnswerAsThePlainFormulae)
{
    std::mt19937_64 random(2027);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    SwapFilterCount all;
    SwapFilterCount metric;
    for (const double size : {1e-4, 1e-3, 0.05, 1.0, 30.0, 1e4}) {
        for (const double offset : {0.0, 3500000.0}) {
            for (int k = 0; k < 40000; ++k) {
                const auto at = [&] {
                    const double x = offset + size * unit(random);
                    return KxPoint(x, offset * 1.5 + size * unit(random));
                };
                const KxPoint pa = at(), pb = at(), pc = at(), pd = at();
                CheckSwap(pa, pb, pc, pd, all);
                if (size >= 1.0)
                    CheckSwap(pa, pb, pc, pd, metric);
                // The same on the store's 0.1 mm raster, where equal lengths and collinear points occur.
                const auto rounded = [](const KxPoint& p) {
                    return KxPoint(std::round(p.x * 1e4) / 1e4, std::round(p.y * 1e4) / 1e4);
                };
                CheckSwap(rounded(pa), rounded(pb), rounded(pc), rounded(pd), all);
            }
        }
    }
    EXPECT_GT(all.decided, 0);
    // On a metric scale nearly every test is decided by products.
    EXPECT_GT(metric.decided, metric.total * 97 / 100) << metric.decided << " of " << metric.total;
}

TEST(KxSwapFilterTest, CrossingsAtTheBoundsAnswerAsThePlainFormulae)
{
    SwapFilterCount count;
    for (const double length : {0.01, 0.05, 0.0502, 1.0, 37.3, 2500.0}) {
        for (const double offset : {0.0, 5400000.0}) {
            for (const double turn : {0.0, 0.3, 1.1}) {
                const double ux = std::cos(turn), uy = std::sin(turn);
                const KxPoint pa(offset + 1.0, offset);
                const KxPoint pb(pa.x + length * ux, pa.y + length * uy);
                // The new diagonal crosses a-b at the station s: at the tolerance from either end, at the filter's
                // margin, at the ends themselves.
                const double bounds[] = {kTolerance,
                                         length - kTolerance,
                                         KxSwapFilter::kCrossingMargin * length,
                                         (1.0 - KxSwapFilter::kCrossingMargin) * length,
                                         0.0,
                                         length,
                                         (1.0 + KxSwapFilter::kCrossingMargin) * length,
                                         -KxSwapFilter::kCrossingMargin * length};
                for (const double bound : bounds) {
                    for (const double s : AroundValue(bound, length)) {
                        for (const double across : {0.3 * length, 0.01 * length}) {
                            const double mx = pa.x + s * ux, my = pa.y + s * uy;
                            const KxPoint pc(mx + across * uy + 0.1 * across * ux, my - across * ux + 0.1 * across * uy);
                            const KxPoint pd(mx - across * uy - 0.1 * across * ux, my + across * ux - 0.1 * across * uy);
                            CheckSwap(pa, pb, pc, pd, count);
                            CheckSwap(pb, pa, pd, pc, count);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(count.decided, count.total / 10) << count.decided << " of " << count.total;
}

// The height of the apex over the middle of a-b at which both new triangles have the quality q.
double ApexAtQuality(double length, double q)
{
    double low = 0.0, high = length;
    for (int k = 0; k < 200; ++k) {
        const double h = 0.5 * (low + high);
        const double quality = SwapReferenceQuality(KxPoint(0.0, 0.0), KxPoint(0.5 * length, -h), KxPoint(0.5 * length, h));
        (quality < q ? low : high) = h;
    }
    return low;
}

TEST(KxSwapFilterTest, QualitiesAtTheLeastQualityAnswerAsThePlainFormulae)
{
    SwapFilterCount count;
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> lengths(1e3, 3e4);
    for (int k = 0; k < 300; ++k) {
        const double length = lengths(random);
        const double offset = k % 3 == 0 ? 3500000.0 : 0.0;
        const double h = ApexAtQuality(length, KxSwapFilter::kMinQuality);
        for (const double factor : {1.0, 1.0 + 1e-9, 1.0 - 1e-9, 1.1, 0.9}) {
            // Every representable apex height some units in the last place either side.
            double apex = h * factor;
            for (int step = 0; step < 64; ++step)
                apex = std::nextafter(apex, 0.0);
            for (int step = 0; step < 128; ++step, apex = std::nextafter(apex, 1.0)) {
                const KxPoint pa(offset, offset);
                const KxPoint pb(offset + length, offset);
                const KxPoint pc(offset + 0.5 * length, offset - apex);
                const KxPoint pd(offset + 0.5 * length, offset + apex);
                CheckSwap(pa, pb, pc, pd, count);
                CheckSwap(pb, pa, pd, pc, count);
                // One triangle at the bound, the other well above it.
                const KxPoint pe(offset + 0.5 * length, offset + 1000.0 * apex);
                CheckSwap(pa, pb, pc, pe, count);
            }
        }
    }
    EXPECT_GT(count.decided, count.total / 10) << count.decided << " of " << count.total;
}
} // namespace
