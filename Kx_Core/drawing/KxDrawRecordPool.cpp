// KxDrawRecordPool: size classes of 64 KB slabs carved from 4 MB segments; see the header for the policy.

#include "drawing/KxDrawRecordPool.h"

#include <sys/mman.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define KX_RECORD_POOL_ASAN 1
#endif

namespace
{
constexpr std::size_t kRecordPoolSegmentBytes = 4 * 1024 * 1024;
constexpr std::size_t kRecordPoolSlabsPerSegment = kRecordPoolSegmentBytes / KxDrawRecordPool::kSlabBytes;
constexpr std::size_t kRecordPoolSmallStep = 16;
constexpr std::size_t kRecordPoolSmallLimit = 512;
constexpr std::size_t kRecordPoolSmallClasses = kRecordPoolSmallLimit / kRecordPoolSmallStep;
/// Four classes per doubling from 512 to 8192 bytes.
constexpr std::size_t kRecordPoolClasses = kRecordPoolSmallClasses + 4 * 4;

/// Class index of a request of 1 to kLargestClass bytes.
std::size_t RecordPoolClassOf(std::size_t bytes)
{
    if (bytes <= kRecordPoolSmallLimit) return (std::max<std::size_t>(bytes, 1) + kRecordPoolSmallStep - 1) / 16 - 1;
    const std::size_t n = bytes - 1;
    const int power = std::bit_width(n) - 1; // 9 for 513 .. 1024
    const std::size_t step = std::size_t(1) << (power - 2);
    return kRecordPoolSmallClasses + static_cast<std::size_t>(power - 9) * 4 + (n / step - 4);
}

constexpr std::size_t RecordPoolClassSize(std::size_t index)
{
    if (index < kRecordPoolSmallClasses) return (index + 1) * kRecordPoolSmallStep;
    const std::size_t k = index - kRecordPoolSmallClasses;
    const std::size_t step = std::size_t(128) << (k / 4);
    return (k % 4 + 5) * step;
}

static_assert(RecordPoolClassSize(kRecordPoolClasses - 1) == KxDrawRecordPool::kLargestClass);

#ifdef KX_RECORD_POOL_ASAN
void RecordPoolPoison(const void* p, std::size_t n)
{
    ASAN_POISON_MEMORY_REGION(p, n);
}
void RecordPoolUnpoison(const void* p, std::size_t n)
{
    ASAN_UNPOISON_MEMORY_REGION(p, n);
}
#else
void RecordPoolPoison(const void*, std::size_t) {}
void RecordPoolUnpoison(const void*, std::size_t) {}
#endif

[[noreturn]] void RecordPoolAbort(const char* what, const void* block)
{
    std::fprintf(stderr, "KxDrawRecordPool: %s %p\n", what, block);
    std::abort();
}
} // namespace

/// A slab of one class: its blocks are handed out by a bump index first, then from its free list.
struct KxDrawRecordPoolSlab
{
    char* base = nullptr;
    void* freeList = nullptr;
    KxDrawRecordPoolSlab* prev = nullptr; ///< partial list of the class
    KxDrawRecordPoolSlab* next = nullptr; ///< partial list of the class, or the list of empty slabs
    std::uint32_t blockSize = 0;
    std::uint32_t capacity = 0;
    std::uint32_t used = 0;
    std::uint32_t bumped = 0;
    std::uint32_t sizeClass = 0;
    bool partial = false;

    bool Exhausted() const { return !freeList && bumped == capacity; }
};

struct KxDrawRecordPoolSegment
{
    char* base = nullptr;
    std::size_t carved = 0;
    std::array<KxDrawRecordPoolSlab, kRecordPoolSlabsPerSegment> slabs;
};

struct KxDrawRecordPoolClass
{
    KxDrawRecordPoolSlab* current = nullptr;
    KxDrawRecordPoolSlab* partial = nullptr; ///< slabs with free blocks besides the current one
};

struct KxDrawRecordPool::State
{
    mutable std::mutex lock;
    std::array<KxDrawRecordPoolClass, kRecordPoolClasses> classes;
    std::vector<std::unique_ptr<KxDrawRecordPoolSegment>> segments; ///< sorted by address
    KxDrawRecordPoolSegment* carving = nullptr;                     ///< the segment that slabs are taken from
    KxDrawRecordPoolSlab* empty = nullptr;
    Usage usage;

    KxDrawRecordPoolSlab* Find(const void* address) const;
    void* AllocBlock(std::size_t index, std::size_t bytes);
    void FreeBlock(KxDrawRecordPoolSlab* slab, void* block);
    KxDrawRecordPoolSlab* NextSlab(std::size_t index);
    KxDrawRecordPoolSlab* CarveSlab();
    void Unlink(KxDrawRecordPoolSlab* slab);
};

KxDrawRecordPoolSlab* KxDrawRecordPool::State::Find(const void* address) const
{
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t base = a & ~std::uintptr_t(kRecordPoolSegmentBytes - 1);
    const auto it = std::lower_bound(segments.begin(), segments.end(), base, [](const auto& segment, std::uintptr_t b) {
        return reinterpret_cast<std::uintptr_t>(segment->base) < b;
    });
    if (it == segments.end() || reinterpret_cast<std::uintptr_t>((*it)->base) != base) return nullptr;
    return &(*it)->slabs[(a - base) / kSlabBytes];
}

KxDrawRecordPoolSlab* KxDrawRecordPool::State::CarveSlab()
{
    if (!carving || carving->carved == kRecordPoolSlabsPerSegment) {
        // Mapped with room to align the segment to its size, the rest given back.
        const std::size_t span = 2 * kRecordPoolSegmentBytes;
        void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED) return nullptr;
        auto* raw = static_cast<char*>(mapped);
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        char* base = raw + ((kRecordPoolSegmentBytes - start % kRecordPoolSegmentBytes) % kRecordPoolSegmentBytes);
        if (base > raw) munmap(raw, static_cast<std::size_t>(base - raw));
        char* end = base + kRecordPoolSegmentBytes;
        if (end < raw + span) munmap(end, static_cast<std::size_t>(raw + span - end));
        madvise(base, kRecordPoolSegmentBytes, MADV_HUGEPAGE);
        RecordPoolPoison(base, kRecordPoolSegmentBytes);
#ifdef KX_RECORD_POOL_ASAN
        __lsan_register_root_region(base, kRecordPoolSegmentBytes);
#endif
        auto segment = std::make_unique<KxDrawRecordPoolSegment>();
        segment->base = base;
        carving = segment.get();
        const auto at = std::upper_bound(segments.begin(), segments.end(), base,
                                         [](const char* b, const auto& s) { return b < s->base; });
        segments.insert(at, std::move(segment));
    }
    KxDrawRecordPoolSegment& segment = *carving;
    KxDrawRecordPoolSlab* slab = &segment.slabs[segment.carved];
    slab->base = segment.base + segment.carved * kSlabBytes;
    ++segment.carved;
    return slab;
}

void KxDrawRecordPool::State::Unlink(KxDrawRecordPoolSlab* slab)
{
    KxDrawRecordPoolClass& owner = classes[slab->sizeClass];
    (slab->prev ? slab->prev->next : owner.partial) = slab->next;
    if (slab->next) slab->next->prev = slab->prev;
    slab->prev = nullptr;
    slab->next = nullptr;
    slab->partial = false;
}

KxDrawRecordPoolSlab* KxDrawRecordPool::State::NextSlab(std::size_t index)
{
    KxDrawRecordPoolClass& owner = classes[index];
    if (KxDrawRecordPoolSlab* slab = owner.partial) {
        Unlink(slab);
        return slab;
    }
    KxDrawRecordPoolSlab* slab = empty;
    if (slab)
        empty = slab->next;
    else
        slab = CarveSlab();
    if (!slab) return nullptr;
    slab->next = nullptr;
    slab->freeList = nullptr;
    slab->blockSize = static_cast<std::uint32_t>(RecordPoolClassSize(index));
    slab->capacity = static_cast<std::uint32_t>(kSlabBytes / slab->blockSize);
    slab->used = 0;
    slab->bumped = 0;
    slab->sizeClass = static_cast<std::uint32_t>(index);
    return slab;
}

void* KxDrawRecordPool::State::AllocBlock(std::size_t index, std::size_t bytes)
{
    KxDrawRecordPoolClass& owner = classes[index];
    KxDrawRecordPoolSlab* slab = owner.current;
    if (!slab || slab->Exhausted()) {
        slab = NextSlab(index);
        if (!slab) return nullptr;
        owner.current = slab;
    }
    void* block = nullptr;
    // Freed blocks first: a record freed right after its successor was made (a temporary) leaves no hole.
    if (slab->freeList) {
        block = slab->freeList;
        RecordPoolUnpoison(block, sizeof(void*));
        std::memcpy(&slab->freeList, block, sizeof(void*));
    } else {
        block = slab->base + std::size_t(slab->bumped) * slab->blockSize;
        ++slab->bumped;
    }
    RecordPoolUnpoison(block, slab->blockSize);
    RecordPoolPoison(static_cast<char*>(block) + std::max<std::size_t>(bytes, 1),
                     slab->blockSize - std::max<std::size_t>(bytes, 1));
    if (slab->used++ == 0) usage.slabBytes += kSlabBytes;
    ++usage.blocks;
    usage.blockBytes += slab->blockSize;
    return block;
}

void KxDrawRecordPool::State::FreeBlock(KxDrawRecordPoolSlab* slab, void* block)
{
    const auto offset = static_cast<std::size_t>(static_cast<char*>(block) - slab->base);
    if (slab->blockSize == 0 || offset % slab->blockSize != 0 || offset / slab->blockSize >= slab->bumped)
        RecordPoolAbort("freeing an address that is no block", block);
#ifdef KX_RECORD_POOL_ASAN
    if (__asan_address_is_poisoned(block)) RecordPoolAbort("freeing a free block", block);
#endif
    RecordPoolUnpoison(block, sizeof(void*));
    std::memcpy(block, &slab->freeList, sizeof(void*));
    RecordPoolPoison(block, slab->blockSize);
    slab->freeList = block;
    --usage.blocks;
    usage.blockBytes -= slab->blockSize;
    if (--slab->used > 0) {
        KxDrawRecordPoolClass& owner = classes[slab->sizeClass];
        if (slab != owner.current && !slab->partial) {
            slab->partial = true;
            slab->prev = nullptr;
            slab->next = owner.partial;
            if (owner.partial) owner.partial->prev = slab;
            owner.partial = slab;
        }
        return;
    }
    usage.slabBytes -= kSlabBytes;
    // An empty slab starts again at its first block.
    slab->freeList = nullptr;
    slab->bumped = 0;
    KxDrawRecordPoolClass& owner = classes[slab->sizeClass];
    if (slab == owner.current) return;
    if (slab->partial) Unlink(slab);
    slab->blockSize = 0;
    slab->next = empty;
    empty = slab;
}

KxDrawRecordPool::KxDrawRecordPool() : m_pState(std::make_unique<State>()) {}

KxDrawRecordPool::~KxDrawRecordPool()
{
    for (const auto& segment : m_pState->segments) {
#ifdef KX_RECORD_POOL_ASAN
        __lsan_unregister_root_region(segment->base, kRecordPoolSegmentBytes);
#endif
        RecordPoolUnpoison(segment->base, kRecordPoolSegmentBytes);
        munmap(segment->base, kRecordPoolSegmentBytes);
    }
}

KxDrawRecordPool& KxDrawRecordPool::Records()
{
    static auto* pool = new KxDrawRecordPool();
    return *pool;
}

void* KxDrawRecordPool::Alloc(std::size_t bytes)
{
    if (bytes > kLargestClass) {
        void* block = std::malloc(bytes);
        if (!block) return nullptr;
        const std::lock_guard guard(m_pState->lock);
        ++m_pState->usage.largeBlocks;
        return block;
    }
    const std::lock_guard guard(m_pState->lock);
    return m_pState->AllocBlock(RecordPoolClassOf(bytes), bytes);
}

void* KxDrawRecordPool::AllocZeroed(std::size_t bytes)
{
    void* block = Alloc(bytes);
    if (block) std::memset(block, 0, bytes);
    return block;
}

void* KxDrawRecordPool::Realloc(void* block, std::size_t bytes)
{
    if (!block) return Alloc(bytes);
    if (bytes == 0) {
        Free(block);
        return nullptr;
    }
    std::size_t oldBytes = 0;
    {
        const std::lock_guard guard(m_pState->lock);
        KxDrawRecordPoolSlab* slab = m_pState->Find(block);
        if (!slab) {
            if (bytes > kLargestClass) return std::realloc(block, bytes);
            // A large block moving into a class: the new size is the smaller one.
            void* moved = m_pState->AllocBlock(RecordPoolClassOf(bytes), bytes);
            if (!moved) return nullptr;
            std::memcpy(moved, block, bytes);
            std::free(block);
            --m_pState->usage.largeBlocks;
            return moved;
        }
        oldBytes = slab->blockSize;
        if (bytes <= kLargestClass && RecordPoolClassOf(bytes) == slab->sizeClass) {
            RecordPoolUnpoison(block, oldBytes);
            RecordPoolPoison(static_cast<char*>(block) + bytes, oldBytes - bytes);
            return block;
        }
    }
    void* moved = Alloc(bytes);
    if (!moved) return nullptr;
    RecordPoolUnpoison(block, oldBytes);
    std::memcpy(moved, block, std::min(oldBytes, bytes));
    Free(block);
    return moved;
}

void KxDrawRecordPool::Free(void* block)
{
    if (!block) return;
    {
        const std::lock_guard guard(m_pState->lock);
        if (KxDrawRecordPoolSlab* slab = m_pState->Find(block)) {
            m_pState->FreeBlock(slab, block);
            return;
        }
        --m_pState->usage.largeBlocks;
    }
    std::free(block);
}

std::size_t KxDrawRecordPool::BlockSize(const void* block) const
{
    if (!block) return 0;
    {
        const std::lock_guard guard(m_pState->lock);
        if (const KxDrawRecordPoolSlab* slab = m_pState->Find(block)) return slab->blockSize;
    }
    return malloc_usable_size(const_cast<void*>(block));
}

bool KxDrawRecordPool::Owns(const void* address) const
{
    const std::lock_guard guard(m_pState->lock);
    return m_pState->Find(address) != nullptr;
}

KxDrawRecordPool::Usage KxDrawRecordPool::GetUsage() const
{
    const std::lock_guard guard(m_pState->lock);
    return m_pState->usage;
}
