#pragma once
// Pushes what a benchmark touched before its timed part out of the processor's caches, so that a small case does
// not start on data still cached from its untimed preparation while a large case, which outgrows the caches, starts
// on memory: a user's command meets the data it works on long after they were made or edited.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

/// Writes a buffer far larger than the processor's caches (made at the first call, one for all runs; with less than
/// 512 MB, small cases still came out faster on the machines measured).
inline void KxBenchEvictCaches()
{
    constexpr std::size_t kEvictBytes = 512u << 20;
    constexpr std::size_t kCacheLine = 64;
    static std::vector<char> buffer(kEvictBytes);
    for (std::size_t k = 0; k < buffer.size(); k += kCacheLine)
        buffer[k] = static_cast<char>(buffer[k] + 1);
    benchmark::ClobberMemory();
}
