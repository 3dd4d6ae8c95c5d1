// KxDtmBase::InterpolateElevation on the plane triangles: a model of a tilted plane gives the plane's height
// anywhere (exact on any triangulation, so no triangulation of ours enters the expected values), on points,
// edges and just outside the hull within the search's tolerance steps; hidden parts, degenerate triangles and
// positions outside give their codes.

#include "model/KxDtmBase.h"

#include "points/KxPointArray.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
// Over the 100 m square the heights run from 80 at (0, 100) to 130 at (100, 0), so the start
// values -1, 0, 7 and 42 used below cannot pass for a result.
double PlaneHeight(double x, double y)
{
    return 100.0 + 0.3 * x - 0.2 * y;
}

class KxDtmElevationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The corners of a 100 m square make it the hull; random points inside (fixed seed).
        std::vector<std::pair<double, double>> positions{{0.0, 0.0}, {100.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}};
        // The seed fixes the generator, but the standard library decides how the distribution maps
        // its numbers, so positions may differ between platforms. No expected value may depend on
        // them.
        std::mt19937 random(2024);
        // Staying 1 m inside the square keeps the random points off the border, so its lower side
        // is one straight line for the test just outside the hull.
        std::uniform_real_distribution<double> coordinate(1.0, 99.0);
        // The store keeps positions to 0.1 mm: the points lie on that grid, so that their heights are the plane's.
        const auto onGrid = [](double c) { return std::round(c * 1e4) / 1e4; };
        for (int k = 0; k < 60; ++k)
            positions.emplace_back(onGrid(coordinate(random)), onGrid(coordinate(random)));
        // The corner (0, 0) is added first and becomes point 1, which
        // HiddenPartsGiveOneWithTheirHeight relies on.
        int number = 0;
        for (const auto& [x, y] : positions) {
            const std::u16string name = QString::number(++number).toStdU16String();
            store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, PlaneHeight(x, y), nullptr, nullptr, -1,
                           nullptr, 1);
        }
        // A fatal failure in SetUp keeps GoogleTest from running the test body on a model without
        // triangles.
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }

    // The store must stay declared before the model, which is built with its address.
    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
};

TEST_F(KxDtmElevationTest, PlaneModelGivesThePlaneEverywhereInside)
{
    // A seed other than that of SetUp, so that the positions asked for are not a repeat of the
    // model's points.
    std::mt19937 random(99);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    for (int k = 0; k < 500; ++k) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        double z = -1.0;
        ASSERT_EQ(model.InterpolateElevation(x, y, &z, 0.001), 0) << x << " " << y;
        EXPECT_NEAR(z, PlaneHeight(x, y), 1e-9) << x << " " << y;
    }
}

TEST_F(KxDtmElevationTest, OnModelPointsAndEdges)
{
    for (std::int64_t k = 0; k < store.DtmSubset().GetCount(); k += 7) {
        // GetPoint counts from 0, while the line table below holds numbers from 1, hence the - 1
        // there.
        const KxPoint p = model.GetPoint(k);
        double z = 0.0;
        EXPECT_EQ(model.InterpolateElevation(p.x, p.y, &z, 0.001), 0);
        EXPECT_NEAR(z, PlaneHeight(p.x, p.y), 1e-9);
    }
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; r += 5) {
        const KxPoint a = model.GetPoint(table[5 * r] - 1);
        const KxPoint b = model.GetPoint(table[5 * r + 1] - 1);
        // The middle of a line between two points of the plane lies on the plane too, whichever
        // lines the triangulation chose.
        const double x = 0.5 * (a.x + b.x);
        const double y = 0.5 * (a.y + b.y);
        double z = 0.0;
        EXPECT_EQ(model.InterpolateElevation(x, y, &z, 0.001), 0) << "row " << r;
        EXPECT_NEAR(z, PlaneHeight(x, y), 1e-9) << "row " << r;
    }
}

TEST_F(KxDtmElevationTest, JustOutsideTheHullIsFoundWithinTheSearchSteps)
{
    double z = 0.0;
    // At the same tolerance of 0.001, 5 mm outside is still found and 20 mm is not.
    EXPECT_EQ(model.InterpolateElevation(50.0, -0.005, &z, 0.001), 0);
    // Clamped in barycentric coordinates onto the triangle found (not orthogonally onto the border).
    EXPECT_NEAR(z, PlaneHeight(50.0, 0.0), 0.05);
    // The start value 7 shows that a miss sets the height to 0. A model with too few lines leaves
    // it alone instead, as the last test checks.
    z = 7.0;
    EXPECT_EQ(model.InterpolateElevation(50.0, -0.02, &z, 0.001), -2);
    EXPECT_EQ(z, 0.0);
    EXPECT_EQ(model.InterpolateElevation(-30.0, 40.0, &z, 0.001), -2);
}

TEST_F(KxDtmElevationTest, KnownElementGivesTheSameAsTheSearch)
{
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::int64_t c = 0;
    ASSERT_NE(model.GetNextTriangle(&a, &b, &c, 1, nullptr), 0);
    const KxPoint pa = model.GetPoint(a);
    const KxPoint pb = model.GetPoint(b);
    const KxPoint pc = model.GetPoint(c);
    const double x = (pa.x + pb.x + pc.x) / 3.0;
    const double y = (pa.y + pb.y + pc.y) / 3.0;
    // GetNextTriangle gives indices from 0, the element takes numbers from 1. Zeros at the end
    // shorten it: three numbers name a triangle, two an edge, one a point.
    const std::int64_t triangle[3] = {a + 1, b + 1, c + 1};
    const std::int64_t edge[3] = {a + 1, b + 1, 0};
    const std::int64_t point[3] = {a + 1, 0, 0};
    double z = 0.0;
    EXPECT_EQ(model.InterpolateElevation(x, y, &z, 0.001, 1.0, 0.0, 0.0, 0.0, triangle), 0);
    EXPECT_NEAR(z, PlaneHeight(x, y), 1e-9);
    EXPECT_EQ(model.InterpolateElevation(x, y, &z, 0.001, 1.0, 0.0, 0.0, 0.0, edge), 0);
    EXPECT_NEAR(z, PlaneHeight(x, y), 1e-9) << "a triangle at the edge holds the plane too";
    EXPECT_EQ(model.InterpolateElevation(x, y, &z, 0.001, 1.0, 0.0, 0.0, 0.0, point), 0);
    // With a point as the element its own height comes back, although x and y are still the
    // centroid.
    EXPECT_NEAR(z, PlaneHeight(pa.x, pa.y), 1e-9);
}

TEST_F(KxDtmElevationTest, HiddenPartsGiveOneWithTheirHeight)
{
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::int64_t c = 0;
    ASSERT_NE(model.GetNextTriangle(&a, &b, &c, 1, nullptr), 0);
    const std::int64_t side = model.GetLineIndex(a + 1, b + 1);
    // The flag is added to the line's other bits. Hiding the side a-b is enough: the position
    // asked for next is the middle of a-c, and the result is still 1, with the height filled in.
    model.SetLineInfo(side, model.GetLineInfo(side) | KxDtmBase::kInHole);
    const std::int64_t triangle[3] = {a + 1, b + 1, c + 1};
    const KxPoint pa = model.GetPoint(a);
    const KxPoint pc = model.GetPoint(c);
    double z = 0.0;
    EXPECT_EQ(model.InterpolateElevation(0.5 * (pa.x + pc.x), 0.5 * (pa.y + pc.y), &z, 0.001, 1.0, 0.0, 0.0, 0.0, triangle), 1);
    EXPECT_NEAR(z, PlaneHeight(0.5 * (pa.x + pc.x), 0.5 * (pa.y + pc.y)), 1e-9);

    // A point whose every line is hidden.
    std::int64_t count = 0;
    std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        // Point 1 is the corner (0, 0), and line numbers count from 1, hence r + 1. Here the
        // line's information is replaced, not extended.
        if (table[5 * r] == 1 || table[5 * r + 1] == 1)
            model.SetLineInfo(r + 1, KxDtmBase::kOutside);
    }
    EXPECT_EQ(model.InterpolateElevation(0.0, 0.0, &z, 0.001), 1);
    EXPECT_NEAR(z, PlaneHeight(0.0, 0.0), 1e-9);
}

TEST_F(KxDtmElevationTest, DegenerateAtTheToleranceGivesMinusOne)
{
    double z = 0.0;
    // A tolerance of 500 exceeds the square's diagonal of about 141 m, so no triangle in it is
    // large enough to count.
    EXPECT_EQ(model.InterpolateElevation(50.0, 50.0, &z, 500.0), -1);
}

TEST(KxDtmElevationEmpty, FewerThanThreeLinesLeavesTheHeight)
{
    KxPointArray store(10, 0);
    KxDtmBase model(nullptr, &store);
    double z = 42.0;
    // The code is the same as for a position outside, so a caller cannot tell the two apart by it.
    EXPECT_EQ(model.InterpolateElevation(0.0, 0.0, &z, 0.001), -2);
    EXPECT_EQ(z, 42.0);
}
} // namespace
