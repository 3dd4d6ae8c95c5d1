// KxDrawRecordPool: blocks of all classes bumped one after the other through 64 KB slabs of 4 MB segments, freed
// blocks on doubly linked free lists per class; see the header for the policy.
//
// A slab keeps two bitmaps of its 16-byte granules: where a block starts and which blocks are free. A block ends
// where the next one starts (or at the slab's bump mark), so blocks carry no header. A slab whose last block is
// freed takes its free blocks off the lists and starts again at its first byte.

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

#if defined(KX_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define KX_RECORD_POOL_ASAN 1
#endif

namespace
{
constexpr std::size_t kRecordPoolSegmentBytes = 4 * 1024 * 1024;
constexpr std::size_t kRecordPoolSlabsPerSegment = kRecordPoolSegmentBytes / KxDrawRecordPool::kSlabBytes;
constexpr std::size_t kRecordPoolGranule = 16;
constexpr std::size_t kRecordPoolGranules = KxDrawRecordPool::kSlabBytes / kRecordPoolGranule;
constexpr std::size_t kRecordPoolWords = kRecordPoolGranules / 64;
constexpr std::size_t kRecordPoolSmallLimit = 512;
constexpr std::size_t kRecordPoolSmallClasses = kRecordPoolSmallLimit / kRecordPoolGranule;
/// Four classes per doubling from 512 to 8192 bytes.
constexpr std::size_t kRecordPoolClasses = kRecordPoolSmallClasses + 4 * 4;

/// Class index of a request of 0 to kLargestClass bytes.
std::size_t RecordPoolClassOf(std::size_t bytes)
{
    if (bytes <= kRecordPoolSmallLimit)
        return (std::max<std::size_t>(bytes, 1) + kRecordPoolGranule - 1) / kRecordPoolGranule - 1;
    const std::size_t n = bytes - 1;
    const int power = std::bit_width(n) - 1; // 9 for 513 .. 1024
    const std::size_t step = std::size_t(1) << (power - 2);
    return kRecordPoolSmallClasses + static_cast<std::size_t>(power - 9) * 4 + (n / step - 4);
}

constexpr std::size_t RecordPoolClassSize(std::size_t index)
{
    if (index < kRecordPoolSmallClasses) return (index + 1) * kRecordPoolGranule;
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

/// The links of a free block, kept in its first 16 bytes (poisoned in between under AddressSanitizer).
struct KxRecordPoolLinks
{
    void* next = nullptr;
    void* prev = nullptr;
};

KxRecordPoolLinks RecordPoolReadLinks(void* block)
{
    KxRecordPoolLinks links;
    RecordPoolUnpoison(block, sizeof links);
    std::memcpy(&links, block, sizeof links);
    RecordPoolPoison(block, sizeof links);
    return links;
}

void RecordPoolWriteLinks(void* block, const KxRecordPoolLinks& links)
{
    RecordPoolUnpoison(block, sizeof links);
    std::memcpy(block, &links, sizeof links);
    RecordPoolPoison(block, sizeof links);
}

bool RecordPoolBit(const std::array<std::uint64_t, kRecordPoolWords>& bits, std::size_t i)
{
    return (bits[i / 64] >> (i % 64)) & 1u;
}

void RecordPoolSetBit(std::array<std::uint64_t, kRecordPoolWords>& bits, std::size_t i, bool on)
{
    const std::uint64_t mask = std::uint64_t(1) << (i % 64);
    bits[i / 64] = on ? bits[i / 64] | mask : bits[i / 64] & ~mask;
}
} // namespace

/// A slab: blocks of any class bumped one after the other up to `top`.
struct KxDrawRecordPoolSlab
{
    char* base = nullptr;
    std::uint32_t top = 0;                ///< bytes handed out by bumping
    std::uint32_t used = 0;               ///< live blocks
    std::array<std::uint64_t, kRecordPoolWords> starts{};
    std::array<std::uint64_t, kRecordPoolWords> free{};

    std::size_t GranuleOf(const void* block) const
    {
        return static_cast<std::size_t>(static_cast<const char*>(block) - base) / kRecordPoolGranule;
    }
    /// Bytes of the block starting at granule `g`: up to the next start or to the bump mark, less the red zone.
    std::size_t BlockBytes(std::size_t g) const
    {
        const std::size_t last = top / kRecordPoolGranule;
        std::size_t end = last;
        for (std::size_t i = g + 1; i < last; i = (i / 64 + 1) * 64) {
            const std::uint64_t word = starts[i / 64] >> (i % 64);
            if (!word) continue;
            end = std::min(i + static_cast<std::size_t>(std::countr_zero(word)), last);
            break;
        }
        return (end - g) * kRecordPoolGranule - KxDrawRecordPool::kRedzone;
    }
};

struct KxDrawRecordPoolSegment
{
    char* base = nullptr;
    std::size_t carved = 0;
    /// Bit i: slab i is empty and waits for reuse.
    std::uint64_t emptySlabs = 0;
    std::array<KxDrawRecordPoolSlab, kRecordPoolSlabsPerSegment> slabs;
};

struct KxDrawRecordPool::State
{
    mutable std::mutex lock;
    std::array<void*, kRecordPoolClasses> freeLists{};
    std::vector<std::unique_ptr<KxDrawRecordPoolSegment>> segments; ///< sorted by address
    KxDrawRecordPoolSegment* carving = nullptr;                     ///< the segment that slabs are taken from
    KxDrawRecordPoolSlab* current = nullptr;                        ///< the slab that blocks are bumped from
    /// The empty slabs that the segments' bitmaps hold.
    std::size_t emptyCount = 0;
    Usage usage;

    KxDrawRecordPoolSlab* Find(const void* address) const;
    /// The segment that holds a slab.
    KxDrawRecordPoolSegment& SegmentOf(const KxDrawRecordPoolSlab* slab) const;
    /// The slab and granule of a live block; stops the program for any other address.
    std::pair<KxDrawRecordPoolSlab*, std::size_t> LiveBlock(KxDrawRecordPoolSlab* slab, const void* block) const;
    void* AllocBlock(std::size_t bytes);
    void FreeBlock(KxDrawRecordPoolSlab* slab, void* block);
    KxDrawRecordPoolSlab* NewSlab();
    KxDrawRecordPoolSlab* CarveSlab();
    void PushFree(void* block, std::size_t index);
    void Unlink(void* block, std::size_t index);
    void ResetSlab(KxDrawRecordPoolSlab* slab);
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

KxDrawRecordPoolSegment& KxDrawRecordPool::State::SegmentOf(const KxDrawRecordPoolSlab* slab) const
{
    const auto it = std::upper_bound(segments.begin(), segments.end(), slab->base,
                                     [](const char* b, const auto& s) { return b < s->base; });
    return **(it - 1);
}

std::pair<KxDrawRecordPoolSlab*, std::size_t> KxDrawRecordPool::State::LiveBlock(KxDrawRecordPoolSlab* slab,
                                                                                 const void* block) const
{
    const auto offset = static_cast<std::size_t>(static_cast<const char*>(block) - slab->base);
    const std::size_t g = offset / kRecordPoolGranule;
    if (offset % kRecordPoolGranule != 0 || offset >= slab->top || !RecordPoolBit(slab->starts, g))
        RecordPoolAbort("an address that is no block", block);
    if (RecordPoolBit(slab->free, g)) RecordPoolAbort("a block that is free already", block);
    return {slab, g};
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
        // Fewer page faults and TLB misses where the system has transparent huge pages on request.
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
    KxDrawRecordPoolSlab* slab = &carving->slabs[carving->carved];
    slab->base = carving->base + carving->carved * kSlabBytes;
    ++carving->carved;
    return slab;
}

KxDrawRecordPoolSlab* KxDrawRecordPool::State::NewSlab()
{
    // The empty slab of the lowest address: a store freed as a whole, in whatever order, is refilled slab after
    // slab forwards through memory, as it was filled.
    if (emptyCount == 0) return CarveSlab();
    for (const auto& segment : segments) {
        if (!segment->emptySlabs) continue;
        const auto i = static_cast<std::size_t>(std::countr_zero(segment->emptySlabs));
        segment->emptySlabs &= segment->emptySlabs - 1;
        --emptyCount;
        return &segment->slabs[i];
    }
    return CarveSlab();
}

void KxDrawRecordPool::State::PushFree(void* block, std::size_t index)
{
    void* head = freeLists[index];
    RecordPoolWriteLinks(block, {head, nullptr});
    if (head) {
        KxRecordPoolLinks links = RecordPoolReadLinks(head);
        links.prev = block;
        RecordPoolWriteLinks(head, links);
    }
    freeLists[index] = block;
}

void KxDrawRecordPool::State::Unlink(void* block, std::size_t index)
{
    const KxRecordPoolLinks links = RecordPoolReadLinks(block);
    if (links.prev) {
        KxRecordPoolLinks before = RecordPoolReadLinks(links.prev);
        before.next = links.next;
        RecordPoolWriteLinks(links.prev, before);
    } else {
        freeLists[index] = links.next;
    }
    if (links.next) {
        KxRecordPoolLinks after = RecordPoolReadLinks(links.next);
        after.prev = links.prev;
        RecordPoolWriteLinks(links.next, after);
    }
}

void KxDrawRecordPool::State::ResetSlab(KxDrawRecordPoolSlab* slab)
{
    // Every block left is free: off its list, then the slab starts again at its first byte.
    const std::size_t last = slab->top / kRecordPoolGranule;
    for (std::size_t w = 0; w * 64 < last; ++w)
        for (std::uint64_t bits = slab->free[w]; bits; bits &= bits - 1) {
            const std::size_t g = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            Unlink(slab->base + g * kRecordPoolGranule, RecordPoolClassOf(slab->BlockBytes(g)));
        }
    slab->starts.fill(0);
    slab->free.fill(0);
    slab->top = 0;
    RecordPoolPoison(slab->base, kSlabBytes);
    // The slab being bumped through, once empty, waits with the others: the next one is the lowest.
    if (slab == current) current = nullptr;
    KxDrawRecordPoolSegment& segment = SegmentOf(slab);
    segment.emptySlabs |= std::uint64_t(1) << static_cast<std::size_t>(slab - segment.slabs.data());
    ++emptyCount;
}

void* KxDrawRecordPool::State::AllocBlock(std::size_t bytes)
{
    const std::size_t index = RecordPoolClassOf(bytes);
    const std::size_t size = RecordPoolClassSize(index);
    void* block = freeLists[index];
    KxDrawRecordPoolSlab* slab = nullptr;
    if (block) {
        // Freed blocks first: a record freed right after its successor was made (a temporary) leaves no hole.
        Unlink(block, index);
        slab = Find(block);
        RecordPoolSetBit(slab->free, slab->GranuleOf(block), false);
    } else {
        slab = current;
        if (!slab || slab->top + size + kRedzone > kSlabBytes) {
            slab = NewSlab();
            if (!slab) return nullptr;
            current = slab;
        }
        block = slab->base + slab->top;
        RecordPoolSetBit(slab->starts, slab->top / kRecordPoolGranule, true);
        slab->top += static_cast<std::uint32_t>(size + kRedzone);
    }
    RecordPoolUnpoison(block, std::max<std::size_t>(bytes, 1));
    if (slab->used++ == 0) usage.slabBytes += kSlabBytes;
    ++usage.blocks;
    usage.blockBytes += size;
    return block;
}

void KxDrawRecordPool::State::FreeBlock(KxDrawRecordPoolSlab* slab, void* block)
{
    const std::size_t g = LiveBlock(slab, block).second;
    const std::size_t size = slab->BlockBytes(g);
    RecordPoolPoison(block, size);
    --usage.blocks;
    usage.blockBytes -= size;
    if (--slab->used == 0) {
        usage.slabBytes -= kSlabBytes;
        ResetSlab(slab);
        return;
    }
    RecordPoolSetBit(slab->free, g, true);
    PushFree(block, RecordPoolClassOf(size));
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
    return m_pState->AllocBlock(bytes);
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
            void* moved = m_pState->AllocBlock(bytes);
            if (!moved) return nullptr;
            std::memcpy(moved, block, bytes);
            std::free(block);
            --m_pState->usage.largeBlocks;
            return moved;
        }
        oldBytes = slab->BlockBytes(m_pState->LiveBlock(slab, block).second);
        if (bytes <= kLargestClass && RecordPoolClassOf(bytes) == RecordPoolClassOf(oldBytes)) {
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
        if (KxDrawRecordPoolSlab* slab = m_pState->Find(block)) {
            const std::size_t bytes = slab->BlockBytes(m_pState->LiveBlock(slab, block).second);
            // The caller may use every byte answered here, also those beyond what the block was asked for.
            RecordPoolUnpoison(block, bytes);
            return bytes;
        }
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

std::size_t KxDrawRecordPool::Trim()
{
    const std::lock_guard guard(m_pState->lock);
    std::size_t bytes = 0;
    const auto handBack = [&bytes](KxDrawRecordPoolSlab* slab) {
        madvise(slab->base, kSlabBytes, MADV_DONTNEED);
        bytes += kSlabBytes;
    };
    for (const auto& segment : m_pState->segments)
        for (std::uint64_t bits = segment->emptySlabs; bits; bits &= bits - 1)
            handBack(&segment->slabs[static_cast<std::size_t>(std::countr_zero(bits))]);
    return bytes;
}
