// The programs' heap settings: memory freed at the top of the heap stays with the program, a block of a megabyte
// comes from the heap instead of a mapping of its own, and small freed blocks wait in no fast list.

#include "platform/KxAddressSanitizer.h"
#include "platform/KxHeapSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// They test glibc's own allocator, which a build with AddressSanitizer replaces by the sanitizer's.
#if defined(__GLIBC__) && !defined(KX_ADDRESS_SANITIZER)
#include <malloc.h>

namespace
{
/// Blocks above the sizes that the C library keeps in its per-thread and fast lists, so that each one freed from
/// the top joins the top at once.
constexpr std::size_t kBlock = 8192;
/// 40 MB in all: far above glibc's default trim threshold and below the kept top.
constexpr std::size_t kBlocks = 5120;
/// Blocks of a megabyte for the tests that grow the heap by hundreds of megabytes: only the page of each block's
/// header becomes resident when they are never written.
constexpr std::size_t kLargeBlock = 1 << 20;

/// Grows the heap by `total` bytes in blocks of kLargeBlock that are never written; empty when one is refused.
std::vector<void*> AllocateLargeBlocks(std::size_t total)
{
    std::vector<void*> blocks;
    blocks.reserve(total / kLargeBlock);
    for (std::size_t k = 0; k < total / kLargeBlock; ++k) {
        blocks.push_back(std::malloc(kLargeBlock));
        if (blocks.back() != nullptr)
            continue;
        blocks.pop_back();
        for (void* block : blocks)
            std::free(block);
        return {};
    }
    return blocks;
}
} // namespace

TEST(KxHeapSettings, FreedTopStaysWithTheProgram)
{
    ASSERT_TRUE(kxw::HeapSettings::Apply());
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    for (std::size_t k = 0; k < kBlocks; ++k) {
        blocks.push_back(std::malloc(kBlock));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), 1, kBlock);
    }
    const std::size_t grown = mallinfo2().arena;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    // Without the setting the heap shrinks back by the 40 MB as soon as its free top passes 128 KB.
    EXPECT_GE(mallinfo2().arena + kBlock * 64, grown);
}

TEST(KxHeapSettings, MegabyteBlockComesFromTheHeap)
{
    ASSERT_TRUE(kxw::HeapSettings::Apply());
    const std::size_t mapped = mallinfo2().hblks;
    void* block = std::malloc(1 << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mapped);
    std::free(block);
}

TEST(KxHeapSettings, SmallBlocksFreedBeyondThePerThreadListsWaitInNoFastList)
{
    ASSERT_TRUE(kxw::HeapSettings::Apply());
    // More blocks of one small size than the per-thread list holds, each kept apart from the next by one that
    // stays, so that none of them can join a neighbour or the top.
    constexpr std::size_t kSmall = 48;
    constexpr std::size_t kPairs = 64;
    std::vector<void*> freed;
    std::vector<void*> kept;
    for (std::size_t k = 0; k < kPairs; ++k) {
        freed.push_back(std::malloc(kSmall));
        kept.push_back(std::malloc(kSmall));
        ASSERT_NE(freed.back(), nullptr);
        ASSERT_NE(kept.back(), nullptr);
    }
    // The heaps of threads that ran before may hold fast-list blocks of their own: only the change counts.
    const std::size_t waiting = mallinfo2().smblks;
    for (void* block : freed)
        std::free(block);
    // Without the setting the blocks beyond the per-thread list would wait in a fast list.
    EXPECT_EQ(mallinfo2().smblks, waiting);
    for (void* block : kept)
        std::free(block);
}

TEST(KxHeapSettings, FreedTopOfALargeRawStationLoadStaysWithTheProgram)
{
    ASSERT_TRUE(kxw::HeapSettings::Apply());
    // What a load of a raw station file of 10^6 lines takes and frees: the next load of it reuses these pages.
    constexpr std::size_t kLoad = 340u << 20;
    std::vector<void*> blocks = AllocateLargeBlocks(kLoad);
    ASSERT_FALSE(blocks.empty());
    const std::size_t grown = mallinfo2().arena;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    // With a kept top of 64 or 256 MB the heap hands all of it back to the system.
    EXPECT_GE(mallinfo2().arena + kLargeBlock, grown);
}

TEST(KxHeapSettings, FreedTopBeyondTheKeptTopGoesBackToTheSystem)
{
    ASSERT_TRUE(kxw::HeapSettings::Apply());
    // Twice the kept top in blocks that are never written: the heap grows by their size all the same and only their
    // headers' pages become resident. Free blocks that earlier tests left inside the heap may serve some of them.
    constexpr auto kKept = static_cast<std::size_t>(kxw::HeapSettings::kKeptTop);
    std::vector<void*> blocks = AllocateLargeBlocks(2 * kKept);
    ASSERT_FALSE(blocks.empty());
    // Freed from the top down, each block joins the free top; the top shrinks only when it goes back to the system.
    std::size_t top = mallinfo2().keepcost;
    std::size_t topAfterTrim = 0;
    bool trimmed = false;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        std::free(*it);
        const std::size_t now = mallinfo2().keepcost;
        if (now < top && !trimmed) {
            trimmed = true;
            topAfterTrim = now;
        }
        top = now;
    }
    // It goes back down to the small top pad; a top pad of the kept size would keep all of the kept size.
    ASSERT_TRUE(trimmed);
    EXPECT_LT(topAfterTrim, kKept / 4);
}
#endif
