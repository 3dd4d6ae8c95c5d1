// Nearest-neighbour bases: the two nearest neighbours found through the cells agree with a comparison of every
// pair, for scattered points, points on a line and points in tight clusters, and the bases come back by length.

#include "transform/KxNeighbourBases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
using NeighbourPositions = std::vector<std::pair<double, double>>;

/// The neighbours of one place by comparing it with every other place (ties: the smaller place first).
std::pair<std::uint32_t, std::uint32_t> NeighboursByEveryPair(const NeighbourPositions& p, std::uint32_t place,
                                                              double shortest)
{
    // Infinity lets the first valid distance win. With fewer than two neighbours a slot keeps
    // kNone: in the two-point case place 0 gets place 1 and kNone.
    double best[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    std::uint32_t found[2] = {KxNeighbourBases::kNone, KxNeighbourBases::kNone};
    for (std::uint32_t other = 0; other < p.size(); ++other) {
        const double d = std::hypot(p[other].first - p[place].first, p[other].second - p[place].second);
        // A distance equal to `shortest` is left out too; only longer ones count.
        if (other == place || !(d > shortest)) continue;
        // The old best moves to second before it is overwritten. Distances 7, 3, 5 give (7, none),
        // (3, 7), then (3, 5). The strict comparison keeps the smaller place on a tie.
        if (d < best[0]) {
            best[1] = best[0];
            found[1] = found[0];
            best[0] = d;
            found[0] = other;
        } else if (d < best[1]) {
            best[1] = d;
            found[1] = other;
        }
    }
    return {found[0], found[1]};
}

NeighbourPositions NeighbourScatter(int count, double width, double height, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(1000.0, 1000.0 + width), y(5000.0, 5000.0 + height);
    NeighbourPositions p;
    // The order in which x and y are drawn is up to the compiler, so positions may differ between
    // platforms. The test holds anyway, as the reference uses the same positions.
    for (int k = 0; k < count; ++k)
        p.emplace_back(x(random), y(random));
    return p;
}

NeighbourPositions NeighbourClusters()
{
    std::mt19937 random(7);
    std::normal_distribution<double> offset(0.0, 0.05);
    NeighbourPositions p;
    for (int cluster = 0; cluster < 30; ++cluster)
        for (int k = 0; k < 40; ++k)
            p.emplace_back(cluster * 97.0 + offset(random), (cluster % 5) * 53.0 + offset(random));
    p.push_back(p.front()); // a duplicate: nearer than the shortest base, so no neighbour of its twin
    return p;
}
} // namespace

TEST(KxNeighbourBasesTest, NeighboursAgreeWithEveryPair)
{
    struct Case
    {
        const char* title;
        NeighbourPositions positions;
        double shortest;
    };
    // A height of 0 puts all points on one north value. The clusters need the smaller limit,
    // because with a spread of 0.05 many pairs inside a cluster are closer than 0.1.
    const Case cases[] = {
        {"scattered", NeighbourScatter(3000, 800.0, 500.0, 1), 0.1},
        {"on a line", NeighbourScatter(2000, 5000.0, 0.0, 2), 0.1},
        {"a thin strip", NeighbourScatter(2000, 3000.0, 2.0, 3), 0.1},
        {"clusters", NeighbourClusters(), 0.01},
        {"two points", {{0.0, 0.0}, {3.0, 4.0}}, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        KxNeighbourBases bases;
        bases.Build(c.positions, c.shortest);
        for (std::uint32_t place = 0; place < c.positions.size(); ++place) {
            const auto expected = NeighboursByEveryPair(c.positions, place, c.shortest);
            // Places are compared, not distances, so Build must settle ties as the reference does.
            ASSERT_EQ(bases.Neighbour(place, 0), expected.first) << "place " << place;
            ASSERT_EQ(bases.Neighbour(place, 1), expected.second) << "place " << place;
        }
    }
}

TEST(KxNeighbourBasesTest, BasesBetweenTwoLengthsComeShortestFirst)
{
    const NeighbourPositions p = {{0, 0}, {3, 0}, {3, 4}, {10, 0}, {10, 1}};
    KxNeighbourBases bases;
    bases.Build(p, 0.1);
    EXPECT_EQ(bases.Neighbour(3, 0), 4u);
    EXPECT_EQ(bases.Neighbour(3, 1), 1u) << "7 m to (3, 0) before 8.06 m to (3, 4)";
    const auto [first, last] = bases.BasesBetween(2.9, 5.0);
    std::vector<double> lengths;
    for (const KxNeighbourBases::Base* b = first; b != last; ++b)
        lengths.push_back(b->length);
    // Each place adds its own two bases, so a mutual pair appears twice: 3 and 5 from (0, 0), 3
    // and 4 from (3, 0), 4 and 5 from (3, 4). The upper bound 5.0 is included.
    EXPECT_EQ(lengths, std::vector<double>({3.0, 3.0, 4.0, 4.0, 5.0, 5.0}));
    // The longest base is about 7.07 m, from (10, 1) to (3, 0), so the range is empty and both
    // pointers are equal.
    const auto none = bases.BasesBetween(20.0, 30.0);
    EXPECT_EQ(none.first, none.second);
}
