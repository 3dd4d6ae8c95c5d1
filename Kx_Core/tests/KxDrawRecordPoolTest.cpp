// KxDrawRecordPool: class sizes, address order of fills and refills, resizing across classes, reuse, the blocks
// of the C allocator beyond the largest class, zero sizes and misuse. Each test works on its own pool.

#include "drawing/KxDrawRecordPool.h"

#include <gtest/gtest.h>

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

/// `n` blocks of `bytes` each, in the order allocated.
std::vector<void*> PoolAllocMany(KxDrawRecordPool& pool, std::size_t n, std::size_t bytes)
{
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < n; ++i)
        blocks.push_back(pool.Alloc(bytes));
    return blocks;
}

/// True when each block lies right behind the previous one, except where a new slab starts.
bool PoolInAddressOrder(const std::vector<void*>& blocks, std::size_t blockSize)
{
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        const std::uintptr_t at = PoolAddress(blocks[i]);
        const bool slabStart = at % KxDrawRecordPool::kSlabBytes == 0;
        if (!slabStart && at != PoolAddress(blocks[i - 1]) + blockSize) return false;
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

TEST(KxDrawRecordPoolTest, InterleavedFillsLieInAddressOrderPerClass)
{
    KxDrawRecordPool pool;
    // Three classes interleaved, more blocks than one slab holds, as a mixed drawing is filled.
    std::vector<void*> small, middle, large;
    for (int i = 0; i < 1000; ++i) {
        small.push_back(pool.Alloc(136));
        middle.push_back(pool.Alloc(264));
        large.push_back(pool.Alloc(1500));
    }
    EXPECT_TRUE(PoolInAddressOrder(small, 144));
    EXPECT_TRUE(PoolInAddressOrder(middle, 272));
    EXPECT_TRUE(PoolInAddressOrder(large, 1536));
    const KxDrawRecordPool::Usage usage = pool.GetUsage();
    EXPECT_EQ(usage.blocks, 3000u);
    EXPECT_EQ(usage.blockBytes, 1000u * (144 + 272 + 1536));
    // 3 + 5 + 24 slabs: 455, 240 and 42 blocks of the classes fit into one.
    EXPECT_EQ(usage.slabBytes, 32 * KxDrawRecordPool::kSlabBytes);
    for (auto* list : {&small, &middle, &large})
        for (void* p : *list)
            pool.Free(p);
    EXPECT_EQ(pool.GetUsage().slabBytes, 0u);
}

TEST(KxDrawRecordPoolTest, RefillAfterFreeingEverythingIsInAddressOrderAgain)
{
    KxDrawRecordPool pool;
    const std::vector<void*> first = PoolAllocMany(pool, 2000, 200);
    // Freed in list order, in reverse, and every other block first: the refill must not follow the free order.
    for (int order = 0; order < 3; ++order) {
        std::vector<void*> blocks = order == 0 ? first : PoolAllocMany(pool, 2000, 200);
        if (order == 1) std::reverse(blocks.begin(), blocks.end());
        if (order == 2)
            std::stable_partition(blocks.begin(), blocks.end(),
                                  [&](void* p) { return (PoolAddress(p) / 208) % 2 == 0; });
        for (void* p : blocks)
            pool.Free(p);
        const std::vector<void*> again = PoolAllocMany(pool, 2000, 200);
        EXPECT_TRUE(PoolInAddressOrder(again, 208)) << order;
        for (void* p : again)
            pool.Free(p);
    }
    EXPECT_EQ(pool.GetUsage().blocks, 0u);
}

TEST(KxDrawRecordPoolTest, FreedBlocksAreReusedBeforeNewOnes)
{
    KxDrawRecordPool pool;
    void* a = pool.Alloc(100);
    void* b = pool.Alloc(100);
    pool.Free(a);
    // A temporary freed right after its successor was made leaves no hole.
    EXPECT_EQ(pool.Alloc(100), a);
    // A block of a full slab that is freed is taken again once the current slab is used up.
    std::vector<void*> blocks = PoolAllocMany(pool, 1200, 100);
    void* hole = blocks[100];
    ASSERT_NE(PoolAddress(hole) / KxDrawRecordPool::kSlabBytes,
              PoolAddress(blocks.back()) / KxDrawRecordPool::kSlabBytes);
    pool.Free(hole);
    const std::size_t perSlab = KxDrawRecordPool::kSlabBytes / 112;
    const std::size_t left = perSlab - (blocks.size() + 2) % perSlab;
    std::vector<void*> more = PoolAllocMany(pool, left + 1, 100);
    EXPECT_EQ(more.back(), hole);
    for (void* p : more)
        pool.Free(p);
    for (void* p : blocks)
        if (p != hole) pool.Free(p);
    pool.Free(a);
    pool.Free(b);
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

TEST(KxDrawRecordPoolTest, FreeingAnAddressInsideABlockStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    KxDrawRecordPool pool;
    auto* p = static_cast<char*>(pool.Alloc(100));
    EXPECT_DEATH(pool.Free(p + 16), "no block");
    pool.Free(p);
}
