// KxGeoFacade: the loop search that the network's loop lists ask for - the loops by the edges as given, with the
// sign of the direction each edge is walked, closed loops and traverses between two fixed nodes.

#include "facade/KxGeoFacade.h"

#include "KxGeoFacadeTestProject.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kxgeofacadeloopstest
{
/// The signed sum of the values along the loop.
double Misclosure(const std::vector<std::int64_t>& loop, const std::vector<double>& values)
{
    double sum = 0;
    for (const std::int64_t e : loop)
        sum += (e > 0 ? 1 : -1) * values[static_cast<std::size_t>(std::llabs(e) - 1)];
    return sum;
}

std::vector<std::int64_t> Edges(std::vector<std::int64_t> loop)
{
    for (std::int64_t& e : loop)
        e = std::llabs(e);
    std::sort(loop.begin(), loop.end());
    return loop;
}

TEST(KxGeoFacadeLoopsTest, LoopsNameTheGivenEdgesWithTheDirectionTheyAreWalked)
{
    KxGeoFacadeTestProject project;
    const KxGeoFacade geo(project);
    // Heights 0, 1, 3 at nodes 0, 1, 2 and one more node 3 at 2; the edges carry the height differences, the edge
    // 2 -> 0 and the spur 1 -> 3 off by 0.1.
    const std::vector<std::int64_t> from = {0, 1, 2, 1}, to = {1, 2, 0, 3};
    const std::vector<double> values = {1, 2, -2.9, 1.1};
    const auto closed = geo.FindLoops(4, from, to, {});
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(Edges(closed[0]), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_NEAR(std::abs(Misclosure(closed[0], values)), 0.1, 1e-12);

    // Nodes 0 and 3 fixed: besides the loop the traverse 0 -> 1 -> 3 between them, against its heights 0 and 2.
    const auto fixed = geo.FindLoops(4, from, to, {0, 3});
    ASSERT_EQ(fixed.size(), 2u);
    const auto traverse = std::find_if(fixed.begin(), fixed.end(), [](const auto& loop) { return loop.size() == 2; });
    ASSERT_NE(traverse, fixed.end());
    EXPECT_EQ(Edges(*traverse), (std::vector<std::int64_t>{1, 4}));
    EXPECT_NEAR(std::abs(Misclosure(*traverse, values)), 2.1, 1e-12) << "both edges walked one way";

    EXPECT_TRUE(geo.FindLoops(2, {0}, {5}, {}).empty()) << "a node outside the range";
}
} // namespace kxgeofacadeloopstest
