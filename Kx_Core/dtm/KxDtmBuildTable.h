#pragma once
// KxDtmBuildTable: the working line table of a whole-net build. Lines (five int64 as in KxDtmCore)
// are appended in any order and found by their point pair through an open-addressing hash, so that
// inserting, re-keying (a diagonal swap) and removing a line cost O(1) instead of shifting a sorted
// table. TakeSorted hands the live lines over in (p1, p2) order once the build is done.

#include <cstdint>
#include <vector>

class KxDtmBuildTable
{
public:
    /// Room for about `lines` lines without rehashing.
    explicit KxDtmBuildTable(std::int64_t lines);

    /// The line between two point numbers (either order), or null.
    std::int64_t* Find(std::int64_t a, std::int64_t b);
    /// Appends the line (min, max, t1, t2, info); the pair must not be present.
    std::int64_t* Add(std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2, std::int64_t info);
    /// Removes a line found by Find.
    void Remove(std::int64_t* line);
    /// Gives a line found by Find the new point pair (stored as min, max).
    void Rekey(std::int64_t* line, std::int64_t a, std::int64_t b);
    /// Replaces the point number `from` by `to` in every live line; `to` must keep the sort order of
    /// each line's two ends (it is smaller than `from` and larger than every other point).
    void Renumber(std::int64_t from, std::int64_t to);
    /// The number of live lines.
    std::int64_t GetCount() const { return m_live; }
    /// Writes the live lines, sorted by (p1, p2), to out (room for GetCount() lines).
    void TakeSorted(std::int64_t* out) const;

private:
    static std::uint64_t Key(std::int64_t a, std::int64_t b);
    std::uint64_t Slot(std::uint64_t key) const;
    void Insert(std::uint64_t key, std::int64_t record);
    void Erase(std::uint64_t key);
    void Rehash();

    std::vector<std::int64_t> m_lines;     // five per record; p1 = 0 marks a removed record
    std::vector<std::uint64_t> m_keys;     // 0 = empty slot
    std::vector<std::int64_t> m_records;   // record number of each used slot
    std::uint64_t m_mask = 0;
    std::int64_t m_used = 0;
    std::int64_t m_live = 0;
};
