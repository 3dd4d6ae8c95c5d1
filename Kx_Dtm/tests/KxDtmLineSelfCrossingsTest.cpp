// The self crossings of model point lists with the box test against the core's check of every pair
// (KxDtmCore::CheckLineCross) on random models: random walks over scattered points, walks over a lattice (collinear
// and overlapping legs, legs meeting at points and on other legs), walks with nearly parallel legs side by side and
// end to end, lists with points repeated and with numbers outside the model, at survey coordinates.

#include "linetasks/KxDtmLineSelfCrossings.h"

#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace kxdtmlineselfcrossingstest
{
/// How a case lays its points and walks them.
enum class Layout
{
    Scattered,
    Lattice,
    NearlyParallel,
};

struct SelfCrossingCase
{
    const char* name;
    Layout layout;
    double east;
    double north;
    int walkLength;
};

constexpr SelfCrossingCase kCases[] = {
    {"ScatteredPoints", Layout::Scattered, 0.0, 0.0, 40},
    {"ScatteredPointsAtSurveyCoordinates", Layout::Scattered, 32500000.0, 5600000.0, 40},
    {"LatticeWithCollinearLegs", Layout::Lattice, 0.0, 0.0, 30},
    {"LatticeAtSurveyCoordinates", Layout::Lattice, 500000.0, 5600000.0, 30},
    {"NearlyParallelLegs", Layout::NearlyParallel, 400000.0, 5300000.0, 24},
};

/// The points of a case in a store of their own, and the model over them.
struct SelfCrossingModel
{
    explicit SelfCrossingModel(const SelfCrossingCase& c, unsigned seed)
    {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> anywhere(0.0, 100.0), tiny(1e-7, 1e-5);
        const auto add = [&](double x, double y) {
            const std::u16string name = QStringLiteral("S%1").arg(++count).toStdU16String();
            store.AddPoint(name.c_str(), 0x87, c.east + x, c.north + y, 100.0, nullptr, nullptr, -1, nullptr, 1);
        };
        if (c.layout == Layout::Scattered)
            for (int k = 0; k < 120; ++k)
                add(anywhere(random), anywhere(random));
        if (c.layout == Layout::Lattice)
            for (int k = 0; k < 49; ++k)
                add(10.0 * (k % 7), 10.0 * (k / 7));
        if (c.layout == Layout::NearlyParallel)
            // Pairs of long legs along a slightly turned direction, side by side at 1 mm to 5 cm and end to end.
            for (int k = 0; k < 15; ++k) {
                const double turn = tiny(random), offset = 0.001 * (1 + k % 50) * (k % 3 + 1), start = 30.0 * (k % 3);
                add(start, 20.0 + 4.0 * k);
                add(start + 25.0, 20.0 + 4.0 * k + 25.0 * turn);
                add(start + 1.0, 20.0 + 4.0 * k + offset);
                add(start + 26.0, 20.0 + 4.0 * k + offset);
            }
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    int count = 0;
};

/// A random walk over the model's points (numbers from 1); some steps go back to an earlier point, some repeat the
/// last one, and a few take a number outside the model.
std::vector<std::int64_t> RandomWalk(std::mt19937_64& random, int points, int length)
{
    std::uniform_int_distribution<int> pick(1, points), kind(0, 19);
    std::vector<std::int64_t> walk;
    for (int k = 0; k < length; ++k) {
        const int step = kind(random);
        if (step == 0 && !walk.empty())
            walk.push_back(walk[std::size_t(pick(random)) % walk.size()]);
        else if (step == 1 && !walk.empty())
            walk.push_back(walk.back());
        else if (step == 2 && k % 7 == 0)
            walk.push_back(k % 2 == 0 ? 0 : points + 1);
        else
            walk.push_back(pick(random));
    }
    return walk;
}

class KxDtmLineSelfCrossingsEquivalence : public ::testing::TestWithParam<SelfCrossingCase>
{
};

TEST_P(KxDtmLineSelfCrossingsEquivalence, TheBoxTestListsThePairsOfTheCheckOfEveryPair)
{
    const SelfCrossingCase& c = GetParam();
    std::size_t crossings = 0, crossingLists = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SelfCrossingModel m(c, seed);
        const int points = int(m.model.GetPointCount(0));
        ASSERT_EQ(points, m.count);
        std::mt19937_64 random(seed * 7919u);
        for (int run = 0; run < 150; ++run) {
            const std::vector<std::int64_t> walk = RandomWalk(random, points, 4 + run % c.walkLength);
            std::vector<std::int64_t> expected, found;
            const std::int64_t expectedFirst =
                m.model.CheckLineCross(walk.data(), std::int64_t(walk.size()), &expected);
            const std::int64_t first =
                KxDtmLineSelfCrossings::Find(m.model, walk.data(), std::int64_t(walk.size()), &found);
            EXPECT_EQ(first, expectedFirst) << c.name << " seed " << seed << " run " << run;
            EXPECT_EQ(found, expected) << c.name << " seed " << seed << " run " << run;
            EXPECT_EQ(KxDtmLineSelfCrossings::Find(m.model, walk.data(), std::int64_t(walk.size()), nullptr),
                      expectedFirst);
            crossings += expected.size() / 2;
            crossingLists += expected.empty() ? 0 : 1;
        }
    }
    EXPECT_GT(crossings, 200u) << "the walks must cross themselves often to count";
    EXPECT_GT(crossingLists, 50u);
    EXPECT_LT(crossingLists, 600u) << "some walks must not cross themselves";
}

INSTANTIATE_TEST_SUITE_P(Layouts, KxDtmLineSelfCrossingsEquivalence, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SelfCrossingCase>& info) {
                             return std::string(info.param.name);
                         });

struct SelfCrossingShape
{
    const char* name;
    std::vector<KxPoint> at;
    std::vector<std::int64_t> pairs;
};

// The expected pairs come from a python3 transcription of the pairwise rule (every later leg against every earlier
// leg that is not its neighbour; a meeting at the later leg's start or end is none; parallel legs meet only end to
// start within 0.1 mm).
TEST(KxDtmLineSelfCrossings, ShapesCrossOnlyBetweenTheirPoints)
{
    const std::vector<SelfCrossingShape> shapes = {
        {"bow tie: the third leg crosses the first", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {2, 0}},
        {"closed square: neighbours and the closing point meet at points only",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
         {}},
        {"a leg ending on an earlier leg: no crossing of its own end", {{0, 0}, {10, 0}, {10, 5}, {5, 0}}, {}},
        {"a leg starting on an earlier leg, the last crossing two",
         {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {5, 20}, {12, 5}},
         {4, 1, 4, 2}},
        {"the crossings of each later leg in order",
         {{0, 0}, {20, 0}, {20, 10}, {0, 10}, {10, -5}, {10, 15}},
         {3, 0, 4, 0, 4, 2}},
        {"a leg back over an earlier one: the overlap is none, the point it passes is one",
         {{0, 0}, {10, 0}, {10, 1}, {12, 1}, {12, 0}, {4, 0}},
         {4, 1}},
        {"nearly parallel legs 1 mm apart far from each other's ends",
         {{0, 0}, {100, 1e-7}, {100, 50}, {50, 50}, {50, 0.001}, {-50, 0.001}},
         {}},
        {"too few points", {{0, 0}, {10, 10}, {10, 0}}, {}},
        {"an unset point: its legs meet nothing, the others still cross",
         {{0, 0}, {10, 10}, KxPoint(), {0, 10}, {10, 0}},
         {3, 0}},
    };
    for (const SelfCrossingShape& shape : shapes) {
        std::vector<std::int64_t> pairs{99};
        const std::int64_t first = KxDtmLineSelfCrossings::Find(shape.at, &pairs);
        EXPECT_EQ(pairs, shape.pairs) << shape.name;
        EXPECT_EQ(first, shape.pairs.empty() ? 0 : shape.pairs.front()) << shape.name;
    }
}
} // namespace kxdtmlineselfcrossingstest
