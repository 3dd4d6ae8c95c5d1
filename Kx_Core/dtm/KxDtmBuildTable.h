#pragma once
// KxDtmBuildTable: the working line table of a whole-net build. Lines (five int64 as in KxDtmCore)
// are appended in any order and stay where they were appended; each point keeps its fan, the list of
// its lines with their other ends, in one cache line (a high degree spills into a side list). Finding a
// line scans the shorter fan of its two ends; each line knows its place in both fans, so that removing
// it from a fan costs O(1) even at a point of high degree. A diagonal swap thus moves two entries
// between four fans, and the work of a build stays near the points just inserted. TakeSorted
// hands the live lines over in (p1, p2) order once the build is done, point by point from the fans.
// Point numbers stay below 2^32 and line records below 2^31 (a net of that size would need hundreds of GB).

#include <cstdint>
#include <vector>

class KxDtmBuildTable
{
public:
    /// Room for the lines of a net of `points` points (3·points) without moving a line.
    explicit KxDtmBuildTable(std::int64_t points);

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
    static constexpr int kInline = 7;

    // The lines at one point: other ends and entries (2·record + 0 when the point is the line's p1, + 1
    // when it is its p2), the first kInline here, more in a spill list.
    struct alignas(64) Fan
    {
        std::uint32_t count = 0;
        std::uint32_t spill = 0;   // 1 + index into m_spill, 0 none
        std::uint32_t other[kInline] = {};
        std::uint32_t record[kInline] = {};
    };
    struct SpillEntry
    {
        std::uint32_t other;
        std::uint32_t record;   // as in Fan
    };

    Fan& FanOf(std::int64_t point);
    SpillEntry& EntryAt(Fan& fan, std::uint32_t place);
    /// Enters the record at the end of the point's fan; end is 0 for the line's p1, 1 for its p2.
    void Link(std::int64_t point, std::int64_t other, std::int64_t record, int end);
    /// Removes the record from the point's fan; the fan's last entry takes its place.
    void Unlink(std::int64_t point, std::int64_t record, int end);

    std::vector<std::int64_t> m_lines;     // five per record; p1 = 0 marks a removed record
    std::vector<std::uint32_t> m_places;   // two per record: its place in the fans of p1 and p2
    std::vector<Fan> m_fans;               // per point number (index 0 unused)
    std::vector<std::vector<SpillEntry>> m_spill;
    std::vector<std::uint32_t> m_freeSpill;   // spill lists no fan uses (kept for their capacity)
    std::int64_t m_live = 0;
};
