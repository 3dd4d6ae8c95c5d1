// KxCutLines and KxLineDefLine: intersections of two lines (open ones extended beyond both ends, closed ones not),
// their stations, parallels right and left, and heights along a line, against the shapely and numpy values of
// data/linecons/cut_lines_oracle.py (its output: cut_lines_oracle.out).

#include "linecons/KxCutLines.h"
#include "linecons/KxLineDefLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace kxcutlinestest
{
constexpr double kEps = 1e-6;
constexpr double kNoHeight = 1e100;

struct V
{
    double x, y, z = kNoHeight;
};

KxLineDefLine Line(const std::vector<V>& points, bool closed)
{
    std::vector<KxLineDefLine::Vertex> vertices;
    for (const V& p : points) {
        KxLineDefLine::Vertex v;
        v.x = p.x, v.y = p.y;
        v.hasHeight = p.z != kNoHeight;
        v.z = v.hasHeight ? p.z : 0.0;
        vertices.push_back(v);
    }
    return *KxLineDefLine::FromVertices(vertices, closed, KxLineDefLine::Kind::Polyline, QStringLiteral("L"));
}

// The fixture's lines (see the oracle script).
const std::vector<V> kRect = {{0, 0, 100}, {100, 0, 110}, {100, 50, 120}, {0, 50}};
const std::vector<V> kStraight = {{-20, 10, 50}, {130, 40, 65}};
const std::vector<V> kEll = {{0, 0, 100}, {100, 0, 110}, {100, 50, 120}};

struct Expected
{
    double x, y, s1, s2;
};

struct CutCase
{
    const char* name;
    std::vector<V> line1;
    bool closed1;
    double parallel1;
    std::vector<V> line2;
    bool closed2;
    double parallel2;
    std::vector<Expected> cuts;
};

std::vector<CutCase> Cases()
{
    return {
        {"parallel straights", {{0, 100}, {100, 100}}, false, 0.0, {{0, 0}, {100, 0}}, false, 0.0, {}},
        {"a straight through a closed polyline",
         kRect,
         true,
         0.0,
         kStraight,
         false,
         0.0,
         {{100.0, 34.0, 134.0, 122.376468326}, {0.0, 14.0, 286.0, 20.396078054}}},
        {"beyond the end of an open line",
         {{0, 0}, {100, 0}},
         false,
         0.0,
         {{150, -30}, {150, 30}},
         false,
         0.0,
         {{150.0, 0.0, 150.0, 30.0}}},
        {"parallels right and left",
         kEll,
         false,
         5.0,
         kStraight,
         false,
         -3.0,
         {{-110.297058541, -5.0, -110.297058541, -91.485292704}, {105.0, 38.059411708, 148.059411708, 128.075487840}}},
        {"parallels left and right",
         kEll,
         false,
         -5.0,
         kStraight,
         false,
         3.0,
         {{-29.702941459, 5.0, -29.702941459, -10.495097568}, {95.0, 29.940588292, 119.940588292, 116.677448813}}},
    };
}

KxLineDefLine Shifted(const KxLineDefLine& line, double d)
{
    if (d == 0.0) return line;
    std::optional<KxLineDefLine> parallel = line.Parallel(d, 0.001);
    EXPECT_TRUE(parallel.has_value());
    return parallel ? *parallel : line;
}
TEST(KxCutLines, IntersectionsAgreeWithShapely)
{
    for (const CutCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const KxLineDefLine line1 = Shifted(Line(c.line1, c.closed1), c.parallel1);
        const KxLineDefLine line2 = Shifted(Line(c.line2, c.closed2), c.parallel2);
        const std::vector<KxCutLines::Cut> cuts = KxCutLines::Intersect(line1, line2, 0.001);
        ASSERT_EQ(cuts.size(), c.cuts.size());
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            EXPECT_NEAR(cuts[i].x, c.cuts[i].x, kEps);
            EXPECT_NEAR(cuts[i].y, c.cuts[i].y, kEps);
            EXPECT_NEAR(cuts[i].station1, c.cuts[i].s1, kEps);
            EXPECT_NEAR(cuts[i].station2, c.cuts[i].s2, kEps);
        }
    }
}

TEST(KxCutLines, AClosedLineIsNotExtended)
{
    // A vertical straight west of the rectangle misses it as a closed line ...
    const KxLineDefLine beside = Line({{-10, 60}, {-10, 70}}, false);
    EXPECT_TRUE(KxCutLines::Intersect(Line(kRect, true), beside, 0.001).empty());
    // ... while the same vertices as an open line (P1 to P4) are extended west beyond P1 and beyond P4.
    const std::vector<KxCutLines::Cut> cuts = KxCutLines::Intersect(Line(kRect, false), beside, 0.001);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_NEAR(cuts[0].x, -10.0, kEps);
    EXPECT_NEAR(cuts[0].y, 0.0, kEps);
    EXPECT_NEAR(cuts[0].station1, -10.0, kEps);
    EXPECT_NEAR(cuts[1].y, 50.0, kEps);
    EXPECT_NEAR(cuts[1].station1, 260.0, kEps);
}

TEST(KxCutLines, ParallelsAreMitredAsShapelyBuildsThem)
{
    const KxLineDefLine right = *Line(kEll, false).Parallel(5.0, 0.001);
    const std::vector<std::pair<double, double>> expected = {{0.0, -5.0}, {105.0, -5.0}, {105.0, 50.0}};
    ASSERT_EQ(right.Vertices().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(right.Vertices()[i].x, expected[i].first, kEps);
        EXPECT_NEAR(right.Vertices()[i].y, expected[i].second, kEps);
    }
    const KxLineDefLine left = *Line(kStraight, false).Parallel(-3.0, 0.001);
    EXPECT_NEAR(left.Vertices()[0].x, -20.588348405414553, kEps);
    EXPECT_NEAR(left.Vertices()[0].y, 12.94174202707276, kEps);
    EXPECT_NEAR(left.Vertices()[1].x, 129.41165159458544, kEps);
    EXPECT_NEAR(left.Vertices()[1].y, 42.94174202707276, kEps);
    // A distance below the tolerance builds no parallel.
    EXPECT_FALSE(Line(kEll, false).Parallel(0.0005, 0.001).has_value());
}

TEST(KxCutLines, HeightsInterpolateAlongEachLineAsNumpyDoes)
{
    const KxLineDefLine rect = Line(kRect, true);
    const KxLineDefLine straight = Line(kStraight, false);
    // The cut on P2-P3 (station 134) and on the straight (122.376468326, 20.396078054).
    EXPECT_NEAR(*KxCutLines::InterpolateHeight(rect, 134.0), 116.8, kEps);
    EXPECT_NEAR(*KxCutLines::InterpolateHeight(straight, 122.376468326), 62.0, kEps);
    EXPECT_NEAR(*KxCutLines::InterpolateHeight(straight, 20.396078054), 52.0, kEps);
    // The closing side P4-P1 has a vertex without height.
    EXPECT_FALSE(KxCutLines::InterpolateHeight(rect, 286.0).has_value());
    // Beyond the ends along the first and last segment: 50 + 15 * s / L.
    const double length = straight.Length();
    EXPECT_NEAR(*KxCutLines::InterpolateHeight(straight, -length), 35.0, kEps);
    EXPECT_NEAR(*KxCutLines::InterpolateHeight(straight, 2 * length), 80.0, kEps);
}
} // namespace kxcutlinestest
