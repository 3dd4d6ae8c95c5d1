// Spatial lines and planes cut with terrain models whose surface is known in closed form: a tilted plane
// z = 100 + 0.1 x + 0.05 y and a ridge z = 10 - 0.5 |x - 4|, each over a 10 x 10 grid 1 m apart (the ridge runs
// along a column of grid points, so both surfaces are exactly their triangles). Expected values are analytic: either
// the line was built backwards from a chosen piercing point at a chosen distance, or the intersection was solved by
// hand for s in z0 + s cot(zeta) = terrain(x0 + s sin t, y0 + s cos t) with python3 (values pinned below).

#include "model/KxDtmSpatialCuts.h"

#include "KxDtmSmallGrid.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
double SpatialCutsPlaneGround(double x, double y)
{
    return 100.0 + 0.1 * x + 0.05 * y;
}

double SpatialCutsRidgeGround(double x, double /*y*/)
{
    return 10.0 - 0.5 * std::fabs(x - 4.0);
}

/// Hides the square 4..6 x 4..6 as a hole (its ring the hole sides, the lines inside hidden) and the strip x >= 8
/// as outside the border (the column x = 8 the border).
void HideHoleAndStrip(KxDtmBase& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::vector<std::array<std::int64_t, 3>> changes;
    for (std::int64_t row = 0; row < count; ++row) {
        const std::int64_t a = table[5 * row], b = table[5 * row + 1];
        const KxPoint pa = model.GetPoint(a - 1), pb = model.GetPoint(b - 1);
        const auto inSquare = [](const KxPoint& p) { return p.x >= 4 && p.x <= 6 && p.y >= 4 && p.y <= 6; };
        const auto onRing = [](const KxPoint& p) { return p.x == 4 || p.x == 6 || p.y == 4 || p.y == 6; };
        if (inSquare(pa) && inSquare(pb)) {
            const bool ringSide = onRing(pa) && onRing(pb) && (pa.x == pb.x || pa.y == pb.y);
            changes.push_back({a, b, ringSide ? KxDtmCore::kHoleBorder : KxDtmCore::kInHole});
        } else if (pa.x >= 8 && pb.x >= 8) {
            changes.push_back({a, b, pa.x == 8 && pb.x == 8 ? KxDtmCore::kOuterBorder : KxDtmCore::kOutside});
        }
    }
    for (const auto& change : changes)
        model.SetLineInfoAt(change[0], change[1], change[2], nullptr);
}

TEST(KxDtmSpatialCuts, ObliqueLinesPierceThePlaneAndTheRidgeWhereSolvedAnalytically)
{
    struct Case
    {
        const char* what;
        bool ridge;
        double x, y, z, bearing, zenith;
        std::vector<double> distances;
    };
    const Case cases[] = {
        // Solved with python3 for the plane: s = (100 + 0.1 x0 + 0.05 y0 - z0) / (cot zeta - 0.1 sin t - 0.05 cos t).
        {"descending into the plane", false, 1.3, 8.2, 103.0, 150.0, 120.0, {7.179506812895}},
        {"rising away, hit behind the start", false, 5.0, 5.0, 101.0, 250.0, 80.0, {-0.609917099221}},
        // The ridge's two flanks, each a plane: 8 + 0.5 x west of x = 4, 12 - 0.5 x east of it.
        {"across the ridge, oblique", true, 0.5, 1.2, 9.9, 70.0, 104.0, {3.251778191721, 4.845041895955}},
        // Nearly horizontal at 8.5 m: the flanks are at that height at x = 1 and x = 7; 100 gon over 63.66197723
        // falls short of a right angle by 1.7e-10, which the python3 solution keeps.
        {"across the ridge, horizontal", true, 0.0, 2.5, 8.5, 100.0, 100.0, {0.999999999666, 7.000000002335}},
        // Vertical lines: the plane at (3.3, 4.7) is 100.565 m (by hand), the distance (100.565 - z0) / cos zeta.
        {"vertical upwards", false, 3.3, 4.7, 120.0, 0.0, 0.0, {-19.435}},
        {"vertical downwards", false, 3.3, 4.7, 120.0, 0.0, 200.0, {19.435}},
    };
    KxDtmSmallGrid plane(10, 1.0, SpatialCutsPlaneGround);
    KxDtmSmallGrid ridge(10, 1.0, SpatialCutsRidgeGround);
    ASSERT_TRUE(plane.built && ridge.built);
    for (const Case& c : cases) {
        KxDtmFacade& facade = c.ridge ? ridge.facade : plane.facade;
        KxDoubleArray distances;
        KxIntArray kinds;
        const std::int64_t found =
            facade.IntersectLine(c.x, c.y, c.z, c.bearing, c.zenith, distances, kinds, 0.0, 0);
        ASSERT_EQ(found, static_cast<std::int64_t>(c.distances.size())) << c.what;
        ASSERT_EQ(kinds.GetSize(), found) << c.what;
        for (std::int64_t k = 0; k < found; ++k) {
            EXPECT_NEAR(distances[k], c.distances[static_cast<std::size_t>(k)], 1e-9) << c.what;
            EXPECT_EQ(kinds[k], KxDtmSpatialCuts::kVisibleHit) << c.what;
        }
    }
}

TEST(KxDtmSpatialCuts, HiddenPartsGiveHitsOnlyWhenIncludedWithTheirKind)
{
    // Starts 7 m back along bearing 30 gon, zenith 130 gon from the chosen piercing points (python3).
    struct Case
    {
        const char* what;
        double x, y, z;
        int kind;
    };
    const Case cases[] = {
        {"through the hole at (5.3, 4.6)", 2.468440519722, -0.957248382268, 103.937933499529,
         KxDtmSpatialCuts::kHoleHit},
        {"outside the border at (8.6, 2.3)", 5.768440519722, -3.257248382268, 104.152933499529,
         KxDtmSpatialCuts::kOutsideHit},
        {"visible at (2.2, 6.1)", -0.631559480278, 0.542751617732, 103.702933499529, KxDtmSpatialCuts::kVisibleHit},
    };
    KxDtmSmallGrid grid(10, 1.0, SpatialCutsPlaneGround);
    ASSERT_TRUE(grid.built);
    HideHoleAndStrip(*grid.facade.GetDtmBase());
    for (const Case& c : cases) {
        for (const int include : {0, 1}) {
            KxDoubleArray distances;
            KxIntArray kinds;
            const std::int64_t found = grid.facade.IntersectLine(c.x, c.y, c.z, 30.0, 130.0, distances, kinds, 0.0,
                                                                 include);
            const bool expected = include || c.kind == KxDtmSpatialCuts::kVisibleHit;
            ASSERT_EQ(found, expected ? 1 : 0) << c.what << " include " << include;
            if (!expected)
                continue;
            EXPECT_NEAR(distances[0], 7.0, 1e-9) << c.what;
            EXPECT_EQ(kinds[0], c.kind) << c.what;
        }
    }
}

TEST(KxDtmSpatialCuts, AHitOnAModelLineIsReportedOnceAndTheArraysAreAppendedInOrder)
{
    KxDtmSmallGrid grid(10, 1.0, SpatialCutsPlaneGround);
    ASSERT_TRUE(grid.built);
    KxDoubleArray distances;
    KxIntArray kinds;
    distances.Add(-50.0);
    kinds.Add(99);
    distances.Add(50.0);
    kinds.Add(98);
    // Built 5 m back along bearing 100 gon, zenith 120 gon from (3, 2.5) on the grid line x = 3 (python3): both
    // profile segments beside that line end at the same place.
    const std::int64_t found = grid.facade.IntersectLine(-1.755282581167, 2.500000000793, 101.970084972826, 100.0,
                                                         120.0, distances, kinds, 0.0, 0);
    ASSERT_EQ(found, 3);
    EXPECT_EQ(distances[0], -50.0);
    EXPECT_NEAR(distances[1], 5.0, 1e-9);
    EXPECT_EQ(distances[2], 50.0);
    EXPECT_EQ(kinds[0], 99);
    EXPECT_EQ(kinds[1], KxDtmSpatialCuts::kVisibleHit);
    EXPECT_EQ(kinds[2], 98);
    // The same line once more: each piercing point lies within 1e-5 of one already listed.
    EXPECT_EQ(grid.facade.IntersectLine(-1.755282581167, 2.500000000793, 101.970084972826, 100.0, 120.0, distances,
                                        kinds, 0.0, 0),
              3);
    EXPECT_EQ(kinds.GetSize(), 3);
}

TEST(KxDtmSpatialCuts, TheHeightShiftRaisesTheTerrain)
{
    KxDtmSmallGrid grid(10, 1.0, SpatialCutsPlaneGround);
    ASSERT_TRUE(grid.built);
    KxDoubleArray distances;
    KxIntArray kinds;
    // Vertical downwards at (3.3, 4.7) from 120 m: the terrain 100.565 m raised by 2.5 m is 16.935 m below.
    ASSERT_EQ(grid.facade.IntersectLine(3.3, 4.7, 120.0, 0.0, 200.0, distances, kinds, 2.5, 0), 1);
    EXPECT_NEAR(distances[0], 16.935, 1e-9);
}

TEST(KxDtmSpatialCuts, NothingIsCutWithoutAValidModelOrOutsideIt)
{
    KxPointArray store(10, 0);
    KxDtmFacade empty(&store);
    KxDoubleArray distances;
    KxIntArray kinds;
    distances.Add(1.0);
    EXPECT_EQ(empty.IntersectLine(0.0, 0.0, 0.0, 0.0, 100.0, distances, kinds, 0.0, 1), 0);
    double plane[KxDtmSpatialCuts::kPlaneParameters] = {3.5, 0, 0, 0, 1, 0, 0, 0, 1};
    KxDoubleArray xs, ys, zs;
    KxIntArray ends;
    EXPECT_EQ(empty.IntersectPlane(plane, xs, ys, zs, ends, kinds, 0.0, 1, 0), 0);
    EXPECT_EQ(distances.GetSize(), 1);
    EXPECT_TRUE(kinds.IsEmpty() && xs.IsEmpty() && ends.IsEmpty());

    KxDtmSmallGrid grid(10, 1.0, SpatialCutsPlaneGround);
    ASSERT_TRUE(grid.built);
    EXPECT_EQ(grid.facade.IntersectLine(20.0, 4.0, 150.0, 0.0, 0.0, distances, kinds, 0.0, 1), 1);
}

/// The vertices and polyline ends of a plane cut.
struct KxSpatialCutResult
{
    KxDoubleArray xs, ys, zs;
    KxIntArray ends, kinds;
    std::int64_t count = 0;
};

KxSpatialCutResult SpatialCutOf(KxDtmFacade& facade, const double plane[KxDtmSpatialCuts::kPlaneParameters],
                                int includeHidden, int bounded)
{
    KxSpatialCutResult result;
    result.count = facade.IntersectPlane(plane, result.xs, result.ys, result.zs, result.ends, result.kinds, 0.0,
                                         includeHidden, bounded);
    return result;
}

TEST(KxDtmSpatialCuts, AVerticalPlaneCutsOnePolylineAlongItsTraceOnTheTerrain)
{
    KxDtmSmallGrid grid(10, 1.0, SpatialCutsPlaneGround);
    ASSERT_TRUE(grid.built);
    // The plane x = 3.5: U north, V straight up, so the normal is (1, 0, 0).
    const double plane[KxDtmSpatialCuts::kPlaneParameters] = {3.5, 0, 0, 0, 1, 0, 0, 0, 1};
    const KxSpatialCutResult cut = SpatialCutOf(grid.facade, plane, 1, 0);
    ASSERT_EQ(cut.count, 1);
    ASSERT_EQ(cut.kinds.GetSize(), 1);
    EXPECT_EQ(cut.kinds[0], 1);
    const std::int64_t n = cut.xs.GetSize();
    EXPECT_EQ(cut.ends[0], n);
    for (std::int64_t k = 0; k < n; ++k) {
        EXPECT_NEAR(cut.xs[k], 3.5, 1e-9);
        EXPECT_NEAR(cut.zs[k], SpatialCutsPlaneGround(cut.xs[k], cut.ys[k]), 1e-9);
        if (k > 0) {
            EXPECT_GT(std::fabs(cut.ys[k] - cut.ys[k - 1]), 1e-4) << "vertices out of running order at " << k;
        }
    }
    EXPECT_NEAR(std::fmin(cut.ys[0], cut.ys[n - 1]), 0.0, 1e-9);
    EXPECT_NEAR(std::fmax(cut.ys[0], cut.ys[n - 1]), 9.0, 1e-9);
    for (std::int64_t k = 1; k < n; ++k)
        EXPECT_LE(std::fabs(cut.ys[k] - cut.ys[k - 1]), 1.0 + 1e-9) << "a jump along the polyline at " << k;
}

TEST(KxDtmSpatialCuts, ATiltedPlaneCutsTheTerrainAlongTheAnalyticLine)
{
    KxDtmSmallGrid grid(10, 1.0, SpatialCutsPlaneGround);
    ASSERT_TRUE(grid.built);
    // Through (2, 2, 100), U east, V north rising at 30 degrees: z = 100 + tan 30 (y - 2). With the terrain it meets
    // along y = (0.1 x + 2 tan 30) / (tan 30 - 0.05): y = 2.189627285397 at x = 0 and 3.896272853974 at x = 9
    // (python3).
    const double vy = 0.8660254037844387, vz = 0.5;
    const double plane[KxDtmSpatialCuts::kPlaneParameters] = {2, 2, 100, 1, 0, 0, 0, vy, vz};
    const KxSpatialCutResult cut = SpatialCutOf(grid.facade, plane, 1, 0);
    ASSERT_EQ(cut.count, 1);
    const std::int64_t n = cut.xs.GetSize();
    ASSERT_GE(n, 10);
    for (std::int64_t k = 0; k < n; ++k) {
        EXPECT_NEAR(cut.zs[k], SpatialCutsPlaneGround(cut.xs[k], cut.ys[k]), 1e-9) << k;
        EXPECT_NEAR(cut.zs[k], 100.0 + vz / vy * (cut.ys[k] - 2.0), 1e-9) << k;
    }
    const bool westFirst = cut.xs[0] < cut.xs[n - 1];
    const std::int64_t west = westFirst ? 0 : n - 1, east = westFirst ? n - 1 : 0;
    EXPECT_NEAR(cut.xs[west], 0.0, 1e-9);
    EXPECT_NEAR(cut.ys[west], 2.189627285397, 1e-9);
    EXPECT_NEAR(cut.xs[east], 9.0, 1e-9);
    EXPECT_NEAR(cut.ys[east], 3.896272853974, 1e-9);
}

TEST(KxDtmSpatialCuts, ABoundedPlaneKeepsTheSegmentsReachingInsideItsBoundary)
{
    KxDtmSmallGrid grid(10, 1.0, SpatialCutsPlaneGround);
    ASSERT_TRUE(grid.built);
    // The tilted plane of the test above, bounded to u from 0.3 to 3.3 (x from 2.3 to 5.3) and v from -10 to 10.
    const double vy = 0.8660254037844387, vz = 0.5;
    const double plane[KxDtmSpatialCuts::kPlaneParameters] = {2,    2,   100, 1,   0,   0,   0,    vy,  vz, 0,
                                                              0,    0,   0.3, -10, 3.3, -10, 3.3,  10,  0.3, 10};
    const KxSpatialCutResult whole = SpatialCutOf(grid.facade, plane, 1, 0);
    const KxSpatialCutResult bounded = SpatialCutOf(grid.facade, plane, 1, 1);
    ASSERT_EQ(bounded.count, 1);
    const std::int64_t n = bounded.xs.GetSize();
    ASSERT_GE(n, 3);
    EXPECT_LT(n, whole.xs.GetSize());
    for (std::int64_t k = 0; k < n; ++k) {
        EXPECT_NEAR(bounded.zs[k], SpatialCutsPlaneGround(bounded.xs[k], bounded.ys[k]), 1e-9) << k;
        EXPECT_NEAR(bounded.zs[k], 100.0 + vz / vy * (bounded.ys[k] - 2.0), 1e-9) << k;
    }
    const auto inside = [&bounded](std::int64_t k) { return bounded.xs[k] > 2.3 && bounded.xs[k] < 5.3; };
    for (std::int64_t k = 1; k < n; ++k)
        EXPECT_TRUE(inside(k - 1) || inside(k)) << "a segment wholly outside the boundary at " << k;
    EXPECT_FALSE(inside(0) && inside(n - 1)) << "the cut should reach past the boundary";
    EXPECT_LT(std::fmin(bounded.xs[0], bounded.xs[n - 1]), 2.3);
    EXPECT_GT(std::fmax(bounded.xs[0], bounded.xs[n - 1]), 5.3);
}

TEST(KxDtmSpatialCuts, AHoleSplitsThePlaneCutUnlessHiddenPartsAreIncluded)
{
    KxDtmSmallGrid grid(10, 1.0, SpatialCutsPlaneGround);
    ASSERT_TRUE(grid.built);
    HideHoleAndStrip(*grid.facade.GetDtmBase());
    // The plane x = 5.3 crosses the hole (y 4 to 6); the strip x >= 8 lies aside.
    const double plane[KxDtmSpatialCuts::kPlaneParameters] = {5.3, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(SpatialCutOf(grid.facade, plane, 1, 0).count, 1);
    const KxSpatialCutResult visible = SpatialCutOf(grid.facade, plane, 0, 0);
    ASSERT_EQ(visible.count, 2);
    for (std::int64_t k = 0; k < visible.xs.GetSize(); ++k)
        EXPECT_TRUE(visible.ys[k] <= 4.0 + 1e-9 || visible.ys[k] >= 6.0 - 1e-9) << visible.ys[k];
    EXPECT_EQ(visible.ends[1], visible.xs.GetSize());
    EXPECT_EQ(visible.kinds.GetSize(), 2);
}

TEST(KxDtmSpatialCuts, APlaneThroughATriangleCornerAndItsOppositeSideGivesNoSegment)
{
    KxPointArray store(10, 0);
    store.AddPoint(u"A", 0x87, 0.0, 0.0, 10.0, nullptr, nullptr, -1, nullptr, 1);
    store.AddPoint(u"B", 0x87, 2.0, 0.0, 11.0, nullptr, nullptr, -1, nullptr, 1);
    store.AddPoint(u"C", 0x87, 1.0, 2.0, 12.0, nullptr, nullptr, -1, nullptr, 1);
    KxDtmFacade facade(&store);
    KxRecordingFeedback feedback;
    ASSERT_EQ(facade.GetDtmBase()->TriangulateAll(0, feedback, 0.0, 0), 1);
    // x = 1 runs through C and cuts the side A-B at its middle: three edges are cut.
    const double through[KxDtmSpatialCuts::kPlaneParameters] = {1.0, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(SpatialCutOf(facade, through, 1, 0).count, 0);
    // x = 0.5 cuts A-B and A-C only: one segment from (0.5, 0, 10.25) to (0.5, 1, 11) (by hand).
    const double beside[KxDtmSpatialCuts::kPlaneParameters] = {0.5, 0, 0, 0, 1, 0, 0, 0, 1};
    const KxSpatialCutResult cut = SpatialCutOf(facade, beside, 1, 0);
    ASSERT_EQ(cut.count, 1);
    ASSERT_EQ(cut.xs.GetSize(), 2);
    const std::int64_t low = cut.ys[0] < cut.ys[1] ? 0 : 1;
    EXPECT_NEAR(cut.ys[low], 0.0, 1e-12);
    EXPECT_NEAR(cut.zs[low], 10.25, 1e-12);
    EXPECT_NEAR(cut.ys[1 - low], 1.0, 1e-12);
    EXPECT_NEAR(cut.zs[1 - low], 11.0, 1e-12);
}

TEST(KxDtmSpatialCuts, PositionsAgainstTheBoundaryRing)
{
    const double u[4] = {0, 4, 4, 0}, v[4] = {0, 0, 2, 2};
    struct Case
    {
        double u, v;
        int expected;
    };
    const Case cases[] = {{2, 1, 2}, {5, 1, 1}, {2, 0.0005, 0}, {4.0009, 1, 0}, {2, 2.002, 1}, {-1, -1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(KxDtmSpatialCuts::PositionToRing(c.u, c.v, u, v, 4, 0.001), c.expected) << c.u << " " << c.v;
}

TEST(KxDtmSpatialCuts, TheModelsFaceCutsAsTheModelDoes)
{
    // Kx_Geo reaches the cuts through the face only: the same hits and polylines as the model's own calls.
    KxDtmSmallGrid grid(10, 1.0, SpatialCutsPlaneGround);
    ASSERT_TRUE(grid.built);
    KxDtm& face = grid.facade;
    KxDoubleArray distances;
    KxIntArray kinds;
    ASSERT_EQ(face.IntersectLine(3.3, 4.7, 120.0, 0.0, 200.0, distances, kinds, 2.5, 0), 1);
    EXPECT_NEAR(distances[0], 16.935, 1e-9);
    EXPECT_EQ(kinds[0], 10);
    const double plane[KxDtmSpatialCuts::kPlaneParameters] = {3.5, 0, 0, 0, 1, 0, 0, 0, 1};
    KxDoubleArray xs, ys, zs;
    KxIntArray ends, cutKinds;
    ASSERT_EQ(face.IntersectPlane(plane, xs, ys, zs, ends, cutKinds, 0.0, 1, 0), 1);
    const KxSpatialCutResult direct = SpatialCutOf(grid.facade, plane, 1, 0);
    ASSERT_EQ(xs.GetSize(), direct.xs.GetSize());
    for (std::int64_t k = 0; k < xs.GetSize(); ++k) {
        EXPECT_EQ(xs[k], direct.xs[k]);
        EXPECT_EQ(ys[k], direct.ys[k]);
        EXPECT_EQ(zs[k], direct.zs[k]);
    }
}
} // namespace
