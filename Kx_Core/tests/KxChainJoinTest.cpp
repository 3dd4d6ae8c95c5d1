// Joining the lines of connecting points: the walked open paths against the passes over all segments, on
// groups chosen to catch a difference (direction and id of the line that remains, paths whose lower end comes
// later, rings, branches, doubled segments, many paths walked side by side), and on random mixtures.

#include "stdfile/KxChainJoin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
using Segments = std::vector<KxChainJoin::Segment>;
using Lines = std::vector<KxChainJoin::Line>;

struct JoinCase
{
    const char* what;
    Segments segments;
    std::int64_t points;
    Lines expected;
};

// A path through the points in the order given, its segments in a shuffled order and each turned round at
// random; the random source decides both.
void AddPath(Segments& segments, const std::vector<std::int64_t>& through, std::mt19937& random)
{
    Segments path;
    for (std::size_t k = 1; k < through.size(); ++k)
        path.emplace_back(through[k - 1], through[k]);
    for (KxChainJoin::Segment& segment : path)
        if (random() % 2) std::swap(segment.first, segment.second);
    segments.insert(segments.end(), path.begin(), path.end());
}

std::vector<std::int64_t> Shuffled(std::int64_t count, std::mt19937& random)
{
    std::vector<std::int64_t> points(static_cast<std::size_t>(count));
    std::iota(points.begin(), points.end(), 0);
    std::shuffle(points.begin(), points.end(), random);
    return points;
}
} // namespace

TEST(KxChainJoin, GroupsJoinAsTheirPassesDo)
{
    const JoinCase cases[] = {
        {"one segment keeps its direction", {{3, 1}}, 4, {{3, 1}}},
        {"a path given from its upper end", {{2, 1}, {1, 0}}, 3, {{2, 1, 0}}},
        {"the smallest id decides the direction", {{1, 2}, {1, 0}, {3, 2}}, 4, {{0, 1, 2, 3}}},
        {"a path through higher points between its ends", {{0, 5}, {5, 4}, {4, 1}}, 6, {{0, 5, 4, 1}}},
        {"the walk from the lower end turns the line round", {{5, 4}, {0, 4}}, 6, {{5, 4, 0}}},
        {"two paths come out in the order of their smallest ids",
         {{5, 6}, {0, 1}, {1, 2}, {6, 7}},
         8,
         {{5, 6, 7}, {0, 1, 2}}},
        {"a ring", {{0, 1}, {1, 2}, {2, 0}}, 3, {{0, 1, 2, 0}}},
        {"a segment doubled the other way round", {{0, 1}, {1, 0}}, 2, {{0, 1, 0}}},
        {"a star", {{0, 1}, {0, 2}, {0, 3}}, 4, {{2, 0, 1}, {0, 3}}},
        {"a path beside a ring keeps its place between the ring's lines",
         {{0, 1}, {5, 6}, {1, 2}, {2, 0}},
         7,
         {{0, 1, 2, 0}, {5, 6}}},
        {"a ring with a tail", {{3, 0}, {0, 1}, {1, 2}, {2, 0}}, 4, {{3, 0, 1, 2, 0}}},
    };
    for (const JoinCase& c : cases) {
        EXPECT_EQ(KxChainJoin::ByPasses(c.segments, c.points, nullptr), c.expected) << c.what;
        EXPECT_EQ(KxChainJoin::Join(c.segments, c.points, nullptr), c.expected) << c.what;
    }
}

TEST(KxChainJoin, CodesLeaveTheJoiningToThePasses)
{
    const Segments segments{{0, 1}, {1, 2}, {3, 4}, {4, 5}};
    const std::vector<int> codes{0, 1, 1, 2, 2, 2};
    const Lines expected{{0, 1}, {1, 2}, {3, 4, 5}};
    EXPECT_EQ(KxChainJoin::ByPasses(segments, 6, &codes), expected);
    EXPECT_EQ(KxChainJoin::Join(segments, 6, &codes), expected);
}

// Many paths at once (more than are walked side by side), mixed with rings, branched groups and doubled
// segments, the segments of all groups interleaved.
TEST(KxChainJoin, RandomGroupsJoinAsThePasses)
{
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        const std::int64_t points = 40 + 25 * round;
        const std::vector<std::int64_t> order = Shuffled(points, random);
        Segments segments;
        std::size_t used = 0;
        while (used + 2 <= order.size()) {
            const std::size_t length = std::min<std::size_t>(2 + random() % 12, order.size() - used);
            std::vector<std::int64_t> through(order.begin() + static_cast<std::ptrdiff_t>(used),
                                              order.begin() + static_cast<std::ptrdiff_t>(used + length));
            used += length;
            const unsigned kind = random() % 6;
            if (kind == 0 && through.size() >= 3) through.push_back(through.front()); // a ring
            if (kind == 1 && through.size() >= 3) through.push_back(through[1]);      // a ring with a tail
            AddPath(segments, through, random);
            if (kind == 2) // a branch off an inner point
                segments.emplace_back(through[through.size() / 2], order[random() % order.size()]);
            if (kind == 3) // a segment doubled
                segments.push_back(segments.back());
        }
        std::shuffle(segments.begin(), segments.end(), random);
        segments.erase(std::remove_if(segments.begin(), segments.end(),
                                      [](const KxChainJoin::Segment& s) { return s.first == s.second; }),
                       segments.end());
        ASSERT_EQ(KxChainJoin::Join(segments, points, nullptr), KxChainJoin::ByPasses(segments, points, nullptr))
            << "round " << round;
    }
}

TEST(KxChainJoin, NoSegmentsNoLines)
{
    EXPECT_TRUE(KxChainJoin::Join({}, 5, nullptr).empty());
    EXPECT_TRUE(KxChainJoin::ByPasses({}, 5, nullptr).empty());
}
