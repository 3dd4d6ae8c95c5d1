// KxDtmReb58Crossings: the crossing check of an REB file's triangle sides gives exactly what the plain pair loop
// gives - the distinct sides in the order first met (linear search) and every pair of sides once, earlier side
// first, passed over when they share an end point or their rectangles lie apart - on random data with long and
// short sides, and handles a model of a quarter of a million sides in a moment.

#include "model/KxDtmReb58Crossings.h"

#include "geometry/KxLine.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace kxdtmreb58crossingstest
{
using Reb58CxSide = KxDtmReb58Crossings::Side;
using Reb58CxTriangles = std::vector<std::array<std::int64_t, 3>>;

/// The sides as the plain loop lists them: first-second, first-third, second-third, a side already listed (by
/// linear search) not again.
std::vector<Reb58CxSide> Reb58CxPlainSides(const Reb58CxTriangles& triangles)
{
    std::vector<Reb58CxSide> sides;
    for (const auto& t : triangles)
        for (const auto& [p, q] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
            const std::int64_t a = t[static_cast<std::size_t>(p)], b = t[static_cast<std::size_t>(q)];
            if (a == b)
                continue;
            const Reb58CxSide side{std::min(a, b), std::max(a, b)};
            if (std::find(sides.begin(), sides.end(), side) == sides.end())
                sides.push_back(side);
        }
    return sides;
}

/// The plain pair loop over all pairs.
std::vector<KxDtmReb58Crossing> Reb58CxPlainCrossings(const std::vector<Reb58CxSide>& sides,
                                                      const std::vector<KxPoint>& at)
{
    std::vector<KxDtmReb58Crossing> crossings;
    for (std::size_t i = 0; i < sides.size(); ++i)
        for (std::size_t j = i + 1; j < sides.size(); ++j) {
            const KxPoint& a0 = at[static_cast<std::size_t>(sides[i][0])];
            const KxPoint& a1 = at[static_cast<std::size_t>(sides[i][1])];
            const KxPoint& b0 = at[static_cast<std::size_t>(sides[j][0])];
            const KxPoint& b1 = at[static_cast<std::size_t>(sides[j][1])];
            if (a0 == b0 || a0 == b1 || a1 == b0 || a1 == b1)
                continue;
            if (std::max(a0.x, a1.x) < std::min(b0.x, b1.x) || std::max(b0.x, b1.x) < std::min(a0.x, a1.x) ||
                std::max(a0.y, a1.y) < std::min(b0.y, b1.y) || std::max(b0.y, b1.y) < std::min(a0.y, a1.y))
                continue;
            const KxPoint p = KxLine(a0, a1).Intersect(KxLine(b0, b1), 0, 0.0);
            if (p.Valid())
                crossings.push_back({sides[i], sides[j], p});
        }
    return crossings;
}

struct Reb58CxData
{
    std::vector<KxPoint> positions;
    Reb58CxTriangles triangles;
};

/// Points on a grid jittered by up to 0.2 (too little for a cell to turn concave), two triangles a cell, and some triangles of random corners across the whole area
/// (long sides crossing many others); one triangle names a corner twice.
Reb58CxData Reb58CxRandomData(unsigned seed, int cells, int wild)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-0.2, 0.2);
    Reb58CxData data;
    const int n = cells + 1;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            data.positions.push_back({c + jitter(random), r + jitter(random)});
    auto at = [n](int r, int c) { return static_cast<std::int64_t>(r * n + c); };
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c) {
            data.triangles.push_back({at(r, c), at(r, c + 1), at(r + 1, c + 1)});
            data.triangles.push_back({at(r + 1, c + 1), at(r + 1, c), at(r, c)});
        }
    std::uniform_int_distribution<std::int64_t> corner(0, static_cast<std::int64_t>(data.positions.size()) - 1);
    for (int k = 0; k < wild; ++k)
        data.triangles.push_back({corner(random), corner(random), corner(random)});
    data.triangles.push_back({at(0, 0), at(0, 0), at(1, 1)});
    return data;
}

void Reb58CxExpectSame(const std::vector<KxDtmReb58Crossing>& found, const std::vector<KxDtmReb58Crossing>& plain)
{
    ASSERT_EQ(found.size(), plain.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].first, plain[k].first) << k;
        EXPECT_EQ(found[k].second, plain[k].second) << k;
        EXPECT_EQ(found[k].at.x, plain[k].at.x) << k;
        EXPECT_EQ(found[k].at.y, plain[k].at.y) << k;
    }
}
} // namespace kxdtmreb58crossingstest

using namespace kxdtmreb58crossingstest;

TEST(KxDtmReb58CrossingsTest, SameSidesAndCrossingsInTheSameOrderAsThePlainPairLoop)
{
    struct Case
    {
        unsigned seed;
        int cells;
        int wild;
    };
    for (const Case c : {Case{1, 12, 0}, Case{2, 12, 3}, Case{3, 20, 25}, Case{4, 3, 40}}) {
        SCOPED_TRACE(c.seed);
        const Reb58CxData data = Reb58CxRandomData(c.seed, c.cells, c.wild);
        KxRecordingFeedback feedback;
        std::vector<Reb58CxSide> sides;
        ASSERT_TRUE(KxDtmReb58Crossings::DistinctSides(data.triangles, sides, feedback, 0.0, 10.0));
        ASSERT_EQ(sides, Reb58CxPlainSides(data.triangles));
        std::vector<KxDtmReb58Crossing> crossings;
        ASSERT_TRUE(KxDtmReb58Crossings::Find(sides, data.positions, crossings, feedback, 10.0, 90.0));
        const std::vector<KxDtmReb58Crossing> plain = Reb58CxPlainCrossings(sides, data.positions);
        EXPECT_EQ(plain.empty(), c.wild == 0);
        Reb58CxExpectSame(crossings, plain);
        for (const double percent : feedback.Percents()) {
            EXPECT_GE(percent, 0.0);
            EXPECT_LE(percent, 100.0);
        }
    }
}

TEST(KxDtmReb58CrossingsTest, TouchingAndCollinearSidesAreJudgedAsThePairLoopJudgesThem)
{
    // A T-junction (an end point on the other side), two sides that share an end point, collinear overlapping
    // sides and sides whose rectangles only touch.
    const std::vector<KxPoint> positions{{0, 0}, {10, 0}, {5, 0}, {5, 5}, {10, 10}, {2, 0}, {8, 0}, {10, 5}, {12, 8}};
    const Reb58CxTriangles triangles{{0, 1, 1}, {2, 3, 3}, {1, 4, 4}, {5, 6, 6}, {7, 8, 8}, {0, 3, 3}};
    KxRecordingFeedback feedback;
    std::vector<Reb58CxSide> sides;
    ASSERT_TRUE(KxDtmReb58Crossings::DistinctSides(triangles, sides, feedback, 0.0, 10.0));
    std::vector<KxDtmReb58Crossing> crossings;
    ASSERT_TRUE(KxDtmReb58Crossings::Find(sides, positions, crossings, feedback, 10.0, 90.0));
    Reb58CxExpectSame(crossings, Reb58CxPlainCrossings(sides, positions));
    EXPECT_FALSE(crossings.empty()) << "the T-junction meets the side it stands on";
}

TEST(KxDtmReb58CrossingsTest, AStoppedProgressEndsTheCheck)
{
    const Reb58CxData data = Reb58CxRandomData(5, 4, 2);
    std::vector<Reb58CxSide> sides;
    KxRecordingFeedback stopSides;
    stopSides.StopAtProgress(1);
    EXPECT_FALSE(KxDtmReb58Crossings::DistinctSides(data.triangles, sides, stopSides, 0.0, 10.0));
    KxRecordingFeedback going;
    ASSERT_TRUE(KxDtmReb58Crossings::DistinctSides(data.triangles, sides, going, 0.0, 10.0));
    std::vector<KxDtmReb58Crossing> crossings;
    KxRecordingFeedback stopPairs;
    stopPairs.StopAtProgress(1);
    EXPECT_FALSE(KxDtmReb58Crossings::Find(sides, data.positions, crossings, stopPairs, 10.0, 90.0));
}

TEST(KxDtmReb58CrossingsTest, AQuarterOfAMillionSidesAreCheckedInAMoment)
{
    const Reb58CxData data = Reb58CxRandomData(6, 290, 0);
    KxRecordingFeedback feedback;
    const auto start = std::chrono::steady_clock::now();
    std::vector<Reb58CxSide> sides;
    ASSERT_TRUE(KxDtmReb58Crossings::DistinctSides(data.triangles, sides, feedback, 0.0, 10.0));
    ASSERT_GT(sides.size(), 250000U);
    std::vector<KxDtmReb58Crossing> crossings;
    ASSERT_TRUE(KxDtmReb58Crossings::Find(sides, data.positions, crossings, feedback, 10.0, 90.0));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(crossings.empty());
    // The pair loop would judge about 3e10 pairs here.
    EXPECT_LT(seconds, 20.0);
}
