// KxCoorBase: the KxProject members of the activation, the selection of polylines and the locks, over the store's
// selection state (the rest of the selection in the part KxCoorSelection).

#include "coorbase/KxCoorBase.h"

#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"

std::int64_t KxCoorBase::GetActiveItem(unsigned* kind) const
{
    if (kind) *kind = static_cast<unsigned>(m_nActiveKind);
    return m_nActive;
}

void KxCoorBase::ClearActivated()
{
    m_nActive = -1;
    m_nActiveKind = kActiveNone;
}

void KxCoorBase::ActivatePointAt(std::int64_t index)
{
    const KxPointArray* points = GetPointArray();
    if (index < 0 || !points || index >= points->GetCount()) return;
    ActivatePoint(index);
}

int KxCoorBase::IsSelLine(std::int64_t line) const
{
    if (line < 0 || line >= static_cast<std::int64_t>(m_Lines.size())) return 0;
    return m_Lines[static_cast<std::size_t>(line)]->IsSelected() ? 1 : 0;
}

int KxCoorBase::SetLineSel(std::int64_t line, int flag)
{
    if (line < 0 || line >= static_cast<std::int64_t>(m_Lines.size())) return 0;
    KxCoorLine* entry = m_Lines[static_cast<std::size_t>(line)];
    const int on = flag ? 1 : 0;
    if ((entry->IsSelected() ? 1 : 0) == on) return 0;
    entry->Select(on);
    return 1;
}

int KxCoorBase::LockEdit(int lock)
{
    const int previous = m_bEditLocked;
    m_bEditLocked = lock;
    return previous;
}

void KxCoorBase::LockView(int lock)
{
    m_bViewLocked = lock;
    m_nPointCount = lock || !m_pPtArray ? 0 : m_pPtArray->GetCount();
}

int KxCoorBase::IsPointShown(std::int64_t index) const
{
    // The visibility test is not const only because it reads through the object-type accessors.
    if (!m_pPtArray || index < 0 || index >= m_pPtArray->GetCount()) return 0;
    return const_cast<KxCoorBase*>(this)->IsVisiblePoint(index);
}
