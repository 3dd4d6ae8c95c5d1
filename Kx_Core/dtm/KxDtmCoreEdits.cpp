// KxDtmCore: line edits gathered while a forced segment replaces the lines it crosses, applied to the sorted
// table in one pass.
//
// Deleting or adding a row one by one shifts every row behind it, so a segment that crosses many lines would
// cost the table's length per line. Gathered, a deleted row keeps its place (and its key, so the bisection
// still works) but is no longer found, and added lines wait beside the table; the pass then rewrites only the
// rows between the first and the last place touched (a segment's points lie close together in the x order).
// Third points of touched neighbours are rewritten in place at once, as the single edits would. The table,
// its words and the undo records come out as the single edits would leave them.

#include "dtm/KxDtmCore.h"

#include "framework/KxUndoMemory.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <array>
#include <cstring>

struct KxDtmCore::LineEdits
{
    struct Edit
    {
        std::int64_t sign;                  // +1 added, -1 deleted
        std::array<std::int64_t, 5> values; // the record as the undo memory keeps it
    };
    std::vector<std::int64_t> deleted;                // 1-based table rows
    std::vector<std::array<std::int64_t, 5>> added;   // (lo, hi, t1, t2, word)
    std::vector<Edit> order;
};

namespace dtmcoreedits
{
bool KeyBefore(const std::array<std::int64_t, 5>& u, std::int64_t lo, std::int64_t hi)
{
    return u[0] < lo || (u[0] == lo && u[1] < hi);
}

// Whether an added line goes before the row: AddLine puts a line before the rows of its key.
bool GoesBeforeRow(const std::array<std::int64_t, 5>& added, const std::int64_t* row)
{
    return !KeyBefore({row[0], row[1], 0, 0, 0}, added[0], added[1]);
}
} // namespace dtmcoreedits

int KxDtmCore::ReplaceCrossingLines(KxIntArray& polygon, std::int64_t k, KxUndoMemory* undo)
{
    // A polygon of n entries loses n - 4 lines and gains as many; room for all is made before anything changes.
    const std::int64_t room = m_nLineCount + polygon.GetSize();
    if (room > m_nLineCapacity && !GrowLineTable(room - m_nLineCapacity))
        return 0;
    LineEdits edits;
    int result = DeleteCrossingLines(polygon, k, edits);
    if (result == 1 && !CutEars(polygon, k, edits))
        result = 0;
    ApplyEdits(edits, undo);
    return result;
}

std::int64_t* KxDtmCore::EditedLine(LineEdits& edits, std::int64_t a, std::int64_t b)
{
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    for (std::array<std::int64_t, 5>& line : edits.added) {
        if (line[0] == lo && line[1] == hi)
            return line.data();
    }
    const std::int64_t index = GetLineIndex(lo, hi);
    if (!index || std::find(edits.deleted.begin(), edits.deleted.end(), index) != edits.deleted.end())
        return nullptr;
    return Line(index);
}

int KxDtmCore::DeleteEditedLine(LineEdits& edits, std::int64_t a, std::int64_t b)
{
    const std::int64_t* line = EditedLine(edits, a, b);
    if (!line)
        return 0;
    const std::array<std::int64_t, 5> values = {a, b, line[2], line[3], line[4]};
    const auto added = std::find_if(edits.added.begin(), edits.added.end(),
                                    [&](const std::array<std::int64_t, 5>& u) { return u.data() == line; });
    if (added != edits.added.end())
        edits.added.erase(added);
    else
        edits.deleted.push_back((line - m_pLines.get()) / 5 + 1);
    for (const std::int64_t t : {values[2], values[3]}) {
        if (t <= 0)
            continue;
        ReplaceThird(EditedLine(edits, a, t), b, 0);
        ReplaceThird(EditedLine(edits, b, t), a, 0);
    }
    edits.order.push_back({-1, values});
    return 1;
}

int KxDtmCore::AddEditedLine(LineEdits& edits, std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2,
                             std::int64_t info)
{
    if (a <= 0 || b <= 0 || a == b)
        return 0;
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    const std::array<std::int64_t, 5> values = {lo, hi, t1, t2, info};
    edits.added.push_back(values);
    for (const std::int64_t t : {t1, t2}) {
        if (t <= 0)
            continue;
        CompleteLine(hi, EditedLine(edits, lo, t));
        CompleteLine(lo, EditedLine(edits, hi, t));
    }
    edits.order.push_back({1, values});
    return 1;
}

void KxDtmCore::ApplyEdits(LineEdits& edits, KxUndoMemory* undo)
{
    if (edits.order.empty())
        return;
    std::sort(edits.deleted.begin(), edits.deleted.end());
    std::stable_sort(edits.added.begin(), edits.added.end(),
                     [](const auto& u, const auto& v) { return dtmcoreedits::KeyBefore(u, v[0], v[1]); });
    // The rows first..last are rewritten.
    std::int64_t first = m_nLineCount + 1, last = 0;
    if (!edits.deleted.empty()) {
        first = edits.deleted.front();
        last = edits.deleted.back();
    }
    if (!edits.added.empty()) {
        first = std::min(first, SortedPlace(edits.added.front()[0], edits.added.front()[1]));
        last = std::max(last, SortedPlace(edits.added.back()[0], edits.added.back()[1]) - 1);
    }
    std::vector<std::int64_t> merged;
    merged.reserve(static_cast<std::size_t>(5 * (last - first + 1 + static_cast<std::int64_t>(edits.added.size()))));
    auto added = edits.added.begin();
    auto deleted = edits.deleted.begin();
    for (std::int64_t row = first; row <= last; ++row) {
        if (deleted != edits.deleted.end() && *deleted == row) {
            ++deleted;
            continue;
        }
        for (; added != edits.added.end() && dtmcoreedits::GoesBeforeRow(*added, Line(row)); ++added)
            merged.insert(merged.end(), added->begin(), added->end());
        merged.insert(merged.end(), Line(row), Line(row) + 5);
    }
    for (; added != edits.added.end(); ++added)
        merged.insert(merged.end(), added->begin(), added->end());
    const std::int64_t rows = static_cast<std::int64_t>(merged.size()) / 5;
    std::memmove(Line(first + rows), Line(last + 1), static_cast<std::size_t>(5 * (m_nLineCount - last)) * sizeof(std::int64_t));
    std::copy(merged.begin(), merged.end(), Line(first));
    m_nLineCount += rows - (last - first + 1);
    InvalidateTriangleNumbers();
    if (!undo)
        return;
    const std::vector<std::int64_t> positions = EditPositions(edits);
    for (std::size_t e = 0; e < edits.order.size(); ++e)
        SaveLineRecord(undo, positions[e], edits.order[e].sign, edits.order[e].values.data());
}

// The rows before an edit's key when it was made are those before it now, less the lines added after it and
// plus the lines deleted after it (each with a smaller key).
std::vector<std::int64_t> KxDtmCore::EditPositions(const LineEdits& edits) const
{
    std::vector<std::int64_t> positions;
    for (std::size_t e = 0; e < edits.order.size(); ++e) {
        const std::array<std::int64_t, 5>& values = edits.order[e].values;
        const std::int64_t lo = std::min(values[0], values[1]), hi = std::max(values[0], values[1]);
        std::int64_t position = SortedPlace(lo, hi) - 1;
        for (std::size_t later = e + 1; later < edits.order.size(); ++later) {
            const std::array<std::int64_t, 5>& other = edits.order[later].values;
            if (dtmcoreedits::KeyBefore({std::min(other[0], other[1]), std::max(other[0], other[1])}, lo, hi))
                position -= edits.order[later].sign;
        }
        positions.push_back(position);
    }
    return positions;
}
