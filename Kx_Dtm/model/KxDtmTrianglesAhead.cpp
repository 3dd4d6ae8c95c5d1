#include "model/KxDtmTrianglesAhead.h"

#include "model/KxDtmLineFinder.h"

#include <algorithm>

namespace kxdtmtrianglesahead
{
/// Triangles between taking a triangle (reading ahead the rows noted for its points) and handing it out.
constexpr std::int64_t kNotesAhead = 16;
/// Triangles between reading ahead the table rows of a triangle's sides and handing it out.
constexpr std::int64_t kRowsAhead = 8;
} // namespace kxdtmtrianglesahead

KxDtmTrianglesAhead::KxDtmTrianglesAhead(std::int64_t triangles, const Corners& cornersOf,
                                         const KxDtmLineFinder& lines)
    : m_triangles(triangles), m_cornersOf(cornersOf), m_lines(lines)
{
    static_assert(kxdtmtrianglesahead::kNotesAhead < kSlots && kxdtmtrianglesahead::kRowsAhead < kxdtmtrianglesahead::kNotesAhead);
}

KxDtmTrianglesAhead::Taken& KxDtmTrianglesAhead::SlotOf(std::int64_t triangle)
{
    return m_slots[static_cast<std::size_t>(triangle % kSlots)];
}

void KxDtmTrianglesAhead::TakeUpTo(std::int64_t last)
{
    for (; m_taken <= last; ++m_taken) {
        Taken& taken = SlotOf(m_taken);
        taken.corners = {};
        taken.any = m_cornersOf(m_taken, taken.corners.data());
        if (taken.any)
            m_lines.ReadAheadNotes(taken.corners.data());
    }
}

bool KxDtmTrianglesAhead::Next(std::int64_t* numbers)
{
    using namespace kxdtmtrianglesahead;
    TakeUpTo(std::min(m_next + kNotesAhead, m_triangles - 1));
    if (m_next + kRowsAhead < m_taken && SlotOf(m_next + kRowsAhead).any)
        m_lines.ReadAheadRows(SlotOf(m_next + kRowsAhead).corners.data());
    const Taken& taken = SlotOf(m_next++);
    std::copy(taken.corners.begin(), taken.corners.end(), numbers);
    return taken.any;
}
