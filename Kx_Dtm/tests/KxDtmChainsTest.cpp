// KxDtmBase line chains: a closed border as one chain, ordinary lines one by one, crossing breaklines split,
// and on random breaklines the invariants every chain keeps (continuous, one kind, no point twice but the
// closing one, every special line in exactly one chain).

#include "model/KxDtmBase.h"

#include "points/KxPointArray.h"

#include <QString>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace
{
// The tests fill chains with BuildLineChains and read it through GetChainPoints. The entries of
// all chains lie one after another as line numbers from 1, possibly negative, and ends holds for
// each chain the position behind its last entry. Chains of 1, 1 and 8 lines would give the ends 1,
// 2 and 10.
class KxDtmChainsTest : public ::testing::Test
{
protected:
    void AddPoint(int number, double x, double y)
    {
        const std::u16string name = QString::number(number).toStdU16String();
        store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, 0.0, nullptr, nullptr, -1, nullptr, 1);
    }

    /// 3 x 3 points 10 m apart; point (i, j) has the number 3 i + j + 1 (x order).
    void MakeGrid()
    {
        // The shift of 0.1 m per column turns the square cells into parallelograms whose diagonals
        // differ in length, so the two ways to cut a cell do not tie. Point 5 is i = 1, j = 1 and
        // lies at (10, 10.1).
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                AddPoint(3 * i + j + 1, 10.0 * i, 10.0 * j + 0.1 * i);
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }

    // The word is replaced, not extended, so earlier bits of the line are lost. Points count from
    // 1. A failed ASSERT leaves only this helper, and the calling test runs on.
    void SetInfo(std::int64_t a, std::int64_t b, std::int64_t info)
    {
        const std::int64_t line = model.GetLineIndex(a, b);
        ASSERT_GT(line, 0) << a << "-" << b;
        model.SetLineInfo(line, info);
    }

    // The points returned count from 0, one less than the names the grid gives them.
    std::vector<std::int64_t> Points(std::int64_t chain, int* kind)
    {
        std::vector<std::int64_t> points;
        EXPECT_EQ(model.GetChainPoints(chain, chains, points, kind), 1);
        return points;
    }

    KxPointArray store{100, 0};
    KxDtmBase model{nullptr, &store};
    KxDtmLineChains chains;
};

TEST_F(KxDtmChainsTest, ClosedBorderIsOneChainAfterTheOrdinaryLines)
{
    MakeGrid();
    std::int64_t border = 0;
    for (std::int64_t r = 1; r <= model.GetLineCount(); ++r)
        border += (model.GetLineInfo(r) & KxDtmBase::kOuterBorder) ? 1 : 0;
    ASSERT_EQ(border, 8) << "the build borders the hull";
    ASSERT_EQ(model.BuildLineChains(chains, KxFeedback::Default(), 0.0, 100.0), 1);

    const auto count = static_cast<std::int64_t>(chains.ends.size());
    // Nine points with eight on the hull give 16 lines, so 8 ordinary chains and one ring are
    // expected, 9 in all.
    ASSERT_EQ(count, model.GetLineCount() - 8 + 1);
    int kind = -5;
    // The loop stops before the last chain, which is the ring. Type 3 stands for ordinary lines
    // and type 0 for the outer border.
    for (std::int64_t c = 0; c + 1 < count; ++c) {
        EXPECT_EQ(Points(c, &kind).size(), 2u);
        EXPECT_EQ(kind, 3);
    }
    const std::vector<std::int64_t> ring = Points(count - 1, &kind);
    EXPECT_EQ(kind, 0);
    // Eight lines joined end to end have nine points, the first one repeated at the end; the set
    // below therefore holds eight.
    ASSERT_EQ(ring.size(), 9u);
    EXPECT_EQ(ring.front(), ring.back());
    EXPECT_EQ(std::set<std::int64_t>(ring.begin(), ring.end()).size(), 8u);
    for (std::int64_t r = 1; r <= model.GetLineCount(); ++r)
        EXPECT_TRUE(model.GetLineInfo(r) & KxDtmBase::kMark) << "line " << r << " taken and marked";
}

TEST_F(KxDtmChainsTest, WithoutSpecialLinesEveryLineIsAChain)
{
    MakeGrid();
    // Clearing the words also removes the border that the build gave the hull, so no special line
    // is left.
    for (std::int64_t r = 1; r <= model.GetLineCount(); ++r)
        model.SetLineInfo(r, 0);
    ASSERT_EQ(model.BuildLineChains(chains, KxFeedback::Default(), 0.0, 100.0), 1);
    ASSERT_EQ(static_cast<std::int64_t>(chains.ends.size()), model.GetLineCount());
    // With one line in each chain, entry c is simply line c + 1: table order is kept and no sign
    // is negative.
    for (std::int64_t c = 0; c < model.GetLineCount(); ++c)
        EXPECT_EQ(chains.entries[static_cast<std::size_t>(c)], c + 1);
}

TEST_F(KxDtmChainsTest, CrossingBreaklinesFollowTheFirstBranchInTableOrder)
{
    MakeGrid();
    for (std::int64_t r = 1; r <= model.GetLineCount(); ++r)
        model.SetLineInfo(r, 0);
    // Two breaklines crossing at the centre 5: 2-5-8 (along x) and 4-5-6 (along y).
    for (const auto& [a, b] : {std::pair{2, 5}, std::pair{5, 8}, std::pair{4, 5}, std::pair{5, 6}})
        SetInfo(a, b, KxDtmBase::kBreakLine);
    ASSERT_EQ(model.BuildLineChains(chains, KxFeedback::Default(), 0.0, 100.0), 1);
    const auto count = static_cast<std::int64_t>(chains.ends.size());
    // Of the 16 lines four are breaklines in two chains, which makes 14 chains, the special ones
    // last. In the results below points count from 0, so {1, 4, 3} is 2-5-4 and {7, 4, 5} is
    // 8-5-6.
    ASSERT_EQ(count, model.GetLineCount() - 4 + 2);
    // Rows in table order: (2,5), (4,5), (5,6), (5,8). The first chain runs 2-5 then turns onto 5-4; 5-6 and
    // 5-8 make the second, 5-8 put in front of 5-6.
    int kind = -5;
    EXPECT_EQ(Points(count - 2, &kind), (std::vector<std::int64_t>{1, 4, 3}));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(Points(count - 1, &kind), (std::vector<std::int64_t>{7, 4, 5}));
    EXPECT_EQ(kind, 2);
}

TEST_F(KxDtmChainsTest, RandomBreaklinesKeepTheChainInvariants)
{
    // The fixed seed makes the run repeatable with the same standard library. The distributions
    // may give other values with another one, so the test checks rules and no particular chains.
    std::mt19937 random(31);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    for (int k = 1; k <= 80; ++k)
        AddPoint(k, coordinate(random), coordinate(random));
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    std::bernoulli_distribution pick(0.4);
    std::int64_t special = 0;
    for (std::int64_t r = 1; r <= model.GetLineCount(); ++r) {
        const std::int64_t info = model.GetLineInfo(r);
        // The OR keeps the border bit of a hull line that is picked as a breakline as well.
        if (pick(random))
            model.SetLineInfo(r, info | KxDtmBase::kBreakLine);
        // The type is read after the change, and hull borders count as special too, not only the
        // picked lines.
        special += KxDtmBase::GetLineType(model.GetLineInfo(r)) != 3 ? 1 : 0;
    }
    ASSERT_EQ(model.BuildLineChains(chains, KxFeedback::Default(), 0.0, 100.0), 1);

    std::multiset<std::int64_t> taken;
    for (std::int64_t c = 0; c < static_cast<std::int64_t>(chains.ends.size()); ++c) {
        // A chain begins where the one before it ends, and the first begins at 0.
        const std::int64_t first = c == 0 ? 0 : chains.ends[static_cast<std::size_t>(c - 1)];
        const std::int64_t end = chains.ends[static_cast<std::size_t>(c)];
        std::set<int> kinds;
        for (std::int64_t k = first; k < end; ++k) {
            const std::int64_t line = std::abs(chains.entries[static_cast<std::size_t>(k)]);
            kinds.insert(KxDtmBase::GetLineType(model.GetLineInfo(line)));
            if (KxDtmBase::GetLineType(model.GetLineInfo(line)) != 3)
                taken.insert(line);
        }
        EXPECT_EQ(kinds.size(), 1u) << "chain " << c;
        int kind = -5;
        std::vector<std::int64_t> points;
        ASSERT_EQ(model.GetChainPoints(c, chains, points, &kind), 1);
        ASSERT_EQ(static_cast<std::int64_t>(points.size()), end - first + 1);
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            // GetChainPoints gives indices of the store, while GetLineIndex wants the model's own
            // numbers from 1, so each point goes through the subset first.
            const std::int64_t a = store.DtmSubset().GetIndex(points[k]) + 1;
            const std::int64_t b = store.DtmSubset().GetIndex(points[k + 1]) + 1;
            EXPECT_EQ(model.GetLineIndex(a, b), std::abs(chains.entries[static_cast<std::size_t>(first) + k]))
                << "chain " << c << " is continuous";
        }
        // A single line has two points and cannot be closed, hence the size above 2. In a closed
        // chain the repeated first point is taken off the expected number.
        const bool closed = points.size() > 2 && points.front() == points.back();
        const std::set<std::int64_t> distinct(points.begin(), points.end());
        EXPECT_EQ(distinct.size(), points.size() - (closed ? 1 : 0)) << "chain " << c << " touches itself";
    }
    // The multiset keeps repeats. A line left out and another taken twice would still give the
    // right size, so the comparison with the set below is needed; both together prove that each
    // special line is in exactly one chain.
    EXPECT_EQ(static_cast<std::int64_t>(taken.size()), special);
    EXPECT_EQ(std::set<std::int64_t>(taken.begin(), taken.end()).size(), taken.size()) << "a line in two chains";
}

TEST_F(KxDtmChainsTest, EmptyModelAndUnknownChain)
{
    EXPECT_EQ(model.BuildLineChains(chains, KxFeedback::Default(), 0.0, 100.0), 0);
    MakeGrid();
    ASSERT_EQ(model.BuildLineChains(chains, KxFeedback::Default(), 0.0, 100.0), 1);
    // The vector is filled beforehand so that the test shows it is emptied when the chain is
    // unknown. The number asked for is one past the last chain.
    std::vector<std::int64_t> points{1, 2};
    int kind = 0;
    EXPECT_EQ(model.GetChainPoints(static_cast<std::int64_t>(chains.ends.size()), chains, points, &kind), 0);
    EXPECT_TRUE(points.empty());
}
} // namespace
