// Nets of long densified chains (a parcel outline and a breakline, points 0.1 m apart), on which a sweep in x order
// lets every new point take over the fan of long edges of the point before it: the build stays a triangulation of all
// points, swaps about as often as there are points rather than their square, and leaves every inner line locally
// optimal under its swap rule. The rule is checked by its plain formulae here: a line is exchanged for the other
// diagonal of its quadrilateral only where that quadrilateral is convex enough (the diagonals cross at an angle and
// between the ends, both new triangles of a quality above 1e-14 and an area above 1e-8) and the exchange strictly
// improves what the rule measures: a shorter diagonal (mode 0), a better worse triangle (mode 1), a shorter diagonal
// whose worse triangle is at most 1.3 times worse (mode 2).

#include "KxDtmFixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
struct LongChainCase
{
    const char* name;
    int mode;
    std::vector<std::vector<KxPoint>> lines; // vertices of polylines, densified to 0.1 m
    bool closed;                             // whether the polylines are rings
};

// A parcel outline of about 10 000 points, the shape the sweep swaps the square of the points on.
std::vector<std::vector<KxPoint>> LongChainParcel()
{
    std::vector<KxPoint> hexagon{{0.0, 0.0}, {62.0, -11.0}, {100.0, 17.0}, {93.0, 74.0}, {41.0, 93.0}, {-7.0, 52.0}};
    for (KxPoint& p : hexagon)
        p = KxPoint(3.0 * p.x, 3.0 * p.y);
    return {hexagon};
}

// A breakline of eight straight legs turning left and right, about 10 400 points.
std::vector<std::vector<KxPoint>> LongChainBreakline()
{
    std::vector<KxPoint> legs{{0.0, 0.0}};
    double direction = 0.3;
    for (int k = 0; k < 8; ++k) {
        direction += (k % 2 == 0 ? 0.6 : -0.6);
        legs.emplace_back(legs.back().x + 130.0 * std::cos(direction), legs.back().y + 130.0 * std::sin(direction));
    }
    return {legs};
}

double LongChainCross(const KxPoint& o, const KxPoint& a, const KxPoint& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double LongChainQuality(const KxPoint& a, const KxPoint& b, const KxPoint& c)
{
    const double sides = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (c.x - b.x) * (c.x - b.x) +
                         (c.y - b.y) * (c.y - b.y) + (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y);
    return std::fabs(LongChainCross(a, b, c)) / sides;
}

// The worse triangle after exchanging a–b for c–d, 0 where c–d does not cross a–b at an angle and between its ends
// (more than tol from either).
double LongChainAlternate(const KxPoint& a, const KxPoint& b, const KxPoint& c, const KxPoint& d, double tol)
{
    const double abx = b.x - a.x, aby = b.y - a.y, cdx = d.x - c.x, cdy = d.y - c.y;
    const double cross = cdx * aby - cdy * abx;
    if (std::fabs(cross) < 1e-8)
        return 0.0;
    const double t = ((c.x - a.x) * cdy - (c.y - a.y) * cdx) / (abx * cdy - aby * cdx);
    const double length = std::hypot(abx, aby);
    if (t * length < tol || t * length > length - tol)
        return 0.0;
    return std::min(LongChainQuality(a, c, d), LongChainQuality(b, c, d));
}

// Whether the rule of the mode exchanges the diagonal a–b of the convex quadrilateral with the third points c, d.
bool LongChainRuleSwaps(const KxPoint& a, const KxPoint& b, const KxPoint& c, const KxPoint& d, int mode, double tol)
{
    const double qNew = LongChainAlternate(a, b, c, d, tol);
    // Positions on the 0.1 mm grid give areas on a grid of 5e-9, so that many lie exactly on the least area, where
    // its rounding decides: there either answer passes.
    constexpr double kLeastArea = 2e-8 * (1.0 + 1e-6);
    if (qNew <= 1e-14 || std::fabs(LongChainCross(c, a, d)) <= kLeastArea ||
        std::fabs(LongChainCross(d, b, c)) <= kLeastArea)
        return false;
    const bool shorter = std::hypot(d.x - c.x, d.y - c.y) < std::hypot(b.x - a.x, b.y - a.y);
    const double qOld = LongChainAlternate(c, d, a, b, tol);
    if (mode == 0)
        return shorter;
    if (mode == 1)
        return qNew > qOld &&
               std::min(LongChainQuality(a, c, d), LongChainQuality(b, c, d)) >
                   std::min(LongChainQuality(a, b, c), LongChainQuality(a, b, d));
    return shorter && !(qOld > 1.3 * qNew);
}

class KxDtmLongChainNetTest : public KxDtmFixture, public ::testing::WithParamInterface<LongChainCase>
{
protected:
    std::int64_t Load(const LongChainCase& set)
    {
        int number = 0;
        for (const std::vector<KxPoint>& line : set.lines) {
            for (std::size_t k = 0; k + (set.closed ? 0 : 1) < line.size(); ++k) {
                const KxPoint a = line[k], b = line[(k + 1) % line.size()];
                const auto steps = static_cast<int>(std::ceil(a.DistTo(b) / 0.1));
                for (int s = 0; s < steps; ++s) {
                    const double t = static_cast<double>(s) / steps;
                    // Rounded to 0.1 mm, as a project's points are.
                    AddDtmPoint(store, ++number, std::round((a.x + t * (b.x - a.x)) * 1e4) / 1e4,
                                std::round((a.y + t * (b.y - a.y)) * 1e4) / 1e4);
                }
            }
            if (!set.closed)
                AddDtmPoint(store, ++number, std::round(line.back().x * 1e4) / 1e4, std::round(line.back().y * 1e4) / 1e4);
        }
        return store.DtmSubset().GetCount();
    }
};
} // namespace

TEST_P(KxDtmLongChainNetTest, BuildsAPlanarNetLocallyOptimalUnderItsRule)
{
    const LongChainCase& set = GetParam();
    const std::int64_t n = Load(set);
    ASSERT_GT(n, 9000);
    ASSERT_EQ(model.TriangulateAll(set.mode, KxFeedback::Default(), 0.0, 0), 1);
    ExpectPlanarNetOf(model, n, nullptr, false);
    // The sweep in x order made about n² / 230 swaps on the outline (43 per point at 10 000 points), 250 per point on
    // the breakline in mode 1.
    EXPECT_LT(model.GetBuildSwapCount(), 30 * n) << set.name;
    const double tol = model.GetCoordTolerance();
    const auto at = [&](std::int64_t p) { return store.DtmSubset().GetPoint(p - 1); };
    std::int64_t inner = 0;
    for (const auto& line : TableOf()) {
        if (line[2] <= 0 || line[3] <= 0)
            continue;
        ++inner;
        EXPECT_FALSE(LongChainRuleSwaps(at(line[0]), at(line[1]), at(line[2]), at(line[3]), set.mode, tol))
            << set.name << ": line " << line[0] << "-" << line[1] << " would be exchanged for " << line[2] << "-"
            << line[3];
    }
    EXPECT_GT(inner, n);
}

INSTANTIATE_TEST_SUITE_P(OutlineAndBreakline, KxDtmLongChainNetTest,
                         ::testing::Values(LongChainCase{"outline_mode0", 0, LongChainParcel(), true},
                                           LongChainCase{"outline_mode1", 1, LongChainParcel(), true},
                                           LongChainCase{"outline_mode2", 2, LongChainParcel(), true},
                                           LongChainCase{"breakline_mode1", 1, LongChainBreakline(), false}),
                         [](const ::testing::TestParamInfo<LongChainCase>& info) { return info.param.name; });
