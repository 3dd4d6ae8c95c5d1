#include "utilities/KxLargePageBlock.h"

#include "utilities/KxLargeMemory.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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
    // One large page more than needed, so that the block can start on a large page; the rest goes back at once.
    const std::size_t size = MappedSize(bytes);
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
    munmap(block, MappedSize(bytes));
#endif
}
