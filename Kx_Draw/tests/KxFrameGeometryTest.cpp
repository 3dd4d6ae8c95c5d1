// Frame geometry against hand-calculated polygons. The fixture frame has the default margins (R1 1.0, R2 2.5, R4 0.5,
// R5 0.5, R6 0.5, R7 0.5) and a fixed net size of 40 x 30 cm: m = R4 + R2 = 3, o = m + 40 = 43, r = R7 + R6 = 1,
// t = r + 30 = 31. With the inner frame drawn (R32) the grid margins of 1.5 cm make the plan frame 43 x 33
// (o = 46, t = 34) and the inner frame (4.5, 2.5)-(44.5, 32.5).

#include "sheet/KxFrameGeometry.h"
#include "drawing/KxDrawArcs.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxRect.h"
#include "sheet/KxParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Compares the polygons, clip rectangles and shifts computed by KxFrameGeometry with numbers
// worked out by hand. A test changes the fixture's parameters through small helpers, whose indexes
// lie one below the R number, then asks for a result; Vertices copies a polygon into this plain
// struct and ExpectPolygon compares it point by point. Start vertex and direction count as well:
// the plain rectangle begins at its lower left corner and runs up the left side first. Parameters
// set within a test stay set until changed, so the order of steps matters.
struct Vertex
{
    double x;
    double y;
};

class KxFrameGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(params.InitParameters(0, 0), 1);
        // A negative R21 or R22 is a fixed net size, here 40 x 30 cm, which makes the polygons
        // independent of any map rectangle.
        params.SetValue(20, -40.0);
        params.SetValue(21, -30.0);
    }
    // The explicit type keeps the pen unsigned; the bare literal would be an int and could select
    // another SetValue overload.
    void WithGridMargin() { params.SetValue(31, std::uint32_t{0x32000000}); }
    void Stamp(int position, double width, double height)
    {
        params.SetValue(52, position);
        params.SetValue(53, width);
        params.SetValue(54, height);
    }
    // lu and lo inset the left side at its bottom and top, ru and ro the right side likewise.
    void Insets(double lu, double lo, double ru, double ro)
    {
        params.SetValue(45, lu);
        params.SetValue(46, lo);
        params.SetValue(47, ru);
        params.SetValue(48, ro);
    }
    // The list holds pointers to vertices that the caller has to free, so the coordinates are
    // copied out first. Frame polygons have straight sides, hence the checks for zero bulge and
    // arc point.
    std::vector<Vertex> Vertices(int which, int closed = 0)
    {
        KxPolyVertexArray list;
        KxFrameGeometry::GetFrameVertices(params, list, which, closed);
        std::vector<Vertex> result;
        for (std::int64_t i = 0; i < list.GetSize(); ++i) {
            EXPECT_EQ(list[i]->bulge, 0.0);
            EXPECT_EQ(list[i]->arcPoint, 0);
            result.push_back({list[i]->x, list[i]->y});
        }
        KxDrawArcs::FreePolyVertices(list);
        return result;
    }
    static void ExpectPolygon(const std::vector<Vertex>& actual, const std::vector<Vertex>& expected,
                              const std::string& what)
    {
        // Guards the indexing below. A failed ASSERT leaves this function but not the calling
        // test, so the remaining cases of a table still run.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12) << what << " vertex " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12) << what << " vertex " << i;
        }
    }
    KxParams params{KxParams::kPlanFrame};
};

// The height is missing here because the loop over the cases sets it to 5 for them all.
struct StampCase
{
    int position;
    double width;
    std::vector<Vertex> expected;
};
} // namespace

TEST_F(KxFrameGeometryTest, PlainFrameIsTheRectangleAndClosesOnItsFirstVertex)
{
    EXPECT_EQ(KxFrameGeometry::HasGridMargin(params), 0);
    const std::vector<Vertex> rectangle{{3, 1}, {3, 31}, {43, 31}, {43, 1}};
    ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame), rectangle, "plan frame");
    ExpectPolygon(Vertices(KxFrameGeometry::kInnerFrame), rectangle, "inner frame without grid margin");
    ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame, 1), {{3, 1}, {3, 31}, {43, 31}, {43, 1}, {3, 1}}, "closed");
}

// Stamp 10 x 5 cm in each corner (R53 1 to 4), the full-width stamp of 40 cm and stamps that do not fit.
TEST_F(KxFrameGeometryTest, StampFieldIsCutOutOfItsCorner)
{
    const std::vector<Vertex> rectangle{{3, 1}, {3, 31}, {43, 31}, {43, 1}};
    // In the first case the corner (3, 1) gives way to (13, 1), (13, 6) and (3, 6), as 3 + 10 = 13
    // and 1 + 5 = 6. A stamp of the full 40 cm takes away a whole strip and leaves four vertices,
    // with a start vertex that depends on the corner. Width 41 and the positions 0 and 5 leave the
    // rectangle uncut.
    const StampCase cases[] = {
        {1, 10, {{13, 1}, {13, 6}, {3, 6}, {3, 31}, {43, 31}, {43, 1}}},
        {2, 10, {{3, 1}, {3, 26}, {13, 26}, {13, 31}, {43, 31}, {43, 1}}},
        {3, 10, {{3, 1}, {3, 31}, {33, 31}, {33, 26}, {43, 26}, {43, 1}}},
        {4, 10, {{3, 1}, {3, 31}, {43, 31}, {43, 6}, {33, 6}, {33, 1}}},
        {1, 40, {{43, 6}, {3, 6}, {3, 31}, {43, 31}}},
        {2, 40, {{3, 1}, {3, 26}, {43, 26}, {43, 1}}},
        {3, 40, {{3, 1}, {3, 26}, {43, 26}, {43, 1}}},
        {4, 40, {{3, 31}, {43, 31}, {43, 6}, {3, 6}}},
        {1, 41, rectangle},
        {5, 10, rectangle},
        {0, 10, rectangle},
    };
    for (const StampCase& c : cases) {
        Stamp(c.position, c.width, 5.0);
        ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame), c.expected,
                      "R53 " + std::to_string(c.position) + " R54 " + std::to_string(c.width));
    }
    Stamp(1, 10, 31);
    ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame), rectangle, "a stamp higher than the frame");
    Stamp(1, 10, 0);
    ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame), rectangle, "a stamp without height");
}

// Insets LU 1, LO 2, RU 0.5, RO 1.5: the lower-left vertex stays, the others are measured from the rectangle shifted
// left by LU: (3 + 2 - 1, 31), (43 - 1 - 1.5, 31), (43 - 1 - 0.5, 1).
TEST_F(KxFrameGeometryTest, TrapezoidInsetsSlantTheSides)
{
    Insets(1.0, 2.0, 0.5, 1.5);
    ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame), {{3, 1}, {4, 31}, {40.5, 31}, {41.5, 1}}, "plan frame");
    Stamp(1, 10, 5);
    ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame), {{3, 1}, {4, 31}, {40.5, 31}, {41.5, 1}},
                  "no stamp on a side with a positive inset");
    // With both right insets at 0 that side is vertical again, at 43 - 1 = 42, and takes a stamp:
    // its corner lies at 42 - 10 = 32 and 31 - 5 = 26.
    Insets(1.0, 2.0, 0.0, 0.0);
    Stamp(3, 10, 5);
    ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame), {{3, 1}, {4, 31}, {32, 31}, {32, 26}, {42, 26}, {42, 1}},
                  "stamp on the straight right side");
}

// Inner frame with grid margins and insets: h = 33, the insets at the inner heights 1.5 and 31.5:
// LU' = 1 + 1.5/33, LO' = 1 + 31.5/33, RU' = 0.5 + 1.5/33, RO' = 0.5 + 31.5/33 (SlopeFrameWidth).
TEST_F(KxFrameGeometryTest, InnerFrameShrinksByTheGridMarginsAndTakesTheInsetsAtItsHeights)
{
    WithGridMargin();
    ASSERT_EQ(KxFrameGeometry::HasGridMargin(params), 1);
    ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame), {{3, 1}, {3, 34}, {46, 34}, {46, 1}}, "plan frame");
    ExpectPolygon(Vertices(KxFrameGeometry::kInnerFrame), {{4.5, 2.5}, {4.5, 32.5}, {44.5, 32.5}, {44.5, 2.5}},
                  "inner frame");
    Insets(1.0, 2.0, 0.5, 1.5);
    const double lu = 1.0 + 1.5 / 33.0;
    const double lo = 1.0 + 31.5 / 33.0;
    const double ru = 0.5 + 1.5 / 33.0;
    const double ro = 0.5 + 31.5 / 33.0;
    ExpectPolygon(Vertices(KxFrameGeometry::kInnerFrame),
                  {{4.5, 2.5}, {4.5 + lo - lu, 32.5}, {44.5 - lu - ro, 32.5}, {44.5 - lu - ru, 2.5}},
                  "inner trapezoid");
    // LU' + RO' = 1 + 1.5/33 + 0.5 + 31.5/33 = 2.5, so the upper right vertex lies at 44.5 - 2.5 =
    // 42.
    EXPECT_NEAR(44.5 - lu - ro, 42.0, 1e-12);
    // The insets must go first, since a side with a positive inset takes no stamp.
    Insets(0.0, 0.0, 0.0, 0.0);
    Stamp(1, 10, 5);
    ExpectPolygon(Vertices(KxFrameGeometry::kInnerFrame),
                  {{14.5, 2.5}, {14.5, 7.5}, {4.5, 7.5}, {4.5, 32.5}, {44.5, 32.5}, {44.5, 2.5}},
                  "stamp cut out of the inner frame's own corner");
    ExpectPolygon(Vertices(KxFrameGeometry::kPlanFrame), {{13, 1}, {13, 6}, {3, 6}, {3, 34}, {46, 34}, {46, 1}},
                  "stamp cut out of the plan frame");
    Insets(1.0, 2.0, 0.5, 1.5);
    params.SetValue(60, 1);
    EXPECT_EQ(KxFrameGeometry::HasGridMargin(params), 0) << "R61 = 1 removes the grid margin";
    ExpectPolygon(Vertices(KxFrameGeometry::kInnerFrame), Vertices(KxFrameGeometry::kPlanFrame), "R61");
}

TEST_F(KxFrameGeometryTest, ClipRectangleOfSheetAndMapArea)
{
    // Without a fixed net size the map rectangle supplies it: 140 - 100 = 40 and 230 - 200 = 30.
    // Its position does not enter the result.
    params.SetValue(20, 0.0);
    params.SetValue(21, 0.0);
    const KxRect map(100, 200, 140, 230);
    struct
    {
        int grid;
        int whole;
        KxRect expected;
    } const cases[] = {
        // g = R4 + R2 (+ R28), a = R4 + R1 (+ R29), f = R7 + R6 (+ R27), b = R7 + R5 (+ R26).
        {0, 1, KxRect(0, 0, 40 + 3 + 1.5, 30 + 1 + 1)},
        {0, 0, KxRect(3, 1, 43, 31)},
        {1, 1, KxRect(0, 0, 40 + 4.5 + 3, 30 + 2.5 + 2.5)},
        {1, 0, KxRect(4.5, 2.5, 44.5, 32.5)},
    };
    for (const auto& c : cases) {
        // The grid margin is not switched off again, so rows without it have to come first in the
        // table.
        if (c.grid) WithGridMargin();
        const KxRect clip = KxFrameGeometry::GetClipRect(c.whole, map, params);
        EXPECT_NEAR(clip.left, c.expected.left, 1e-12);
        EXPECT_NEAR(clip.bottom, c.expected.bottom, 1e-12);
        EXPECT_NEAR(clip.right, c.expected.right, 1e-12);
        EXPECT_NEAR(clip.top, c.expected.top, 1e-12);
    }
}

TEST_F(KxFrameGeometryTest, FixedWidthGivesItsMapAreaWhateverTheRectangle)
{
    params.SetValue(20, -50.0);
    params.SetValue(21, -0.05);
    EXPECT_EQ(KxFrameGeometry::IsFixedWidth(params), 1);
    EXPECT_EQ(KxFrameGeometry::IsFixedHeight(params), 0) << "-0.05 is not below -0.1";
    // The fixed 50 replaces the width of 37.3, while the height of 20 comes from the rectangle.
    const KxRect clip = KxFrameGeometry::GetClipRect(0, KxRect(0, 0, 37.3, 20), params);
    EXPECT_EQ(clip.Width(), 50.0);
    EXPECT_NEAR(clip.Height(), 20.0, 1e-12);
    EXPECT_EQ(KxFrameGeometry::GetClipRect(1, KxRect(0, 0, 61.7, 20), params).Width(), 50.0 + 3.0 + 1.5);
}

TEST_F(KxFrameGeometryTest, GridNeedsAnIntervalWithAPenOrNumbersWithAPen)
{
    EXPECT_EQ(KxFrameGeometry::HasGrid(params), 1) << "default: R33 10 cm with pen 32000000";
    params.SetValue(34, std::uint32_t{0xFFFFFFFF});
    EXPECT_EQ(KxFrameGeometry::HasGrid(params), 1) << "numbers R38 2.5 mm with pen 33000000";
    params.SetValue(36, std::uint32_t{0xFFFFFFFF});
    EXPECT_EQ(KxFrameGeometry::HasGrid(params), 0);
    // The grid pen is back but the number pen stays off, so the interval alone decides the result.
    params.SetValue(34, std::uint32_t{0x32000000});
    params.SetValue(32, 0.001);
    EXPECT_EQ(KxFrameGeometry::HasGrid(params), 0) << "an interval of 0.001 cm draws nothing";
}

// A = (100, 200)-(140, 230), P = (90, 190)-(150, 240), map-area corner c = (3, 1), rotation 30 degrees:
// dx = cos30 * 3 - sin30 * 1 - (90 + 10 cos30 - 10 sin30) = -91.562177826491071,
// dy = sin30 * 3 + cos30 * 1 - (190 + 10 sin30 + 10 cos30) = -201.29422863405995.
TEST_F(KxFrameGeometryTest, PlanShiftWithAndWithoutViewport)
{
    const KxRect adapted(100, 200, 140, 230);
    const KxRect placement(90, 190, 150, 240);
    const double place[10] = {0, 95, 195, 30, 60, 50, 0, 0, 0, 0};
    double dx = 0.0;
    double dy = 0.0;
    // Without a viewport the shift moves the corner of A onto the map-area corner: 3 - 100 = -97
    // and 1 - 200 = -199. With one, the rotation of 30 degrees in place[3] enters too.
    KxFrameGeometry::GetPlanShift(&dx, &dy, params, adapted, placement, place, 0);
    EXPECT_NEAR(dx, -97.0, 1e-12);
    EXPECT_NEAR(dy, -199.0, 1e-12);
    KxFrameGeometry::GetPlanShift(&dx, &dy, params, adapted, placement, place, 1);
    EXPECT_NEAR(dx, -91.562177826491071, 1e-9);
    EXPECT_NEAR(dy, -201.29422863405995, 1e-9);
}

TEST(KxFrameGeometrySlope, InterpolatesTheInsetAlongTheSide)
{
    // 1 + (3 - 1) * 5 / 20 = 1.5. At the full height the second inset results, and a side of
    // height 0 gives the first one instead of a division by zero.
    EXPECT_DOUBLE_EQ(KxFrameGeometry::SlopeFrameWidth(1.0, 3.0, 20.0, 5.0), 1.5);
    EXPECT_DOUBLE_EQ(KxFrameGeometry::SlopeFrameWidth(1.0, 3.0, 20.0, 20.0), 3.0);
    EXPECT_DOUBLE_EQ(KxFrameGeometry::SlopeFrameWidth(1.0, 3.0, 0.0, 5.0), 1.0) << "a side of no height";
}
