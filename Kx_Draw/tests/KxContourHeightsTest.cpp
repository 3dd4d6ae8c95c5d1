// The contour heights of the heights page: a series by its interval, a height within 0.0001 m of an entry raising
// only its rank, the range proposals for a model's height range (worked by hand below), categories deleted, and
// the check of labels lying densely.
//
//     12.4 ... 61.8: a fifth of the range is 9.88, nearest table value 10; 12.4 snaps to 10, raised to 20; 61.8
//     snaps to 60.  -3.7 ... 4.2 at 1: -3.7 snaps to -int(0.5 + 3.7) = -4, raised to -3; 4.2 snaps to 4.

#include "plangen/KxContourHeights.h"

#include <gtest/gtest.h>

namespace kxcontourheightstest
{
struct Lists
{
    std::vector<double> heights;
    std::vector<std::uint32_t> categories;
};
} // namespace kxcontourheightstest

using kxcontourheightstest::Lists;

TEST(KxContourHeightsTest, ASeriesAddsEveryIntervalUpToTheLastHeight)
{
    Lists l;
    KxContourHeights heights(l.heights, l.categories);
    EXPECT_EQ(heights.AddSeries(100.0, 110.0, 2.5, 1), 5);
    EXPECT_EQ(l.heights, (std::vector<double>{100.0, 102.5, 105.0, 107.5, 110.0}));
    EXPECT_EQ(l.categories, (std::vector<std::uint32_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(heights.AddSeries(100.0, 101.0, 2.5, 1), -1) << "the end not beyond one interval";
    EXPECT_EQ(heights.AddSeries(100.0, 110.0, 0.00005, 1), -1) << "no interval";
    EXPECT_EQ(l.heights.size(), 5u);
}

TEST(KxContourHeightsTest, AHeightBesideAnEntryOnlyRaisesItsRank)
{
    Lists l{{100.0, 102.5}, {1, 1}};
    KxContourHeights heights(l.heights, l.categories);
    const struct
    {
        double height;
        std::uint32_t category;
        std::vector<std::uint32_t> categories;
        std::size_t count;
    } cases[] = {
        {102.50004, 2, {1, 1}, 2},       // an intermediate contour leaves the normal one
        {102.49996, 0, {1, 0}, 2},       // an index contour outranks it
        {102.50004, 1, {1, 0}, 2},       // and stays one
        {102.5001, 2, {1, 0, 2}, 3},     // 0.0001 away is another height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(heights.AddHeight(c.height, c.category), 1);
        EXPECT_EQ(l.categories, c.categories);
        EXPECT_EQ(l.heights.size(), c.count);
    }
}

TEST(KxContourHeightsTest, TheEntriesComeInAscendingHeightWhateverTheOrderTheyWereAddedIn)
{
    Lists l{{30.0, 10.0}, {0, 1}};
    KxContourHeights heights(l.heights, l.categories);
    heights.AddHeight(20.0, 2);
    heights.AddHeight(5.0, 2);
    EXPECT_EQ(heights.SortedIndices(), (std::vector<std::size_t>{3, 1, 2, 0}));
    EXPECT_EQ(heights.DeleteCategory(2), 2);
    EXPECT_EQ(heights.DeleteCategory(2), 0);
    EXPECT_EQ(l.heights, (std::vector<double>{30.0, 10.0}));
    EXPECT_EQ(heights.SortedIndices(), (std::vector<std::size_t>{1, 0}));
    heights.AddHeight(10.00002, 0);
    EXPECT_EQ(l.categories, (std::vector<std::uint32_t>{0, 0})) << "found again after the deletion";
}

TEST(KxContourHeightsTest, ALongSeriesIsAddedOnceEach)
{
    Lists l;
    KxContourHeights heights(l.heights, l.categories);
    EXPECT_EQ(heights.AddSeries(0.0, 20000.0, 0.1, 1), 200001);
    EXPECT_EQ(heights.AddSeries(0.0, 20000.0, 0.1, 0), 200001);
    ASSERT_EQ(l.heights.size(), 200001u);
    EXPECT_NEAR(l.heights.back(), 20000.0, 1e-9);
    EXPECT_EQ(l.categories[12345], 0u);
}

TEST(KxContourHeightsTest, TheProposedRangeLiesOnMultiplesInsideTheModel)
{
    const struct
    {
        double lowest;
        double highest;
        double interval;
        double expectedInterval;
        double from;
        double to;
    } cases[] = {
        {12.4, 61.8, -1.0, 10.0, 20.0, 60.0},
        {-3.7, 4.2, 1.0, 1.0, -3.0, 4.0},
        {0.0, 0.1, -1.0, 0.02, 0.0, 0.1},
        {100.0, 105.0, -1.0, 1.0, 100.0, 105.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lowest);
        double interval = c.interval;
        double from = 0.0;
        double to = 0.0;
        ASSERT_TRUE(KxContourHeights::ProposeRange(c.lowest, c.highest, &interval, &from, &to));
        EXPECT_DOUBLE_EQ(interval, c.expectedInterval);
        EXPECT_NEAR(from, c.from, 1e-12);
        EXPECT_NEAR(to, c.to, 1e-12);
    }
    double none = 0.0;
    double from = 7.0;
    double to = 8.0;
    EXPECT_FALSE(KxContourHeights::ProposeRange(0.0, 10.0, &none, &from, &to));
    EXPECT_EQ(from, 7.0);
    EXPECT_DOUBLE_EQ(KxContourHeights::AutoInterval(0.0, 11.25), 2.0) << "2 and 2.5 equally near 2.25";
}

TEST(KxContourHeightsTest, LabelsAreDenseWhereTheSpacingIsBelowThreeSizesOfAUsedCategory)
{
    const std::array<double, 3> sizes{0.35, 0.35, 0.35};
    EXPECT_EQ(KxContourHeights::DenseCategories({1, 0}, sizes, {1.0, 1.0, 1.0}), (std::vector<int>{0, 1}));
    EXPECT_EQ(KxContourHeights::DenseCategories({1, 0}, sizes, {1.05, 0.0, 1.0}), (std::vector<int>{}))
        << "three sizes exactly, no spacing, category 2 unused";
    EXPECT_EQ(KxContourHeights::DenseCategories({2}, {0.35, 0.35, 0.0}, {1.0, 1.0, 1.0}), (std::vector<int>{}));
}
