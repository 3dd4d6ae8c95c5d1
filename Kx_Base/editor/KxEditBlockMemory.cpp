#include "editor/KxEditBlockMemory.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>

namespace KxEditBlockMemoryNs
{
constexpr std::size_t kLargePage = std::size_t(2) << 20;
/// Plain heap blocks a buffer holds before its blocks come from slabs.
constexpr std::int64_t kPlainBlocks = 16;
/// The size of a slab of blocks.
constexpr std::size_t kSlabBytes = std::size_t(32) << 20;

/// Block slabs the buffers of the program hand back are kept up to this number for the next slab any buffer
/// needs: an edit that rebuilds a large text (a replacement over all of it) frees the slabs of the old text after
/// the new one is written, and the next one would otherwise have every page of its slabs cleared by the system.
constexpr std::size_t kSpareSlabs = 4;

std::size_t RoundedToLargePages(std::size_t bytes)
{
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

/// The spare block slabs of all buffers (advised already), with their lock.
struct SpareSlabs
{
    std::mutex lock;
    std::vector<char*> slabs;
};

SpareSlabs& Spares()
{
    // Never destroyed: a buffer that a static object holds may hand its slabs back while the program ends, after
    // the spares would otherwise be gone.
    static SpareSlabs& spares = *new SpareSlabs;
    return spares;
}

/// A spare block slab, else null.
char* TakeSpareSlab()
{
    SpareSlabs& spares = Spares();
    const std::lock_guard<std::mutex> guard(spares.lock);
    if (spares.slabs.empty()) return nullptr;
    char* memory = spares.slabs.back();
    spares.slabs.pop_back();
    return memory;
}

/// Keeps a block slab for the next one needed while there is room among the spares, else frees it.
void KeepOrFreeSlab(char* memory, std::size_t bytes, bool own)
{
    if (!own && bytes == kSlabBytes) {
        SpareSlabs& spares = Spares();
        const std::lock_guard<std::mutex> guard(spares.lock);
        if (spares.slabs.size() < kSpareSlabs) {
            spares.slabs.push_back(memory);
            return;
        }
    }
    std::free(memory);
}
} // namespace KxEditBlockMemoryNs

void KxEditBlockMemory::Release::operator()(char16_t* text) const
{
    if (memory)
        memory->Give(text);
    else
        delete[] text;
}

KxEditBlockMemory::KxEditBlockMemory(std::int64_t blockChars)
    : m_blockBytes(static_cast<std::size_t>(blockChars) * sizeof(char16_t))
{
}

KxEditBlockMemory::~KxEditBlockMemory()
{
    for (const Slab& slab : m_slabs)
        KxEditBlockMemoryNs::KeepOrFreeSlab(slab.memory, slab.bytes, slab.own);
}

KxEditBlockMemory::Text KxEditBlockMemory::Take(std::int64_t capacity)
{
    const std::size_t bytes = static_cast<std::size_t>(capacity) * sizeof(char16_t);
    char16_t* text = nullptr;
    if (bytes >= KxEditBlockMemoryNs::kLargePage)
        text = TakeRegion(bytes);
    else if (bytes <= m_blockBytes && m_plainBlocks >= KxEditBlockMemoryNs::kPlainBlocks)
        text = TakeBlock();
    else if ((text = new (std::nothrow) char16_t[static_cast<std::size_t>(capacity)]))
        ++m_plainBlocks;
    return Text(text, Release{this});
}

std::vector<KxEditBlockMemory::Slab>::iterator KxEditBlockMemory::SlabOf(const char16_t* text)
{
    return std::find_if(m_slabs.begin(), m_slabs.end(), [text](const Slab& slab) { return slab.Holds(text); });
}

char16_t* KxEditBlockMemory::TakeBlock()
{
    if (!m_freeBlocks.empty()) {
        char16_t* block = m_freeBlocks.back();
        m_freeBlocks.pop_back();
        ++SlabOf(block)->taken;
        return block;
    }
    const auto open = std::find_if(m_slabs.rbegin(), m_slabs.rend(), [this](const Slab& slab) {
        return !slab.own && slab.bytes - slab.used >= m_blockBytes;
    });
    Slab* slab = open != m_slabs.rend() ? &*open : NewSlab(KxEditBlockMemoryNs::kSlabBytes, false);
    if (!slab) return nullptr;
    char* block = slab->memory + slab->used;
    slab->used += m_blockBytes;
    ++slab->taken;
    return reinterpret_cast<char16_t*>(block);
}

char16_t* KxEditBlockMemory::TakeRegion(std::size_t bytes)
{
    Slab* slab = NewSlab(KxEditBlockMemoryNs::RoundedToLargePages(bytes), true);
    if (!slab) return nullptr;
    slab->used = bytes;
    slab->taken = 1;
    return reinterpret_cast<char16_t*>(slab->memory);
}

KxEditBlockMemory::Slab* KxEditBlockMemory::NewSlab(std::size_t bytes, bool own)
{
    char* memory = !own && bytes == KxEditBlockMemoryNs::kSlabBytes ? KxEditBlockMemoryNs::TakeSpareSlab() : nullptr;
    if (!memory) {
        memory = static_cast<char*>(std::aligned_alloc(KxEditBlockMemoryNs::kLargePage, bytes));
        if (!memory) return nullptr;
        KxLargeMemory::Advise(memory, bytes);
    }
    Slab slab;
    slab.memory = memory;
    slab.bytes = bytes;
    slab.own = own;
    m_slabs.push_back(slab);
    return &m_slabs.back();
}

void KxEditBlockMemory::Give(char16_t* text)
{
    const auto slab = SlabOf(text);
    if (slab == m_slabs.end()) {
        delete[] text;
        --m_plainBlocks;
        return;
    }
    if (--slab->taken == 0) {
        FreeSlab(static_cast<std::size_t>(slab - m_slabs.begin()));
        return;
    }
    m_freeBlocks.push_back(text);
}

void KxEditBlockMemory::FreeSlab(std::size_t index)
{
    const Slab slab = m_slabs[index];
    m_freeBlocks.erase(std::remove_if(m_freeBlocks.begin(), m_freeBlocks.end(),
                                      [&slab](const char16_t* block) { return slab.Holds(block); }),
                       m_freeBlocks.end());
    KxEditBlockMemoryNs::KeepOrFreeSlab(slab.memory, slab.bytes, slab.own);
    m_slabs.erase(m_slabs.begin() + static_cast<std::ptrdiff_t>(index));
}
