// KxDxfHatch: boundary loops of hatches (lines, arcs with their bulges, a full circle as two half circles, loops
// that cannot be drawn and why, a loop claiming more edges than there are), islands inside another loop while the
// outermost loop is drawn, the extrusion (0, 0, -1), and the pattern name and factor (the format's cases 2.54 and
// 0.508 with one doubling in a metric drawing).

#include "dxf/KxDxfHatch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxdxfhatchtest
{
KxDxfHatchEdge Line(double x1, double y1, double x2, double y2)
{
    KxDxfHatchEdge e;
    e.type = 1;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    return e;
}

KxDxfHatchEdge Arc(double cx, double cy, double r, double a1, double a2, bool ccw)
{
    KxDxfHatchEdge e;
    e.type = 2;
    e.cx = cx;
    e.cy = cy;
    e.r = r;
    e.a1 = a1;
    e.a2 = a2;
    e.ccw = ccw;
    return e;
}

std::vector<KxDxfHatchEdge> Square(double x, double y, double size)
{
    return {Line(x, y, x + size, y), Line(x + size, y, x + size, y + size), Line(x + size, y + size, x, y + size),
            Line(x, y + size, x, y)};
}

TEST(KxDxfHatchTest, LoopsTheirPointsAndWhyOneCannotBeDrawn)
{
    const KxDxfExtrusion up{0, 0, 1};
    KxDxfHatchEdge ellipse;
    ellipse.type = 3;
    KxDxfHatchEdge spline;
    spline.type = 4;
    struct Case
    {
        const char* what;
        std::vector<KxDxfHatchEdge> edges;
        unsigned message;
        std::vector<double> xs, bulges;
    };
    const Case cases[] = {
        {"square", Square(0, 0, 10), 0, {0, 10, 10, 0, 0}, {0, 0, 0, 0, 0}},
        {"half circle side", {Line(0, 0, 10, 0), Arc(10, 5, 5, -90, 90, true), Line(10, 10, 0, 0)}, 0,
         {0, 10, 10, 0}, {0, 1, 0, 0}},
        {"clockwise arc", {Line(0, 0, 10, 0), Arc(10, 5, 5, 90, 270, false), Line(10, 10, 0, 0)}, 0,
         {0, 10, 10, 0}, {0, -1, 0, 0}},
        {"full circle", {Arc(0, 0, 2, 0, 360, true)}, 0, {2, -2, 2}, {-1, -1, 0}}, // two half circles, closed
        {"two lines", {Line(0, 0, 1, 0), Line(1, 0, 0, 0)}, 5301, {0, 1, 0}, {0, 0, 0}},
        {"ellipse", {Line(0, 0, 1, 0), ellipse}, 5303, {0}, {0}},
        {"spline", {spline, Line(0, 0, 1, 0)}, 5304, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<KxDxfHatchBoundary> loops =
            KxDxfHatch::Boundaries({static_cast<int>(c.edges.size())}, c.edges, 3.0, up);
        ASSERT_EQ(loops.size(), 1u) << c.what;
        EXPECT_EQ(loops[0].message, c.message) << c.what;
        ASSERT_EQ(loops[0].path.Size(), c.xs.size()) << c.what;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(loops[0].path.xs[i], c.xs[i], 1e-8) << c.what << ' ' << i;
            EXPECT_NEAR(loops[0].path.bulges[i], c.bulges[i], 1e-8) << c.what << ' ' << i;
            EXPECT_DOUBLE_EQ(loops[0].path.zs[i], 3.0) << c.what << ' ' << i;
        }
    }
    // A loop that claims more edges than the hatch holds takes the rest and cannot be drawn; nothing is read past.
    const std::vector<KxDxfHatchBoundary> claimed = KxDxfHatch::Boundaries({4, 2147483647}, Square(0, 0, 1), 0, up);
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(claimed[0].message, 0u);
    EXPECT_EQ(claimed[1].message, 5301u);
}

TEST(KxDxfHatchTest, IslandsInsideAnotherLoopAndTheMirroredExtrusion)
{
    std::vector<KxDxfHatchEdge> edges = Square(0, 0, 10);
    const std::vector<KxDxfHatchEdge> inner = Square(2, 2, 2);
    edges.insert(edges.end(), inner.begin(), inner.end());
    const std::vector<KxDxfHatchEdge> apart = Square(20, 0, 2);
    edges.insert(edges.end(), apart.begin(), apart.end());
    const std::vector<KxDxfHatchBoundary> loops = KxDxfHatch::Boundaries({4, 4, 4}, edges, 0, {0, 0, 1});
    ASSERT_EQ(loops.size(), 3u);
    EXPECT_FALSE(loops[0].island);
    EXPECT_TRUE(loops[1].island);
    EXPECT_FALSE(loops[2].island);

    const std::vector<KxDxfHatchBoundary> down = KxDxfHatch::Boundaries(
        {3}, {Line(0, 0, 10, 0), Arc(10, 5, 5, -90, 90, true), Line(10, 10, 0, 0)}, 0, {0, 0, -1});
    ASSERT_EQ(down[0].path.Size(), 4u);
    // Within 1e-8: the angles go through the suite's degree constant 57.2957795.
    EXPECT_NEAR(down[0].path.xs[1], -10.0, 1e-8);
    EXPECT_NEAR(down[0].path.bulges[1], -1.0, 1e-8);
}

TEST(KxDxfHatchTest, PatternNameAndFactor)
{
    EXPECT_EQ(KxDxfHatch::PatternName(true, QStringLiteral("ANSI31")), QStringLiteral("SOLID"));
    EXPECT_EQ(KxDxfHatch::PatternName(false, QStringLiteral("  ")), QStringLiteral("STANDARD"));
    EXPECT_EQ(KxDxfHatch::PatternName(false, QStringLiteral(" ANSI31 ")), QStringLiteral("ANSI31"));
    struct Case
    {
        bool solid;
        double scale;
        bool metric;
        double factor;
        int doublings;
    };
    const Case cases[] = {
        {false, 0.1, true, 2.54, 0},  {false, 0.01, true, 0.508, 1}, {false, 0.1, false, 0.8, 3},
        {false, 1e-9, false, 1.0, 0}, {false, 3.0, false, 3.0, 0},    {true, 0.01, false, 1.0, 0},
    };
    for (const Case& c : cases) {
        int doublings = -1;
        EXPECT_NEAR(KxDxfHatch::PatternFactor(c.solid, c.scale, c.metric, &doublings), c.factor, 1e-12) << c.scale;
        EXPECT_EQ(doublings, c.doublings) << c.scale;
    }
}
} // namespace kxdxfhatchtest
