#include "sheet/KxDensityMap.h"

#include "geometry/KxRect.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
// An area of 1.5 x 1.5 gives 16 x 16 cells of 0.09375 (exact in binary), so that cell edges are known.
constexpr double kCell = 0.09375;

void InitSmallMap(KxDensityMap& map, double percent)
{
    ASSERT_EQ(map.Init(KxRect(0.0, 0.0, 1.5, 1.5), percent), 1);
    ASSERT_EQ(map.GetColumns(), 16);
    ASSERT_EQ(map.GetRows(), 16);
}
} // namespace

TEST(KxDensityMapTest, GridSizeFollowsTheAreaAndIsHalvedBeyond4000Cells)
{
    struct Case
    {
        KxRect area;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {KxRect(0.0, 0.0, 60.0, 40.0), 601, 401},
        {KxRect(100.0, 200.0, 600.0, 210.0), 2500, 50}, // 5001 x 101 halved once
        {KxRect(0.0, 0.0, 0.01, 0.01), 2, 2},           // raised to the minimum
    };
    for (const Case& c : cases) {
        KxDensityMap map;
        EXPECT_EQ(map.Init(c.area, 0.0), 1);
        EXPECT_EQ(map.GetColumns(), c.columns);
        EXPECT_EQ(map.GetRows(), c.rows);
    }
}

TEST(KxDensityMapTest, EmptyOrFlatAreasAreRefusedAndRefuseEveryLabel)
{
    const KxRect areas[] = {KxRect(), KxRect(0.0, 0.0, 10.0, 0.0), KxRect(0.0, 0.0, 0.0, 10.0)};
    for (const KxRect& area : areas) {
        KxDensityMap map;
        EXPECT_EQ(map.Init(area, 0.0), 0);
        EXPECT_EQ(map.Occupy(1.0, 1.0, 0.5, 3, 0.0, 11), 0);
    }
    KxDensityMap none;
    EXPECT_EQ(none.Occupy(1.0, 1.0, 0.5, 3, 0.0, 11), 0);
}

TEST(KxDensityMapTest, LabelsOnTheGridOf601x401Cells)
{
    KxDensityMap map;
    ASSERT_EQ(map.Init(KxRect(0.0, 0.0, 60.0, 40.0), 0.0), 1);
    EXPECT_EQ(map.Occupy(30.0, 20.0, 0.25, 8, 0.0, 22), 1);
    EXPECT_EQ(map.Occupy(30.0, 20.0, 0.25, 8, 0.0, 22), 0) << "the same label twice";
    EXPECT_EQ(map.Occupy(30.0, 20.5, 0.25, 8, 0.0, 22), 1) << "half a unit above: free cells";
    // 60 / 601 per cell: the centre (30, 20) lies in column 300, row 200.
    EXPECT_EQ(map.IsOccupied(300, 200), 1);
    EXPECT_EQ(map.IsOccupied(10, 10), 0);
}

TEST(KxDensityMapTest, OverlapIsMeasuredAsTheMeanOccupiedPartOfTheLabelsCells)
{
    // The blocker lies inside cell (4, 4) = [0.375, 0.46875]^2. The probe runs from (0.38, 0.38), 0.08 high
    // (row 4 only), and covers cell (4, 4) by 0.08875 x 0.08 / kCell^2 = 0.8078. With 6 characters (0.336
    // long, columns 4 to 7) the mean is 0.8078 / 4 = 0.202; with 3 characters (columns 4 and 5) 0.404.
    struct Case
    {
        double percent;
        int characters;
        int fits;
    };
    const Case cases[] = {
        {0.0, 6, 0},  {30.0, 6, 1}, {30.0, 3, 0},
        {41.0, 3, 1}, {0.0, 1, 0}, // a hair of overlap is refused without tolerance
    };
    for (const Case& c : cases) {
        KxDensityMap map;
        InitSmallMap(map, c.percent);
        ASSERT_EQ(map.Occupy(0.40, 0.40, 0.05, 1, 0.0, 11), 1);
        EXPECT_EQ(map.IsOccupied(4, 4), 1);
        EXPECT_EQ(map.IsOccupied(3, 4) + map.IsOccupied(5, 4) + map.IsOccupied(4, 3) + map.IsOccupied(4, 5), 0);
        EXPECT_EQ(map.Occupy(0.38, 0.38, 0.08, c.characters, 0.0, 11), c.fits)
            << "percent " << c.percent << ", " << c.characters << " characters";
    }
}

TEST(KxDensityMapTest, TouchingAnOccupiedCellByAHairIsRefusedWithoutTolerance)
{
    KxDensityMap map;
    InitSmallMap(map, 0.0);
    ASSERT_EQ(map.Occupy(0.40, 0.40, 0.05, 1, 0.0, 11), 1);
    // Ends 1e-9 inside cell (4, 4) from its right neighbour, then 1e-3 clear of it.
    const double length = 0.7 * 0.05;
    EXPECT_EQ(map.Occupy(5 * kCell - 1e-9 + length, 0.42, 0.05, 1, 0.0, 13), 0);
    EXPECT_EQ(map.Occupy(5 * kCell + 1e-3 + length, 0.42, 0.05, 1, 0.0, 13), 1);
}

TEST(KxDensityMapTest, NegativePercentGivesEveryLabelABorderOfThatPartOfItsHeight)
{
    // The blocker in cell (4, 4) ends at x 0.435; the probe starts at 0.48 in column 5. Without a border
    // both keep to their cells; with half the height (0.025) as border the probe reaches back to 0.455,
    // into column 4, which the blocker's own border has occupied.
    struct Case
    {
        double percent;
        int fits;
    };
    const Case cases[] = {{0.0, 1}, {-50.0, 0}, {-10.0, 1}};
    for (const Case& c : cases) {
        KxDensityMap map;
        InitSmallMap(map, c.percent);
        ASSERT_EQ(map.Occupy(0.40, 0.40, 0.05, 1, 0.0, 11), 1);
        EXPECT_EQ(map.Occupy(0.48, 0.40, 0.05, 1, 0.0, 11), c.fits) << "percent " << c.percent;
    }
}

TEST(KxDensityMapTest, AlignmentPlacesTheBoxAroundTheReferencePoint)
{
    // A label 0.42 x 0.3 at (0.75, 0.75): with 22 it spans x 0.54 .. 0.96, with 11 it starts at 0.75 and
    // with 33 it ends there. The probe sits at (0.56, 0.61), left of and below the reference point.
    struct Case
    {
        int alignment;
        int probeFits;
    };
    const Case cases[] = {{22, 0}, {11, 1}, {33, 0}, {13, 1}};
    for (const Case& c : cases) {
        KxDensityMap map;
        InitSmallMap(map, 0.0);
        ASSERT_EQ(map.Occupy(0.75, 0.75, 0.3, 2, 0.0, c.alignment), 1);
        EXPECT_EQ(map.Occupy(0.56, 0.61, 0.02, 1, 0.0, 11), c.probeFits) << "alignment " << c.alignment;
    }
}

TEST(KxDensityMapTest, LabelsPartlyOutsideTakeTheirCellsInsideAndLabelsWhollyOutsideDoNotFit)
{
    KxDensityMap map;
    InitSmallMap(map, 0.0);
    EXPECT_EQ(map.Occupy(-5.0, -5.0, 0.1, 3, 0.0, 11), 0);
    EXPECT_EQ(map.Occupy(1.6, 0.2, 0.1, 3, 0.0, 11), 0);
    EXPECT_EQ(map.Occupy(-0.2, 0.5, 0.1, 5, 0.0, 11), 1) << "x -0.2 .. 0.15";
    EXPECT_EQ(map.IsOccupied(0, 5), 1);
    EXPECT_EQ(map.IsOccupied(1, 5), 1);
    EXPECT_EQ(map.IsOccupied(2, 5), 0);
    EXPECT_EQ(map.Occupy(0.01, 0.52, 0.02, 1, 0.0, 11), 0);
}

TEST(KxDensityMapTest, TurnedLabelClaimsOnlyTheCellsAlongItsSections)
{
    // A label 0.7 long at 45 degrees from (0.2, 0.2): its whole box spans about x 0.13 .. 0.70 and
    // y 0.20 .. 0.77, but its lower right corner (0.6, 0.25) lies 0.28 away from the label.
    KxDensityMap corner;
    InitSmallMap(corner, 0.0);
    ASSERT_EQ(corner.Occupy(0.6, 0.25, 0.05, 1, 0.0, 11), 1);
    EXPECT_EQ(corner.Occupy(0.2, 0.2, 0.1, 10, 45.0, 11), 1);

    KxDensityMap middle;
    InitSmallMap(middle, 0.0);
    ASSERT_EQ(middle.Occupy(0.44, 0.47, 0.05, 1, 0.0, 11), 1);
    EXPECT_EQ(middle.Occupy(0.2, 0.2, 0.1, 10, 45.0, 11), 0);
}

TEST(KxDensityMapTest, DegenerateLabelsDoNotFit)
{
    KxDensityMap map;
    InitSmallMap(map, 0.0);
    EXPECT_EQ(map.Occupy(0.5, 0.5, 0.0, 3, 0.0, 11), 0);
    EXPECT_EQ(map.Occupy(0.5, 0.5, 0.1, 0, 0.0, 11), 0);
    EXPECT_EQ(map.Occupy(std::numeric_limits<double>::quiet_NaN(), 0.5, 0.1, 3, 0.0, 11), 0);
    EXPECT_EQ(map.Occupy(0.5, 0.5, 0.1, 3, std::numeric_limits<double>::infinity(), 11), 0);
}

TEST(KxDensityMapTest, LongLabelOnTheFlatGridOf2500x50Cells)
{
    // 500 x 10 gives cells of 0.2 x 0.2; a label of 40 characters 0.5 high (14 long) covers 72 x 4
    // cells, well below the limit of cells per label.
    KxDensityMap map;
    ASSERT_EQ(map.Init(KxRect(0.0, 0.0, 500.0, 10.0), 0.0), 1);
    EXPECT_EQ(map.Occupy(250.0, 5.0, 0.5, 40, 0.0, 21), 1);
    EXPECT_EQ(map.IsOccupied(1250, 25), 1);
    EXPECT_EQ(map.IsOccupied(1318, 25), 1);
    EXPECT_EQ(map.IsOccupied(1322, 25), 0);
    EXPECT_EQ(map.Occupy(263.0, 4.9, 0.2, 2, 0.0, 11), 0) << "inside the label's end";
    EXPECT_EQ(map.Occupy(265.0, 4.9, 0.2, 2, 0.0, 11), 1) << "beyond its end";
}
