// KxDtmFacade: the model's records in the project's undo memory and their replay.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmModelSnapshot.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

namespace
{
/// The record kind of a triangulation of given points (written by the new-model task): position the count,
/// before the method, after the size of the model before (KxDtmModelSnapshot) that follows the indices in the data
/// block (0: none, the undo empties the model).
constexpr unsigned kDtmUndoTriangulation = 18;
} // namespace

KxUndoMemory* KxDtmFacade::UndoMemory(int undo) const
{
    return undo && m_pProject ? m_pProject->GetUndoMemory() : nullptr;
}

bool KxDtmFacade::StartGroup(int undo, std::int64_t size)
{
    return !UndoMemory(undo) || m_pProject->StartUndoGroup(size, 0) != 0;
}

void KxDtmFacade::CloseGroup(int undo)
{
    if (UndoMemory(undo)) m_pProject->CloseUndoGroup();
}

int KxDtmFacade::ReplayUndo(tagUNDORECORD& record, bool undo)
{
    if (record.nType == kDtmUndoTriangulation) return ReplayTriangulation(record, undo);
    KxDtmBase* base = GetDtmBase();
    if (!base) return 0;
    switch (record.nType) {
    case KxDtmCore::kUndoSwap:
        kxw::Trace(QStringLiteral("Dtm.ExchangeDiagonale: Redo=%d"), undo ? 0 : 1);
        break;
    case KxDtmBase::kUndoLineInfoAt:
        if (static_cast<std::int64_t>(record.nPos) >= base->GetLineCount()) return 0;
        break;
    case KxDtmCore::kUndoLine:
        kxw::Trace(QStringLiteral("Dtm.AddLine: Add=%d"), static_cast<int>(undo ? -record.nBefore : record.nBefore));
        break;
    case KxDtmBase::kUndoPoint:
        kxw::Trace(QStringLiteral("Dtm.AddPoint: Index=%Id Add=%d"), static_cast<std::int64_t>(record.nPos),
                   static_cast<int>(undo ? -record.nBefore : record.nBefore));
        break;
    case KxDtmBase::kUndoTriangle:
        kxw::Trace(QStringLiteral("Dtm.FillTriangle l1=%Id l2=%Id l3=%Id"), static_cast<std::int64_t>(record.nPos),
                   record.nBefore, undo ? -record.nAfter : record.nAfter);
        break;
    default:
        break;
    }
    const int applied = base->ReplayUndoRecord(record, !undo);
    base->InvalidateTriangleNumbers();
    m_nContent = -1;
    return applied;
}

int KxDtmFacade::ReplayTriangulation(const tagUNDORECORD& record, bool undo)
{
    // A replay asks nothing and cannot be stopped: the whole step is always replayed.
    KxSilentFeedback silent;
    const auto* indices = static_cast<const std::int64_t*>(record.pData);
    if (undo && (record.nAfter <= 0 || !indices)) return DeleteContents(-1, silent);
    if (undo) {
        // The model before the build comes back exactly: its points and its line table.
        const KxDtmModelSnapshot previous =
            KxDtmModelSnapshot::Read(indices + record.nPos, static_cast<std::size_t>(record.nAfter));
        KxDtmBase* base = GetDtmBase();
        if (!base || !m_pPoints || !previous.Restore(*base, *m_pPoints)) return 0;
        m_nContent = -1;
        CheckFastDraw();
        return 1;
    }
    if (!indices) return 0;
    return BuildOf(indices, static_cast<std::int64_t>(record.nPos), static_cast<int>(record.nBefore), silent);
}
