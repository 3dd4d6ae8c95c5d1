// The grid of the points a profile generation may take: a rectangle query meets exactly the points a test of
// every point finds (edges included, positions that are not numbers always), and the box mask never rules out a
// point inside one of its rectangles; the slots follow the grid's order.

#include "profile/KxProfPointGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kxprofpointgridtest
{
using Grid = KxProfPointGrid;

bool InBox(const Grid::Entry& point, const double box[4])
{
    return point.x >= box[0] && point.x <= box[2] && point.y >= box[1] && point.y <= box[3];
}

/// Random points on a 1 cm raster (so that many lie exactly on box edges) and a point without position.
std::vector<Grid::Entry> Scatter(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> raster(0, 10000);
    std::vector<Grid::Entry> points;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        points.push_back({raster(random) * 0.01, raster(random) * 0.005, 1.0, 7u, index, index});
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    points.push_back({nan, 20.0, 0.0, 7u, std::uint32_t(count), std::uint32_t(count)});
    return points;
}
} // namespace kxprofpointgridtest

TEST(KxProfPointGrid, BoxQueriesAndTheMaskMeetExactlyThePointsOfAPlainTest)
{
    using namespace kxprofpointgridtest;
    std::mt19937 random(2718);
    const std::vector<Grid::Entry> points = Scatter(random, 3000);
    const Grid grid(points);
    ASSERT_EQ(grid.GetCount(), points.size());
    std::uniform_int_distribution<int> corner(-100, 10100), side(0, 1500);
    std::vector<KxRect> boxes;
    for (int n = 0; n < 200; ++n) {
        const double left = corner(random) * 0.01, bottom = corner(random) * 0.005;
        const double box[4] = {left, bottom, left + side(random) * 0.01, bottom + side(random) * 0.005};
        boxes.emplace_back(box[0], box[1], box[2], box[3]);
        std::vector<std::uint32_t> found, expected;
        grid.ForEachInBox(box, [&found](const Grid::Entry& point) { found.push_back(point.index); });
        for (const Grid::Entry& point : points)
            if (InBox(point, box) || std::isnan(point.x)) expected.push_back(point.index);
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << "box " << n;
    }
    const Grid::BoxMask mask(boxes);
    int ruledOut = 0;
    for (const Grid::Entry& point : points) {
        double box[4];
        const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const KxRect& rect) {
            box[0] = rect.left, box[1] = rect.bottom, box[2] = rect.right, box[3] = rect.top;
            return InBox(point, box);
        });
        if (inside || std::isnan(point.x)) {
            EXPECT_TRUE(mask.MayHold(point.x, point.y)) << point.index;
        }
        ruledOut += mask.MayHold(point.x, point.y) ? 0 : 1;
    }
    EXPECT_GT(ruledOut, 0) << "the mask rules out points outside every box";
    EXPECT_FALSE(Grid::BoxMask({}).MayHold(1.0, 1.0)) << "no rectangle holds any position";
}

TEST(KxProfPointGrid, RenumberingFollowsTheGridsOrder)
{
    using namespace kxprofpointgridtest;
    std::mt19937 random(31);
    const std::vector<Grid::Entry> points = Scatter(random, 500);
    Grid grid(points);
    const std::vector<std::uint32_t> old = grid.RenumberInCellOrder();
    ASSERT_EQ(old.size(), points.size());
    const double everything[4] = {-1e9, -1e9, 1e9, 1e9};
    std::vector<std::uint32_t> seen(points.size(), 0);
    grid.ForEachInBox(everything, [&](const Grid::Entry& point) {
        ASSERT_LT(point.slot, old.size());
        EXPECT_EQ(points[old[point.slot]].index, point.index) << "the old slot is the entry's place in the input";
        ++seen[point.slot];
    });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1u), std::ptrdiff_t(points.size())) << "every slot once";
}
