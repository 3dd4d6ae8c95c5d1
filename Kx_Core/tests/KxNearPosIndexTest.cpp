// The neighbour search of the equal-position groups: for every position of an east order, the candidates it gives
// that lie within the tolerance are exactly the positions a plain scan from that position to the first one more
// than the tolerance east of it finds within the tolerance; the candidates never reach past that end.

#include "points/KxNearPosIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
/// What the groups' scan finds from position k: the later positions up to the first one more than the tolerance
/// east of k whose plan distance is within the tolerance; end receives that first position.
std::vector<std::int64_t> ScannedNeighbours(const std::vector<double>& east, const std::vector<double>& north,
                                            double tolerance, std::int64_t k, std::int64_t& end)
{
    std::vector<std::int64_t> found;
    const auto n = static_cast<std::int64_t>(east.size());
    for (end = k + 1; end < n; ++end) {
        const auto l = static_cast<size_t>(end);
        const auto p = static_cast<size_t>(k);
        if (east[l] - east[p] > tolerance) break;
        if (!(std::hypot(east[l] - east[p], north[l] - north[p]) > tolerance)) found.push_back(end);
    }
    return found;
}

/// The candidates of position k within the tolerance of it.
std::vector<std::int64_t> WithinTolerance(const std::vector<double>& east, const std::vector<double>& north,
                                          double tolerance, std::int64_t k,
                                          const std::vector<std::int64_t>& candidates)
{
    std::vector<std::int64_t> within;
    for (const std::int64_t l : candidates) {
        const auto a = static_cast<size_t>(k), b = static_cast<size_t>(l);
        if (!(std::hypot(east[b] - east[a], north[b] - north[a]) > tolerance)) within.push_back(l);
    }
    return within;
}

struct Layout
{
    const char* name;
    std::vector<double> east;
    std::vector<double> north;
};

Layout Corridor(std::mt19937& random, bool farPoints)
{
    // A north-south strip 50 m wide, ordered by east only roughly (neighbours within 2 cm may swap), with
    // duplicates and, with farPoints, two points far outside.
    Layout layout{farPoints ? "corridor with far points" : "corridor", {}, {}};
    std::uniform_real_distribution<double> across(0.0, 50.0), along(0.0, 2000.0), jitter(-0.02, 0.02);
    for (int i = 0; i < 3000; ++i) {
        layout.east.push_back(385000.0 + across(random));
        layout.north.push_back(5712000.0 + along(random));
    }
    for (int i = 0; i < 200; ++i) {
        layout.east.push_back(layout.east[static_cast<size_t>(i)] + jitter(random) / 4);
        layout.north.push_back(layout.north[static_cast<size_t>(i)] + jitter(random) / 4);
    }
    std::vector<size_t> order(layout.east.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::vector<double> key(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        key[i] = layout.east[i] + jitter(random);
    std::sort(order.begin(), order.end(), [&key](size_t a, size_t b) { return key[a] < key[b]; });
    Layout sorted{layout.name, {}, {}};
    for (const size_t i : order) {
        sorted.east.push_back(layout.east[i]);
        sorted.north.push_back(layout.north[i]);
    }
    if (!farPoints) return sorted;
    sorted.east.insert(sorted.east.end(), {1e100, 1e100});
    sorted.north.insert(sorted.north.end(), {1e100, 1e100});
    return sorted;
}

Layout EqualEastRuns()
{
    // Runs of one east, from a single point to many blocks of the order, 1.5 cm apart: the end of a run's first
    // point lies right behind the run, a block or many blocks on.
    Layout layout{"runs of equal east", {}, {}};
    double east = 0.0;
    int point = 0;
    for (const int length : {1, 17, 40, 1, 70, 150, 2, 300, 33, 500, 1}) {
        for (int i = 0; i < length; ++i, ++point) {
            layout.east.push_back(east);
            layout.north.push_back(0.004 * (point % 7));
        }
        east += 0.015;
    }
    return layout;
}
} // namespace

TEST(KxNearPosIndex, CandidatesWithinTheToleranceAreWhatTheScanFinds)
{
    std::mt19937 random(7);
    const Layout clusters{"clusters on a line of equal east",
                          {0.0, 0.0, 0.0, 0.0, 0.005, 0.005, 0.03, 0.03, 0.03},
                          {0.0, 0.009, 0.011, 0.02, 0.0, 0.5, 0.5, 0.51, 0.52}};
    // Rows far apart in north (too many rows between them for a table): pairs on the boundaries of rows.
    const Layout apart{"pairs in rows far apart",
                       {0.0, 0.004, 0.006, 0.008, 0.01, 0.012},
                       {-40000.0, -39999.99, 0.0, 0.01, 25000.02, 25000.0}};
    for (const Layout& layout : {clusters, apart, Corridor(random, false), Corridor(random, true), EqualEastRuns()}) {
        for (const double tolerance : {0.01, 0.02, 1.0}) {
            SCOPED_TRACE(testing::Message() << layout.name << ", tolerance " << tolerance);
            const KxNearPosIndex index(layout.east, layout.north, tolerance);
            std::vector<std::int64_t> candidates;
            for (std::int64_t k = 0; k < static_cast<std::int64_t>(layout.east.size()); ++k) {
                std::int64_t end = 0;
                const std::vector<std::int64_t> expected =
                    ScannedNeighbours(layout.east, layout.north, tolerance, k, end);
                index.Candidates(k, candidates);
                ASSERT_TRUE(std::is_sorted(candidates.begin(), candidates.end())) << k;
                ASSERT_TRUE(candidates.empty() || (candidates.front() > k && candidates.back() < end)) << k;
                const std::vector<std::int64_t> within =
                    WithinTolerance(layout.east, layout.north, tolerance, k, candidates);
                ASSERT_EQ(within, expected) << "position " << k;
            }
        }
    }
}

TEST(KxNearPosIndex, APointWithoutNorthIsNoCandidateAndHasNone)
{
    // Positions 1 and 3 lie within the tolerance of 0; position 2 has no north and neither finds nor is found.
    const double unset = std::nan("");
    const std::vector<double> east{10.0, 10.001, 10.002, 10.003, 10.5};
    const std::vector<double> north{5.0, 5.001, unset, 4.999, 5.0};
    const KxNearPosIndex index(east, north, 0.01);
    std::vector<std::int64_t> candidates;
    index.Candidates(0, candidates);
    EXPECT_EQ(candidates, (std::vector<std::int64_t>{1, 3}));
    index.Candidates(2, candidates);
    EXPECT_TRUE(candidates.empty());
    index.Candidates(1, candidates);
    EXPECT_EQ(candidates, (std::vector<std::int64_t>{3}));
}

namespace
{
/// Asks the index of the layout in several orders and compares every answer with the scan.
void AskedOutOfTurn(const Layout& layout)
{
    const auto n = static_cast<std::int64_t>(layout.east.size());
    struct Asking
    {
        const char* name;
        std::vector<std::int64_t> positions;
    };
    std::vector<Asking> askings{{"every seventh", {}}, {"backwards", {}}, {"each twice", {}}, {"to and fro", {}}};
    for (std::int64_t k = 0; k < n; ++k) {
        if (k % 7 == 0) askings[0].positions.push_back(k);
        askings[1].positions.push_back(n - 1 - k);
        askings[2].positions.insert(askings[2].positions.end(), {k, k});
        askings[3].positions.push_back(k % 2 ? k - 1 : std::min(k + 40, n - 1));
    }
    for (const double tolerance : {0.02, 1.0}) {
        for (const Asking& asking : askings) {
            SCOPED_TRACE(testing::Message() << asking.name << ", tolerance " << tolerance);
            const KxNearPosIndex index(layout.east, layout.north, tolerance);
            std::vector<std::int64_t> candidates;
            for (const std::int64_t k : asking.positions) {
                std::int64_t end = 0;
                const std::vector<std::int64_t> expected =
                    ScannedNeighbours(layout.east, layout.north, tolerance, k, end);
                index.Candidates(k, candidates);
                ASSERT_TRUE(candidates.empty() || (candidates.front() > k && candidates.back() < end)) << k;
                ASSERT_EQ(WithinTolerance(layout.east, layout.north, tolerance, k, candidates), expected)
                    << "position " << k;
            }
        }
    }
}
} // namespace

TEST(KxNearPosIndex, PositionsAskedOutOfTurnGetWhatTheScanFinds)
{
    // The groups skip the positions grouped already; other callers may ask in any order. Whatever the order of
    // the questions, each answer is the scan's.
    std::mt19937 random(11);
    // Along a line of nearly equal east every point lies within the tolerance east of every other one: the
    // window holds all of them, in as many rows.
    Layout line{"a line along north", {}, {}};
    std::uniform_real_distribution<double> across(0.0, 0.001), along(0.0, 100.0);
    for (int i = 0; i < 2500; ++i) {
        line.east.push_back(200.0 + across(random));
        line.north.push_back(i % 5 == 4 ? line.north.back() + 0.001 : along(random));
    }
    std::sort(line.east.begin(), line.east.end());
    for (const Layout& layout : {Corridor(random, true), line})
        AskedOutOfTurn(layout);
}

TEST(KxNearPosIndex, AWindowOfTensOfThousandsOfRowsGetsWhatTheScanFinds)
{
    // Every point within the tolerance east of every other one and nearly each in a row of its own: the table of
    // the window's rows grows to its large size and beyond, and empties again as the positions asked move on.
    std::mt19937 random(23);
    std::uniform_real_distribution<double> across(0.0, 0.001), along(0.0, 4000.0);
    Layout line{"a long line along north", {}, {}};
    for (int i = 0; i < 40000; ++i) {
        line.east.push_back(300.0 + across(random));
        line.north.push_back(i % 9 == 8 ? line.north.back() - 0.004 : along(random));
    }
    std::sort(line.east.begin(), line.east.end());
    constexpr double tolerance = 0.01;
    const KxNearPosIndex index(line.east, line.north, tolerance);
    std::vector<std::int64_t> candidates;
    std::int64_t found = 0;
    for (std::int64_t k = 0; k < 40000; k += k < 38000 ? 997 : 1) {
        std::int64_t end = 0;
        const std::vector<std::int64_t> expected = ScannedNeighbours(line.east, line.north, tolerance, k, end);
        index.Candidates(k, candidates);
        ASSERT_TRUE(candidates.empty() || (candidates.front() > k && candidates.back() < end)) << k;
        ASSERT_EQ(WithinTolerance(line.east, line.north, tolerance, k, candidates), expected) << "position " << k;
        found += static_cast<std::int64_t>(expected.size());
    }
    // The pairs of equal rows are met, so that the comparison is not only of empty answers.
    EXPECT_GT(found, 100);
}
