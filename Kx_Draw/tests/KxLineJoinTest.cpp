// Joining selected lines end to end: identical points only below the point tolerance, ends of equal position
// within the position tolerance, a height step beyond the height tolerance refused, one undo step for the run, and
// on a random set of lines exactly the result of the project's scan of all pairs in project order.

#include "KxCoorLineTableTestSupport.h"
#include "polytasks/KxLineJoin.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <random>

namespace kxlinejointest
{
using kxlinetabletest::Snapshot;

/// A: (0,0)-(10,0) and B from (10.0008, 0) (0.8 mm beyond A's end) to (20,0); the height of B's start is the
/// given step above A's end.
struct GapProject : kxlinetabletest::Project
{
    explicit GapProject(double heightStep)
    {
        Add(QStringLiteral("1"), 0, 0, 100);
        Add(QStringLiteral("2"), 10, 0, 100);
        Add(QStringLiteral("3"), 10.0008, 0, 100 + heightStep);
        Add(QStringLiteral("4"), 20, 0, 100);
        Line(QStringLiteral("A"), {0, 1});
        Line(QStringLiteral("B"), {2, 3});
        SelectAll();
    }
    void SelectAll()
    {
        for (std::int64_t k = 0; k < base.GetLineCount(); ++k) base.GetLine(k)->Select(1);
    }
};

std::int64_t JoinGap(GapProject& p, double position, double height)
{
    KxLineJoin::Options options;
    options.position = position;
    options.height = height;
    return KxLineJoin(p.base, options).Run(nullptr, KxFeedback::Silent());
}
} // namespace kxlinejointest

using namespace kxlinejointest;

TEST(KxLineJoinTest, EndsJoinOnlyWithinTheTolerancesTheyAreGiven)
{
    const struct
    {
        double heightStep;
        double position;
        double height;
        std::int64_t joins;
    } cases[] = {
        {0.0, 0.0, 0.0, 0},       // identical points only: 0.8 mm apart is no junction
        {0.0, 0.001, 0.003, 1},   // within 1.0 mm
        {0.0, 0.0005, 0.003, 0},  // beyond 0.5 mm
        {0.005, 0.001, 0.003, 0}, // a 5 mm height step beyond 3.0 mm
        {0.005, 0.001, 0.0, 1},   // heights not compared
    };
    for (const auto& c : cases) {
        GapProject p(c.heightStep);
        EXPECT_EQ(JoinGap(p, c.position, c.height), c.joins)
            << "step " << c.heightStep << " position " << c.position << " height " << c.height;
        ASSERT_EQ(p.base.GetLineCount(), 2 - c.joins);
        if (c.joins == 0) continue;
        const KxCoorLine* joined = p.base.GetLine(0);
        EXPECT_EQ(joined->GetName(0), QStringLiteral("A"));
        EXPECT_EQ(joined->GetIndexOfVertex(0), 0) << "A's start";
        EXPECT_EQ(joined->GetIndexOfVertex(joined->GetVertexCount() - 1), 3) << "B's end";
        EXPECT_FALSE(joined->IsSelected());
    }
}

TEST(KxLineJoinTest, TheRunIsOneUndoStep)
{
    GapProject p(0.0);
    p.Add(QStringLiteral("5"), 30, 0, 100);
    p.Line(QStringLiteral("C"), {3, 4});
    p.SelectAll();
    const auto before = Snapshot(p.base);
    EXPECT_EQ(JoinGap(p, 0.001, 0.003), 2);
    ASSERT_EQ(p.base.GetLineCount(), 1);
    EXPECT_EQ(p.base.GetLine(0)->GetIndexOfVertex(p.base.GetLine(0)->GetVertexCount() - 1), 4) << "C's end";
    EXPECT_EQ(p.base.Undo(), 0);
    EXPECT_EQ(Snapshot(p.base), before);
}

TEST(KxLineJoinTest, RandomLinesJoinAsTheScanOfAllPairsJoinsThem)
{
    // Short lines between the points of a 6 x 6 lattice (some ends shared, some 0.4 mm apart, some reversed), a
    // third of them unselected; the project's own pair scan over the same table is the reference.
    const auto build = [](kxlinetabletest::Project& p, std::uint32_t seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> node(0, 35);
        std::uniform_int_distribution<int> coin(0, 2);
        for (int k = 0; k < 36; ++k) p.Add(QStringLiteral("N%1").arg(k), k % 6 * 10.0, k / 6 * 10.0, 100.0);
        for (int k = 0; k < 36; ++k) p.Add(QStringLiteral("M%1").arg(k), k % 6 * 10.0 + 0.0004, k / 6 * 10.0, 100.0);
        for (int k = 0; k < 120; ++k) {
            const std::int64_t a = node(random) + (coin(random) == 0 ? 36 : 0);
            std::int64_t b = node(random) + (coin(random) == 0 ? 36 : 0);
            if (b % 36 == a % 36) b = (b + 1) % 72;
            p.Line(QStringLiteral("L%1").arg(k), {a, b});
            p.base.GetLine(k)->Select(coin(random) != 0 ? 1 : 0);
        }
    };
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        kxlinetabletest::Project grid;
        kxlinetabletest::Project scan;
        build(grid, seed);
        build(scan, seed);
        KxLineJoin::Options options;
        options.position = 0.001;
        options.height = 0.003;
        const std::int64_t joins = KxLineJoin(grid.base, options).Run(nullptr, KxFeedback::Silent());
        scan.base.JoinLines(0.001, 0.003, 0, 0, nullptr);
        EXPECT_GT(joins, 10) << "seed " << seed;
        EXPECT_EQ(Snapshot(grid.base), Snapshot(scan.base)) << "seed " << seed;
    }
}
