#pragma once
// KxEditBlockMemory: the memory of a text buffer's elements (KxEditBase owns one).
//
// A large text is written into new elements as a whole by the edits that rebuild it (the sort of its lines, a
// replacement over all of it) and read back in any order. With small pages every first write of a page faults and
// every read of a line far from the last one misses the address cache; on virtual machines both cost more than the
// copy of the line. So once a buffer holds a few megabytes, its blocks are carved from slabs that are aligned to
// large pages and advised for them, and an element of several megabytes (a text added in one piece) gets a region of
// its own. A slab is handed back as a whole when its last block is given back; blocks given back before that are
// taken again first. The program keeps a few slabs handed back for the next buffer or edit that needs one (their
// pages are already the process's), the others go back to the system. Small texts keep plain heap blocks. Memory
// only: the text stays the same.
//
// UI thread only, as the buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class KxEditBlockMemory
{
public:
    /// Gives an element's characters back to the memory that made them (plain heap memory without one).
    struct Release
    {
        KxEditBlockMemory* memory = nullptr;
        void operator()(char16_t* text) const;
    };
    using Text = std::unique_ptr<char16_t[], Release>;

    /// Slabs are carved into blocks of `blockChars` characters; requests up to that size take one.
    explicit KxEditBlockMemory(std::int64_t blockChars);
    ~KxEditBlockMemory();
    KxEditBlockMemory(const KxEditBlockMemory&) = delete;
    KxEditBlockMemory& operator=(const KxEditBlockMemory&) = delete;

    /// Room for `capacity` characters, not initialised; empty when the memory cannot be had.
    Text Take(std::int64_t capacity);

    /// Slabs and own regions in use, for tests.
    std::size_t SlabCount() const { return m_slabs.size(); }

private:
    struct Slab
    {
        char* memory = nullptr;
        std::size_t bytes = 0;
        std::size_t used = 0;   ///< bytes carved from the start so far
        std::int64_t taken = 0; ///< blocks out of the slab
        bool own = false;       ///< a region of one element
        bool Holds(const char16_t* text) const
        {
            const char* at = reinterpret_cast<const char*>(text);
            return at >= memory && at < memory + bytes;
        }
    };

    std::vector<Slab>::iterator SlabOf(const char16_t* text);
    char16_t* TakeBlock();
    char16_t* TakeRegion(std::size_t bytes);
    Slab* NewSlab(std::size_t bytes, bool own);
    void Give(char16_t* text);
    void FreeSlab(std::size_t index);

    std::size_t m_blockBytes;
    std::vector<Slab> m_slabs;
    std::vector<char16_t*> m_freeBlocks; ///< blocks given back into slabs that are still in use
    std::int64_t m_plainBlocks = 0;      ///< plain heap blocks out
};
