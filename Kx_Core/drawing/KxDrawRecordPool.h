#pragma once
// KxDrawRecordPool: the allocator of drawing element records (and of the portable blocks made from them).
//
// Requests are rounded up to size classes (16-byte steps up to 512 bytes, four classes per doubling up to 8 KB).
// Blocks of all classes are handed out one after the other from one 64 KB slab at a time (slabs of 4 MB segments
// mapped from the system and kept while the pool lives; Trim hands back the pages of empty slabs), so that records made
// one after the other lie one after the other in memory whatever their sizes, and a walk along the list reads memory
// forwards like an array. A freed block goes to the free list of its class and is taken first by the next request of
// that class (a temporary record freed while a drawing is loaded leaves no hole). A slab whose last block is freed
// takes its blocks off the free lists and starts again at its first byte, and the empty slabs are taken again lowest
// address first, so a store freed as a whole is refilled in address order. Blocks larger than the largest class are
// blocks of the C allocator.
//
// Every block of a pool is freed or resized by the same pool, never by std::free or std::realloc. Freeing an
// address that is no block of the pool, or a block twice while its slab still holds others, stops the program.
// All functions are safe to call from several threads (one lock per pool). Built with AddressSanitizer, free
// blocks and a red zone behind each block are poisoned, and the segments are scanned for pointers by the leak
// checker.

#include "platform/KxAddressSanitizer.h"

#include <cstddef>
#include <memory>

class KxDrawRecordPool
{
public:
    /// Bytes of a slab: blocks are bumped through one slab at a time.
    static constexpr std::size_t kSlabBytes = 64 * 1024;
    /// The largest class; larger blocks come from the C allocator.
    static constexpr std::size_t kLargestClass = 8192;
#if defined(KX_ADDRESS_SANITIZER)
    /// Poisoned bytes behind each block, so that AddressSanitizer sees a record overrun its block.
    static constexpr std::size_t kRedzone = 16;
#else
    /// Bytes between blocks (a poisoned red zone in builds with AddressSanitizer).
    static constexpr std::size_t kRedzone = 0;
#endif

    /// What the pool holds at the moment.
    struct Usage
    {
        std::size_t blocks = 0;      ///< live blocks of the classes
        std::size_t blockBytes = 0;  ///< their class sizes added up
        std::size_t slabBytes = 0;   ///< bytes of the slabs that hold at least one live block
        std::size_t largeBlocks = 0; ///< live blocks of the C allocator
    };

    KxDrawRecordPool();
    /// Unmaps the segments: blocks still live become invalid (large blocks still live are not freed).
    ~KxDrawRecordPool();
    KxDrawRecordPool(const KxDrawRecordPool&) = delete;
    KxDrawRecordPool& operator=(const KxDrawRecordPool&) = delete;

    /// The pool of the element records of the process; it is never destroyed, so that records may be freed
    /// during the destruction of static objects.
    static KxDrawRecordPool& Records();

    /// A block of at least `bytes` bytes (a block of the smallest class for 0), 16-byte aligned, uninitialised;
    /// null when memory is short.
    void* Alloc(std::size_t bytes);
    /// As Alloc, with the first `bytes` bytes zeroed.
    void* AllocZeroed(std::size_t bytes);
    /// Resizes as std::realloc does: null `block` allocates; `bytes` 0 frees the block and answers null; a block
    /// that stays in its class keeps its address, else its contents move (up to the smaller size) to a new block.
    /// Null when memory is short, the old block then untouched.
    void* Realloc(void* block, std::size_t bytes);
    /// Frees a block of this pool; null is ignored.
    void Free(void* block);
    /// Usable bytes of a live block: its class size, or the C allocator's usable size of a large block.
    std::size_t BlockSize(const void* block) const;
    /// True when the address lies in a segment of this pool (a block of a class).
    bool Owns(const void* address) const;
    Usage GetUsage() const;
    /// Hands the pages of the slabs without a live block back to the system (they stay mapped and read as zero
    /// when used again), as malloc_trim does for the C allocator; answers the bytes handed back.
    std::size_t Trim();

private:
    struct State;
    std::unique_ptr<State> m_pState;
};
