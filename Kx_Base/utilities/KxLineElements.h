#pragma once
// KxLineElements: the elements of one line of a separated file found in a single pass, so that a
// reader or a condition looks each field up instead of scanning the line again from its
// start. The ranges are those of LimitText without a quote character: with the each-separator flag
// every separator ends an element (two adjacent ones enclose an empty element, an empty line has one
// empty element), without it the elements are the maximal runs of non-separators. Like LimitText the
// scan ends at the first zero character.
//
// The split keeps a shallow copy of its line; IsOf compares the text buffers, so a line that shares
// the buffer is known to hold the same text. A reader and its conditions may share one split: the
// form of IsOf with separators and mode tells whether the split was made as the asker would make it.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class KxLineElements
{
public:
    /// Finds the elements of `line`; `separators` is zero-terminated.
    void Split(const QString& line, const char16_t* separators, int eachSeparator);
    /// Forgets the line (after the separators changed).
    void Reset();
    /// True when the split holds exactly this line's text buffer.
    bool IsOf(const QString& line) const
    {
        return m_split && line.constData() == m_line.constData() && line.size() == m_line.size();
    }
    /// True when the split holds this line's text buffer and was made with these separators and mode.
    bool IsOf(const QString& line, const char16_t* separators, int eachSeparator) const
    {
        if (!IsOf(line) || (eachSeparator != 0) != (m_eachSeparator != 0))
            return false;
        // The separators hold no zero: a shorter text differs at its terminator.
        std::size_t i = 0;
        for (; i < m_separators.size(); ++i)
            if (separators[i] != m_separators[i])
                return false;
        return separators[i] == 0;
    }
    /// The range of element `index` as LimitText gives it; false when there is no such element.
    bool Find(std::int64_t index, std::int64_t range[2]) const
    {
        // Compared as the element count: a field number from the user's text doubled past the integer range.
        if (index < 0 || index >= static_cast<std::int64_t>(m_count / 2))
            return false;
        range[0] = m_bounds[static_cast<std::size_t>(2 * index)];
        range[1] = m_bounds[static_cast<std::size_t>(2 * index + 1)];
        return true;
    }

private:
    /// Collects the element bounds of the zero-terminated text with the separator test given.
    template <typename IsSeparator>
    void SplitBy(const char16_t* text, int eachSeparator, IsSeparator isSeparator);
    /// Room for at least `entries` bounds; the first data entry.
    std::int64_t* Grow(std::size_t entries);

    QString m_line;
    std::u16string m_separators;
    int m_eachSeparator = 0;
    bool m_split = false;
    /// First position and position after each element; the first m_count entries are used.
    std::vector<std::int64_t> m_bounds;
    std::size_t m_count = 0;
};
