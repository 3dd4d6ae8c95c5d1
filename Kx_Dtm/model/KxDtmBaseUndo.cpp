// KxDtmBase: undo and redo of the model's own records, for the project's undo memory.

#include "model/KxDtmBase.h"

#include "framework/KxUndoMemory.h"
#include "points/KxPointArray.h"

// Returns the result of the replayed step, and 0 for an unknown type or when a step that needs
// pData finds it null. For line and point records nBefore is a direction: redo takes it as it
// stands, undo negates it.
int KxDtmBase::ReplayUndoRecord(const tagUNDORECORD& record, bool redo)
{
    auto* data = static_cast<std::int64_t*>(record.pData);
    switch (record.nType) {
    case kUndoSwap:
        return data ? SwapDiagonal(data, redo ? 1 : 0) : 0;
    case kUndoLineInfoAt:
        SetLineInfo(static_cast<std::int64_t>(record.nPos) + 1, redo ? record.nAfter : record.nBefore);
        return 1;
    case kUndoLineInfo:
        return data ? ExchangeLineInfos(data, static_cast<std::int64_t>(record.nPos)) : 0;
    case kUndoLine: {
        if (!data)
            return 0;
        const std::int64_t direction = redo ? record.nBefore : -record.nBefore;
        return direction > 0 ? AddLine(data[0], data[1], data[2], data[3], data[4], nullptr)
                             : DeleteLine(data[0], data[1], nullptr);
    }
    case kUndoPoint:
        return MovePoint(static_cast<std::int64_t>(record.nPos), redo ? record.nBefore : -record.nBefore);
    case kUndoTriangle:
        FillTriangle(static_cast<std::int64_t>(record.nPos), record.nBefore, redo ? record.nAfter : -record.nAfter);
        return 1;
    default:
        return 0;
    }
}

// Each pair holds a line counted from 0 and an info. The line's present info goes back into the
// pair, so replaying the same record again reverses it, which is why the caller passes no redo
// flag.
int KxDtmBase::ExchangeLineInfos(std::int64_t* pairs, std::int64_t count)
{
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t line = pairs[2 * k] + 1;
        if (line < 1 || line > m_nLineCount)
            return 0;
        const std::int64_t current = GetLineInfo(line);
        SetLineInfo(line, pairs[2 * k + 1]);
        pairs[2 * k + 1] = current;
    }
    DropCaches();
    return 1;
}

int KxDtmBase::MovePoint(std::int64_t index, std::int64_t direction)
{
    if (!m_pPoints || index < 0 || index >= m_pPoints->GetCount())
        return 0;
    KxPointDtmSubset& subset = m_pPoints->DtmSubset();
    const bool member = (m_pPoints->GetValidity(index) & KxPointArray::kDtmPoint) != 0;
    if (direction > 0) {
        if (member || !subset.SetFlag(index, 1))
            return 0;
        ShiftPointIndices(subset.GetIndex(index) + 1, 1);
    } else {
        if (!member)
            return 0;
        // The index is read while the point is still flagged. The insertion above reads it after
        // setting the flag, so both directions shift from the same place.
        ShiftPointIndices(subset.GetIndex(index) + 1, -1);
        subset.SetFlag(index, 0);
    }
    DropCaches();
    return 1;
}
