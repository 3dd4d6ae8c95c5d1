// KxDtmCore: line edits gathered while a forced segment swaps or replaces the lines it crosses, applied to the
// sorted table in one pass.
//
// Deleting or adding a row one by one shifts every row behind it, so a segment that crosses many lines would
// cost the table's length per line (a swap moves the rows between the old and the new key). Gathered, a deleted
// row keeps its place (and its key, so the bisection still works) but is no longer found, and added lines wait
// beside the table; applying them then shifts each row between the first and the last place touched at most
// once, and only when its place changes (a segment's points lie close together in the x order, and a polygon
// loses as many lines as it gains). Third points and words of touched neighbours are rewritten in place at once,
// as the single edits would. The table, its words and the undo records come out as the single edits would leave
// them. The swaps of stage 1 stay gathered for stage 2, which finds the net through them, so that a segment
// shifts the table once.

#include "dtm/KxDtmCore.h"

#include "dtm/KxDtmCoreLineEdits.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxRect.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace dtmcoreedits
{
// Lines the table grows by when a forced segment needs room (a copy of the table each time).
constexpr std::int64_t kEditRoom = 1000;

bool KeyBefore(const std::array<std::int64_t, 5>& u, std::int64_t lo, std::int64_t hi)
{
    return u[0] < lo || (u[0] == lo && u[1] < hi);
}

} // namespace dtmcoreedits

// Stage 2 on the edits gathered so far (the swaps of stage 1).
int KxDtmCore::ReplaceCrossingLines(KxIntArray& polygon, std::int64_t k, LineEdits& edits)
{
    // A polygon of n entries loses n - 4 lines and gains as many, and the gathered edits go into the table only
    // when they are applied: the table needs room for the lines that live now, made before anything changes.
    const std::int64_t room = LiveLineCount(edits);
    if (room > m_nLineCapacity && !GrowLineTable(std::max(room - m_nLineCapacity, dtmcoreedits::kEditRoom)))
        return 0;
    const int result = DeleteCrossingLines(polygon, k, edits);
    if (result == 1 && !CutEars(polygon, k, edits))
        return 0;
    return result;
}

// The live lines at the point in the order the table has them once the edits are applied: an added line goes
// before the rows of its key.
std::vector<const std::int64_t*> KxDtmCore::EditedFan(const LineEdits& edits, std::int64_t point) const
{
    std::vector<const std::array<std::int64_t, 5>*> added;
    for (std::size_t k = 0; LineEdits::HasBit(edits.addedPoints, point) && k < edits.added.size(); ++k) {
        if (edits.added[k][0] == point)
            added.push_back(&edits.added[k]);
    }
    std::stable_sort(added.begin(), added.end(), [](const auto* u, const auto* v) { return (*u)[1] < (*v)[1]; });
    std::vector<const std::int64_t*> fan;
    std::size_t next = 0;
    for (std::int64_t k = RememberedFirstRow(point); k <= m_nLineCount && Line(k)[0] == point; ++k) {
        for (; next < added.size() && (*added[next])[1] <= Line(k)[1]; ++next)
            fan.push_back(added[next]->data());
        if (!RowDeleted(edits, k))
            fan.push_back(Line(k));
    }
    for (; next < added.size(); ++next)
        fan.push_back(added[next]->data());
    return fan;
}

// Every deleted row's key names its row negated in the look-ups (a key's row is deleted at most once, since the
// deletion hides it from EditedLine), so a row is checked there rather than in the list of deletions.
bool KxDtmCore::RowDeleted(const LineEdits& edits, std::int64_t row) const
{
    if (!LineEdits::HasBit(edits.deletedRows, row))
        return false;
    const std::int64_t* line = Line(row);
    if (const std::uint64_t key = LineEdits::RowKey(line[0], line[1])) {
        const std::int64_t* noted = edits.rows.Find(key);
        return noted && *noted == -row;
    }
    return std::find(edits.deleted.begin(), edits.deleted.end(), row) != edits.deleted.end();
}

std::int64_t KxDtmCore::LiveLineCount(const LineEdits& edits) const
{
    return m_nLineCount - static_cast<std::int64_t>(edits.deleted.size()) + static_cast<std::int64_t>(edits.added.size());
}

std::int64_t* KxDtmCore::EditedLine(LineEdits& edits, std::int64_t a, std::int64_t b)
{
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    edits.LookedUp(LineEdits::RowKey(lo, hi));
    if (std::array<std::int64_t, 5>* line = edits.FindAdded(lo, hi))
        return line->data();
    const std::uint64_t key = LineEdits::RowKey(lo, hi);
    if (!key) {
        const std::int64_t index = GetLineIndexAtRows(lo, hi);
        if (!index || std::find(edits.deleted.begin(), edits.deleted.end(), index) != edits.deleted.end())
            return nullptr;
        return Line(index);
    }
    bool fresh = false;
    std::int64_t& row = edits.rows.Enter(key, &fresh);
    if (fresh)
        row = GetLineIndexAtRows(lo, hi);
    return row > 0 ? Line(row) : nullptr;
}

void KxDtmCore::DropEditedRecord(LineEdits& edits, const std::int64_t* line)
{
    const std::less<const std::int64_t*> below;
    const bool inTable = !below(line, m_pLines.get()) && below(line, Line(m_nLineCount + 1));
    const auto added = inTable ? edits.added.end()
                               : std::find_if(edits.added.begin(), edits.added.end(),
                                              [&](const std::array<std::int64_t, 5>& u) { return u.data() == line; });
    if (added != edits.added.end()) {
        edits.EraseAdded(static_cast<std::size_t>(added - edits.added.begin()));
        return;
    }
    const std::int64_t row = (line - m_pLines.get()) / 5 + 1;
    edits.deleted.push_back(row);
    LineEdits::SetBit(edits.deletedRows, row);
    LineEdits::SetBit(edits.deletedPoints, line[0]);
    bool fresh = false;
    if (const std::uint64_t key = LineEdits::RowKey(line[0], line[1]))
        edits.rows.Enter(key, &fresh) = -row;
}

int KxDtmCore::DeleteEditedLine(LineEdits& edits, std::int64_t a, std::int64_t b)
{
    const std::int64_t* line = EditedLine(edits, a, b);
    if (!line)
        return 0;
    const std::array<std::int64_t, 5> values = {a, b, line[2], line[3], line[4]};
    DropEditedRecord(edits, line);
    for (const std::int64_t t : {values[2], values[3]}) {
        if (t <= 0)
            continue;
        ReplaceThird(EditedLine(edits, a, t), b, 0);
        ReplaceThird(EditedLine(edits, b, t), a, 0);
    }
    edits.order.push_back({-1, values});
    return 1;
}

bool KxDtmCore::SwapEditedDiagonal(LineEdits& edits, std::int64_t a, std::int64_t b, KxUndoMemory* undo)
{
    std::int64_t* line = EditedLine(edits, a, b);
    if (!line || !SwapAllowed(line, line[0], line[1]))
        return false;
    std::array<std::int64_t, 8> record = {line[0], line[1], line[2], line[3], 0, 0, 0, 0};
    const std::int64_t outer[4][2] = {{record[0], record[2]}, {record[0], record[3]}, {record[1], record[2]},
                                      {record[1], record[3]}};
    // The sides are looked up once for their words, the check and the new third points (until the added lines
    // change, which may move them).
    std::array<std::int64_t*, 4> sides{};
    for (int k = 0; k < 4; ++k) {
        sides[k] = EditedLine(edits, outer[k][0], outer[k][1]);
        record[4 + k] = sides[k] ? sides[k][4] : 0;
    }
    if (line[4] & (kHoleBorder | kOuterBorder))
        KeepBorderConnected(line, record.data());
    if (LiveLineCount(edits) <= 2)
        return false;
    if (std::find(sides.begin(), sides.end(), nullptr) != sides.end())
        return false;
    const std::int64_t p = record[0], q = record[1], c = record[2], d = record[3];
    if (EditedLine(edits, c, d)) {
        // The table keeps both rows of the key; only the table's own swap places them as it does.
        const bool own = edits.OwnEdits();
        ApplyEdits(edits, undo);
        if (!own)
            NoteSegmentRows(edits);
        edits.swappedInTable = true;
        ++m_nForceTableEdits;
        ++m_nForceDoubledKeys;
        KxRect changed;
        return SwapDiagonal(GetLineIndex(p, q) - 1, &changed, undo) == 1;
    }
    ReplaceThird(sides[0], q, d);
    ReplaceThird(sides[1], q, c);
    ReplaceThird(sides[2], p, d);
    ReplaceThird(sides[3], p, c);
    const std::array<std::int64_t, 5> from = {p, q, c, d, line[4]};
    const std::array<std::int64_t, 5> to = {std::min(c, d), std::max(c, d), std::min(p, q), std::max(p, q), line[4]};
    DropEditedRecord(edits, line);
    edits.Add(to);
    for (int k = 0; k < 4; ++k)
        std::swap(EditedLine(edits, outer[k][0], outer[k][1])[4], record[4 + k]);
    edits.order.push_back({-1, from, LineEdits::Record::kSwap, record});
    edits.order.push_back({1, to, LineEdits::Record::kNone, {}});
    return true;
}

int KxDtmCore::AddEditedLine(LineEdits& edits, std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2,
                             std::int64_t info)
{
    if (a <= 0 || b <= 0 || a == b)
        return 0;
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    const std::array<std::int64_t, 5> values = {lo, hi, t1, t2, info};
    edits.Add(values);
    for (const std::int64_t t : {t1, t2}) {
        if (t <= 0)
            continue;
        CompleteLine(hi, EditedLine(edits, lo, t));
        CompleteLine(lo, EditedLine(edits, hi, t));
    }
    edits.order.push_back({1, values});
    return 1;
}

// A single forcing that reaches a swap in the table without edits of its own applies nothing and keeps the rows it
// noted, though the swap moves rows; a batch that has just applied the edits of earlier segments notes them anew as
// the table has them before the swap, for every key the segment looked up.
void KxDtmCore::NoteSegmentRows(LineEdits& edits) const
{
    for (const std::uint64_t key : edits.segment.keys) {
        bool fresh = false;
        std::int64_t& row = edits.rows.Enter(key, &fresh);
        if (fresh)
            row = GetLineIndexAtRows(static_cast<std::int64_t>(key >> 32), static_cast<std::int64_t>(key & 0xffffffffu));
    }
}

// Every row that stays moves by the lines added before it less the rows deleted before it; runs of rows with
// the same move are shifted as blocks (those moving up from the first, those moving down from the last, so that
// none overwrites another), runs that stay in place are not touched, and the added lines go into the gaps.
void KxDtmCore::ApplyEdits(LineEdits& edits, KxUndoMemory* undo)
{
    if (edits.order.empty())
        return;
    ++m_nForceTableEdits;
    const std::size_t order = edits.order.size();
    std::sort(edits.deleted.begin(), edits.deleted.end());
    std::stable_sort(edits.added.begin(), edits.added.end(),
                     [](const auto& u, const auto& v) { return dtmcoreedits::KeyBefore(u, v[0], v[1]); });
    std::vector<std::int64_t> places;
    for (const std::array<std::int64_t, 5>& line : edits.added)
        places.push_back(PlaceAtRows(line[0], line[1]));
    struct Block
    {
        std::int64_t from, to, shift;
    };
    std::vector<Block> blocks;
    std::int64_t shift = 0;
    std::size_t a = 0, d = 0;
    const std::size_t adds = places.size(), deletes = edits.deleted.size();
    std::int64_t row = std::min(deletes ? edits.deleted.front() : m_nLineCount + 1, adds ? places.front() : m_nLineCount + 1);
    while (row <= m_nLineCount && (a < adds || d < deletes || shift != 0)) {
        for (; a < adds && places[a] <= row; ++a)
            ++shift;
        if (d < deletes && edits.deleted[d] == row) {
            --shift;
            ++d;
            ++row;
            continue;
        }
        std::int64_t next = m_nLineCount + 1;
        if (d < deletes)
            next = std::min(next, edits.deleted[d]);
        if (a < adds)
            next = std::min(next, places[a]);
        if (shift != 0)
            blocks.push_back({row, next - 1, shift});
        row = next;
    }
    const auto move = [&](const Block& block) {
        std::memmove(Line(block.from + block.shift), Line(block.from),
                     static_cast<std::size_t>(5 * (block.to - block.from + 1)) * sizeof(std::int64_t));
    };
    for (const Block& block : blocks) {
        if (block.shift < 0)
            move(block);
    }
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        if (block->shift > 0)
            move(*block);
    }
    d = 0;
    for (std::size_t j = 0; j < adds; ++j) {
        for (; d < deletes && edits.deleted[d] < places[j]; ++d) {
        }
        const std::int64_t target = places[j] + static_cast<std::int64_t>(j) - static_cast<std::int64_t>(d);
        std::copy(edits.added[j].begin(), edits.added[j].end(), Line(target));
    }
    m_nLineCount += static_cast<std::int64_t>(adds) - static_cast<std::int64_t>(deletes);
    InvalidateTriangleNumbers();
    const std::vector<std::int64_t> positions = undo ? EditPositions(edits) : std::vector<std::int64_t>();
    for (std::size_t e = 0; undo && e < edits.order.size(); ++e) {
        const LineEdits::Edit& edit = edits.order[e];
        if (edit.record == LineEdits::Record::kLine)
            SaveLineRecord(undo, positions[e], edit.sign, edit.values.data());
        else if (edit.record == LineEdits::Record::kSwap)
            SaveSwapRecord(undo, positions[e], edit.swap.data());
    }
    // The positions read stay what they are; a batched segment's look-ups are forgotten with the rows noted once
    // edits of its own went in (the rows a single forcing notes go with them).
    LineEdits::KeyMemo<KxPoint> read = std::move(edits.positions);
    LineEdits::Segment segment = std::move(edits.segment);
    if (order > segment.from)
        segment.keys.clear();
    segment.from = 0;
    edits = LineEdits();
    edits.positions = std::move(read);
    edits.segment = std::move(segment);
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
