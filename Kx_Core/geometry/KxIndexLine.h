#pragma once
// KxIndexLine: a segment given by two point indices (-1: not set) and an ordering flag; with the flag
// set, setting the line stores the smaller index as start. ComposeLines chains such segments into
// polylines of indices. A plain value.

#include <cstdint>
#include <vector>

class KxIndexLine
{
public:
    /// Both indices -1, flag 0.
    KxIndexLine();
    KxIndexLine(std::int64_t startIndex, std::int64_t endIndex, int ordered);

    /// Stores the three; with ordered nonzero and end < start the indices are exchanged.
    void SetLine(std::int64_t startIndex, std::int64_t endIndex, int ordered);
    void SetLine(const KxIndexLine& other);

    /// Neither index is -1.
    int Valid() const;
    /// Valid and start != end.
    int IsValid() const;
    /// Both indices -1; the flag stays.
    void Invalidate();

    std::int64_t Start() const { return start; }
    std::int64_t End() const { return end; }

    /// Both valid: equal start and end (the flag does not count); otherwise equal when both are not
    /// valid.
    int operator==(const KxIndexLine& other) const;
    int operator!=(const KxIndexLine& other) const;

    /// (end, start) with the flag 0.
    KxIndexLine CreateReverse() const;

    /// Chains the lines into polylines of indices (a closed chain repeats its first index at the end)
    /// and stores them in `out` (cleared first); returns the number of polylines. Lines that are not
    /// valid are skipped.
    static std::int64_t ComposeLines(const std::vector<KxIndexLine>& lines,
                                     std::vector<std::vector<std::int64_t>>& out);

    std::int64_t start;
    std::int64_t end;
    int ordered;
};
