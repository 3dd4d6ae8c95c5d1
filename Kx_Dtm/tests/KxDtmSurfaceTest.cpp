// The curved surface of KxDtmBase::InterpolateElevation: it passes through the model points, reproduces a plane,
// follows the straight line along breaklines, joins neighbouring triangles in height and slope, and approximates a
// curved ground better than the triangle planes; the level crossings along the lines.

#include "model/KxDtmBase.h"

#include "points/KxPointArray.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

namespace
{
using SurfaceGround = std::function<double(double, double)>;

// The lowest point is (50, 40) with height 0, and over the square the heights reach 61 at (0,
// 100). The second derivatives are 0.02 in x and y everywhere, so planes and chords run above this
// ground by an amount that depends only on their size.
double Paraboloid(double x, double y)
{
    return ((x - 50.0) * (x - 50.0) + (y - 40.0) * (y - 40.0)) / 100.0;
}

// Over the square the heights run from 5 at (0, 100) to 45 at (100, 0), so the levels near 25 and
// 27 used below cut through the middle of the model.
double TiltedPlane(double x, double y)
{
    return 20.0 + 0.25 * x - 0.15 * y;
}

/// The curved surface at full strength: 20 sub-triangles per side, smoothing 1, curvature 1, hidden weight 0.
constexpr double kN = 20.0;
constexpr double kS = 1.0;
constexpr double kK = 1.0;

// A store of 121 points and the terrain model over it, triangulated in the constructor. A test
// must assert built before it uses the triangles. Point numbers here count from 1, whereas the
// calls GetPoint and GetNextTriangle of the model count from 0.
struct SurfaceModel
{
    /// Jittered grid points over a 100 m square with their heights on the ground (store grid of 0.1 mm).
    explicit SurfaceModel(const SurfaceGround& ground)
    {
        // The fixed seed repeats the same points on each run, so tests that pick a row or triangle
        // by its position keep meeting the same one.
        std::mt19937 random(77);
        std::uniform_real_distribution<double> jitter(-2.0, 2.0);
        // Rounding comes before the height is computed, so the height belongs to the coordinates
        // handed to the store. Rounding afterwards would move a point by up to 0.05 mm off its
        // ground and break the comparisons to 1e-9.
        const auto onGrid = [](double c) { return std::round(c * 1e4) / 1e4; };
        int number = 0;
        for (int i = 0; i <= 10; ++i) {
            for (int j = 0; j <= 10; ++j) {
                // Points on the border stay unjittered, which keeps the hull the exact square, and
                // random positions between 0 and 100 then fall on the model. Inner points move by
                // at most 2 m along each axis, so grid neighbours stay at least 6 m apart along
                // their grid direction.
                const bool edge = i == 0 || j == 0 || i == 10 || j == 10;
                const double x = onGrid(10.0 * i + (edge ? 0.0 : jitter(random)));
                const double y = onGrid(10.0 * j + (edge ? 0.0 : jitter(random)));
                const std::u16string name = QString::number(++number).toStdU16String();
                store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, ground(x, y), nullptr, nullptr, -1,
                               nullptr, 1);
            }
        }
        // A fatal assertion cannot be used in a constructor, so the result is kept for the test to
        // check.
        built = model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0) == 1;
    }

    /// The triangles of the model as point numbers.
    std::vector<std::array<std::int64_t, 3>> Triangles()
    {
        std::vector<std::array<std::int64_t, 3>> found;
        std::int64_t a = 0, b = 0, c = 0;
        // The first call starts the walk with restart 1, later calls continue it with 0, and a
        // return of 0 ends it. The indices count from 0, hence the + 1: indices 0, 4, 7 become the
        // point numbers 1, 5, 8.
        for (int restart = 1; model.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0)
            found.push_back({a + 1, b + 1, c + 1});
        return found;
    }

    // Takes a point number: At(1) reads the model index 0.
    KxPoint At(std::int64_t number) const { return model.GetPoint(number - 1); }

    // The store must stand before the model: members are built in this order and destroyed in
    // reverse, so the model's pointer to the store stays valid for the model's whole life.
    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    bool built = false;
};

/// A row of the line table whose both sides hold triangles and whose ends are inner points.
std::int64_t InnerRow(KxDtmBase& model, std::int64_t skip)
{
    // skip is the number of matching rows to pass over, so 0 gives the first match and 3 the
    // fourth. The result is a row index from 0, while the line numbers of SetLineInfo are one
    // higher.
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        // A row has five values: the numbers of the two end points, the third corners of the
        // triangles on either side, and the line's info bits.
        const std::int64_t* row = table + 5 * r;
        // A third corner of 0 means that there is no triangle on that side, as on the hull.
        if (row[2] == 0 || row[3] == 0)
            continue;
        const KxPoint a = model.GetPoint(row[0] - 1);
        const KxPoint b = model.GetPoint(row[1] - 1);
        // The limits leave out the border points and the first ring inside it, at 10 ± 2 m and 90
        // ± 2 m. The next ring, at 20 ± 2 m, is let in.
        const bool inner = a.x > 15 && a.x < 85 && a.y > 15 && a.y < 85 && b.x > 15 && b.x < 85 && b.y > 15 &&
                           b.y < 85;
        // skip is only counted down for inner rows, because the right side of && is not evaluated
        // for the others.
        if (inner && skip-- == 0)
            return r;
    }
    // Fewer matching rows than asked for; the callers assert that the result is not negative
    // before they index the table with it.
    return -1;
}

// A point is tested once for each triangle it is a corner of. The triangle is handed in, so a
// wrong height in one patch cannot be hidden by a search that settles on a neighbour.
TEST(KxDtmSurface, PassesThroughEveryModelPoint)
{
    SurfaceModel ground(Paraboloid);
    ASSERT_TRUE(ground.built);
    for (const auto& tri : ground.Triangles()) {
        for (const std::int64_t corner : tri) {
            const KxPoint p = ground.At(corner);
            double z = 0.0;
            ASSERT_EQ(ground.model.InterpolateElevation(p.x, p.y, &z, 0.001, kN, kS, kK, 0.0, tri.data()), 0);
            EXPECT_NEAR(z, Paraboloid(p.x, p.y), 1e-9) << corner;
        }
    }
}

// No triangle is handed in here, so the call also has to find the one that holds the random
// position.
TEST(KxDtmSurface, ReproducesAPlaneModel)
{
    SurfaceModel ground(TiltedPlane);
    ASSERT_TRUE(ground.built);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    // Each row gives sub-triangles per side, smoothing, curvature and hidden weight: full
    // strength, a mixture with all of them partly on, and the bare triangle planes. A plane must
    // come out of all three unchanged.
    const double forms[][4] = {{kN, kS, kK, 0.0}, {3.0, 0.6, 0.4, 0.5}, {1.0, 0.0, 0.0, 0.0}};
    for (const auto& form : forms) {
        for (int i = 0; i < 300; ++i) {
            const double x = coordinate(random);
            const double y = coordinate(random);
            double z = 0.0;
            ASSERT_EQ(ground.model.InterpolateElevation(x, y, &z, 0.001, form[0], form[1], form[2], form[3]), 0);
            EXPECT_NEAR(z, TiltedPlane(x, y), 1e-9) << x << " " << y << " n=" << form[0];
        }
    }
}

// Only the smoothing is 0; 17 sub-triangles, curvature 1 and hidden weight 0.7 are set to show
// that they have no effect without it. The three unequal weights would also expose a mix-up of the
// corners.
TEST(KxDtmSurface, WithoutSmoothingItIsTheTrianglePlaneWhateverTheOtherForms)
{
    SurfaceModel ground(Paraboloid);
    ASSERT_TRUE(ground.built);
    for (const auto& tri : ground.Triangles()) {
        const KxPoint a = ground.At(tri[0]);
        const KxPoint b = ground.At(tri[1]);
        const KxPoint c = ground.At(tri[2]);
        // A point at barycentric weights (0.5, 0.3, 0.2): the plane gives the same mix of the corner heights.
        const double x = 0.5 * a.x + 0.3 * b.x + 0.2 * c.x;
        const double y = 0.5 * a.y + 0.3 * b.y + 0.2 * c.y;
        // The expected value mixes the corner heights and not the ground at (x, y), which lies
        // lower because the paraboloid sags below the plane.
        const double plane =
            0.5 * Paraboloid(a.x, a.y) + 0.3 * Paraboloid(b.x, b.y) + 0.2 * Paraboloid(c.x, c.y);
        double z = 0.0;
        ASSERT_EQ(ground.model.InterpolateElevation(x, y, &z, 0.001, 17.0, 0.0, 1.0, 0.7, tri.data()), 0);
        EXPECT_NEAR(z, plane, 1e-9);
    }
}

TEST(KxDtmSurface, FollowsTheStraightLineOnBreaklineSides)
{
    SurfaceModel ground(Paraboloid);
    ASSERT_TRUE(ground.built);
    // A row with a triangle on both sides is needed, since the side is checked from either of
    // them.
    const std::int64_t r = InnerRow(ground.model, 3);
    ASSERT_GE(r, 0);
    std::int64_t count = 0;
    const std::int64_t* row = ground.model.GetLineTable(&count) + 5 * r;
    const std::int64_t a = row[0];
    const std::int64_t b = row[1];
    const std::int64_t sides[2] = {row[2], row[3]};
    const KxPoint pa = ground.At(a);
    const KxPoint pb = ground.At(b);
    // Gives the height at the fraction t of the side from a to b, computed in the triangle with
    // the given third corner. The return code is checked with EXPECT because a fatal assertion
    // cannot leave a function that returns a value.
    const auto alongSide = [&](double t, std::int64_t third, double s) {
        const std::int64_t tri[3] = {a, b, third};
        double z = 0.0;
        EXPECT_EQ(ground.model.InterpolateElevation(pa.x + t * (pb.x - pa.x), pa.y + t * (pb.y - pa.y), &z, 0.001, kN,
                                                    s, kK, 0.0, tri),
                  0);
        return z;
    };
    const double za = Paraboloid(pa.x, pa.y);
    // On this ground the middle of a side of length L lies L² / 400 below its chord, so 0.25 for
    // 10 m. The margin of 0.001 asked for below is small against that.
    const double zb = Paraboloid(pb.x, pb.y);
    // An ordinary side bends with the ground (the paraboloid lies below its chords) ...
    EXPECT_LT(alongSide(0.5, sides[0], kS), 0.5 * (za + zb) - 1e-3);
    // ... a breakline side is the chord from either triangle.
    ground.model.SetLineInfo(r + 1, KxDtmBase::kBreakLine);
    // The middle, which was below the chord before the line was marked, is tried again along with
    // three uneven positions. Both triangles must give the chord, otherwise a step would open
    // along the breakline.
    for (const double t : {0.1, 0.37, 0.5, 0.81}) {
        for (const std::int64_t third : sides)
            EXPECT_NEAR(alongSide(t, third, kS), za + t * (zb - za), 1e-9) << t;
    }
}

/// The height of the surface of a triangle (point numbers) at (x, y), from its patch at full strength.
double PatchHeight(KxDtmBase& model, std::int64_t tri[3], double x, double y)
{
    // The patch is built by hand in the order of dependence: edge vectors, then corner
    // derivatives, then coefficients from both. As the formulas below use them, dx[1], dy[1] lead
    // from P3 to P1 and dx[0], dy[0] from P3 to P2.
    double dx[2], dy[2], len[2], ratio = 0.0;
    EXPECT_EQ(model.CalcTriangle(0.001, tri, dx, dy, len, &ratio), 0);
    double derivatives[3][5];
    int kinds[3];
    EXPECT_EQ(model.GetVertexDerivatives(tri, true, kK, 0.0, derivatives, kinds), 0);
    double patch[6][6];
    model.GetPatchCoefficients(tri, dx, dy, derivatives, patch);
    const KxPoint p3 = model.GetPoint(tri[2] - 1);
    // (x, y) - P3 = u (P1 - P3) + v (P2 - P3)
    const double det = dx[1] * dy[0] - dy[1] * dx[0];
    // Cramer's rule for the two equations above. P3 gives u = v = 0, P1 gives u = 1, v = 0 and P2
    // gives u = 0, v = 1. A triangle without area would make det 0.
    const double u = ((x - p3.x) * dy[0] - (y - p3.y) * dx[0]) / det;
    const double v = (dx[1] * (y - p3.y) - dy[1] * (x - p3.x)) / det;
    // Nothing here limits u and v to the triangle. The slope test relies on that, because its
    // steps across a side leave the triangle and must still read the same polynomial.
    return KxDtmBase::EvaluatePatch(patch, u, v);
}

TEST(KxDtmSurface, JoinsNeighboursInHeightAndSlopeAcrossOrdinarySides)
{
    SurfaceModel ground(Paraboloid);
    ASSERT_TRUE(ground.built);
    // Takes the first, fourth, seventh and tenth inner row, to try sides of different position and
    // direction.
    for (std::int64_t skip = 0; skip < 12; skip += 3) {
        const std::int64_t r = InnerRow(ground.model, skip);
        ASSERT_GE(r, 0);
        std::int64_t count = 0;
        const std::int64_t* row = ground.model.GetLineTable(&count) + 5 * r;
        // Both triangles start with the shared side and differ only in the third corner.
        std::int64_t left[3] = {row[0], row[1], row[2]};
        std::int64_t right[3] = {row[0], row[1], row[3]};
        const KxPoint pa = ground.At(row[0]);
        const KxPoint pb = ground.At(row[1]);
        for (const double t : {0.2, 0.5, 0.7}) {
            const double x = pa.x + t * (pb.x - pa.x);
            const double y = pa.y + t * (pb.y - pa.y);
            double zLeft = 0.0;
            double zRight = 0.0;
            ASSERT_EQ(ground.model.InterpolateElevation(x, y, &zLeft, 0.001, kN, kS, kK, 0.0, left), 0);
            ASSERT_EQ(ground.model.InterpolateElevation(x, y, &zRight, 0.001, kN, kS, kK, 0.0, right), 0);
            EXPECT_NEAR(zLeft, zRight, 1e-9) << "row " << r << " t " << t;
            // Central differences of each triangle's patch at the side: the slopes agree in both directions.
            const double h = 1e-4;
            for (const auto& [ex, ey] : {std::pair{1.0, 0.0}, std::pair{0.0, 1.0}}) {
                // The patch is read directly because one of the two samples can lie beyond the
                // side, where a lookup by position would belong to the neighbour. Rounding of
                // about 1e-14 in the heights becomes about 5e-11 after the division by 2e-4, well
                // under the tolerance of 1e-6.
                const double slopeLeft =
                    (PatchHeight(ground.model, left, x + h * ex, y + h * ey) -
                     PatchHeight(ground.model, left, x - h * ex, y - h * ey)) / (2 * h);
                const double slopeRight =
                    (PatchHeight(ground.model, right, x + h * ex, y + h * ey) -
                     PatchHeight(ground.model, right, x - h * ex, y - h * ey)) / (2 * h);
                // Equal slopes in x and y mean an equal gradient, so the surface has no crease at
                // this point, neither along the side nor across it.
                EXPECT_NEAR(slopeLeft, slopeRight, 1e-6) << "row " << r << " t " << t << " dir " << ex;
            }
        }
    }
}

// Both surfaces are measured at the centroid of every triangle, away from the corners, where they
// would agree with the ground anyway.
TEST(KxDtmSurface, ApproximatesAParaboloidBetterThanThePlanes)
{
    SurfaceModel ground(Paraboloid);
    ASSERT_TRUE(ground.built);
    double planeSquares = 0.0;
    double curvedSquares = 0.0;
    int count = 0;
    for (const auto& tri : ground.Triangles()) {
        const KxPoint a = ground.At(tri[0]);
        const KxPoint b = ground.At(tri[1]);
        const KxPoint c = ground.At(tri[2]);
        const double x = (a.x + b.x + c.x) / 3.0;
        const double y = (a.y + b.y + c.y) / 3.0;
        double plane = 0.0;
        double curved = 0.0;
        // One sub-triangle and smoothing 0 give the plane. For a right triangle with legs of 10 m
        // it lies (0 + 1 + 1) / 3 - 0.222 = 0.444 above the ground at the centroid, which is the
        // size of error the curved surface has to at least halve overall.
        ASSERT_EQ(ground.model.InterpolateElevation(x, y, &plane, 0.001, 1.0, 0.0, 0.0, 0.0, tri.data()), 0);
        ASSERT_EQ(ground.model.InterpolateElevation(x, y, &curved, 0.001, kN, kS, kK, 0.0, tri.data()), 0);
        planeSquares += std::pow(plane - Paraboloid(x, y), 2);
        curvedSquares += std::pow(curved - Paraboloid(x, y), 2);
        ++count;
    }
    const double planeRms = std::sqrt(planeSquares / count);
    const double curvedRms = std::sqrt(curvedSquares / count);
    EXPECT_LT(curvedRms, 0.5 * planeRms) << curvedRms << " vs " << planeRms;
}

// A triangle with a side marked kOutside must be reported by the return value 1 instead of 0. The
// height itself is not checked.
TEST(KxDtmSurface, HiddenSideGivesOneAlsoOnTheCurvedSurface)
{
    SurfaceModel ground(Paraboloid);
    ASSERT_TRUE(ground.built);
    // The list is a temporary, so the triangle is copied out of it; at() throws if there are fewer
    // than 41 triangles.
    auto tri = ground.Triangles().at(40);
    const std::int64_t side = ground.model.GetLineIndex(tri[0], tri[1]);
    ground.model.SetLineInfo(side, KxDtmBase::kOutside);
    const KxPoint a = ground.At(tri[0]);
    const KxPoint b = ground.At(tri[1]);
    const KxPoint c = ground.At(tri[2]);
    double z = 0.0;
    EXPECT_EQ(ground.model.InterpolateElevation((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, &z, 0.001, kN, kS, kK,
                                                0.5, tri.data()),
              1);
}

// The list over all lines is compared with a count made independently from the end heights, then
// each entry is checked for position and sign.
TEST(KxDtmSurface, LevelCrossingsOnThePlaneLines)
{
    SurfaceModel ground(TiltedPlane);
    ASSERT_TRUE(ground.built);
    // Between the heights of the model points, so that no value is nudged.
    const double level = 25.0123;
    std::vector<std::int64_t> lines;
    std::vector<double> parameters;
    ASSERT_EQ(ground.model.GetLevelCrossings(0.001, 1.0, 0.0, 0.0, 0.0, level, lines, parameters), 0);
    ASSERT_EQ(lines.size(), parameters.size());
    ASSERT_FALSE(lines.empty());
    std::int64_t count = 0;
    const std::int64_t* table = ground.model.GetLineTable(&count);
    std::int64_t expected = 0;
    for (std::int64_t r = 0; r < count; ++r) {
        const KxPoint a = ground.At(table[5 * r]);
        const KxPoint b = ground.At(table[5 * r + 1]);
        const double za = TiltedPlane(a.x, a.y);
        const double zb = TiltedPlane(b.x, b.y);
        // The product is negative only when the ends lie strictly on opposite sides of the level.
        // On a plane such a line has exactly one crossing and any other line none.
        if ((za - level) * (zb - level) < 0)
            ++expected;
    }
    EXPECT_EQ(static_cast<std::int64_t>(lines.size()), expected);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The list holds line numbers from 1, the table rows count from 0.
        const std::int64_t* row = table + 5 * (lines[i] - 1);
        const KxPoint a = ground.At(row[0]);
        const KxPoint b = ground.At(row[1]);
        // The sign is only a mark, and the absolute value is the fraction from the first to the
        // second point. A hull side from (20, 0) at height 25 to (30, 0) at 27.5 is crossed at
        // 0.0123 / 2.5 = 0.00492 and listed as -0.00492.
        const double t = std::fabs(parameters[i]);
        EXPECT_NEAR(TiltedPlane(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)), level, 1e-9);
        const bool edge = row[2] == 0 || row[3] == 0;
        EXPECT_EQ(parameters[i] < 0, edge) << "hull lines come negated, the others positive";
    }
    // One line alone keeps the direction: negative where the plane rises from first to second point.
    std::vector<double> single;
    // The sign has another meaning here than in the list above: it tells rising from falling and
    // not hull from inner line. Code that takes parameters from both calls must not mix the two.
    ASSERT_EQ(ground.model.GetLevelCrossingsOnLine(lines.front(), 0.001, 1.0, 0.0, 0.0, 0.0, level, single), 0);
    ASSERT_EQ(single.size(), 1u);
    const std::int64_t* row = table + 5 * (lines.front() - 1);
    const bool rises = TiltedPlane(ground.At(row[1]).x, ground.At(row[1]).y) >
                       TiltedPlane(ground.At(row[0]).x, ground.At(row[0]).y);
    EXPECT_EQ(single.front() < 0, rises);
}
} // namespace

namespace
{
/// The crossings of the level with the sides of the triangle of model indices q (codes 1 q2-q3, 2 q3-q1, 3 q1-q2)
/// along the surface, from the crossings on the model lines.
void SideCrossings(SurfaceModel& ground, const std::int64_t q[3], double level, double n, double s,
                   std::vector<int>& codes, std::vector<double>& parameters)
{
    // This order walks round the triangle from q1: q1-q2, q2-q3, q3-q1. A side can add no
    // crossing, one or several, and codes and parameters grow together so that equal positions
    // belong to one crossing.
    for (const int code : {3, 1, 2}) {
        const int from = code == 3 ? 0 : (code == 1 ? 1 : 2);
        const std::int64_t a = q[from] + 1;
        const std::int64_t b = q[(from + 1) % 3] + 1;
        const std::int64_t line = ground.model.GetLineIndex(a, b);
        std::vector<double> found;
        ASSERT_EQ(ground.model.GetLevelCrossingsOnLine(line, 0.001, n, kK, s, 0.0, level, found), 0);
        const bool forward = a < b;
        for (const double t : found) {
            codes.push_back(code);
            parameters.push_back(forward ? std::fabs(t) : 1.0 - std::fabs(t));
        }
    }
}

// Enters each triangle at its first crossing and follows the level to the other one. Every point
// on the way is put back into the surface and has to return the level.
TEST(KxDtmSurfaceTrace, LevelThroughEachCrossedTriangleStaysOnTheLevel)
{
    for (const bool curved : {false, true}) {
        SurfaceModel ground(curved ? SurfaceGround(Paraboloid) : SurfaceGround(TiltedPlane));
        ASSERT_TRUE(ground.built);
        const double level = curved ? 12.3456 : 27.3456;
        int traced = 0;
        for (const auto& tri : ground.Triangles()) {
            const std::int64_t q[3] = {tri[0] - 1, tri[1] - 1, tri[2] - 1};
            std::vector<int> codes;
            std::vector<double> parameters;
            // On the plane the crossings come from straight sides although the trace below runs at
            // full strength. The two fit together because the curved surface reproduces a plane.
            SideCrossings(ground, q, level, curved ? kN : 1.0, curved ? kS : 0.0, codes, parameters);
            // Only with exactly two crossings is the exit certain, namely the one that was not
            // entered.
            if (codes.size() != 2)
                continue;
            std::vector<double> xs, ys, levels;
            // The 0 after the parameters is the position of the entry crossing in the two lists,
            // and the result is the position of the exit.
            const std::int64_t exit = ground.model.TraceLevelThroughTriangle(q, codes, parameters, 0, level, 1e-6, kN,
                                                                             0.0, kS, kK, 0.0, xs, ys, levels);
            ASSERT_EQ(exit, 1) << "the other crossing";
            ASSERT_GE(xs.size(), 2u);
            ASSERT_EQ(levels.size(), xs.size());
            for (std::size_t i = 0; i < xs.size(); ++i) {
                double z = 0.0;
                // A return of 1 is accepted as well as 0; only a negative code stops the test.
                ASSERT_GE(ground.model.InterpolateElevation(xs[i], ys[i], &z, 0.001, kN, kS, kK, 0.0, tri.data()), 0);
                EXPECT_NEAR(z, level, 1e-6) << "point " << i << (curved ? " curved" : " plane");
            }
            if (!curved) {
                // On a plane the exit is the straight crossing of the other side.
                const int from = codes[1] == 3 ? 0 : (codes[1] == 1 ? 1 : 2);
                const KxPoint a = ground.model.GetPoint(q[from]);
                const KxPoint b = ground.model.GetPoint(q[(from + 1) % 3]);
                // parameters[1] runs from q[from], the direction SideCrossings has already turned
                // it to, so it can be applied to a and b as they stand.
                EXPECT_NEAR(xs.back(), a.x + parameters[1] * (b.x - a.x), 1e-6);
                EXPECT_NEAR(ys.back(), a.y + parameters[1] * (b.y - a.y), 1e-6);
            }
            ++traced;
        }
        // Keeps the test from passing with nothing traced, should the level miss the model or
        // every triangle be skipped.
        EXPECT_GT(traced, 5);
    }
}

/// A triangle the level crosses on two of its sides, with those crossings.
struct CrossedTriangle
{
    // Model indices from 0, as the trace takes them, not the point numbers that Triangles() gives.
    std::int64_t q[3];
    std::vector<int> codes;
    std::vector<double> parameters;
};

// Collects the same triangles as the test above picks in its loop: those with exactly two
// crossings.
std::vector<CrossedTriangle> CrossedTriangles(SurfaceModel& ground, double level, bool curved)
{
    std::vector<CrossedTriangle> found;
    for (const auto& tri : ground.Triangles()) {
        CrossedTriangle crossed{{tri[0] - 1, tri[1] - 1, tri[2] - 1}, {}, {}};
        SideCrossings(ground, crossed.q, level, curved ? kN : 1.0, curved ? kS : 0.0, crossed.codes,
                      crossed.parameters);
        if (crossed.codes.size() == 2)
            found.push_back(std::move(crossed));
    }
    return found;
}

TEST(KxDtmSurfaceTrace, LevelsComeOnlyForThePointsATriangleAppends)
{
    // A tracer that keeps a long line in its point lists and its levels apart gets one level per point this
    // triangle adds, and the same points as from empty lists.
    for (const bool curved : {false, true}) {
        SurfaceModel ground(curved ? SurfaceGround(Paraboloid) : SurfaceGround(TiltedPlane));
        ASSERT_TRUE(ground.built);
        const double level = curved ? 12.3456 : 27.3456;
        const std::vector<CrossedTriangle> crossed = CrossedTriangles(ground, level, curved);
        EXPECT_GT(crossed.size(), 5u);
        for (const CrossedTriangle& t : crossed) {
            // The run with empty lists is the reference for the run with filled ones.
            std::vector<double> xs, ys, levels;
            const std::int64_t exit = ground.model.TraceLevelThroughTriangle(t.q, t.codes, t.parameters, 0, level,
                                                                             1e-6, kN, 0.0, kS, kK, 0.0, xs, ys, levels);
            // The lists start with different lengths, 500 points but 3 levels. If the trace filled
            // the levels up to the number of points, there would be at least 500 of them instead
            // of 3 plus the new ones.
            std::vector<double> longX(500, -1.0), longY(500, -2.0), fewLevels(3, 7.0);
            const std::int64_t again = ground.model.TraceLevelThroughTriangle(
                t.q, t.codes, t.parameters, 0, level, 1e-6, kN, 0.0, kS, kK, 0.0, longX, longY, fewLevels);
            EXPECT_EQ(again, exit);
            ASSERT_EQ(longX.size(), 500 + xs.size());
            ASSERT_EQ(fewLevels.size(), 3 + xs.size());
            EXPECT_EQ(std::vector<double>(fewLevels.begin(), fewLevels.begin() + 3), std::vector<double>(3, 7.0));
            // Exact comparison is right here: both runs compute from the same input, so earlier
            // list content must not change even the last digit.
            EXPECT_EQ(std::vector<double>(fewLevels.begin() + 3, fewLevels.end()), levels);
            EXPECT_EQ(std::vector<double>(longX.begin() + 500, longX.end()), xs);
            EXPECT_EQ(std::vector<double>(longY.begin() + 500, longY.end()), ys);
        }
    }
}
} // namespace

namespace
{
TEST(KxDtmSurfaceFan, AFanOfMoreThan300LargeTrianglesStopsAtThe301st)
{
    // A centre and 400 points on a circle of 100 m (fan triangles of about 78 m²) on a paraboloid; no lines are
    // needed, the ring is handed in.
    KxPointArray store(1000, 0);
    KxDtmBase model(nullptr, &store);
    // The paraboloid alone is level at its centre (50, 40). The added 0.001 x y gives slopes of
    // 0.04 in x and 0.05 in y there, as well as a mixed second derivative.
    const auto add = [&](double x, double y) {
        const std::u16string name = QString::number(store.GetCount() + 1).toStdU16String();
        store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, Paraboloid(x, y) + 0.001 * x * y, nullptr,
                       nullptr, -1, nullptr, 1);
    };
    add(50.0, 40.0);
    for (int k = 0; k < 400; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / 400.0;
        add(50.0 + 100.0 * std::cos(angle), 40.0 + 100.0 * std::sin(angle));
    }
    // The model numbers in ring order: the store sorts by x, so look each circle point up by position.
    const std::int64_t centre = model.GetNearestPoint(50.0, 40.0, 0.01) + 1;
    // Neighbours on the circle are about 1.57 m apart, so the search radius of 0.01 m can only
    // meet the point meant.
    std::vector<std::int64_t> ring;
    for (int k = 0; k < 400; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / 400.0;
        ring.push_back(model.GetNearestPoint(50.0 + 100.0 * std::cos(angle), 40.0 + 100.0 * std::sin(angle), 0.01) + 1);
    }
    // Repeating the first point closes the ring: 401 entries make 400 triangles, as each pair of
    // successive entries forms one with the centre.
    ring.push_back(ring.front());
    double full[5];
    model.EstimatePartialDerivatives(centre, ring, 1.0, 0.0, full);
    // The walk takes 301 triangles into the gradient, keeps 300 centroids and treats the ring as open.
    const std::vector<std::int64_t> first301(ring.begin(), ring.begin() + 302);
    // 302 entries are 301 triangles. If the walk through the full ring stops there, the remaining
    // 99 triangles leave no trace in any of the five values.
    double truncated[5];
    model.EstimatePartialDerivatives(centre, first301, 1.0, 0.0, truncated);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(full[i], truncated[i]) << i;
    // With 300 triangles only the gradient differs: the 301st triangle still enters it.
    const std::vector<std::int64_t> first300(ring.begin(), ring.begin() + 301);
    double shorter[5];
    model.EstimatePartialDerivatives(centre, first300, 1.0, 0.0, shorter);
    // This guards against a limit one too low: were the walk to stop after 300 triangles, this
    // ring would give the same first value as the full one.
    EXPECT_NE(shorter[0], full[0]) << "the 301st triangle enters the gradient";
}
} // namespace
