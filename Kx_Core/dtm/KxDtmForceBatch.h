#pragma once
// KxDtmForceBatch: segments forced into a terrain core one after the other without undo memory, their line edits
// kept pending and put into the sorted line table once for a run of segments instead of once per segment.
//
// Applying a segment's edits shifts every row between the first and the last place it touches, and the points of
// a segment lie about two square roots of the point count apart in the x order, so a long run of forcings would
// pay that shift per segment. A segment reads the net through the edits pending (the lines added and deleted, the
// third points and words rewritten), so it finds the net the earlier segments left; and the batch, the net and its
// answers come out as forcing each segment with TriangulateLine would leave them: the table's rows, third points
// and words, return codes, reports, questions and traces.
//
// Where the pending edits could be read differently than the applied table, the batch applies them: before a
// segment whose points lie far from those of the pending ones (its shift would not be shared), when a segment
// changes the table's rows itself (a ring in its way, a point repeated in its crossing polygon, a swap onto a
// line that exists), and when a segment leaves a key twice in the net; from then on, or when the table holds a
// key twice when the batch starts, each segment is applied at once, as TriangulateLine applies it. While a batch
// holds edits, its caller reads and writes the net's lines only through it; the destructor applies what is left.

#include "dtm/KxDtmCore.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class KxFeedback;

class KxDtmForceBatch
{
public:
    explicit KxDtmForceBatch(KxDtmCore& core);
    ~KxDtmForceBatch();
    KxDtmForceBatch(const KxDtmForceBatch&) = delete;
    KxDtmForceBatch& operator=(const KxDtmForceBatch&) = delete;

    /// KxDtmCore::TriangulateLine(a, b, nullptr, interactive, bordersRemoved, feedback), its edits left pending.
    int Force(std::int64_t a, std::int64_t b, int interactive, int* bordersRemoved, KxFeedback& feedback);
    /// Whether the net with the pending edits has the line a-b (KxDtmCore::GetLineIndexAtRows(a, b) != 0).
    bool HasLine(std::int64_t a, std::int64_t b) const;
    /// 1 when the pending edits add the line a-b, 0 when they delete it, -1 when they leave it as the table has it.
    int Pending(std::int64_t a, std::int64_t b) const;
    /// The line count of the net with the pending edits.
    std::int64_t LineCount() const;
    /// Writes the word of the line a-b when the net has that line and its word differs (as KxDtmBase::SetLineInfo
    /// of its index would).
    void SetLineInfo(std::int64_t a, std::int64_t b, std::int64_t info);
    /// Applies the pending edits.
    void Flush();

private:
    /// ForceSegment and its answer, with the segment's edits pending unless the segment made them unsafe to keep.
    int ForcePending(std::int64_t c, std::int64_t d, int interactive, int* bordersRemoved);
    /// Whether the segment c-d may join the pending ones: its shift shared with theirs.
    bool Admits(std::int64_t c, std::int64_t d) const;
    /// Widens the span of the pending segments by the segment c-d.
    void Account(std::int64_t c, std::int64_t d);
    /// The span in point numbers that a segment's edits reach beyond its ends.
    std::int64_t Reach() const;
    /// Drops what the net drops when a line's word changes, for a word written to a waiting line.
    void DropWordCaches();
    /// Whether a line added by the edits from the place `from` of their order has its key twice in the net.
    bool AddsDoubledKey(std::size_t from) const;
    /// Whether a key stands twice in the table.
    bool TableHasDoubledKey() const;

    KxDtmCore& m_core;
    std::unique_ptr<KxDtmCore::LineEdits> m_pEdits;
    /// Each segment applied at once (TriangulateLine).
    bool m_single = false;
    /// The point numbers the pending segments span, and the sum of their single spans (0: none pending).
    std::int64_t m_from = 0;
    std::int64_t m_to = 0;
    std::int64_t m_spans = 0;
};
