/*
 * Builds the hash buckets, the chains of equal hashes and the bit filter that the lookups read;
 * each call replaces all of them, so one object can serve range after range.
 */
#include "KxFileCompareSamples.h"

#include <algorithm>
#include <bit>

void KxFileCompareSamples::Build(const std::uint64_t* hashes, std::int64_t first, std::int64_t end,
                                 std::int64_t step)
{
    m_step = step;
    m_first = (first + step - 1) / step * step;
    const std::int64_t count = end > m_first ? (end - m_first + step - 1) / step : 0;
    // More than twice as many buckets as samples, so a free one always ends a probe. The minimum
    // of 2 keeps the shift at 63 or less.
    const std::uint64_t capacity = std::bit_ceil(std::uint64_t(2 * count + 2));
    m_mask = capacity - 1;
    m_shift = unsigned(64 - std::countr_zero(capacity));
    m_bucket.assign(static_cast<std::size_t>(capacity), -1);
    m_next.resize(static_cast<std::size_t>(count));
    m_hash.resize(static_cast<std::size_t>(count));
    const std::uint64_t filterBits = std::bit_ceil(std::uint64_t(16 * count + 64));
    m_filterShift = unsigned(64 - std::countr_zero(filterBits));
    m_filter.assign(static_cast<std::size_t>(filterBits / 64), 0);
    // Entered from the last sample on, so that each hash lists its samples in ascending order.
    for (std::int64_t k = count - 1; k >= 0; --k) {
        const std::uint64_t hash = hashes[static_cast<std::size_t>(m_first + k * step)];
        m_hash[static_cast<std::size_t>(k)] = hash;
        const std::uint64_t bit = (hash * 0xC2B2AE3D27D4EB4FULL) >> m_filterShift;
        m_filter[static_cast<std::size_t>(bit >> 6)] |= std::uint64_t(1) << (bit & 63);
        std::uint64_t at = Home(hash);
        while (m_bucket[static_cast<std::size_t>(at)] >= 0 && m_hash[static_cast<std::size_t>(m_bucket[static_cast<std::size_t>(at)])] != hash)
            at = (at + 1) & m_mask;
        std::int64_t& head = m_bucket[static_cast<std::size_t>(at)];
        // The former head follows the new one; a free bucket's -1 ends the chain.
        m_next[static_cast<std::size_t>(k)] = head;
        head = k;
    }
}
