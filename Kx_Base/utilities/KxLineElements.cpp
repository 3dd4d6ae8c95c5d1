// KxLineElements: the elements of a separated line in one pass.

#include "utilities/KxLineElements.h"

#include "utilities/KxStrings.h"

namespace
{
/// True when `c` is one of the zero-terminated separators.
inline bool IsLineSeparator(const char16_t* separators, char16_t c)
{
    for (const char16_t* s = separators; *s; ++s)
        if (*s == c)
            return true;
    return false;
}
}

inline void KxLineElements::Add(std::int64_t start, std::int64_t end)
{
    if (m_count + 2 > m_bounds.size())
        m_bounds.resize(2 * m_bounds.size() + 32);
    m_bounds[m_count++] = start;
    m_bounds[m_count++] = end;
}

template <typename IsSeparator>
void KxLineElements::SplitBy(const char16_t* text, int eachSeparator, IsSeparator isSeparator)
{
    if (eachSeparator) {
        std::int64_t start = 0;
        std::int64_t i = 0;
        for (; text[i]; ++i) {
            if (!isSeparator(text[i]))
                continue;
            Add(start, i);
            start = i + 1;
        }
        Add(start, i);
        return;
    }
    std::int64_t runStart = -1;
    for (std::int64_t i = 0;; ++i) {
        const char16_t c = text[i];
        if (c == 0 || isSeparator(c)) {
            if (runStart >= 0) {
                Add(runStart, i);
                runStart = -1;
            }
            if (c == 0)
                return;
        } else if (runStart < 0) {
            runStart = i;
        }
    }
}

void KxLineElements::Split(const QString& line, const char16_t* separators, int eachSeparator)
{
    // The buffer of the line itself (made zero-terminated in place when it was not), then shared.
    const char16_t* text = KxBuffer(line);
    m_line = line;
    m_split = true;
    m_count = 0;
    const char16_t single = separators[0];
    if (single && !separators[1])
        SplitBy(text, eachSeparator, [single](char16_t c) { return c == single; });
    else
        SplitBy(text, eachSeparator, [separators](char16_t c) { return IsLineSeparator(separators, c); });
}

void KxLineElements::Reset()
{
    m_line.clear();
    m_split = false;
    m_count = 0;
}
