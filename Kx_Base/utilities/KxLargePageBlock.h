#pragma once
// KxLargePageBlock: memory of its own from the system for a large table that is read at random for as long as it
// lives (the point store's name table). Memory from the heap is mostly memory used before, already backed by small
// pages, where advice for large pages (KxLargeMemory) comes too late: a look-up at random into a table of many megabytes then
// misses the address cache almost every time. A block of at least one large page is mapped fresh, aligned to large
// pages and advised before its first write (Linux; elsewhere, and for smaller blocks, the heap), or a block of the
// same size given back before is taken again (a few are kept, on their large pages). Placement only: contents are
// the same either way (a block's first contents are undefined; the vector writes its values).
//
// Allocator<T> hands such blocks to a std::vector.

#include <cstddef>
#include <new>

class KxLargePageBlock
{
public:
    /// The size of a large page (bytes); blocks from this size on are mapped on their own.
    static constexpr std::size_t kLargePage = std::size_t(2) << 20;

    /// A block of the given size, or null where the system has no memory left (then the caller's allocator throws).
    static void* Take(std::size_t bytes);
    /// Gives back a block of Take with the same size.
    static void Give(void* block, std::size_t bytes);

    template <class T>
    struct Allocator
    {
        using value_type = T;
        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U>&)
        {
        }
        T* allocate(std::size_t n);
        void deallocate(T* memory, std::size_t n) { Give(memory, n * sizeof(T)); }
        bool operator==(const Allocator&) const { return true; }
    };

private:
    static bool Mapped(std::size_t bytes);
    static std::size_t MappedSize(std::size_t bytes);
};

template <class T>
T* KxLargePageBlock::Allocator<T>::allocate(std::size_t n)
{
    void* block = Take(n * sizeof(T));
    if (!block)
        throw std::bad_alloc();
    return static_cast<T*>(block);
}
