// The grid over the anchors of a sheet's texts: every text whose box overlaps a rectangle is among the candidates
// (against a scan of all boxes), a box that outgrew its text after the build is found where it reaches, and texts
// or rectangles that are not finite leave nothing out.

#include "sheet/KxSheetTextGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace
{
std::set<std::int32_t> TextGridFound(const KxSheetTextGrid& grid, const KxRect& rect)
{
    std::vector<std::int32_t> positions;
    grid.Find(rect, positions);
    return {positions.begin(), positions.end()};
}

/// A text anchored at (x, y) whose box runs from the anchor by the four offsets (left, down, right, up).
KxSheetTextGrid::Entry TextGridEntry(std::int32_t position, double x, double y, double l, double b, double r, double t)
{
    return {position, x, y, KxRect(x - l, y - b, x + r, y + t)};
}

TEST(KxSheetTextGrid, CandidatesHoldEveryTextWhoseBoxOverlapsAndFewOthers)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(-50.0, 150.0);
    std::uniform_real_distribution<double> reach(0.0, 4.0);
    std::vector<KxSheetTextGrid::Entry> texts;
    for (std::int32_t k = 0; k < 4000; ++k)
        texts.push_back(TextGridEntry(3 * k, place(random), place(random), reach(random), reach(random),
                                      4.0 * reach(random), reach(random)));
    KxSheetTextGrid grid;
    grid.Build(texts);
    std::uniform_real_distribution<double> size(0.0, 20.0);
    for (int q = 0; q < 200; ++q) {
        const double x = place(random);
        const double y = place(random);
        const KxRect rect(x, y, x + size(random), y + size(random));
        const std::set<std::int32_t> found = TextGridFound(grid, rect);
        for (const auto& text : texts) {
            if (text.box.IsOverlappedBy(rect)) EXPECT_EQ(found.count(text.position), 1u) << q << " " << text.position;
        }
        EXPECT_LT(found.size(), texts.size() / 4) << q;
    }
    double spread = 0.0;
    for (const auto& text : texts)
        spread = std::max(spread, text.box.Width() + text.box.Height());
    EXPECT_DOUBLE_EQ(grid.Spread(), spread);
}

TEST(KxSheetTextGrid, BoxNotedAfterTheBuildIsFoundWhereItReaches)
{
    std::vector<KxSheetTextGrid::Entry> texts;
    for (std::int32_t k = 0; k < 400; ++k)
        texts.push_back(TextGridEntry(k, (k % 20) * 5.0, (k / 20) * 5.0, 0.0, 0.0, 1.0, 1.0));
    KxSheetTextGrid grid;
    grid.Build(texts);
    // Text 20 (anchor 0, 5) measured 60 wide: a rectangle near x 58 meets it only then.
    const KxRect far(58.0, 5.5, 59.0, 5.8);
    ASSERT_EQ(TextGridFound(grid, far).count(20), 0u) << "the grid culls nothing";
    grid.Note(0.0, 5.0, KxRect(0.0, 5.0, 60.0, 6.0));
    EXPECT_EQ(TextGridFound(grid, far).count(20), 1u);
    EXPECT_DOUBLE_EQ(grid.Spread(), 61.0);
    // Reaching left and down as well.
    const KxRect below(80.0, -30.0, 81.0, -29.0);
    ASSERT_EQ(TextGridFound(grid, below).count(39), 0u);
    grid.Note(95.0, 5.0, KxRect(70.0, -40.0, 96.0, 6.0));
    EXPECT_EQ(TextGridFound(grid, below).count(39), 1u);
}

TEST(KxSheetTextGrid, TextsAndRectanglesThatAreNotFiniteLeaveNothingOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<KxSheetTextGrid::Entry> texts;
    for (std::int32_t k = 0; k < 400; ++k)
        texts.push_back(TextGridEntry(k, (k % 20) * 5.0, (k / 20) * 5.0, 0.0, 0.0, 1.0, 1.0));
    texts.push_back({400, nan, 3.0, KxRect()});
    KxSheetTextGrid grid;
    grid.Build(texts);
    const KxRect corner(0.0, 0.0, 0.5, 0.5);
    const std::set<std::int32_t> near = TextGridFound(grid, corner);
    EXPECT_EQ(near.count(0), 1u);
    EXPECT_EQ(near.count(400), 1u);
    EXPECT_LT(near.size(), 10u);
    EXPECT_EQ(TextGridFound(grid, KxRect()).size(), 401u);
    EXPECT_EQ(TextGridFound(grid, KxRect(nan, 0.0, 0.5, 0.5)).size(), 401u);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TextGridFound(grid, KxRect(-inf, 0.0, inf, 0.5)).count(19), 1u);
    // A box that is not finite makes every text a candidate.
    KxRect broken(10.0, 10.0, 11.0, 11.0);
    broken.right = nan;
    grid.Note(10.0, 10.0, broken);
    EXPECT_EQ(TextGridFound(grid, corner).size(), 401u);
}
} // namespace
