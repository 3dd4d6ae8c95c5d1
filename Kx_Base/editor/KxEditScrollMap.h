#pragma once
// KxEditScrollMap: the vertical scroll range of an editor window for texts of any length.
//
// A scroll bar counts in int units, a text may have far more lines than an int holds. The window scrolls by
// units of Factor() lines: 1 for texts of fewer than 32000 lines, LinesInDoc / 32000 + 1 for longer ones,
// so that a range stays below 32000 units and even a 16-bit thumb position expresses it. Position and line
// convert as position = line / factor and line = position x factor, except at the end: the last unit
// stands exactly for the last top line, whatever the remainder. Both directions are monotonic, ToPos
// (ToLine(p)) == p for every unit, and 0 and the last top line map onto the two ends of the range.

#include <cstdint>

class KxEditScrollMap
{
public:
    /// Texts from this many lines on scroll by more than one line per unit.
    static constexpr std::int64_t kLinesPerUnitLimit = 32000;

    /// Lines per scroll unit for a text whose last line is linesInDoc.
    static std::int64_t Factor(std::int64_t linesInDoc);

    /// Sets the mapping: lastTop, the largest top line the bar reaches (negative counts as 0), with factor
    /// lines per unit (below 1 counts as 1).
    void Set(std::int64_t lastTop, std::int64_t factor);

    std::int64_t GetFactor() const { return m_factor; }
    std::int64_t GetLastTop() const { return m_lastTop; }
    /// The last unit of the range (the position of the last top line).
    int MaxPos() const { return m_maxPos; }
    /// The unit of a top line (clamped to the range).
    int ToPos(std::int64_t topLine) const;
    /// The top line of a unit (clamped to the range).
    std::int64_t ToLine(std::int64_t pos) const;

private:
    std::int64_t m_lastTop = 0;
    std::int64_t m_factor = 1;
    int m_maxPos = 0;
};
