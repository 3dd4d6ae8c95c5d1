// KxArrayUndo: the records of a click tool's point-index list and their undo and redo.

#include "clicktools/KxArrayUndo.h"

#include "utilities/KxArrays.h"

#include <algorithm>
#include <new>

// Turns changes of a list of point indices into records and replays them in either direction.
// SaveChange copies the values into a block handed to the record; UndoRecord and RedoRecord pick
// the action from its counts: 1 and 1 exchanges, before 0 is an insertion, after 0 a removal.
// Positions are plain indices, so records must be replayed in order.
KxArrayUndo::KxArrayUndo(KxUIntArray* list) : KxUndoMemory(0), m_pList(list) {}

KxArrayUndo::~KxArrayUndo() = default;

void KxArrayUndo::SaveChange(std::int64_t position, std::int64_t removed, std::int64_t inserted,
                             const std::uint64_t* values, std::int64_t count)
{
    const std::int64_t n = std::max<std::int64_t>(count, 1);
    auto* block = static_cast<std::uint64_t*>(::operator new(sizeof(std::uint64_t) * static_cast<std::size_t>(n)));
    // At least one slot exists and is zeroed, so a record saved without values holds a defined 0.
    std::fill(block, block + n, 0);
    if (values) std::copy(values, values + count, block);
    SaveRecord(static_cast<std::uint64_t>(position), removed, inserted, block, 0);
}

void KxArrayUndo::Exchange(tagUNDORECORD& record)
{
    auto* value = static_cast<std::uint64_t*>(record.pData);
    const auto position = static_cast<std::int64_t>(record.nPos);
    if (!value || position >= m_pList->GetSize()) return;
    // After 5 was replaced by 9, undo puts 5 back and keeps 9 in the record for redo.
    const std::uint64_t current = m_pList->GetAt(position);
    m_pList->SetAt(position, *value);
    *value = current;
}

std::int64_t KxArrayUndo::UndoRecord(tagUNDORECORD* record, KxFeedback*)
{
    if (!record || !m_pList) return -1;
    const auto position = static_cast<std::int64_t>(record->nPos);
    const auto* values = static_cast<const std::uint64_t*>(record->pData);
    if (record->nBefore == 1 && record->nAfter == 1) {
        Exchange(*record);
    } else if (record->nBefore == 0) {
        if (position < m_pList->GetSize()) m_pList->RemoveAt(position);
    } else if (record->nAfter == 0 && values) {
        // Ascending order restores the sequence: 8 and 9 removed at 1 return to 1 and 2.
        for (std::int64_t k = 0; k < record->nBefore; ++k)
            m_pList->InsertAt(std::min(position + k, m_pList->GetSize()), values[k]);
    }
    return position;
}

std::int64_t KxArrayUndo::RedoRecord(tagUNDORECORD* record, KxFeedback*)
{
    if (!record || !m_pList) return -1;
    const auto position = static_cast<std::int64_t>(record->nPos);
    const auto* values = static_cast<const std::uint64_t*>(record->pData);
    if (record->nBefore == 1 && record->nAfter == 1) {
        Exchange(*record);
    } else if (record->nBefore == 0) {
        if (values) m_pList->InsertAt(std::min(position, m_pList->GetSize()), values[0]);
    } else if (record->nAfter == 0) {
        // Runs downwards because a removal shifts later entries: for two at 1, index 2 goes first,
        // then 1.
        for (std::int64_t k = position + record->nBefore - 1; k >= position; --k)
            if (k < m_pList->GetSize()) m_pList->RemoveAt(k);
    }
    return position;
}
