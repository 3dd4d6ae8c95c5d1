// The point store: the memory of its blocks.
//
// A load of 10^6 points writes about 100 MB of records once from start to end. With small pages every
// first touch of a page faults, which on virtual machines costs more than the work done on the page;
// heap blocks of a store with small blocks (1000 points, 104 kB) never lie on large pages. So once a
// store holds a few megabytes, its blocks are carved from slabs that are aligned to large pages and
// advised for them. Memory only: the records, their order and every result stay the same.
//
// Slabs of an emptied store are kept (up to kPoolKeptBytes for the process) for the next large store, as
// the heap keeps freed blocks: a store loaded again writes memory that is already there.

#include "points/KxPointArray.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace
{
constexpr std::size_t kPoolLargePage = std::size_t(2) << 20;
/// Plain heap memory up to this many bytes of blocks: small stores keep no slab.
constexpr std::size_t kPoolPlainBytes = std::size_t(4) << 20;
/// The least size of a slab.
constexpr std::size_t kPoolSlabBytes = std::size_t(32) << 20;
/// The most bytes of slabs kept for reuse: the blocks of 10^6 points.
constexpr std::size_t kPoolKeptBytes = std::size_t(128) << 20;

/// Slabs given back by the stores of the process and kept for the next ones (stores may live in other
/// threads than the user interface's, so the list is locked).
class KeptPoolSlabs
{
public:
    /// A kept slab of the size, or a new one advised for large pages.
    char* Take(std::size_t bytes)
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            const auto kept = std::find_if(m_slabs.begin(), m_slabs.end(),
                                           [bytes](const auto& entry) { return entry.second == bytes; });
            if (kept != m_slabs.end()) {
                char* slab = kept->first;
                m_bytes -= bytes;
                m_slabs.erase(kept);
                return slab;
            }
        }
        char* slab = static_cast<char*>(std::aligned_alloc(kPoolLargePage, bytes));
        if (!slab)
            throw std::bad_alloc();
        KxLargeMemory::Advise(slab, bytes);
        return slab;
    }
    /// Keeps the slab while the kept ones stay within kPoolKeptBytes, else frees it.
    void Give(char* slab, std::size_t bytes)
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            if (m_bytes + bytes <= kPoolKeptBytes) {
                m_slabs.emplace_back(slab, bytes);
                m_bytes += bytes;
                return;
            }
        }
        std::free(slab);
    }

private:
    std::mutex m_lock;
    std::vector<std::pair<char*, std::size_t>> m_slabs;
    std::size_t m_bytes = 0;
};

KeptPoolSlabs& TheKeptPoolSlabs()
{
    // Never destroyed: a store that outlives the static objects still gives its slabs back at exit.
    static KeptPoolSlabs* const kept = new KeptPoolSlabs;
    return *kept;
}
} // namespace

KxPointArray::BlockPool::~BlockPool()
{
    ReleaseSlabs();
}

void* KxPointArray::BlockPool::Take(std::size_t bytes)
{
    if (bytes != m_blockBytes || m_plainBytes + bytes <= kPoolPlainBytes) {
        void* memory = ::operator new(bytes);
        m_plainBytes += bytes;
        return memory;
    }
    void* memory = TakeFromSlab();
    ++m_slabBlocksTaken;
    return memory;
}

void KxPointArray::BlockPool::Give(void* memory, std::size_t bytes)
{
    const char* at = static_cast<const char*>(memory);
    const bool inSlab = std::any_of(m_slabs.begin(), m_slabs.end(),
                                    [&](const char* slab) { return at >= slab && at < slab + m_slabBytes; });
    if (!inSlab) {
        ::operator delete(memory);
        m_plainBytes -= std::min(m_plainBytes, bytes);
        return;
    }
    m_freeBlocks.push_back(memory);
    if (--m_slabBlocksTaken == 0)
        ReleaseSlabs();
}

void* KxPointArray::BlockPool::TakeFromSlab()
{
    if (!m_freeBlocks.empty()) {
        void* memory = m_freeBlocks.back();
        m_freeBlocks.pop_back();
        return memory;
    }
    if (m_slabs.empty() || m_slabUsed + m_blockBytes > m_slabBytes) {
        if (m_slabs.empty()) {
            const std::size_t least = std::max(m_blockBytes, kPoolSlabBytes);
            m_slabBytes = (least + kPoolLargePage - 1) / kPoolLargePage * kPoolLargePage;
        }
        m_slabs.reserve(m_slabs.size() + 1);
        m_slabs.push_back(TheKeptPoolSlabs().Take(m_slabBytes));
        m_slabUsed = 0;
    }
    void* memory = m_slabs.back() + m_slabUsed;
    m_slabUsed += m_blockBytes;
    return memory;
}

void KxPointArray::BlockPool::ReleaseSlabs()
{
    for (char* slab : m_slabs)
        TheKeptPoolSlabs().Give(slab, m_slabBytes);
    m_slabs.clear();
    m_freeBlocks.clear();
    m_slabUsed = 0;
    m_slabBlocksTaken = 0;
}
