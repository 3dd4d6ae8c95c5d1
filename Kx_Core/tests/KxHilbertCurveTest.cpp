// The Hilbert order of grid cells: the four cells of the smallest grid in the curve's order, and on a larger grid
// every cell once with each cell beside the one before it.

#include "geometry/KxHilbertCurve.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

TEST(KxHilbertCurve, TheFourCellsOfTheSmallestGridRunUpAcrossAndDown)
{
    EXPECT_EQ(KxHilbertCurve::Index(2, 0, 0), 0u);
    EXPECT_EQ(KxHilbertCurve::Index(2, 0, 1), 1u);
    EXPECT_EQ(KxHilbertCurve::Index(2, 1, 1), 2u);
    EXPECT_EQ(KxHilbertCurve::Index(2, 1, 0), 3u);
}

TEST(KxHilbertCurve, EveryCellComesOnceAndNextToTheCellBeforeIt)
{
    const std::uint32_t side = 16;
    std::vector<int> cellAt(side * side, -1);
    for (std::uint32_t x = 0; x < side; ++x)
        for (std::uint32_t y = 0; y < side; ++y) {
            const std::uint64_t index = KxHilbertCurve::Index(side, x, y);
            ASSERT_LT(index, side * side);
            ASSERT_EQ(cellAt[index], -1) << "index " << index << " taken twice";
            cellAt[index] = static_cast<int>(x * side + y);
        }
    for (std::size_t i = 1; i < cellAt.size(); ++i) {
        const int dx = cellAt[i] / int(side) - cellAt[i - 1] / int(side);
        const int dy = cellAt[i] % int(side) - cellAt[i - 1] % int(side);
        EXPECT_EQ(std::abs(dx) + std::abs(dy), 1) << "step " << i;
    }
}
