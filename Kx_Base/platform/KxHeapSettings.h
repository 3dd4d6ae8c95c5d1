#pragma once
// kxw::HeapSettings: the C library heap settings of the suite's programs, made once at the start of their main. The
// free memory at the top of the heap stays with the program while it is smaller than kKeptTop, so that the next
// computation of that size does not have every page faulted in and cleared again. Once a free makes the top larger than
// kKeptTop, glibc hands all of it back down to its top pad (128 KB by default): a computation that frees more than
// kKeptTop at once pages its memory in afresh on its next run. kKeptTop is 512 MB because a raw station file of 10^6
// lines takes some 340 MB: with 64 MB (and with 256 MB) each load of it faulted all of that in again, 526-532 ms
// against 35.5 ms at 10^5 lines (15 times per tenfold), with 512 MB the second load reuses it, 381 ms (10 times); 1 GB
// gained no more than noise, and the heavy benchmarks (terrain, networks, coordinate files, display, surfaces) ran as
// fast with 512 MB as with 64 MB. The cost: after such a computation the program keeps up to kKeptTop resident that
// it no longer uses (369 MB after freeing the blocks of 10^6 readings, 18 MB with 64 MB) until it needs it again. A
// larger top pad would keep part of that memory too, but measured with a pad of 32 or 64 MB the terrain core's grid
// path took ten times the page faults and a third more time, so the pad stays glibc's. Blocks up to kMappedFrom come
// from the heap: the value that glibc's adaptive threshold reaches by itself once a program has freed a mapped block of
// that size, fixed from the start. Every benchmark program makes them before its main (bench/support). Small blocks
// freed beyond the per-thread lists join their free neighbours at once instead of waiting in the fast lists until a
// large request sweeps them all (after 10^4 cross sections of 20 named points that sweep walked 2 x 10^5 blocks long
// gone from the cache). Where the C library has no such settings nothing changes.

namespace kxw
{
class HeapSettings
{
public:
    /// The size (bytes) from which a block is mapped from the system on its own.
    static constexpr int kMappedFrom = 32 << 20;
    /// The free memory (bytes) at the top of the heap above which it goes back to the system.
    static constexpr int kKeptTop = 512 << 20;
    /// The largest block (bytes) that the fast lists keep: none.
    static constexpr int kFastListsUpTo = 0;

    /// Makes the settings; false where the C library has none or refused one.
    static bool Apply();
};
} // namespace kxw
