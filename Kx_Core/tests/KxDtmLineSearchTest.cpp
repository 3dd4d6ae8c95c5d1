// The searches of GetLineIndices, side by side a row at a time, answer every pair as GetLineIndex answers it: in a
// table below the size where the first rows are guessed and in one above it (the guesses off by the drift of a
// random net), for the lines in either order, for keys between them and for pairs that name no line.

#include "KxDtmFixture.h"

#include "dtm/KxDtmLineSearch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace
{
using LineSearchPairs = std::vector<std::pair<std::int64_t, std::int64_t>>;

class KxDtmLineSearchTest : public KxDtmFixture
{
protected:
    /// Random points over a square, triangulated.
    void MakeRandomNet(int points)
    {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> at(0.0, 1000.0);
        for (int number = 1; number <= points; ++number)
            AddDtmPoint(store, number, at(random), at(random));
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }

    /// Every line both ways, each key moved one point up and down on either end, pairs at random and the pairs
    /// that can name no line.
    LineSearchPairs PairsToAsk()
    {
        const std::int64_t points = model.GetPointCount(0);
        LineSearchPairs pairs;
        for (const auto& line : TableOf()) {
            pairs.emplace_back(line[0], line[1]);
            pairs.emplace_back(line[1], line[0]);
            pairs.emplace_back(line[0], line[1] + 1);
            pairs.emplace_back(line[0] + 1, line[1]);
            pairs.emplace_back(line[0], line[1] - 1);
            pairs.emplace_back(line[0] - 1, line[1]);
        }
        std::mt19937_64 random(11);
        std::uniform_int_distribution<std::int64_t> point(1, points);
        for (int k = 0; k < 5000; ++k)
            pairs.emplace_back(point(random), point(random));
        pairs.insert(pairs.end(), {{0, 1}, {1, 0}, {-3, 2}, {5, 5}, {points, points + 1}, {points + 7, 1},
                                   {1, points}, {points - 1, points}});
        return pairs;
    }

    void ExpectAnsweredAsGetLineIndex()
    {
        const LineSearchPairs pairs = PairsToAsk();
        const std::vector<std::int64_t> found = model.GetLineIndices(pairs);
        ASSERT_EQ(found.size(), pairs.size());
        std::int64_t lines = 0;
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            ASSERT_EQ(found[k], model.GetLineIndex(pairs[k].first, pairs[k].second))
                << pairs[k].first << "-" << pairs[k].second;
            lines += found[k] > 0 ? 1 : 0;
        }
        EXPECT_GE(lines, 2 * model.GetLineCount()) << "every line found both ways";
    }
};

TEST_F(KxDtmLineSearchTest, SmallTableAnswersAsGetLineIndex)
{
    MakeRandomNet(500);
    ASSERT_LT(model.GetLineCount(), 10000);
    ExpectAnsweredAsGetLineIndex();
}

TEST_F(KxDtmLineSearchTest, GuessedTableAnswersAsGetLineIndex)
{
    MakeRandomNet(20000);
    ASSERT_GT(model.GetLineCount(), 10000);
    ExpectAnsweredAsGetLineIndex();
}

TEST(KxDtmLineSearchAlone, EmptyTableAndNoPairsFindNothing)
{
    EXPECT_TRUE(KxDtmLineSearch::FindAll(nullptr, 0, false, {}).empty());
    const std::vector<std::int64_t> none = KxDtmLineSearch::FindAll(nullptr, 0, true, {{1, 2}, {2, 1}});
    EXPECT_EQ(none, (std::vector<std::int64_t>{0, 0}));
}
} // namespace
