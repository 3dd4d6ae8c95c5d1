// Tests of KxDtmSlopeSection: the daylight line of pits, deposits and slopes over small grid terrains whose
// daylight lines are known in closed form (plane slopes meeting plane terrain facets; worked by hand below).

#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmSlopeSection.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
/// Base points (validity 7) and a 31 x 31 grid of model points at 1 m from (0, 0) with heights from the ground
/// function, triangulated.
struct SlopeSectionTerrain
{
    SlopeSectionTerrain(const std::vector<std::array<double, 3>>& base, const std::function<double(double, double)>& ground)
    {
        for (std::size_t i = 0; i < base.size(); ++i)
            baseIndices.push_back(store.AddPoint(QStringLiteral("B%1").arg(i + 1).toStdU16String().c_str(), 7,
                                                 base[i][0], base[i][1], base[i][2], nullptr, nullptr, -1, nullptr,
                                                 1));
        for (int i = 0; i < 31 * 31; ++i) {
            const double x = i % 31, y = i / 31;
            store.AddPoint(QStringLiteral("G%1").arg(i + 1).toStdU16String().c_str(), 0x87, x, y, ground(x, y),
                           nullptr, nullptr, -1, nullptr, 1);
        }
        built = facade.GetDtmBase()->TriangulateAll(0, feedback, 0.0, 0) == 1;
    }
    /// The base polyline through the base points in the order given (an index repeated closes it).
    KxDtmSlopeBase Base(const std::vector<int>& order, double first, double second) const
    {
        KxDtmSlopeBase base;
        for (const int i : order) {
            base.points.push_back(baseIndices[static_cast<std::size_t>(i)]);
            if (first != 0.0)
                base.first.push_back(first);
            if (second != 0.0)
                base.second.push_back(second);
        }
        return base;
    }
    int Compute(const KxDtmSlopeBase& base, int mode, KxDtmDaylightLine& line)
    {
        KxDtmSlopeSection section(*facade.GetDtmBase(), feedback);
        return section.GetSlopeSection(base, mode, line);
    }
    KxPointArray store{100, 0};
    KxDtmFacade facade{&store};
    KxRecordingFeedback feedback;
    std::vector<std::int64_t> baseIndices;
    bool built = false;
};

double SlopeFlatGround(double, double)
{
    return 0.0;
}

/// The pit floor 10..20 x 10..20 at -2 m: corners south-west, south-east, north-east, north-west.
const std::vector<std::array<double, 3>> kSlopePitFloor = {
    {{10, 10, -2}}, {{20, 10, -2}}, {{20, 20, -2}}, {{10, 20, -2}}};

/// Whether (x, y) lies on the outline of the axis-parallel square lo..hi (within 1e-6 m).
bool SlopeOnSquare(double x, double y, double lo, double hi)
{
    const bool inX = x > lo - 1e-6 && x < hi + 1e-6, inY = y > lo - 1e-6 && y < hi + 1e-6;
    return (inX && inY) && (std::fabs(x - lo) < 1e-6 || std::fabs(x - hi) < 1e-6 || std::fabs(y - lo) < 1e-6 ||
                            std::fabs(y - hi) < 1e-6);
}
} // namespace

// A floor 2 m below flat terrain with gradient g everywhere: each side's slope reaches the terrain after 2 / g, so
// the daylight line is the floor square offset by 2 / g, its corners on the bisectors (corner = floor corner
// shifted by 2 / g in x and y). Counter-clockwise order puts the outside on the right; clockwise order puts the
// slopes inside, giving the square shrunk by 2 / g.
TEST(KxDtmSlopeSectionTest, PitFloorUnderFlatTerrainGivesOffsetSquare)
{
    struct Case
    {
        std::vector<int> order;
        double gradient;
        double lo, hi; // expected daylight square
        std::array<std::array<double, 2>, 4> corners;
    };
    const std::vector<Case> cases = {
        // 2 / 0.8 = 2.5: square 7.5..22.5.
        {{0, 1, 2, 3, 0}, 0.8, 7.5, 22.5, {{{7.5, 7.5}, {22.5, 7.5}, {22.5, 22.5}, {7.5, 22.5}}}},
        // 2 / 1 = 2: square 8..22.
        {{0, 1, 2, 3, 0}, 1.0, 8.0, 22.0, {{{8, 8}, {22, 8}, {22, 22}, {8, 22}}}},
        // Reversed order, 2 / 1 inside: square 12..18.
        {{0, 3, 2, 1, 0}, 1.0, 12.0, 18.0, {{{12, 12}, {12, 18}, {18, 18}, {18, 12}}}},
    };
    for (const Case& c : cases) {
        SlopeSectionTerrain terrain(kSlopePitFloor, SlopeFlatGround);
        ASSERT_TRUE(terrain.built);
        KxDtmDaylightLine line;
        EXPECT_EQ(terrain.Compute(terrain.Base(c.order, c.gradient, 0.0), KxDtmSlopeSection::kBuild, line), 1)
            << c.gradient;
        ASSERT_EQ(line.vertexPoints.size(), 5u);
        for (std::size_t v = 0; v < 5; ++v) {
            const unsigned at = line.vertexPoints[v];
            ASSERT_LT(at, line.x.size());
            EXPECT_NEAR(line.x[at], c.corners[v % 4][0], 1e-6) << "vertex " << v;
            EXPECT_NEAR(line.y[at], c.corners[v % 4][1], 1e-6) << "vertex " << v;
            EXPECT_NEAR(line.z[at], 0.0, 1e-6);
        }
        EXPECT_EQ(line.vertexPoints.back() + 1, line.x.size());
        // The points between the corners are where the grid lines cross the square's sides.
        EXPECT_GT(line.x.size(), 5u);
        for (std::size_t i = 0; i < line.x.size(); ++i) {
            EXPECT_TRUE(SlopeOnSquare(line.x[i], line.y[i], c.lo, c.hi)) << line.x[i] << " " << line.y[i];
            EXPECT_NEAR(line.z[i], 0.0, 1e-6);
        }
        EXPECT_TRUE(line.failing.empty());
        EXPECT_TRUE(terrain.feedback.Questions().empty());
    }
}

// A ridge z = 6 - 0.2 |x - 15| runs north-south across the slope of the base (5, 20, 0) -> (25, 20, 0), which rises
// southwards at 1: the slope plane is z = 20 - y, so the daylight line is y = 20 - z on the two facets, meeting
// the ridge at (15, 14, 6); the end vertices reach the terrain at (5, 16, 4) and (25, 16, 4).
TEST(KxDtmSlopeSectionTest, RidgeBetweenVerticesGivesPointOnRidge)
{
    const auto ridge = [](double x, double) { return 6.0 - 0.2 * std::fabs(x - 15.0); };
    SlopeSectionTerrain terrain({{{5, 20, 0}}, {{25, 20, 0}}}, ridge);
    ASSERT_TRUE(terrain.built);
    KxDtmDaylightLine line;
    EXPECT_EQ(terrain.Compute(terrain.Base({0, 1}, 1.0, 0.0), KxDtmSlopeSection::kBuild, line), 1);
    ASSERT_EQ(line.vertexPoints.size(), 2u);
    const unsigned last = line.vertexPoints[1];
    ASSERT_EQ(last + 1, line.x.size());
    EXPECT_NEAR(line.x[0], 5.0, 1e-6);
    EXPECT_NEAR(line.y[0], 16.0, 1e-6);
    EXPECT_NEAR(line.z[0], 4.0, 1e-6);
    EXPECT_NEAR(line.x[last], 25.0, 1e-6);
    EXPECT_NEAR(line.y[last], 16.0, 1e-6);
    bool onRidge = false;
    for (std::size_t i = 0; i < line.x.size(); ++i) {
        EXPECT_NEAR(line.y[i], 20.0 - line.z[i], 1e-6) << i;
        EXPECT_NEAR(line.z[i], ridge(line.x[i], line.y[i]), 1e-6) << i;
        if (i > 0) {
            EXPECT_GT(line.x[i], line.x[i - 1]);
        }
        onRidge = onRidge || (std::fabs(line.x[i] - 15.0) < 1e-6 && std::fabs(line.y[i] - 14.0) < 1e-6);
    }
    EXPECT_TRUE(onRidge);
}

// A segment that climbs 7 m over 1 m is steeper than a slope of 1: the vertex whose slope needs it fails. Build
// mode stops at the first failing vertex; the vertices-only mode goes on and lists the last vertex too.
TEST(KxDtmSlopeSectionTest, SegmentSteeperThanSlopeFails)
{
    struct Case
    {
        int mode;
        std::vector<int> failing;
    };
    for (const Case& c : {Case{KxDtmSlopeSection::kBuild, {1}}, Case{KxDtmSlopeSection::kCheck, {1}},
                          Case{KxDtmSlopeSection::kVerticesOnly, {1, 2}}}) {
        SlopeSectionTerrain terrain({{{10, 10, -2}}, {{20, 10, -2}}, {{21, 10, 5}}}, SlopeFlatGround);
        ASSERT_TRUE(terrain.built);
        KxDtmDaylightLine line;
        EXPECT_EQ(terrain.Compute(terrain.Base({0, 1, 2}, 1.0, 0.0), c.mode, line), 0);
        EXPECT_EQ(line.failing, c.failing) << c.mode;
    }
}

// With a fixed height of 0 the slopes end there. The base (10, 10, -2) -> (20, 10, 2) passes the fixed height at
// (15, 10, 0). By hand: the cut plane (gradient 0.5) of the segment has level direction (0.6, 0.8) (run 4/0.5 = 8
// across over plan length 10), so the first vertex's slope reaches 0 after 2 / 0.5 = 4 m at (10 + 4 * 0.8,
// 10 - 4 * 0.6) = (13.2, 7.6); the embankment plane (-0.5) has level direction (0.6, -0.8) and the last vertex's
// point lies at (20 - 4 * 0.8, 10 - 4 * 0.6) = (16.8, 7.6).
TEST(KxDtmSlopeSectionTest, FixedHeightEndsSlopesAndSplitsCrossingSegment)
{
    SlopeSectionTerrain terrain({{{10, 10, -2}}, {{20, 10, 2}}}, SlopeFlatGround);
    ASSERT_TRUE(terrain.built);
    KxDtmSlopeBase base = terrain.Base({0, 1}, 0.5, -0.5);
    base.hasFixedHeight = true;
    base.fixedHeight = 0.0;
    KxDtmDaylightLine line;
    EXPECT_EQ(terrain.Compute(base, KxDtmSlopeSection::kBuild, line), 1);
    const std::vector<std::array<double, 3>> expected = {{{13.2, 7.6, 0}}, {{15, 10, 0}}, {{16.8, 7.6, 0}}};
    ASSERT_EQ(line.x.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(line.x[i], expected[i][0], 1e-9) << i;
        EXPECT_NEAR(line.y[i], expected[i][1], 1e-9) << i;
        EXPECT_NEAR(line.z[i], expected[i][2], 1e-9) << i;
    }
    EXPECT_EQ(line.vertexPoints, (std::vector<unsigned>{0, 2}));
}

// A deposit edge 20 m up over terrain z = 0.1 y, its embankment (gradient -0.5) falling northwards off the grid
// (0..30): no slope meets the terrain. Preview puts each vertex's substitute on the slope at the terrain height
// under the vertex: the far point lies at the lowest model height 0 after 20 / 0.5 = 40 m, the terrain under the
// vertices is 2.5, so k = (2.5 - 20) / (0 - 20) = 0.875 and the substitute lies 35 m north at 2.5. The vertices-
// only mode puts unset points instead.
TEST(KxDtmSlopeSectionTest, PreviewGivesSubstitutesForMissingEmbankment)
{
    const auto rising = [](double, double y) { return 0.1 * y; };
    SlopeSectionTerrain terrain({{{25, 25, 20}}, {{5, 25, 20}}}, rising);
    ASSERT_TRUE(terrain.built);
    KxDtmDaylightLine line;
    EXPECT_EQ(terrain.Compute(terrain.Base({0, 1}, 0.0, -0.5), KxDtmSlopeSection::kPreview, line), 0);
    EXPECT_EQ(line.failing, (std::vector<int>{0, 1}));
    ASSERT_EQ(line.x.size(), 2u);
    EXPECT_NEAR(line.x[0], 25.0, 1e-9);
    EXPECT_NEAR(line.y[0], 60.0, 1e-9);
    EXPECT_NEAR(line.z[0], 2.5, 1e-9);
    EXPECT_NEAR(line.x[1], 5.0, 1e-9);
    EXPECT_NEAR(line.y[1], 60.0, 1e-9);

    EXPECT_EQ(terrain.Compute(terrain.Base({0, 1}, 0.0, -0.5), KxDtmSlopeSection::kVerticesOnly, line), 0);
    ASSERT_EQ(line.x.size(), 2u);
    EXPECT_EQ(line.x[0], 1e100);
    EXPECT_EQ(line.z[1], 1e100);

    EXPECT_EQ(terrain.Compute(terrain.Base({0, 1}, 0.0, -0.5), KxDtmSlopeSection::kBuild, line), 0);
    EXPECT_EQ(line.failing, (std::vector<int>{0}));
    EXPECT_TRUE(line.x.empty());
}

// The terrain ray: from (15, 15, -2) at bearing 100 gon (east) rising at 45 degrees (zenith 50 gon) the flat
// terrain at 0 is met 2 m east; straight down (zenith 200 gon) from above it is met below the start.
TEST(KxDtmSlopeSectionTest, RayMeetsTerrainNearestStart)
{
    SlopeSectionTerrain terrain({}, SlopeFlatGround);
    ASSERT_TRUE(terrain.built);
    KxDtmSlopeSection section(*terrain.facade.GetDtmBase(), terrain.feedback);
    struct Case
    {
        std::array<double, 3> start;
        double bearing, zenith;
        int result;
        std::array<double, 3> hit;
    };
    const std::vector<Case> cases = {
        {{{15, 15, -2}}, 100.0, 50.0, 1, {{17, 15, 0}}},
        {{{15, 15, 2}}, 0.0, 150.0, 1, {{15, 17, 0}}},
        {{{15.3, 15.6, 5}}, 0.0, 200.0, 1, {{15.3, 15.6, 0}}},
        // Horizontal at 1 m above the terrain: no hit.
        {{{15, 15, 1}}, 100.0, 100.0, 0, {{15, 15, 1}}},
    };
    for (const Case& c : cases) {
        double x = c.start[0], y = c.start[1], z = c.start[2];
        std::vector<double> distances, heights;
        EXPECT_EQ(section.IntersectRay(&x, &y, &z, c.bearing, c.zenith, distances, heights, 0.0), c.result);
        EXPECT_NEAR(x, c.hit[0], 1e-6);
        EXPECT_NEAR(y, c.hit[1], 1e-6);
        EXPECT_NEAR(z, c.hit[2], 1e-6);
    }
}

// A narrow U whose slopes (0.5, 2 m deep, so 4 m wide) face each other across its 2 m gap: the daylight points of
// the short side's ends lie the wrong way round, the slope folds over there and the vertex ending it is listed.
TEST(KxDtmSlopeSectionTest, SlopeFoldingOverFails)
{
    SlopeSectionTerrain terrain({{{10, 12, -2}}, {{20, 12, -2}}, {{20, 10, -2}}, {{10, 10, -2}}}, SlopeFlatGround);
    ASSERT_TRUE(terrain.built);
    KxDtmDaylightLine line;
    EXPECT_EQ(terrain.Compute(terrain.Base({0, 1, 2, 3}, 0.5, 0.0), KxDtmSlopeSection::kBuild, line), 0);
    EXPECT_EQ(line.failing, (std::vector<int>{2}));
    EXPECT_TRUE(terrain.feedback.Questions().empty());
}

// A deposit edge (5, 20, 2) -> (25, 20, 2) over terrain z = 0.2 (x - 10), which passes the edge's height at x = 20:
// west of it the edge lies above the terrain and the embankment (-0.5) falls south to y = 12 + 0.4 x, east of it
// the cut (0.5) rises to y = 28 - 0.4 x (plane 2 -/+ 0.5 (20 - y) set equal to the terrain); where the edge
// enters the terrain, (20, 20, 2) joins the line.
TEST(KxDtmSlopeSectionTest, DepositPartlyBelowTerrainUsesBothGradients)
{
    const auto tilted = [](double x, double) { return 0.2 * (x - 10.0); };
    SlopeSectionTerrain terrain({{{5, 20, 2}}, {{25, 20, 2}}}, tilted);
    ASSERT_TRUE(terrain.built);
    KxDtmDaylightLine line;
    EXPECT_EQ(terrain.Compute(terrain.Base({0, 1}, 0.5, -0.5), KxDtmSlopeSection::kBuild, line), 1);
    ASSERT_EQ(line.vertexPoints.size(), 2u);
    ASSERT_EQ(line.vertexPoints[1] + 1, line.x.size());
    EXPECT_NEAR(line.y[0], 14.0, 1e-6);
    EXPECT_NEAR(line.z[0], -1.0, 1e-6);
    EXPECT_NEAR(line.y.back(), 18.0, 1e-6);
    EXPECT_NEAR(line.z.back(), 3.0, 1e-6);
    bool entry = false;
    for (std::size_t i = 0; i < line.x.size(); ++i) {
        const double x = line.x[i];
        EXPECT_NEAR(line.y[i], x <= 20.0 ? 12.0 + 0.4 * x : 28.0 - 0.4 * x, 1e-6) << x;
        EXPECT_NEAR(line.z[i], tilted(x, 0.0), 1e-6) << x;
        if (i > 0) {
            EXPECT_GT(x, line.x[i - 1]);
        }
        entry = entry || (std::fabs(x - 20.0) < 1e-6 && std::fabs(line.y[i] - 20.0) < 1e-6);
    }
    EXPECT_TRUE(entry);
}

// An open base that winds round and runs back across its start: (5, 10) -> (20, 10) -> (20, 20) -> (10, 20) ->
// (10, 5), 2 m below flat terrain at gradient 1. Its daylight points (5, 8), (22, 8), (22, 22), (8, 22), (8, 5)
// (offset 2 outwards) cross at (8, 8): build mode tells the user; with the fixed height 0 (the same points) the
// crossing is listed at the position behind the first segment's end, without a message.
TEST(KxDtmSlopeSectionTest, CrossingDaylightLineIsRefused)
{
    for (const bool fixed : {false, true}) {
        SlopeSectionTerrain terrain({{{5, 10, -2}}, {{20, 10, -2}}, {{20, 20, -2}}, {{10, 20, -2}}, {{10, 5, -2}}},
                                    SlopeFlatGround);
        ASSERT_TRUE(terrain.built);
        KxDtmSlopeBase base = terrain.Base({0, 1, 2, 3, 4}, 1.0, 0.0);
        base.hasFixedHeight = fixed;
        base.fixedHeight = 0.0;
        KxDtmDaylightLine line;
        EXPECT_EQ(terrain.Compute(base, KxDtmSlopeSection::kBuild, line), 0) << fixed;
        ASSERT_EQ(line.vertexPoints.size(), 5u);
        EXPECT_NEAR(line.x[line.vertexPoints[4]], 8.0, 1e-6);
        EXPECT_NEAR(line.y[line.vertexPoints[4]], 5.0, 1e-6);
        const QStringList messages = terrain.feedback.Messages();
        if (fixed) {
            EXPECT_EQ(line.failing, (std::vector<int>{2}));
            EXPECT_TRUE(messages.isEmpty());
        } else {
            EXPECT_TRUE(line.failing.empty());
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Unzulässige Schnitte in der Böschung.")));
            EXPECT_EQ(terrain.feedback.Questions().front().question.textId, 16115u);
            EXPECT_EQ(terrain.feedback.Questions().front().question.picture, 1085u);
        }
    }
}
