// The point store: the memory of its blocks.
//
// A load of 10^6 points writes about 100 MB of records once from start to end. With small pages every
// first touch of a page faults, which on virtual machines costs more than the work done on the page;
// heap blocks of a store with small blocks (1000 points, 104 kB) never lie on large pages. So once a
// store holds a few megabytes, its blocks are carved from slabs that are aligned to large pages and
// advised for them. Memory only: the records, their order and every result stay the same.

#include "geometry/KxPointArray.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
constexpr std::size_t kPoolLargePage = std::size_t(2) << 20;
/// Plain heap memory up to this many bytes of blocks: small stores keep no slab.
constexpr std::size_t kPoolPlainBytes = std::size_t(4) << 20;
/// The least size of a slab.
constexpr std::size_t kPoolSlabBytes = std::size_t(32) << 20;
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
        char* slab = static_cast<char*>(std::aligned_alloc(kPoolLargePage, m_slabBytes));
        if (!slab)
            throw std::bad_alloc();
        KxLargeMemory::Advise(slab, m_slabBytes);
        m_slabs.push_back(slab);
        m_slabUsed = 0;
    }
    void* memory = m_slabs.back() + m_slabUsed;
    m_slabUsed += m_blockBytes;
    return memory;
}

void KxPointArray::BlockPool::ReleaseSlabs()
{
    for (char* slab : m_slabs)
        std::free(slab);
    m_slabs.clear();
    m_freeBlocks.clear();
    m_slabUsed = 0;
    m_slabBlocksTaken = 0;
}
