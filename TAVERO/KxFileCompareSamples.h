#pragma once
// KxFileCompareSamples: the hashes of every step-th line of a range of the old text, for the search of the longest
// run of equal lines. A run longer than `step - 1` lines holds one of these lines, so a single pass over the new
// text's range, looking each of its hashes up here, finds every place where such a run can stand. The table is
// small (one entry per sample), and a filter of 16 bits per sample in front of it turns most of the new lines away
// with one test of a bit, so that the pass costs little more than reading the new hashes in order.
//
//     samples.Build(oldHashes, a1, b1, step);
//     for (j = a2; j < b2; ++j)
//         if (samples.MayHold(newHashes[j]))
//             for (auto k = samples.First(newHashes[j]); k >= 0; k = samples.Next(k)) use(samples.Line(k), j);

#include <cstddef>
#include <cstdint>
#include <vector>

class KxFileCompareSamples
{
public:
    /// The lines at the multiples of step in [first, end) of the hashes.
    void Build(const std::uint64_t* hashes, std::int64_t first, std::int64_t end, std::int64_t step);
    /// False when no sample has the hash; true when one may have it.
    bool MayHold(std::uint64_t hash) const
    {
        const std::uint64_t bit = (hash * 0xC2B2AE3D27D4EB4FULL) >> m_filterShift;
        return (m_filter[static_cast<std::size_t>(bit >> 6)] >> (bit & 63)) & 1;
    }
    /// The first sample whose hash is `hash` (the lowest line), -1 when none is.
    std::int64_t First(std::uint64_t hash) const
    {
        for (std::uint64_t at = Home(hash);; at = (at + 1) & m_mask) {
            const std::int64_t k = m_bucket[static_cast<std::size_t>(at)];
            if (k < 0 || m_hash[static_cast<std::size_t>(k)] == hash)
                return k;
        }
    }
    /// The next sample of the same hash, -1 after the last.
    std::int64_t Next(std::int64_t k) const { return m_next[static_cast<std::size_t>(k)]; }
    /// The old line of a sample.
    std::int64_t Line(std::int64_t k) const { return m_first + k * m_step; }

private:
    std::uint64_t Home(std::uint64_t hash) const { return (hash * 0x9E3779B97F4A7C15ULL) >> m_shift; }

    std::vector<std::int64_t> m_bucket; ///< the first sample of a hash, -1 free
    std::vector<std::int64_t> m_next;
    std::vector<std::uint64_t> m_hash;
    std::vector<std::uint64_t> m_filter;
    std::int64_t m_first = 0;
    std::int64_t m_step = 1;
    std::uint64_t m_mask = 0;
    unsigned m_shift = 63;
    unsigned m_filterShift = 58;
};
