// KxLargePageBlock: blocks of a large page and more start on a large page and can be written end to end; a vector
// on its allocator keeps its contents through growth and reading back after the blocks were given back.

#include "utilities/KxLargePageBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(KxLargePageBlock, LargeBlockStartsOnALargePageAndIsWritableToItsEnd)
{
    for (const std::size_t bytes : {KxLargePageBlock::kLargePage, KxLargePageBlock::kLargePage * 3 + 40}) {
        auto* block = static_cast<std::uint8_t*>(KxLargePageBlock::Take(bytes));
        ASSERT_NE(block, nullptr);
#if defined(__linux__)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % KxLargePageBlock::kLargePage, 0u);
#endif
        for (std::size_t k = 0; k < bytes; k += 4096)
            block[k] = static_cast<std::uint8_t>(k >> 12);
        block[bytes - 1] = 0xA5;
        std::size_t wrong = 0;
        for (std::size_t k = 0; k < bytes; k += 4096)
            wrong += block[k] != static_cast<std::uint8_t>(k >> 12);
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        KxLargePageBlock::Give(block, bytes);
    }
}

TEST(KxLargePageBlock, VectorKeepsItsValuesAcrossSmallAndLargeBlocks)
{
    constexpr std::uint64_t kStep = 2654435761u;
    std::vector<std::uint64_t, KxLargePageBlock::Allocator<std::uint64_t>> values;
    // From a heap block through several mapped ones.
    const std::size_t count = 3 * KxLargePageBlock::kLargePage / sizeof(std::uint64_t) + 5;
    for (std::size_t k = 0; k < count; ++k)
        values.push_back(k * kStep);
    std::size_t wrong = 0;
    for (std::size_t k = 0; k < count; ++k)
        wrong += values[k] != k * kStep;
    EXPECT_EQ(wrong, 0u);
    values.resize(7);
    values.shrink_to_fit();
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values[6], 6 * kStep);
    values = {};
    EXPECT_TRUE(values.empty());
}

TEST(KxLargePageBlock, BlocksGivenBackAreHandedOutOnceEachAndStayOnLargePages)
{
    // Blocks of several sizes given back, then as many taken again while all are held: no two overlap, each starts
    // on a large page and is written end to end; one vector after another over the same size reads its own values.
    const std::size_t large = KxLargePageBlock::kLargePage;
    const std::vector<std::size_t> sizes = {large, 2 * large + 8, large, 5 * large, large};
    std::vector<void*> first;
    for (const std::size_t bytes : sizes)
        first.push_back(KxLargePageBlock::Take(bytes));
    for (std::size_t i = 0; i < sizes.size(); ++i)
        KxLargePageBlock::Give(first[i], sizes[i]);
    std::vector<std::uint8_t*> again;
    for (const std::size_t bytes : sizes) {
        again.push_back(static_cast<std::uint8_t*>(KxLargePageBlock::Take(bytes)));
        ASSERT_NE(again.back(), nullptr);
#if defined(__linux__)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again.back()) % large, 0u);
#endif
    }
    for (std::size_t i = 0; i < sizes.size(); ++i)
        for (std::size_t k = 0; k < sizes[i]; k += 4096)
            again[i][k] = static_cast<std::uint8_t>(i + 1);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        for (std::size_t k = 0; k < sizes[i]; k += 4096)
            wrong += again[i][k] != static_cast<std::uint8_t>(i + 1);
        KxLargePageBlock::Give(again[i], sizes[i]);
    }
    EXPECT_EQ(wrong, 0u) << "a block handed out twice is written by both holders";

    for (const std::uint64_t seed : {3u, 11u}) {
        std::vector<std::uint64_t, KxLargePageBlock::Allocator<std::uint64_t>> values(large / sizeof(std::uint64_t));
        std::size_t unmade = 0;
        for (std::size_t k = 0; k < values.size(); ++k)
            unmade += values[k] != 0u;
        EXPECT_EQ(unmade, 0u) << "a vector's values start as it makes them, whatever the block held";
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = seed * k;
        EXPECT_EQ(values.back(), seed * (values.size() - 1));
    }
}
