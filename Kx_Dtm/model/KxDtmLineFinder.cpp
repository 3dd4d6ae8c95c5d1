#include "model/KxDtmLineFinder.h"

#include "dtm/KxDtmCore.h"
#include "utilities/KxLargeMemory.h"

#include <algorithm>

namespace kxdtmlinefinder
{
/// The rows stepped over from the place noted before the model searches.
constexpr std::int64_t kReach = 64;
/// The rows noted anew once the model has searched for one line in this many rows of the table.
constexpr std::int64_t kRowsASearch = 256;
/// Near's answer when the rows around the place noted do not tell.
constexpr std::int64_t kUnknown = -1;
/// The table entries read ahead from a point's first row: about its three rows of lines to higher points.
constexpr std::int64_t kEntriesReadAhead = 24;
/// The table entries in one line of the cache.
constexpr std::int64_t kEntriesACacheLine = 8;
} // namespace kxdtmlinefinder

KxDtmLineFinder::KxDtmLineFinder(KxDtmCore& model) : m_model(model)
{
    Index();
}

void KxDtmLineFinder::Index()
{
    std::int64_t rows = 0;
    const std::int64_t* table = m_model.GetLineTable(&rows);
    const std::int64_t points = rows > 0 ? table[5 * (rows - 1)] : 0;
    // Written from start to end: a larger index on large pages.
    if (m_first.capacity() < static_cast<std::size_t>(points) + 1)
        KxLargeMemory::Reserve(m_first, static_cast<std::size_t>(points) + 1);
    m_first.assign(static_cast<std::size_t>(points) + 1, 0);
    std::int64_t r = 0;
    for (std::int64_t p = 1; p <= points; ++p) {
        while (r < rows && table[5 * r] < p)
            ++r;
        m_first[static_cast<std::size_t>(p)] = r;
    }
    m_searches = 0;
}

std::int64_t KxDtmLineFinder::Near(std::int64_t lo, std::int64_t hi) const
{
    using namespace kxdtmlinefinder;
    std::int64_t rows = 0;
    const std::int64_t* table = m_model.GetLineTable(&rows);
    if (rows <= 0 || lo >= static_cast<std::int64_t>(m_first.size()))
        return kUnknown;
    std::int64_t r = std::min(m_first[static_cast<std::size_t>(lo)], rows - 1);
    std::int64_t steps = 0;
    for (; r > 0 && table[5 * (r - 1)] >= lo && steps < kReach; ++steps)
        --r;
    for (; r < rows && table[5 * r] < lo && steps < kReach; ++steps)
        ++r;
    // The rows of lo begin here when the row before belongs to a smaller point and this one to no smaller one.
    const bool runFound = (r == 0 || table[5 * (r - 1)] < lo) && (r == rows || table[5 * r] >= lo);
    for (; r < rows && table[5 * r] == lo && table[5 * r + 1] <= hi; ++r)
        if (table[5 * r + 1] == hi)
            return r + 1;
    // With all rows of lo seen the table has no such line, as the rows are sorted and their keys unique.
    return runFound ? 0 : kUnknown;
}

std::int64_t KxDtmLineFinder::Line(std::int64_t a, std::int64_t b)
{
    using namespace kxdtmlinefinder;
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    if (lo <= 0 || lo == hi)
        return m_model.GetLineIndex(a, b);
    if (const std::int64_t line = Near(lo, hi); line != kUnknown)
        return line;
    std::int64_t rows = 0;
    m_model.GetLineTable(&rows);
    if (++m_searches * kRowsASearch > rows) {
        Index();
        if (const std::int64_t line = Near(lo, hi); line != kUnknown)
            return line;
    }
    return m_model.GetLineIndex(a, b);
}

void KxDtmLineFinder::LowerCorners(const std::int64_t* corners, std::int64_t lower[2])
{
    const std::int64_t a = corners[0], b = corners[1], c = corners[2];
    lower[0] = std::min({a, b, c});
    lower[1] = std::max({std::min(a, b), std::min(a, c), std::min(b, c)});
}

void KxDtmLineFinder::ReadAheadNotes(const std::int64_t* corners) const
{
    std::int64_t lower[2];
    LowerCorners(corners, lower);
    for (const std::int64_t lo : lower)
        if (lo > 0 && lo < static_cast<std::int64_t>(m_first.size()))
            __builtin_prefetch(&m_first[static_cast<std::size_t>(lo)]);
}

void KxDtmLineFinder::ReadAheadRows(const std::int64_t* corners) const
{
    using namespace kxdtmlinefinder;
    std::int64_t rows = 0;
    const std::int64_t* table = m_model.GetLineTable(&rows);
    std::int64_t lower[2];
    LowerCorners(corners, lower);
    for (const std::int64_t lo : lower) {
        if (lo <= 0 || lo >= static_cast<std::int64_t>(m_first.size()))
            continue;
        // The table may have changed since the rows were noted; a place past its end is not asked for.
        // Near reads the row before the one noted first.
        const std::int64_t r = m_first[static_cast<std::size_t>(lo)];
        const std::int64_t end = std::min(5 * r + kEntriesReadAhead, 5 * rows);
        for (std::int64_t entry = 5 * std::max<std::int64_t>(r - 1, 0); entry < end; entry += kEntriesACacheLine)
            __builtin_prefetch(table + entry);
    }
}
