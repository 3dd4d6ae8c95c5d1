// One segment of a vertex list on its own, and the meeting of two segments of a parallel under clean-up in its
// three forms: measured and listed, inserted with a shared identifier, resolved by cutting out what lies between.
// Expected values by hand.

#include "sheet/KxDrawSheet.h"

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace
{
/// x, y, z, bulge of one vertex.
struct IntersectParaTestVertex
{
    // The bulge is the tangent of a quarter of the arc's sweep, positive counter-clockwise: 0 is a
    // straight segment, 1 a half circle counter-clockwise, -1 a half circle clockwise. It belongs
    // to the segment that starts at the vertex. A z of 1e100 means that the vertex has no height.
    double x, y, z, bulge;
};

// Fills the three parallel arrays of a line, one entry per vertex in each. Without given kinds
// each vertex gets kind 0.
KxDrawSheet::ParaLine IntersectParaTestLine(const std::vector<IntersectParaTestVertex>& points,
                                            std::vector<int> kinds = {})
{
    KxDrawSheet::ParaLine line;
    for (const IntersectParaTestVertex& p : points) {
        tagPOLYVERTEX v{};
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        v.bulge = p.bulge;
        // A gap other than zero lets the tests tell a vertex taken over as it was from one made
        // anew, whose gap is 0.
        v.gap = 0.5;
        // The map starts as the identity, vertex k to k, so after an insertion it shows which
        // original vertex each entry goes back to.
        line.indexMap.push_back(static_cast<std::int64_t>(line.vertices.size()));
        line.vertices.push_back(v);
    }
    line.kinds = kinds.empty() ? std::vector<int>(points.size(), 0) : std::move(kinds);
    return line;
}

// Rounds to nine decimals so that computed crossings can be compared exactly with points written
// by hand. A rounded -0.0 does no harm, since it compares equal to 0.0.
std::vector<std::pair<double, double>> IntersectParaTestPoints(const KxDrawSheet::ParaLine& line)
{
    std::vector<std::pair<double, double>> points;
    for (const tagPOLYVERTEX& v : line.vertices)
        points.emplace_back(std::round(v.x * 1e9) / 1e9, std::round(v.y * 1e9) / 1e9);
    return points;
}

using IntersectParaTestPointList = std::vector<std::pair<double, double>>;

/// East 10, north 5, west 5, then south through the first leg at (5, 0): segments 0 and 3 cross there.
KxDrawSheet::ParaLine IntersectParaTestHook()
{
    // The crossing halves both legs, 5 along each. Leg 0 rises from 0 to 10 and leg 3 falls from
    // 20 to 0. The missing height at (10, 5) touches legs 1 and 2 only, so it doesn't affect the
    // crossing.
    return IntersectParaTestLine({{0, 0, 0, 0}, {10, 0, 10, 0}, {10, 5, 1e100, 0}, {5, 5, 20, 0}, {5, -5, 0, 0}});
}
} // namespace

TEST(KxDrawSheetIntersectParaTest, VertexSegmentOfALineAndOfAnArc)
{
    const std::vector<tagPOLYVERTEX> line = IntersectParaTestLine({{0, 0, 1, 0}, {3, 4, 2, 1}, {5, 4, 3, 0}}).vertices;
    // Starts with one stale vertex, so the size of 2 after the call shows that the old content is
    // replaced and not appended to.
    std::vector<tagPOLYVERTEX> segment{tagPOLYVERTEX{}};
    // The radius and the large-arc flag start at 7 so that the zeros expected for a straight
    // segment must have been written by the call.
    double length = 0, radius = 7;
    unsigned largeArc = 7;
    KxPoint normal, centre;
    KxRect box;
    box.SetRectEmpty();
    ASSERT_EQ(KxDrawSheet::GetVertexSegment(line, 0, &segment, &length, &radius, &largeArc, 0, &normal, &centre, &box),
              1);
    ASSERT_EQ(segment.size(), 2u);
    EXPECT_EQ(segment[1].z, 2.0);
    EXPECT_EQ(segment[0].gap, 0.0) << "gap and flags are not carried";
    EXPECT_DOUBLE_EQ(length, 5.0);
    EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(largeArc, 0u);
    // The direction is (3, 4) / 5 = (0.6, 0.8), and the normal is that turned clockwise, to the
    // right of the travel. For a straight segment the centre is the midpoint, here x = 1.5.
    EXPECT_DOUBLE_EQ(normal.x, 0.8);
    EXPECT_DOUBLE_EQ(normal.y, -0.6);
    EXPECT_DOUBLE_EQ(centre.x, 1.5);

    // The half circle counter-clockwise from (3, 4) to (5, 4) around (4, 4): bulge 1, signed radius -1.
    ASSERT_EQ(KxDrawSheet::GetVertexSegment(line, 1, &segment, &length, &radius, &largeArc, 0, &normal, &centre, &box),
              1);
    EXPECT_EQ(segment[0].bulge, 1.0);
    EXPECT_EQ(segment[1].bulge, 0.0);
    // Bulge 1 gives a sweep of 4 * atan(1) = pi. With the chord of 2 as diameter the radius is 1,
    // so the length is pi. The radius carries a minus sign for the counter-clockwise turn.
    EXPECT_NEAR(length, std::numbers::pi, 1e-9);
    EXPECT_NEAR(radius, -1.0, 1e-12);
    EXPECT_EQ(largeArc, 1u);
    EXPECT_NEAR(centre.x, 4.0, 1e-12);
    EXPECT_NEAR(centre.y, 4.0, 1e-12);
    EXPECT_NEAR(normal.y, -1.0, 1e-12);
    // The box isn't emptied between the two calls, so it spans (0, 0), (3, 4) and (5, 4). The
    // arc's lowest point (4, 3) lies inside that anyway.
    EXPECT_DOUBLE_EQ(box.Width(), 5.0) << "the box grew by the ends of both segments";
    EXPECT_DOUBLE_EQ(box.Height(), 4.0);

    // The 1 after the three null outputs asks for chords in place of the arc. The outputs a caller
    // doesn't need may be null.
    ASSERT_EQ(KxDrawSheet::GetVertexSegment(line, 1, &segment, nullptr, nullptr, nullptr, 1, nullptr, nullptr, nullptr),
              1);
    ASSERT_GT(segment.size(), 5u) << "approximated by chords";
    EXPECT_EQ(segment.back().x, 5.0);
    for (const tagPOLYVERTEX& v : segment)
        EXPECT_NEAR(std::hypot(v.x - 4.0, v.y - 4.0), 1.0, 1e-12);

    // Three vertices make segments 0 and 1. Index 2 names the last vertex, which starts no
    // segment. A refused index also empties the output, so no earlier segment is left in it.
    for (const std::int64_t index : {-1, 2}) {
        EXPECT_EQ(KxDrawSheet::GetVertexSegment(line, index, &segment, &length, nullptr, nullptr, 0, nullptr, nullptr,
                                                nullptr),
                  0)
            << index;
        EXPECT_TRUE(segment.empty()) << index;
    }
}

TEST(KxDrawSheetIntersectParaTest, CollectingMeasuresAndListsEachCrossingOnce)
{
    KxDrawSheet::ParaLine line = IntersectParaTestHook();
    const std::vector<tagPOLYVERTEX> before = line.vertices;
    std::vector<KxDrawSheet::ParaCrossing> crossings;
    KxDrawSheet::ParaSearch search;
    search.collect = 1;
    KxDrawSheet::ParaHit hit;
    EXPECT_EQ(KxDrawSheet::IntersectPara(line, search, &crossings, nullptr, &hit), 0)
        << "without keepSearching the search ends at segment 2, which never meets segment 0";
    // Segment 1 shares a vertex with segment 0, so the search starts at 2. With this flag a
    // candidate without a crossing is passed over and the search goes on to 3.
    search.keepSearching = 1;
    ASSERT_EQ(KxDrawSheet::IntersectPara(line, search, &crossings, nullptr, &hit), 1);
    EXPECT_EQ(hit.j, 3);
    // The distance is how far segment i must be extended to reach the crossing, so it is 0 for one
    // that lies on the segment.
    EXPECT_EQ(hit.distance, 0.0);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_EQ(crossings[0].i, 0);
    EXPECT_EQ(crossings[0].j, 3);
    EXPECT_DOUBLE_EQ(crossings[0].alongI, 5.0);
    EXPECT_DOUBLE_EQ(crossings[0].alongJ, 5.0);
    // Looks at the same pair from the other side, from segment 3 back to 0. The list is kept from
    // the call before, because the duplicate can only be noticed against it.
    search.i = 3;
    search.direction = -1;
    search.firstJ = 0;
    ASSERT_EQ(KxDrawSheet::IntersectPara(line, search, &crossings, nullptr, &hit), 1);
    EXPECT_EQ(crossings.size(), 1u) << "the pair in the other order is not listed again";
    EXPECT_EQ(IntersectParaTestPoints(line), IntersectParaTestPoints({before, line.kinds, line.indexMap}));

    // The last leg ending 0.0005 above the first one: the crossing falls within the tolerance of its end.
    KxDrawSheet::ParaLine shortHook =
        IntersectParaTestLine({{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 5, 0, 0}, {5, 5, 0, 0}, {5, 0.0005, 0, 0}});
    // Back to the defaults, or the start at segment 3 and the backward direction would carry over
    // into this search.
    search = {};
    search.collect = 1;
    search.keepSearching = 1;
    EXPECT_EQ(KxDrawSheet::IntersectPara(shortHook, search, &crossings, nullptr, &hit), 0);
}

TEST(KxDrawSheetIntersectParaTest, InsertingPutsACopyIntoEachSegmentWithOneIdentifier)
{
    KxDrawSheet::ParaLine line = IntersectParaTestHook();
    line.vertices[1].z = 10.0;
    // Two crossings found earlier, which the insertion must renumber. Their distances on leg 3,
    // 1.0 and 0.5, are less than the 5 at which it is split, so both stay on its first part.
    std::vector<KxDrawSheet::ParaCrossing> crossings{{1, 3, 2.0, 1.0}, {3, 4, 0.5, 0.5}};
    int nextId = -1;
    KxDrawSheet::ParaSearch search;
    // With neither collect nor resolve set, the call inserts.
    search.firstJ = 3;
    ASSERT_EQ(KxDrawSheet::IntersectPara(line, search, &crossings, &nextId, nullptr), 1);
    EXPECT_EQ(IntersectParaTestPoints(line),
              (IntersectParaTestPointList{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 0}, {5, -5}}));
    // Both copies carry the same -1, which ties the two passes through (5, 0) together. The
    // counter runs downwards and moves once per crossing, not once per copy.
    EXPECT_EQ(line.kinds, (std::vector<int>{0, -1, 0, 0, 0, -1, 0}));
    EXPECT_EQ(nextId, -2);
    // A copy takes the original index of the vertex that starts the split segment, here 0 and 3.
    EXPECT_EQ(line.indexMap, (std::vector<std::int64_t>{0, 0, 1, 2, 3, 3, 4}));
    // Heights: 5 along the first leg (0 to 10), 10 along the last (20 to 0).
    EXPECT_DOUBLE_EQ(line.vertices[1].z, 7.5);
    // Both passes get the mean of the two heights, (5 + 10) / 2 = 7.5, so they agree at the
    // crossing.
    EXPECT_DOUBLE_EQ(line.vertices[5].z, 7.5);
    EXPECT_EQ(line.vertices[1].gap, 0.0);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_EQ(crossings[0].i, 2) << "moved on by the copy inserted before it";
    EXPECT_EQ(crossings[0].j, 4);
    // Leg 3 moves to 4 because of the copy in leg 0. Leg 4 lies behind both copies and moves to 6.
    EXPECT_EQ(crossings[1].i, 4);
    EXPECT_EQ(crossings[1].j, 6);

    // A height missing at an end of either segment leaves the crossing without one.
    KxDrawSheet::ParaLine unset = IntersectParaTestHook();
    // This is the end of leg 3. The mark 1e100 must be passed on as it is, since a mean with it
    // would look like a real height.
    unset.vertices[4].z = 1e100;
    ASSERT_EQ(KxDrawSheet::IntersectPara(unset, search, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(unset.vertices[1].z, 1e100);
    EXPECT_EQ(unset.kinds, std::vector<int>(7, 0)) << "no identifiers without a counter";
}

TEST(KxDrawSheetIntersectParaTest, InsertingIntoAnArcSplitsItsSweep)
{
    // A clockwise half circle from (0, 0) over (5, 5) to (10, 0), then down from (10, 0) to (10, -1), west to (5,
    // -1) and north through the arc's top at (5, 5).
    KxDrawSheet::ParaLine line =
        IntersectParaTestLine({{0, 0, 0, -1}, {10, 0, 0, 0}, {10, -1, 0, 0}, {5, -1, 0, 0}, {5, 8, 0, 0}});
    KxDrawSheet::ParaSearch search;
    search.firstJ = 3;
    ASSERT_EQ(KxDrawSheet::IntersectPara(line, search, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(line.vertices.size(), 7u);
    EXPECT_NEAR(line.vertices[1].x, 5.0, 1e-12);
    EXPECT_NEAR(line.vertices[1].y, 5.0, 1e-12);
    // The crossing at the top halves the sweep of -pi, and each part of -pi / 2 has the bulge
    // -tan(pi / 8). Keeping -1 on both would turn each quarter into a half circle.
    const double quarter = -std::tan(std::numbers::pi / 8.0);
    EXPECT_NEAR(line.vertices[0].bulge, quarter, 1e-12);
    EXPECT_NEAR(line.vertices[1].bulge, quarter, 1e-12);
    EXPECT_EQ(line.vertices[5].bulge, 0.0) << "the straight leg's copy";
}

TEST(KxDrawSheetIntersectParaTest, ResolvingCutsOutWhatLiesBetweenTheTwoSegments)
{
    struct Case
    {
        const char* what;
        std::vector<IntersectParaTestVertex> line;
        std::vector<int> kinds;
        KxDrawSheet::ParaSearch search;
        IntersectParaTestPointList expected;
        std::vector<int> expectedKinds;
        // Index at which the cut begins, and where the crossing's vertex then stands.
        std::int64_t removalStart;
        double collectedDistance; ///< what collect mode reports for the same search
    };
    KxDrawSheet::ParaSearch inside;
    inside.resolve = 1;
    // Extension 2 accepts a crossing beyond the end of segment i, extension 1 one before its
    // start.
    KxDrawSheet::ParaSearch beyond = inside;
    beyond.extension = 2;
    KxDrawSheet::ParaSearch before = inside;
    before.extension = 1;
    KxDrawSheet::ParaSearch backward = inside;
    backward.i = 2;
    backward.direction = -1;
    // In the third case the leg from (7, 1) to (8, -3) reaches y = 0 at x = 7 + 1 / 4, which is
    // 1.25 beyond (6, 0). In the fourth the leg from (4, 3) to (0, -1) follows y = x - 1 and meets
    // the axis at x = 1, 1 before (2, 0), so vertices 0 to 2 all give way to the crossing.
    const Case cases[] = {
        {"a short leg between two crossing legs",
         {{0, 0, 0, 0}, {10, 0, 0, 0}, {8, 2, 0, 0}, {8, -5, 0, 0}},
         {0, 1, 0, 0},
         inside,
         {{0, 0}, {8, 0}, {8, -5}},
         {0, -1, 0},
         1,
         0.0},
        {"the same from the later segment backwards",
         {{0, 0, 0, 0}, {10, 0, 0, 0}, {8, 2, 0, 0}, {8, -5, 0, 0}},
         {0, 1, 0, 0},
         backward,
         {{0, 0}, {8, 0}, {8, -5}},
         {0, -1, 0},
         1,
         0.0},
        {"the first leg extended beyond its end",
         {{0, 0, 0, 0}, {6, 0, 0, 0}, {7, 1, 0, 0}, {8, -3, 0, 0}},
         {0, 1, 0, 0},
         beyond,
         {{0, 0}, {7.25, 0}, {8, -3}},
         {0, -1, 0},
         1,
         1.25},
        {"the first leg extended before its start: the crossing takes the start's place",
         {{2, 0, 0, 0}, {5, 0, 0, 0}, {4, 3, 0, 0}, {0, -1, 0, 0}},
         {0, 0, 0, 0},
         before,
         {{1, 0}, {0, -1}},
         {-1, 0},
         0,
         1.0},
    };
    for (const Case& c : cases) {
        KxDrawSheet::ParaLine measured = IntersectParaTestLine(c.line, c.kinds);
        KxDrawSheet::ParaSearch collect = c.search;
        // The same search is run first for measuring, on a line of its own, and then for cutting.
        collect.resolve = 0;
        collect.collect = 1;
        KxDrawSheet::ParaHit hit;
        ASSERT_EQ(KxDrawSheet::IntersectPara(measured, collect, nullptr, nullptr, &hit), 1) << c.what;
        EXPECT_NEAR(hit.distance, c.collectedDistance, 1e-12) << c.what;
        EXPECT_EQ(measured.vertices.size(), c.line.size()) << c.what << ": collecting changes nothing";

        KxDrawSheet::ParaLine line = IntersectParaTestLine(c.line, c.kinds);
        int nextId = -1;
        // Cleared so that the removal start checked below comes from the resolving call.
        hit = {};
        ASSERT_EQ(KxDrawSheet::IntersectPara(line, c.search, nullptr, &nextId, &hit), 1) << c.what;
        EXPECT_EQ(IntersectParaTestPoints(line), c.expected) << c.what;
        EXPECT_EQ(line.kinds, c.expectedKinds) << c.what;
        EXPECT_EQ(line.indexMap.size(), line.vertices.size()) << c.what;
        EXPECT_EQ(hit.removalStart, c.removalStart) << c.what;
    }
}

TEST(KxDrawSheetIntersectParaTest, ResolvingRenumbersTheListedCrossingsAndDropsTheResolvedPair)
{
    // A zigzag whose legs 0 and 2 cross at (8, 0); leg 4 crosses leg 5's start region elsewhere.
    KxDrawSheet::ParaLine line = IntersectParaTestLine(
        {{0, 0, 0, 0}, {10, 0, 0, 0}, {8, 2, 0, 0}, {8, -5, 0, 0}, {20, -5, 0, 0}, {20, 5, 0, 0}, {15, -10, 0, 0}});
    // Vertices 1 and 2 give way to one at (8, 0), so 7 become 6 and segments from 3 on move down
    // by one: the pair (3, 5) becomes (2, 4). The pair (1, 4) goes with leg 1.
    std::vector<KxDrawSheet::ParaCrossing> crossings{{0, 2, 8.0, 2.0}, {3, 5, 8.0, 1.0}, {1, 4, 1.0, 1.0}};
    KxDrawSheet::ParaSearch search;
    search.resolve = 1;
    ASSERT_EQ(KxDrawSheet::IntersectPara(line, search, &crossings, nullptr, nullptr), 1);
    EXPECT_EQ(line.vertices.size(), 6u);
    ASSERT_EQ(crossings.size(), 1u) << "the resolved pair and the crossing on the removed leg go";
    EXPECT_EQ(crossings[0].i, 2);
    EXPECT_EQ(crossings[0].j, 4);
}

TEST(KxDrawSheetIntersectParaTest, NothingHappensWithoutAnAcceptedSegment)
{
    KxDrawSheet::ParaLine line = IntersectParaTestHook();
    const std::vector<std::pair<double, double>> points = IntersectParaTestPoints(line);
    KxDrawSheet::ParaSearch search;
    search.resolve = 1;
    search.keepSearching = 1;
    // Segment -1 doesn't exist, and 4 is the last vertex, which starts none. Segment 1 is valid,
    // but the one candidate after its neighbour, segment 3, runs parallel to it.
    for (const std::int64_t i : {-1, 4, 1}) {
        search.i = i;
        EXPECT_EQ(KxDrawSheet::IntersectPara(line, search, nullptr, nullptr, nullptr), 0) << i;
        EXPECT_EQ(IntersectParaTestPoints(line), points) << i;
    }
    KxDrawSheet::ParaLine reversed = IntersectParaTestHook();
    // Kind 1 marks the segment as reversed. Otherwise segments 0 and 3 would cross at (5, 0) and
    // be resolved.
    reversed.kinds[3] = 1;
    search.i = 0;
    EXPECT_EQ(KxDrawSheet::IntersectPara(reversed, search, nullptr, nullptr, nullptr), 0)
        << "a reversed segment j is skipped";
}

TEST(KxDrawSheetIntersectParaTest, ASecondMeetingWithAnArcCountsWhenTheFirstLiesAtAVertex)
{
    // A clockwise half circle around (5, 0) of radius 5 from (0, 0) over the top to (10, 0), then to (12, 3),
    // west to (1, 3) on the circle, north. Segment 2 meets the arc at its own end (1, 3), which does not count,
    // and at (9, 3): 3 along it and 5 * (pi - atan2(3, 4)) along the arc.
    KxDrawSheet::ParaLine line =
        IntersectParaTestLine({{0, 0, 0, -1}, {10, 0, 0, 0}, {12, 3, 0, 0}, {1, 3, 0, 0}, {1, 5, 0, 0}});
    std::vector<KxDrawSheet::ParaCrossing> crossings;
    KxDrawSheet::ParaSearch search;
    search.firstJ = 2;
    search.collect = 1;
    KxDrawSheet::ParaHit hit;
    // The return value counts the geometric meetings, including the one at the vertex (1, 3) that
    // isn't listed, so it can exceed the number of crossings added.
    ASSERT_EQ(KxDrawSheet::IntersectPara(line, search, &crossings, nullptr, &hit), 2) << "both meeting points";
    EXPECT_EQ(hit.j, 2);
    ASSERT_EQ(crossings.size(), 1u);
    // Measured along the arc from its start: from the angle pi at (0, 0) clockwise to atan2(3, 4)
    // at (9, 3), about 2.498 * 5 = 12.49. On the straight leg it is 12 - 9 = 3.
    EXPECT_NEAR(crossings[0].alongI, 5.0 * (std::numbers::pi - std::atan2(3.0, 4.0)), 1e-9);
    EXPECT_NEAR(crossings[0].alongJ, 3.0, 1e-9);
}
