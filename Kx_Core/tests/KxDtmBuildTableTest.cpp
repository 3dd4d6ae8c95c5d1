// The working line table of the sweep against a map of point pairs: random adds, removals and re-keyings
// around a few points of high degree (their fans spill over and shrink again), finds in either order,
// renumbering, and the sorted hand-over.

#include "dtm/KxDtmBuildTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace
{
using BuildTablePair = std::pair<std::int64_t, std::int64_t>;
using BuildTableValues = std::array<std::int64_t, 5>;

BuildTablePair BuildTableKey(std::int64_t a, std::int64_t b)
{
    return {std::min(a, b), std::max(a, b)};
}

// Every pair of the map is found (either order) with its values, and the sorted hand-over equals the map.
void ExpectBuildTableEquals(KxDtmBuildTable& table, const std::map<BuildTablePair, BuildTableValues>& expected)
{
    ASSERT_EQ(table.GetCount(), static_cast<std::int64_t>(expected.size()));
    for (const auto& [key, values] : expected) {
        const std::int64_t* line = table.Find(key.second, key.first);
        ASSERT_NE(line, nullptr) << key.first << "-" << key.second;
        EXPECT_EQ(BuildTableValues({line[0], line[1], line[2], line[3], line[4]}), values);
    }
    std::vector<std::int64_t> sorted(5 * expected.size());
    table.TakeSorted(sorted.data());
    std::size_t k = 0;
    for (const auto& entry : expected) {
        EXPECT_TRUE(std::equal(entry.second.begin(), entry.second.end(), sorted.begin() + 5 * k)) << k;
        ++k;
    }
}
} // namespace

TEST(KxDtmBuildTableTest, AgreesWithAMapOfPairs)
{
    const std::int64_t points = 60;
    KxDtmBuildTable table(points);
    std::map<BuildTablePair, BuildTableValues> expected;
    std::mt19937_64 random(99);
    // Half of the ends are one of three hubs, so that their fans grow far beyond one cache line.
    const auto pick = [&]() {
        return random() % 2 ? std::int64_t(1 + random() % 3) : std::int64_t(1 + random() % points);
    };
    for (int step = 0; step < 20000; ++step) {
        const std::int64_t a = pick();
        const std::int64_t b = pick();
        if (a == b)
            continue;
        const auto found = expected.find(BuildTableKey(a, b));
        std::int64_t* line = table.Find(a, b);
        ASSERT_EQ(line != nullptr, found != expected.end()) << step;
        if (!line) {
            table.Add(a, b, step, a + b, step % 3);
            expected[BuildTableKey(a, b)] = {std::min(a, b), std::max(a, b), step, a + b, step % 3};
            continue;
        }
        const std::int64_t c = pick();
        const std::int64_t d = pick();
        if (random() % 3 == 0 || c == d || expected.count(BuildTableKey(c, d))) {
            table.Remove(line);
            expected.erase(found);
            continue;
        }
        BuildTableValues values = found->second;
        expected.erase(found);
        table.Rekey(line, c, d);
        values[0] = std::min(c, d);
        values[1] = std::max(c, d);
        expected[BuildTableKey(c, d)] = values;
        if (step % 1000 == 0)
            ExpectBuildTableEquals(table, expected);
    }
    EXPECT_GT(expected.size(), 300u);
    ExpectBuildTableEquals(table, expected);
    EXPECT_EQ(table.Find(0, 1), nullptr);
    EXPECT_EQ(table.Find(1, points + 5), nullptr);
}

TEST(KxDtmBuildTableTest, RenumberMovesThePointInEveryLine)
{
    KxDtmBuildTable table(9);
    table.Add(1, 9, 2, 0, 0);
    table.Add(2, 9, 1, 3, 0);
    table.Add(1, 2, 9, 0, 0);
    table.Add(3, 9, 2, 0, 0);
    table.Add(2, 3, 9, 0, 0);
    table.Renumber(9, 4);
    EXPECT_EQ(table.Find(1, 9), nullptr);
    const std::map<BuildTablePair, BuildTableValues> expected = {
        {{1, 2}, {1, 2, 4, 0, 0}}, {{1, 4}, {1, 4, 2, 0, 0}}, {{2, 3}, {2, 3, 4, 0, 0}},
        {{2, 4}, {2, 4, 1, 3, 0}}, {{3, 4}, {3, 4, 2, 0, 0}}};
    ExpectBuildTableEquals(table, expected);
}
