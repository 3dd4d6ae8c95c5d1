#pragma once
// KxEditLineSample: every 256th line start of a text, a table small enough to stay in the processor's cache, from
// which the line of a char index is guessed to within a line or two, so that finding it in a text of millions of
// lines reads the line index at one place. The table is only a hint: the caller finds the line exactly from the
// guess, so a table that an edit has made stale costs time, never a wrong line. It is made afresh once a changed
// text has been asked as many times as the table has entries.
//
// Beside it the table keeps every line's start as a 16-bit distance from the sampled start before it (where no 256
// lines span more than 65535 characters): 2 bytes a line instead of the line index's 8, so that random lookups in a
// text of millions of lines mostly find their start in the cache instead of memory. These starts are exact only for
// the version of the line index they were taken from (the buffer counts a new version with every change of its
// index); Exact tells whether they may be used.

#include <algorithm>
#include <cstdint>
#include <vector>

class KxEditLineSample
{
public:
    static constexpr std::int64_t kSpacing = 256;

    /// A line near the one holding the index (0 <= index < start(lines)), or -1 when the text is too short for a
    /// table or the table is being left stale; start(k) is the start of line k in the given version of the index.
    template <class Start>
    std::int64_t Guess(std::int64_t index, std::int64_t lines, std::int64_t chars, std::uint64_t version,
                       const Start& start)
    {
        if (lines < 2 * kSpacing) return -1;
        if (lines != m_Lines || chars != m_Chars || version != m_Version) {
            if (++m_StaleLookups <= lines / kSpacing) return -1;
            Build(lines, chars, version, start);
        }
        return Interpolate(index);
    }

    /// The table holds every start of this version of the index (see Start and LineOf).
    bool Exact(std::int64_t lines, std::int64_t chars, std::uint64_t version) const
    {
        return m_Exact && lines == m_Lines && chars == m_Chars && version == m_Version;
    }
    /// The start of the line (0 <= line <= lines) from an exact table.
    std::int64_t Start(std::int64_t line) const
    {
        return m_Starts[static_cast<size_t>(line / kSpacing)] + m_Offsets[static_cast<size_t>(line)];
    }
    /// The line holding the index (0 <= index < start(lines)) from an exact table: the guess moved on to it.
    std::int64_t LineOf(std::int64_t index) const
    {
        std::int64_t line = Interpolate(index);
        while (line + 1 < m_Lines && Start(line + 1) <= index)
            ++line;
        while (line > 0 && Start(line) > index)
            --line;
        return line;
    }

private:
    /// The guess from the table: the sampled lines around the index, between them in proportion to the characters.
    std::int64_t Interpolate(std::int64_t index) const
    {
        const std::int64_t last = static_cast<std::int64_t>(m_Starts.size()) - 1; // the entry of start(lines)
        std::int64_t j =
            std::clamp<std::int64_t>(static_cast<std::int64_t>(static_cast<double>(index) * m_PerEntry), 0, last - 1);
        while (j > 0 && m_Starts[static_cast<size_t>(j)] > index)
            --j;
        while (j + 1 < last && m_Starts[static_cast<size_t>(j + 1)] <= index)
            ++j;
        const std::int64_t first = j * kSpacing;
        const std::int64_t end = std::min(m_Lines, first + kSpacing);
        const std::int64_t from = m_Starts[static_cast<size_t>(j)];
        const std::int64_t to = m_Starts[static_cast<size_t>(j + 1)];
        if (to <= from || index < from) return first;
        const auto inside = static_cast<std::int64_t>(
            static_cast<double>(index - from) * static_cast<double>(end - first) / static_cast<double>(to - from));
        return std::clamp<std::int64_t>(first + inside, first, end - 1);
    }

    template <class Start> void Build(std::int64_t lines, std::int64_t chars, std::uint64_t version, const Start& start)
    {
        m_Starts.clear();
        for (std::int64_t line = 0; line < lines; line += kSpacing)
            m_Starts.push_back(start(line));
        m_Starts.push_back(start(lines));
        m_Lines = lines;
        m_Chars = chars;
        m_Version = version;
        m_StaleLookups = 0;
        m_PerEntry =
            static_cast<double>(m_Starts.size() - 1) / static_cast<double>(std::max<std::int64_t>(1, m_Starts.back()));
        BuildOffsets(lines, start);
    }

    template <class Start> void BuildOffsets(std::int64_t lines, const Start& start)
    {
        constexpr std::int64_t kFarthest = UINT16_MAX;
        m_Offsets.resize(static_cast<size_t>(lines) + 1);
        m_Exact = true;
        for (std::int64_t line = 0; line <= lines && m_Exact; ++line) {
            const std::int64_t offset = start(line) - m_Starts[static_cast<size_t>(line / kSpacing)];
            m_Exact = offset >= 0 && offset <= kFarthest;
            m_Offsets[static_cast<size_t>(line)] = static_cast<std::uint16_t>(offset);
        }
        if (!m_Exact) std::vector<std::uint16_t>().swap(m_Offsets);
    }

    std::vector<std::int64_t> m_Starts;
    std::vector<std::uint16_t> m_Offsets;
    bool m_Exact = false;
    std::int64_t m_Lines = -1;
    std::int64_t m_Chars = -1;
    std::uint64_t m_Version = 0;
    std::int64_t m_StaleLookups = 0;
    double m_PerEntry = 0.0;
};
