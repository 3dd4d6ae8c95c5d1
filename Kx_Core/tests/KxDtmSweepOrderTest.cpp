// Building the net from a store that orders its terrain-model points by x only within its position
// tolerance (1 mm without a running application; points closer in x follow each other by y): random
// sets in a square and in a long thin strip, outlines in rows, a point a little behind the sweep front,
// and small degenerate sets. Every net must cover exactly the known outline area without overlaps.

#include "KxDtmFixture.h"

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{
using SweepPoints = std::vector<std::pair<double, double>>;

struct SweepCase
{
    const char* name;
    SweepPoints points;
    double area;           // the outline's area, from its corners
    std::int64_t joined;   // the points of the net (twins within the rounding count once)
};

/// The corners of width x height, then count - 4 random points inside, as the model benchmarks make them.
SweepPoints CornersAndRandom(std::int64_t count, double width, double height, unsigned seed)
{
    SweepPoints points{{0.0, 0.0}, {width, 0.0}, {0.0, height}, {width, height}};
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> inEast(0.5, width - 0.5), inNorth(0.5, height - 0.5);
    while (static_cast<std::int64_t>(points.size()) < count) {
        const double y = inNorth(random);
        points.emplace_back(inEast(random), y);
    }
    return points;
}

/// A 50 m x 100 km strip: outline points every 50 m on x = 0 and x = 50, random points between.
SweepPoints StripWithOutline(int inner, unsigned seed)
{
    SweepPoints points;
    for (int k = 0; k <= 2000; ++k) {
        points.emplace_back(0.0, 50.0 * k);
        points.emplace_back(50.0, 50.0 * k);
    }
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> inEast(0.5, 49.5), inNorth(0.5, 99999.5);
    for (int k = 0; k < inner; ++k) {
        const double y = inNorth(random);
        points.emplace_back(inEast(random), y);
    }
    return points;
}

/// Rows across the 10 km square whose columns lie a few tenths of a millimetre apart in x; the outline
/// itself is straight.
SweepPoints NearlyStraightRows()
{
    SweepPoints points;
    for (int j = 0; j <= 10; ++j) {
        for (int i = 0; i <= 200; ++i) {
            const bool west = i == 0, east = i == 200, south = j == 0, north = j == 10;
            const double x = west ? 0.0 : east ? 10000.0 : 50.0 * i + 1e-4 * ((7 * i + 3 * j) % 10);
            const double y = south ? 0.0 : north ? 10000.0 : 1000.0 * j + 1e-4 * ((i + j) % 5);
            points.emplace_back(x, y);
        }
    }
    return points;
}

std::vector<SweepCase> SweepCases()
{
    return {
        // 5 lies 0.9 mm west of 3 and 4 but after them in the store (higher y); it is inside the hull of
        // 1-4, whose area is 5.0009 * 10000 + 5.0009 * 10000 / 2.
        {"PointBehindTheFront", {{0.0, 0.0}, {0.0, 20000.0}, {5.0009, 0.0}, {5.0009, 10000.0}, {5.0, 10000.5}},
         75013.5, 5},
        {"RandomStrip", CornersAndRandom(5000, 50.0, 100000.0, 2), 5e6, 5000},
        {"StripOutline", StripWithOutline(8000, 3), 5e6, 12002},
        {"RowsOfNearTies", NearlyStraightRows(), 1e8, 11 * 201},
        // A zigzag column whose x alternates 0.5 mm apart (the store orders it by y), on the west side
        // of a 10 m x 4 m rectangle: 10.0005 lies inside.
        {"ZigzagColumn",
         {{10.0, 0.0}, {10.0005, 1.0}, {10.0, 2.0}, {10.0005, 3.0}, {10.0, 4.0}, {20.0, 0.0}, {20.0, 4.0}}, 40.0, 7},
        // (3.00004, 1) rounds onto (3, 1): one of the two stays out of the net.
        {"TwinWithinTheRounding", {{0.0, 0.0}, {3.0, 1.0}, {3.00004, 1.0}, {6.0, 0.0}, {3.0, 5.0}}, 15.0, 4},
    };
}

void PrintTo(const SweepCase& sweep, std::ostream* out)
{
    *out << sweep.name << " (" << sweep.points.size() << " points)";
}

class KxDtmSweepOrderTest : public ::testing::TestWithParam<SweepCase>
{
};
} // namespace

TEST_P(KxDtmSweepOrderTest, NetCoversTheOutlineOnce)
{
    const SweepCase& sweep = GetParam();
    KxPointArray store(1000, 0);
    store.DtmSubset().SetRound(1);
    store.InitFastLoad();
    int number = 0;
    for (const auto& [x, y] : sweep.points) {
        const std::string digits = std::to_string(++number);
        const std::u16string name(digits.begin(), digits.end());
        store.AddPoint(name.c_str(), x, y, 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Default());
    KxTestDtm model(&store);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    double covered = 0.0;
    ExpectPlanarNetOf(model, sweep.joined, &covered);
    EXPECT_NEAR(covered, sweep.area, 1e-9 * sweep.area);
}

INSTANTIATE_TEST_SUITE_P(Sets, KxDtmSweepOrderTest, ::testing::ValuesIn(SweepCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });
