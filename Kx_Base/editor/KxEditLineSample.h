#pragma once
// KxEditLineSample: every 256th line start of a text, a table small enough to stay in the processor's cache, from
// which the line of a char index is guessed to within a line or two, so that finding it in a text of millions of
// lines reads the line index at one place. The table is only a hint: the caller finds the line exactly from the
// guess, so a table that an edit has made stale costs time, never a wrong line. It is made afresh once a changed
// text has been asked as many times as the table has entries.

#include <algorithm>
#include <cstdint>
#include <vector>

class KxEditLineSample
{
public:
    static constexpr std::int64_t kSpacing = 256;

    /// A line near the one holding the index (0 <= index < start(lines)), or -1 when the text is too short for a
    /// table or the table is being left stale; start(k) is the start of line k.
    template <class Start>
    std::int64_t Guess(std::int64_t index, std::int64_t lines, std::int64_t chars, const Start& start)
    {
        if (lines < 2 * kSpacing) return -1;
        if (lines != m_Lines || chars != m_Chars) {
            if (++m_StaleLookups <= lines / kSpacing) return -1;
            Build(lines, chars, start);
        }
        const std::int64_t last = static_cast<std::int64_t>(m_Starts.size()) - 1; // the entry of start(lines)
        std::int64_t j =
            std::clamp<std::int64_t>(static_cast<std::int64_t>(static_cast<double>(index) * m_PerEntry), 0, last - 1);
        while (j > 0 && m_Starts[static_cast<size_t>(j)] > index)
            --j;
        while (j + 1 < last && m_Starts[static_cast<size_t>(j + 1)] <= index)
            ++j;
        const std::int64_t first = j * kSpacing;
        const std::int64_t end = std::min(lines, first + kSpacing);
        const std::int64_t from = m_Starts[static_cast<size_t>(j)];
        const std::int64_t to = m_Starts[static_cast<size_t>(j + 1)];
        if (to <= from || index < from) return first;
        const auto inside = static_cast<std::int64_t>(
            static_cast<double>(index - from) * static_cast<double>(end - first) / static_cast<double>(to - from));
        return std::clamp<std::int64_t>(first + inside, first, end - 1);
    }

private:
    template <class Start> void Build(std::int64_t lines, std::int64_t chars, const Start& start)
    {
        m_Starts.clear();
        for (std::int64_t line = 0; line < lines; line += kSpacing)
            m_Starts.push_back(start(line));
        m_Starts.push_back(start(lines));
        m_Lines = lines;
        m_Chars = chars;
        m_StaleLookups = 0;
        m_PerEntry =
            static_cast<double>(m_Starts.size() - 1) / static_cast<double>(std::max<std::int64_t>(1, m_Starts.back()));
    }

    std::vector<std::int64_t> m_Starts;
    std::int64_t m_Lines = -1;
    std::int64_t m_Chars = -1;
    std::int64_t m_StaleLookups = 0;
    double m_PerEntry = 0.0;
};
