#include "utilities/KxLargePageBlock.h"

#include "utilities/KxLargeMemory.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{
/// Blocks given back are kept for the next blocks of the same size, up to these numbers: a block mapped fresh has
/// the system clear its pages (on a virtual machine that hands freed memory back to its host, dearly), which a
/// table made again and again, as each read of a file makes one, paid every time. The heap keeps its freed memory
/// alike (kxw::HeapSettings).
constexpr std::size_t kKeptBlocks = 4;
constexpr std::size_t kKeptBytes = std::size_t(64) << 20;

struct KeptBlock
{
    void* block = nullptr;
    std::size_t size = 0;
};

struct KeptBlocks
{
    std::mutex mutex;
    std::array<KeptBlock, kKeptBlocks> blocks;
    std::size_t bytes = 0;
};

KeptBlocks& Kept()
{
    static KeptBlocks kept;
    return kept;
}

/// A kept block of exactly that mapped size, taken out of the list; null when none.
void* TakeKept(std::size_t size)
{
    KeptBlocks& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    for (KeptBlock& k : kept.blocks)
        if (k.block && k.size == size) {
            kept.bytes -= size;
            k.size = 0;
            return std::exchange(k.block, nullptr);
        }
    return nullptr;
}

/// Keeps the block where there is room; false when there is none.
bool Keep(void* block, std::size_t size)
{
    KeptBlocks& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.bytes + size > kKeptBytes) return false;
    for (KeptBlock& k : kept.blocks)
        if (!k.block) {
            k = {block, size};
            kept.bytes += size;
            return true;
        }
    return false;
}
} // namespace

bool KxLargePageBlock::Mapped(std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    return bytes >= kLargePage;
#else
    (void)bytes;
    return false;
#endif
}

std::size_t KxLargePageBlock::MappedSize(std::size_t bytes)
{
    return (bytes + kLargePage - 1) & ~(kLargePage - 1);
}

void* KxLargePageBlock::Take(std::size_t bytes)
{
    if (!Mapped(bytes))
        return ::operator new(bytes, std::nothrow);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::size_t size = MappedSize(bytes);
    if (void* kept = TakeKept(size))
        return kept;
    // One large page more than needed, so that the block can start on a large page; the rest goes back at once.
    void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~(std::uintptr_t(kLargePage) - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t after = start + size + kLargePage - (aligned + size))
        munmap(reinterpret_cast<void*>(aligned + size), after);
    KxLargeMemory::Advise(reinterpret_cast<void*>(aligned), size);
    return reinterpret_cast<void*>(aligned);
#else
    return nullptr;
#endif
}

void KxLargePageBlock::Give(void* block, std::size_t bytes)
{
    if (!block)
        return;
    if (!Mapped(bytes)) {
        ::operator delete(block);
        return;
    }
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::size_t size = MappedSize(bytes);
    if (!Keep(block, size))
        munmap(block, size);
#endif
}
