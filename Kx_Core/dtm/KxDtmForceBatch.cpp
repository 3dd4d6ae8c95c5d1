// KxDtmForceBatch: forced segments whose line edits are applied once for a run of them.
//
// Why the pending edits read as the applied table: rows stay where they are until the edits are applied, so a key
// looked up once keeps its row (a deleted row's key noted with the row negated), a line added waits beside the
// table and is found before the rows, and the fans and the lines among a crossing polygon's points are read in the
// order the applied table has them. What the table's layout alone decides is which of two rows of a doubled key a
// search lands on, and the rows that a segment changes in the table itself; the batch keeps no edits pending
// across either. A segment that swaps in the table before it has edits of its own keeps, when forced alone, the
// rows it noted before the swap (the swap moves rows under them); the batch, which applies the earlier segments'
// edits there, notes the rows of the keys that segment looked up anew, so that it reads what a single forcing reads.

#include "dtm/KxDtmForceBatch.h"

#include "dtm/KxDtmCoreLineEdits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Pending edits at which the batch applies them: the searches among the added and deleted lines stay short.
constexpr std::size_t kLineBatchEdits = 256;
} // namespace

KxDtmForceBatch::KxDtmForceBatch(KxDtmCore& core)
    : m_core(core), m_pEdits(std::make_unique<KxDtmCore::LineEdits>()), m_single(TableHasDoubledKey())
{
}

KxDtmForceBatch::~KxDtmForceBatch()
{
    Flush();
}

int KxDtmForceBatch::Force(std::int64_t a, std::int64_t b, int interactive, int* bordersRemoved, KxFeedback& feedback)
{
    if (m_single)
        return m_core.TriangulateLine(a, b, nullptr, interactive, bordersRemoved, feedback);
    const KxDtmCore::FeedbackScope scope(m_core, feedback);
    if (a == b || a <= 0 || b <= 0)
        return 0;
    const std::int64_t c = std::min(a, b), d = std::max(a, b);
    if (!Admits(c, d))
        Flush();
    m_core.TakeStorePositions();
    const int result = ForcePending(c, d, interactive, bordersRemoved);
    m_core.m_nStoreCount = 0;
    return result;
}

int KxDtmForceBatch::ForcePending(std::int64_t c, std::int64_t d, int interactive, int* bordersRemoved)
{
    KxDtmCore::LineEdits& edits = *m_pEdits;
    // Without pending edits the segment starts from no noted rows, as a single forcing does; positions are read
    // anew by every segment, as they are by a single forcing.
    if (edits.order.empty())
        edits.rows = KxDtmCore::LineEdits::RowMemo();
    edits.positions = KxDtmCore::LineEdits::KeyMemo<KxPoint>();
    const std::uint64_t tableEdits = m_core.m_nForceTableEdits, doubledKeys = m_core.m_nForceDoubledKeys;
    const std::size_t from = edits.order.size();
    edits.segment.batched = true;
    edits.segment.from = from;
    edits.segment.keys.clear();
    const int forced = m_core.ForceSegment(c, d, edits, nullptr, interactive, bordersRemoved);
    // Edits applied on the way start the order anew; the lines added since are those left in it.
    const bool moved = m_core.m_nForceTableEdits != tableEdits;
    const bool doubled = m_core.m_nForceDoubledKeys != doubledKeys || AddsDoubledKey(moved ? 0 : from);
    if (moved || doubled)
        Flush();
    const int result = m_core.ConcludeForcing(c, d, forced, forced == 1 && HasLine(c, d), interactive);
    m_single = doubled;
    if (moved || doubled)
        return result;
    Account(c, d);
    if (edits.order.size() >= kLineBatchEdits)
        Flush();
    return result;
}

bool KxDtmForceBatch::HasLine(std::int64_t a, std::int64_t b) const
{
    const int pending = m_single ? -1 : Pending(a, b);
    return pending >= 0 ? pending == 1 : m_core.GetLineIndexAtRows(a, b) != 0;
}

int KxDtmForceBatch::Pending(std::int64_t a, std::int64_t b) const
{
    KxDtmCore::LineEdits& edits = *m_pEdits;
    if (m_single || edits.order.empty())
        return -1;
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    if (KxDtmCore::LineEdits::HasBit(edits.addedPoints, lo) && edits.FindAdded(lo, hi))
        return 1;
    if (!KxDtmCore::LineEdits::HasBit(edits.deletedPoints, lo))
        return -1;
    const std::uint64_t key = KxDtmCore::LineEdits::RowKey(lo, hi);
    if (!key) {
        // A key that does not fit is not noted; its row is looked for among the deleted ones.
        const std::int64_t row = m_core.GetLineIndexAtRows(lo, hi);
        return row && std::find(edits.deleted.begin(), edits.deleted.end(), row) != edits.deleted.end() ? 0 : -1;
    }
    const std::int64_t* row = edits.rows.Find(key);
    return row && *row < 0 ? 0 : -1;
}

std::int64_t KxDtmForceBatch::LineCount() const
{
    return m_core.LiveLineCount(*m_pEdits);
}

void KxDtmForceBatch::SetLineInfo(std::int64_t a, std::int64_t b, std::int64_t info)
{
    if (!m_single) {
        std::array<std::int64_t, 5>* added = m_pEdits->FindAdded(std::min(a, b), std::max(a, b));
        if (added && (*added)[4] != info) {
            (*added)[4] = info;
            DropWordCaches();
        }
        if (added)
            return;
    }
    if (!HasLine(a, b))
        return;
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    const std::uint64_t key = KxDtmCore::LineEdits::RowKey(lo, hi);
    const std::int64_t* noted = key && !m_single ? m_pEdits->rows.Find(key) : nullptr;
    const std::int64_t line = noted ? *noted : m_core.GetLineIndexAtRows(lo, hi);
    if (m_core.GetLineInfo(line) != info)
        m_core.SetLineInfo(line, info);
}

// The net's own SetLineInfo on its first row with the word that row has: the table stays as it is, and what the
// net drops when a word changes (the triangle numbers, a model's cached heights) it drops for the waiting line too.
void KxDtmForceBatch::DropWordCaches()
{
    m_core.SetLineInfo(1, m_core.GetLineInfo(1));
}

void KxDtmForceBatch::Flush()
{
    m_core.ApplyEdits(*m_pEdits, nullptr);
    m_pEdits->rows = KxDtmCore::LineEdits::RowMemo();
    m_spans = 0;
}

bool KxDtmForceBatch::Admits(std::int64_t c, std::int64_t d) const
{
    if (m_pEdits->order.empty() || m_spans == 0)
        return true;
    const std::int64_t from = std::min(m_from, c), to = std::max(m_to, d);
    return to - from <= m_spans + (d - c) + Reach();
}

void KxDtmForceBatch::Account(std::int64_t c, std::int64_t d)
{
    if (m_pEdits->order.empty())
        return;
    if (m_spans == 0) {
        m_from = c;
        m_to = d;
    }
    m_from = std::min(m_from, c);
    m_to = std::max(m_to, d);
    m_spans += (d - c) + Reach();
}

// A planar net has about three lines a point, so a point's neighbours lie within about two square roots of the
// point count of it in the x order.
std::int64_t KxDtmForceBatch::Reach() const
{
    return static_cast<std::int64_t>(2.0 * std::sqrt(static_cast<double>(m_core.m_nLineCount) / 3.0)) + 1;
}

bool KxDtmForceBatch::AddsDoubledKey(std::size_t from) const
{
    const KxDtmCore::LineEdits& edits = *m_pEdits;
    if (edits.addedTwice)
        return true;
    for (std::size_t e = from; e < edits.order.size(); ++e) {
        if (edits.order[e].sign < 0)
            continue;
        const std::int64_t lo = edits.order[e].values[0], hi = edits.order[e].values[1];
        const std::int64_t* noted = edits.rows.Find(KxDtmCore::LineEdits::RowKey(lo, hi));
        if (noted ? *noted > 0 : m_core.GetLineIndexAtRows(lo, hi) != 0)
            return true;
    }
    return false;
}

bool KxDtmForceBatch::TableHasDoubledKey() const
{
    std::int64_t count = 0;
    const std::int64_t* table = m_core.GetLineTable(&count);
    for (std::int64_t r = 1; r < count; ++r) {
        if (table[5 * r] == table[5 * r - 5] && table[5 * r + 1] == table[5 * r - 4])
            return true;
    }
    return false;
}
