// KxListCore: undo and redo of the row changes made through the list's undo memory (KxListUndo).

#include "list/ui/KxListCore.h"
#include "list/ui/KxListUndo.h"

KxListUndo* KxListCore::Undo() const
{
    return static_cast<KxListUndo*>(m_pUndo.get());
}

KxListUndo& KxListCore::UndoMemory()
{
    if (!m_pUndo)
        m_pUndo = std::make_unique<KxListUndo>(this);
    return *Undo();
}

int KxListCore::CanUndo() const
{
    return m_pUndo ? m_pUndo->CanUndo() : 0;
}

int KxListCore::CanRedo() const
{
    return m_pUndo ? m_pUndo->CanRedo() : 0;
}

void KxListCore::EditUndo()
{
    // A step may bring back rows whose stored texts the source has not written.
    WriteColumnSource();
    if (m_pUndo)
        ShowUndoStep(m_pUndo->Undo());
}

void KxListCore::EditRedo()
{
    WriteColumnSource();
    if (m_pUndo)
        ShowUndoStep(m_pUndo->Redo());
}

void KxListCore::ShowUndoStep(std::int64_t row)
{
    if (row < GetItemCount())
        SetFocus(int(row));
    SendFocusMessage(-1);
    NotifyChanged(kxw::ListChange::Changed);
}
