// KxLineElements: the elements of a separated line in one pass.

#include "utilities/KxLineElements.h"

#include "utilities/KxStrings.h"

#include <algorithm>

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

std::int64_t* KxLineElements::Grow(std::size_t entries)
{
    if (entries > m_bounds.size())
        m_bounds.resize(std::max(entries, 2 * m_bounds.size() + 32));
    return m_bounds.data();
}

template <typename IsSeparator>
void KxLineElements::SplitBy(const char16_t* text, int eachSeparator, IsSeparator isSeparator)
{
    // The bounds are written through a local pointer and count (kept in registers), the room checked
    // per element.
    std::int64_t* bounds = Grow(32);
    std::size_t room = m_bounds.size();
    std::size_t count = 0;
    const auto add = [&](std::int64_t start, std::int64_t end) {
        if (count + 2 > room) {
            bounds = Grow(count + 2);
            room = m_bounds.size();
        }
        bounds[count] = start;
        bounds[count + 1] = end;
        count += 2;
    };
    if (eachSeparator) {
        std::int64_t start = 0;
        std::int64_t i = 0;
        for (; text[i]; ++i) {
            if (!isSeparator(text[i]))
                continue;
            add(start, i);
            start = i + 1;
        }
        add(start, i);
        m_count = count;
        return;
    }
    std::int64_t runStart = -1;
    for (std::int64_t i = 0;; ++i) {
        const char16_t c = text[i];
        if (c == 0 || isSeparator(c)) {
            if (runStart >= 0) {
                add(runStart, i);
                runStart = -1;
            }
            if (c == 0)
                break;
        } else if (runStart < 0) {
            runStart = i;
        }
    }
    m_count = count;
}

void KxLineElements::Split(const QString& line, const char16_t* separators, int eachSeparator)
{
    // The buffer of the line itself (made zero-terminated in place when it was not), then shared.
    const char16_t* text = KxBuffer(line);
    m_line = line;
    if (m_separators != separators)
        m_separators = separators;
    m_eachSeparator = eachSeparator;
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
