#pragma once
// KxTestDtm: the smallest terrain model over a point store, for the triangulation tests. It sets the
// starting values of the core, lets the tests call the protected operations, and replays the core's
// undo records (19 swap, 21 information words, 22 line added or deleted) through KxTestDtmUndo.

#include "dtm/KxDtmCore.h"
#include "framework/KxUndoMemory.h"
#include "points/KxPointArray.h"

#include <cstdint>
#include <string>

class KxTestDtm : public KxDtmCore
{
public:
    explicit KxTestDtm(KxPointArray* store) { m_pPoints = store; }
    ~KxTestDtm() override = default;

    using KxDtmCore::AddPoint;
    using KxDtmCore::GetCoordTolerance;
    using KxDtmCore::ImproveRing;
    using KxDtmCore::ShowError;
    using FeedbackScope = KxDtmCore::FeedbackScope;
    std::int64_t ErrorCount() const { return m_nErrors; }
    /// The point from which the last whole-net sweep ran on the working line table (0: all on the mesh).
    std::int64_t TableSweepFrom() const { return m_nTableSweepFrom; }

    /// Undoes one record of the core.
    void Undo(const tagUNDORECORD& record)
    {
        auto* data = static_cast<std::int64_t*>(record.pData);
        if (record.nType == kUndoSwap) {
            SwapDiagonal(data, 0);
        } else if (record.nType == kUndoLine && record.nBefore > 0) {
            DeleteLine(data[0], data[1], nullptr);
        } else if (record.nType == kUndoLine) {
            AddLine(data[0], data[1], data[2], data[3], data[4], nullptr);
        } else if (record.nType == kUndoLineInfo) {
            for (std::uint64_t k = 0; k < record.nPos; ++k)
                SetLineInfo(data[2 * k] + 1, data[2 * k + 1]);
        }
    }
};

/// An undo memory whose Undo replays the core's records on a KxTestDtm.
class KxTestDtmUndo : public KxUndoMemory
{
public:
    explicit KxTestDtmUndo(KxTestDtm* model) : KxUndoMemory(0), m_model(model) {}
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override
    {
        m_model->Undo(*record);
        return -1;
    }

private:
    KxTestDtm* m_model;
};

/// Adds a terrain-model point named by its number.
inline std::int64_t AddDtmPoint(KxPointArray& store, int number, double x, double y, double z = 0.0)
{
    const std::u16string name = QString::number(number).toStdU16String();
    return store.AddPoint(name.c_str(), 0x1 | 0x2 | 0x4 | KxPointArray::kDtmPoint, x, y, z, nullptr, nullptr, -1,
                          nullptr, 1);
}
