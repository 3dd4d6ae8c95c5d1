#include "surface/KxLanePoints.h"

#include "platform/KxHeapSettings.h"

#include <algorithm>
#include <new>
#include <type_traits>

static_assert(KxLanePoints::kBlockBytes < static_cast<std::size_t>(kxw::HeapSettings::kMappedFrom),
              "a block of lane points must come from the heap, not be mapped on its own");

std::size_t KxLanePoints::UsedIn(std::size_t block) const
{
    const std::size_t before = block << kBlockShift;
    return std::min(kBlockPoints, m_count - before);
}

void KxLanePoints::FreeBlock::operator()(PTSURF* block) const
{
    ::operator delete(block);
}

void KxLanePoints::AddBlock()
{
    // The allocation makes the points of the block (plain aggregates) without clearing them.
    static_assert(std::is_trivially_copyable_v<PTSURF> && std::is_aggregate_v<PTSURF>);
    m_blocks.emplace_back(static_cast<PTSURF*>(::operator new(kBlockBytes)));
}

KxLanePoints::iterator KxLanePoints::insert(iterator at, const PTSURF& point)
{
    const std::size_t index = at.Index();
    push_back(point);
    // From the last block back to the one of the index, each block's points move one place up; the last point of
    // the block before comes to the front of the block.
    const std::size_t first = index >> kBlockShift;
    for (std::size_t b = (m_count - 1) >> kBlockShift; b + 1 > first; --b) {
        PTSURF* block = m_blocks[b].get();
        const std::size_t from = b == first ? index & (kBlockPoints - 1) : 0;
        const std::size_t last = UsedIn(b) - 1;
        std::move_backward(block + from, block + last, block + last + 1);
        block[from] = b == first ? point : m_blocks[b - 1][kBlockPoints - 1];
    }
    return iterator(this, index);
}

void KxLanePoints::erase(iterator at)
{
    const std::size_t index = at.Index();
    // From the block of the index on, each block's points move one place down; the first point of the block behind
    // comes to the end of the block.
    const std::size_t lastBlock = (m_count - 1) >> kBlockShift;
    for (std::size_t b = index >> kBlockShift; b <= lastBlock; ++b) {
        PTSURF* block = m_blocks[b].get();
        const std::size_t from = b == index >> kBlockShift ? index & (kBlockPoints - 1) : 0;
        std::move(block + from + 1, block + UsedIn(b), block + from);
        if (b < lastBlock) block[kBlockPoints - 1] = m_blocks[b + 1][0];
    }
    --m_count;
}
