// KxIndexLine: ordering, equality and the chaining of index segments into polylines.

#include "geometry/KxIndexLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{
using Chains = std::vector<std::vector<std::int64_t>>;

// The flag 0 keeps each pair in the direction given, so the expected chains can be checked against
// the pairs as written.
std::vector<KxIndexLine> Lines(std::initializer_list<std::pair<std::int64_t, std::int64_t>> pairs)
{
    std::vector<KxIndexLine> lines;
    for (const auto& [a, b] : pairs)
        lines.emplace_back(a, b, 0);
    return lines;
}
} // namespace

TEST(KxIndexLineTest, OrderingValidityAndEquality)
{
    const KxIndexLine unset;
    EXPECT_FALSE(unset.Valid());
    EXPECT_EQ(unset.Start(), -1);
    // With the flag set the smaller index becomes the start, so 9, 4 is stored as 4, 9.
    const KxIndexLine ordered(9, 4, 1);
    EXPECT_EQ(ordered.Start(), 4);
    EXPECT_EQ(ordered.End(), 9);
    const KxIndexLine plain(9, 4, 0);
    EXPECT_EQ(plain.Start(), 9);
    EXPECT_TRUE(ordered != plain);
    EXPECT_TRUE(ordered == plain.CreateReverse()) << "the flag does not count";
    // The reverse runs from 9 to 4, which the flag would forbid, so it is dropped.
    EXPECT_EQ(ordered.CreateReverse().ordered, 0);
    EXPECT_TRUE(KxIndexLine(3, 3, 0).Valid());
    // Valid asks only for indices that are not negative; IsValid also refuses a line whose two
    // ends are equal.
    EXPECT_FALSE(KxIndexLine(3, 3, 0).IsValid());
    EXPECT_FALSE(KxIndexLine(3, -1, 0).Valid());
    EXPECT_TRUE(KxIndexLine(3, -1, 0) == unset) << "lines that are not valid are equal";

    KxIndexLine line(1, 2, 1);
    line.Invalidate();
    EXPECT_FALSE(line.Valid());
    EXPECT_EQ(line.ordered, 1) << "Invalidate keeps the flag";
    line.SetLine(ordered);
    EXPECT_TRUE(line == ordered);
}

TEST(KxIndexLineTest, ComposeLines)
{
    struct Case
    {
        const char* what;
        std::vector<KxIndexLine> lines;
        Chains expected;
    };
    // A closed chain repeats its first index at the end. In the case with later passes only {4, 5}
    // touches {5, 6}; the lines listed before it fit once it has joined. At a branch the earlier
    // line wins.
    const Case cases[] = {
        {"closed triangle", Lines({{1, 2}, {3, 2}, {3, 1}}), {{1, 2, 3, 1}}},
        {"two separate lines", Lines({{1, 2}, {5, 6}}), {{1, 2}, {5, 6}}},
        {"joins at the front", Lines({{2, 3}, {1, 2}, {0, 1}}), {{0, 1, 2, 3}}},
        {"end meets the front", Lines({{2, 3}, {4, 2}}), {{4, 2, 3}}},
        {"later passes pick up lines seen too early", Lines({{5, 6}, {1, 2}, {3, 4}, {2, 3}, {4, 5}}),
         {{1, 2, 3, 4, 5, 6}}},
        {"a line of two equal indices closes by itself", Lines({{7, 7}, {1, 2}}), {{7, 7}, {1, 2}}},
        {"invalid lines are skipped", Lines({{-1, 4}, {1, 2}, {2, -1}, {2, 3}}), {{1, 2, 3}}},
        {"branch left for a later chain", Lines({{1, 2}, {2, 3}, {2, 4}}), {{1, 2, 3}, {2, 4}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases)
    {
        // Starts with a leftover chain, so the comparison fails unless ComposeLines clears its
        // output, even when there are no lines.
        Chains out{{99}};
        EXPECT_EQ(KxIndexLine::ComposeLines(c.lines, out), static_cast<std::int64_t>(c.expected.size())) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
}
