// KxMiddleLine: pairing, reversal, leaving vertices out, heights and the arcs of the middle line, against the numpy
// values of data/linecons/midline/midline_oracle.py (printed in midline_oracle.out).

#include "linecons/KxMiddleLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxmiddlelinetest
{
using V = KxMiddleLine::Vertex;
// Compared with EXPECT_EQ in the tests below, so the value has to be equal to itself; a NaN would
// not do.
constexpr double kNone = KxMiddleLine::kNoHeight;

// A bare Vx(x, y) is a vertex without height or name that starts a straight segment. The bulge
// belongs to the segment from this vertex to the next.
V Vx(double x, double y, double z = kNone, double bulge = 0.0, const char* name = "")
{
    V v;
    v.x = x;
    v.y = y;
    v.z = z;
    v.bulge = bulge;
    v.name = QString::fromLatin1(name);
    return v;
}

/// Line 1 west to east; line 2 the same road edge digitised from east to west (the oracle's straight case).
std::vector<V> Line1()
{
    return {Vx(0, 0, 100.0, 0, "P1"), Vx(50, 2, 101.0, 0, "P2"), Vx(100, 0, 102.0, 0, "P3")};
}
std::vector<V> Line2Backwards()
{
    // Q2 has no height, so the middle pair tests the height rules with one side missing. Turned
    // round, Q1, Q2 and Q3 face P1, P2 and P3.
    return {Vx(100, 10, 104.0, 0, "Q3"), Vx(50, 12, kNone, 0, "Q2"), Vx(0, 10, 98.0, 0, "Q1")};
}

// Arcs through three points, both corners rounded on one circle (oracle: bulges of line1, line2 and line3).
constexpr double kBulge1 = -0.099019513593;
constexpr double kBulge2 = -0.146768836304;
constexpr double kBulge3 = 0.146768836304;
std::vector<V> Arc1()
{
    // Only the first two vertices carry a bulge: three vertices have two segments, and none starts
    // at the last.
    return {Vx(0, 0, kNone, kBulge1), Vx(50, 10, kNone, kBulge1), Vx(100, 0)};
}
std::vector<V> Arc2()
{
    return {Vx(0, 30, kNone, kBulge2), Vx(50, 45, kNone, kBulge2), Vx(100, 30)};
}
std::vector<V> Arc3()
{
    // Arc2 mirrored at y = 30, its top at 45 becoming a low point at 15. The mirror image turns
    // the other way, hence the same bulge with the opposite sign.
    return {Vx(0, 30, kNone, kBulge3), Vx(50, 15, kNone, kBulge3), Vx(100, 30)};
}
} // namespace kxmiddlelinetest

using namespace kxmiddlelinetest;

TEST(KxMiddleLine, ALineDigitisedTheOtherWayIsReversedAndPairsVertexByVertex)
{
    const std::vector<V> line1 = Line1();
    const std::vector<V> backwards = Line2Backwards();
    // The direction is asked twice, before and after the turn. PairUp joins the vertices by index
    // alone, so without the turn P1 would meet Q3.
    ASSERT_TRUE(KxMiddleLine::RunsAgainst(line1, backwards));
    const std::vector<V> line2 = KxMiddleLine::Reversed(backwards);
    EXPECT_FALSE(KxMiddleLine::RunsAgainst(line1, line2));
    const std::vector<KxMiddleLine::Pair> pairs = KxMiddleLine::PairUp(line1, line2, KxMiddleLine::kMeanHeight);
    ASSERT_EQ(pairs.size(), 3u);
    // numpy: midpoints [[0, 5], [50, 7], [100, 5]].
    const double expected[3][2] = {{0, 5}, {50, 7}, {100, 5}};
    const char* partners[3] = {"Q1", "Q2", "Q3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pairs[i].middle.x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(pairs[i].middle.y, expected[i][1], 1e-12) << i;
        EXPECT_EQ(pairs[i].second.name, QString::fromLatin1(partners[i]));
        EXPECT_EQ(pairs[i].middle.bulge, 0.0);
    }
}

TEST(KxMiddleLine, HeightsFollowTheRule)
{
    const std::vector<V> line2 = KxMiddleLine::Reversed(Line2Backwards());
    struct Case
    {
        int rule;
        double heights[3]; // numpy: mean, minimum, maximum of (100, 101, 102) and (98, none, 104)
    } cases[] = {
        {KxMiddleLine::kMeanHeight, {99.0, kNone, 103.0}},    {KxMiddleLine::kLowerHeight, {98.0, kNone, 102.0}},
        {KxMiddleLine::kHigherHeight, {100.0, kNone, 104.0}}, {KxMiddleLine::kHeightOfLine1, {100.0, 101.0, 102.0}},
        {KxMiddleLine::kHeightOfLine2, {98.0, kNone, 104.0}}, {7, {kNone, kNone, kNone}},
    };
    for (const Case& c : cases) {
        const std::vector<KxMiddleLine::Pair> pairs = KxMiddleLine::PairUp(Line1(), line2, c.rule);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pairs[i].middle.z, c.heights[i]) << "rule " << c.rule << " pair " << i;
    }
}

TEST(KxMiddleLine, ReversingTurnsTheArcsTheOtherWay)
{
    // The bulge of segment k moves to index n - 2 - k and changes its sign. With four vertices the
    // 0.25 at index 0 becomes -0.25 at index 2, and the -0.5 at index 2 becomes 0.5 at index 0.
    const std::vector<V> line = {Vx(0, 0, kNone, 0.25), Vx(10, 0), Vx(20, 5, kNone, -0.5), Vx(30, 5)};
    const std::vector<V> reversed = KxMiddleLine::Reversed(line);
    ASSERT_EQ(reversed.size(), 4u);
    EXPECT_EQ(reversed[0].x, 30.0);
    EXPECT_EQ(reversed[0].bulge, 0.5) << "the arc 20/5 -> 30/5 run backwards";
    EXPECT_EQ(reversed[1].bulge, 0.0);
    EXPECT_EQ(reversed[2].bulge, -0.25);
    EXPECT_EQ(reversed[3].bulge, 0.0);
    // Only order and sign change, so a second turn gives back the exact values and no tolerance is
    // needed.
    const std::vector<V> twice = KxMiddleLine::Reversed(reversed);
    for (std::size_t k = 0; k < line.size(); ++k)
        EXPECT_EQ(twice[k].bulge, line[k].bulge);
}

TEST(KxMiddleLine, LeftOutVerticesRepairTheRestInOrderAndEndTheirArcs)
{
    std::vector<V> line1 = Arc1();
    line1.push_back(Vx(150, 0, kNone, 0.0, "P4"));
    // One flag for each vertex. Without the vertex at (50, 10) the first segment would run
    // straight on to (100, 0), where its old bulge would describe a different arc, so it is set to
    // 0.
    const std::vector<V> kept = KxMiddleLine::Kept(line1, {true, false, true, true});
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].bulge, 0.0) << "its arc ended at the vertex left out";
    EXPECT_EQ(kept[1].x, 100.0);
    // Lines of different lengths: only the shorter count pairs.
    const std::vector<KxMiddleLine::Pair> pairs = KxMiddleLine::PairUp(kept, Line1(), KxMiddleLine::kMeanHeight);
    ASSERT_EQ(pairs.size(), 3u);
    // The second vertex kept is (100, 0) and meets P2 at (50, 2): the middle is (75, 1).
    EXPECT_NEAR(pairs[1].middle.x, 75.0, 1e-12);
    EXPECT_NEAR(pairs[1].middle.y, 1.0, 1e-12);
    // Three vertices against one give one pair; the two left over are dropped without an error.
    EXPECT_EQ(KxMiddleLine::PairUp(Line1(), {Vx(0, 1)}, 0).size(), 1u);
}

TEST(KxMiddleLine, ArcsTurningTheSameWayGiveTheMeanRadius)
{
    const std::vector<KxMiddleLine::Pair> pairs = KxMiddleLine::PairUp(Arc1(), Arc2(), KxMiddleLine::kMeanHeight);
    ASSERT_EQ(pairs.size(), 3u);
    // numpy: radius 130 and 90.833333333 (clockwise, positive); the middle arc has their mean 110.416666667 and
    // between the middle vertices (0, 15) and (50, 27.5) the bulge -0.118325458687.
    EXPECT_NEAR(KxMiddleLine::ArcOf(Arc1()[0], Arc1()[1]).radius, 130.0, 1e-8);
    EXPECT_NEAR(KxMiddleLine::ArcOf(Arc2()[0], Arc2()[1]).radius, 90.833333333, 1e-8);
    // Three pairs have two segments between them, and each gets one arc.
    const std::vector<KxMiddleLine::Arc> arcs = KxMiddleLine::MiddleArcs(pairs);
    ASSERT_EQ(arcs.size(), 2u);
    for (const KxMiddleLine::Arc& arc : arcs) {
        EXPECT_NEAR(arc.radius, 110.416666667, 1e-8);
        EXPECT_FALSE(arc.longArc);
    }
    // PairUp has already written the bulge into the middle vertex. The chord from (0, 15) to (50,
    // 27.5) is 51.54 long, so at radius 110.417 the arc rises by 3.049, and 3.049 / 25.77 =
    // 0.1183. The bulge is negative where the radius is positive, both for clockwise.
    EXPECT_NEAR(pairs[0].middle.bulge, -0.118325458687, 1e-11);
    EXPECT_EQ(pairs[2].middle.bulge, 0.0) << "the last vertex has no segment after it";
}

// A radius of 0 stands for a straight segment. A mean is taken only when both sides are arcs
// turning the same way; radii of opposite sign, or one side without an arc, give 0.
TEST(KxMiddleLine, ArcsTurningOppositeWaysOrAStraightSegmentGiveAStraightMiddleSegment)
{
    const struct
    {
        std::vector<V> line2;
        const char* what;
    } cases[] = {{Arc3(), "arcs turning the other way"}, {Line1(), "a straight line"}};
    for (const auto& c : cases) {
        const std::vector<KxMiddleLine::Pair> pairs = KxMiddleLine::PairUp(Arc1(), c.line2, 0);
        for (const KxMiddleLine::Arc& arc : KxMiddleLine::MiddleArcs(pairs))
            EXPECT_EQ(arc.radius, 0.0) << c.what;
    }
}

TEST(KxMiddleLine, TheNearestVertexIsTheFirstOfEquallyNearOnes)
{
    // The first and the last vertex lie on the same spot, as in a closed line. A later vertex must
    // be truly nearer to replace an earlier one, so index 0 wins over 2.
    const std::vector<V> line = {Vx(0, 0), Vx(10, 0), Vx(0, 0)};
    EXPECT_EQ(KxMiddleLine::NearestVertex(line, 1, 0), 0);
    EXPECT_EQ(KxMiddleLine::NearestVertex(line, 9, 0), 1);
    // An empty line has no nearest vertex and gives -1, so callers must check before using it as
    // an index. In the same way an empty line never counts as running against another.
    EXPECT_EQ(KxMiddleLine::NearestVertex({}, 0, 0), -1);
    EXPECT_FALSE(KxMiddleLine::RunsAgainst(line, {}));
}
