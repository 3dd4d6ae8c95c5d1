// Tests of a text buffer's block memory: blocks beyond the plain ones come from slabs and keep what was written
// into them while other blocks come and go, blocks given back are taken again, a slab goes back to the system with
// its last block (a few kept for the next buffer), and a large element has a region of its own.

#include "editor/KxEditBlockMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
constexpr std::int64_t kBlock = 64256;

/// Fills a block with characters that tell it from every other block.
void Stamp(char16_t* text, std::int64_t chars, int id)
{
    for (std::int64_t i = 0; i < chars; ++i)
        text[i] = char16_t((id * 7919 + i) & 0xFFFF);
}

bool Holds(const char16_t* text, std::int64_t chars, int id)
{
    for (std::int64_t i = 0; i < chars; ++i)
        if (text[i] != char16_t((id * 7919 + i) & 0xFFFF)) return false;
    return true;
}
} // namespace

TEST(KxEditBlockMemoryTest, BlocksKeepTheirTextWhileOthersComeAndGoAndTheLastOneFreesItsSlab)
{
    KxEditBlockMemory memory(kBlock);
    std::vector<std::pair<KxEditBlockMemory::Text, int>> blocks;
    std::mt19937 random(5);
    int next = 0;
    // Far more blocks than one slab holds, some smaller than a block, with every tenth step giving a random one back.
    for (int step = 0; step < 900; ++step) {
        if (step % 10 == 9 && !blocks.empty()) {
            blocks.erase(blocks.begin() + std::ptrdiff_t(random() % blocks.size()));
            continue;
        }
        const std::int64_t chars = step % 3 ? kBlock : kBlock - 256;
        KxEditBlockMemory::Text text = memory.Take(chars);
        ASSERT_TRUE(text);
        Stamp(text.get(), chars, next);
        blocks.emplace_back(std::move(text), next++);
    }
    EXPECT_GT(memory.SlabCount(), 1u);
    for (const auto& [text, id] : blocks)
        EXPECT_TRUE(Holds(text.get(), kBlock - 256, id)) << id;
    std::shuffle(blocks.begin(), blocks.end(), random);
    while (!blocks.empty()) {
        blocks.pop_back();
        for (size_t i = 0; i < blocks.size(); i += 37)
            ASSERT_TRUE(Holds(blocks[i].first.get(), kBlock - 256, blocks[i].second)) << blocks.size();
    }
    EXPECT_EQ(memory.SlabCount(), 0u);
}

TEST(KxEditBlockMemoryTest, BlocksGivenBackAreTakenAgainBeforeANewSlab)
{
    KxEditBlockMemory memory(kBlock);
    std::vector<KxEditBlockMemory::Text> plain;
    for (int i = 0; i < 16; ++i)
        plain.push_back(memory.Take(kBlock));
    EXPECT_EQ(memory.SlabCount(), 0u);
    std::vector<KxEditBlockMemory::Text> carved;
    for (int i = 0; i < 100; ++i)
        carved.push_back(memory.Take(kBlock));
    ASSERT_EQ(memory.SlabCount(), 1u);
    // Half given back and taken again, many times over: the slab's own blocks answer, no slab is added.
    for (int round = 0; round < 20; ++round) {
        for (size_t i = 0; i < carved.size(); i += 2)
            carved[i].reset();
        for (size_t i = 0; i < carved.size(); i += 2) {
            carved[i] = memory.Take(kBlock);
            Stamp(carved[i].get(), kBlock, int(i));
        }
        EXPECT_EQ(memory.SlabCount(), 1u) << round;
    }
    for (size_t i = 0; i < carved.size(); i += 2)
        EXPECT_TRUE(Holds(carved[i].get(), kBlock, int(i))) << i;
    carved.clear();
    EXPECT_EQ(memory.SlabCount(), 0u);
}

TEST(KxEditBlockMemoryTest, ALargeElementHasARegionOfItsOwnThatGoesBackWithIt)
{
    KxEditBlockMemory memory(kBlock);
    const std::int64_t chars = 3 * 1024 * 1024 + 11;
    KxEditBlockMemory::Text large = memory.Take(chars);
    ASSERT_TRUE(large);
    EXPECT_EQ(memory.SlabCount(), 1u);
    Stamp(large.get(), chars, 3);
    KxEditBlockMemory::Text small = memory.Take(1000);
    Stamp(small.get(), 1000, 4);
    EXPECT_EQ(memory.SlabCount(), 1u);
    EXPECT_TRUE(Holds(large.get(), chars, 3));
    large.reset();
    EXPECT_EQ(memory.SlabCount(), 0u);
    EXPECT_TRUE(Holds(small.get(), 1000, 4));
}

TEST(KxEditBlockMemoryTest, ASlabHandedBackServesTheNextBufferThatNeedsOne)
{
    const auto firstCarved = [](KxEditBlockMemory& memory, std::vector<KxEditBlockMemory::Text>& blocks) {
        for (int i = 0; i < 17; ++i)
            blocks.push_back(memory.Take(kBlock));
        return blocks.back().get();
    };
    const char16_t* handedBack = nullptr;
    {
        KxEditBlockMemory memory(kBlock);
        std::vector<KxEditBlockMemory::Text> blocks;
        handedBack = firstCarved(memory, blocks);
        ASSERT_EQ(memory.SlabCount(), 1u);
    }
    // The last slab handed back is the first taken again, written and read like a new one.
    KxEditBlockMemory memory(kBlock);
    std::vector<KxEditBlockMemory::Text> blocks;
    char16_t* carved = firstCarved(memory, blocks);
    EXPECT_EQ(carved, handedBack);
    Stamp(carved, kBlock, 3);
    blocks.push_back(memory.Take(kBlock));
    Stamp(blocks.back().get(), kBlock, 4);
    EXPECT_TRUE(Holds(carved, kBlock, 3));
    EXPECT_EQ(memory.SlabCount(), 1u);
}
