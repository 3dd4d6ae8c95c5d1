// Tests of the large-page advice: it never changes what a block holds, whatever its start and length, and
// blocks written after the advice read back as written.

#include "utilities/KxLargeMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace
{
struct LargeMemoryCase
{
    std::size_t offset;
    std::size_t count;
};
} // namespace

TEST(KxLargeMemoryTest, AdviceKeepsTheContentsOfAnyPartOfABlock)
{
    constexpr std::size_t kWords = std::size_t(6) << 17; // 6 MB of 64-bit words
    std::vector<std::uint64_t> block(kWords);
    std::iota(block.begin(), block.end(), std::uint64_t(977));
    const LargeMemoryCase cases[] = {{0, kWords}, {1, kWords - 1}, {3, 5}, {kWords / 3, kWords / 2}, {0, 0}};
    for (const LargeMemoryCase& c : cases) {
        KxLargeMemory::Advise(block.data() + c.offset, c.count * sizeof(std::uint64_t));
        for (std::size_t i = 0; i < kWords; ++i)
            ASSERT_EQ(block[i], 977 + i) << "case at " << c.offset << ", word " << i;
    }
    KxLargeMemory::Advise(nullptr, kWords * sizeof(std::uint64_t));
}

TEST(KxLargeMemoryTest, BlockAdvisedBeforeTheFirstWriteReadsBackAsWritten)
{
    constexpr std::size_t kWords = std::size_t(5) << 17;
    std::vector<std::uint64_t> block;
    block.reserve(kWords);
    KxLargeMemory::Advise(block.data(), block.capacity() * sizeof(std::uint64_t));
    for (std::size_t i = 0; i < kWords; ++i)
        block.push_back(i * 2654435761u);
    ASSERT_EQ(block.size(), kWords);
    for (std::size_t i = 0; i < kWords; ++i)
        ASSERT_EQ(block[i], i * 2654435761u) << i;
}
