#pragma once
// KxArrayUndo: the undo memory of a click tool's list of picked point indices. Every change of the list is one
// record, saved outside any group, so that each change is one undo step: position = where the list changed,
// before = how many entries it removed, after = how many it inserted (0 or 1), data = the removed values, or for an
// insertion the inserted value (a block of 64-bit values owned by the record). A replacement (1 removed, 1
// inserted) keeps the value to put back; undo and redo exchange it with the list entry.
//
// The memory never shows a progress pane (wait threshold 0). UI thread only.

#include "framework/KxUndoMemory.h"

#include <cstdint>

class KxUIntArray;

class KxArrayUndo : public KxUndoMemory
{
public:
    /// The undo of the list (not owned; it must outlive the memory).
    explicit KxArrayUndo(KxUIntArray* list);
    ~KxArrayUndo() override;

    /// Saves the change at `position`: the `removed` values of `values` (or, for an insertion, the one value).
    void SaveChange(std::int64_t position, std::int64_t removed, std::int64_t inserted, const std::uint64_t* values,
                    std::int64_t count);

    /// The record's position after applying its undo (redo).
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback* progress) override;

private:
    /// Exchanges the record's value with the list entry at its position (a replacement, undone or redone alike).
    void Exchange(tagUNDORECORD& record);

    KxUIntArray* m_pList;
};
