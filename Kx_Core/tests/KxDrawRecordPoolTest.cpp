// KxDrawRecordPool: class sizes, address order of mixed fills and refills, reuse of freed blocks, emptied slabs,
// resizing across classes, the blocks of the C allocator beyond the largest class, zero sizes, threads and misuse;
// built with AddressSanitizer, which bytes of a block are open to the caller. Each test works on its own pool.

#include "drawing/KxDrawRecordPool.h"

#include <gtest/gtest.h>

#if defined(KX_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
std::uintptr_t PoolAddress(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

/// Fills `n` bytes with a pattern that depends on `seed` and on the position.
void PoolFill(void* p, std::size_t n, unsigned seed)
{
    auto* bytes = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(seed * 31 + i * 7);
}

bool PoolHolds(const void* p, std::size_t n, unsigned seed)
{
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] != static_cast<unsigned char>(seed * 31 + i * 7)) return false;
    return true;
}

/// True when each block lies right behind the previous one (and its red zone), except where a new slab starts.
bool PoolInAddressOrder(const KxDrawRecordPool& pool, const std::vector<void*>& blocks)
{
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        const std::uintptr_t at = PoolAddress(blocks[i]);
        const bool slabStart = at % KxDrawRecordPool::kSlabBytes == 0;
        if (!slabStart && at != PoolAddress(blocks[i - 1]) + pool.BlockSize(blocks[i - 1]) + KxDrawRecordPool::kRedzone)
            return false;
    }
    return true;
}
} // namespace

TEST(KxDrawRecordPoolTest, RequestsGoToTheirClassOrToTheCAllocator)
{
    struct Case
    {
        std::size_t bytes;
        std::size_t blockSize; ///< 0: a block of the C allocator
    };
    // 16-byte steps to 512, then four classes per doubling up to 8192.
    const Case cases[] = {{0, 16},      {1, 16},      {16, 16},   {17, 32},     {72, 80},     {136, 144},
                          {258, 272},   {512, 512},   {513, 640}, {1024, 1024}, {1025, 1280}, {3000, 3072},
                          {7169, 8192}, {8192, 8192}, {8193, 0},  {100000, 0}};
    KxDrawRecordPool pool;
    for (const Case& c : cases) {
        void* p = pool.Alloc(c.bytes);
        ASSERT_NE(p, nullptr) << c.bytes;
        EXPECT_EQ(PoolAddress(p) % 16, 0u) << c.bytes;
        EXPECT_EQ(pool.Owns(p), c.blockSize != 0) << c.bytes;
        if (c.blockSize)
            EXPECT_EQ(pool.BlockSize(p), c.blockSize) << c.bytes;
        else
            EXPECT_GE(pool.BlockSize(p), c.bytes) << c.bytes;
        // The whole usable block can be written.
        PoolFill(p, std::max<std::size_t>(c.bytes, 1), 3);
        EXPECT_TRUE(PoolHolds(p, std::max<std::size_t>(c.bytes, 1), 3)) << c.bytes;
        pool.Free(p);
    }
    const KxDrawRecordPool::Usage usage = pool.GetUsage();
    EXPECT_EQ(usage.blocks, 0u);
    EXPECT_EQ(usage.largeBlocks, 0u);
    EXPECT_EQ(usage.slabBytes, 0u);
}

TEST(KxDrawRecordPoolTest, MixedSizesLieOneAfterTheOtherInAllocationOrder)
{
    KxDrawRecordPool pool;
    // Three classes interleaved, as a mixed drawing is filled, over more than one slab.
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i)
        for (std::size_t bytes : {136, 264, 1500})
            blocks.push_back(pool.Alloc(bytes));
    EXPECT_TRUE(PoolInAddressOrder(pool, blocks));
    const KxDrawRecordPool::Usage usage = pool.GetUsage();
    EXPECT_EQ(usage.blocks, 3000u);
    EXPECT_EQ(usage.blockBytes, 1000u * (144 + 272 + 1536));
    // Unused: less than the largest block at the end of each slab, and the rest of the last slab.
    const std::size_t slabs = usage.slabBytes / KxDrawRecordPool::kSlabBytes;
    EXPECT_GE(usage.slabBytes, usage.blockBytes);
    EXPECT_LE(usage.slabBytes - usage.blockBytes,
              (slabs - 1) * 1536 + KxDrawRecordPool::kSlabBytes + usage.blocks * KxDrawRecordPool::kRedzone);
    for (void* p : blocks)
        pool.Free(p);
    EXPECT_EQ(pool.GetUsage().slabBytes, 0u);
    EXPECT_EQ(pool.GetUsage().blockBytes, 0u);
}

TEST(KxDrawRecordPoolTest, RefillAfterFreeingEverythingRunsForwardsAcrossSlabsAndSegments)
{
    // More than one segment of mixed blocks, freed as a whole in three orders: the refill reads as one run of
    // ascending addresses, whichever slab was emptied last.
    KxDrawRecordPool pool;
    std::vector<std::size_t> sizes(30000);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = 100 + 40 * (i % 5);
    const auto allocAll = [&pool, &sizes] {
        std::vector<void*> blocks(sizes.size());
        std::transform(sizes.begin(), sizes.end(), blocks.begin(),
                       [&pool](std::size_t bytes) { return pool.Alloc(bytes); });
        return blocks;
    };
    const auto byAddress = [](const void* a, const void* b) { return PoolAddress(a) < PoolAddress(b); };
    for (int order = 0; order < 3; ++order) {
        std::vector<void*> blocks = allocAll();
        if (order == 1) std::reverse(blocks.begin(), blocks.end());
        if (order == 2) std::rotate(blocks.begin(), blocks.begin() + 12345, blocks.end());
        const std::size_t slabBytes = pool.GetUsage().slabBytes;
        for (void* p : blocks)
            pool.Free(p);
        const std::vector<void*> again = allocAll();
        EXPECT_TRUE(std::is_sorted(again.begin(), again.end(), byAddress)) << order;
        EXPECT_EQ(pool.GetUsage().slabBytes, slabBytes) << order;
        for (void* p : again)
            pool.Free(p);
    }
    EXPECT_EQ(pool.GetUsage().blocks, 0u);
}

TEST(KxDrawRecordPoolTest, RefillAfterFreeingEverythingIsInAddressOrderAgain)
{
    KxDrawRecordPool pool;
    const auto fill = [&pool] {
        std::vector<void*> blocks;
        for (std::size_t i = 0; i < 3000; ++i)
            blocks.push_back(pool.Alloc(100 + 40 * (i % 5)));
        return blocks;
    };
    // Freed in list order, in reverse, and every other block first: the refill must not follow the free order.
    for (int order = 0; order < 3; ++order) {
        std::vector<void*> blocks = fill();
        if (order == 1) std::reverse(blocks.begin(), blocks.end());
        if (order == 2) {
            std::vector<void*> odd;
            for (std::size_t i = 1; i < blocks.size(); i += 2)
                odd.push_back(blocks[i]);
            for (std::size_t i = 0; i < blocks.size(); i += 2)
                odd.push_back(blocks[i]);
            blocks.swap(odd);
        }
        for (void* p : blocks)
            pool.Free(p);
        const std::vector<void*> again = fill();
        EXPECT_TRUE(PoolInAddressOrder(pool, again)) << order;
        for (void* p : again)
            pool.Free(p);
    }
    EXPECT_EQ(pool.GetUsage().blocks, 0u);
}

TEST(KxDrawRecordPoolTest, FreedBlocksAreReusedBeforeNewOnesOfTheirClass)
{
    KxDrawRecordPool pool;
    void* a = pool.Alloc(100);
    void* b = pool.Alloc(100);
    void* c = pool.Alloc(100);
    pool.Free(b);
    pool.Free(a);
    // Another class does not take them.
    void* other = pool.Alloc(200);
    EXPECT_EQ(PoolAddress(other), PoolAddress(c) + 112 + KxDrawRecordPool::kRedzone);
    // The class takes its freed blocks, last freed first, then bumps on behind the last block.
    EXPECT_EQ(pool.Alloc(97), a);
    EXPECT_EQ(pool.Alloc(112), b);
    void* d = pool.Alloc(100);
    EXPECT_EQ(PoolAddress(d), PoolAddress(other) + 208 + KxDrawRecordPool::kRedzone);
    for (void* p : {a, b, c, d, other})
        pool.Free(p);
    EXPECT_EQ(pool.GetUsage().blocks, 0u);
}

TEST(KxDrawRecordPoolTest, AnEmptiedSlabTakesItsFreeBlocksOffTheLists)
{
    KxDrawRecordPool pool;
    // Two slabs' worth of blocks; the first slab is freed block by block, the last of them last.
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < 1000; ++i)
        blocks.push_back(pool.Alloc(100));
    const std::uintptr_t firstSlab = PoolAddress(blocks.front()) / KxDrawRecordPool::kSlabBytes;
    std::vector<void*> rest;
    for (void* p : blocks)
        PoolAddress(p) / KxDrawRecordPool::kSlabBytes == firstSlab ? pool.Free(p) : rest.push_back(p);
    EXPECT_EQ(pool.GetUsage().slabBytes, KxDrawRecordPool::kSlabBytes);
    // Had the blocks of the emptied slab stayed on the free list, these would land in the middle of it.
    std::vector<void*> more;
    for (std::size_t i = 0; i < 600; ++i)
        more.push_back(pool.Alloc(100));
    EXPECT_TRUE(PoolInAddressOrder(pool, more));
    for (void* p : rest)
        pool.Free(p);
    for (void* p : more)
        pool.Free(p);
    EXPECT_EQ(pool.GetUsage().blocks, 0u);
}

TEST(KxDrawRecordPoolTest, TrimHandsBackOnlyEmptySlabs)
{
    KxDrawRecordPool pool;
    // Three slabs: the first is emptied, the second keeps one block, the third (the current one) is emptied too.
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < 1400; ++i)
        blocks.push_back(pool.Alloc(100));
    const auto slabOf = [](void* p) { return PoolAddress(p) / KxDrawRecordPool::kSlabBytes; };
    void* kept = blocks[700];
    ASSERT_EQ(slabOf(kept), slabOf(blocks.front()) + 1);
    ASSERT_EQ(slabOf(blocks.back()), slabOf(blocks.front()) + 2);
    PoolFill(kept, 100, 4);
    for (void* p : blocks)
        if (p != kept) pool.Free(p);
    EXPECT_EQ(pool.Trim(), 2 * KxDrawRecordPool::kSlabBytes);
    EXPECT_TRUE(PoolHolds(kept, 100, 4));
    // The handed-back slabs serve again.
    void* again = pool.AllocZeroed(100);
    PoolFill(again, 100, 5);
    EXPECT_TRUE(PoolHolds(again, 100, 5));
    pool.Free(again);
    pool.Free(kept);
    EXPECT_EQ(pool.GetUsage().blocks, 0u);
}

TEST(KxDrawRecordPoolTest, ReallocKeepsTheContentsAcrossClasses)
{
    struct Case
    {
        std::size_t from;
        std::size_t to;
        bool sameAddress;
    };
    const Case cases[] = {
        {100, 110, true},      // same class
        {100, 97, true},       // same class, smaller
        {100, 300, false},     // larger class
        {300, 100, false},     // smaller class
        {200, 20000, false},   // into the C allocator
        {20000, 30000, false}, // within the C allocator (may or may not move)
        {20000, 500, false},   // back into a class
    };
    KxDrawRecordPool pool;
    for (const Case& c : cases) {
        void* p = pool.Alloc(c.from);
        PoolFill(p, c.from, 5);
        void* q = pool.Realloc(p, c.to);
        ASSERT_NE(q, nullptr) << c.from << " -> " << c.to;
        EXPECT_TRUE(PoolHolds(q, std::min(c.from, c.to), 5)) << c.from << " -> " << c.to;
        if (c.sameAddress) {
            EXPECT_EQ(q, p) << c.from << " -> " << c.to;
        }
        EXPECT_EQ(pool.Owns(q), c.to <= KxDrawRecordPool::kLargestClass) << c.from << " -> " << c.to;
        EXPECT_GE(pool.BlockSize(q), c.to);
        PoolFill(q, c.to, 6);
        pool.Free(q);
    }
    const KxDrawRecordPool::Usage usage = pool.GetUsage();
    EXPECT_EQ(usage.blocks, 0u);
    EXPECT_EQ(usage.largeBlocks, 0u);
}

TEST(KxDrawRecordPoolTest, ZeroSizesAndNullBlocks)
{
    KxDrawRecordPool pool;
    void* a = pool.Alloc(0);
    void* b = pool.Alloc(0);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    pool.Free(a);
    pool.Free(b);
    pool.Free(nullptr);
    EXPECT_EQ(pool.BlockSize(nullptr), 0u);
    // Realloc of null allocates; to 0 bytes frees and answers null.
    void* c = pool.Realloc(nullptr, 40);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pool.GetUsage().blocks, 1u);
    EXPECT_EQ(pool.Realloc(c, 0), nullptr);
    EXPECT_EQ(pool.GetUsage().blocks, 0u);
    // A zeroed block is zero even where a freed block left its bytes.
    void* dirty = pool.Alloc(64);
    PoolFill(dirty, 64, 9);
    pool.Free(dirty);
    auto* clean = static_cast<unsigned char*>(pool.AllocZeroed(64));
    EXPECT_EQ(static_cast<void*>(clean), dirty);
    EXPECT_TRUE(std::all_of(clean, clean + 64, [](unsigned char x) { return x == 0; }));
    pool.Free(clean);
}

TEST(KxDrawRecordPoolTest, ThreadsAllocAndFreeWithoutMixingBlocks)
{
    KxDrawRecordPool pool;
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (unsigned t = 0; t < 4; ++t)
        threads.emplace_back([&pool, &failures, t] {
            std::vector<void*> blocks;
            for (unsigned round = 0; round < 20; ++round) {
                for (unsigned i = 0; i < 200; ++i) {
                    void* p = pool.Alloc(40 + 24 * (i % 7));
                    PoolFill(p, 40, t);
                    blocks.push_back(p);
                }
                for (void* p : blocks)
                    failures[t] += PoolHolds(p, 40, t) ? 0 : 1;
                std::vector<void*> kept;
                for (std::size_t i = 0; i < blocks.size(); ++i)
                    i % 2 == 0 ? pool.Free(blocks[i]) : kept.push_back(blocks[i]);
                blocks.swap(kept);
            }
            for (void* p : blocks)
                pool.Free(p);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
    EXPECT_EQ(pool.GetUsage().blocks, 0u);
}

TEST(KxDrawRecordPoolTest, FreeingWhatIsNoLiveBlockStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    KxDrawRecordPool pool;
    auto* p = static_cast<char*>(pool.Alloc(100));
    auto* q = static_cast<char*>(pool.Alloc(100));
    EXPECT_DEATH(pool.Free(p + 16), "no block");
    EXPECT_DEATH(pool.Free(q + 112 + KxDrawRecordPool::kRedzone), "no block");
    EXPECT_DEATH(
        {
            pool.Free(p);
            pool.Free(p);
        },
        "free already");
    pool.Free(p);
    pool.Free(q);
    EXPECT_EQ(pool.GetUsage().blocks, 0u);
}

#if defined(KX_ADDRESS_SANITIZER)
TEST(KxDrawRecordPoolTest, UnderTheSanitizerABlockIsOpenUpToItsSizeAndItsRedZoneStaysPoisoned)
{
    KxDrawRecordPool pool;
    auto* p = static_cast<char*>(pool.Alloc(100));
    auto* q = static_cast<char*>(pool.Alloc(100));
    EXPECT_FALSE(__asan_address_is_poisoned(p + 99));
    EXPECT_TRUE(__asan_address_is_poisoned(p + 100)) << "beyond what was asked for";
    const std::size_t size = pool.BlockSize(p);
    ASSERT_GT(size, 100u);
    EXPECT_EQ(__asan_region_is_poisoned(p, size), nullptr) << "the caller may use every byte the block's size gives";
    EXPECT_TRUE(__asan_address_is_poisoned(p + size)) << "the red zone behind the block";
    pool.Free(p);
    EXPECT_TRUE(__asan_address_is_poisoned(p + 32)) << "a freed block";
    pool.Free(q);
}
#endif
