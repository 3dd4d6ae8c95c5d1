#pragma once
// KxListUndo: the undo memory of an editable list. It knows one kind of change: the row descriptor at an
// index is replaced, inserted or removed. Every editing operation of the list (entry dialog, cell editor,
// delete, cut, paste, row moves, hyperlinks) changes rows through ChangeItem inside an undo group, so one
// user action is one undo step.
//
// Records (tagUNDORECORD): nPos the row index; nBefore 1 when a row stood at the index before the change
// (replacement, deletion), 0 for an insertion; nAfter 1 when a row stands there after it (replacement,
// insertion), 0 for a deletion; pData the descriptor that is not in the list now (after a replacement the
// old one, after a deletion the deleted one, after an insertion none); nType 0. Undo and redo swap the
// record's descriptor with the one in the list.
//
// Ownership: a descriptor belongs either to the list (as a row's item data) or to exactly one record; a
// dropped record (redo part discarded, history cleared, memory destroyed, run without undo) frees it.
//
// UI thread only.

#include "framework/KxUndoMemory.h"

#include <cstdint>
#include <memory>

namespace kxw
{
class ListViewCtrl;
}
struct tagITEMDESC;

class KxListUndo : public KxUndoMemory
{
public:
    /// Undo and redo steps of this many records or more show the wait pane (MakeStepFeedback).
    static constexpr int kWaitThreshold = 100;

    /// The memory of the rows of list (not owned; it must outlive the memory).
    explicit KxListUndo(kxw::ListViewCtrl* list);
    ~KxListUndo() override;

    /// Applies one change at row pos: before and after set replaces the row's descriptor by data, before
    /// alone deletes the row, after alone inserts data as a new row. With save the change is recorded and
    /// the memory keeps the descriptor that left the list (the caller must not free it); without, the
    /// caller takes it over. Answers the descriptor that left the list (null for an insertion). A change
    /// the control refuses (an index out of range) changes and records nothing: with save data is freed
    /// and the answer is null, without save data comes back as the answer.
    tagITEMDESC* ChangeItem(std::uint64_t pos, int before, int after, tagITEMDESC* data, int save);

    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    /// Frees the descriptor the record holds.
    void FreeRecord(tagUNDORECORD* record) override;

protected:
    /// A wait pane with the step's title.
    std::unique_ptr<KxFeedback> MakeStepFeedback(unsigned titleId) override;

private:
    /// The change without recording: the descriptor that left the list; on refusal data itself.
    tagITEMDESC* Apply(std::uint64_t pos, bool before, bool after, tagITEMDESC* data, bool& done);

    kxw::ListViewCtrl* m_pList;
};
